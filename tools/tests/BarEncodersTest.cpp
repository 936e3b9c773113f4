// Symbols of the encoders, checked against module patterns worked out by hand.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BarTestSupport.h"
#include "runtime/Error.h"
#include "runtime/tests/ErrorOf.h"
#include "tools/OlmBarCodeTables.h"
#include "tools/OlmBarCodeX.h"

using tools::OlmBarCodeX;
namespace T = tools::OlmBarCodeTables;

namespace {

constexpr int kRow = 15;  // a row through the bars: top margin 10, bars 30 rows

// A control with one-pixel modules, black bars on white and no text.
OlmBarCodeX control(int32_t type, const std::string& data, bool check = true, int width = 2000) {
    OlmBarCodeX bc;
    // The width is passed as a 16-bit value, so a test may ask for 32767 pixels at the most.
    bc.setSize(static_cast<int16_t>(width), 60);
    bc.barBackColor(0x00FFFFFF);
    bc.barForeColor(0);
    bc.bardrawText(false);
    bc.barHeight(30);
    bc.barType(type);
    bc.barcode(data);
    bc.barcheckCharacter(check);
    return bc;
}

// Paints and hands back the error number raised. The control is taken by reference, so the caller
// can still look at what was drawn before the error.
long errorOf(OlmBarCodeX& bc) {
    return vb::testing::errorOf([&] { bc.paintBarcode(); });
}

// Looks at the whole picture and not just at kRow, so bars at another height would be found too.
// The grey limit is the one bartest::runs uses.
bool anyBlack(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
}

std::string widths(const OlmBarCodeX& bc, int row = kRow) {
    return bartest::moduleWidths(bartest::runs(bc.picture(), row), 1);
}

// Odd ("O") or even ("E") set of each four-module digit of a width text.
std::string parities(const std::string& digitWidths) {
    // An EAN digit is four runs, seven modules in all, so the text is cut every four characters. A
    // slice found in neither table gives "?", and a remainder shorter than four is ignored.
    std::string p;
    for (size_t i = 0; i + 4 <= digitWidths.size(); i += 4) {
        const std::string d = digitWidths.substr(i, 4);
        // The digit itself does not matter, only the table that holds its widths. A zero, for
        // example, is 3211 in the odd set and 1123 in the even one.
        bool odd = false, even = false;
        for (int k = 0; k < 10; ++k) {
            odd = odd || T::pattern(T::eanOddTable(), k) == d;
            even = even || T::pattern(T::eanEvenTable(), k) == d;
        }
        p += odd ? 'O' : even ? 'E' : '?';
    }
    return p;
}

}  // namespace

TEST(Code128, SymbolsOfTheCodeSetsAndOfEAN128) {
    const std::string fnc1 = "\xC3\x8A";  // code 202
    struct Case {
        int32_t type;
        int32_t set;
        std::string data;
        std::vector<int> values;  // start and data symbols; no check symbol
    };
    // In set B a character's value is its code less 32. "12345AB" goes: start C (105), FNC1 (102),
    // pairs 12 and 34, change to B (100), then "5" as 21, A as 33 and B as 34. After a letter,
    // three digits stay in set B; five put one digit in B and change to C (99) for the rest; six
    // change at once. In plain Code 128 a character outside the chosen set is left out: "a" in set
    // A, "|" in set B, and the pair "a4" in set C.
    const std::vector<Case> cases = {
        {OlmBarCodeX::Code128, 1, "", {104}},
        {OlmBarCodeX::EAN128, 1, "", {105}},
        {OlmBarCodeX::EAN128, 1, "1234567890123", {105, 102, 12, 34, 56, 78, 90, 12, 100, 19}},
        {OlmBarCodeX::EAN128, 1, "123456789012", {105, 102, 12, 34, 56, 78, 90, 12}},
        {OlmBarCodeX::EAN128, 1, "12345AB", {105, 102, 12, 34, 100, 21, 33, 34}},
        {OlmBarCodeX::EAN128, 1, "A123456", {105, 102, 100, 33, 99, 12, 34, 56}},
        {OlmBarCodeX::EAN128, 1, "A12345", {105, 102, 100, 33, 17, 99, 23, 45}},
        {OlmBarCodeX::EAN128, 1, "A123", {105, 102, 100, 33, 17, 18, 19}},
        {OlmBarCodeX::EAN128, 1, fnc1 + "12", {105, 102, 102, 12}},
        {OlmBarCodeX::EAN128,
         1,
         "\xC3\xA9"
         "1",
         {105, 102, 100, 3, 17}},  // é has no set B entry: "#"
        {OlmBarCodeX::Code128, 2, "12345", {105, 12, 34, 100, 21}},
        {OlmBarCodeX::Code128, 2, "12a4", {105, 12}},
        {OlmBarCodeX::Code128, 1, "ab|c", {104, 65, 66, 67}},
        {OlmBarCodeX::Code128,
         0,
         "AB\x01"
         "a",
         {103, 33, 34, 65}},
    };
    for (const Case& c : cases) {
        // The check symbol is off, so the values read are exactly the start and the data.
        OlmBarCodeX bc = control(c.type, c.data, false);
        // The EAN-128 rows set this as well, yet their symbols start with 105: that type does not
        // take its start from the property.
        bc.barCode128Set(c.set);
        bc.paintBarcode();
        // A row whose stop pattern is missing reads as a single -1, so a badly drawn symbol fails
        // here as well.
        EXPECT_EQ(bartest::code128Values(bc.picture(), kRow, 1), c.values) << c.data;
    }
}

