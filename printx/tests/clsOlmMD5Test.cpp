/*
 * Tests the marking of files: a mark of 35 bytes, the letter Z, 32 upper-case hexadecimal digits
 * and a line end, goes after the content, and a later check recomputes the digest over key block
 * and content. booCodificarFichero marks the file itself or a temporary copy;
 * booDecodificarFichero checks, and intError tells a mismatch (-2) from a missing file (53) or one
 * too short (63). The key is the object's own or a static default, so marking and checking must
 * use the same one.
 */
#include "printx/clsOlmMD5.h"

#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/tests/RunFolder.h"
#include "platform/tests/TestDir.h"
#include "printx/tests/DigestoDeReferencia.h"

using namespace platform::testing;
using printx::clsOlmMD5;
using printx::testing::DigestoDeReferencia;

namespace {

std::string hundredBytes() {
    std::string s;
    for (int i = 0; i < 100; ++i) s.push_back(static_cast<char>('A' + i % 26));
    return s;
}

// An empty string passes too; the digest's length is settled separately, by its match with 32
// bytes of the file.
bool isUpperHex(const std::string& s) { return s.find_first_not_of("0123456789ABCDEF") == std::string::npos; }

// A folder with the 100-byte document "doc.txt".
class OlmMark : public ::testing::Test {
protected:
    TestDir dir;
    // Initialised from dir, so dir must stay declared before it.
    std::string f = dir / "doc.txt";
    void SetUp() override { writeFile(f, hundredBytes()); }
    static clsOlmMD5 inPlace() { return clsOlmMD5(false); }
};

}  // namespace

TEST_F(OlmMark, MarksInPlaceAndAnyChangedByteFailsTheCheck) {
    clsOlmMD5 olm = inPlace();
    ASSERT_TRUE(olm.booCodificarFichero(f));
    EXPECT_EQ(olm.strFicheroCodificado(), f);
    std::string marked = readFile(f);
    ASSERT_EQ(marked.size(), 135u);
    EXPECT_EQ(marked.substr(0, 100), hundredBytes());
    EXPECT_EQ(marked[100], 'Z');
    EXPECT_EQ(marked.substr(101, 32), olm.strMD5());
    EXPECT_TRUE(isUpperHex(olm.strMD5()));
    EXPECT_EQ(marked.substr(133), "\r\n");

    // The digest is that of the default key's block, then the content.
    std::string key = clsOlmMD5::strClavePorDefecto();
    EXPECT_EQ(key.size(), 22u);
    EXPECT_EQ(marked, DigestoDeReferencia::marcado(hundredBytes(), key));

    clsOlmMD5 check;
    EXPECT_TRUE(check.booDecodificarFichero(f));
    EXPECT_EQ(check.intError(), 0);
    EXPECT_EQ(check.strMarcaFichero(), olm.strMD5());
    EXPECT_EQ(readFile(f), marked);

    for (size_t i = 0; i < marked.size(); ++i) {
        std::string changed = marked;
        // One byte differs from the good file each time, through content, Z, digits and line end.
        // A '0' becomes '1', another valid digit; elsewhere bit 0x20 flips, so 'A' becomes 'a' and
        // a digit that changes only its case must fail too.
        changed[i] = static_cast<char>(changed[i] == '0' ? '1' : changed[i] ^ 0x20);
        writeFile(f, changed);
        EXPECT_FALSE(check.booDecodificarFichero(f)) << "byte " << i;
        EXPECT_EQ(check.intError(), -2);
        EXPECT_TRUE(check.booClaveIncorrecta());
        EXPECT_EQ(check.strError(), "La clave del fichero no coincide con su contenido.");
    }
}

TEST_F(OlmMark, AnotherKeyDoesNotVerify) {
    clsOlmMD5 olm = inPlace();
    ASSERT_TRUE(olm.booCodificarFichero(f));
    clsOlmMD5 other;
    other.strClave("OTRA CLAVE");
    EXPECT_FALSE(other.booDecodificarFichero(f));
    EXPECT_EQ(other.intError(), -2);
    // An empty key does not fall back to the default one: the file marked with the default key
    // still fails.
    other.strClave("");
    EXPECT_FALSE(other.booDecodificarFichero(f));

    // Without key the digest has no key block.
    writeFile(dir / "plain.txt", hundredBytes());
    // A default-constructed object marks a temporary copy; this makes it write to plain.txt
    // itself, which is read back below.
    other.booUtilizarTemporal = false;
    ASSERT_TRUE(other.booCodificarFichero(dir / "plain.txt"));
    EXPECT_EQ(readFile(dir / "plain.txt"), DigestoDeReferencia::marcado(hundredBytes(), std::nullopt));
    EXPECT_TRUE(other.booDecodificarFichero(dir / "plain.txt"));
}

// Contents whose digest is not RFC 1321's (a last block of 56 to 64 bytes) are marked and checked
// with the suite's digest, keyed or not.
TEST(clsOlmMD5, MarksOfEveryKindOfLastBlock) {
    TestDir dir;
    const std::string key = clsOlmMD5::strClavePorDefecto();
    for (size_t n : {0, 55, 56, 63, 64, 120, 128, 165}) {
        for (bool keyed : {true, false}) {
            SCOPED_TRACE(std::to_string(n) + (keyed ? " keyed" : ""));
            std::string content;
            // The content is binary: values wrap at 256, and position 59 gives 768, a zero byte,
            // so the longer cases fail if reading stops at a zero.
            for (size_t i = 0; i < n; ++i) content.push_back(static_cast<char>(i * 13 + 1));
            const std::string f = dir.put("doc", content);
            clsOlmMD5 olm(false);
            if (!keyed) olm.strClave("");
            ASSERT_TRUE(olm.booCodificarFichero(f));
            EXPECT_EQ(readFile(f), DigestoDeReferencia::marcado(content, keyed ? std::optional(key) : std::nullopt));
            EXPECT_TRUE(olm.booDecodificarFichero(f));
        }
    }
}

