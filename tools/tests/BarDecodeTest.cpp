// Pictures of the barcode control read back by an independent decoder (zxing), and the modules of
// the symbologies it cannot read compared with those of another encoder (zint).
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zint.h>
#include <QTemporaryDir>

#include "BarTestSupport.h"
#include "tools/OlmBarCodeX.h"

using tools::OlmBarCodeX;

namespace {

// Cases are written as plain brace lists, so the field order matters. The last two fields have
// defaults that makeControl hands to the control for other symbologies too; a case names them only
// where the set or the number system counts.
struct DecodeCase {
    int32_t barType;
    std::string data;
    bool check;
    std::string format;    // zxing's name
    std::string expected;  // the text read back
    int32_t code128Set = 1;
    int32_t upceSystem = 1;
};

// Paints a control of the given settings into a bitmap file and reads it back.
bartest::Decoded paintAndDecode(const DecodeCase& c, OlmBarCodeX& bc, bool ext39 = false, bool validate39 = false,
                                bool addOn = false) {
    // The folder is removed with its files when this object goes out of scope, so the decoder has
    // to read the picture before the function returns.
    QTemporaryDir dir;
    const std::string name = dir.path().toStdString() + "/pic";
    // saveToBMP gets the name without its extension, and the picture is then read from name +
    // ".bmp". The check is an EXPECT because ASSERT cannot be used in a function that returns a
    // value; after a failed save decodeFile finds no image and returns ok = false.
    EXPECT_EQ(bc.saveToBMP(name), 0) << c.data;
    return bartest::decodeFile(name + ".bmp", c.format, ext39, validate39, addOn);
}

// Sets the control up but does not paint it, so a test can still change properties before
// paintAndDecode saves the picture. The text is switched off to leave nothing but bars for the
// decoder, and the left margin of 40 gives it a light zone before the first bar.
OlmBarCodeX makeControl(const DecodeCase& c) {
    OlmBarCodeX bc;
    bc.setSize(1600, 120);
    bc.barBackColor(0x00FFFFFF);
    bc.barForeColor(0);
    bc.bardrawText(false);
    bc.barleftMargin(40);
    bc.Xsize(2);
    bc.Nsize(3);
    bc.barHeight(60);
    bc.barType(c.barType);
    bc.barcode(c.data);
    bc.barcheckCharacter(c.check);
    bc.barCode128Set(c.code128Set);
    bc.barUPCESytem(c.upceSystem);
    bc.barsupSeparation(16);
    return bc;
}

}  // namespace

TEST(BarDecode, PicturesReadBackAsTheirData) {
    // The expected text includes the check digit the control adds. For 590123412345 the digits
    // weigh 1 and 3 in turn: 17 + 3 x 22 = 83, so 7 completes it. The UPC-E rows shrink to number
    // system, six digits and check digit: 0 12300 00045 keeps 123 and 45 and ends in 3 for the
    // rule used, giving 0 123453 1. Codabar reads back with the control's start A and stop B
    // around the data, because decodeFile asks for them.
    const std::vector<DecodeCase> cases = {
        {OlmBarCodeX::Code128, "Hello, World 1234", true, "Code128", "Hello, World 1234", 1},
        {OlmBarCodeX::Code128, "ABC\tDEF", true, "Code128", "ABC\tDEF", 0},
        {OlmBarCodeX::Code128, "0123456789", true, "Code128", "0123456789", 2},
        {OlmBarCodeX::Code128, "12345", true, "Code128", "12345", 2},
        {OlmBarCodeX::EAN13, "590123412345", true, "EAN-13", "5901234123457"},
        {OlmBarCodeX::EAN13, "4006381333931", false, "EAN-13", "4006381333931"},
        {OlmBarCodeX::EAN8, "9638507", true, "EAN-8", "96385074"},
        {OlmBarCodeX::UPCA, "03600029145", true, "UPC-A", "036000291452"},
        // UPC-E from the UPC-A form; each zero-suppression rule once. Number system 0.
        {OlmBarCodeX::UPCE, "01234500005", true, "UPC-E", "01234558", 1, 0},
        {OlmBarCodeX::UPCE, "012300000451", true, "UPC-E", "01234531", 1, 0},
        {OlmBarCodeX::UPCE, "04210000526", true, "UPC-E", "04252614", 1, 0},
        {OlmBarCodeX::UPCE, "01234000005", true, "UPC-E", "01234543", 1, 0},
        {OlmBarCodeX::Interleaved25, "1234567", true, "ITF", "12345670"},
        {OlmBarCodeX::Interleaved25, "00123456", false, "ITF", "00123456"},
        {OlmBarCodeX::Code39, "CODE-39 $/+%.", false, "Code39", "CODE-39 $/+%."},
        {OlmBarCodeX::Code93, "CODE 93-$/+%.", true, "Code93", "CODE 93-$/+%."},
        {OlmBarCodeX::Code93, "L1", true, "Code93", "L1"},
        {OlmBarCodeX::Code93Ext, "Full ascii: a~{}@!", true, "Code93", "Full ascii: a~{}@!"},
        {OlmBarCodeX::Code93Ext, "abcdefghijklmnopqrst", true, "Code93", "abcdefghijklmnopqrst"},
        {OlmBarCodeX::Codabar, "0123456789", false, "Codabar", "A0123456789B"},
        {OlmBarCodeX::Codabar, "-$:/.+", false, "Codabar", "A-$:/.+B"},
    };
    for (const DecodeCase& c : cases) {
        // A new control for each case, since painting can change its properties: a UPC-A check
        // digit, for instance, is written back into barcode().
        OlmBarCodeX bc = makeControl(c);
        const bartest::Decoded d = paintAndDecode(c, bc);
        EXPECT_TRUE(d.ok) << c.data;
        EXPECT_EQ(d.text, c.expected) << c.data;
    }
}