// The check value is the start value plus the weighted data, mod 103. With no data only the start
// is left: 103 gives 0, 104 gives 1 and 105 gives 2. EAN-128 gets no FNC1 either when it is empty.
TEST(Code128, EmptyDataGetsTheCheckSymbolOfItsStart) {
    for (const auto& [type, set, values] :
         std::vector<std::tuple<int32_t, int32_t, std::vector<int>>>{{OlmBarCodeX::Code128, 0, {103, 0}},
                                                                     {OlmBarCodeX::Code128, 1, {104, 1}},
                                                                     {OlmBarCodeX::Code128, 2, {105, 2}},
                                                                     {OlmBarCodeX::EAN128, 1, {105, 2}}}) {
        OlmBarCodeX bc = control(type, "");
        bc.barCode128Set(set);
        bc.paintBarcode();
        EXPECT_EQ(bartest::code128Values(bc.picture(), kRow, 1), values);
    }
}

// Painting changes a property of the control. A caller that uses the same control for Code 128
// afterwards has to set the code set again, or the symbol starts in set C.
TEST(Code128, EAN128LeavesSetCSelected) {
    OlmBarCodeX bc = control(OlmBarCodeX::EAN128, "12");
    bc.paintBarcode();
    EXPECT_EQ(bc.barCode128Set(), 2);
}

// 102 x 321 = 32742 still fits into 16 signed bits; 102 x 322 = 32844 does not.
TEST(Code128, ALargeValueAtAHighWeightOverflows) {
    // FNC1 (102) at weight 322 is beyond the 16-bit product: reported, not drawn.
    std::string data;
    // The two bytes are one character and one symbol. The FNC1 that EAN-128 adds has weight 1, so
    // the 330 characters take weights 2 to 331 and pass 322.
    for (int i = 0; i < 330; ++i) data += "\xC3\x8A";
    // About 3700 modules are needed, so at 4000 pixels the width is not what stops the symbol.
    OlmBarCodeX bc = control(OlmBarCodeX::EAN128, data, true, 4000);
    EXPECT_EQ(errorOf(bc), vb::errOverflow);
    // saveToBMP returns the error number instead of raising it. The overflow is reported even
    // though the path could not be written either.
    EXPECT_EQ(bc.saveToBMP("/nonexistent/never"), vb::errOverflow);
}

TEST(UpcEan, CheckDigitCompletesTheData) {
    OlmBarCodeX bc = control(OlmBarCodeX::UPCA, "03600029145");
    // The digit is worked out while painting and written back into the property: 3 x 14 + 16 = 58,
    // so 2 completes the number.
    bc.paintBarcode();
    EXPECT_EQ(bc.barcode(), "036000291452");
    EXPECT_EQ(widths(bc).size(), 3u + 12 * 4 + 5 + 3);  // guards, digits, centre guard

    // Without the check digit the eleven digits are drawn as they are, one digit short on the
    // right, and the property is left alone.
    OlmBarCodeX off = control(OlmBarCodeX::UPCA, "03600029145", false);
    off.paintBarcode();
    EXPECT_EQ(off.barcode(), "03600029145");
    EXPECT_EQ(widths(off).size(), 3u + 11 * 4 + 5 + 3);
}

