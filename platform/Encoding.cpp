#include "platform/Encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace platform {

namespace {

// One conversion descriptor per direction and thread: iconv_t keeps state between calls.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(::iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
    }
    ~Converter() { ::iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns false at the first input it cannot convert, with
    // in/inLeft at that input.
    bool run(char*& in, size_t& inLeft, std::string& out) {
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char buf[4096];
            char* o = buf;
            size_t oLeft = sizeof buf;
            size_t r = ::iconv(m_cd, &in, &inLeft, &o, &oLeft);
            out.append(buf, static_cast<size_t>(o - buf));
            if (r != static_cast<size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            return false;
        }
        return true;
    }

private:
    iconv_t m_cd;
};

// Length of the UTF-8 sequence starting at s[0] (1 when it is not a valid lead byte), and its
// code point (or -1 when the sequence is not well-formed).
size_t utf8Sequence(const unsigned char* s, size_t left, long& code) {
    unsigned char c = s[0];
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || n > left) {
        code = -1;
        return 1;
    }
    long cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            code = -1;
            return i;
        }
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    static const long minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    code = (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ? -1 : cp;
    return n;
}

bool undefinedIn1252(long code) { return code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D; }

std::string fromUtf8(Converter& cv, const std::string& utf8, bool* lossy, bool is1252) {
    std::string out;
    out.reserve(utf8.size());
    char* in = const_cast<char*>(utf8.data());
    size_t left = utf8.size();
    while (!cv.run(in, left, out)) {
        long code;
        size_t n = utf8Sequence(reinterpret_cast<unsigned char*>(in), left, code);
        if (is1252 && undefinedIn1252(code)) {
            out += static_cast<char>(code);
        } else {
            out += '?';
            if (lossy) *lossy = true;
        }
        in += n;
        left -= n;
    }
    return out;
}

std::string toUtf8(Converter& cv, const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    char* in = const_cast<char*>(bytes.data());
    size_t left = bytes.size();
    while (!cv.run(in, left, out)) {
        // Only the undefined bytes of 1252 stop the conversion; keep them as C1 controls.
        unsigned char c = static_cast<unsigned char>(*in);
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
        ++in;
        --left;
    }
    return out;
}

enum Direction { Utf8To1252, Utf8To850, Cp850ToUtf8 };

Converter& converter(Direction d) {
    static const char* const names[][2] = {{"WINDOWS-1252", "UTF-8"}, {"CP850", "UTF-8"}, {"UTF-8", "CP850"}};
    thread_local std::unique_ptr<Converter> cache[3];
    if (!cache[d]) cache[d] = std::make_unique<Converter>(names[d][0], names[d][1]);
    return *cache[d];
}

// ASCII is the same in UTF-8 and in both code pages: such a text needs no conversion.
bool plainAscii(const std::string& text) {
    uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        high |= w;
    }
    for (; i < text.size(); ++i) high |= static_cast<unsigned char>(text[i]);
    return !(high & 0x8080808080808080ull);
}

// The characters of 0x80-0x9F in 1252; the five bytes it leaves undefined stay C1 controls.
constexpr char16_t k1252Alto[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// 1252 to UTF-8: runs of ASCII are copied eight bytes at a time, every other byte is one
// character of at most three bytes.
std::string cp1252ToUtf8(const std::string& bytes) {
    std::string out(bytes.size() * 3, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = in + bytes.size();
    char* o = out.data();
    while (in < end) {
        uint64_t w;
        if (end - in >= 8 && (std::memcpy(&w, in, 8), !(w & 0x8080808080808080ull))) {
            std::memcpy(o, in, 8);
            in += 8;
            o += 8;
            continue;
        }
        unsigned char c = *in++;
        char32_t u = c < 0x80 ? c : c < 0xA0 ? k1252Alto[c - 0x80] : c;
        if (u < 0x80) {
            *o++ = static_cast<char>(u);
        } else if (u < 0x800) {
            *o++ = static_cast<char>(0xC0 | (u >> 6));
            *o++ = static_cast<char>(0x80 | (u & 0x3F));
        } else {
            *o++ = static_cast<char>(0xE0 | (u >> 12));
            *o++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

}  // namespace

std::string toCp1252(const std::string& utf8, bool* lossy) {
    if (plainAscii(utf8)) return utf8;
    return fromUtf8(converter(Utf8To1252), utf8, lossy, true);
}

std::string fromCp1252(const std::string& bytes) {
    if (plainAscii(bytes)) return bytes;
    return cp1252ToUtf8(bytes);
}

std::string fromCp1252(std::string&& bytes) {
    if (plainAscii(bytes)) return std::move(bytes);
    return cp1252ToUtf8(bytes);
}

std::string toCp850(const std::string& utf8, bool* lossy) {
    if (plainAscii(utf8)) return utf8;
    return fromUtf8(converter(Utf8To850), utf8, lossy, false);
}

std::string fromCp850(const std::string& bytes) {
    if (plainAscii(bytes)) return bytes;
    return toUtf8(converter(Cp850ToUtf8), bytes);
}

std::string oemToAnsi(const std::string& cp850) { return toCp1252(fromCp850(cp850)); }

std::string ansiToOem(const std::string& cp1252) { return toCp850(fromCp1252(cp1252)); }

bool isUtf8(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t left = text.size();
    while (left > 0) {
        long code;
        size_t n = utf8Sequence(s, left, code);
        if (code < 0) return false;
        s += n;
        left -= n;
    }
    return true;
}

}  // namespace platform
