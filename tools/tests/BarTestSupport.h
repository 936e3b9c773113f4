#pragma once
// Helpers of the barcode tests: the bars of a picture row, the modules of another encoder (zint)
// and the text an independent decoder (zxing) reads from a bitmap file.
#include <string>
#include <vector>

#include <QImage>

#include "tools/OlmBarCodeX.h"

namespace bartest {

struct Run {
    bool black;
    int width;
};

// Runs of one row from the first to the last bar pixel.
std::vector<Run> runs(const QImage& image, int row);
// The runs as widths in modules ("2112...": one digit a run).
std::string moduleWidths(const std::vector<Run>& runs, int module);
// The runs as "n" (one module) and "w" (more).
std::string narrowWide(const std::vector<Run>& runs, int module);
// The same of zint's modules: row of encoded_data of a symbol of the given symbology.
std::vector<Run> zintRuns(int symbology, int option2, const std::string& data, int row = 0);

// Code 128 symbol values of a picture row: start, data, check; the stop is checked and dropped.
std::vector<int> code128Values(const QImage& image, int row, int module);

struct Decoded {
    bool ok = false;
    std::string text;
    std::string symbologyIdentifier;
};
// Reads a bitmap file with zxing; the format is zxing's name ("Code128", "EAN-13", ...).
Decoded decodeFile(const std::string& path, const std::string& format, bool code39Extended = false,
                   bool validateCode39 = false, bool requireAddOn = false);

// A PDF417 symbol read with zxing: its bytes and, for a Macro PDF417 segment, its place (from 0)
// in a sequence of the given size (-1 for a plain symbol).
struct DecodedBlock {
    bool ok = false;
    std::string bytes;
    int index = -1, size = -1;
    std::string id;
};
DecodedBlock decodePdf417(const std::string& path);

}  // namespace bartest
