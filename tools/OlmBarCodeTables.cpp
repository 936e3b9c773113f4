/*
 * Supplies the lookup tables for the barcode symbologies, either as literal text cut at "ü" by
 * build() or by loops over character codes. Each table is a function-local static, so it is made
 * on the first call and the same object is returned from then on. The references handed out by
 * item() and pattern() point into those tables and stay valid until the program ends. A pair table
 * is searched with findChar(), whose result goes to pattern(); a plain table is read with item().
 */
#include "tools/OlmBarCodeTables.h"

#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace tools::OlmBarCodeTables {

namespace {

// Tables are written as one text whose entries are separated by "ü".
Table build(std::string_view text, int count) { return Table{vb::Split(text, "ü"), count}; }

// Gives a text of exactly one byte, for code 0 too, so the NUL entry of code128SetA() has length 1
// and is not empty.
std::string ch(int code) { return std::string(1, static_cast<char>(code)); }

}  // namespace

// Each pattern has nine elements, three wide and six narrow, so every symbol has the same width;
// code39Length in calculateSizes() relies on this with N * 3 + 6.
const Table& code39Table() {
    static const Table t = build(
        "0ünnnwwnwnnü1üwnnwnnnnwü2ünnwwnnnnwü3üwnwwnnnnnü4ünnnwwnnnwü5üwnnwwnnnnü"
        "6ünnwwwnnnnü7ünnnwnnwnwü8üwnnwnnwnnü9ünnwwnnwnnüAüwnnnnwnnwüBünnwnnwnnwü"
        "CüwnwnnwnnnüDünnnnwwnnwüEüwnnnwwnnnüFünnwnwwnnnüGünnnnnwwnwüHüwnnnnwwnnü"
        "IünnwnnwwnnüJünnnnwwwnnüKüwnnnnnnwwüLünnwnnnnwwüMüwnwnnnnwnüNünnnnwnnwwü"
        "OüwnnnwnnwnüPünnwnwnnwnüQünnnnnnwwwüRüwnnnnnwwnüSünnwnnnwwnüTünnnnwnwwnü"
        "UüwwnnnnnnwüVünwwnnnnnwüWüwwwnnnnnnüXünwnnwnnnwüYüwwnnwnnnnüZünwwnwnnnnü"
        "-ünwnnnnwnwü.üwwnnnnwnnü ünwwnnnwnnü$ünwnwnwnnnü/ünwnwnnnwnü+ünwnnnwnwnü"
        "%ünnnwnwnwnü*ünwnnwnwnn",
        44);
    return t;
}

// Six widths per pattern that add up to 9 modules, for example 1+3+1+1+1+2 for "0". The shift keys
// are two characters long, so they are looked up as whole texts.
const Table& code93Table() {
    static const Table t = build(
        "0ü131112ü1ü111213ü2ü111312ü3ü111411ü4ü121113ü5ü121212ü6ü121311ü7ü111114ü"
        "8ü131211ü9ü141111üAü211113üBü211212üCü211311üDü221112üEü221211üFü231111ü"
        "Gü112113üHü112212üIü112311üJü122112üKü132111üLü111123üMü111222üNü111321ü"
        "Oü121122üPü131121üQü212112üRü212211üSü211122üTü211221üUü221121üVü222111ü"
        "Wü112122üXü112221üYü122121üZü123111ü-ü121131ü.ü311112ü ü311211ü$ü321111ü"
        "/ü112131ü+ü113121ü%ü211131ü_1ü121221ü_2ü312111ü_3ü311121ü_4ü122211",
        47);
    return t;
}

// Five elements per pattern. "0", "9" and "-" have one wide element and the other keys have two,
// so the symbols are not all equally wide.
const Table& code11Table() {
    static const Table t = build(
        "0ünnnnwü1üwnnnwü2ünwnnwü3üwwnnnü4ünnwnwü5üwnwnnü6ünwwnnü7ünnnwwü8üwnnwnü"
        "9üwnnnnü-ünnwnn",
        11);
    return t;
}

// Seven elements per pattern: the digits, "-" and "$" have two wide ones, the remaining keys
// three.
const Table& codabarTable() {
    static const Table t = build(
        "0ünnnnnwwü1ünnnnwwnü2ünnnwnnwü3üwwnnnnnü4ünnwnnwnü5üwnnnnwnü6ünwnnnnwü"
        "7ünwnnwnnü8ünwwnnnnü9üwnnwnnnü-ünnnwwnnü$ünnwwnnnü:üwnnnwnwü/üwnwnnnwü"
        ".üwnwnwnnü+ünnwnwnwüAünnwwnwnüBünwnwnnwüCünnnwnwwüDünnnwwwn",
        20);
    return t;
}

