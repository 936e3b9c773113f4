/*
 * Draws Code 128 symbols, either in one fixed set or as EAN-128 switching between sets C and B.
 * Both painters drive a Symbols object: its constructor paints the start pattern, draw adds one
 * symbol, and finish closes with check and stop. Symbols must be drawn in reading order, since
 * each one's weight depends on its place. Values are indexes into the set tables, and the same
 * value picks the pattern to paint.
 */
#include "tools/BarCode128.h"

#include <map>
#include <mutex>
#include <unordered_map>

#include "runtime/Strings.h"
#include "tools/Int16.h"
#include "tools/OlmBarCodeX.h"

namespace tools::BarCode128 {

using namespace OlmBarCodeTables;

namespace {

constexpr int kCodeB = 100;  // in set C
constexpr int kCodeC = 99;   // in set B

// Draws symbols and keeps the weighted sum of the check symbol.
class Symbols {
public:
    Symbols(OlmBarCodeX& bc, int startValue, const char* startPattern) : m_bc(bc), m_sum(startValue) {
        m_bc.paintChar("bwbwbw", startPattern);
    }

    // With start value 105, drawing 102 and then 12 gives 105 + 102*1 + 12*2 = 231, so the check
    // symbol is 231 % 103 = 25. Value 102 still fits at weight 321 (32742) and overflows at 322.
    void draw(int value) {
        m_bc.paintChar("bwbwbw", item(code128PatternTable(), value));
        // The product is 16-bit: a large value late in a long symbol overflows.
        m_sum += (I16(value) * m_weight).v();
        m_weight = (I16(m_weight) + 1).v();
    }

    void finish() {
        if (m_bc.barcheckCharacter()) m_bc.paintChar("bwbwbw", item(code128PatternTable(), m_sum % 103));
        m_bc.paintChar("bwbwbwb", "2331112");
    }

private:
    OlmBarCodeX& m_bc;
    long m_sum;
    int16_t m_weight = 1;
};

std::string text(char32_t c) { return vb::toUtf8(c); }

// Value of a character in set B, "#" standing for one the set lacks.
int setBValue(const std::string& c) {
    const int k = findInArray(code128SetB(), 103, c);
    return k >= 0 ? k : findInArray(code128SetB(), 103, "#");
}

}  // namespace

int findInArray(const Table& table, int count, std::string_view key) {
    // The tables never change: each entry's first place is looked up once per table.
    static std::mutex guard;
    // Keyed by table address, with views into the entries, so a table must stay in place and
    // unchanged once searched.
    static std::map<const Table*, std::unordered_map<std::string_view, int>> places;
    const std::unordered_map<std::string_view, int>* first = nullptr;
    {
        std::lock_guard<std::mutex> lock(guard);
        auto [at, made] = places.try_emplace(&table);
        // Filling from the back lets the lowest index of a duplicated entry overwrite the higher
        // ones.
        if (made)
            for (size_t i = table.entries.size(); i-- > 0;) at->second[table.entries[i]] = static_cast<int>(i);
        // Usable after the lock ends: map nodes do not move when other tables are added, and a
        // filled index is not changed again.
        first = &at->second;
    }
    const auto found = first->find(key);
    return found != first->end() && found->second < count ? found->second : -1;
}

// Markers such as "_102" give false because "_" sorts after "9".
bool isDigit(std::string_view s) { return s >= "0" && s <= "9"; }

bool booCambiarModoC(const std::u32string& s, size_t pos) {
    size_t count = 0;
    while (pos + count < s.size() && s[pos + count] >= U'0' && s[pos + count] <= U'9') ++count;
    // An odd run is refused at its first digit: in "12345" the 1 stays in set B, and the four
    // digits left then allow the switch.
    return count % 2 == 0 && count >= 4;
}

std::string convertCode128ControlChar(char32_t c) {
    switch (c) {
    case 202: return "_102";
    case 201: return "_101";
    case 200: return "_100";
    case 197: return "_97";
    case 196: return "_96";
    default: return text(c);
    }
}

void paintCode128(OlmBarCodeX& bc) {
    const std::u32string data = vb::toU32(bc.barcode());
    const int32_t set = bc.barCode128Set();
    if (set == 2) {
        Symbols sym(bc, 105, "211232");
        size_t i = 0;
        for (; i + 1 < data.size(); i += 2) {
            const int k = findInArray(code128SetC(), 103, text(data[i]) + text(data[i + 1]));
            if (k >= 0) sym.draw(k);
        }
        // An odd last character has no partner for set C, so it follows a switch to set B.
        if (i < data.size()) {
            sym.draw(kCodeB);
            const int k = findInArray(code128SetB(), 103, text(data[i]));
            if (k >= 0) sym.draw(k);
        }
        sym.finish();
        return;
    }
    const bool setB = set == 1;
    const Table& table = setB ? code128SetB() : code128SetA();
    Symbols sym(bc, setB ? 104 : 103, setB ? "211214" : "211412");
    for (char32_t c : data) {
        const int k = findInArray(table, 103, text(c));
        if (k >= 0) sym.draw(k);
    }
    sym.finish();
}

void paintEAN128(OlmBarCodeX& bc) {
    const std::u32string data = vb::toU32(bc.barcode());
    Symbols sym(bc, 105, "211232");
    bc.setCode128Set(2);
    bool inSetC = true;
    bool fnc1Drawn = false;
    size_t p = 0;
    while (p < data.size()) {
        const std::string c = convertCode128ControlChar(data[p]);
        if (p == 0 && !fnc1Drawn) {
            sym.draw(findInArray(code128SetC(), 103, "_102"));
            fnc1Drawn = true;
        }
        if (inSetC) {
            int k;
            if (p + 1 < data.size() && isDigit(c) && isDigit(text(data[p + 1]))) {
                sym.draw(findInArray(code128SetC(), 103, c + text(data[p + 1])));
                p += 2;
            } else if (!isDigit(c) && (k = findInArray(code128SetC(), 103, c)) >= 0) {
                sym.draw(k);
                ++p;
            } else {
                // A digit without a digit after it, or a character set C lacks, forces set B.
                sym.draw(kCodeB);
                sym.draw(setBValue(c));
                inSetC = false;
                ++p;
            }
        } else if (booCambiarModoC(data, p)) {
            // The position stays put; the next pass draws the pair. "A1234" becomes Start C, FNC1,
            // Code B, A, Code C, 12, 34.
            sym.draw(kCodeC);
            inSetC = true;
        } else {
            sym.draw(setBValue(c));
            ++p;
        }
    }
    sym.finish();
}

}  // namespace tools::BarCode128
