/*
 * Turns barcode pictures into values that tests can compare. A picture row and a zint symbol both
 * become a list of dark and light pixels and pass through the same run builder, so the two can be
 * compared as width texts or as narrow and wide. Code 128 values are read from those widths. The
 * decode functions take the longer way: they load a saved bitmap, turn it to grey and let zxing
 * read it. A Qt application object is registered here too and lives from before the first test
 * until after the last.
 */
#include "BarTestSupport.h"

#include <stdexcept>

#include <QGuiApplication>
// Has to stand before the zxing header: it makes Result::text() a UTF-8 std::string, which the
// assignment to Decoded::text needs.
#define ZX_USE_UTF8 1
#include <ReadBarcode.h>
#include <gtest/gtest.h>
#include <zint.h>

#include "tools/OlmBarCodeTables.h"

namespace bartest {

namespace {

// Text drawing needs fonts, which need an application object.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Static, because QGuiApplication keeps referring to argc and argv for as long as it
        // exists.
        static int argc = 1;
        static char name[] = "tools_tests";
        static char* argv[] = {name, nullptr};
        m_app = new QGuiApplication(argc, argv);
    }
    void TearDown() override { delete m_app; }

private:
    QGuiApplication* m_app = nullptr;
};

// Registered while the program's globals are set up, before the tests run. GoogleTest owns the
// environment and deletes it.
[[maybe_unused]] ::testing::Environment* const kGui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Light pixels at both ends are dropped, so a result starts and ends with a bar and even positions
// are bars. Light, dark, dark, light, dark, light gives 2, 1, 1; an all-light row gives an empty
// list.
std::vector<Run> runsOf(const std::vector<bool>& pixels) {
    std::vector<Run> r;
    size_t first = 0, last = pixels.size();
    while (first < pixels.size() && !pixels[first]) ++first;
    while (last > first && !pixels[last - 1]) --last;
    for (size_t i = first; i < last; ++i) {
        if (r.empty() || r.back().black != pixels[i]) r.push_back(Run{pixels[i], 0});
        ++r.back().width;
    }
    return r;
}

}  // namespace

std::vector<Run> runs(const QImage& image, int row) {
    std::vector<bool> pixels;
    for (int x = 0; x < image.width(); ++x) pixels.push_back(qGray(image.pixel(x, row)) < 128);
    return runsOf(pixels);
}

// The division drops a remainder. Callers that cut the text by position need runs under ten
// modules, since a longer one takes two digits.
std::string moduleWidths(const std::vector<Run>& runs, int module) {
    std::string s;
    for (const Run& r : runs) s += std::to_string(r.width / module);
    return s;
}

std::string narrowWide(const std::vector<Run>& runs, int module) {
    std::string s;
    for (const Run& r : runs) s += r.width > module ? 'w' : 'n';
    return s;
}

std::vector<Run> zintRuns(int symbology, int option2, const std::string& data, int row) {
    zint_symbol* s = ZBarcode_Create();
    s->symbology = symbology;
    s->option_2 = option2;
    const int rc =
        ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    std::vector<bool> modules;
    // Modules are packed eight to a byte, lowest bit first: module 10 is bit 2 of byte 1. Codes
    // below ZINT_ERROR are warnings, and their symbol is used.
    if (rc < ZINT_ERROR)
        for (int x = 0; x < s->width; ++x) modules.push_back((s->encoded_data[row][x >> 3] >> (x & 7)) & 1);
    ZBarcode_Delete(s);
    // Thrown after the symbol has been freed, so nothing leaks.
    if (rc >= ZINT_ERROR) throw std::runtime_error("zint refused " + data);
    return runsOf(modules);
}

std::vector<int> code128Values(const QImage& image, int row, int module) {
    const std::string w = moduleWidths(runs(image, row), module);
    std::vector<int> values;
    if (w.size() < 7 || w.substr(w.size() - 7) != "2331112") return {-1};
    const auto& table = tools::OlmBarCodeTables::code128PatternTable().entries;
    // Symbols are six runs each; the bound leaves out the seven runs of the stop. With start,
    // check and stop there are 19 runs, and the loop stops at 12.
    for (size_t i = 0; i + 7 < w.size(); i += 6) {
        const std::string p = w.substr(i, 6);
        int v = -1;
        for (size_t k = 0; k < table.size(); ++k)
            if (table[k] == p) v = static_cast<int>(k);
        // The start patterns are matched apart from the table; a pattern found nowhere stays -1.
        if (p == "211412") v = 103;
        if (p == "211214") v = 104;
        if (p == "211232") v = 105;
        values.push_back(v);
    }
    return values;
}

Decoded decodeFile(const std::string& path, const std::string& format, bool code39Extended, bool validateCode39,
                   bool requireAddOn) {
    QImage image(QString::fromStdString(path), "BMP");
    Decoded d;
    if (image.isNull()) return d;
    image = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormatFromString(format));
    hints.setTryHarder(true);
    hints.setTryCode39ExtendedMode(code39Extended);
    hints.setValidateCode39CheckSum(validateCode39);
    hints.setReturnCodabarStartEnd(true);
    if (requireAddOn) hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Require);
    // The view only points at the image's pixels, so the image must live until the read is done.
    // Qt pads rows to four bytes, hence the explicit row length.
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(image.bytesPerLine()));
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    d.ok = r.isValid();
    d.text = r.text();
    d.symbologyIdentifier = r.symbologyIdentifier();
    return d;
}

DecodedBlock decodePdf417(const std::string& path) {
    QImage image(QString::fromStdString(path), "BMP");
    DecodedBlock d;
    if (image.isNull()) return d;
    image = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    hints.setTryHarder(true);
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(image.bytesPerLine()));
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    d.ok = r.isValid();
    // Takes the raw bytes, not the text, so binary content is not changed by a character set
    // conversion.
    d.bytes.assign(r.bytes().begin(), r.bytes().end());
    d.index = r.sequenceIndex();
    d.size = r.sequenceSize();
    d.id = r.sequenceId();
    return d;
}

}  // namespace bartest
