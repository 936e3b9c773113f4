#include "tools/Bar2of5.h"

#include "runtime/Strings.h"
#include "tools/Int16.h"
#include "tools/OlmBarCodeTables.h"
#include "tools/OlmBarCodeX.h"

namespace tools::Bar2of5 {

using namespace OlmBarCodeTables;

namespace {

std::string text(char32_t c) { return vb::toUtf8(c); }

std::u32string digitsOf(const std::string& s) {
    std::u32string d;
    for (char32_t c : vb::toU32(s))
        if (c >= U'0' && c <= U'9') d += c;
    return d;
}

// Pattern of a digit in the 2 of 5 table; subscript out of range (9) for a non-digit.
const std::string& digitPattern(char32_t c) {
    return pattern(twoOfFiveTable(), findChar(twoOfFiveTable(), 10, text(c)));
}

}  // namespace

std::string mod10Check(const std::string& text) {
    const std::u32string d = digitsOf(text);
    long sum = 0, weight = 3;
    for (auto it = d.rbegin(); it != d.rend(); ++it) {
        sum += (*it - U'0') * weight;
        weight = 4 - weight;
    }
    return std::string(1, static_cast<char>('0' + (10 - sum % 10) % 10));
}

void paintInterleaved25(OlmBarCodeX& bc) {
    bc.paintChar("bwbw", "nnnn");
    std::string encoded = bc.barcode();
    const bool even = vb::Len(encoded) % 2 == 0;
    if (even == bc.barcheckCharacter()) encoded = "0" + encoded;
    if (bc.barcheckCharacter()) encoded += mod10Check(encoded);
    const std::u32string s = vb::toU32(encoded);
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        const std::string& bars = digitPattern(s[i]);
        const std::string& spaces = digitPattern(s[i + 1]);
        std::string widths;
        for (size_t j = 0; j < 5; ++j) widths += std::string{bars[j], spaces[j]};
        bc.paintChar("bwbwbwbwbw", widths);
    }
    bc.paintChar("bwb", "wnn");
    bc.state().humanText = encoded;
}

void paintIND25(OlmBarCodeX& bc) {
    bc.paintChar("bwbwbw", "wwwwnw");
    std::string data = bc.barcode();
    if (bc.barcheckCharacter()) data += mod10Check(data);
    for (char32_t c : vb::toU32(data)) {
        const int k = findChar(twoOfFiveTable(), 10, text(c));
        if (k < 0) continue;
        std::string widths;
        for (char w : pattern(twoOfFiveTable(), k)) widths += std::string{w, 'w'};
        bc.paintChar("bwbwbwbwbw", widths);
    }
    bc.paintChar("bwbwb", "wwnww");
}

void paintMAT25(OlmBarCodeX& bc) {
    bc.paintChar("bwbwbw", "wnnnnn");
    for (char32_t c : vb::toU32(bc.barcode())) {
        const int k = findChar(twoOfFiveTable(), 10, text(c));
        if (k >= 0) bc.paintChar("bwbwbw", pattern(twoOfFiveTable(), k) + "n");
    }
    bc.paintChar("bwbwbw", "wnnnnn");
}

void paintPostNetChar(OlmBarCodeX& bc, const std::string& bars, int16_t top) {
    OlmBarCodeX::State& st = bc.state();
    const int16_t tall = bc.barpostnetHeightTallBar(), shortBar = bc.barpostnetHeightShortBar();
    for (char c : bars) {
        if (c == '1')
            bc.fillBar(st.narrowWidth, top, tall);
        else if (c == '0')
            bc.fillBar(st.narrowWidth, (I16(top) + tall - shortBar).v(), shortBar);
        st.penX = (I16(st.penX) + st.narrowWidth + st.wideWidth).v();
    }
}

void paintPOSTNET(OlmBarCodeX& bc) {
    const int16_t top = bc.state().penY;
    paintPostNetChar(bc, "1", top);
    std::string data = bc.barcode();
    if (bc.barcheckCharacter()) {
        long sum = 0;
        for (char32_t c : digitsOf(data)) sum += c - U'0';
        data += std::string(1, static_cast<char>('0' + (10 - sum % 10) % 10));
    }
    for (char32_t c : vb::toU32(data))
        paintPostNetChar(bc, pattern(postnetTable(), findChar(postnetTable(), 10, text(c))), top);
    paintPostNetChar(bc, "1", top);
}

}  // namespace tools::Bar2of5
