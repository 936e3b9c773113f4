#include "tools/BarCodabar.h"

#include "runtime/Strings.h"
#include "tools/OlmBarCodeTables.h"
#include "tools/OlmBarCodeX.h"

namespace tools::BarCodabar {

using namespace OlmBarCodeTables;

namespace {

// A character's seven widths and the narrow gap after it; a start character the table lacks
// is subscript out of range (9).
void drawValue(OlmBarCodeX& bc, long k) { bc.paintChar("bwbwbwbw", pattern(codabarTable(), k) + "n"); }

}  // namespace

void paintCODABAR(OlmBarCodeX& bc) {
    const int start = findChar(codabarTable(), 20, bc.barCODABARStartChar());
    const int stop = findChar(codabarTable(), 20, bc.barCODABARStopChar());
    drawValue(bc, start);
    long sum = start + stop;
    for (char32_t c : vb::toU32(bc.barcode())) {
        const int k = findChar(codabarTable(), 20, vb::toUtf8(c));
        if (k < 0) continue;
        drawValue(bc, k);
        sum += k;
    }
    if (bc.barcheckCharacter()) {
        const long check = (16 - sum % 16) % 16;
        drawValue(bc, check);
        bc.state().humanText = bc.barcode() + item(codabarTable(), 2 * check);
    }
    bc.paintChar("bwbwbwb", pattern(codabarTable(), stop));
}

}  // namespace tools::BarCodabar