// For CODE39 the values 12 + 24 + 13 + 14 + 3 + 9 make 75, and 75 mod 43 is 32, the letter W. The
// symbol therefore carries CODE39W, and reading CODE39 back proves that the decoder accepted the W
// as a check character.
TEST(BarDecode, Code39CheckCharacterIsTheDecodersOwn) {
    // The decoder checks and strips the modulo-43 character; the extended form reads back whole.
    for (const auto& [type, data] : std::vector<std::pair<int32_t, std::string>>{
             {OlmBarCodeX::Code39, "CODE39"}, {OlmBarCodeX::Code39Ext, "Code 39 ext: a!~\x7F"}}) {
        // The data is also the expected text, as the check character is stripped before the
        // comparison.
        DecodeCase c{type, data, true, "Code39", data};
        OlmBarCodeX bc = makeControl(c);
        // Full ASCII decoding is switched on for the extended type alone; plain Code 39 has to
        // read without it. Check validation is on for both.
        const bartest::Decoded d = paintAndDecode(c, bc, type == OlmBarCodeX::Code39Ext, true);
        EXPECT_TRUE(d.ok) << data;
        EXPECT_EQ(d.text, data);
    }
}

TEST(BarDecode, EAN128ReadsAsGS1WithItsRecordText) {
    // The leading FNC1 marks the symbol as GS1 ("]C1"); one inside the data reads as GS.
    const std::string fnc1 = "\xC3\x8A";  // the character of code 202
    // The rows mix odd and even digit runs with letters, which makes the encoder change between
    // sets B and C at different places. In the FNC1 row the expected literal is split after \x1D,
    // because a hex escape would otherwise swallow the digits 3712 that follow.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0212345678901234", "0212345678901234"},
        {"1234567890123", "1234567890123"},
        {"12345AB", "12345AB"},
        {"A123456", "A123456"},
        {"A12345", "A12345"},
        {"A123", "A123"},
        {"10ABC" + fnc1 + "3712",
         "10ABC\x1D"
         "3712"},
        {"9012345678901234567890123456789012345678901", "9012345678901234567890123456789012345678901"},
    };
    for (const auto& [data, expected] : cases) {
        DecodeCase c{OlmBarCodeX::EAN128, data, true, "Code128", expected};
        OlmBarCodeX bc = makeControl(c);
        const bartest::Decoded d = paintAndDecode(c, bc);
        EXPECT_TRUE(d.ok) << data;
        // The identifier is tested apart from the text, since the text alone would not show
        // whether the leading FNC1 was there.
        EXPECT_EQ(d.symbologyIdentifier, "]C1") << data;
        EXPECT_EQ(d.text, expected);
    }
}

