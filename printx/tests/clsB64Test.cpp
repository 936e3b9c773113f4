/*
 * Exercises the Base64 coder for texts and for files: standard, built-in and caller-supplied
 * alphabets, line breaks, padding and refusals. A clsB64 object carries its alphabet and an error
 * list, colErrores, from call to call, so tests pick the alphabet before coding and compare the
 * list's count or newest entry afterwards. Output strings start with a marker such as "kept",
 * which shows whether a refused call touched them. File tests work in a TestDir and check the
 * results against the text methods or the base64 command.
 */
#include "printx/clsB64.h"

#include <sys/stat.h>

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/tests/TestDir.h"
#include "runtime/Error.h"
#include "runtime/Variant.h"

using namespace platform::testing;
using printx::clsB64;

namespace {

// The generator is seeded by the caller, so a failing case repeats with the same bytes. The cast
// keeps the low eight bits of the number drawn, so zero bytes and line-end bytes can turn up in
// the data.
std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

// booCodificarCadena takes text and turns it into Windows code page bytes itself, so raw bytes go
// through fromCp1252 first to come out as they were. The starting "previous" would spoil the sizes
// the callers check if the method appended instead of replacing.
std::string encode(clsB64& b, const std::string& bytes, bool breaks) {
    std::string out = "previous";
    EXPECT_TRUE(b.booCodificarCadena(platform::fromCp1252(bytes), out, breaks));
    return out;
}

// The collection counts from 1, so the item at Count() is the newest entry; an empty list gives an
// empty string.
std::string lastError(const clsB64& b) {
    return b.colErrores.Count() ? vb::CStr(b.colErrores.Item(b.colErrores.Count())) : std::string();
}

}  // namespace

TEST(clsB64, Rfc4648VectorsWithTheStandardAlphabet) {
    clsB64 b;
    ASSERT_TRUE(b.booInicializarModoStandard());
    // One to six bytes cover both padding lengths and none. "f" is 66 hex, 01100110: the first six
    // bits are 25, "Z", the other two filled with zeros are 32, "g", and "==" completes the group
    // of four.
    const std::pair<const char*, const char*> cases[] = {{"f", "Zg=="},         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},       {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, coded] : cases) {
        SCOPED_TRACE(plain);
        std::string out = "x";
        // Breaks are requested, yet these results are far shorter than 76 characters and must come
        // out without one.
        EXPECT_TRUE(b.booCodificarCadena(plain, out, true));
        EXPECT_EQ(out, coded);
        std::string back = "x";
        EXPECT_TRUE(b.booDecodificarCadena(coded, back));
        EXPECT_EQ(back, plain);
    }
    // Texts become bytes through the Windows code page: "ñ" is the byte F1.
    std::string out;
    // The literal is the two UTF-8 bytes of the letter. Its single byte F1 splits into 60, "8",
    // and 16, "Q"; coding the UTF-8 bytes directly would give a longer result.
    EXPECT_TRUE(b.booCodificarCadena("\xc3\xb1", out, false));
    EXPECT_EQ(out, "8Q==");
    EXPECT_EQ(b.colErrores.Count(), 0);
}

TEST(clsB64, LineBreaksAfterEvery76Characters) {
    clsB64 b;
    b.booInicializarModoStandard();
    // 57 bytes are 19 groups of three, hence 19 * 4 = 76 characters: one exactly full line, with
    // no break after it.
    EXPECT_EQ(encode(b, std::string(57, 'a'), true).size(), 76u);
    // The 58th byte opens another padded group: 80 characters plus one two-character break make
    // 82.
    std::string c58 = encode(b, std::string(58, 'a'), true);
    EXPECT_EQ(c58.size(), 82u);
    EXPECT_EQ(c58.substr(76, 2), "\r\n");
    // Position 78 is just past the first break, so this finds out whether the short last line got
    // one too.
    EXPECT_EQ(c58.find('\r', 78), std::string::npos);
    EXPECT_EQ(encode(b, std::string(58, 'a'), false).size(), 80u);
    // 114 bytes: two full lines and no break at the end.
    std::string c114 = encode(b, std::string(114, 'a'), true);
    // 114 / 3 * 4 = 152 characters, plus the one break between the two lines.
    EXPECT_EQ(c114.size(), 154u);
    EXPECT_NE(c114.substr(c114.size() - 2), "\r\n");
}

