/*
 * Checks an MD5 digest class against fixed values, md5sum and a second implementation,
 * DigestoDeReferencia. Data enters as a text, as a file with an optional key block and a trailing
 * mark left out of the digest, or through MD5Init, MD5Update and MD5Final in that order, with
 * GetValues reading the result. For some lengths the expected digest departs from RFC 1321, so a
 * standard MD5 in its place would fail here. One object is reused across calls, so results and
 * errors of an earlier call must not linger.
 */
#include "printx/clsMD5.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "printx/tests/DigestoDeReferencia.h"
#include "runtime/Error.h"
#include "runtime/Regional.h"

using namespace platform::testing;
using printx::clsMD5;
using printx::testing::DigestoDeReferencia;

namespace {

// Byte i is (i * 7 + 3) % 251: 3, 10, 17 and so on. The sequence repeats after 251 bytes, no
// multiple of 64, so neighbouring blocks differ.
std::string pattern(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>((i * 7 + 3) % 251));
    return s;
}

struct Progress : printx::IControlProceso {
    std::vector<std::string> texts;
    clsMD5* md5 = nullptr;
    bool requestCancel = false;
    void ControlProceso(vb::Collection col) override {
        texts.push_back(vb::CStr(col.Item(1)));
        if (requestCancel && md5) md5->booSolicitudCancelacion = true;
        // Cleared after the first report, so the request is made once and a No answer is not
        // followed by a second question.
        requestCancel = false;
    }
};

}  // namespace

TEST(clsMD5, Rfc1321TestSuite) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"}};
    clsMD5 md5;
    for (const auto& [text, digest] : cases) EXPECT_EQ(md5.DigestStrToHexStr(text), digest) << text;
    // A character is one byte of the Windows code page.
    const uint8_t enye = 0xF1;
    // The byte goes in directly here, without text conversion: the two UTF-8 bytes C3 B1 must hash
    // as the single byte F1.
    md5.MD5Init();
    md5.MD5Update(&enye, 1);
    md5.MD5Final();
    EXPECT_EQ(md5.DigestStrToHexStr("\xc3\xb1"), md5.GetValues());
}

// The lengths where the feeding and the final step matter, against the second digest written
// from the description alone; md5sum shows which of them keep the RFC 1321 value.
TEST(clsMD5, DigestsOfTextsAndFilesAtTheBlockAndPaddingBoundaries) {
    TestDir dir;
    clsMD5 md5;
    const std::string clave = "CLAVE DE PRUEBA";
    const std::string bloque = clave + std::string(64 - clave.size(), ' ');
    const std::string marca = "Z0123456789ABCDEF0123456789ABCDEF\r\n";
    enum Tipo { Texto, Fichero, ConClave, ConMarca, ConClaveYMarca };
    struct Caso {
        Tipo tipo;
        size_t n;  // the hashed bytes
        bool rfc;  // whether the value is the RFC 1321 digest of the same bytes (key block first)
    };
    // n leaves out the mark and the key block. Whether a length keeps the RFC value depends on the
    // way in: 64 bytes do as a text but not as a file, and 57 do as a file but not with a key.
    const Caso casos[] = {
        {Texto, 0, true},
        {Texto, 55, true},
        {Texto, 56, false},
        {Texto, 57, true},
        {Texto, 63, true},
        {Texto, 64, true},
        {Texto, 120, false},
        {Texto, 127, false},
        {Texto, 128, true},
        {Fichero, 0, true},
        {Fichero, 56, false},
        {Fichero, 57, true},
        {Fichero, 64, false},
        {Fichero, 120, false},
        {Fichero, 121, false},
        {Fichero, 128, false},
        {Fichero, 165, true},
        {ConClave, 0, true},
        {ConClave, 56, false},
        {ConClave, 57, false},
        {ConClave, 64, false},
        {ConClave, 120, false},
        {ConClave, 128, false},
        {ConClave, 165, true},
        {ConMarca, 0, true},
        {ConMarca, 64, false},
        {ConMarca, 165, true},
        {ConClaveYMarca, 0, true},
        {ConClaveYMarca, 56, false},
        {ConClaveYMarca, 128, false},
        {ConClaveYMarca, 165, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + std::to_string(c.n));
        const std::string datos = c.tipo == Texto ? std::string(c.n, 'x') : pattern(c.n);
        const bool conClave = c.tipo == ConClave || c.tipo == ConClaveYMarca;
        const bool conMarca = c.tipo == ConMarca || c.tipo == ConClaveYMarca;
        std::string esperado, obtenido;
        if (c.tipo == Texto) {
            esperado = DigestoDeReferencia::texto(datos);
            obtenido = md5.DigestStrToHexStr(datos);
        } else {
            const std::optional<std::string> k = conClave ? std::optional(clave) : std::nullopt;
            // The mark is 35 bytes: Z, 32 digits, CR and LF. Both sides get the file with it and
            // are told to leave it out.
            esperado = DigestoDeReferencia::fichero(datos + (conMarca ? marca : ""), k, conMarca ? 35 : 0);
            obtenido = md5.DigestFileToHexStr(dir.put("f", datos + (conMarca ? marca : "")), conMarca ? 35 : 0, k);
            EXPECT_TRUE(md5.booProcesoOK());
            EXPECT_EQ(md5.strMarcaFichero(), conMarca ? marca.substr(1, 32) : "");
        }
        EXPECT_EQ(obtenido, esperado);
        // Compared with the flag, so a case fails both when it loses the RFC value and when it
        // unexpectedly gains it.
        EXPECT_EQ(esperado == md5sum(dir.put("rfc", (conClave ? bloque : "") + datos)), c.rfc);
    }
    // Worked by hand: 56 bytes and their bit count in one block; a 64-byte file enters only
    // through its bit count, whatever its bytes.
    EXPECT_EQ(md5.DigestStrToHexStr(std::string(56, 'x')), "C213E1DF62B71FDC2C5203DCA1E1D8E6");
    for (const std::string& f : {std::string(64, 'x'), pattern(64)})
        EXPECT_EQ(md5.DigestFileToHexStr(dir.put("f", f), 0), "E03F5782CD04D3C197C9945FCD973CE3");
}

