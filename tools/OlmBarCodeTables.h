#pragma once
// The symbology tables of the barcode control, built once and shared by every instance: nothing
// writes to them. A pair table holds key k at entry 2k and its pattern at entry 2k + 1; a plain
// table is indexed directly by a character code or a symbol value.
#include <string>
#include <string_view>
#include <vector>

namespace tools::OlmBarCodeTables {

struct Table {
    std::vector<std::string> entries;
    int count;  // pairs of a pair table, entries of a plain table
};

// Pair tables.
const Table& code39Table();     // 44: 0-9, A-Z, - . space $ / + %, *
const Table& code93Table();     // 47: as Code 39 without *, then the shifts "_1" to "_4"
const Table& code11Table();     // 11: 0-9, -
const Table& codabarTable();    // 20: 0-9, - $ : / . +, A-D
const Table& msiTable();        // 10
const Table& twoOfFiveTable();  // 10
const Table& postnetTable();    // 10
const Table& eanOddTable();     // 10, set A widths, space first
const Table& eanEvenTable();    // 10, set B widths, space first

// Plain tables.
const Table& code39FullAsciiTable();    // 128, by character code
const Table& code93FullAsciiTable();    // 128, by character code
const Table& ean13ParityTable();        // 10, by the leading digit
const Table& upceParityTable0();        // 10, by the check digit
const Table& upceParityTable1();        // 10, by the check digit
const Table& supplement5ParityTable();  // 10, by the supplement's check value
const Table& code128PatternTable();     // 103, by symbol value
const Table& code128SetA();             // 103
const Table& code128SetB();             // 103
const Table& code128SetC();             // 103

// Entry of a table; subscript out of range (9) outside it.
const std::string& item(const Table& table, long index);
// Pattern of pair k of a pair table (entry 2k + 1); subscript out of range (9) for a bad k.
const std::string& pattern(const Table& table, long k);
// Pair number of the first of the first count pairs whose key equals key as a whole text, or -1.
int findChar(const Table& table, int count, std::string_view key);

}  // namespace tools::OlmBarCodeTables
