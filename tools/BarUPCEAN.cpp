/*
 * Draws UPC-A, EAN-13, EAN-8 and UPC-E symbols with an optional 2- or 5-digit supplement. Each
 * main painter first lets complete append a check digit, then reads the barcode again and paints
 * guards and digits from left to right. Pen positions at the guards and data edges are stored in
 * the control's state along the way. The supplement comes last, since it starts from where the pen
 * stands after the end guard.
 */
#include "tools/BarUPCEAN.h"

#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"
#include "tools/Int16.h"
#include "tools/OlmBarCodeTables.h"
#include "tools/OlmBarCodeX.h"

namespace tools::BarUPCEAN {

using namespace OlmBarCodeTables;

namespace {

std::string text(char32_t c) { return vb::toUtf8(c); }

void normalGuard(OlmBarCodeX& bc) { bc.paintGuardChar("bwb", "nnn", 0); }

void centreGuard(OlmBarCodeX& bc) {
    OlmBarCodeX::State& st = bc.state();
    st.centreGuardStart = st.penX;
    bc.paintGuardChar("wbwbw", "nnnnn", 0);
    st.centreGuardEnd = st.penX;
}

// A left-half digit from the odd or even set; a non-digit is subscript out of range (9).
void leftDigit(OlmBarCodeX& bc, char32_t c, const Table& set) {
    bc.paintChar("wbwb", pattern(set, findChar(set, 10, text(c))));
}

// Uses the widths of the odd left set with bars and spaces exchanged: "bwbw" here, "wbwb" on the
// left.
void rightDigit(OlmBarCodeX& bc, char32_t c) {
    bc.paintChar("bwbw", pattern(eanOddTable(), findChar(eanOddTable(), 10, text(c))));
}

// Only data exactly one digit short is completed; a barcode already holding its check digit passes
// unchanged. This must run before the painter reads the barcode.
void complete(OlmBarCodeX& bc, long length) {
    if (bc.barcheckCharacter() && vb::Len(bc.barcode()) == length)
        bc.completeBarcode(bc.barcode() + UPCEANCheck(bc.barcode()));
}

// When both supplements are switched on, the 2-digit one is drawn.
void finishSymbol(OlmBarCodeX& bc, const std::string& offer2, const std::string& offer5) {
    OlmBarCodeX::State& st = bc.state();
    st.rightDataEnd = st.penX;
    normalGuard(bc);
    st.symbolEnd = st.penX;
    if (bc.supplement2())
        paintSup2(bc, offer2);
    else if (bc.supplement5())
        paintSup5(bc, offer5);
}

// Steps common to both supplements; false when the digits are not of the supplement's length.
bool beginSupplement(OlmBarCodeX& bc, std::string& digits, long length) {
    OlmBarCodeX::State& st = bc.state();
    if (!bc.barsupplement().empty()) digits = bc.barsupplement();
    bc.setSuplementTopMargin(((I16(1) - bc.barsupHeight()) * st.barPixelHeight).v());
    if (st.supplementText.empty()) st.supplementText = digits;
    // The pen has not moved yet, so a supplement of the wrong length leaves it at the symbol's
    // end. Its text has already been stored if none was there.
    if (vb::Len(digits) != length) return false;
    st.penX = (I16(st.penX) + bc.barsupSeparation()).v();
    st.supplementStart = st.penX;
    return true;
}

// Needs one parity letter per digit: "E" takes the even set, anything else the odd one.
void supplementDigits(OlmBarCodeX& bc, const std::u32string& digits, const std::string& parity) {
    bc.paintGuardChar("bwb", "112", 0);
    for (size_t i = 0; i < digits.size(); ++i) {
        const Table& set = parity[i] == 'E' ? eanEvenTable() : eanOddTable();
        bc.paintGuardChar("wbwb", pattern(set, findChar(set, 10, text(digits[i]))), 0);
        // A separator goes between digits, not after the last one.
        if (i + 1 < digits.size()) bc.paintGuardChar("wb", "11", 0);
    }
    bc.state().supplementEnd = bc.state().penX;
}

}  // namespace

std::string UPCEANCheck(const std::string& text) {
    const std::u32string s = vb::toU32(text);
    long sum = 0;
    long weight = 3;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        sum += (static_cast<long>(*it) - 48) * weight;
        // Alternates 3 and 1. For "1234567" the sum from the right is 21 + 6 + 15 + 4 + 9 + 2 + 3
        // = 60.
        weight = 4 - weight;
    }
    // The outer modulo turns 10 into 0, so a sum of 60 gives "0".
    return std::string(1, static_cast<char>('0' + (10 - sum % 10) % 10));
}

void paintUPCA(OlmBarCodeX& bc) {
    complete(bc, 11);
    const std::u32string data = vb::toU32(bc.barcode());
    OlmBarCodeX::State& st = bc.state();
    normalGuard(bc);
    st.leftDataStart = st.penX;
    for (size_t i = 0; i < data.size(); ++i) {
        if (i < 6)
            leftDigit(bc, data[i], eanOddTable());
        else
            rightDigit(bc, data[i]);
        if (i == 5) centreGuard(bc);
    }
    finishSymbol(bc, OlmBarCodeX::myMid(bc.barcode(), 1, 3), OlmBarCodeX::myMid(bc.barcode(), 1, 6));
}

