/*
 * Works on UTF-8 text by character where it has to, and by byte where that gives the same answer.
 * Slicing and case changes first test for plain ASCII, and otherwise decode to UTF-32, work on
 * code points and encode again. InStr, InStrRev and StrComp always decode, raising letters to
 * capitals for a text compare. A further group hashes and compares keys without regard to case,
 * eight bytes at a time, and turns to folded copies when a non-ASCII byte shows up. Hash and
 * equality must agree: two keys that fold alike have to hash alike, whichever path each one takes.
 */
#include "runtime/Strings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

#include "runtime/Error.h"

namespace vb {

std::u32string toU32(std::string_view s) {
    std::u32string out;
    toU32(s, out);
    return out;
}

void toU32(std::string_view s, std::u32string& out) {
    out.clear();
    // Each byte gives at most one character, so the byte count is room enough.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        size_t n;
        if (c < 0x80) {
            cp = c;
            n = 1;
        } else if ((c >> 5) == 0x6) {
            cp = c & 0x1F;
            n = 2;
        } else if ((c >> 4) == 0xE) {
            cp = c & 0x0F;
            n = 3;
        } else if ((c >> 3) == 0x1E) {
            cp = c & 0x07;
            n = 4;
        } else {
            // A continuation byte with no lead, or a byte that can start no sequence, becomes one
            // U+FFFD and decoding goes on at the next byte.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (i + n > s.size()) {
            // When the text ends before the sequence could, one U+FFFD stands for all the
            // remaining bytes.
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips the lead byte alone, so the byte that broke the sequence is decoded in its own
            // right: C3 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += n;
    }
}

std::string toUtf8(char32_t c) {
    std::string out;
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string toUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) out += toUtf8(c);
    return out;
}

// Eight bytes at a time: a high bit anywhere marks a multi-byte character.
bool isAscii(std::string_view s) {
    const char* p = s.data();
    size_t n = s.size();
    std::uint64_t altos = 0;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        altos |= w;
        if (altos & 0x8080808080808080ULL) return false;
    }
    for (; n > 0; ++p, --n) altos |= static_cast<unsigned char>(*p);
    return (altos & 0x8080808080808080ULL) == 0;
}

