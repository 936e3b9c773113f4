#include "platform/PkwareDcl.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/Files.h"

namespace platform {

namespace {

// The format's fixed code tables, as code lengths in symbol order. Codes are canonical over
// these lengths, inverted, and sent from their top bit down.

// Copy lengths: base length and extra bits of each length symbol; symbol 15 with all extra
// bits set (519) is the end code.
constexpr std::array<uint8_t, 16> kLenCodeLen = {2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7};
constexpr std::array<uint16_t, 16> kLenBase = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
constexpr std::array<uint8_t, 16> kLenExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr unsigned kEndLength = 519;
constexpr unsigned kMaxLength = 518;

// High six bits of a copy distance.
constexpr std::array<uint8_t, 64> kDistCodeLen = {2, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
                                                  7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
                                                  7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};

// Literals of the ASCII coding.
constexpr std::array<uint8_t, 256> kLitCodeLen = {
    11, 12, 12, 12, 12, 12, 12, 12, 12, 8,  7,  12, 12, 7,  12, 12,   // 0x00
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 13, 12, 12, 12, 12, 12,   // 0x10
    4,  10, 8,  12, 10, 12, 10, 8,  7,  7,  8,  9,  7,  6,  7,  8,    // 0x20
    7,  6,  7,  7,  7,  7,  8,  7,  7,  8,  8,  12, 11, 7,  9,  11,   // 0x30
    12, 6,  7,  6,  6,  5,  7,  8,  8,  6,  11, 9,  6,  7,  6,  6,    // 0x40
    7,  11, 6,  6,  6,  7,  9,  8,  9,  9,  11, 8,  11, 9,  12, 8,    // 0x50
    12, 5,  6,  6,  6,  5,  6,  6,  6,  5,  11, 7,  5,  6,  5,  5,    // 0x60
    6,  10, 5,  5,  5,  5,  8,  7,  8,  8,  10, 11, 11, 12, 12, 12,   // 0x70
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,   // 0x80
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,   // 0x90
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,   // 0xA0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,   // 0xB0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,   // 0xC0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,   // 0xD0
    13, 12, 13, 13, 13, 12, 13, 13, 13, 12, 13, 13, 13, 13, 12, 13,   // 0xE0
    13, 13, 12, 12, 12, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13};  // 0xF0

// Stream codes of a table: the value whose low bit is sent first.
template <size_t N>
std::array<uint16_t, N> streamCodes(const std::array<uint8_t, N>& lengths) {
    std::array<unsigned, 16> count{};
    for (uint8_t l : lengths) ++count[l];
    std::array<unsigned, 16> next{};
    unsigned code = 0;
    for (unsigned len = 1; len < 16; ++len) {
        code = (code + count[len - 1]) << 1;
        next[len] = code;
    }
    std::array<uint16_t, N> out{};
    for (size_t s = 0; s < N; ++s) {
        unsigned len = lengths[s];
        unsigned canon = next[len]++;
        unsigned inverted = ~canon & ((1u << len) - 1);
        unsigned rev = 0;
        for (unsigned b = 0; b < len; ++b) rev |= ((inverted >> (len - 1 - b)) & 1u) << b;
        out[s] = static_cast<uint16_t>(rev);
    }
    return out;
}

// Decoding table over the next `Bits` bits of the stream: symbol and code length.
template <size_t N, unsigned Bits>
struct DecodeTable {
    struct Entry {
        uint16_t symbol;
        uint8_t length;
    };
    std::array<Entry, (1u << Bits)> entries{};
    explicit DecodeTable(const std::array<uint8_t, N>& lengths) {
        auto codes = streamCodes(lengths);
        for (size_t s = 0; s < N; ++s)
            for (unsigned x = codes[s]; x < (1u << Bits); x += 1u << lengths[s])
                entries[x] = {static_cast<uint16_t>(s), lengths[s]};
    }
};

struct Tables {
    std::array<uint16_t, 16> lenCode = streamCodes(kLenCodeLen);
    std::array<uint16_t, 64> distCode = streamCodes(kDistCodeLen);
    std::array<uint16_t, 256> litCode = streamCodes(kLitCodeLen);
    DecodeTable<16, 7> lenTable{kLenCodeLen};
    DecodeTable<64, 8> distTable{kDistCodeLen};
    DecodeTable<256, 13> litTable{kLitCodeLen};
};

const Tables& tables() {
    static const Tables t;
    return t;
}

unsigned lengthSymbol(unsigned len) {
    if (len == 2) return 1;
    if (len == 3) return 0;
    if (len <= 9) return len - 2;
    unsigned s = 15;
    while (kLenBase[s] > len) --s;
    return s;
}

unsigned dictBitsOf(unsigned dictSize) {
    switch (dictSize) {
    case 1024: return 4;
    case 2048: return 5;
    case 4096: return 6;
    default: return 0;
    }
}

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : m_out(out) {}
    void put(unsigned value, unsigned bits) {
        m_buf |= static_cast<uint64_t>(value & ((1u << bits) - 1)) << m_cnt;
        m_cnt += bits;
        while (m_cnt >= 8) {
            m_out.push_back(static_cast<uint8_t>(m_buf));
            m_buf >>= 8;
            m_cnt -= 8;
        }
    }
    void flush() {
        if (m_cnt > 0) m_out.push_back(static_cast<uint8_t>(m_buf));
        m_buf = 0;
        m_cnt = 0;
    }

private:
    std::vector<uint8_t>& m_out;
    uint64_t m_buf = 0;
    unsigned m_cnt = 0;
};

struct TruncatedStream {};
struct SourceFailed {};

class BitReader {
public:
    BitReader(const uint8_t* p, size_t n) : m_p(p), m_n(n) {}
    // Over what a source gives, a piece at a time.
    explicit BitReader(const DclSource& source) : m_p(nullptr), m_n(0), m_source(&source) {}
    // The next bits without taking them; zeros past the end.
    unsigned peek(unsigned bits) {
        fill();
        return static_cast<unsigned>(m_buf & ((1u << bits) - 1));
    }
    void skip(unsigned bits) {
        fill();
        if (bits > m_cnt) throw TruncatedStream{};
        m_buf >>= bits;
        m_cnt -= bits;
    }
    unsigned get(unsigned bits) {
        unsigned v = peek(bits);
        skip(bits);
        return v;
    }
    template <size_t N, unsigned Bits>
    unsigned decode(const DecodeTable<N, Bits>& t) {
        const auto& e = t.entries[peek(Bits)];
        skip(e.length);
        return e.symbol;
    }

private:
    void fill() {
        while (m_cnt <= 56 && (m_pos < m_n || more())) {
            m_buf |= static_cast<uint64_t>(m_p[m_pos++]) << m_cnt;
            m_cnt += 8;
        }
    }
    // The source's next piece; false at its end.
    bool more() {
        if (m_source == nullptr) return false;
        if (!m_own) m_own = std::make_unique<uint8_t[]>(kPiece);
        const ptrdiff_t k = (*m_source)(m_own.get(), kPiece);
        if (k < 0) throw SourceFailed{};
        if (k == 0) {
            m_source = nullptr;
            return false;
        }
        m_p = m_own.get();
        m_n = static_cast<size_t>(k);
        m_pos = 0;
        return true;
    }
    static constexpr size_t kPiece = 1 << 16;
    const uint8_t* m_p;
    size_t m_n;
    size_t m_pos = 0;
    uint64_t m_buf = 0;
    unsigned m_cnt = 0;
    const DclSource* m_source = nullptr;
    std::unique_ptr<uint8_t[]> m_own;
};

// Match finder: chains of earlier positions with the same three bytes, and the last position
// of each byte pair for the short copies (length 2 reaches 256 bytes back only).
// Places are held as Pos: 32 bits for a text under 2 GB, which halves the tables the search
// walks through. The text is held whole, or, from a source, as a window that keeps the
// dictionary's reach behind the place being coded and two copies' length ahead of it; places are
// counted from the start of the text either way, so both give the same stream.
template <class Pos>
class Imploder {
public:
    Imploder(const uint8_t* d, size_t n, DclMode mode, unsigned dictBits, std::vector<uint8_t>& out)
        : m_d(d),
          m_n(n),
          m_eof(true),
          m_ascii(mode == DclMode::Ascii),
          m_dictBits(dictBits),
          m_dictSize(64u << dictBits),
          m_head(searchTables().head),
          m_prev(searchTables().prev),
          m_last2(searchTables().last2),
          m_out(out),
          m_bw(out) {}
    // Over what source gives (at most limit bytes), the stream handed to sink a piece at a time.
    Imploder(const DclSource& source, uint64_t limit, const DclSink& sink, DclMode mode, unsigned dictBits,
             std::vector<uint8_t>& out)
        : Imploder(nullptr, 0, mode, dictBits, out) {
        m_own = std::make_unique<uint8_t[]>(kWindow);
        m_d = m_own.get();
        m_eof = false;
        m_siguiente = 0;
        m_source = &source;
        m_left = limit;
        m_sink = &sink;
    }
    ~Imploder() { clearTables(); }
    Imploder(const Imploder&) = delete;
    Imploder& operator=(const Imploder&) = delete;

