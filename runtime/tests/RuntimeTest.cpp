/*
 * Checks the run-time's collection, currency, conversion, string and format rules by running
 * literal inputs and comparing exact results. Steps meant to fail go through errorOf, which turns
 * a RuntimeError into its number so it can be compared like a value; 0 means nothing was raised.
 * Number reading and writing depend on the regional marks in force, so the tests that rely on them
 * first create a ScopedRegional and keep it alive while they convert. Collections are made inside
 * each test that uses them, so no items pass from one test to another.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/Collection.h"
#include "runtime/Error.h"
#include "runtime/Format.h"
#include "runtime/Regional.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"
#include "runtime/tests/ErrorOf.h"

using namespace vb;

namespace {
// Reads a dot as the decimal mark even while a Spanish ScopedRegional is alive, so expected
// amounts can be spelt the same way under either region.
Currency cur(const char* text) { return Currency::fromDecimalText(text); }
using vb::testing::errorOf;
}  // namespace

TEST(Collection, KeysIgnoreCaseIncludingAccentsAndEnye) {
    Collection c = Collection::New();
    c.Add(Variant("a"), "año");
    c.Add(Variant("b"), "Canción");
    EXPECT_EQ(c.Item("AÑO").asString(), "a");
    EXPECT_EQ(c.Item("CANCIÓN").asString(), "b");
    EXPECT_TRUE(c.Exists("canciÓn"));
    EXPECT_FALSE(c.Exists("ano"));  // accents still count; only case is ignored
    // The clash is found on the folded key, and the refused addition must leave the collection as
    // it was: the count stays at 2.
    EXPECT_EQ(errorOf([&] { c.Add(Variant("c"), "AÑO"); }), errKeyExists);
    EXPECT_EQ(c.Count(), 2);
    // A key that is not there and a position past the end raise different errors, so callers can
    // tell the two apart.
    EXPECT_EQ(errorOf([&] { c.Item("missing"); }), errInvalidCall);
    EXPECT_EQ(errorOf([&] { c.Item(3); }), errSubscript);
}

TEST(Collection, OrderInsertionAndRemovalKeepKeysRight) {
    Collection c = Collection::New();
    c.Add(Variant("1"), "K_1");
    c.Add(Variant("3"), "K_3");
    c.AddBefore(Variant("2"), "K_2", "K_3");
    // Position 3 is the item "3" only because "2" has just gone in before it: 1,3 becomes 1,2,3,
    // then 1,2,3,4. Positions are counted at the time of the call.
    c.AddAfter(Variant("4"), "K_4", 3);
    // An empty key stores the item without one. It shifts each later item by one, so item i now
    // holds the text i - 1.
    c.AddBefore(Variant("0"), "", 1);
    ASSERT_EQ(c.Count(), 5);
    for (long i = 1; i <= 5; ++i) EXPECT_EQ(c.Item(i).asString(), std::to_string(i - 1));
    c.Remove("K_2");
    // Takes the unkeyed "0" and leaves 1,3,4, so K_4, which was fifth, must now be found at
    // position 3.
    c.Remove(1);
    EXPECT_EQ(c.Item("K_3").asString(), "3");
    EXPECT_EQ(c.IndexOf("K_4"), 3);
    EXPECT_EQ(c.Item(1).asString(), "1");
}

TEST(Collection, SharedByReferenceAndNothingIsNotEmpty) {
    Collection outer = Collection::New();
    Collection inner = Collection::New();
    outer.Add(inner, "INNER");
    // Filled only after it was put into outer; a copy taken at that moment would still be empty
    // below.
    inner.Add(Variant(int32_t(7)));
    Collection again = outer.Sub("INNER");
    EXPECT_TRUE(again.sameAs(inner));
    EXPECT_EQ(again.Count(), 1);  // the nested one is shared, not copied

    // A default-built collection refers to no object and raises on use, whereas New() gives an
    // empty one that can be used.
    Collection nothing;
    EXPECT_TRUE(nothing.isNothing());
    EXPECT_EQ(errorOf([&] { nothing.Count(); }), errObjectNotSet);
    EXPECT_FALSE(Collection::New().isNothing());
    // A variant that holds no collection gives Nothing rather than an error.
    EXPECT_TRUE(Collection::from(Variant("x")).isNothing());
}

TEST(Currency, ExactArithmeticAndRange) {
    EXPECT_EQ(cur("0.1") + cur("0.2"), cur("0.3"));
    // Amounts are 64-bit counts of ten-thousandths, so the limits are INT64_MAX and INT64_MIN with
    // the mark four digits from the right.
    EXPECT_EQ(cur("922337203685477.5807"), Currency::max());
    EXPECT_EQ(cur("-922337203685477.5808"), Currency::min());
    EXPECT_EQ(errorOf([] { cur("922337203685477.5808"); }), errOverflow);
    EXPECT_EQ(errorOf([] { return Currency::max() + cur("0.0001"); }), errOverflow);
    // The lowest amount has no positive counterpart: its negation would be one ten-thousandth
    // above the maximum.
    EXPECT_EQ(errorOf([] { return -Currency::min(); }), errOverflow);
    EXPECT_EQ(errorOf([] { return Currency::max() * cur("2"); }), errOverflow);
    EXPECT_EQ((cur("1.5") * cur("2.25")).toDecimalText(), "3.375");
    EXPECT_EQ(cur("-12.3400").toDecimalText(), "-12.34");
}

TEST(Currency, TwoRoundingsKeptApart) {
    struct Case {
        const char* value;
        int decimals;
        const char* away;
        const char* even;
    };
    // Only ties tell the two apart. 2.345 lies halfway, so it goes to 2.35 away from zero but to
    // 2.34, whose last digit is even; 2.355 gives 2.36 both ways. 0.0049 is below half a hundredth
    // and gives a plain 0, without trailing zeros.
    const Case cases[] = {
        {"2.345", 2, "2.35", "2.34"}, {"2.355", 2, "2.36", "2.36"}, {"-2.345", 2, "-2.35", "-2.34"},
        {"12.5", 0, "13", "12"},      {"13.5", 0, "14", "14"},      {"0.0049", 2, "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfAwayFromZero(cur(c.value), c.decimals).toDecimalText(), c.away) << c.value;
        EXPECT_EQ(roundHalfEven(cur(c.value), c.decimals).toDecimalText(), c.even) << c.value;
    }
}

TEST(Conversions, CLngRoundsHalfToEvenAndChecksRange) {
    EXPECT_EQ(CLng(Variant(12.5)), 12);
    EXPECT_EQ(CLng(Variant(13.5)), 14);
    EXPECT_EQ(CLng(Variant(-2.5)), -2);
    EXPECT_EQ(CLng(Variant(cur("2.5"))), 2);
    EXPECT_EQ(CInt(Variant(3.5)), 4);
    // 2147483648 is 2^31, one more than a 32-bit signed integer holds.
    EXPECT_EQ(errorOf([] { CLng(Variant(2147483648.0)); }), errOverflow);
    // 40000 fits a Long but passes the 16-bit limit of 32767.
    EXPECT_EQ(errorOf([] { CInt(Variant(int32_t(40000))); }), errOverflow);
    EXPECT_EQ(errorOf([] { CLng(Variant("abc")); }), errTypeMismatch);
}

TEST(Conversions, TextsReadWithRegionalMarks) {
    ScopedRegional spanish(RegionalSettings{});
    EXPECT_DOUBLE_EQ(CDbl(Variant("1,5")), 1.5);
    EXPECT_DOUBLE_EQ(CDbl(Variant("1.234,5")), 1234.5);
    EXPECT_EQ(CCur(Variant("1.234,5678")), cur("1234.5678"));
    EXPECT_EQ(CStr(Variant(1.5)), "1,5");
    EXPECT_EQ(CStr(Variant(cur("-3.25"))), "-3,25");
    EXPECT_TRUE(IsNumeric(Variant(" 12,5 ")));
    EXPECT_FALSE(IsNumeric(Variant("12a")));
    EXPECT_FALSE(IsNumeric(Variant("")));

    // Starts from the default marks and swaps both, since the comma cannot serve as decimal and
    // thousands mark at once.
    RegionalSettings english;
    english.decimal = ".";
    english.thousands = ",";
    ScopedRegional en(english);
    EXPECT_DOUBLE_EQ(CDbl(Variant("1,234.5")), 1234.5);
    EXPECT_EQ(CStr(Variant(0.25)), "0.25");
}

// Amounts on either side of fourteen whole digits and four decimals read alike, with the marks
// of either region.
TEST(Conversions, AmountsAtTheEdgeOfTheShortForm) {
    struct Case {
        const char* text;
        int64_t raw;
    };
    // Reads under whichever ScopedRegional is alive when it is called, so one lambda serves both
    // regions.
    auto check = [](const Case& c) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CCur(Variant(c.text)).raw(), c.raw);
    };
    {
        ScopedRegional spanish(RegionalSettings{});
        // Fourteen nines and four decimals make eighteen nines in raw form; the next whole amount
        // needs a fifteenth digit. 1,23445 is 12344.5 ten-thousandths, a tie that goes to the even
        // 12344, while 1,23456 is past the half and goes up.
        for (const Case& c :
             {Case{"99999999999999,9999", 999999999999999999}, Case{"-99.999.999.999.999,9999", -999999999999999999},
              Case{"100000000000000,5", 1000000000000005000}, Case{"1,23456", 12346}, Case{"1,23445", 12344},
              Case{"0001,5", 15000}, Case{"-0", 0}})
            check(c);
    }
    RegionalSettings english;
    english.decimal = ".";
    english.thousands = ",";
    ScopedRegional en(english);
    for (const Case& c : {Case{"1,234.5", 12345000}, Case{"12.34567", 123457}}) check(c);
    // With English marks the dot starts the decimals, so a comma after it makes the text no
    // number.
    EXPECT_EQ(errorOf([] { CCur(Variant("1.234,5")); }), errTypeMismatch);
}

// A double is written with at most 15 significant digits, the shortest exact text when it has
// fewer, on either side of a power of ten.
TEST(Conversions, DoublesWrittenWithFifteenDigits) {
    ScopedRegional spanish(RegionalSettings{});
    // Rounding can add a digit: the double just below 1000 must come out as 1000, and
    // 99999999999999.99, with sixteen digits, as 100000000000000. 1e15 needs sixteen whole digits
    // and so switches to an exponent.
    const std::pair<double, const char*> cases[] = {
        {0.1 + 0.2, "0,3"},
        {1.25, "1,25"},
        {123456789012.34, "123456789012,34"},
        {1e-5, "0,00001"},
        {-2.5e-5, "-0,000025"},
        {999999999999999.0, "999999999999999"},
        {99999999999999.99, "100000000000000"},
        {1.0 / 3, "0,333333333333333"},
        {5000.0 / 7, "714,285714285714"},
        {std::nextafter(1000.0, 0.0), "1000"},
        {std::nextafter(1000.0, 2000.0), "1000"},
        {1e15, "1E+15"},
    };
    for (const auto& [d, text] : cases) EXPECT_EQ(CStr(Variant(d)), text) << d;
}

// A text reads into an amount exactly, in one pass: marks of the region, decimals beyond the
// fourth rounding half to even, exponents and texts that are no number the general way.
TEST(Conversions, TextsReadIntoAmountsExactly) {
    ScopedRegional spanish(RegionalSettings{});
    struct Case {
        const char* text;
        int64_t raw;  // ten-thousandths; unused when error is set
        long error;
    };
    // 0,00005 is half a ten-thousandth and goes to 0; 0,00015 is 1.5 and goes to 2. In 0,00025
    // followed by a distant 1, that last digit breaks the tie and gives 3, so dropped digits still
    // count.
    const Case cases[] = {
        {" -12 ", -120000, 0},
        {"\t+0,5\t", 5000, 0},
        {",5", 5000, 0},
        {"7,", 70000, 0},
        {"1.2.3,25", 1232500, 0},
        {"0,00005", 0, 0},
        {"0,00015", 2, 0},
        {"0,000250000000000000000000000000001", 3, 0},
        {"2,71828182845904523536028747135266249775", 27183, 0},
        {"1e3", 10000000, 0},
        {"1,5E-2", 150, 0},
        {"922337203685477,5807", INT64_MAX, 0},
        {"-922337203685477,5808", INT64_MIN, 0},
        {"922337203685477,5808", 0, errOverflow},
        {"123456789012345678901234567890123", 0, errOverflow},
        {".5", 0, errTypeMismatch},
        {"1,2,3", 0, errTypeMismatch},
        {"", 0, errTypeMismatch},
        {"12a", 0, errTypeMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Currency r;
        EXPECT_EQ(errorOf([&] { r = CCur(Variant(c.text)); }), c.error);
        if (!c.error) { EXPECT_EQ(r.raw(), c.raw); }
    }
}

TEST(Conversions, ValTakesTheLeadingNumberWithDot) {
    struct Case {
        const char* text;
        double value;
    };
    // Reading stops at the first character that cannot continue the number: the comma in "1,9",
    // the second dot in "1.2.3", the x after the exponent.
    const Case cases[] = {
        {"3T", 3}, {"1,9", 1},   {"  1 2 3", 123}, {"-4.5e1x", -45}, {"abc", 0},
        {"", 0},   {"&H1F", 31}, {".5", 0.5},      {"1.2.3", 1.2},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
    EXPECT_DOUBLE_EQ(Val("&H7FFFFFFFFFFFFFFF"), 9223372036854775807.0);
    // The first is 2^63, one past the largest signed 64-bit value; it must raise an error instead
    // of wrapping to a negative number.
    for (const char* big : {"&H8000000000000000", "&HFFFFFFFFFFFFFFFFFF", "&O7777777777777777777777"})
        EXPECT_EQ(errorOf([&] { Val(big); }), errOverflow) << big;
}

TEST(Conversions, DatesStayWithinTheRunTimesRange) {
    EXPECT_EQ(CDate(Variant("-657434")), Date::fromParts(100, 1, 1));
    // The half is noon on the last day of 9999, so a fraction within the last day is still in
    // range.
    EXPECT_EQ(CDate(Variant(2958465.5)).year(), 9999);
    // -657435 is one day before the first valid date. Each text is tried both as it stands and as
    // the double Val makes of it.
    for (const char* text : {"1e20", "1e308", "3000000", "-657435", "-1e308"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(errorOf([&] { CDate(Variant(text)); }), errTypeMismatch);
        EXPECT_EQ(errorOf([&] { CDate(Variant(Val(text))); }), errTypeMismatch);
        EXPECT_FALSE(IsDate(Variant(text)));
    }
    EXPECT_FALSE(IsDate(Variant("01/01/10000")));
    EXPECT_EQ(errorOf([] { Date::fromSerial(1e20).year(); }), errOverflow);  // never undefined
}

TEST(Conversions, BooleansAndDates) {
    EXPECT_TRUE(CBool(Variant("True")));
    EXPECT_FALSE(CBool(Variant("falso")));
    EXPECT_TRUE(CBool(Variant("-1")));
    EXPECT_EQ(errorOf([] { CBool(Variant("S")); }), errTypeMismatch);
    EXPECT_TRUE(IsDate(Variant("29/02/2012")));
    EXPECT_FALSE(IsDate(Variant("29/02/2011")));
    EXPECT_FALSE(IsDate(Variant("31-04-2012")));
    Date d = CDate(Variant("15-03-2012 10:20:30"));
    EXPECT_EQ(d.year(), 2012);
    EXPECT_EQ(d.month(), 3);
    EXPECT_EQ(d.day(), 15);
    EXPECT_EQ(d.minute(), 20);
    EXPECT_EQ(Date::fromParts(1899, 12, 30).toSerial(), 0);
    EXPECT_EQ(Date::fromParts(2012, 1, 1).toSerial(), 40909);
    // A month of 13 carries over into January of the next year.
    EXPECT_EQ(Date::serial(2012, 13, 1), Date::fromParts(2013, 1, 1));
    EXPECT_EQ(Date::fromParts(2012, 3, 15).weekday(), 5);  // a Thursday
}

TEST(Strings, CountCharactersNotBytes) {
    // Ñ and ú take two bytes each in UTF-8, so the text has seven bytes but five characters.
    EXPECT_EQ(Len("Ñandú"), 5);
    EXPECT_EQ(Mid("Ñandú", 2, 3), "and");
    EXPECT_EQ(Right("Ñandú", 2), "dú");
    EXPECT_EQ(Left("Ñandú", 1), "Ñ");
    EXPECT_EQ(UCase("año, àéîõü ÿ"), "AÑO, ÀÉÎÕÜ Ÿ");
    EXPECT_EQ(LCase("ÑÇ"), "ñç");
    EXPECT_EQ(Trim("\t a \t"), "\t a \t");
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(InStr("ñaña", "a"), 2);
    // The search starts at character 3, but the result still counts from the beginning of the
    // text.
    EXPECT_EQ(InStr(3, "ñaña", "a"), 4);
    EXPECT_EQ(InStr("ÑAÑA", "ña", Compare::Text), 1);
    EXPECT_EQ(InStr("ÑAÑA", "ña"), 0);
    EXPECT_EQ(InStrRev("C:\\A\\B.TXT", "\\"), 5);
    // A match must end at or before character 4, so the one at 5 is passed over for the one at 2.
    EXPECT_EQ(InStrRev("abcabc", "bc", 4), 2);
    EXPECT_EQ(Replace("a.b.c", ".", ""), "abc");
    EXPECT_EQ(Replace("Año AÑO", "año", "x", Compare::Text), "x x");
    EXPECT_EQ(Split("a,,b", ",").size(), 3u);
    // An empty text gives no pieces at all, not one empty piece.
    EXPECT_TRUE(Split("", ",").empty());
}

TEST(Strings, KeysDigitsAndObjectsThatMustExist) {
    EXPECT_EQ(trimKey("  ñandú \t"), "ÑANDÚ \t");  // spaces only, as Trim
    EXPECT_EQ(trimKey(""), "");
    EXPECT_TRUE(isDigit(U'0') && isDigit(U'9'));
    // The slash and the colon are the characters directly before 0 and after 9, so they catch a
    // range that is one too wide.
    EXPECT_FALSE(isDigit(U'/') || isDigit(U':') || isDigit(U'\u0663'));  // no Arabic-Indic three
    auto p = std::make_shared<int>(4);
    EXPECT_EQ(existing(p), 4);
    EXPECT_EQ(errorOf([] { existing(std::shared_ptr<int>()); }), errObjectNotSet);
}

TEST(Format, NumberPatternsUseRegionalMarksAndRoundAway) {
    ScopedRegional spanish(RegionalSettings{});
    struct Case {
        Variant value;
        const char* pattern;
        const char* text;
    };
    // 0.125 gives 0,13, where half to even would give 0,12. The double 2.675 is stored slightly
    // below that value, yet must still round up to 2,68. In patterns the comma and dot are fixed
    // symbols; the region decides which marks are written.
    const Case cases[] = {
        {Variant(int32_t(7)), "00", "07"},
        {Variant(int32_t(7)), "0000", "0007"},
        {Variant(int32_t(123)), "0", "123"},
        {Variant(cur("3.25")), "#0.00", "3,25"},
        {Variant(cur("0.125")), "#0.00", "0,13"},
        {Variant(2.675), "#0.00", "2,68"},
        {Variant(cur("-1234567.891")), "##,##0.00", "-1.234.567,89"},
        {Variant(cur("12.34567")), "#0.0000", "12,3457"},
        {Variant(cur("0")), "##,##0.00", "0,00"},
        {Variant("12,5"), "#0.00", "12,50"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.pattern;
}

TEST(Format, DatePatterns) {
    // Month 3 and minute 7 differ, so a pattern that took mm for the wrong one would show.
    Date d = Date::fromParts(2012, 3, 5, 9, 7, 4);
    EXPECT_EQ(Format(Variant(d), "dd/mm/yyyy"), "05/03/2012");
    EXPECT_EQ(Format(Variant(d), "hh:mm:ss"), "09:07:04");
    EXPECT_EQ(Format(Variant(d), "YYYYMMDD"), "20120305");
    EXPECT_EQ(Format(Variant(d), "dd-mm-yyyy"), "05-03-2012");
}