TEST(clsB64, DecodingSkipsLineEndsAndPaddingAndRejectsForeignCharacters) {
    clsB64 b;
    b.booInicializarModoStandard();
    // In "Zm9vY" the last symbol carries six bits, too few for a byte, and is dropped; the
    // complete group before it still decodes.
    for (const char* coded : {"Zm9v", "Zm\r\n9v", "Zm9v==", "Zm\n9v\r", "Zm9vY"}) {
        SCOPED_TRACE(coded);
        std::string out;
        EXPECT_TRUE(b.booDecodificarCadena(coded, out));
        EXPECT_EQ(out, "foo");
    }
    // A space is refused although line ends are skipped, and "-" does not belong to the standard
    // alphabet.
    for (const char* coded : {"Zm 9v", "Zm9v!", "Zm-9"}) {
        SCOPED_TRACE(coded);
        std::string out = "kept";
        long before = b.colErrores.Count();
        EXPECT_FALSE(b.booDecodificarCadena(coded, out));
        EXPECT_EQ(out, "kept");
        EXPECT_EQ(b.colErrores.Count(), before + 1);
        // The entry carries the name of the byte-array decoder, not of the text method that was
        // called.
        EXPECT_EQ(lastError(b).rfind("booDecodificarEnByteArray: ", 0), 0u) << lastError(b);
    }
    std::string out = "kept";
    // A lone symbol has no complete byte to give, so here the call fails instead of dropping it.
    EXPECT_FALSE(b.booDecodificarCadena("Z", out));
    EXPECT_EQ(out, "kept");
}

// Texts and files coded the same way decode the same way, or fail both.
TEST(clsB64, TextAndFileDecodingAgreeOnPaddingAndLoneSymbols) {
    TestDir dir;
    clsB64 b;
    b.booInicializarModoStandard();
    struct Case {
        const char* coded;
        const char* bytes;
    };  // nullptr: refused
    // Padding may be followed by line ends but not by more symbols: "QQ==QQ==" is refused although
    // each half is valid by itself.
    const Case cases[] = {
        {"QQ==", "A"},     {"QQ==\r\n", "A"},     {"QUI=", "AB"}, {"QQ=Q", nullptr},
        {"Q=Q=", nullptr}, {"QQ==QQ==", nullptr}, {"Z", nullptr}, {"Z==", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coded);
        std::string text = "kept";
        writeFile(dir / "in.b64", c.coded);
        // Without this, a file from an earlier case would make the existence check below pass or
        // fail wrongly.
        std::filesystem::remove(dir / "out");
        bool viaText = b.booDecodificarCadena(c.coded, text);
        bool viaFile = b.booDecodificarFichero(dir / "in.b64", dir / "out");
        EXPECT_EQ(viaText, c.bytes != nullptr);
        EXPECT_EQ(viaFile, viaText);
        EXPECT_EQ(text, c.bytes ? c.bytes : "kept");
        EXPECT_EQ(std::filesystem::exists(dir / "out"), viaFile);
        if (viaFile) { EXPECT_EQ(readFile(dir / "out"), c.bytes); }
    }
}

// A text with no byte to code, or a coded text that yields none, fails with the index error
// and leaves the output as it was (the coded text emptied); an empty coded file, or one of
// line ends and padding alone, decodes to an empty file.
TEST(clsB64, NothingToCodeOrDecodeFails) {
    TestDir dir;
    clsB64 b;
    b.booInicializarModoStandard();
    std::string out = "previous";
    EXPECT_FALSE(b.booCodificarCadena("", out, true));
    EXPECT_EQ(out, "");
    ASSERT_EQ(b.colErrores.Count(), 1);
    EXPECT_EQ(lastError(b), "booCodificarByteArray: " + platform::errorDescription(vb::errSubscript));
    for (const char* coded : {"", "=", "====", "\r\n", "=\r\n=", "\r\n\r\n=="}) {
        // PrintToString shows the line ends as escapes, which keeps the trace readable.
        SCOPED_TRACE(::testing::PrintToString(coded));
        std::string text = "kept";
        const long antes = b.colErrores.Count();
        EXPECT_FALSE(b.booDecodificarCadena(coded, text));
        EXPECT_EQ(text, "kept");
        EXPECT_EQ(b.colErrores.Count(), antes + 1);
        EXPECT_EQ(lastError(b), "booDecodificarEnByteArray: " + platform::errorDescription(vb::errSubscript));
        writeFile(dir / "in.b64", coded);
        // The same input that the text method has just refused succeeds as a file. The output of
        // the previous case is still there, so from the second case on an existing file must be
        // overwritten.
        EXPECT_TRUE(b.booDecodificarFichero(dir / "in.b64", dir / "out"));
        EXPECT_TRUE(std::filesystem::exists(dir / "out"));
        EXPECT_EQ(readFile(dir / "out"), "");
    }
    // An empty file codes to an empty file.
    writeFile(dir / "vacio", "");
    EXPECT_TRUE(b.booCodificarFichero(dir / "vacio", dir / "vacio.b64", true));
    EXPECT_EQ(readFile(dir / "vacio.b64"), "");
}