// Every length up to three blocks and then some, by each way in, against the second digest; the
// three steps in two pieces give the text's digest.
TEST(clsMD5, EveryLengthAgreesWithTheSecondDigest) {
    TestDir dir;
    clsMD5 md5;
    const std::string clave = "CLAVE DE PRUEBA";
    for (size_t n = 0; n <= 260; ++n) {
        SCOPED_TRACE(n);
        const std::string data = pattern(n);
        const std::string f = dir.put("f", data);
        // pattern reaches bytes above 127, which a text would pass through the code page; one
        // repeated ASCII letter avoids that.
        const std::string ascii(n, static_cast<char>('a' + n % 26));
        ASSERT_EQ(md5.DigestStrToHexStr(ascii), DigestoDeReferencia::texto(ascii));
        ASSERT_EQ(md5.DigestFileToHexStr(f, 0), DigestoDeReferencia::fichero(data));
        ASSERT_EQ(md5.DigestFileToHexStr(f, 0, clave), DigestoDeReferencia::fichero(data, clave));
        md5.MD5Init();
        std::vector<uint8_t> bytes(data.begin(), data.end());
        // This overload takes the first n / 2 bytes of the vector, the next one a pointer and a
        // count. 130 bytes split as 65 and 65, so the second piece arrives with one byte of a
        // block still pending.
        md5.MD5Update(static_cast<int32_t>(n / 2), bytes);
        md5.MD5Update(bytes.data() + n / 2, n - n / 2);
        md5.MD5Final();
        ASSERT_EQ(md5.GetValues(), DigestoDeReferencia::texto(data));
    }
    // Large files, read in pieces bigger than a block.
    for (size_t n : {65536, 65536 + 56, 70000}) {
        SCOPED_TRACE(n);
        const std::string data = pattern(n);
        EXPECT_EQ(md5.DigestFileToHexStr(dir.put("f", data), 0, clave), DigestoDeReferencia::fichero(data, clave));
    }
}

// The bit count is a signed 32-bit number: 2^28 bytes, key block included, are too many.
TEST(clsMD5, FromTwoToTheTwentyEighthBytesTheDigestOverflows) {
    TestDir dir;
    clsMD5 md5;
    const std::string f = dir.put("grande", "");
    // The key block adds 64 bytes. 2^28 - 65 gives 2147483640 bits, which still fits under
    // 2147483647; one byte more gives 2^31 bits and error 6, the runtime's overflow.
    for (auto [longitud, error] : {std::pair{(1 << 28) - 65, 0}, std::pair{(1 << 28) - 64, 6}}) {
        SCOPED_TRACE(longitud);
        std::filesystem::resize_file(f, static_cast<uintmax_t>(longitud));
        const std::string r = md5.DigestFileToHexStr(f, 0, std::string("K"));
        EXPECT_EQ(md5.intError(), error);
        EXPECT_EQ(r.empty(), error != 0);
    }
}

