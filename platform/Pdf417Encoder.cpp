#include "platform/Pdf417Encoder.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/Files.h"

namespace platform {

namespace {

constexpr int kMaxColumns = 30;
constexpr int kMinRows = 3, kMaxRows = 90;
constexpr int kQuietModules = 2;

struct ZintDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using ZintPtr = std::unique_ptr<zint_symbol, ZintDeleter>;

// Data columns of an encoded symbol: each row holds a start and a stop pattern, two row
// indicators and the data columns, 17 modules each (the stop pattern has 18).
int dataColumns(const zint_symbol* s) { return (s->width - 69) / 17; }

// Each row is 5 modules high, above the standard's least (3), so that a scan a little skewed or
// soft still finds every row.
constexpr float kRowModules = 5;

// The printed size the picture's stored resolution gives it: a module 1/60 inch (24 twips,
// a whole number of dots at 300, 600, 1200 and 1440 dpi), or less when the symbol would then be
// larger than the frame the form gives it, 4800 twips wide (3 1/3 inches) and 2500 high: a
// symbol is never printed larger.
constexpr double kTwipsPerModule = 24, kMaxWidthTwips = 4800, kMaxHeightTwips = 2500;

// That resolution in pixels per metre for a picture of width x height pixels.
uint32_t pixelsPerMetre(double width, double height, double pixelsPerModule) {
    const double twipsPerPixel =
        std::min({kTwipsPerModule / pixelsPerModule, kMaxWidthTwips / width, kMaxHeightTwips / height});
    return static_cast<uint32_t>(std::lround(1440.0 / twipsPerPixel / 0.0254));
}

void putWord(std::string& bytes, size_t at, uint32_t value, int size = 4) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The symbol's raster (one byte a pixel, '1' dark) as a 1-bit bitmap file, laid out as the
// library writes one: a 54-byte header with that resolution, white at index 0 and black at 1,
// rows from the bottom each padded to four bytes.
std::string bitmapFile(const zint_symbol& z, double pixelsPerModule) {
    const int width = z.bitmap_width, height = z.bitmap_height;
    const size_t row = 4 * ((static_cast<size_t>(width) + 31) / 32), offset = 54 + 8;
    std::string bytes(offset + row * height, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    putWord(bytes, 2, static_cast<uint32_t>(bytes.size()));
    putWord(bytes, 10, static_cast<uint32_t>(offset));
    putWord(bytes, 14, 40);
    putWord(bytes, 18, static_cast<uint32_t>(width));
    putWord(bytes, 22, static_cast<uint32_t>(height));
    putWord(bytes, 26, 1, 2);
    putWord(bytes, 28, 1, 2);
    const uint32_t perMetre = pixelsPerMetre(width, height, pixelsPerModule);
    putWord(bytes, 38, perMetre);
    putWord(bytes, 42, perMetre);
    putWord(bytes, 46, 2);
    putWord(bytes, 50, 2);
    putWord(bytes, 54, 0xFFFFFF);
    for (int y = 0; y < height; ++y) {
        const unsigned char* pixels = z.bitmap + static_cast<size_t>(height - 1 - y) * width;
        char* bits = bytes.data() + offset + row * y;
        for (int x = 0; x < width; ++x)
            if (pixels[x] == '1') bits[x >> 3] = static_cast<char>(bits[x >> 3] | (0x80 >> (x & 7)));
    }
    return bytes;
}

}  // namespace

struct Pdf417Encoder::Symbol {
    ZintPtr z;
};

int16_t Pdf417Encoder::setDimType(int16_t type) {
    m_dimensions = type == 0;
    return m_dimensions ? 1 : 0;
}

int16_t Pdf417Encoder::setRowCol(int16_t rows, int16_t columns) {
    if (rows < kMinRows || rows > kMaxRows || columns < 0 || columns > kMaxColumns) return 0;
    m_rows = rows;
    m_columns = columns;
    return 1;
}

int16_t Pdf417Encoder::setEccPercent(int16_t percent) {
    if (percent < 0 || percent > 100) return 0;
    m_percent = percent;
    return 1;
}

void Pdf417Encoder::macroEnable() { m_macro = true; }

void Pdf417Encoder::macroBlockCount(int16_t count) { m_maxBlocks = count; }

int16_t Pdf417Encoder::makeFilenameObject(FileObject& object, int16_t mode, const std::string& path) {
    object = FileObject{};
    if (path.empty() || (mode != 1 && mode != 2)) return 0;
    if (mode == 1 && !isFile(path)) return 0;
    object.mode = mode;
    object.path = nativePath(path);
    return 1;
}

Pdf417Encoder::Symbol* Pdf417Encoder::build(const std::string& data, int index, int count) const {
    // The lowest level whose correction codewords reach the share asked of the data codewords
    // (padding included) in a symbol of the rows asked. The same block with the same settings
    // gets the same level: the levels below the one last found for it are not tried again.
    const Intento intento{data, m_fileId, index, count, m_rows, m_columns, m_percent};
    const int desde = m_ultimoNivel >= 0 && m_ultimoIntento == intento ? m_ultimoNivel : 0;
    for (int level = desde; level <= 8; ++level) {
        ZintPtr z(ZBarcode_Create());
        if (!z) return nullptr;
        z->symbology = BARCODE_PDF417;
        z->input_mode = DATA_MODE;
        z->warn_level = WARN_FAIL_ALL;  // a symbol with more rows than asked is no fit
        z->option_1 = level;
        z->option_2 = m_columns;
        z->option_3 = m_rows;
        z->height = kRowModules * static_cast<float>(m_rows);
        if (count >= 2) {
            z->structapp.index = index;
            z->structapp.count = count;
            std::snprintf(z->structapp.id, sizeof z->structapp.id, "%s", m_fileId.c_str());
        }
        const int rc = ZBarcode_Encode(z.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                       static_cast<int>(data.size()));
        if (rc != 0 || z->rows != m_rows) continue;
        const int cols = dataColumns(z.get());
        if (cols < 1 || cols > kMaxColumns) continue;
        const long correction = 2L << level;
        const long dataCodewords = static_cast<long>(z->rows) * cols - correction;
        if (correction * 100 >= static_cast<long>(m_percent) * dataCodewords) {
            m_ultimoIntento = intento;
            m_ultimoNivel = level;
            return new Symbol{std::move(z)};
        }
    }
    return nullptr;
}

bool Pdf417Encoder::fits(const std::string& data, int index, int count) const {
    std::unique_ptr<Symbol> s(build(data, index, count));
    return s != nullptr;
}

bool Pdf417Encoder::split(const std::string& data, std::vector<std::string>& blocks) const {
    blocks.clear();
    if (fits(data, 1, 1)) {
        blocks.push_back(data);
        return true;
    }
    if (!m_macro) return false;
    // The control block of each segment carries the segment count: cut again with the count
    // found until it no longer changes.
    int count = 2;
    for (int round = 0; round < 4; ++round) {
        blocks.clear();
        size_t pos = 0;
        while (pos < data.size()) {
            const int index = static_cast<int>(blocks.size()) + 1;
            const int total = std::max(count, index);  // a segment's number never exceeds the count
            size_t lo = 0, hi = data.size() - pos;
            while (lo < hi) {  // the longest run of bytes that fits
                const size_t mid = lo + (hi - lo + 1) / 2;
                if (fits(data.substr(pos, mid), index, total))
                    lo = mid;
                else
                    hi = mid - 1;
            }
            if (lo == 0) return false;
            blocks.push_back(data.substr(pos, lo));
            pos += lo;
            if (blocks.size() > 99999) return false;
        }
        if (static_cast<int>(blocks.size()) == count) return true;
        count = std::max(2, static_cast<int>(blocks.size()));
    }
    return false;
}

int16_t Pdf417Encoder::encode(FileObject& input, int16_t flags) {
    (void)flags;
    if (input.mode != 1 || !m_dimensions || m_rows == 0 || m_percent < 0) return -1;
    if (input.blocks.empty() && input.next == 0) {
        std::string data;
        if (!readFileBytes(input.path, data)) return -1;
        // One file identifier for the segments of one payload, from its bytes.
        unsigned long h = 5381;
        for (unsigned char c : data) h = h * 33 + c;
        char id[16];
        std::snprintf(id, sizeof id, "%03lu%03lu", h % 900, (h / 900) % 900);
        m_fileId = id;
        if (!split(data, input.blocks)) {
            m_lastCount = 0;
            return -1;
        }
        m_lastCount = static_cast<int16_t>(input.blocks.size());
        if (m_maxBlocks > 0 && m_lastCount > m_maxBlocks) return -1;
    }
    if (input.next >= input.blocks.size()) return 0;
    m_current = input.blocks[input.next];
    m_currentIndex = static_cast<int>(++input.next);
    m_currentCount = static_cast<int>(input.blocks.size());
    return static_cast<int16_t>(m_currentIndex);
}

void Pdf417Encoder::abort(FileObject& object) { object = FileObject{}; }

int16_t Pdf417Encoder::outputAsBitmapFiles(int32_t options, int16_t reserved) {
    (void)reserved;
    const int32_t kind = options & 0xFFFF, scale = (options >> 16) & 0xFFFF;
    if (kind != 1 || scale < 50 || scale > 1000) return 0;
    m_scale = static_cast<int16_t>(scale);
    return 1;
}

int16_t Pdf417Encoder::makeImage(FileObject& output, int32_t& info) {
    info = 0;
    if (output.mode != 2 || m_scale == 0 || m_currentIndex == 0) return 1;
    std::unique_ptr<Symbol> s(build(m_current, m_currentIndex, m_currentCount));
    if (!s) return 2;
    zint_symbol* z = s->z.get();
    const int width = z->width;
    z->scale = static_cast<float>(m_scale) / 100.0f;
    z->whitespace_width = kQuietModules;
    z->whitespace_height = kQuietModules;
    // The raster made in memory, one byte a pixel, and written whole or not at all.
    z->output_options |= OUT_BUFFER_INTERMEDIATE;
    if (ZBarcode_Buffer(z, 0) != 0 || !z->bitmap) return 3;
    // The library draws a module 2 pixels wide at scale 1.
    const std::string bytes = bitmapFile(*z, 2.0 * z->scale);
    if (writeWorkFile(output.path, bytes.data(), bytes.size()) != 0) return 3;
    info = width;
    return 0;
}

}  // namespace platform