TEST(clsB64, OwnAlphabetIsAPermutationThatBase64ReadsAfterTranslation) {
    std::string own = clsB64::kAlfabetoPropio, standard = clsB64::kAlfabetoStandard;
    ASSERT_EQ(own.size(), 64u);
    EXPECT_NE(own, standard);
    std::string a = own, s = standard;
    // Equal strings after sorting mean the same 64 symbols in another order, which lets tr below
    // map them one to one.
    std::sort(a.begin(), a.end());
    std::sort(s.begin(), s.end());
    EXPECT_EQ(a, s);

    TestDir dir;
    std::string data = randomBytes(10000, 1);
    writeFile(dir / "datos.bin", data);
    clsB64 b;  // the own alphabet from creation
    ASSERT_TRUE(b.booCodificarFichero(dir / "datos.bin", dir / "datos.b64", true));
    std::string coded = readFile(dir / "datos.b64");
    EXPECT_EQ(coded.find_first_not_of(own + "=\r\n"), std::string::npos);
    // Decodes without clsB64: carriage returns go first because base64 -d accepts line feeds but
    // not them, then tr swaps each symbol for the standard one at the same position.
    std::string decoded =
        capture("tr -d '\\r' < '" + (dir / "datos.b64") + "' | tr '" + own + "' '" + standard + "' | base64 -d");
    EXPECT_TRUE(decoded == data);
    ASSERT_TRUE(b.booDecodificarFichero(dir / "datos.b64", dir / "vuelta.bin"));
    EXPECT_TRUE(readFile(dir / "vuelta.bin") == data);

    // A text coded with the own alphabet decodes with it only.
    std::string text = "[INF]:[OLM-SAVE]:Documento grabado", c, back;
    ASSERT_TRUE(b.booCodificarCadena(text, c, false));
    ASSERT_TRUE(b.booDecodificarCadena(c, back));
    EXPECT_EQ(back, text);
    clsB64 std64;
    std64.booInicializarModoStandard();
    std::string other;
    // Both alphabets share their symbols, so the wrong one may well decode without an error; what
    // must not happen is getting the original text back.
    EXPECT_TRUE(!std64.booDecodificarCadena(c, other) || other != text);
}

TEST(clsB64, CallersTableMustHave64Positions) {
    clsB64 b;
    std::string t63 = std::string(clsB64::kAlfabetoStandard).substr(0, 63);
    EXPECT_FALSE(b.booInicializarModoPersonalizado(t63));
    // Surrounding spaces do not count as positions. The 64-symbol table further down is accepted
    // with spaces around it.
    EXPECT_FALSE(b.booInicializarModoPersonalizado("  " + t63 + "  "));
    EXPECT_EQ(b.colErrores.Count(), 2);
    EXPECT_EQ(lastError(b), "booInicializarModoPersonalizado: La tabla debe tener 64 posiciones.");
    // The own alphabet stayed.
    std::string own;
    b.booCodificarCadena("foo", own, false);
    // "Zm9v" is the standard coding of "foo", so a refused table must not have switched the object
    // to that alphabet.
    EXPECT_NE(own, "Zm9v");

    std::string reversed(clsB64::kAlfabetoStandard);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_TRUE(b.booInicializarModoPersonalizado("  " + reversed + " "));
    // The two entries left by the refused tables are gone once a valid one is accepted.
    EXPECT_EQ(b.colErrores.Count(), 0);
    std::string c, back;
    ASSERT_TRUE(b.booCodificarCadena("foobar", c, false));
    // Reversing the table turns value v into the symbol of 63 - v: "foobar" is normally
    // "Zm9vYmFy", and "Z", 25, becomes the symbol of 38, "m".
    EXPECT_EQ(c, "mZCQnZ6N");
    ASSERT_TRUE(b.booDecodificarCadena(c, back));
    EXPECT_EQ(back, "foobar");
}

