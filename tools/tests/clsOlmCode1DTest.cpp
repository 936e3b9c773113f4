// The barcode records of a return, with the clock and the random source injected, and their
// pictures read back by an independent decoder.
#include "tools/clsOlmCode1D.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>

#include "BarTestSupport.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/tests/RunFolder.h"
#include "platform/tests/TestDir.h"
#include "printx/tests/DigestoDeReferencia.h"

namespace fs = std::filesystem;
using platform::testing::TestDir;

namespace {

// What one booGenerarEtiquetas call gives back, in the order of its output arguments. The bmp
// members are paths of pictures, not their contents.
struct Etiquetas {
    bool ok = false;
    std::string reg01, bmp01, just13, bmp02, reg03, bmp03;
};

// The defaults are the worked example, so a test names only the arguments it varies. "1T" is the
// same for all calls, and a new generator each time carries nothing over from the call before.
Etiquetas generar(const std::string& nif = "12345678Z", bool pf = true, const std::string& nombre = "GARCIA LOPEZ JUAN",
                  const std::string& modelo = "130", int32_t ejercicio = 2012,
                  vb::Currency importe = vb::Currency::fromDecimalText("1234.56"), bool soloNombres = false) {
    Etiquetas e;
    tools::clsOlmCode1D cb;
    cb.booSoloNombres(soloNombres);
    e.ok = cb.booGenerarEtiquetas(modelo, nif, pf, nombre, ejercicio, "1T", importe, e.reg01, e.bmp01, e.just13,
                                  e.bmp02, e.reg03, e.bmp03);
    return e;
}

// Pins the clock, the random source and the kind of build for a test; puts them back after it.
class Code1D : public ::testing::Test {
protected:
    void SetUp() override {
        // The date and time go into the digest behind the receipt number and into the dated
        // picture name, so they must not move during a test.
        platform::setClock([] { return vb::Date::fromParts(2012, 4, 20, 9, 5, 7); });
        platform::setRandomSeed(42);
        // The application object is shared by the whole run, so its revision is kept for TearDown.
        m_revision = platform::App::instance().revision();
        // The OLMBARCODE.INI hook is obeyed with revision 1 and ignored with 0.
        build(1);
    }
    void TearDown() override {
        platform::setClock({});
        build(m_revision);
    }
    static void build(int revision) {
        auto& app = platform::App::instance();
        app.version(app.major(), app.minor(), revision);
    }
    // Gives the eight characters to use in place of the drawn number. Call it before generar; a
    // later call overwrites the file and so changes the next result.
    void hook(const std::string& enabled, const std::string& value) {
        dir.put("Windows/OLMBARCODE.INI", "[TEST]\r\nENABLED=" + enabled + "\r\nVALUE=" + value + "\r\n");
    }
    // Decoders report ]C1 for a Code 128 symbol with FNC1 in first position, the mark of GS1-128.
    // A plain Code 128 with the same text would read ]C0 and fail here.
    static std::string decoded(const std::string& bmp) {
        const bartest::Decoded d = bartest::decodeFile(bmp, "Code128");
        EXPECT_TRUE(d.ok) << bmp;
        EXPECT_EQ(d.symbologyIdentifier, "]C1") << bmp;
        return d.text;
    }

    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    int m_revision = 0;
};

}  // namespace