    // Ok, or why the source or the sink stopped it.
    DclResult run() {
        const Tables& t = tables();
        size_t pos = 0;
        // The copy found at pos by the lazy step before: nothing was inserted since, so it stands.
        std::optional<Match> hallada;
        for (;;) {
            // One look a step: the window moves on, and what was coded goes to the sink, only
            // when the place comes near the end of what was read.
            if (pos >= m_siguiente) {
                if (!refill(pos)) return DclResult::ReadSource;
                if (!drain()) return DclResult::WriteTarget;
                m_siguiente = m_eof ? SIZE_MAX : m_n - kAhead;
            }
            if (pos >= m_n) break;
            Match m = hallada ? *hallada : find(pos);
            hallada.reset();
            insert(pos);
            if (m.len >= 2 && gain(pos, m) > 0) {
                // One step of lazy matching: a literal here pays when the next copy saves more
                // (not tried after a long copy, which a longer one would hardly better).
                if (m.len < kLazy && pos + 1 < m_n) {
                    Match next = find(pos + 1);
                    if (next.len > m.len && gain(pos + 1, next) > gain(pos, m)) {
                        literal(pos++);
                        hallada = next;
                        continue;
                    }
                }
                copy(m);
                for (size_t p = pos + 1; p < pos + m.len; ++p) insert(p);
                pos += m.len;
            } else {
                literal(pos++);
            }
        }
        // End code: a copy of length 519.
        m_bw.put(1, 1);
        m_bw.put(t.lenCode[15], kLenCodeLen[15]);
        m_bw.put(kEndLength - kLenBase[15], kLenExtra[15]);
        m_bw.flush();
        return m_sink && !drain() ? DclResult::WriteTarget : DclResult::Ok;
    }

private:
    static constexpr size_t kHashSize = 1u << 15;
    static constexpr size_t kRing = 8192;
    // The search's effort, as a general-purpose deflater spends it at a middle level: at most
    // kMaxChain earlier places, a copy of kNice bytes taken at once, no lazy step after kLazy.
    static constexpr int kMaxChain = 32;
    static constexpr unsigned kNice = 32;
    static constexpr unsigned kLazy = 16;