TEST(clsOlmMD5, ShortMissingAndBareMarkFiles) {
    TestDir dir;
    clsOlmMD5 olm;
    writeFile(dir / "vacio", "");
    writeFile(dir / "corto", std::string(34, 'x'));
    // 34 bytes are one short of a mark. Such files give 63 and not a wrong key, so a caller can
    // tell a file too short for a mark from one whose digest differs.
    for (const char* name : {"vacio", "corto"}) {
        EXPECT_FALSE(olm.booDecodificarFichero(dir / name));
        EXPECT_EQ(olm.intError(), 63);
        EXPECT_FALSE(olm.booClaveIncorrecta());
        EXPECT_EQ(olm.strError(), "El número de registro no es correcto");
    }
    EXPECT_FALSE(olm.booDecodificarFichero(dir / "falta"));
    EXPECT_EQ(olm.intError(), 53);
    EXPECT_FALSE(olm.booCodificarFichero(dir / "falta"));
    EXPECT_EQ(olm.intError(), 53);

    // A file of exactly 35 bytes: the digest covers the key block alone.
    olm.booUtilizarTemporal = false;
    ASSERT_TRUE(olm.booCodificarFichero(dir / "vacio"));
    EXPECT_EQ(readFile(dir / "vacio").size(), 35u);
    EXPECT_TRUE(olm.booDecodificarFichero(dir / "vacio"));

    // Lower-case digits in the mark fail.
    std::string m = readFile(dir / "vacio");
    // Only A to F are lowered; the decimal digits and the line end keep their values, so the
    // failure comes from letter case alone.
    for (char& c : m)
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c + 32);
    m[0] = 'Z';
    writeFile(dir / "vacio", m);
    EXPECT_FALSE(olm.booDecodificarFichero(dir / "vacio"));
    EXPECT_EQ(olm.intError(), -2);
}

TEST_F(OlmMark, KeyLengthLimit) {
    platform::ScopedMessageRecorder boxes;
    clsOlmMD5 olm = inPlace();
    olm.strClave(std::string(64, 'Q'));
    ASSERT_TRUE(olm.booCodificarFichero(f));
    EXPECT_EQ(olm.strMD5(), DigestoDeReferencia::fichero(hundredBytes(), std::string(64, 'Q')));
    EXPECT_TRUE(boxes.boxes().empty());

    olm.strClave(std::string(65, 'R'));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "La longitud de la clave no puede ser superior a 64 caracteres.");
    EXPECT_EQ(boxes.boxes()[0].title, "OLM");
    EXPECT_TRUE(olm.booDecodificarFichero(f));  // the 64-character key stayed

    // After a successful check there is no error to show, so the count stays at 1; the missing
    // file then leaves an error and the next call opens a second box.
    olm.MsgBoxError();
    EXPECT_EQ(boxes.boxes().size(), 1u);
    olm.booDecodificarFichero(dir / "falta");
    olm.MsgBoxError();
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[1].title, "MD5");
    // The cause in the program's language, the system's text after it.
    EXPECT_EQ(boxes.boxes()[1].text, "No se encuentra el fichero o la carpeta (No such file or directory)");
}

TEST_F(OlmMark, MarksATemporaryCopyAndDeletesIt) {
    platform::ScopedMessageRecorder boxes;
    clsOlmMD5 olm;
    EXPECT_TRUE(olm.booUtilizarTemporal);
    ASSERT_TRUE(olm.booCodificarFichero(f));
    // The original keeps its 100 bytes. The marked content is at the path strFicheroCodificado
    // returns, so a caller must use that path and not f.
    EXPECT_EQ(readFile(f), hundredBytes());
    std::string copy = olm.strFicheroCodificado();
    EXPECT_EQ(std::filesystem::path(copy).parent_path(),
              std::filesystem::path(platform::runFolderPath()).parent_path());
    EXPECT_EQ(std::filesystem::path(copy).filename().string().substr(0, 3), "OLM");
    EXPECT_EQ(readFile(copy), hundredBytes() + "Z" + olm.strMD5() + "\r\n");
    EXPECT_TRUE(clsOlmMD5().booDecodificarFichero(copy));
    olm.DestruirFicheroTemporal();
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_TRUE(boxes.boxes().empty());
    // The copy is already gone and this second call shows a message, so a caller should delete
    // each copy once.
    olm.DestruirFicheroTemporal();
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST_F(OlmMark, DefaultKeyIsASetting) {
    std::string previous = clsOlmMD5::strClavePorDefecto();
    clsOlmMD5::strClavePorDefecto("OTRA CLAVE DE LA SUITE");
    clsOlmMD5 olm = inPlace();
    ASSERT_TRUE(olm.booCodificarFichero(f));
    EXPECT_TRUE(clsOlmMD5().booDecodificarFichero(f));
    // The default key is static, so it outlives the objects here and would reach later tests in
    // the process. Putting it back also makes the last check use a key other than the one that
    // marked the file.
    clsOlmMD5::strClavePorDefecto(previous);
    EXPECT_FALSE(clsOlmMD5().booDecodificarFichero(f));
}