// For example 9 is 1001, which gives "wn" "nw" "nw" "wn".
const Table& msiTable() {
    // The four bits of the digit, most significant first: 1 is "wn", 0 is "nw".
    static const Table t = build(
        "0ünwnwnwnwü1ünwnwnwwnü2ünwnwwnnwü3ünwnwwnwnü4ünwwnnwnwü5ünwwnnwwnü"
        "6ünwwnwnnwü7ünwwnwnwnü8üwnnwnwnwü9üwnnwnwwn",
        10);
    return t;
}

// The first four positions weigh 1, 2, 4 and 7, and the fifth is parity, so that two elements are
// wide: 3 is "wwnnn", 1 + 2. Zero is the exception, written as 4 + 7.
const Table& twoOfFiveTable() {
    static const Table t = build(
        "0ünnwwnü1üwnnnwü2ünwnnwü3üwwnnnü4ünnwnwü5üwnwnnü6ünwwnnü7ünnnwwü8üwnnwnü"
        "9ünwnwn",
        10);
    return t;
}

// The positions weigh 7, 4, 2, 1 and 0 and two of them are set: 9 is 10100, 7 + 2. Zero is the
// exception, written as 7 + 4.
const Table& postnetTable() {
    static const Table t = build(
        "0ü11000ü1ü00011ü2ü00101ü3ü00110ü4ü01001ü5ü01010ü6ü01100ü7ü10001ü8ü10010ü"
        "9ü10100",
        10);
    return t;
}

// The four widths of a digit add up to 7 modules, as in 3+2+1+1 for "0".
const Table& eanOddTable() {
    static const Table t = build("0ü3211ü1ü2221ü2ü2122ü3ü1411ü4ü1132ü5ü1231ü6ü1114ü7ü1312ü8ü1213ü9ü3112", 10);
    return t;
}

// Each entry is the set A entry read backwards: "0" is 3211 there and 1123 here. A change to one
// table needs the same change in the other.
const Table& eanEvenTable() {
    static const Table t = build("0ü1123ü1ü1222ü2ü2212ü3ü1141ü4ü2311ü5ü1321ü6ü4111ü7ü2131ü8ü3121ü9ü2113", 10);
    return t;
}

const Table& code39FullAsciiTable() {
    static const Table t = [] {
        // The assignments below fill all 128 positions with one or two characters;
        // calculateSizes() counts symbols from these lengths.
        std::vector<std::string> e(128);
        e[0] = "%U";
        for (int c = 1; c <= 26; ++c) e[c] = "$" + ch('A' + c - 1);
        for (int c = 27; c <= 31; ++c) e[c] = "%" + ch('A' + c - 27);
        e[32] = " ";
        for (int c = 33; c <= 47; ++c) e[c] = "/" + ch('A' + c - 33);
        // "-" and "." lie inside the range 33 to 47 just filled, so these two lines must come
        // after that loop to replace "/M" and "/N" with the plain characters.
        e['-'] = "-";
        e['.'] = ".";
        for (int c = '0'; c <= '9'; ++c) e[c] = ch(c);
        e[':'] = "/Z";
        for (int c = 59; c <= 63; ++c) e[c] = "%" + ch('F' + c - 59);
        e['@'] = "%V";
        for (int c = 'A'; c <= 'Z'; ++c) e[c] = ch(c);
        for (int c = 91; c <= 95; ++c) e[c] = "%" + ch('K' + c - 91);
        e['`'] = "%W";
        for (int c = 'a'; c <= 'z'; ++c) e[c] = "+" + ch(c - 'a' + 'A');
        for (int c = 123; c <= 127; ++c) e[c] = "%" + ch('P' + c - 123);
        return Table{e, 128};
    }();
    return t;
}

const Table& code93FullAsciiTable() {
    // The Code 39 assignments with the shifts $ % / + written "_1" to "_4".
    static const Table t = [] {
        // Works on a copy, so the shared Code 39 table stays as it is.
        std::vector<std::string> e = code39FullAsciiTable().entries;
        for (std::string& s : e) {
            // One-character entries need no shift and are kept. The others grow to three
            // characters, for example "+A" for "a" becomes "_4A".
            if (s.size() != 2) continue;
            switch (s[0]) {
            case '$': s = "_1" + s.substr(1); break;
            case '%': s = "_2" + s.substr(1); break;
            case '/': s = "_3" + s.substr(1); break;
            case '+': s = "_4" + s.substr(1); break;
            }
        }
        return Table{e, 128};
    }();
    return t;
}

// Five letters, not six, because the first digit of the left half uses set A whatever the leading
// digit is: leading digit 1 gives A followed by "ABABB".
const Table& ean13ParityTable() {
    static const Table t = build("AAAAAüABABBüABBABüABBBAüBAABBüBBAABüBBBAAüBABABüBABBAüBBABA", 10);
    return t;
}

