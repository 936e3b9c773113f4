#include "platform/Pdf417Encoder.h"

#include <fcntl.h>
#include <unistd.h>
#include <zint.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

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

// Writes that resolution into the header of the bitmap file the library wrote (which stores
// none): pixels per metre across and down at bytes 38 and 42, little-endian, from the width at
// byte 18, the height at byte 22 and the pixels per module. Only those eight bytes are written,
// in place: the rest of the file stays as the library wrote it.
bool storeResolution(const std::string& path, double pixelsPerModule) {
    std::string bytes;
    if (!readFileBytes(path, bytes) || bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return false;
    auto word = [&](int at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const double width = word(18), height = std::abs(static_cast<int32_t>(word(22)));
    if (width <= 0 || height <= 0) return false;
    const double twipsPerPixel =
        std::min({kTwipsPerModule / pixelsPerModule, kMaxWidthTwips / width, kMaxHeightTwips / height});
    const auto perMetre = static_cast<uint32_t>(std::lround(1440.0 / twipsPerPixel / 0.0254));
    char both[8];
    for (int i = 0; i < 4; ++i) both[i] = both[4 + i] = static_cast<char>((perMetre >> (8 * i)) & 0xFF);
    const int fd = openOwnFile(path, 0);
    if (fd < 0) return false;
    const bool ok = ::pwrite(fd, both, sizeof both, 38) == static_cast<ssize_t>(sizeof both);
    return ::close(fd) == 0 && ok;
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
    // The library picks the picture's kind from the name's ending: write beside the target
    // under a ".bmp" name, then rename it over the target.
    const std::string tmp = output.path + ".part.bmp";
    std::snprintf(z->outfile, sizeof z->outfile, "%s", tmp.c_str());
    if (tmp.size() >= sizeof z->outfile || ZBarcode_Print(z, 0) != 0) {
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        return 3;
    }
    std::error_code ec;
    if (!storeResolution(tmp, 2.0 * z->scale)) {  // the library draws a module 2 pixels wide at scale 1
        std::filesystem::remove(tmp, ec);
        return 3;
    }
    std::filesystem::rename(tmp, output.path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return 4;
    }
    info = width;
    return 0;
}

}  // namespace platform
