/*
 * Draws Code 93 symbols, plain or full ASCII. Code93Painter paints the start pattern when
 * constructed, draw paints each symbol and stores its value, and finish works out C and K from the
 * stored values before painting the stop pattern.
 */
#include "tools/BarCode93.h"

#include <vector>

#include "runtime/Strings.h"
#include "tools/OlmBarCodeTables.h"
#include "tools/OlmBarCodeX.h"

namespace tools::BarCode93 {

using namespace OlmBarCodeTables;

namespace {

class Code93Painter {
public:
    explicit Code93Painter(OlmBarCodeX& bc) : m_bc(bc) { bc.paintChar("bwbwbw", "111141"); }

    // Draws a symbol the table holds and keeps its value; others are skipped.
    void draw(const std::string& key) {
        const int k = findChar(code93Table(), 47, key);
        if (k < 0) return;
        drawValue(k);
        m_values.push_back(k);
    }

    void finish() {
        if (m_bc.barcheckCharacter()) {
            // Weights count from the rightmost symbol: 1 to 20 for C, 1 to 15 for K (C weighs 1).
            long c = 0, k = 0;
            const size_t n = m_values.size();
            for (size_t j = 1; j <= n; ++j) {
                const long v = m_values[n - j];
                // The weight returns to 1 at the 21st symbol from the right for C, and at the 15th
                // for K.
                c += v * static_cast<long>((j - 1) % 20 + 1);
                k += v * static_cast<long>(j % 15 + 1);
            }
            c %= 47;
            // K includes the reduced C, so C comes first. Values 1, 2, 3 give C = 3 + 4 + 3 = 10
            // and K = 6 + 6 + 4 + 10 = 26.
            k = (k + c) % 47;
            drawValue(c);
            drawValue(k);
            m_bc.state().humanText =
                m_bc.barcode() + item(code93Table(), 2 * c).substr(0, 1) + item(code93Table(), 2 * k).substr(0, 1);
        }
        m_bc.paintChar("bwbwbwb", "1111411");
    }

private:
    void drawValue(long k) { m_bc.paintChar("bwbwbw", pattern(code93Table(), k)); }

    OlmBarCodeX& m_bc;
    // Kept until finish because weights run from the right end, unknown while drawing.
    std::vector<long> m_values;
};

}  // namespace

void paintBAR93(OlmBarCodeX& bc) {
    Code93Painter p(bc);
    for (char32_t c : vb::toU32(bc.barcode())) p.draw(vb::toUtf8(c));
    p.finish();
}

void paintBAR93Ext(OlmBarCodeX& bc) {
    Code93Painter p(bc);
    for (char32_t c : vb::toU32(bc.barcode())) {
        if (c > 127) continue;
        const std::string& entry = item(code93FullAsciiTable(), static_cast<long>(c));
        // A three-character entry is a two-character table key followed by a one-character key,
        // drawn as two symbols.
        if (entry.size() == 3) {
            p.draw(entry.substr(0, 2));
            p.draw(entry.substr(2));
        } else {
            p.draw(entry);
        }
    }
    p.finish();
}

}  // namespace tools::BarCode93