TEST_F(Code1D, WorkedExampleAndItsPictures) {
    hook(" y ", "12345678");
    const Etiquetas e = generar();
    ASSERT_TRUE(e.ok);
    // The parts are 130, 3, the eight digits and a check digit: 130312345678 + 75024 =
    // 130312420702, which leaves 2 when divided by 7.
    EXPECT_EQ(e.just13, "1303123456782");
    EXPECT_EQ(e.reg01, "900167502412345678ZGARC");
    // In order: a head of ten digits, the thirteen of just13, the amount in cents over twelve
    // digits, model 130, year 12, the identifier in nine places, 1T and the anagram.
    EXPECT_EQ(e.reg03, "905397502413031234567820000001234561301212345678Z1TGARC");
    const std::string temp = platform::runFolderPath();
    EXPECT_EQ(e.bmp01, temp + "OLMBMPRBC_B_4900_600_12345678.BMP");
    EXPECT_EQ(e.bmp02, temp + "OLMBMPRBC_A_4100_600_12345678.BMP");
    EXPECT_EQ(e.bmp03, temp + "OLMBMPRBC_C_7700_800_12345678.BMP");
    EXPECT_EQ(decoded(e.bmp01), e.reg01);
    // This picture holds more than just13: a head of ten digits and a 0 come before the thirteen.
    EXPECT_EQ(decoded(e.bmp02), "900177502401303123456782");
    EXPECT_EQ(decoded(e.bmp03), e.reg03);
    // As wide as the control (6400 twips) and as high as its design.
    const QImage f02(QString::fromStdString(e.bmp02), "BMP");
    // At 96 dots per inch a pixel is 1440 / 96 = 15 twips, and 6400 / 15 = 426.67 rounds to 427.
    EXPECT_EQ(f02.width(), 427);
    EXPECT_EQ(f02.height(), 47);
    // Making the same pictures again replaces them.
    EXPECT_TRUE(generar().ok);
    EXPECT_EQ(decoded(e.bmp02), "900177502401303123456782");

    // 130300000000 + 75024 = 130300075024, an exact multiple of 7.
    hook("Y", "00000000");
    EXPECT_EQ(generar().just13, "1303000000007");  // remainder 0 gives 7, never 0
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Code1D, NamesOnlyGiveTheSameRecordsAndNamesAndWriteNoPicture) {
    hook("Y", "12345678");
    const Etiquetas e =
        generar("12345678Z", true, "GARCIA LOPEZ JUAN", "130", 2012, vb::Currency::fromDecimalText("1234.56"), true);
    ASSERT_TRUE(e.ok);
    const std::string temp = platform::runFolderPath();
    EXPECT_EQ(e.just13, "1303123456782");
    EXPECT_EQ(e.reg03, "905397502413031234567820000001234561301212345678Z1TGARC");
    // Checked before the second call, which writes files under these same names.
    for (const std::string& b : {e.bmp01, e.bmp02, e.bmp03}) EXPECT_FALSE(fs::exists(b)) << b;
    EXPECT_EQ(e.bmp02, temp + "OLMBMPRBC_A_4100_600_12345678.BMP");
    // A normal run must give the same six values, so names asked for in advance stay valid for the
    // pictures made later.
    const Etiquetas escritas = generar();
    EXPECT_EQ(std::vector<std::string>({e.reg01, e.bmp01, e.just13, e.bmp02, e.reg03, e.bmp03}),
              std::vector<std::string>(
                  {escritas.reg01, escritas.bmp01, escritas.just13, escritas.bmp02, escritas.reg03, escritas.bmp03}));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Code1D, ReceiptNumberIsTheDigestsLastEightDigits) {
    // ENABLED=N leaves VALUE unused, so the number has to come from the digest.
    hook("N", "12345678");
    const Etiquetas e = generar("B12345678", false);
    ASSERT_TRUE(e.ok);

    // Seeded again to repeat the draw that generar made after SetUp.
    platform::setRandomSeed(42);
    char sorteo[16];
    // Rnd is below 1, so the product stays below 100000000. The cast cuts the fraction and %08d
    // puts back leading zeros.
    std::snprintf(sorteo, sizeof sorteo, "%08d", static_cast<int>(platform::Rnd() * 100000000.0));
    const std::string resumen =
        printx::testing::DigestoDeReferencia::texto(std::string("B12345678") + "20120420" + "090507" + sorteo);
    std::string ocho;
    // Walks back from the end and inserts each digit in front, which keeps their reading order:
    // "a1b2c3" would give 123. It stops once it has eight.
    for (size_t i = resumen.size(); i-- > 0 && ocho.size() < 8;)
        if (isdigit(static_cast<unsigned char>(resumen[i]))) ocho.insert(ocho.begin(), resumen[i]);
    ASSERT_EQ(ocho.size(), 8u);
    ASSERT_EQ(e.just13.size(), 13u);
    EXPECT_EQ(e.just13.substr(4, 8), ocho);
    // Twelve digits do not fit in 32 bits, hence stoll. As 0 is written as 7, the check digit runs
    // from 1 to 7.
    const long long resto = (std::stoll("1303" + ocho) + 75024) % 7;
    EXPECT_EQ(e.just13.substr(12), resto == 0 ? "7" : std::to_string(resto));
    EXPECT_EQ(e.bmp02, platform::runFolderPath() + "OLMBMPRBC_A_4100_600_" + ocho + ".BMP");
}