    // A source's window: the dictionary's reach and a piece read at a time; kAhead bytes past the
    // place being coded are always read, or the text's end.
    static constexpr size_t kPiece = size_t{1} << 20;
    static constexpr size_t kWindow = kPiece + 8192;
    static constexpr size_t kAhead = 2 * kMaxLength + 8;

    struct Match {
        unsigned len = 0;
        unsigned dist = 0;
    };

    // The search's tables, kept by each thread from one run to the next: a run finds them empty
    // (-1 throughout) and leaves them so by clearing only the entries it set, which costs far
    // less than filling 800 KB afresh for a short text.
    struct SearchTables {
        std::vector<Pos> head = std::vector<Pos>(kHashSize, -1);
        std::vector<Pos> prev = std::vector<Pos>(kRing, -1);
        std::vector<Pos> last2 = std::vector<Pos>(65536, -1);
    };
    static SearchTables& searchTables() {
        thread_local SearchTables t;
        return t;
    }
    void clearTables() {
        // A window that moved no longer holds the bytes the entries were set from.
        if (m_base > 0) {
            std::fill(m_head.begin(), m_head.end(), -1);
            std::fill(m_prev.begin(), m_prev.end(), -1);
            std::fill(m_last2.begin(), m_last2.end(), -1);
            return;
        }
        for (size_t p = 0; p + 1 < m_n; ++p) {
            if (p + 2 < m_n) m_head[hash3(p)] = -1;
            m_last2[pair(p)] = -1;
        }
        std::fill_n(m_prev.begin(), std::min(m_n, kRing), -1);
    }