long Len(std::string_view s) {
    if (isAscii(s)) return static_cast<long>(s.size());
    long n = 0;
    // Counts the bytes that are not continuation bytes (10xxxxxx), one per character: "ñ" is C3 B1
    // and counts 1.
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string Mid(std::string_view s, long start, long length) {
    if (start < 1) raise(errInvalidCall);
    // Characters are bytes as far as the slice ends when every byte up to there is ASCII.
    size_t hasta = length < 0 ? s.size() : std::min(s.size(), static_cast<size_t>(start - 1) + size_t(length));
    if (isAscii(s.substr(0, hasta))) {
        size_t from = static_cast<size_t>(start - 1);
        // A start past the end gives an empty text; without this test substr would throw for it.
        if (from >= s.size()) return {};
        return std::string(s.substr(from, length < 0 ? std::string_view::npos : size_t(length)));
    }
    std::u32string u = toU32(s);
    size_t from = static_cast<size_t>(start - 1);
    if (from >= u.size()) return {};
    return toUtf8(std::u32string_view(u).substr(from, length < 0 ? std::u32string::npos : size_t(length)));
}

std::string Left(std::string_view s, long n) {
    // Has to be refused here, because Mid takes a negative length as "the rest". An n beyond the
    // end gives the whole text.
    if (n < 0) raise(errInvalidCall);
    return Mid(s, 1, n);
}

std::string Right(std::string_view s, long n) {
    if (n < 0) raise(errInvalidCall);
    long len = Len(s);
    if (n >= len) return std::string(s);
    // With 5 characters and n = 2 the slice starts at character 4. The test above keeps the start
    // from falling below 1.
    return Mid(s, len - n + 1, n);
}

std::string LTrim(std::string_view s) {
    size_t b = s.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}
std::string RTrim(std::string_view s) {
    size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}
std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// Maps one character to exactly one character. Replace depends on that: it finds positions in the
// upper-cased text and uses them in the original.
char32_t upperChar(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    // The capitals of 0xB5 and, below, of 0xFF lie outside Latin-1, so the 0x20 step does not
    // reach them. 0xF7 is the division sign, not a letter.
    if (c == 0xB5) return 0x39C;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // Latin Extended-A: pairs of capital (even) and small (odd), with a few shifted runs.
    if (c >= 0x100 && c <= 0x17F) {
        // Dotless i goes to the ASCII "I"; the odd-to-even rule below would give 0x130, the dotted
        // capital.
        if (c == 0x131) return 'I';
        // In these runs the capital is the odd one: 0x13A goes to 0x139, while 0x139 stays.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
        if (c == 0x138 || c == 0x149 || c == 0x17F) return c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    // Final sigma (0x3C2) is left alone: 0x20 below it there is no letter.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

char32_t lowerChar(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    // Must come before the Latin Extended-A block, whose even-to-odd rule would turn 0x178 into
    // 0x179.
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return 'i';
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
        if (c == 0x138 || c == 0x149 || c == 0x17F) return c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3A9) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

std::string UCase(std::string_view s) {
    if (isAscii(s)) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return out;
    }
    std::u32string u = toU32(s);
    for (char32_t& c : u) c = upperChar(c);
    return toUtf8(u);
}

std::string LCase(std::string_view s) {
    if (isAscii(s)) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return out;
    }
    std::u32string u = toU32(s);
    for (char32_t& c : u) c = lowerChar(c);
    return toUtf8(u);
}

std::string foldKey(std::string_view s) { return UCase(s); }
// The blanks are cut off as a view: the key is copied once, as it is folded.
std::string trimKey(std::string_view s) {
    size_t b = s.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : UCase(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

bool hasNoNonDigit(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return isDigit(static_cast<unsigned char>(c)); });
}

bool isDigits(std::string_view s) { return !s.empty() && hasNoNonDigit(s); }

namespace {
size_t wordHashRaw(std::string_view s) {
    // The size goes into the seed because load8 fills a short last word with zeros; otherwise "a"
    // and "a" followed by a zero byte would hash the same.
    uint64_t h = fold::kSeed ^ s.size();
    for (size_t at = 0; at < s.size(); at += 8) h = fold::mix(h, fold::load8(s, at));
    return static_cast<size_t>(h);
}
}  // namespace

size_t foldedHashWords(std::string_view s) {
    uint64_t h = fold::kSeed ^ s.size(), high = 0;
    for (size_t at = 0; at < s.size(); at += 8) {
        uint64_t w = fold::load8(s, at);
        high |= w;
        // Clearing the high bits keeps the additions in upperAscii8 from carrying into the next
        // byte. A word that had one set makes this hash void, as the last line then takes the slow
        // path. For 1 to 8 ASCII bytes the steps must stay the same as those of the inline
        // foldedHash, or equal keys could hash apart.
        h = fold::mix(h, fold::upperAscii8(w & ~fold::kHighBits));
    }
    return (high & fold::kHighBits) ? foldedHashSlow(s) : static_cast<size_t>(h);
}

bool foldedSameWords(std::string_view a, std::string_view b) {
    if (a.size() == b.size()) {
        uint64_t high = 0, diff = 0, same = 0;
        for (size_t at = 0; at < a.size(); at += 8) {
            uint64_t x = fold::load8(a, at), y = fold::load8(b, at);
            // Gathers the differences between the raw bytes, case included, while diff gathers
            // those left after upper-casing.
            same |= x ^ y;
            high |= x | y;
            diff |= fold::upperAscii8(x & ~fold::kHighBits) ^ fold::upperAscii8(y & ~fold::kHighBits);
        }
        // Texts spelt alike (callers mostly spell a key as it was added) are the same key.
        if (same == 0) return true;
        if (!(high & fold::kHighBits)) return diff == 0;
    }
    // Different sizes do not settle it: "ı" takes two bytes and "I" one, yet both fold to "I".
    return foldedSameSlow(a, b);
}

size_t foldedHashSlow(std::string_view s) {
    std::string folded = foldKey(s);
    uint64_t high = 0;
    for (size_t at = 0; at < folded.size(); at += 8) high |= fold::load8(folded, at);
    // A text that folds to plain ASCII hashes as that ASCII text does.
    if (!(high & fold::kHighBits)) return foldedHash(folded);
    return wordHashRaw(folded);
}

bool foldedSameSlow(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        uint64_t high = 0;
        for (size_t at = 0; at < a.size(); at += 8) high |= fold::load8(a, at);
        for (size_t at = 0; at < b.size(); at += 8) high |= fold::load8(b, at);
        if (!(high & fold::kHighBits)) return false;  // ASCII texts fold byte for byte
    }
    return foldKey(a) == foldKey(b);
}

namespace {
std::u32string prepared(std::string_view s, Compare cmp) {
    std::u32string u = toU32(s);
    if (cmp == Compare::Text)
        for (char32_t& c : u) c = upperChar(c);
    return u;
}
}  // namespace

long InStr(long start, std::string_view s, std::string_view find, Compare cmp) {
    if (start < 1) raise(errInvalidCall);
    std::u32string hay = prepared(s, cmp), needle = prepared(find, cmp);
    // Tested before the empty needle, so an empty find in an empty text gives 0 and not 1.
    if (static_cast<size_t>(start) > hay.size()) return 0;
    if (needle.empty()) return start;
    size_t p = hay.find(needle, static_cast<size_t>(start - 1));
    return p == std::u32string::npos ? 0 : static_cast<long>(p + 1);
}

