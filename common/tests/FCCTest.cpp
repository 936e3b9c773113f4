/*
 * Checks the FCC conversions between values in memory and their texts on screen, in the database
 * and in data files, for amounts, whole numbers, texts, flags, dates and times. The fixture puts
 * regional settings in force and starts recording boxes before each test body runs; a test that
 * needs other marks nests a second ScopedRegional. Tables cover each direction, and a round-trip
 * test writes values and reads them back. Boxes gather over a whole test, so a closing check for
 * none covers every call before it.
 */
#include "common/FCC.h"

#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "runtime/Error.h"
#include "runtime/Regional.h"

namespace {

using vb::Currency;

// Amounts are built from text because a double cannot hold all the digits of a value such as
// 922337203685477.5807.
Currency cur(const char* text) { return Currency::fromDecimalText(text); }

// The three parts a date or time splitter gives for a text.
void expectParts(void (*split)(const std::string&, int32_t&, int32_t&, int32_t&), const char* text, int32_t a,
                 int32_t b, int32_t c) {
    int32_t x = -1, y = -1, z = -1;
    split(text, x, y, z);
    EXPECT_EQ(x, a) << text;
    EXPECT_EQ(y, b) << text;
    EXPECT_EQ(z, c) << text;
}

// Every test runs under the Spanish regional settings and records its boxes.
class FCCTest : public ::testing::Test {
protected:
    vb::ScopedRegional regional{vb::RegionalSettings{}};
    platform::ScopedMessageRecorder boxes;
};

TEST_F(FCCTest, AmountToScreenText) {
    struct Case {
        const char* amount;
        bool group;
        int16_t dec;
        bool zero;
        const char* text;
    };
    // The number of decimals is held within 0 to 4: 7 gives four and -3 gives none. Halves go away
    // from zero, and a result that rounds to zero loses its minus. The largest amount without
    // decimals ends in 478, more than a Currency can hold, so the rounded value must not pass
    // through one.
    const Case cases[] = {
        {"1234567.891", true, 2, false, "1.234.567,89"},
        {"1234567.891", false, 2, false, "1234567,89"},
        {"1234567.891", true, 0, false, "1.234.568"},
        {"1234567.891", true, 4, false, "1.234.567,8910"},
        {"1234567.891", true, 7, false, "1.234.567,8910"},
        {"1234567.891", true, -3, false, "1.234.568"},
        {"-1234567.895", true, 2, false, "-1.234.567,90"},
        {"0", true, 2, false, ""},
        {"0", true, 2, true, "0,00"},
        {"0", true, 0, true, "0"},
        // Zero is judged before rounding: an amount that rounds to zero shows as zero.
        {"0.004", false, 2, false, "0,00"},
        {"0.001", true, 2, false, "0,00"},
        {"-0.001", false, 2, false, "0,00"},
        {"-0.004", false, 2, true, "0,00"},
        {"-0.005", false, 2, false, "-0,01"},
        {"-0.5", false, 0, false, "-1"},
        {"922337203685477.5807", true, 0, false, "922.337.203.685.478"},
        {"-922337203685477.5808", true, 2, false, "-922.337.203.685.477,58"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FCC::str_currencyMEM_PAN(cur(c.amount), c.group, c.dec, c.zero), c.text) << c.amount << " " << c.dec;
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(FCCTest, ScreenTextToAmount) {
    struct Case {
        const char* text;
        int32_t dec;
        const char* amount;
    };
    // Points are dropped, the first comma is the decimal mark and later commas are ignored, so
    // 1,2,3 reads as 1.23. The last row is the lowest Currency, one step further from zero than
    // the highest.
    const Case cases[] = {
        {"1.234.567,891", 2, "1234567.89"},
        {"-12,345", 2, "-12.35"},
        {"1234567.891", 2, "1234567891"},  // "." is the thousands mark on screen
        {"1.5", 2, "15"},
        {"1,23456", 4, "1.2345"},  // the fifth decimal is cut before rounding
        {"1,2,3", 2, "1.23"},
        {"+7,5", 0, "8"},
        {"  -1.234,5678  ", 2, "-1234.57"},
        {"", 2, "0"},
        {"   ", 2, "0"},
        {"abc", 2, "0"},
        {"-", 2, "0"},
        {"-922.337.203.685.477,5808", 4, "-922337203685477.5808"},
    };
    for (const Case& c : cases) EXPECT_EQ(FCC::curPAN_MEM(c.text, c.dec), cur(c.amount)) << c.text;
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(FCCTest, AmountBeyondRangeIsRefusedAndReported) {
    // A Currency holds at most 15 whole digits, and these have more. The refused amount comes back
    // as zero, which also is a valid reading, so callers need the flag to tell the two apart.
    const char* texts[] = {"1234567890123456", "1234567890123456,25", "99999999999999999,5"};
    for (const char* t : texts) {
        bool valido = true;
        Currency c = FCC::curPAN_MEM(t, 2, FCC::Convencion::Pantalla(), &valido);
        EXPECT_FALSE(valido) << t;
        EXPECT_EQ(c, Currency()) << t;
        ASSERT_FALSE(boxes.boxes().empty());
        EXPECT_EQ(boxes.boxes().back().text, "Importe demasiado grande");
        EXPECT_EQ(boxes.boxes().back().icon, platform::Icon::Information);
    }
    // The screen transfer stores nothing rather than 0 or the decimals alone.
    std::string texto = "1234567890123456,25";
    EXPECT_TRUE(FCC::varPAN_MEM(texto, "CUR", 0, 2, "", false, -1).isEmpty());
    bool valido = true;
    FCC::currencyBAS_MEM("1234567890123456", 2, &valido);
    EXPECT_FALSE(valido);

    // Rounding past the top keeps the amount and says so.
    valido = true;
    // Rounded to a whole number the top amount would be 922337203685478, past the range, so the
    // unrounded amount comes back with the flag cleared.
    EXPECT_EQ(FCC::curRedondear(Currency::max(), 0, &valido), Currency::max());
    EXPECT_FALSE(valido);
    EXPECT_EQ(boxes.boxes().back().title, "Redondear");
}

TEST_F(FCCTest, Rounding) {
    struct Case {
        const char* amount;
        int16_t dec;
        const char* result;
    };
    // Halves go away from zero, not to the even neighbour: 0.5 becomes 1 and -7.5 becomes -8.
    // Asking for nine decimals changes nothing, as a Currency stores four.
    const Case cases[] = {
        {"2.345", 2, "2.35"},
        {"-2.345", 2, "-2.35"},
        {"2.3449", 2, "2.34"},
        {"7.5", 0, "8"},
        {"-7.5", 0, "-8"},
        {"0.0005", 3, "0.001"},
        {"0.5", 0, "1"},
        {"1.2345", 4, "1.2345"},
        {"1.2345", 9, "1.2345"},
        {"0", 2, "0"},
        {"922337203685477.5807", 2, "922337203685477.58"},
    };
    for (const Case& c : cases) EXPECT_EQ(FCC::curRedondear(cur(c.amount), c.dec), cur(c.result)) << c.amount;
}

TEST_F(FCCTest, SplittingFormingAndGrouping) {
    struct Split {
        const char* text;
        const char* mark;
        int16_t max;
        const char* sign;
        const char* ent;
        const char* dec;
    };
    // A plus is returned as no sign, and a minus counts only at the front: 1-2 reads as 12. A
    // maximum of 0 leaves the decimals uncut, so 34567 comes back whole.
    const Split splits[] = {
        {"+1.234,5", ",", 4, "", "1234", "5"},   {"", ",", 4, "", "0", "0"},     {"-,5", ",", 4, "-", "0", "5"},
        {"12,34567", ",", 0, "", "12", "34567"}, {"1-2", ",", 4, "", "12", "0"},
    };
    for (const Split& s : splits) {
        std::string sg, e, d;
        FCC::voidSepararNumeroEnPartes(s.text, s.mark, sg, e, d, s.max);
        EXPECT_EQ(sg, s.sign) << s.text;
        EXPECT_EQ(e, s.ent) << s.text;
        EXPECT_EQ(d, s.dec) << s.text;
    }
    // Decimals are taken by position: 05 is five hundredths, so its leading zero matters.
    EXPECT_EQ(FCC::curFormarCurrency("-", "12", "05"), cur("-12.05"));
    EXPECT_EQ(FCC::curFormarCurrency("", "", ""), Currency());
    EXPECT_EQ(FCC::curFormarCurrency(" ", "922337203685477", "5807"), Currency::max());

    // Groups are counted over the digits alone, so the minus gets no mark after it: -1234 becomes
    // -1.234.
    const std::pair<const char*, const char*> groups[] = {
        {"1234567", "1.234.567"}, {"123", "123"}, {"1234", "1.234"},          {"-1234", "-1.234"},
        {"+1234", "1.234"},       {"", ""},       {"-1234567", "-1.234.567"},
    };
    for (auto [in, out] : groups) EXPECT_EQ(FCC::strPonerSeparadoresMiles(in), out) << in;
    EXPECT_EQ(FCC::strSeparadorDecimalesPantalla(), ",");
    EXPECT_EQ(FCC::strSeparadorMilesPantalla(), ".");
}

TEST_F(FCCTest, AmountDatabaseAndFileTexts) {
    struct Case {
        const char* amount;
        int32_t dec;
        const char* text;
    };
    // Database and file texts must be identical: a decimal point, no grouping and a fixed number
    // of decimals, so 1234567.891 with four is written 1234567.8910. A result that rounds to zero
    // carries no minus.
    const Case cases[] = {
        {"1234567.891", 2, "1234567.89"},
        {"1234567.891", 4, "1234567.8910"},
        {"-5", 2, "-5.00"},
        {"0", 2, ""},
        {"0.004", 2, "0.00"},
        {"-0.001", 2, "0.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FCC::str_currencyMEM_BAS(cur(c.amount), c.dec), c.text);
        EXPECT_EQ(FCC::str_currencyMEM_FIC(cur(c.amount), c.dec), c.text);
    }
    struct Read {
        const char* text;
        int32_t dec;
        const char* amount;
    };
    // The last mark is the decimal point here: 1.234.5 reads as 1234.5 and 1,5 as 1.5, while in a
    // screen text a point only groups.
    const Read reads[] = {
        {"1234.5678", 2, "1234.57"}, {"-0.005", 2, "-0.01"}, {"1.234.5", 2, "1234.5"},
        {"1,5", 2, "1.5"},           {"", 2, "0"},           {"abc", 2, "0"},
    };
    for (const Read& r : reads) EXPECT_EQ(FCC::currencyBAS_MEM(r.text, r.dec), cur(r.amount)) << r.text;
    // The marks of the database text do not follow the regional settings.
    vb::RegionalSettings punto;
    punto.decimal = ".";
    punto.thousands = ",";
    vb::ScopedRegional scoped(punto);
    EXPECT_EQ(FCC::str_currencyMEM_BAS(cur("-1234.5"), 2), "-1234.50");
    EXPECT_EQ(FCC::currencyBAS_MEM("-1234.50", 2), cur("-1234.5"));

    // Sign and zeros stay, so -0.50 becomes -050 and the reader has to know how many decimals the
    // text holds.
    EXPECT_EQ(FCC::strQuitarPuntoDecimal("12.34"), "1234");
    EXPECT_EQ(FCC::strQuitarPuntoDecimal("-0.50"), "-050");
    EXPECT_EQ(FCC::strQuitarPuntoDecimal(""), "");
}

TEST_F(FCCTest, RoundTripsKeepEveryValue) {
    // Includes both ends of the Currency range and its smallest step, 0.0001. Four decimals are
    // asked for below, since fewer would round and break the equality.
    const char* amounts[] = {
        "0",     "0.01", "-0.01", "1234567.89", "-1234567.8912", "7", "-922337203685477.5808", "922337203685477.5807",
        "0.0001"};
    for (const char* a : amounts) {
        Currency c = cur(a);
        EXPECT_EQ(FCC::currencyBAS_MEM(FCC::strMEM_BAS(c, 4), 4), c) << a;
        EXPECT_EQ(FCC::curPAN_MEM(FCC::str_currencyMEM_PAN(c, true, 4, false), 4), c) << a;
        std::string pan = FCC::strMEM_PAN(c, 0, 4, true, false, true, "", false, 0);
        EXPECT_EQ(FCC::varPAN_MEM(pan, "CUR", 0, 4, "", false, -1), vb::Variant(c)) << a;
    }
    // INT32_MIN is included because its magnitude has no positive int32_t, so a conversion that
    // negates first would overflow.
    const int32_t numbers[] = {0, 1, -1, 999, 1000, 1234, -1234567, INT32_MAX, INT32_MIN};
    for (int32_t n : numbers) {
        EXPECT_EQ(FCC::longBAS_MEM(FCC::strMEM_BAS(n, 0), 0), n) << n;
        // Written with the thousands mark, read back as itself.
        std::string pan = FCC::strMEM_PAN(n, 0, 0, true, false, true, "", false, 0);
        EXPECT_EQ(FCC::varPAN_MEM(pan, "LNG", 0, 0, "", false, -1), vb::Variant(n)) << pan;
    }
    for (bool b : {true, false}) {
        EXPECT_EQ(FCC::booleanBAS_MEM(FCC::strMEM_BAS(b, 0)), b);
        std::string pan = FCC::strMEM_PAN(b, 0, 0, false, false, false, "", false, 0);
        EXPECT_EQ(FCC::varPAN_MEM(pan, "BOO", 0, 0, "", false, 0), vb::Variant(b));
    }
    const char* dates[] = {"29-02-2012", "01-01-1951", "31-12-2050", "15-08-2011", ""};
    for (const char* d : dates) {
        // The date passes through three conversions: 29-02-2012 is limited to ten characters,
        // turned into 2012-02-29 for the database and read back with kind FEC as 29-02-2012.
        EXPECT_EQ(FCC::stringBAS_MEM(FCC::strFechaMEM_BAS(FCC::strMEM_BAS(std::string(d), 10)), 10, "FEC"), d);
        std::string pan = FCC::strMEM_PAN(std::string(d), 10, 0, false, false, false, "FECHA", false, 0);
        EXPECT_EQ(FCC::varPAN_MEM(pan, "STR", 10, 0, "FECHA", false, 0), vb::Variant(std::string(d)));
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(FCCTest, WholeNumbersFromTexts) {
    struct Case {
        const char* text;
        int32_t len;
        int32_t value;
    };
    // Whole numbers round halves to the even neighbour, unlike amounts: 12.5 gives 12 and 13.5
    // gives 14. Reading stops at the first character that does not belong to a number, so 1,9 is 1
    // and 12abc is 12. A length above 0 cuts the text first: 123456 with 3 is read as 123.
    const Case bas[] = {
        {"1234", 0, 1234}, {"-12", 0, -12}, {"12.5", 0, 12}, {"13.5", 0, 14},    {"1,9", 0, 1},
        {"12abc", 0, 12},  {"abc", 0, 0},   {"", 0, 0},      {"123456", 3, 123},
    };
    for (const Case& c : bas) EXPECT_EQ(FCC::longBAS_MEM(c.text, c.len), c.value) << c.text;
    EXPECT_TRUE(boxes.boxes().empty());
    bool valido = true;
    // Out of range gives 0, the same value as the unreadable abc above; the flag and the box make
    // the difference.
    EXPECT_EQ(FCC::longBAS_MEM("99999999999", 0, &valido), 0);
    EXPECT_FALSE(valido);
    EXPECT_EQ(boxes.boxes().back().title, "(long) BAS -> MEM");

    // Screen texts: "." groups, "," is the point; the print module reads "." as the point.
    const std::pair<const char*, int32_t> pantalla[] = {
        {"1.234", 1234}, {"12,5", 12}, {"2,5", 2}, {"3,5", 4}, {"-1.234.567", -1234567}, {"", 0}, {"x", 0},
    };
    for (auto [t, v] : pantalla) EXPECT_EQ(FCC::lngPAN_MEM(t), v) << t;
    // Blanks inside the number are skipped, so 1 234 is 1234, and halves go to the even neighbour
    // here too. Texts from the data file must read the same way.
    const std::pair<const char*, int32_t> val[] = {{"12.5", 12}, {"13.5", 14}, {"1 234", 1234}, {"12,5", 12}};
    for (auto [t, v] : val) {
        EXPECT_EQ(FCC::lngPAN_MEM(t, FCC::Convencion::ServiciosImpresion()), v) << t;
        EXPECT_EQ(FCC::lngFIC_MEM(t), v) << t;
    }
    valido = true;
    EXPECT_EQ(FCC::lngPAN_MEM("9.999.999.999", FCC::Convencion::Pantalla(), &valido), 0);
    EXPECT_FALSE(valido);
    EXPECT_EQ(boxes.boxes().back().title, "PAN->MEM (long)");
}

TEST_F(FCCTest, WholeNumberToText) {
    struct Case {
        int32_t v;
        int32_t len;
        bool zero, group, code, right, left;
        const char* text;
    };
    // The code flag makes the number a fixed-width field: the sign is dropped, zeros fill the
    // chosen side and a longer number keeps its first digits, so 12345 in 3 places is 123. Filling
    // in front wins when both sides are asked for, giving 00042 and not 42000. A negative length
    // leaves the number as it is, sign included.
    const Case cases[] = {
        {-1234, 0, true, true, false, false, false, "-1.234"},
        {-1234, 6, true, false, true, false, true, "001234"},
        {12345, 3, true, false, true, false, false, "123"},
        {0, 6, false, false, true, false, true, ""},
        {0, 3, true, false, true, false, true, "000"},
        {42, 5, true, false, true, true, false, "42000"},
        {42, 5, true, false, true, true, true, "00042"},
        {-5, -2, true, false, true, false, true, "-5"},
        {INT32_MIN, 0, true, true, false, false, false, "-2.147.483.648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FCC::str_longMEM_PAN(c.v, c.len, c.zero, c.group, c.code, c.right, c.left), c.text) << c.v;
    // The short form fills in front.
    EXPECT_EQ(FCC::str_longMEM_PAN(-42, 5, true, false, true), "00042");
    EXPECT_EQ(FCC::str_longMEM_PAN(123456, 4, true, false, true), "1234");
    EXPECT_EQ(FCC::str_longMEM_PAN(-1234, 9, false, false, false), "-1234");
    EXPECT_EQ(FCC::str_longMEM_PAN(0, 9, false, false, false), "");
}

TEST_F(FCCTest, TextsAndFlags) {
    struct Case {
        const char* text;
        int32_t len;
        const char* fmt;
        bool code, right, left;
        const char* out;
    };
    // Zeros are added only when the code flag is on and the text is all digits, so 4A stays as it
    // is. Cutting comes before the last trim: AB CDE in 3 places is first "AB " and then AB. The
    // format name is matched without case.
    const Case cases[] = {
        {"42", 5, "", true, false, true, "00042"},
        {"42", 5, "", true, true, false, "42000"},
        {"42", 5, "", true, true, true, "00042"},  // filled once, never past its length
        {"12", 5, "CODIGO", true, true, true, "00012"},
        {"4A", 5, "", true, false, true, "4A"},
        {"42", 5, "", false, false, true, "42"},
        {"15/8/11", 10, "fecha", false, false, false, "15-08-2011"},
        {"9:5", 8, "HORA", false, false, false, "09:05:00"},
        {"  ABC  ", 0, "", false, false, false, "ABC"},
        {"AB CDE", 3, "", false, false, false, "AB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FCC::str_stringMEM_PAN(c.text, c.len, c.fmt, c.code, c.right, c.left), c.out) << c.text;

    // The kind is trimmed and compared without case. A stored date needs a two-digit month and has
    // to exist in the calendar, so 2011-3-05 and 2011-02-30 are both refused.
    const std::tuple<const char*, int32_t, const char*, const char*> bas[] = {
        {"  ABC  ", 0, "TXT", "ABC"}, {"ABCDEF", 3, "TXT", "ABC"},
        {"AB C", 3, "TXT", "AB"},     {"2011-08-15", 0, " fec ", "15-08-2011"},
        {"2011-02-30", 0, "FEC", ""}, {"2011-3-05", 0, "FEC", ""},
    };
    for (auto [t, l, k, o] : bas) EXPECT_EQ(FCC::stringBAS_MEM(t, l, k), o) << t;

    EXPECT_EQ(FCC::strPAN_MEM(" 15/8/11 ", 10, "FECHA"), "15-08-2011");
    // With length 0 the date format is not applied and the text is only trimmed.
    EXPECT_EQ(FCC::strPAN_MEM(" 15/8/11 ", 0, "FECHA"), "15/8/11");
    EXPECT_EQ(FCC::strPAN_MEM("ABCDEF", 4, ""), "ABCD");

    for (const char* t : {"S", "s", "  S  "}) {
        EXPECT_TRUE(FCC::booleanBAS_MEM(t)) << t;
        EXPECT_TRUE(FCC::booPAN_MEM(t)) << t;
    }
    for (const char* t : {"N", "SI", "X", ""}) {
        EXPECT_FALSE(FCC::booleanBAS_MEM(t)) << t;
        EXPECT_FALSE(FCC::booPAN_MEM(t)) << t;
    }
    // The data file marks true with X, while the two readers above take S and refuse X.
    EXPECT_TRUE(FCC::booFIC_MEM(" x "));
    EXPECT_FALSE(FCC::booFIC_MEM("SI"));
    EXPECT_TRUE(FCC::booTodoNumeros(""));
    EXPECT_FALSE(FCC::booTodoNumeros("12a"));

    // A point becomes a comma only when it is the single mark in the text; in 1.234.567 the points
    // are taken as grouping.
    EXPECT_EQ(FCC::strConversionPuntoSeparadorDecimal("1234.5"), "1234,5");
    EXPECT_EQ(FCC::strConversionPuntoSeparadorDecimal("1.234.567"), "1.234.567");
    EXPECT_EQ(FCC::strConversionPuntoSeparadorDecimal("1.234,5"), "1.234,5");
}

TEST_F(FCCTest, DispatchersByType) {
    EXPECT_EQ(FCC::strMEM_BAS(int32_t(-1234), 0), "-1234");
    EXPECT_EQ(FCC::strMEM_BAS(int32_t(0), 0), "");
    EXPECT_EQ(FCC::strMEM_BAS(cur("1234567.891"), 2), "1234567.89");
    EXPECT_EQ(FCC::strMEM_BAS(Currency(), 2), "");
    EXPECT_EQ(FCC::strMEM_BAS(std::string("  ABC "), 0), "ABC");
    EXPECT_EQ(FCC::strMEM_BAS(true, 0), "S");
    EXPECT_EQ(FCC::strMEM_PAN(cur("-1234.5"), 0, 2, false, false, true, "", false, 0), "-1.234,50");
    EXPECT_EQ(FCC::strMEM_PAN(Currency(), 0, 2, false, false, true, "", false, 0), "");
    EXPECT_TRUE(boxes.boxes().empty());

    // Neither a Date nor an empty Variant has a conversion here. The box quotes the type number as
    // VB counts its types: 7 for a date and 0 for empty.
    EXPECT_EQ(FCC::strMEM_BAS(vb::Date::fromParts(2011, 8, 15), 0), "");
    EXPECT_EQ(FCC::strMEM_PAN(vb::Variant(), 0, 0, false, false, false, "", false, 0), "");
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, "Variable de tipo no tratable '7'");
    EXPECT_EQ(boxes.boxes()[1].text, "Variable de tipo no tratable '0'");

    std::string t = " 1.5 ";
    // The caller's text is trimmed as a side effect. With the sixth argument false the point is a
    // thousands mark and 1.5 reads as 15; with true it is turned into a comma, in the caller's
    // text too, and reads as 1.5.
    EXPECT_EQ(FCC::varPAN_MEM(t, "CUR", 0, 2, "", false, -1), vb::Variant(cur("15")));
    EXPECT_EQ(t, "1.5");
    EXPECT_EQ(FCC::varPAN_MEM(t, "cur", 0, 2, "", true, -1), vb::Variant(cur("1.5")));
    EXPECT_EQ(t, "1,5");
    t = "-5";
    // The last argument governs the sign: of the three settings tried here only -1 admits -5, and
    // the others give zero but leave the text alone.
    EXPECT_EQ(FCC::varPAN_MEM(t, "CUR", 0, 2, "", false, 0), vb::Variant(Currency()));
    EXPECT_EQ(FCC::varPAN_MEM(t, "LNG", 0, 0, "", false, 1), vb::Variant(int32_t(0)));
    EXPECT_EQ(FCC::varPAN_MEM(t, "LNG", 0, 0, "", false, -1), vb::Variant(int32_t(-5)));
    EXPECT_EQ(t, "-5");
    t = " x ";
    EXPECT_EQ(FCC::varPAN_MEM(t, "FEC", 0, 0, "", false, 0), vb::Variant(std::string("x")));
    EXPECT_EQ(boxes.boxes().back().text, "Variable de tipo no tratable 'FEC'");
}

TEST_F(FCCTest, TypedDates) {
    // Year 50 becomes 2050 and 51 becomes 1951. Bare digits are read as day, month and year when
    // there are six or eight. The day comes first, so 2011-03-05 is refused.
    const std::pair<const char*, const char*> cases[] = {
        {"15/08/2011", "15-08-2011"},
        {"15-8-2011", "15-08-2011"},
        {"15.08.11", "15-08-2011"},
        {"150811", "15-08-2011"},
        {"15082011", "15-08-2011"},
        {"1-8-11", "01-08-2011"},
        {"29/02/2012", "29-02-2012"},
        {"29/02/2011", ""},
        {"31/04/2011", ""},
        {"32/01/2011", ""},
        {"00/01/2011", ""},
        {"15/13/2011", ""},
        {"15/08/51", "15-08-1951"},
        {"15/08/50", "15-08-2050"},
        {"1-1-50", "01-01-2050"},
        {"2011-03-05", ""},
        {"", ""},
        {"   ", ""},
        // A date without a year is refused.
        {"15/08", ""},
        {"5-3", ""},
        {"15/08/", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(FCC::strFechaFormateada(in), out) << in;

    struct Split {
        const char* text;
        int32_t d, m, y;
    };
    // The splitter does not validate. Seven bare digits all land in the day, surplus separators
    // are dropped so that 11/99 becomes year 1199, and a missing year becomes 2000, which is why
    // strFechaFormateada has to refuse 15/08 itself.
    const Split splits[] = {{"15-08-2011", 15, 8, 2011},
                            {"1508201", 1508201, 0, 2000},
                            {"15/08/11/99", 15, 8, 1199},
                            {"15/08", 15, 8, 2000}};
    for (const Split& s : splits) expectParts(FCC::SepararFecha, s.text, s.d, s.m, s.y);

    const std::pair<const char*, const char*> mem[] = {
        {"15-08-2011", "2011-08-15"}, {"1/8/11", "2011-08-01"}, {"31-04-2011", ""}, {"", ""}};
    for (auto [in, out] : mem) EXPECT_EQ(FCC::strFechaMEM_BAS(in), out) << in;
    const std::pair<const char*, const char*> bas[] = {
        {"2011-08-15", "15-08-2011"}, {"2011/08/15", "15-08-2011"}, {"2011-8-15", ""}};
    for (auto [in, out] : bas) EXPECT_EQ(FCC::strFechaBAS_MEM(in), out) << in;

    // Takes eight bare digits, day first, and gives them year first; a text with separators is
    // refused.
    EXPECT_EQ(FCC::strFechaFD_FA("15082011"), "20110815");
    EXPECT_EQ(FCC::strFechaFD_FA("15-08-2011"), "");
    EXPECT_EQ(FCC::strCDate("5/3/2011"), "05-03-2011");
    EXPECT_EQ(FCC::strCDate("31/02/2011"), "");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(FCCTest, TypedTimes) {
    // Missing minutes and seconds count as zero, so 7 is 07:00:00. A point does not separate: 9.30
    // is refused, not read as half past nine.
    const std::pair<const char*, const char*> cases[] = {
        {"23:59:59", "23:59:59"},
        {"7", "07:00:00"},
        {"9:5", "09:05:00"},
        {"7:5:9", "07:05:09"},
        {"12:60", ""},
        {"24:00:00", ""},
        {"9.30", ""},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(FCC::strHoraFormateada(in), out) << in;
    struct Split {
        const char* text;
        int32_t h, m, s;
    };
    // Characters other than digits and colons vanish, so 12h30 is 1230. After the second colon the
    // digits run together, 3:4 giving 34 seconds, and an hour too large for an int32_t becomes 0.
    // Ranges are not checked at this stage.
    const Split splits[] = {
        {"12h30:15", 1230, 15, 0}, {"::7", 0, 0, 7}, {"1:2:3:4", 1, 2, 34}, {"99999999999:1", 0, 1, 0}};
    for (const Split& s : splits) expectParts(FCC::SepararHora, s.text, s.h, s.m, s.s);
}

TEST_F(FCCTest, PrintModuleReadsByRegionalMarks) {
    for (const char* texto : {"1234.56", "-0.5", "7"}) EXPECT_EQ(FCC::curFIC_MEM(texto, 2), cur(texto)) << texto;
    EXPECT_EQ(FCC::curPAN_MEM("1.234,56", 2, FCC::Convencion::ServiciosImpresion()), cur("1234.56"));
    vb::RegionalSettings punto;
    punto.decimal = ".";
    punto.thousands = ",";
    vb::ScopedRegional scoped(punto);
    EXPECT_EQ(FCC::curPAN_MEM("1,234.56", 2, FCC::Convencion::ServiciosImpresion()), cur("1234.56"));
    // The data file writes "." whatever the region: its amounts are read with "." under either.
    for (const char* texto : {"1234.56", "-0.5", "7"}) EXPECT_EQ(FCC::curFIC_MEM(texto, 2), cur(texto)) << texto;
    // The screens keep their fixed marks.
    EXPECT_EQ(FCC::curPAN_MEM("1.234,56", 2), cur("1234.56"));
    EXPECT_EQ(FCC::str_currencyMEM_PAN(cur("1234.56"), true, 2, true), "1.234,56");
}

TEST_F(FCCTest, FittingAPath) {
    const std::string ruta = "C:\\A\\B\\C\\fichero.txt";
    // The path is 20 characters long and already shortened at width 20. Root, dots and as much of
    // the tail as fits then fill the width exactly: 3 + 3 + 14 at 20, one less at 19. Root, dots
    // and name alone need 17, so at 16 only the name is left; at 10 its 11 characters do not fit
    // and the field is filled with #.
    const std::pair<int32_t, const char*> cases[] = {
        {30, "C:\\A\\B\\C\\fichero.txt"},
        {20, "C:\\...\\C\\fichero.txt"},
        {19, "C:\\...C\\fichero.txt"},
        {16, "fichero.txt"},
        {10, "##########"},
    };
    for (auto [g, out] : cases) EXPECT_EQ(FCC::str_AjustarRutaFichero(ruta, g), out) << g;
    EXPECT_EQ(FCC::str_AjustarRutaFichero("/home/u/datos/f.txt", 14), "/...atos/f.txt");
    EXPECT_THROW(FCC::str_AjustarRutaFichero("", 10), vb::RuntimeError);
}

TEST_F(FCCTest, MoneyTextsByCurrencyCode) {
    struct Case {
        const char* text;
        const char* code;
        const char* pan;
    };
    // Code E shows two decimals and P none, while X rounds to a whole number yet prints two
    // decimals, 1234.4 as 1.234,00. Rounding comes before grouping: 999.999 becomes 1.000,00 and
    // gains a thousands mark.
    const Case cases[] = {
        {"1234.5", "E", "1.234,50"},
        {"-1234567.891", "E", "-1.234.567,89"},
        {"0.005", "E", "0,01"},
        {"-0.005", "E", "-0,01"},
        {"0.004", "E", ""},
        {"0", "E", ""},
        {"", "E", ""},
        {"0.00", "E", ""},
        {"1234.5", "P", "1.235"},
        {"0.4", "P", ""},
        {"999.999", "E", "1.000,00"},
        {"1234.4", "X", "1.234,00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FCC::strCurrencyBAS_PAN(c.text, c.code), c.pan) << c.text << c.code;

    // Needless zeros are not written, so 12.3 stays 12.3, and 2.345 rounds to 2.35. The same rows
    // run again below under swapped regional marks, because the database text has to keep its
    // point.
    const std::pair<const char*, const char*> bas[] = {
        {"12.3", "12.3"}, {"1000", "1000"}, {"-0.5", "-0.5"}, {"0", "0"}, {"2.345", "2.35"}};
    for (auto [in, out] : bas) EXPECT_EQ(UTL_FOR::strCurrencyVAL_BAS(cur(in), "E"), out) << in;
    vb::RegionalSettings punto;
    punto.decimal = ".";
    punto.thousands = ",";
    {
        vb::ScopedRegional scoped(punto);
        for (auto [in, out] : bas) EXPECT_EQ(FCC::strCurrencyVAL_BAS(cur(in), "E"), out) << in;
    }

    EXPECT_EQ(FCC::StrValorPantalla("+", "0012", "5", 2, false), "12,50");
    // Decimals are cut and not rounded, 678 to 67, while short ones are filled, 5 to 50 in the
    // line above.
    EXPECT_EQ(FCC::StrValorPantalla("-", "5", "678", 2, false), "-5,67");
    EXPECT_EQ(FCC::StrValorPantalla("", "", "", 2, false), "");
    EXPECT_EQ(FCC::StrValorPantalla("", "1000", "", 0, true), "1.000");
    EXPECT_EQ(FCC::strIncorporarSeparadoresDeMiles("1234567", "."), "1.234.567");
    EXPECT_EQ(FCC::strIncorporarSeparadoresDeMiles("123", "."), "123");
    EXPECT_EQ(FCC::strCeroSiVacio("  "), "0");
    EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