    // The byte at place p of the text, and those after it.
    const uint8_t* at(size_t p) const { return m_d + (p - m_base); }
    unsigned hash3(size_t p) const {
        const uint8_t* b = at(p);
        return ((b[0] << 10) ^ (b[1] << 5) ^ b[2]) & (kHashSize - 1);
    }
    unsigned pair(size_t p) const { return (at(p)[0] << 8) | at(p)[1]; }

    // Moves the window on to keep the dictionary's reach behind pos, and reads on from the source.
    bool refill(size_t pos) {
        const size_t keep = std::max(m_base, pos > m_dictSize + 2 ? pos - m_dictSize - 2 : size_t{0});
        std::memmove(m_own.get(), m_own.get() + (keep - m_base), m_n - keep);
        m_base = keep;
        while (m_n - m_base < kWindow) {
            const size_t want = static_cast<size_t>(std::min<uint64_t>(kWindow - (m_n - m_base), m_left));
            const ptrdiff_t k = want == 0 ? 0 : (*m_source)(m_own.get() + (m_n - m_base), want);
            if (k < 0) return false;
            if (k == 0) {
                m_eof = true;
                break;
            }
            m_n += static_cast<size_t>(k);
            m_left -= static_cast<uint64_t>(k);
        }
        return true;
    }
    bool drain() {
        if (!m_out.empty() && !(*m_sink)(m_out.data(), m_out.size())) return false;
        m_out.clear();
        return true;
    }

    void insert(size_t p) {
        if (p + 2 < m_n) {
            unsigned h = hash3(p);
            m_prev[p & (kRing - 1)] = m_head[h];
            m_head[h] = static_cast<Pos>(p);
        }
        if (p + 1 < m_n) m_last2[pair(p)] = static_cast<Pos>(p);
    }

    // How many bytes from the start the two places share, up to limit: eight bytes at a time,
    // the first that differs found from the lowest set bit of their difference.
    static unsigned longitudComun(const uint8_t* a, const uint8_t* b, unsigned limit) {
        unsigned l = 0;
        if constexpr (std::endian::native == std::endian::little) {
            for (; l + 8 <= limit; l += 8) {
                uint64_t x, y;
                std::memcpy(&x, a + l, 8);
                std::memcpy(&y, b + l, 8);
                if (x != y) return l + static_cast<unsigned>(std::countr_zero(x ^ y)) / 8;
            }
        }
        while (l < limit && a[l] == b[l]) ++l;
        return l;
    }

    // Longest earlier copy of the bytes at p (p itself not yet inserted).
    Match find(size_t p) const {
        Match best;
        size_t limit = std::min<size_t>(kMaxLength, m_n - p);
        if (limit < 2) return best;
        if (limit >= 3) {
            Pos cand = m_head[hash3(p)];
            for (int chain = 0; cand >= 0 && chain < kMaxChain; ++chain) {
                size_t c = static_cast<size_t>(cand);
                if (c >= p) break;
                if (p - c > m_dictSize) break;
                if (at(c)[best.len] == at(p)[best.len] || best.len == 0) {
                    unsigned l = longitudComun(at(c), at(p), static_cast<unsigned>(limit));
                    if (l > best.len && l >= 3) {
                        best = {l, static_cast<unsigned>(p - c)};
                        if (l == limit || l >= kNice) break;
                    }
                }
                Pos nxt = m_prev[c & (kRing - 1)];
                if (nxt >= static_cast<Pos>(c)) break;  // overwritten ring slot
                cand = nxt;
            }
        }
        if (best.len < 3) {
            Pos c = m_last2[pair(p)];
            if (c >= 0 && static_cast<size_t>(c) < p && p - static_cast<size_t>(c) <= 256)
                best = {2, static_cast<unsigned>(p - static_cast<size_t>(c))};
        }
        return best;
    }