TEST(UpcEan, ShortAndLongData) {
    // Three digits get no check digit although the switch is on. The digit 3 is 1411; its last bar
    // and the first bar of the guard touch and are read as one run of 2.
    OlmBarCodeX upca = control(OlmBarCodeX::UPCA, "123");
    upca.paintBarcode();
    // No centre guard and no right half: the last digit's bar runs into the right guard's.
    EXPECT_EQ(widths(upca),
              "111"
              "2221"
              "2122"
              "141"
              "2"
              "11");

    // Twelve digits without a check digit are too few for EAN-13: the picture stays blank and no
    // error is raised.
    OlmBarCodeX ean12 = control(OlmBarCodeX::EAN13, "590123412345", false);
    ean12.paintBarcode();
    EXPECT_FALSE(anyBlack(ean12.picture()));

    // Digits after the thirteenth are ignored, so the picture matches that of the first thirteen.
    OlmBarCodeX ean14 = control(OlmBarCodeX::EAN13, "59012341234579");
    ean14.paintBarcode();
    OlmBarCodeX ean13 = control(OlmBarCodeX::EAN13, "5901234123457");
    ean13.paintBarcode();
    EXPECT_EQ(ean14.picture(), ean13.picture());

    // A character that is no digit raises the subscript error, unlike a wrong length.
    OlmBarCodeX bad = control(OlmBarCodeX::EAN13, "59012341234X");
    EXPECT_EQ(errorOf(bad), vb::errSubscript);
}

TEST(UpcEan, UpcEParityFollowsTheNumberSystemProperty) {
    for (const auto& [system, expected] : std::vector<std::pair<int32_t, std::string>>{{1, "OOOEEE"}, {0, "EEEOOO"}}) {
        // The twelfth digit is taken as given. The other eleven would lead to 8 (33 + 9 = 42), but
        // the parity expected here is that of 0.
        OlmBarCodeX bc = control(OlmBarCodeX::UPCE, "012345000050");  // check digit 0
        bc.barUPCESytem(system);
        bc.paintBarcode();
        const std::string w = widths(bc);
        // Three runs of start guard come first, then six digits of four runs, so the digits fill
        // positions 3 to 26 and the end guard starts at 27. The number system shows only as the
        // parity, which swaps between 0 and 1.
        EXPECT_EQ(parities(w.substr(3, 24)), expected);
        EXPECT_EQ(w.substr(27), "111111");  // end guard
        EXPECT_EQ(bc.state().humanText, "123455");
    }
    // A manufacturer number ending in 300: 12300 and 00045 become 123, 45 and a final 3.
    OlmBarCodeX c300 = control(OlmBarCodeX::UPCE, "012300000451");
    c300.paintBarcode();
    EXPECT_EQ(c300.state().humanText, "123453");
}

TEST(UpcEan, Supplements) {
    // Both switches: only the two digits (start 4, digits 7 each, separator 2 modules).
    OlmBarCodeX both = control(OlmBarCodeX::EAN13, "590123412345");
    both.barUPCEANSupplement2("True");
    both.barUPCEANSupplement5("True");
    both.barsupplement("12");
    both.paintBarcode();
    EXPECT_EQ(both.state().supplementStart, both.state().symbolEnd + both.barsupSeparation());
    // 4 + 7 + 2 + 7 = 20 pixels, as a module is one pixel here.
    EXPECT_EQ(both.state().supplementEnd - both.state().supplementStart, 4 + 7 + 2 + 7);
    EXPECT_EQ(both.barsuplementTopMargin(), 0);  // (1 - barsupHeight) x bar height

    // Five zeros: check value 0, parity EEOOO.
    OlmBarCodeX five = control(OlmBarCodeX::EAN13, "590123412345");
    five.barUPCEANSupplement5("True");
    five.barsupplement("00000");
    five.barsupHeight(0);
    five.paintBarcode();
    std::string w = widths(five);
    // The supplement is the last thing drawn, so it is cut from the end: 3 + 5 x 4 + 4 x 2 = 31
    // runs.
    w = w.substr(w.size() - 31);  // start 3 runs, digits 4 each, separators 2 each
    EXPECT_EQ(w.substr(0, 3), "112");
    // From one digit to the next is six runs: four of the digit and two of the separator.
    EXPECT_EQ(parities(w.substr(3, 4) + w.substr(9, 4) + w.substr(15, 4) + w.substr(21, 4) + w.substr(27, 4)), "EEOOO");
    // With a height factor of 0 the margin is (1 - 0) x 30 rows. The supplement's bars still cross
    // row 15, where the runs above were read.
    EXPECT_EQ(five.barsuplementTopMargin(), 30);

    // Digits of the wrong length: no bars and no gap, but they become the supplement's text.
    OlmBarCodeX three = control(OlmBarCodeX::EAN13, "590123412345");
    three.barUPCEANSupplement2("True");
    three.barsupplement("123");
    three.paintBarcode();
    EXPECT_EQ(three.state().supplementText, "123");
    // 59 runs are 3 + 6 x 4 + 5 + 6 x 4 + 3. The thirteenth digit has no bars of its own, being
    // told by the parity of the left half.
    EXPECT_EQ(static_cast<int>(bartest::runs(three.picture(), kRow).size()), 59);  // EAN-13 only
}