TEST_F(Code1D, TestHookOnlyInATestBuildAndOnlyWithEightCharacters) {
    hook("Y", "1234567");
    // A value of seven characters is passed over as a whole: it is neither padded with a zero in
    // front nor used for the first seven places.
    EXPECT_NE(generar().just13.substr(4, 8), "01234567");
    EXPECT_NE(generar().just13.substr(4, 7), "1234567");
    hook("Y", "87654321");
    EXPECT_EQ(generar().just13.substr(4, 8), "87654321");
    EXPECT_TRUE(boxes.boxes().empty());
    // Eight characters that are not digits: the check digit cannot be worked out (and the
    // receipt picture, in code set B, no longer fits its control).
    hook("Y", "abcdefgh");
    EXPECT_FALSE(generar().ok);
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(boxes.boxes()[0].text, "Error al calcular el d\u00edgito de control");
    // The ini still names a good value after this, so only the revision can be what turns the hook
    // off.
    build(0);
    hook("Y", "87654321");
    EXPECT_NE(generar().just13.substr(4, 8), "87654321");
}

TEST_F(Code1D, RecordFields) {
    hook("Y", "12345678");
    struct Case {
        std::string nif;
        bool pf;
        std::string modelo;
        int32_t ejercicio;
        std::string importe;
        std::string reg01, reg03;
    };
    // Model "3" is padded to 003 and 2011 becomes 11. The amount loses its sign, so -50 is written
    // as 5000 cents, and 10.005 rounds up to 1001. For X123 the check digit is 3: 3312345678 +
    // 75024 = 3312420702, which leaves 3 when divided by 7.
    const std::vector<Case> cases = {
        // A legal person has no anagram; a long identifier is cut, a short one padded.
        {"B12345678", false, "130", 2012, "0", "9001675024B12345678    ",
         "90539750241303123456782000000000000130"
         "12B12345678"
         "1T    "},
        {"1234567890X", true, "130", 2011, "-50", "9001675024123456789GARC",
         "90539750241303123456782000000005000130"
         "11123456789"
         "1TGARC"},
        {"X123", true, "3", 2012, "10.005", "9001675024X123     GARC",
         "90539750240033123456783000000001001003"
         "12X123     "
         "1TGARC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nif);
        const Etiquetas e =
            generar(c.nif, c.pf, "GARCIA LOPEZ JUAN", c.modelo, c.ejercicio, vb::Currency::fromDecimalText(c.importe));
        ASSERT_TRUE(e.ok);
        EXPECT_EQ(e.reg01, c.reg01);
        EXPECT_EQ(e.reg03, c.reg03);
    }
    // A character outside code set B is drawn as "#"; the record keeps it.
    const Etiquetas e = generar("12345678Z", true, "MUÑOZ PEREZ ANA");
    EXPECT_EQ(e.reg01, "900167502412345678ZMUÑO");
    EXPECT_EQ(decoded(e.bmp01), "900167502412345678ZMU#O");
    EXPECT_TRUE(boxes.boxes().empty());
}

// The amount field holds twelve digits of cents: one digit more is refused with a box, never cut.
TEST_F(Code1D, AnAmountWiderThanItsFieldIsRefusedNotCut) {
    hook("Y", "12345678");
    // 999999999999 cents is the most that fits, and a minus takes no place. Rounding comes before
    // the check: 9999999999.995 becomes 1000000000000 cents, thirteen digits, and is refused.
    const struct {
        const char* importe;
        bool ok;
    } cases[] = {{"9999999999.99", true},
                 {"-9999999999.99", true},
                 {"10000000000.00", false},
                 {"51851851295.18", false},
                 {"9999999999.995", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.importe);
        // One recorder serves the whole loop, so it is emptied for the count of one box below.
        boxes->boxes.clear();
        const Etiquetas e =
            generar("12345678Z", true, "GARCIA LOPEZ JUAN", "130", 2012, vb::Currency::fromDecimalText(c.importe));
        EXPECT_EQ(e.ok, c.ok);
        if (c.ok) {
            // The amount starts at 23, after the head of 10 and the receipt number of 13.
            EXPECT_EQ(e.reg03.substr(23, 12), "999999999999");
            EXPECT_EQ(decoded(e.bmp03).substr(23, 12), "999999999999");
            continue;
        }
        // A refusal gives back none of the six values, although reg03 is the only record that
        // holds the amount.
        for (const std::string& s : {e.reg01, e.bmp01, e.just13, e.bmp02, e.reg03, e.bmp03}) EXPECT_EQ(s, "");
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_NE(boxes.boxes()[0].text.find("IMPORTE"), std::string::npos) << boxes.boxes()[0].text;
    }
}

TEST_F(Code1D, OverrideFileChangesTheConstants) {
    hook("Y", "12345678");
    // ORIGEN is the fourth digit of the receipt number: 5 here, where the default is 3.
    dir.put("Windows/OLMCODE1D.INI",
            "[F02]\r\nORIGEN=5\r\n[F03]\r\nFORMATO= 53 \r\nIDENTIFICADOR=12345\r\n[F01]\r\nCABECERA=\r\n");
    const Etiquetas e = generar();
    ASSERT_TRUE(e.ok);
    // 130512345678 + 75024 = 130512420702, remainder 6.
    EXPECT_EQ(e.just13, "1305123456786");
    EXPECT_EQ(decoded(e.bmp02), "900177502401305123456786");
    EXPECT_EQ(e.reg03.substr(0, 23), "45530750241305123456786");
    // A key with an empty value overrides too: five zeros stand before 75024, where the default
    // has 90016.
    EXPECT_EQ(e.reg01.substr(0, 10), "0000075024");
}

TEST_F(Code1D, APictureThatCannotBeSavedFailsTheWholeCall) {
    hook("Y", "12345678");
    // A file where the run's temporary folder should be.
    const std::string temp = platform::runFolderPath();
    fs::remove_all(temp);
    // The path ends with a separator, which is cut off to name the file. With a file in that
    // place, no picture can be created below it.
    platform::testing::writeFile(temp.substr(0, temp.size() - 1), "a file where the temporary folder should be");
    const Etiquetas e = generar();
    EXPECT_FALSE(e.ok);
    // The records do not depend on the disk, yet they are withheld with the pictures, so a caller
    // gets the full set or nothing.
    for (const std::string& s : {e.reg01, e.bmp01, e.just13, e.bmp02, e.reg03, e.bmp03}) EXPECT_EQ(s, "");
}

TEST_F(Code1D, AnyRecordAsADatedPicture) {
    tools::clsOlmCode1D cb;
    std::string archivo;
    // The text is encoded as passed, with no head or check digit added. The file name ends in the
    // clock's date and time instead of the eight digits.
    ASSERT_TRUE(cb.booObtenerBMP_EAN128("90123456789012", archivo, 3000, 500, 6000));
    EXPECT_EQ(archivo, platform::runFolderPath() + "OLMBMPRBC_D_3000_500_20120420090507.BMP");
    EXPECT_EQ(decoded(archivo), "90123456789012");
    // Within the same second the name is the same: the second picture replaces the first.
    ASSERT_TRUE(cb.booObtenerBMP_EAN128("90999", archivo, 3000, 500, 6000));
    EXPECT_EQ(decoded(archivo), "90999");
    EXPECT_EQ(platform::testing::madeInRunFolder().size(), 1u);
}