    unsigned literalBits(uint8_t b) const { return 1 + (m_ascii ? kLitCodeLen[b] : 8); }
    unsigned copyBits(const Match& m) const {
        unsigned s = lengthSymbol(m.len);
        unsigned dbits = m.len == 2 ? 2 : m_dictBits;
        return 1 + kLenCodeLen[s] + kLenExtra[s] + kDistCodeLen[(m.dist - 1) >> dbits] + dbits;
    }
    // Bits saved by the copy against literals.
    int gain(size_t p, const Match& m) const {
        // From 8 bytes on a copy (at most 28 bits) always beats the literals (at least 5 bits each).
        if (m.len >= 8) return static_cast<int>(5 * m.len) - static_cast<int>(copyBits(m));
        unsigned lit = 0;
        for (unsigned i = 0; i < m.len; ++i) lit += literalBits(at(p)[i]);
        return static_cast<int>(lit) - static_cast<int>(copyBits(m));
    }

    void literal(size_t p) {
        const Tables& t = tables();
        uint8_t b = *at(p);
        m_bw.put(0, 1);
        if (m_ascii)
            m_bw.put(t.litCode[b], kLitCodeLen[b]);
        else
            m_bw.put(b, 8);
    }
    void copy(const Match& m) {
        const Tables& t = tables();
        unsigned s = lengthSymbol(m.len);
        m_bw.put(1, 1);
        m_bw.put(t.lenCode[s], kLenCodeLen[s]);
        m_bw.put(m.len - kLenBase[s], kLenExtra[s]);
        unsigned dbits = m.len == 2 ? 2 : m_dictBits;
        unsigned d = m.dist - 1;
        m_bw.put(t.distCode[d >> dbits], kDistCodeLen[d >> dbits]);
        m_bw.put(d & ((1u << dbits) - 1), dbits);
    }

    // The window's bytes, the text's place of its first byte, and the end of what was read.
    const uint8_t* m_d;
    size_t m_base = 0;
    size_t m_n;
    bool m_eof;
    // The place from which the window is moved on next (never for a text held whole).
    size_t m_siguiente = SIZE_MAX;
    std::unique_ptr<uint8_t[]> m_own;
    const DclSource* m_source = nullptr;
    uint64_t m_left = 0;
    const DclSink* m_sink = nullptr;
    bool m_ascii;
    unsigned m_dictBits;
    size_t m_dictSize;
    std::vector<Pos>& m_head;
    std::vector<Pos>& m_prev;
    std::vector<Pos>& m_last2;
    std::vector<uint8_t>& m_out;
    BitWriter m_bw;
};

}  // namespace

std::vector<uint8_t> dclImplode(const uint8_t* data, size_t size, DclMode mode, unsigned dictSize) {
    unsigned dictBits = dictBitsOf(dictSize);
    std::vector<uint8_t> out;
    if (dictBits == 0) return out;
    out.reserve(size / 2 + 16);
    out.push_back(static_cast<uint8_t>(mode));
    out.push_back(static_cast<uint8_t>(dictBits));
    if (size <= static_cast<size_t>(INT32_MAX))
        Imploder<int32_t>(data, size, mode, dictBits, out).run();
    else
        Imploder<int64_t>(data, size, mode, dictBits, out).run();
    return out;
}

DclResult dclImplode(const DclSource& source, const DclSink& sink, DclMode mode, unsigned dictSize, uint64_t limit) {
    unsigned dictBits = dictBitsOf(dictSize);
    if (dictBits == 0) return DclResult::BadParameter;
    std::vector<uint8_t> out;
    out.reserve((size_t{1} << 20) + 64);
    out.push_back(static_cast<uint8_t>(mode));
    out.push_back(static_cast<uint8_t>(dictBits));
    try {
        if (limit <= static_cast<uint64_t>(INT32_MAX))
            return Imploder<int32_t>(source, limit, sink, mode, dictBits, out).run();
        return Imploder<int64_t>(source, limit, sink, mode, dictBits, out).run();
    } catch (const std::bad_alloc&) { return DclResult::WriteTarget; }
}