TEST(BarDecode, HiddenFormSettingsGiveReadablePictures) {
    // The settings kept for the hidden barcode window: module 2, bars 35 rows from row 2, margin 10.
    OlmBarCodeX bc;
    // The bag has to be read first, so that the size, the back colour and the data set below are
    // not overwritten by it. The symbology is not set here: it comes from the bag, and the "]C1"
    // below confirms that it is EAN-128.
    bc.ReadProperties(OlmBarCodeX::barcodeFormBag());
    bc.setSize(1173, 47);
    bc.barBackColor(0x00FFFFFF);  // the button-text colour of the bars resolves to black
    // Both digit runs around the A are odd, 11 and 25 digits long, so neither can be written
    // wholly as set C pairs and the symbol has to change sets on both sides of the letter.
    bc.barcode("13012345678A2011012345678901234567890");
    QTemporaryDir dir;
    const std::string name = dir.path().toStdString() + "/pic";
    // Fatal on purpose: without a saved file there is nothing to decode.
    ASSERT_EQ(bc.saveToBMP(name), 0);
    const bartest::Decoded d = bartest::decodeFile(name + ".bmp", "Code128");
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.symbologyIdentifier, "]C1");
    EXPECT_EQ(d.text, "13012345678A2011012345678901234567890");
}

TEST(BarDecode, SupplementsReadBackWithTheirSymbol) {
    // The digits are chosen for their parity patterns. A two-digit supplement takes its pattern
    // from its value mod 4: 12 and 00 give 0, 34 gives 2, 99 gives 3. A five-digit one uses 3 x
    // (digits 1, 3, 5) + 9 x (digits 2, 4), mod 10: 52495 gives 42 + 99 = 141, so 1; 00000 gives 0
    // and 86104 gives 3.
    for (const auto& [sup, digits] : std::vector<std::pair<int, std::string>>{
             {2, "12"}, {2, "34"}, {2, "00"}, {2, "99"}, {5, "52495"}, {5, "00000"}, {5, "86104"}}) {
        // The expected field is not used here; the text compared below is put together from the
        // main number and the digits.
        DecodeCase c{OlmBarCodeX::EAN13, "590123412345", true, "EAN-13", ""};
        OlmBarCodeX bc = makeControl(c);
        if (sup == 2)
            bc.barUPCEANSupplement2("True");
        else
            bc.barUPCEANSupplement5("True");
        bc.barsupplement(digits);
        // The last argument makes the decoder insist on a supplement, so a picture with the EAN-13
        // alone does not count as read.
        const bartest::Decoded d = paintAndDecode(c, bc, false, false, true);
        EXPECT_TRUE(d.ok) << digits;
        EXPECT_EQ(d.text, "5901234123457 " + digits);
    }
}

namespace {

// One symbol described for both encoders. check is the control's switch and option2 is zint's
// setting, whose meaning depends on the symbology, so the two have to be paired by hand. zintData
// is separate because zint wants the Codabar start and stop letters in the data ("A40156B"), while
// the control adds its own.
struct ZintCase {
    int32_t barType;
    std::string data;
    bool check;
    int symbology;
    int option2;
    std::string zintData;
};

// Returns a control that is already painted, unlike makeControl, so callers can read picture() at
// once. Properties changed afterwards show only after another paintBarcode. nsize is the width of
// a wide element in modules.
OlmBarCodeX moduleControl(const ZintCase& c, int16_t nsize) {
    OlmBarCodeX bc;
    bc.setSize(2000, 80);
    bc.barBackColor(0x00FFFFFF);
    bc.barForeColor(0);
    bc.bardrawText(false);
    bc.barHeight(40);
    bc.Nsize(nsize);
    bc.barType(c.barType);
    bc.barcode(c.data);
    bc.barcheckCharacter(c.check);
    bc.paintBarcode();
    return bc;
}

}  // namespace