// Digits are drawn in pairs, so the text must end up with an even length. The check digit is added
// first and a leading zero second: 1234 gives 12 + 3 + 6 + 1 = 22, check digit 8, and 12348
// becomes 012348. Empty data with a check digit becomes "0" and then "00".
TEST(TwoOfFive, InterleavedTextAndCheckDigit) {
    struct Case {
        std::string data;
        bool check;
        std::string encoded;
    };
    for (const Case& c :
         std::vector<Case>{{"123", true, "1236"}, {"123", false, "0123"}, {"1234", true, "012348"}, {"", true, "00"}}) {
        OlmBarCodeX bc = control(OlmBarCodeX::Interleaved25, c.data, c.check);
        bc.paintBarcode();
        EXPECT_EQ(bc.state().humanText, c.encoded) << c.data;
        // The start has 4 runs, a digit 5 and the stop 3.
        EXPECT_EQ(widths(bc).size(), 4 + c.encoded.size() * 5 + 3) << c.data;
    }
    OlmBarCodeX empty = control(OlmBarCodeX::Interleaved25, "", false);
    empty.paintBarcode();
    EXPECT_EQ(widths(empty),
              "1111"
              "211");

    // Interleaved 2 of 5 raises an error for a letter, while the industrial form in the next test
    // skips it.
    OlmBarCodeX bad = control(OlmBarCodeX::Interleaved25, "12A4");
    EXPECT_EQ(errorOf(bad), vb::errSubscript);
}

TEST(TwoOfFive, SkippedCharactersAndMatrixWithoutCheck) {
    OlmBarCodeX letter = control(OlmBarCodeX::Industrial25, "1A2");
    letter.paintBarcode();
    OlmBarCodeX digits = control(OlmBarCodeX::Industrial25, "12");
    digits.paintBarcode();
    EXPECT_EQ(letter.picture(), digits.picture());

    // The check switch has no effect on matrix 2 of 5: both pictures are the same.
    OlmBarCodeX on = control(OlmBarCodeX::Matrix25, "123", true);
    on.paintBarcode();
    OlmBarCodeX off = control(OlmBarCodeX::Matrix25, "123", false);
    off.paintBarcode();
    EXPECT_EQ(on.picture(), off.picture());
}

TEST(TwoOfFive, PostnetOfFiveDigitsHas32Bars) {
    OlmBarCodeX bc = control(OlmBarCodeX::POSTNET, "12345");
    bc.paintBarcode();
    const int top = bc.bartopMargin();
    const int bottom = top + bc.barpostnetHeightTallBar() - 1;
    const auto all = bartest::runs(bc.picture(), bottom);
    // Six digits (five and the check digit) of five bars and two frame bars make 6 x 5 + 2 = 32.
    // Runs begin and end with a bar, so 32 bars are 63 runs.
    EXPECT_EQ((all.size() + 1) / 2, 32u);
    // The frame bars are tall: the top row shows them at both ends.
    EXPECT_EQ(bc.picture().pixel(bc.barleftMargin(), top), qRgb(0, 0, 0));
    EXPECT_EQ(bc.picture().pixel(bc.barleftMargin() + 2, top), qRgb(255, 255, 255));  // "1" = 00011
    // After painting, the pen stands beyond the last bar; a narrow and a wide width back is the
    // closing frame bar.
    EXPECT_EQ(bc.picture().pixel(bc.state().penX - bc.state().narrowWidth - bc.state().wideWidth, top), qRgb(0, 0, 0));
    EXPECT_EQ(bc.picture().pixel(bc.barleftMargin(), top - 1), qRgb(255, 255, 255));
}

