#pragma once
// The run-time's string functions. Texts are UTF-8; positions and lengths count characters.
#include <string>
#include <string_view>
#include <vector>

namespace vb {

enum class Compare { Binary, Text };

std::u32string toU32(std::string_view s);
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
long InStrRev(std::string_view s, std::string_view find, long start = -1,
              Compare cmp = Compare::Binary);

std::string Replace(std::string_view s, std::string_view find, std::string_view with,
                    Compare cmp = Compare::Binary);
// Split with the run-time's rules: an empty text gives no pieces.
std::vector<std::string> Split(std::string_view s, std::string_view delimiter = " ");
std::string Join(const std::vector<std::string>& parts, std::string_view delimiter = " ");

std::string Space(long n);
std::string String(long n, std::string_view ch);
long Asc(std::string_view s);         // code point of the first character
std::string Chr(long code);           // character of a code point
std::string StrReverse(std::string_view s);

// -1, 0 or 1.
int StrComp(std::string_view a, std::string_view b, Compare cmp = Compare::Binary);
bool textEquals(std::string_view a, std::string_view b);

// The key form of a text: every letter upper-cased, so keys compare without regard to case.
std::string foldKey(std::string_view s);
// The hash of foldKey(s), and the test foldKey(a) == foldKey(b), without folded copies of
// plain-ASCII texts.
size_t foldedHash(std::string_view s);
bool foldedSame(std::string_view a, std::string_view b);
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

inline const std::string vbCrLf = "\r\n";
inline const std::string vbCr = "\r";
inline const std::string vbLf = "\n";
inline const std::string vbTab = "\t";

}  // namespace vb