TEST(BarModules, SameElementsAsAnotherEncoder) {
    // One-pixel modules and wide elements of two. Codabar and matrix 2 of 5 of the other encoder
    // have wide elements of three modules: those are compared as narrow and wide.
    const std::vector<std::pair<ZintCase, bool>> cases = {
        {{OlmBarCodeX::Code11, "123-45", true, BARCODE_CODE11, 1, "123-45"}, false},
        {{OlmBarCodeX::Code11, "0123456789", true, BARCODE_CODE11, 1, "0123456789"}, false},
        {{OlmBarCodeX::Code11, "01234567890", true, BARCODE_CODE11, 0, "01234567890"}, false},
        {{OlmBarCodeX::Code11, "9-8", false, BARCODE_CODE11, 2, "9-8"}, false},
        {{OlmBarCodeX::MSI, "7", true, BARCODE_MSI_PLESSEY, 1, "7"}, false},
        {{OlmBarCodeX::MSI, "1234567890", true, BARCODE_MSI_PLESSEY, 1, "1234567890"}, false},
        {{OlmBarCodeX::MSI, "80523", false, BARCODE_MSI_PLESSEY, 0, "80523"}, false},
        {{OlmBarCodeX::Codabar, "40156", true, BARCODE_CODABAR, 1, "A40156B"}, true},
        {{OlmBarCodeX::Codabar, "31117013206375", true, BARCODE_CODABAR, 1, "A31117013206375B"}, true},
        {{OlmBarCodeX::Matrix25, "1234567890", true, BARCODE_C25STANDARD, 0, "1234567890"}, true},
    };
    // The flag picks the comparison: exact widths, or just narrow against wide where 2 pixels on
    // one side stand for 3 modules on the other. The Code 11 rows follow the length rule for check
    // characters: ten digits get one, eleven get two. Matrix 2 of 5 is paired with zint's option 0
    // although its check switch is on, because the control draws no check digit for it.
    for (const auto& [c, narrowWide] : cases) {
        OlmBarCodeX bc = moduleControl(c, 2);
        // Row 20 lies inside the bars, which start below the top margin and are 40 rows high.
        const auto ours = bartest::runs(bc.picture(), 20);
        const auto theirs = bartest::zintRuns(c.symbology, c.option2, c.zintData);
        if (narrowWide)
            EXPECT_EQ(bartest::narrowWide(ours, 1), bartest::narrowWide(theirs, 1)) << c.data;
        else
            EXPECT_EQ(bartest::moduleWidths(ours, 1), bartest::moduleWidths(theirs, 1)) << c.data;
    }
}

TEST(BarModules, IndustrialTwoOfFiveHasTheOtherEncodersBarsAndOnlyWideSpaces) {
    // The suite's industrial 2 of 5 differs on purpose in its spaces: every one is wide.
    for (const auto& [data, check] :
         std::vector<std::pair<std::string, bool>>{{"12345", true}, {"9876543210", false}}) {
        // zint's option follows the check switch here, so both encoders add a check digit or
        // neither does.
        ZintCase c{OlmBarCodeX::Industrial25, data, check, BARCODE_C25IND, check ? 1 : 0, data};
        OlmBarCodeX bc = moduleControl(c, 2);
        const std::string ours = bartest::narrowWide(bartest::runs(bc.picture(), 20), 1);
        const std::string theirs = bartest::narrowWide(bartest::zintRuns(c.symbology, c.option2, c.zintData), 1);
        // Fatal, because the loop indexes both strings with the length of one.
        ASSERT_EQ(ours.size(), theirs.size()) << data;
        for (size_t i = 0; i < ours.size(); ++i) {
            // Runs start with a bar, so even positions are bars and odd ones are spaces.
            if (i % 2 == 0)
                EXPECT_EQ(ours[i], theirs[i]) << data << " bar " << i;
            else
                EXPECT_EQ(ours[i], 'w') << data << " space " << i;
        }
    }
}

TEST(BarModules, PostnetBarsAsAnotherEncoder) {
    // One-pixel bars one pixel apart; the top row shows the tall bars, the bottom row all bars.
    for (const std::string data : {"12345", "555551237", "01234567890"}) {
        // The same control is read at two heights. At the top a short bar is missing, so its pixel
        // joins the spaces around it: tall, short, tall reads there as 1, 3, 1 and at the bottom
        // as 1, 1, 1, 1, 1.
        ZintCase c{OlmBarCodeX::POSTNET, data, true, BARCODE_POSTNET, 0, data};
        OlmBarCodeX bc = moduleControl(c, 1);
        // The bottom row is the last one of the tall bars; with a top margin of 10 and a height h
        // it is row 10 + h - 1. zint keeps the two heights as rows 0 and 1 of its symbol.
        const int top = bc.bartopMargin(), bottom = top + bc.barpostnetHeightTallBar() - 1;
        EXPECT_EQ(bartest::moduleWidths(bartest::runs(bc.picture(), top), 1),
                  bartest::moduleWidths(bartest::zintRuns(BARCODE_POSTNET, 0, data, 0), 1));
        EXPECT_EQ(bartest::moduleWidths(bartest::runs(bc.picture(), bottom), 1),
                  bartest::moduleWidths(bartest::zintRuns(BARCODE_POSTNET, 0, data, 1), 1));
    }
}