TEST(clsB64, FilesRoundTripInChunks) {
    TestDir dir;
    clsB64 b;
    b.booInicializarModoStandard();
    // The sizes around 3000 leave 2, 0 and 1 bytes over a multiple of three. As 3000 is not a
    // multiple of 57, its last line is a partial one.
    for (size_t n : {0, 1, 2, 3, 2999, 3000, 3001, 100000}) {
        for (bool breaks : {true, false}) {
            SCOPED_TRACE(std::to_string(n) + (breaks ? " with breaks" : " without"));
            std::string data = randomBytes(n, static_cast<unsigned>(n));
            writeFile(dir / "in", data);
            ASSERT_TRUE(b.booCodificarFichero(dir / "in", dir / "coded", breaks));
            std::string coded = readFile(dir / "coded");
            // The text coding of the whole content (an empty text has none: an empty file).
            std::string whole;
            // For n == 0 the call is skipped, since coding an empty text fails; whole stays empty
            // and must match the empty file.
            EXPECT_TRUE(n == 0 || b.booCodificarCadena(platform::fromCp1252(data), whole, breaks));
            EXPECT_EQ(coded, whole);
            ASSERT_TRUE(b.booDecodificarFichero(dir / "coded", dir / "out"));
            EXPECT_TRUE(readFile(dir / "out") == data);
            // Only the unbroken form goes to the base64 command, which does not accept the
            // carriage returns of the breaks.
            if (!breaks) { EXPECT_EQ(capture("base64 -d '" + (dir / "coded") + "'"), data); }
        }
    }
    // 3000 bytes with breaks: 52 lines of 76 and one of 48.
    writeFile(dir / "in", randomBytes(3000, 9));
    b.booCodificarFichero(dir / "in", dir / "coded", true);
    std::string coded = readFile(dir / "coded");
    EXPECT_EQ(coded.size(), 4000u + 52 * 2);
    // A full line and its break take 78 characters, so the 52nd break starts at 52 * 78 - 2 = 4054
    // and 48 characters follow it, 4104 in total.
    EXPECT_EQ(coded.rfind("\r\n"), 52 * 78 - 2);
    EXPECT_EQ(b.colErrores.Count(), 0);
}

TEST(clsB64, FileFailuresLeaveNoDestination) {
    TestDir dir;
    clsB64 b;
    writeFile(dir / "dest", "old");
    // The old destination goes even though the source is missing, so a stale result cannot pass
    // for a new one.
    EXPECT_FALSE(b.booCodificarFichero(dir / "falta", dir / "dest", true));
    EXPECT_EQ(lastError(b), "booCodificarFichero: No se encuentra: " + (dir / "falta"));
    EXPECT_FALSE(std::filesystem::exists(dir / "dest"));

    // A read-only destination is replaced.
    writeFile(dir / "in", "contenido");
    writeFile(dir / "ro", "old");
    ::chmod((dir / "ro").c_str(), 0444);
    EXPECT_TRUE(b.booCodificarFichero(dir / "in", dir / "ro", false));
    std::string expected;
    b.booCodificarCadena("contenido", expected, false);
    EXPECT_EQ(readFile(dir / "ro"), expected);

    // Foreign characters in a coded file: no destination, an entry for the file operation.
    writeFile(dir / "malo.b64", expected + "\r\n" + expected.substr(0, 4) + " " + expected);
    EXPECT_FALSE(b.booDecodificarFichero(dir / "malo.b64", dir / "out"));
    EXPECT_EQ(lastError(b).rfind("booDecodificarFichero: ", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    // A destination that cannot be deleted.
    std::filesystem::create_directories(dir / "carpeta/sub");
    EXPECT_FALSE(b.booDecodificarFichero(dir / "ro", dir / "carpeta"));
    EXPECT_EQ(lastError(b), "booDecodificarFichero: No se pudo eliminar: " + (dir / "carpeta"));
    // in, ro, malo.b64 and carpeta remain: the failed calls left no temporary file beside them.
    // The iterator does not descend into carpeta.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 4);
}