long InStr(std::string_view s, std::string_view find, Compare cmp) { return InStr(1, s, find, cmp); }

long InStrRev(std::string_view s, std::string_view find, long start, Compare cmp) {
    if (start == 0 || start < -1) raise(errInvalidCall);
    std::u32string hay = prepared(s, cmp), needle = prepared(find, cmp);
    long len = static_cast<long>(hay.size());
    if (start == -1) start = len;
    if (start > len) return 0;
    if (needle.empty()) return start;
    // The whole match must lie within the first start characters: with start 4 and a needle of 2,
    // the last place to try is index 2, which covers characters 3 and 4.
    long lastStart = start - static_cast<long>(needle.size());
    if (lastStart < 0) return 0;
    size_t p = hay.rfind(needle, static_cast<size_t>(lastStart));
    return p == std::u32string::npos ? 0 : static_cast<long>(p + 1);
}

std::string Replace(std::string_view s, std::string_view find, std::string_view with, Compare cmp) {
    if (find.empty()) return std::string(s);
    // Bytes are enough for an exact match: in valid UTF-8 the bytes of one character never begin
    // inside another.
    if (cmp == Compare::Binary) {
        std::string out;
        size_t pos = 0;
        while (true) {
            size_t p = s.find(find, pos);
            if (p == std::string_view::npos) break;
            out.append(s.substr(pos, p - pos));
            out.append(with);
            // The search goes on after the match and does not look into the inserted text: "aaa"
            // with "aa" replaced by "b" gives "ba".
            pos = p + find.size();
        }
        out.append(s.substr(pos));
        return out;
    }
    std::u32string orig = toU32(s), hay = prepared(s, cmp), needle = prepared(find, cmp);
    std::u32string w = toU32(with), out;
    size_t pos = 0;
    while (true) {
        size_t p = hay.find(needle, pos);
        if (p == std::u32string::npos) break;
        // The match is found in the folded text but the rest is copied from orig, so the text
        // between matches keeps its own case.
        out.append(orig, pos, p - pos);
        out.append(w);
        pos = p + needle.size();
    }
    out.append(orig, pos, std::u32string::npos);
    return toUtf8(out);
}

std::vector<std::string> Split(std::string_view s, std::string_view delimiter) {
    std::vector<std::string> out;
    if (s.empty()) return out;
    // An empty delimiter gives the whole text as one piece. It would otherwise match at every
    // position without moving pos, and the loop would never end.
    if (delimiter.empty()) {
        out.emplace_back(s);
        return out;
    }
    size_t pos = 0;
    while (true) {
        size_t p = s.find(delimiter, pos);
        if (p == std::string_view::npos) {
            // The rest is added even when it is empty: "a," split at "," gives "a" and "", and
            // "a,,b" gives three pieces.
            out.emplace_back(s.substr(pos));
            break;
        }
        out.emplace_back(s.substr(pos, p - pos));
        pos = p + delimiter.size();
    }
    return out;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(delimiter);
        out.append(parts[i]);
    }
    return out;
}

std::string Space(long n) {
    // A negative count cast to size_t would ask for an enormous text.
    if (n < 0) raise(errInvalidCall);
    return std::string(static_cast<size_t>(n), ' ');
}

std::string String(long n, std::string_view ch) {
    if (n < 0 || ch.empty()) raise(errInvalidCall);
    // Takes the first character, not the first byte, so String(3, "ñ") is three characters in six
    // bytes.
    std::string one = Left(ch, 1), out;
    out.reserve(one.size() * static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) out += one;
    return out;
}

long Asc(std::string_view s) {
    if (s.empty()) raise(errInvalidCall);
    // Index 0 exists, since decoding a text that is not empty yields at least one character, if
    // only U+FFFD.
    return static_cast<long>(toU32(s)[0]);
}

std::string Chr(long code) {
    if (code < 0 || code > 0x10FFFF) raise(errInvalidCall);
    return toUtf8(static_cast<char32_t>(code));
}

std::string StrReverse(std::string_view s) {
    // Reverses code points, so the bytes of each accented letter stay in order.
    std::u32string u = toU32(s);
    return toUtf8(std::u32string(u.rbegin(), u.rend()));
}

int StrComp(std::string_view a, std::string_view b, Compare cmp) {
    // The order is that of code points, not of a dictionary: "a" against "B" gives 1 in a binary
    // compare (97 and 66), but -1 in a text compare ("A" and "B").
    std::u32string x = prepared(a, cmp), y = prepared(b, cmp);
    int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool textEquals(std::string_view a, std::string_view b) { return StrComp(a, b, Compare::Text) == 0; }

}  // namespace vb