namespace {

// The stream after its two header bytes, handed to the sink as it is made.
DclResult explodeBits(BitReader& br, uint8_t coding, uint8_t dictBits, const DclSink& sink) {
    if (coding > 1) return DclResult::BadHeader;
    if (dictBits < 4 || dictBits > 6) return DclResult::BadHeader;
    const bool ascii = coding == 1;
    const Tables& t = tables();
    // The output is made in a buffer that keeps the last dictionary's worth of bytes before each
    // piece it hands on (a copy reaches at most that far back); the buffer is not zero-filled.
    constexpr size_t kWindow = 4096;
    constexpr size_t kPiece = size_t{1} << 20;
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[kWindow + kPiece]);
    uint8_t* const base = buffer.get();
    size_t n = 0;       // bytes in the buffer
    size_t handed = 0;  // bytes handed on before the buffer's first
    auto room = [&](size_t k) {
        if (n + k <= kWindow + kPiece) return true;
        if (!sink(base, n - kWindow)) return false;
        std::memmove(base, base + n - kWindow, kWindow);
        handed += n - kWindow;
        n = kWindow;
        return true;
    };
    try {
        for (;;) {
            if (br.get(1)) {
                unsigned s = br.decode(t.lenTable);
                unsigned len = kLenBase[s] + br.get(kLenExtra[s]);
                if (len == kEndLength) break;
                unsigned dbits = len == 2 ? 2 : dictBits;
                size_t dist = (static_cast<size_t>(br.decode(t.distTable)) << dbits) + br.get(dbits) + 1;
                if (dist > handed + n) return DclResult::BadData;
                if (!room(len)) return DclResult::WriteTarget;
                // Byte by byte: a copy may overlap its own output.
                uint8_t* o = base + n;
                const uint8_t* from = o - dist;
                for (unsigned i = 0; i < len; ++i) o[i] = from[i];
                n += len;
            } else {
                if (!room(1)) return DclResult::WriteTarget;
                base[n++] = static_cast<uint8_t>(ascii ? br.decode(t.litTable) : br.get(8));
            }
        }
    } catch (const TruncatedStream&) { return DclResult::Truncated; } catch (const SourceFailed&) {
        return DclResult::ReadSource;
    }
    if (n > 0 && !sink(base, n)) return DclResult::WriteTarget;
    return DclResult::Ok;
}

}  // namespace

DclResult dclExplode(const uint8_t* data, size_t size, const DclSink& sink) {
    if (size < 2) return size == 0 ? DclResult::BadHeader : DclResult::Truncated;
    BitReader br(data + 2, size - 2);
    return explodeBits(br, data[0], data[1], sink);
}

DclResult dclExplode(const DclSource& source, const DclSink& sink) {
    uint8_t header[2];
    size_t got = 0;
    while (got < 2) {
        const ptrdiff_t k = source(header + got, 2 - got);
        if (k < 0) return DclResult::ReadSource;
        if (k == 0) return got == 0 ? DclResult::BadHeader : DclResult::Truncated;
        got += static_cast<size_t>(k);
    }
    BitReader br(source);
    return explodeBits(br, header[0], header[1], sink);
}

DclResult dclExplode(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(std::min<size_t>(size, size_t{1} << 28) * 4);
    DclResult r = dclExplode(data, size, [&](const uint8_t* piece, size_t k) {
        out.insert(out.end(), piece, piece + k);
        return true;
    });
    if (r != DclResult::Ok) out.clear();
    return r;
}

DclResult dclImplodeFile(const std::string& source, const std::string& target, DclMode mode, unsigned dictSize) {
    if (dictBitsOf(dictSize) == 0) return DclResult::BadParameter;
    std::string data;
    if (!readFileBytes(source, data)) return DclResult::ReadSource;
    std::vector<uint8_t> out = dclImplode(reinterpret_cast<const uint8_t*>(data.data()), data.size(), mode, dictSize);
    if (!writeFileBytes(target, std::string(out.begin(), out.end()))) return DclResult::WriteTarget;
    return DclResult::Ok;
}

DclResult dclExplodeFile(const std::string& source, const std::string& target) {
    std::string data;
    if (!readFileBytes(source, data)) return DclResult::ReadSource;
    if (nativePath(target).empty() || isFolder(nativePath(target))) return DclResult::WriteTarget;
    WholeFileWriter file(nativePath(target));
    DclResult r =
        dclExplode(reinterpret_cast<const uint8_t*>(data.data()), data.size(),
                   [&](const uint8_t* piece, size_t k) { return file.write(reinterpret_cast<const char*>(piece), k); });
    if (r != DclResult::Ok) return r;
    return file.commit() ? DclResult::Ok : DclResult::WriteTarget;
}

}  // namespace platform
