/*
 * Draws Code 39 symbols, plain or full ASCII. Code39Painter paints the opening "*" when
 * constructed, draw adds characters and their values, and finish adds the optional modulo-43 check
 * character and the closing "*".
 */
#include "tools/BarCode39.h"

#include "runtime/Strings.h"
#include "tools/Int16.h"
#include "tools/OlmBarCodeTables.h"
#include "tools/OlmBarCodeX.h"

namespace tools::BarCode39 {

using namespace OlmBarCodeTables;

namespace {

// Draws Code 39 characters, each followed by the unpainted gap, and keeps the sum of their values.
class Code39Painter {
public:
    explicit Code39Painter(OlmBarCodeX& bc) : m_bc(bc) {
        const I16 gap = I16(bc.Isize()) * bc.Xsize();
        // A zero gap becomes 1, so neighbouring characters stay separated.
        m_gap = gap.v() == 0 ? 1 : gap.v();
        drawValue(findChar(code39Table(), 44, "*"));
    }

    // Draws a character the table holds and counts it; others are skipped.
    void draw(const std::string& key) {
        const int k = findChar(code39Table(), 44, key);
        if (k < 0) return;
        drawValue(k);
        m_sum += k;
    }

    void finish() {
        if (m_bc.barcheckCharacter()) {
            const long check = m_sum % 43;
            drawValue(check);
            // A character's text sits at entry 2 * value of the table.
            m_bc.state().humanText = m_bc.barcode() + item(code39Table(), 2 * check);
        }
        // Painted directly, as no gap follows the last character.
        m_bc.paintChar("bwbwbwbwb", pattern(code39Table(), findChar(code39Table(), 44, "*")));
    }

private:
    void drawValue(long k) {
        m_bc.paintChar("bwbwbwbwb", pattern(code39Table(), k));
        OlmBarCodeX::State& st = m_bc.state();
        st.penX = (I16(st.penX) + m_gap).v();
    }

    OlmBarCodeX& m_bc;
    int16_t m_gap;
    long m_sum = 0;
};

}  // namespace

void paintBAR39(OlmBarCodeX& bc) {
    Code39Painter p(bc);
    for (char32_t c : vb::toU32(bc.barcode())) p.draw(vb::toUtf8(c));
    p.finish();
}

void paintBAR39Ext(OlmBarCodeX& bc) {
    Code39Painter p(bc);
    for (char32_t c : vb::toU32(bc.barcode())) {
        // The full-ASCII table is indexed by character code, so codes above 127 are skipped.
        if (c > 127) continue;
        // One ASCII character may expand to several Code 39 characters, each counted in the check
        // sum.
        for (char part : item(code39FullAsciiTable(), static_cast<long>(c))) p.draw(std::string(1, part));
    }
    p.finish();
}

}  // namespace tools::BarCode39
