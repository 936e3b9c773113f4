// The symbology tables: the entries the encoders rely on, and the properties every pattern of a
// symbology has, which catch a mistyped entry.
#include <algorithm>
#include <numeric>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "runtime/Error.h"
#include "tools/OlmBarCodeTables.h"

namespace T = tools::OlmBarCodeTables;

namespace {

// Adds up a pattern written as digits, one digit for the width of each bar or space: "212222"
// gives 11. It has no meaning for patterns written with n and w.
int modules(const std::string& widths) {
    return std::accumulate(widths.begin(), widths.end(), 0, [](int s, char c) { return s + c - '0'; });
}

// The cast to int lets the result be compared with the int fields of Shape without mixing signed
// and unsigned types.
int count(const std::string& s, char c) { return static_cast<int>(std::count(s.begin(), s.end(), c)); }

}  // namespace

TEST(BarTables, EntriesTheEncodersRelyOn) {
    // findChar takes the number of characters to search and returns the position of the match,
    // counted from 0. The asterisk is therefore the last of the 44 characters of Code 39.
    EXPECT_EQ(T::findChar(T::code39Table(), 44, "*"), 43);
    EXPECT_EQ(T::findChar(T::code93Table(), 47, "_4"), 46);
    // The search is case-sensitive and answers -1 for a character the table lacks; lower-case
    // letters reach Code 39 through the full ASCII table instead.
    EXPECT_EQ(T::findChar(T::code39Table(), 44, "a"), -1);
    EXPECT_EQ(T::code39FullAsciiTable().entries[0], "%U");
    // The full ASCII tables are indexed by character code: 36 is the dollar sign and 97 the letter
    // a, which becomes the pair "+A".
    EXPECT_EQ(T::code39FullAsciiTable().entries[36], "/D");
    EXPECT_EQ(T::code39FullAsciiTable().entries[97], "+A");
    // For Code 93 the first two characters, here "_3", name one shift character, and the third is
    // the letter that follows it.
    EXPECT_EQ(T::code93FullAsciiTable().entries[36], "_3D");
    EXPECT_EQ(T::code93FullAsciiTable().entries[0], "_2U");
    EXPECT_EQ(T::code93FullAsciiTable().entries[1], "_1A");
    EXPECT_EQ(T::code93FullAsciiTable().entries[127], "_2T");
    // The Code 128 sets are indexed by symbol value. In set A value 2 is the character with code
    // 34, which is 32 more.
    EXPECT_EQ(T::code128SetA().entries[2], "\"");
    EXPECT_EQ(T::code128SetA().entries[60], "\\");
    // The string is built with an explicit length because a literal holding just a zero character
    // would end before it and compare as empty.
    EXPECT_EQ(T::code128SetA().entries[64], std::string(1, '\0'));
    // An underscore followed by the value stands in a set where the entry is not given as a
    // character, as with 102 here and 92 and 95 in set B.
    EXPECT_EQ(T::code128SetA().entries[102], "_102");
    EXPECT_EQ(T::code128SetB().entries[60], "\\");
    EXPECT_EQ(T::code128SetB().entries[92], "_92");
    EXPECT_EQ(T::code128SetB().entries[93], "}");
    EXPECT_EQ(T::code128SetB().entries[95], "_95");
    EXPECT_EQ(T::code128SetC().entries[7], "07");
    EXPECT_EQ(T::code128SetC().entries[100], "_100");
    EXPECT_EQ(T::code128PatternTable().entries[0], "212222");
    EXPECT_EQ(T::code128PatternTable().entries[102], "411131");
    // Five letters are enough for six left-hand digits, because the first of them uses the odd set
    // for every leading digit.
    EXPECT_EQ(T::item(T::ean13ParityTable(), 1), "ABABB");
    EXPECT_EQ(T::item(T::upceParityTable0(), 0), "EEEOOO");
    EXPECT_EQ(T::item(T::supplement5ParityTable(), 0), "EEOOO");
    EXPECT_EQ(T::pattern(T::msiTable(), 7), "nwwnwnwn");
    EXPECT_EQ(T::pattern(T::postnetTable(), 0), "11000");
    // Indexes outside the table, below or above, raise a runtime error instead of reading past the
    // entries.
    EXPECT_THROW(T::pattern(T::eanOddTable(), -1), vb::RuntimeError);
    EXPECT_THROW(T::item(T::upceParityTable1(), 10), vb::RuntimeError);
}