const Table& upceParityTable0() {
    static const Table t = build("EEEOOOüEEOEOOüEEOOEOüEEOOOEüEOEEOOüEOOEEOüEOOOEEüEOEOEOüEOEOOEüEOOEOE", 10);
    return t;
}

// Each entry is the one of upceParityTable0() with E and O exchanged, so the two must be kept in
// step.
const Table& upceParityTable1() {
    static const Table t = build("OOOEEEüOOEOEEüOOEEOEüOOEEEOüOEOOEEüOEEOOEüOEEEOOüOEOEOEüOEOEEOüOEEOEO", 10);
    return t;
}

const Table& supplement5ParityTable() {
    static const Table t = build("EEOOOüEOEOOüEOOEOüEOOOEüOEEOOüOOEEOüOOOEEüOEOEOüOEOOEüOOEOE", 10);
    return t;
}

// Six widths that add up to 11 modules, as calculateSizes() assumes. The values stop at 102, so
// the start and stop patterns are not found here.
const Table& code128PatternTable() {
    static const Table t = build(
        "212222ü222122ü222221ü121223ü121322ü131222ü122213ü122312ü132212ü221213ü"
        "221312ü231212ü112232ü122132ü122231ü113222ü123122ü123221ü223211ü221132ü"
        "221231ü213212ü223112ü312131ü311222ü321122ü321221ü312212ü322112ü322211ü"
        "212123ü212321ü232121ü111323ü131123ü131321ü112313ü132113ü132311ü211313ü"
        "231113ü231311ü112133ü112331ü132131ü113123ü113321ü133121ü313121ü211331ü"
        "231131ü213113ü213311ü213131ü311123ü311321ü331121ü312113ü312311ü332111ü"
        "314111ü221411ü431111ü111224ü111422ü121124ü121421ü141122ü141221ü112214ü"
        "112412ü122114ü122411ü142112ü142211ü241211ü221114ü413111ü241112ü134111ü"
        "111242ü121142ü121241ü114212ü124112ü124211ü411212ü421112ü421211ü212141ü"
        "214121ü412121ü111143ü111341ü131141ü114113ü114311ü411113ü411311ü113141ü"
        "114131ü311141ü411131",
        103);
    return t;
}

const Table& code128SetA() {
    static const Table t = [] {
        std::vector<std::string> e;
        // The order of the pushes sets the symbol value: codes 32 to 95 take values 0 to 63, then
        // codes 0 to 31 take 64 to 95. "A", code 65, is value 33.
        for (int c = 32; c <= 95; ++c) e.push_back(ch(c));
        for (int c = 0; c <= 31; ++c) e.push_back(ch(c));
        for (int v = 96; v <= 102; ++v) e.push_back("_" + std::to_string(v));
        return Table{e, 103};
    }();
    return t;
}

const Table& code128SetB() {
    // The vertical bar (value 92) and DEL (value 95) are reached only through their markers.
    static const Table t = [] {
        std::vector<std::string> e;
        // Code 123 lands on value 91, so the marker pushed next falls on 92, and the eight markers
        // of the last loop fill 95 to 102.
        for (int c = 32; c <= 123; ++c) e.push_back(ch(c));
        e.push_back("_92");
        e.push_back("}");
        e.push_back("~");
        for (int v = 95; v <= 102; ++v) e.push_back("_" + std::to_string(v));
        return Table{e, 103};
    }();
    return t;
}

const Table& code128SetC() {
    static const Table t = [] {
        std::vector<std::string> e;
        // The index equals the number the two digits spell, with a leading zero below ten: value 7
        // is "07".
        for (int v = 0; v <= 99; ++v) e.push_back(ch('0' + v / 10) + ch('0' + v % 10));
        for (int v = 100; v <= 102; ++v) e.push_back("_" + std::to_string(v));
        return Table{e, 103};
    }();
    return t;
}

const std::string& item(const Table& table, long index) {
    if (index < 0 || index >= static_cast<long>(table.entries.size())) vb::raise(vb::errSubscript);
    return table.entries[static_cast<size_t>(index)];
}

const std::string& pattern(const Table& table, long k) {
    // A -1 from findChar() passed straight on ends here as a subscript error instead of reading
    // another entry.
    if (k < 0) vb::raise(vb::errSubscript);
    return item(table, 2 * k + 1);
}

int findChar(const Table& table, int count, std::string_view key) {
    // The second test keeps a count larger than the table from reading past its end. A smaller
    // count hides the last pairs: "*" in the Code 39 table is found as 43 with count 44 and gives
    // -1 with count 43.
    for (int k = 0; k < count && 2 * k < static_cast<int>(table.entries.size()); ++k)
        if (table.entries[static_cast<size_t>(2 * k)] == key) return k;
    return -1;
}

}  // namespace tools::OlmBarCodeTables