void paintEAN13(OlmBarCodeX& bc) {
    complete(bc, 12);
    const std::u32string data = vb::toU32(bc.barcode());
    // Shorter data draws nothing; characters after the thirteenth are not drawn.
    if (data.size() <= 12) return;
    OlmBarCodeX::State& st = bc.state();
    // The first digit gets no bars of its own: it selects the parity pattern of the left half. A
    // non-digit counts as 0.
    const long first = data[0] >= U'0' && data[0] <= U'9' ? static_cast<long>(data[0] - U'0') : 0;
    const std::string& parity = item(ean13ParityTable(), first);
    normalGuard(bc);
    st.leftDataStart = st.penX;
    leftDigit(bc, data[1], eanOddTable());
    // The five parity letters belong to the third to seventh digits, "A" meaning the odd set; the
    // second digit uses the odd set whatever the pattern.
    for (size_t i = 2; i <= 6; ++i) leftDigit(bc, data[i], parity[i - 2] == 'A' ? eanOddTable() : eanEvenTable());
    centreGuard(bc);
    for (size_t i = 7; i <= 12; ++i) rightDigit(bc, data[i]);
    finishSymbol(bc, OlmBarCodeX::myMid(bc.barcode(), 2, 2), OlmBarCodeX::myMid(bc.barcode(), 2, 5));
}

void paintEAN8(OlmBarCodeX& bc) {
    complete(bc, 7);
    const std::u32string data = vb::toU32(bc.barcode());
    if (data.size() <= 7) return;
    OlmBarCodeX::State& st = bc.state();
    normalGuard(bc);
    st.leftDataStart = st.penX;
    // EAN-8 has no parity pattern, so its left half uses the odd set throughout.
    for (size_t i = 0; i <= 3; ++i) leftDigit(bc, data[i], eanOddTable());
    centreGuard(bc);
    for (size_t i = 4; i <= 7; ++i) rightDigit(bc, data[i]);
    finishSymbol(bc, OlmBarCodeX::myMid(bc.barcode(), 2, 2), OlmBarCodeX::myMid(bc.barcode(), 2, 5));
}

void paintUPCE(OlmBarCodeX& bc) {
    complete(bc, 11);
    const std::u32string data = vb::toU32(bc.barcode());
    if (data.size() <= 11) return;
    OlmBarCodeX::State& st = bc.state();
    // c(1) to c(12): number system, ten digits, check digit.
    auto c = [&](int i) { return text(data[static_cast<size_t>(i - 1)]); };
    const std::string c456 = c(4) + c(5) + c(6), c56 = c(5) + c(6);
    std::string code;
    // The zeros in the 12-digit number decide which six digits remain, and the last one tells how
    // to expand them. Here 0 12000 00345 becomes "123450".
    if (c456 == "000" || c456 == "100" || c456 == "200") code = c(2) + c(3) + c(9) + c(10) + c(11) + c(4);
    // 0 12300 00045 becomes "123453".
    if (c456.size() == 3 && c456[0] >= '3' && c456[0] <= '9' && c456.substr(1) == "00")
        code = c(2) + c(3) + c(4) + c(10) + c(11) + "3";
    // 0 12340 00005 becomes "123454".
    if (c56.size() == 2 && c56[0] >= '1' && c56[0] <= '9' && c56[1] == '0')
        code = c(2) + c(3) + c(4) + c(5) + c(11) + "4";
    // 0 12345 00006 becomes "123456". For digits the four cases exclude each other, so their order
    // does not matter.
    if (c(6) != "0") code = c(2) + c(3) + c(4) + c(5) + c(6) + c(11);
    st.humanText = code;

    const Table& parities = bc.barUPCESytem() == 1 ? upceParityTable1() : upceParityTable0();
    // The check digit is not drawn; it selects which of the six digits use the even set.
    const std::string& parity = item(parities, static_cast<long>(data[11]) - 48);
    normalGuard(bc);
    st.leftDataStart = st.penX;
    const std::u32string digits = vb::toU32(code);
    for (size_t i = 0; i < digits.size(); ++i)
        leftDigit(bc, digits[i], parity[i] == 'E' ? eanEvenTable() : eanOddTable());
    st.rightDataEnd = st.penX;
    // UPC-E has no centre guard and ends in this longer guard, so finishSymbol is not used.
    bc.paintGuardChar("wbwbwb", "nnnnnn", 0);
    st.symbolEnd = st.penX;
    if (bc.supplement2())
        paintSup2(bc, OlmBarCodeX::myMid(code, 0, 2));
    else if (bc.supplement5())
        paintSup5(bc, OlmBarCodeX::myMid(code, 0, 5));
}

void paintSup2(OlmBarCodeX& bc, std::string digits) {
    if (!beginSupplement(bc, digits, 2)) return;
    static const char* const parities[] = {"OO", "OE", "EO", "EE"};
    // The value modulo 4 picks the parities: 23 leaves 3, giving "EE".
    const long value = static_cast<long>(vb::Val(digits)) % 4;
    // Text such as "-5" passes the length test but leaves -1, which must not index the array.
    if (value < 0) vb::raise(vb::errSubscript);
    supplementDigits(bc, vb::toU32(digits), parities[value]);
}

void paintSup5(OlmBarCodeX& bc, std::string digits) {
    if (!beginSupplement(bc, digits, 5)) return;
    const std::u32string s = vb::toU32(digits);
    auto d = [&](size_t i) { return static_cast<long>(s[i]) - 48; };
    // Expressed only through the parities. "52495" gives 3 * 14 + 9 * 11 = 141, so pattern 1.
    const long check = (3 * (d(0) + d(2) + d(4)) + 9 * (d(1) + d(3))) % 10;
    supplementDigits(bc, s, item(supplement5ParityTable(), check));
}

}  // namespace tools::BarUPCEAN