TEST(clsMD5, KeyBlockIsTheKeyPaddedOrCutTo64) {
    TestDir dir;
    clsMD5 md5;
    writeFile(dir / "vacio", "");
    writeFile(dir / "abc", "abc" + std::string(61, ' '));
    std::string largo(70, 'K');
    // Position 63 is the last of the 70 characters that the block keeps; an L there makes a cut
    // one character short visible in the digest.
    largo[63] = 'L';
    writeFile(dir / "largo", largo.substr(0, 64));
    Progress p;
    EXPECT_EQ(md5.DigestFileToHexStr(dir / "vacio", 0, std::string("abc"), &p), md5sum(dir / "abc"));
    // The key block does not count as progress: an empty file reports nothing even with a key.
    EXPECT_TRUE(p.texts.empty());
    EXPECT_EQ(md5.DigestFileToHexStr(dir / "vacio", 0, largo), md5sum(dir / "largo"));
    EXPECT_EQ(md5.DigestFileToHexStr(dir / "vacio", 0), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST(clsMD5, MarkIsLeftOutAndHandedBackWithProgress) {
    vb::ScopedRegional regional(vb::RegionalSettings{});
    TestDir dir;
    std::string body = pattern(165);
    std::string mark = "Z0123456789ABCDEF0123456789ABCDEF\r\n";
    writeFile(dir / "f", body + mark);
    writeFile(dir / "body", body);
    clsMD5 md5;
    Progress p;
    EXPECT_EQ(md5.DigestFileToHexStr(dir / "f", 35, std::nullopt, &p), md5sum(dir / "body"));
    EXPECT_EQ(md5.strMarcaFichero(), "0123456789ABCDEF0123456789ABCDEF");
    // 165 bytes make three blocks, 64 + 64 + 37, and progress counts blocks: the first report is
    // 1/3, where bytes would give 64/165, about 38,79%.
    EXPECT_EQ(p.texts, (std::vector<std::string>{"33,33%", "66,67%", "100,00%"}));
    // With a mark length of 0 the last 35 bytes are content, and the mark kept from the previous
    // call must be cleared.
    md5.DigestFileToHexStr(dir / "f", 0);
    EXPECT_EQ(md5.strMarcaFichero(), "");
}

TEST(clsMD5, FailuresGiveNoTextAndTheirNumber) {
    TestDir dir;
    clsMD5 md5;
    writeFile(dir / "corto", "1234");
    struct Case {
        std::string file;
        int32_t mark;
        int16_t error;
    };
    // 53 is file not found and 63 a bad record number: 4 bytes cannot hold a 35-byte mark. A mark
    // of 65 on the same short file gives 9, subscript out of range, so that limit wins over the
    // file's length.
    for (const Case& c : {Case{dir / "falta", 0, 53}, Case{dir / "corto", 35, 63}, Case{dir / "corto", 65, 9}}) {
        SCOPED_TRACE(c.file + " " + std::to_string(c.mark));
        EXPECT_EQ(md5.DigestFileToHexStr(c.file, c.mark), "");
        EXPECT_EQ(md5.intError(), c.error);
        EXPECT_FALSE(md5.booProcesoOK());
        EXPECT_FALSE(md5.strError().empty());
    }
    // The same object must work again after a failure, with the last number and text cleared.
    EXPECT_EQ(md5.DigestFileToHexStr(dir / "corto", 0), md5sum(dir / "corto"));
    EXPECT_EQ(md5.intError(), 0);
    EXPECT_EQ(md5.strError(), "");
}

TEST(clsMD5, CancelAsksAndStopsOnYes) {
    TestDir dir;
    writeFile(dir / "f", pattern(1000));
    for (auto answer : {platform::Answer::Yes, platform::Answer::No}) {
        platform::ScopedMessageRecorder boxes;
        boxes->script.push_back(answer);
        clsMD5 md5;
        md5.strMensajeSolicitudCancelacion = "¿Cancelar?";
        Progress p;
        p.md5 = &md5;
        p.requestCancel = true;
        // The last 35 of the 1000 bytes are pattern, not a written mark, yet the No run returns a
        // digest: the mark is set aside without checking its form.
        std::string r = md5.DigestFileToHexStr(dir / "f", 35, std::nullopt, &p);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, "¿Cancelar?");
        EXPECT_EQ(boxes.boxes()[0].buttons, platform::Buttons::YesNo);
        EXPECT_EQ(boxes.boxes()[0].icon, platform::Icon::Question);
        // Cancelling is not a failure. A caller tells a cancelled run by the empty result and by
        // the request flag, which stays set.
        EXPECT_TRUE(md5.booProcesoOK());
        if (answer == platform::Answer::Yes) {
            EXPECT_EQ(r, "");
            EXPECT_EQ(p.texts.size(), 1u);
            EXPECT_TRUE(md5.booSolicitudCancelacion);
            EXPECT_EQ(md5.strMarcaFichero(), "");
        } else {
            clsMD5 plain;
            EXPECT_EQ(r, plain.DigestFileToHexStr(dir / "f", 35));
            EXPECT_FALSE(r.empty());
        }
    }
}

TEST(clsMD5, RegistersAndRotation) {
    clsMD5 md5;
    md5.MD5Init();
    EXPECT_EQ(md5.RegisterA(), "1732584193");
    // This is 0xEFCDAB89 read as a signed 32-bit number. GetValues writes each register low byte
    // first, so 0x67452301 comes out as 01234567.
    EXPECT_EQ(md5.RegisterB(), "-271733879");
    EXPECT_EQ(md5.GetValues(), "0123456789ABCDEFFEDCBA9876543210");
    int32_t v = static_cast<int32_t>(0x80000001u), bits = 33;
    // Both arguments are references and are changed: 33 is reduced to 1, and rotating 0x80000001
    // left by 1 carries the top bit round to give 3. A negative count returns the value unrotated.
    EXPECT_EQ(md5.LongLeftRotate(v, bits), 3);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(bits, 1);
    v = 5;
    bits = -1;
    EXPECT_EQ(md5.LongLeftRotate(v, bits), 5);
    EXPECT_EQ(bits, -1);
    std::vector<uint8_t> two = {1, 2};
    EXPECT_THROW(md5.MD5Update(3, two), vb::RuntimeError);
}