TEST(Code39Family, CheckCharactersAndHumanText) {
    struct Case {
        int32_t type;
        std::string data;
        bool check;
        std::string human;
    };
    // Worked values: Code 39 "abc" has nothing to add up, so its check is 0 while the text keeps
    // the letters. Extended "a" gives 41 + 10 = 51, mod 43 = 8. Code 93 "L1" gives 21 x 2 + 1 = 43
    // for C, then 43 + 2 + 63 = 108, mod 47 = 14, an E, for K. Codabar 40156 sums to 16, with
    // start and stop to 49; 15 more reaches a multiple of 16, and 15 is "+". MSI doubles the 7 to
    // 14, 1 + 4 = 5, and 5 more makes 10.
    const std::vector<Case> cases = {
        {OlmBarCodeX::Code39, "abc", true, "abc0"},  // lower case is skipped
        {OlmBarCodeX::Code39, "abc", false, "abc"},
        {OlmBarCodeX::Code39Ext, "a", true, "a8"},                    // "+" (41) and "A" (10)
        {OlmBarCodeX::Code93, "L1", true, "L1_E"},                    // C is 43, a shift: shown as "_"
        {OlmBarCodeX::Code11, "0123456789", true, "01234567890"},     // C only
        {OlmBarCodeX::Code11, "01234567890", true, "0123456789019"},  // C and K
        {OlmBarCodeX::Code11, "12", false, "12"},
        {OlmBarCodeX::Codabar, "40156", true, "40156+"},  // start A and stop B counted: 16 + 17
        {OlmBarCodeX::MSI, "7", true, "75"},
        {OlmBarCodeX::MSI, "7", false, "7"},
    };
    for (const Case& c : cases) {
        OlmBarCodeX bc = control(c.type, c.data, c.check);
        bc.paintBarcode();
        EXPECT_EQ(bc.state().humanText, c.human) << c.data;
    }
}

TEST(Code39Family, Code39OfLowerCaseAndItsGaps) {
    const std::string star = T::pattern(T::code39Table(), 43);
    const std::string zero = T::pattern(T::code39Table(), 0);
    OlmBarCodeX bc = control(OlmBarCodeX::Code39, "abc");
    bc.paintBarcode();
    // Start, check character and stop with a narrow gap between them: the skipped letters leave no
    // bars and no gaps.
    EXPECT_EQ(bartest::narrowWide(bartest::runs(bc.picture(), kRow), 1), star + "n" + zero + "n" + star);

    // Xsize 2 with Isize 0: the gap is one pixel.
    bc.Xsize(2);
    bc.Isize(0);
    bc.paintBarcode();
    // A Code 39 character has nine elements, five bars and four spaces, so run 9, counted from 0,
    // is the first gap.
    const auto r = bartest::runs(bc.picture(), kRow);
    EXPECT_EQ(r[9].black, false);
    EXPECT_EQ(r[9].width, 1);
}

TEST(Code39Family, CodabarStartAndStopCharacters) {
    OlmBarCodeX badStart = control(OlmBarCodeX::Codabar, "123");
    badStart.barCODABARStartChar("a");
    EXPECT_EQ(errorOf(badStart), vb::errSubscript);
    // The start character is looked up before anything is drawn, so its error leaves a blank
    // picture.
    EXPECT_FALSE(anyBlack(badStart.picture()));

    OlmBarCodeX badStop = control(OlmBarCodeX::Codabar, "123");
    badStop.barCODABARStopChar("");
    EXPECT_EQ(errorOf(badStop), vb::errSubscript);
    // The stop character is looked up last, so the symbol drawn up to then stays in the picture.
    // Five characters of seven elements and a gap are 5 x 8 runs; the last gap is not counted, as
    // runs() ends at the last bar.
    EXPECT_EQ(bartest::runs(badStop.picture(), kRow).size(), 5u * 8 - 1);  // start, data, check
}
