#pragma once
// The run-time's string functions. Texts are UTF-8; positions and lengths count characters.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

enum class Compare { Binary, Text };

std::u32string toU32(std::string_view s);
// The same into a buffer the caller keeps (its earlier content replaced).
void toU32(std::string_view s, std::u32string& out);
std::string toUtf8(std::u32string_view s);
std::string toUtf8(char32_t c);

long Len(std::string_view s);
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
// Characters from 1-based start; a negative length takes the rest.
std::string Mid(std::string_view s, long start, long length = -1);

// Trims the space character only, not tabs.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

// Every letter, accented letters included.
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
char32_t upperChar(char32_t c);
char32_t lowerChar(char32_t c);

// 1-based position of find in s from start, 0 when absent. Text compare ignores case.
long InStr(long start, std::string_view s, std::string_view find, Compare cmp = Compare::Binary);
long InStr(std::string_view s, std::string_view find, Compare cmp = Compare::Binary);
// Last occurrence starting at or before start (-1: from the end).
long InStrRev(std::string_view s, std::string_view find, long start = -1, Compare cmp = Compare::Binary);

std::string Replace(std::string_view s, std::string_view find, std::string_view with, Compare cmp = Compare::Binary);
// Split with the run-time's rules: an empty text gives no pieces.
std::vector<std::string> Split(std::string_view s, std::string_view delimiter = " ");
std::string Join(const std::vector<std::string>& parts, std::string_view delimiter = " ");

std::string Space(long n);
std::string String(long n, std::string_view ch);
long Asc(std::string_view s);  // code point of the first character
std::string Chr(long code);    // character of a code point
std::string StrReverse(std::string_view s);

// -1, 0 or 1.
int StrComp(std::string_view a, std::string_view b, Compare cmp = Compare::Binary);
bool textEquals(std::string_view a, std::string_view b);

// Whether every byte is below 0x80: then characters are bytes.
bool isAscii(std::string_view s);
// The key form of a text: every letter upper-cased, so keys compare without regard to case.
std::string foldKey(std::string_view s);
// The general paths of foldedHash and foldedSame below.
size_t foldedHashSlow(std::string_view s);
bool foldedSameSlow(std::string_view a, std::string_view b);

namespace fold {
inline constexpr uint64_t kHighBits = 0x8080808080808080ull;
inline constexpr uint64_t kSeed = 0x9E3779B97F4A7C15ull;

// Eight bytes of s from at (little-endian), zeros past its end.
[[gnu::always_inline]] inline uint64_t load8(std::string_view s, size_t at) {
    uint64_t w = 0;
    if (at + 8 <= s.size()) {
        std::memcpy(&w, s.data() + at, 8);
        return w;
    }
    // A short tail in two overlapping reads, each byte at its own place (an overlap ORs a byte
    // with itself).
    size_t n = at < s.size() ? s.size() - at : 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data()) + at;
    if (n >= 4) {
        uint32_t lo, hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + n - 4, 4);
        return uint64_t{lo} | (uint64_t{hi} << (8 * (n - 4)));
    }
    if (n > 0) w = uint64_t{p[0]} | (uint64_t{p[n / 2]} << (8 * (n / 2))) | (uint64_t{p[n - 1]} << (8 * (n - 1)));
    return w;
}

// Eight ASCII bytes upper-cased at once: a byte from 'a' to 'z' loses 0x20.
inline uint64_t upperAscii8(uint64_t w) {
    uint64_t fromA = w + 0x1F1F1F1F1F1F1F1Full;  // high bit set from 'a' (0x61) up
    uint64_t pastZ = w + 0x0505050505050505ull;  // high bit set from '{' (0x7B) up
    return w - (((fromA & ~pastZ) & kHighBits) >> 2);
}

inline uint64_t mix(uint64_t h, uint64_t w) {
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 29);
}
}  // namespace fold

// The hash of foldKey(s), and the test foldKey(a) == foldKey(b), without folded copies: a
// plain-ASCII text folds word by word as it is hashed or compared; any other is folded first.
// Short ASCII keys (one word) are hashed and compared inline; the rest by the word loops.
size_t foldedHashWords(std::string_view s);
bool foldedSameWords(std::string_view a, std::string_view b);

inline size_t foldedHash(std::string_view s) {
    if (s.size() - 1 < 8) {
        uint64_t w = fold::load8(s, 0);
        if (!(w & fold::kHighBits)) return static_cast<size_t>(fold::mix(fold::kSeed ^ s.size(), fold::upperAscii8(w)));
    }
    return foldedHashWords(s);
}

inline bool foldedSame(std::string_view a, std::string_view b) {
    if (a.size() == b.size() && a.size() <= 8) {
        uint64_t x = fold::load8(a, 0), y = fold::load8(b, 0);
        if (x == y) return true;
        if (!((x | y) & fold::kHighBits)) return fold::upperAscii8(x) == fold::upperAscii8(y);
    }
    return foldedSameWords(a, b);
}
// Hash and equality of unordered containers whose text keys compare without regard to case;
// a look-up by any text view makes no copy.
struct FoldedKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return foldedHash(s); }
};
struct FoldedKeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return foldedSame(a, b); }
};

// The key form of a name as users type it: without its surrounding spaces, upper-cased.
std::string trimKey(std::string_view s);
// An ASCII digit, 0 to 9 (no other script's digits).
constexpr bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// A number written in ASCII digits alone: at least one digit and nothing else (an empty text
// is none).
bool isDigits(std::string_view s);
// No character but ASCII digits: true for an empty text too.
bool hasNoNonDigit(std::string_view s);

inline const std::string vbCrLf = "\r\n";
inline const std::string vbCr = "\r";
inline const std::string vbLf = "\n";
inline const std::string vbTab = "\t";

}  // namespace vb
