#include "tools/BarCode11.h"

#include <vector>

#include "runtime/Strings.h"
#include "tools/OlmBarCodeTables.h"
#include "tools/OlmBarCodeX.h"

namespace tools::BarCode11 {

using namespace OlmBarCodeTables;

namespace {

// A character's five widths and the narrow gap after it.
void drawValue(OlmBarCodeX& bc, long k) { bc.paintChar("bwbwbw", pattern(code11Table(), k) + "n"); }

}  // namespace

void paintCODE11(OlmBarCodeX& bc) {
    bc.paintChar("bwbwbw", "nnwwnn");
    std::vector<long> values;
    for (char32_t c : vb::toU32(bc.barcode())) {
        const int k = findChar(code11Table(), 11, vb::toUtf8(c));
        if (k < 0) continue;
        drawValue(bc, k);
        values.push_back(k);
    }
    if (bc.barcheckCharacter()) {
        // Weights from the rightmost character: 1 to 10 for C; for K, C weighs 1 and the data 2 to 9, 1, ...
        long c = 0, k = 0;
        const size_t n = values.size();
        for (size_t j = 1; j <= n; ++j) {
            c += values[n - j] * static_cast<long>((j - 1) % 10 + 1);
            k += values[n - j] * static_cast<long>(j % 9 + 1);
        }
        c %= 11;
        drawValue(bc, c);
        std::string human = bc.barcode() + item(code11Table(), 2 * c);
        if (vb::Len(bc.barcode()) > 10) {
            k = (k + c) % 11;
            drawValue(bc, k);
            human += item(code11Table(), 2 * k);
        }
        bc.state().humanText = human;
    }
    bc.paintChar("bwbwb", "nnwwn");
}

}  // namespace tools::BarCode11