TEST(BarTables, EveryPatternHasItsSymbologysShape) {
    struct Shape {
        const T::Table& table;
        // A value of -1 in wides means that the number of wide elements differs between
        // characters, so it is not checked.
        int pairs, elements, wides;
    };
    for (const Shape& s :
         {Shape{T::code39Table(), 44, 9, 3}, Shape{T::twoOfFiveTable(), 10, 5, 2}, Shape{T::codabarTable(), 20, 7, -1},
          Shape{T::code11Table(), 11, 5, -1}, Shape{T::msiTable(), 10, 8, 4}}) {
        // Character and pattern alternate in the entries, hence two for each pair. It is asserted
        // first because the loop below reads all the pairs.
        ASSERT_EQ(static_cast<int>(s.table.entries.size()), 2 * s.pairs);
        std::set<std::string> distinct;
        for (int k = 0; k < s.pairs; ++k) {
            const std::string& p = T::pattern(s.table, k);
            EXPECT_EQ(static_cast<int>(p.size()), s.elements) << p;
            if (s.wides >= 0) { EXPECT_EQ(count(p, 'w'), s.wides) << p; }
            distinct.insert(p);
        }
        // A pattern copied from another character would pass the shape checks; it shows here as a
        // set smaller than the number of pairs.
        EXPECT_EQ(static_cast<int>(distinct.size()), s.pairs);
    }
    // Code 93: six elements of 9 modules; Code 128: 11 modules with an even number in the bars.
    std::set<std::string> c93, c128;
    for (int k = 0; k < 47; ++k) {
        const std::string& p = T::pattern(T::code93Table(), k);
        EXPECT_EQ(modules(p), 9) << T::code93Table().entries[2 * k];
        c93.insert(p);
    }
    for (const std::string& p : T::code128PatternTable().entries) {
        EXPECT_EQ(modules(p), 11) << p;
        // Positions 0, 2 and 4 are the bars. For "212222" they add up to 2 + 2 + 2 = 6, which is
        // even; taking off three times '0' turns the characters into numbers.
        EXPECT_EQ((p[0] + p[2] + p[4] - 3 * '0') % 2, 0) << p;
        c128.insert(p);
    }
    EXPECT_EQ(c93.size(), 47u);
    EXPECT_EQ(c128.size(), 103u);
    // POSTNET: two tall bars of five; EAN: 7 modules, set B the mirror of set A.
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(count(T::pattern(T::postnetTable(), k), '1'), 2);
        const std::string a = T::pattern(T::eanOddTable(), k);
        EXPECT_EQ(modules(a), 7);
        // Read backwards, an odd-set pattern such as "3211" must give "1123" in the even set.
        EXPECT_EQ(T::pattern(T::eanEvenTable(), k), std::string(a.rbegin(), a.rend()));
        std::string swapped = T::item(T::upceParityTable0(), k);
        // The second UPC-E table is the first with the two parities exchanged: "EEEOOO" must
        // appear there as "OOOEEE".
        for (char& c : swapped) c = c == 'E' ? 'O' : 'E';
        EXPECT_EQ(T::item(T::upceParityTable1(), k), swapped);
    }
}

TEST(BarTables, FullAsciiEntriesAreCharactersOfTheirSymbology) {
    for (int code = 0; code < 128; ++code) {
        const std::string& e39 = T::code39FullAsciiTable().entries[code];
        ASSERT_TRUE(e39.size() == 1 || e39.size() == 2) << code;
        // Searching 43 characters instead of 44 leaves out the asterisk at position 43, which is
        // the start and stop character and must not turn up as data.
        for (char c : e39) EXPECT_GE(T::findChar(T::code39Table(), 43, std::string(1, c)), 0) << code;
        const std::string& e93 = T::code93FullAsciiTable().entries[code];
        if (e93.size() == 3) {
            // The four shift characters take positions 43 to 46, so a prefix found earlier would
            // be an ordinary character. The second part must be at 10 or later, past the digits.
            EXPECT_GE(T::findChar(T::code93Table(), 47, e93.substr(0, 2)), 43) << code;
            EXPECT_GE(T::findChar(T::code93Table(), 47, e93.substr(2)), 10) << code;
        } else {
            ASSERT_EQ(e93.size(), 1u) << code;
            // The limit of 43 keeps the shift characters out: a single-character entry has to be
            // one of the ordinary ones.
            EXPECT_GE(T::findChar(T::code93Table(), 43, e93), 0) << code;
        }
    }
}
