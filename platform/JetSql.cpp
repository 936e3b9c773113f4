#include "platform/JetSql.h"

#include <cstdint>
#include <cstring>

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "runtime/Date.h"
#include "runtime/Error.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace platform::JetSql {

namespace {

// ---- Translation -------------------------------------------------------------------------

struct Tok {
    enum Kind { Space, Word, Other, LParen, RParen, Amp, Delim };
    Kind kind;
    std::string text;
};

// SQLite's own limit on the depth of an expression tree.
constexpr int kMaxNesting = 1000;

bool isIdentChar(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

[[noreturn]] void syntaxError(const std::string& what) {
    vb::raise(3075, "Syntax error in query expression '" + what + "'.");
}

// "12/31/2011", "2011-12-31", optionally followed by "h:mm[:ss] [AM|PM]".
std::string dateLiteral(const std::string& body) {
    std::string s = vb::Trim(body);
    std::vector<int> parts;
    std::vector<size_t> widths;
    size_t i = 0;
    char sep = 0;
    while (i < s.size() && parts.size() < 3) {
        size_t start = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        if (i == start || i - start > 4) syntaxError("#" + body + "#");
        parts.push_back(std::stoi(s.substr(start, i - start)));
        widths.push_back(i - start);
        if (parts.size() < 3) {
            if (i >= s.size() || (s[i] != '/' && s[i] != '-' && s[i] != '.')) syntaxError("#" + body + "#");
            if (sep && s[i] != sep) syntaxError("#" + body + "#");
            sep = s[i++];
        }
    }
    if (parts.size() != 3) syntaxError("#" + body + "#");
    int y, m, d;
    if (widths[0] == 4) {
        y = parts[0];
        m = parts[1];
        d = parts[2];
    } else {
        m = parts[0];
        d = parts[1];
        y = parts[2];
        if (widths[2] <= 2) y += (y < 30) ? 2000 : 1900;
    }
    if (!vb::isValidCalendarDate(y, m, d)) syntaxError("#" + body + "#");
    int hh = 0, mi = 0, ss = 0;
    bool hasTime = false;
    std::string rest = vb::Trim(s.substr(i));
    if (!rest.empty()) {
        int n = 0;
        char ampm[3] = {0, 0, 0};
        int got = std::sscanf(rest.c_str(), "%d:%d:%d%n", &hh, &mi, &ss, &n);
        if (got < 3) {
            ss = 0;
            got = std::sscanf(rest.c_str(), "%d:%d%n", &hh, &mi, &n);
            if (got < 2) syntaxError("#" + body + "#");
        }
        std::string tail = vb::trimKey(rest.substr(static_cast<size_t>(n)));
        if (!tail.empty()) {
            if (tail != "AM" && tail != "PM") syntaxError("#" + body + "#");
            ampm[0] = tail[0];
            if (hh < 1 || hh > 12) syntaxError("#" + body + "#");
            if (ampm[0] == 'P' && hh != 12) hh += 12;
            if (ampm[0] == 'A' && hh == 12) hh = 0;
        }
        if (hh > 23 || mi > 59 || ss > 59 || hh < 0 || mi < 0 || ss < 0) syntaxError("#" + body + "#");
        hasTime = true;
    }
    char buf[40];
    if (hasTime)
        std::snprintf(buf, sizeof buf, "'%04d-%02d-%02d %02d:%02d:%02d'", y, m, d, hh, mi, ss);
    else
        std::snprintf(buf, sizeof buf, "'%04d-%02d-%02d'", y, m, d);
    return buf;
}

bool isDelimiterWord(const std::string& w) {
    static const char* const words[] = {
        "SELECT", "DISTINCT", "DISTINCTROW", "TOP",   "FROM",    "WHERE", "AND",    "OR",   "NOT",    "AS",    "ORDER",
        "GROUP",  "BY",       "HAVING",      "LIKE",  "BETWEEN", "IS",    "IN",     "THEN", "ELSE",   "WHEN",  "END",
        "CASE",   "ON",       "JOIN",        "INNER", "LEFT",    "RIGHT", "OUTER",  "SET",  "VALUES", "UNION", "INTO",
        "INSERT", "UPDATE",   "DELETE",      "ASC",   "DESC",    "LIMIT", "ESCAPE", "ALL"};
    std::string u = vb::UCase(w);
    for (const char* k : words)
        if (u == k) return true;
    return false;
}

std::vector<Tok> tokenize(const std::string& sql) {
    std::vector<Tok> toks;
    size_t i = 0, n = sql.size();
    auto push = [&](Tok::Kind k, std::string t) { toks.push_back({k, std::move(t)}); };
    while (i < n) {
        char c = sql[i];
        size_t start = i;
        if (std::isspace(static_cast<unsigned char>(c))) {
            while (i < n && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
            push(Tok::Space, sql.substr(start, i - start));
        } else if (c == '\'' || c == '"' || c == '[' || c == '`') {
            char close = c == '[' ? ']' : c;
            ++i;
            std::string body;
            bool closed = false;
            while (i < n) {
                if (sql[i] == close) {
                    if (close != ']' && i + 1 < n && sql[i + 1] == close) {
                        body += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                body += sql[i++];
            }
            if (!closed) syntaxError(sql.substr(start));
            if (c == '"')
                push(Tok::Word, quoted(body, '\''));
            else
                push(Tok::Word, sql.substr(start, i - start));
        } else if (c == '#') {
            size_t end = sql.find('#', i + 1);
            if (end == std::string::npos) syntaxError(sql.substr(start));
            push(Tok::Word, dateLiteral(sql.substr(i + 1, end - i - 1)));
            i = end + 1;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n') ++i;
            push(Tok::Space, sql.substr(start, i - start));
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            size_t end = sql.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
            push(Tok::Space, sql.substr(start, i - start));
        } else if (isIdentChar(static_cast<unsigned char>(c)) ||
                   ((c == ':' || c == '@' || c == '$') && i + 1 < n &&
                    isIdentChar(static_cast<unsigned char>(sql[i + 1])))) {
            ++i;
            while (i < n && isIdentChar(static_cast<unsigned char>(sql[i]))) ++i;
            // Decimal numbers stay one word.
            if (std::isdigit(static_cast<unsigned char>(c)) && i < n && sql[i] == '.') {
                ++i;
                while (i < n && isIdentChar(static_cast<unsigned char>(sql[i]))) ++i;
            }
            std::string w = sql.substr(start, i - start);
            std::string u = vb::UCase(w);
            if (u == "LEFT" || u == "RIGHT") {
                size_t k = i;
                while (k < n && std::isspace(static_cast<unsigned char>(sql[k]))) ++k;
                if (k < n && sql[k] == '(') {
                    push(Tok::Word, "jet_" + vb::LCase(w));
                    continue;
                }
            }
            push(isDelimiterWord(w) ? Tok::Delim : Tok::Word, w);
        } else if (c == '(') {
            push(Tok::LParen, "("), ++i;
        } else if (c == ')') {
            push(Tok::RParen, ")"), ++i;
        } else if (c == '&') {
            push(Tok::Amp, "&"), ++i;
        } else if (c == ',' || c == ';') {
            push(Tok::Delim, std::string(1, c)), ++i;
        } else if (c == '=' || c == '<' || c == '>' || c == '!') {
            ++i;
            while (i < n && (sql[i] == '=' || sql[i] == '<' || sql[i] == '>')) ++i;
            push(c == '!' && i == start + 1 ? Tok::Other : Tok::Delim, sql.substr(start, i - start));
        } else {
            push(Tok::Other, std::string(1, c)), ++i;
        }
    }
    return toks;
}

// ---- Where SQLite reads the dialect otherwise ----------------------------------------------

// Words SQLite reserves that the suite's statements use only as names (INDEX also opens and
// closes an index's definition).
constexpr std::string_view kReservedNames[] = {"INDEX",     "TRANSACTION", "NOTHING",   "RAISE",
                                               "RETURNING", "NOTNULL",     "DEFERRABLE"};
// Functions of the dialect whose result is a number.
constexpr std::string_view kNumericFunctions[] = {"VAL",   "LEN", "ABS",  "INT",   "FIX",  "ROUND",    "SGN",  "COUNT",
                                                  "SUM",   "AVG", "CLNG", "CINT",  "CDBL", "CSNG",     "CCUR", "CBYTE",
                                                  "INSTR", "ASC", "YEAR", "MONTH", "DAY",  "ISNUMERIC"};

bool isReservedName(std::string_view u) {
    return std::find(std::begin(kReservedNames), std::end(kReservedNames), u) != std::end(kReservedNames);
}

bool isNumericFunction(std::string_view u) {
    return std::find(std::begin(kNumericFunctions), std::end(kNumericFunctions), u) != std::end(kNumericFunctions);
}

// The upper-cased words that make a statement take the rewrite: Left, Right and the two lists.
bool isMarkWord(std::string_view u) {
    static const std::unordered_set<std::string_view> words = [] {
        std::unordered_set<std::string_view> w{"LEFT", "RIGHT"};
        w.insert(std::begin(kReservedNames), std::end(kReservedNames));
        w.insert(std::begin(kNumericFunctions), std::end(kNumericFunctions));
        return w;
    }();
    return words.count(u) != 0;
}

bool isComparison(const std::string& op) {
    return op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=" || op == "!=";
}

constexpr size_t kNone = static_cast<size_t>(-1);

size_t previousToken(const std::vector<Tok>& t, size_t k) {
    while (k-- > 0)
        if (t[k].kind != Tok::Space) return k;
    return kNone;
}

size_t nextToken(const std::vector<Tok>& t, size_t k) {
    for (++k; k < t.size(); ++k)
        if (t[k].kind != Tok::Space) return k;
    return kNone;
}

// The number a quoted literal holds ('12', '-1.5'), without its quotes; nothing for any other text.
std::optional<std::string> quotedNumber(const std::string& text) {
    if (text.size() < 3 || text.front() != '\'' || text.back() != '\'') return std::nullopt;
    std::string body = text.substr(1, text.size() - 2);
    size_t i = body[0] == '-' || body[0] == '+' ? 1 : 0, digits = 0, dots = 0;
    for (size_t k = i; k < body.size(); ++k) {
        if (std::isdigit(static_cast<unsigned char>(body[k])))
            ++digits;
        else if (body[k] != '.' || ++dots > 1)
            return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    return body;
}

// True when the token at k closes a call of a numeric function.
bool closesNumericCall(const std::vector<Tok>& t, size_t k) {
    if (t[k].kind != Tok::RParen) return false;
    int depth = 0;
    for (size_t j = k + 1; j-- > 0;) {
        if (t[j].kind == Tok::RParen)
            ++depth;
        else if (t[j].kind == Tok::LParen && --depth == 0) {
            size_t f = previousToken(t, j);
            return f != kNone && t[f].kind == Tok::Word && isNumericFunction(vb::UCase(t[f].text));
        }
    }
    return false;
}

bool opensNumericCall(const std::vector<Tok>& t, size_t k) {
    if (t[k].kind != Tok::Word || !isNumericFunction(vb::UCase(t[k].text))) return false;
    size_t n = nextToken(t, k);
    return n != kNone && t[n].kind == Tok::LParen;
}

// Brackets reserved words used as names, and compares a numeric function's result with a quoted
// number as numbers (SQLite would rank every number below every text).
void bridge(std::vector<Tok>& t) {
    for (size_t k = 0; k < t.size(); ++k) {
        if (t[k].kind == Tok::Word && isReservedName(vb::UCase(t[k].text))) {
            size_t p = previousToken(t, k), n = nextToken(t, k);
            std::string before = p == kNone ? std::string() : vb::UCase(t[p].text);
            bool keyword =
                vb::UCase(t[k].text) == "INDEX" && (before == "CREATE" || before == "UNIQUE" || before == "DROP");
            bool call = n != kNone && t[n].kind == Tok::LParen;
            if (!keyword && !call) t[k].text = "[" + t[k].text + "]";
        } else if (t[k].kind == Tok::Delim && isComparison(t[k].text)) {
            size_t l = previousToken(t, k), r = nextToken(t, k);
            if (l == kNone || r == kNone) continue;
            if (closesNumericCall(t, l))
                if (auto n = quotedNumber(t[r].text)) t[r].text = *n;
            if (opensNumericCall(t, r))
                if (auto n = quotedNumber(t[l].text)) t[l].text = *n;
        }
    }
}

size_t matching(const std::vector<Tok>& t, size_t open, size_t end) {
    int depth = 0;
    for (size_t k = open; k < end; ++k) {
        if (t[k].kind == Tok::LParen)
            ++depth;
        else if (t[k].kind == Tok::RParen && --depth == 0)
            return k;
    }
    return end;  // unbalanced: the engine reports it
}

std::string rewrite(const std::vector<Tok>& t, size_t b, size_t e);

// Tokens of one operand, parenthesised groups rewritten inside.
std::string copyRange(const std::vector<Tok>& t, size_t b, size_t e) {
    std::string out;
    for (size_t k = b; k < e; ++k) {
        if (t[k].kind == Tok::LParen) {
            size_t m = matching(t, k, e);
            out += "(" + rewrite(t, k + 1, m) + (m < e ? ")" : "");
            k = m;
        } else {
            out += t[k].text;
        }
    }
    return out;
}

std::string segment(const std::vector<Tok>& t, size_t b, size_t e) {
    std::vector<std::pair<size_t, size_t>> parts;
    size_t s = b;
    for (size_t k = b; k < e; ++k) {
        if (t[k].kind == Tok::LParen)
            k = matching(t, k, e);
        else if (t[k].kind == Tok::Amp) {
            parts.push_back({s, k});
            s = k + 1;
        }
    }
    if (parts.empty()) return copyRange(t, b, e);
    parts.push_back({s, e});
    size_t lead = b, trail = e;
    while (lead < e && t[lead].kind == Tok::Space) ++lead;
    while (trail > lead && t[trail - 1].kind == Tok::Space) --trail;
    std::string out = copyRange(t, b, lead) + "jet_concat(";
    for (size_t p = 0; p < parts.size(); ++p) {
        if (p) out += ", ";
        out += vb::Trim(copyRange(t, parts[p].first, parts[p].second));
    }
    return out + ")" + copyRange(t, trail, e);
}

std::string rewrite(const std::vector<Tok>& t, size_t b, size_t e) {
    std::string out;
    size_t i = b;
    while (i < e) {
        size_t j = i;
        while (j < e && t[j].kind != Tok::Delim) {
            if (t[j].kind == Tok::LParen) j = matching(t, j, e);
            if (j < e) ++j;
        }
        out += segment(t, i, j);
        if (j < e) out += t[j].text;
        i = j + 1;
    }
    return out;
}

// ---- Values ------------------------------------------------------------------------------

vb::Variant argValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return vb::Null;
    case SQLITE_INTEGER: {
        sqlite3_int64 n = sqlite3_value_int64(v);
        if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int32_t>(n);
        return static_cast<double>(n);
    }
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    default: {
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return std::string(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v)));
    }
    }
}

void resultText(sqlite3_context* ctx, const std::string& s) {
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// Runs a function body, turning a run-time error into the statement's failure.
template <class F>
void guarded(sqlite3_context* ctx, F&& f) {
    try {
        f();
    } catch (const std::exception& e) { sqlite3_result_error(ctx, e.what(), -1); }
}

std::string_view textView(sqlite3_value* v) {
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return std::string_view(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v)));
}

std::string textArg(sqlite3_value* v) {
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return std::string(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v)));
}

bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    std::string out;
    bool allNull = true;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) continue;
        allNull = false;
        out += textArg(argv[i]);
    }
    if (allNull)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, out);
}

void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    guarded(ctx, [&] {
        double d = type == SQLITE_NULL ? 0 : vb::Val(textArg(argv[0]));
        if (d > -9e18 && d < 9e18 && d == static_cast<double>(static_cast<sqlite3_int64>(d)))
            sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d));
        else
            sqlite3_result_double(ctx, d);
    });
}

void fnFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        vb::Variant v = argValue(argv[0]);
        if (v.isString())
            if (auto d = parseIsoDate(v.asString())) v = *d;
        resultText(ctx, vb::Format(v, argc > 1 ? textArg(argv[1]) : std::string()));
    });
}

template <std::string (*F)(std::string_view)>
void fnText1(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, F(textArg(argv[0])));
}

void fnLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        long n = static_cast<long>(sqlite3_value_int64(argv[1]));
        if (n < 0) vb::raise(vb::errInvalidCall);
        resultText(ctx, vb::Left(textArg(argv[0]), n));
    });
}

void fnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        long n = static_cast<long>(sqlite3_value_int64(argv[1]));
        if (n < 0) vb::raise(vb::errInvalidCall);
        resultText(ctx, vb::Right(textArg(argv[0]), n));
    });
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        long start = static_cast<long>(sqlite3_value_int64(argv[1]));
        long len = argc > 2 ? static_cast<long>(sqlite3_value_int64(argv[2])) : -1;
        if (start < 1 || (argc > 2 && len < 0)) vb::raise(vb::errInvalidCall);
        resultText(ctx, vb::Mid(textArg(argv[0]), start, len));
    });
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, vb::Len(textArg(argv[0])));
}

void fnIsNumeric(sqlite3_context* ctx, int, sqlite3_value** argv) {
    int type = sqlite3_value_type(argv[0]);
    bool numeric = type == SQLITE_INTEGER || type == SQLITE_FLOAT ||
                   (type == SQLITE_TEXT && vb::IsNumeric(vb::Variant(textArg(argv[0]))));
    sqlite3_result_int(ctx, numeric ? 1 : 0);
}

void fnFold(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string clave = foldNoCase(textView(argv[0]));
    sqlite3_result_text(ctx, clave.data(), static_cast<int>(clave.size()), SQLITE_TRANSIENT);
}

int collateNoCase(void*, int na, const void* a, int nb, const void* b) {
    return compareNoCase(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                         std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
}

// Next character of a text: a well-formed UTF-8 sequence as its code point, any other byte (a
// stray continuation byte, a cut, overlong or surrogate sequence) as a character of its own, the
// code point of its value. Every reading of a text, from any of its boundaries, cuts it alike.
char32_t nextChar(std::string_view s, size_t& i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    const size_t rest = s.size() - i;
    auto tail = [&](size_t k) { return k < rest && (at(i + k) & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF && tail(1)) {
        i += 2;
        return (char32_t(c & 0x1F) << 6) | (at(i - 1) & 0x3F);
    }
    if (c >= 0xE0 && c <= 0xEF && tail(1) && tail(2)) {
        const char32_t cp = (char32_t(c & 0x0F) << 12) | (char32_t(at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F);
        if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
            i += 3;
            return cp;
        }
    } else if (c >= 0xF0 && c <= 0xF4 && tail(1) && tail(2) && tail(3)) {
        const char32_t cp = (char32_t(c & 0x07) << 18) | (char32_t(at(i + 1) & 0x3F) << 12) |
                            (char32_t(at(i + 2) & 0x3F) << 6) | (at(i + 3) & 0x3F);
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            i += 4;
            return cp;
        }
    }
    ++i;
    return c;
}

// Upper case of a character: plain ASCII folds in line, the rest through the runtime's table.
inline char32_t upperOf(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    return vb::upperChar(c);
}

// Ñ is a letter of its own between N and O, as in the Spanish and Basque alphabets: in the order
// of texts it is an N followed by the last code point there is, which follows every character
// that can come after an N. The stored key writes it so, and its bytes order it so for any reader.
constexpr char32_t kEnye = 0xD1;
constexpr char32_t kTrasLaN = 0x10FFFF;

// The next unit of a text in that order: its next character upper-cased, an Ñ as its two units
// (the second left in p_pendiente for the next call).
inline char32_t nextUnit(std::string_view s, size_t& i, char32_t& p_pendiente) {
    if (p_pendiente != 0) return std::exchange(p_pendiente, 0);
    const char32_t c = upperOf(nextChar(s, i));
    if (c != kEnye) return c;
    p_pendiente = kTrasLaN;
    return U'N';
}

// A character of either kind of text as its code point (bytes of ASCII texts are below 0x80).
inline char32_t code(char c) { return static_cast<unsigned char>(c); }
inline char32_t code(char32_t c) { return c; }

// One pattern element at p[pi] against c; len = characters of the element. S is a text of
// code points, or of bytes when the text and the pattern are plain ASCII.
template <class S>
bool matchOne(const S& p, size_t pi, char32_t c, size_t& len) {
    char32_t pc = code(p[pi]);
    len = 1;
    if (pc == '?') return true;
    if (pc == '#') return c >= '0' && c <= '9';
    if (pc == '[') {
        size_t close = p.find(']', pi + 1);
        if (close != S::npos && close > pi + 1) {
            len = close - pi + 1;
            size_t k = pi + 1;
            bool negate = false;
            if (p[k] == '!' && close > k + 1) {
                negate = true;
                ++k;
            }
            bool hit = false;
            char32_t uc = upperOf(c);
            for (; k < close; ++k) {
                if (k + 2 < close && p[k + 1] == '-') {
                    char32_t lo = upperOf(code(p[k])), hi = upperOf(code(p[k + 2]));
                    if (uc >= lo && uc <= hi) hit = true;
                    k += 2;
                } else if (upperOf(code(p[k])) == uc) {
                    hit = true;
                }
            }
            return hit != negate;
        }
    }
    return upperOf(pc) == upperOf(c);
}

}  // namespace

std::optional<vb::Date> parseIsoDate(const std::string& s) {
    int y, m, d, hh = 0, mi = 0, ss = 0, n = 0;
    if (s.size() < 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &n) != 3 || n != 10) return std::nullopt;
    if (s.size() > 10) {
        int n2 = 0;
        if ((s[10] != ' ' && s[10] != 'T') || std::sscanf(s.c_str() + 11, "%2d:%2d:%2d%n", &hh, &mi, &ss, &n2) != 3 ||
            11 + static_cast<size_t>(n2) != s.size())
            return std::nullopt;
        if (hh > 23 || mi > 59 || ss > 59) return std::nullopt;
    }
    if (!vb::isValidCalendarDate(y, m, d)) return std::nullopt;
    return vb::Date::fromParts(y, m, d, hh, mi, ss);
}

std::string isoDateText(const vb::Date& d) {
    char buf[32];
    if (d.hour() || d.minute() || d.second())
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), d.hour(),
                      d.minute(), d.second());
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return buf;
}

std::string quoted(const std::string& text, char quote) {
    std::string out(1, quote);
    for (char c : text) {
        out += c;
        if (c == quote) out += quote;
    }
    return out + quote;
}

bool needsTranslation(std::string_view sql) {
    int depth = 0;
    size_t i = 0, n = sql.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(sql[i]);
        if (c == '\'') {
            // A quoted text passes unchanged unless it is left open (the rewrite reports that).
            size_t end = i + 1;
            while (true) {
                end = sql.find('\'', end);
                if (end == std::string_view::npos) return true;
                if (end + 1 < n && sql[end + 1] == '\'') {
                    end += 2;
                    continue;
                }
                break;
            }
            i = end + 1;
        } else if (c == '"' || c == '#' || c == '&' || c == '[' || c == '`' || c >= 0x80) {
            return true;
        } else if ((c == '-' || c == '/') && i + 1 < n && (sql[i + 1] == '-' || sql[i + 1] == '*')) {
            return true;
        } else if (c == '(') {
            if (++depth > kMaxNesting) return true;
            ++i;
        } else if (c == ')') {
            if (depth > 0) --depth;
            ++i;
        } else if (isIdentChar(c)) {
            size_t start = i;
            while (i < n && isIdentChar(static_cast<unsigned char>(sql[i]))) ++i;
            // Calls of Left and Right, names SQLite reserves, and numeric calls that a quoted
            // number may be compared with are rewritten. Every such name is a short word of
            // letters: numbers and longer words are passed over.
            size_t len = i - start;
            char upper[16];
            if (len < 3 || len > sizeof upper || !std::isalpha(c)) continue;
            for (size_t k = 0; k < len; ++k)
                upper[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(sql[start + k])));
            if (isMarkWord(std::string_view(upper, len))) return true;
        } else {
            ++i;
        }
    }
    return false;
}

std::string translate(const std::string& sql) {
    if (!needsTranslation(sql)) return sql;
    std::vector<Tok> toks = tokenize(sql);
    // The rewrite descends once per parenthesis: nesting the engine would refuse anyway is
    // refused before it, so no text can exhaust the stack.
    int depth = 0;
    for (const Tok& t : toks) {
        if (t.kind == Tok::LParen && ++depth > kMaxNesting)
            syntaxError("nesting deeper than " + std::to_string(kMaxNesting));
        else if (t.kind == Tok::RParen && depth > 0)
            --depth;
    }
    bridge(toks);
    return rewrite(toks, 0, toks.size());
}

std::string orderDistinct(const std::string& translated, int columns) {
    std::vector<Tok> toks = tokenize(translated);
    std::vector<std::string> top;  // depth-0 words, upper-cased
    int depth = 0;
    for (const Tok& t : toks) {
        if (t.kind == Tok::LParen)
            ++depth;
        else if (t.kind == Tok::RParen)
            --depth;
        else if (depth == 0 && t.kind != Tok::Space)
            top.push_back(vb::UCase(t.text));
    }
    if (columns < 1 || top.size() < 2 || top[0] != "SELECT" || top[1] != "DISTINCT") return translated;
    for (const std::string& w : top)
        if (w == "ORDER" || w == "UNION" || w == "LIMIT" || w == "EXCEPT" || w == "INTERSECT") return translated;
    std::string out = translated;
    while (!out.empty() && (std::isspace(static_cast<unsigned char>(out.back())) || out.back() == ';')) out.pop_back();
    out += " ORDER BY ";
    for (int i = 1; i <= columns; ++i) out += (i > 1 ? ", " : "") + std::to_string(i);
    return out;
}

int compareNoCase(std::string_view a, std::string_view b) {
    // Plain ASCII runs compare byte by byte with a-z folded, in line; from the first byte of
    // another script on, character by character as below. Both orders are the same.
    const size_t n = std::min(a.size(), b.size());
    size_t k = 0;
    // The common beginning, eight bytes at a time.
    for (uint64_t x, y; k + 8 <= n; k += 8) {
        std::memcpy(&x, a.data() + k, 8);
        std::memcpy(&y, b.data() + k, 8);
        if (x != y) break;
    }
    while (k < n && a[k] == b[k]) ++k;
    if (k == n && a.size() == b.size()) return 0;
    // Back to a boundary both texts are read from alike: no character spans a plain ASCII byte,
    // so the position after the last one of the common beginning (or the start) is one.
    while (k > 0 && code(a[k - 1]) >= 0x80) --k;
    for (; k < n; ++k) {
        char32_t x = code(a[k]), y = code(b[k]);
        if ((x | y) >= 0x80) break;
        if (x == y) continue;
        x = upperOf(x);
        y = upperOf(y);
        if (x != y) return x < y ? -1 : 1;
    }
    if (k == n) return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    size_t i = k, j = k;
    char32_t pa = 0, pb = 0;
    while ((pa != 0 || i < a.size()) && (pb != 0 || j < b.size())) {
        const char32_t ca = nextUnit(a, i, pa), cb = nextUnit(b, j, pb);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (pa != 0 || i < a.size()) return 1;
    if (pb != 0 || j < b.size()) return -1;
    return 0;
}

std::string foldNoCase(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t k = 0;
    for (; k < s.size() && code(s[k]) < 0x80; ++k) out += static_cast<char>(upperOf(code(s[k])));
    // From the first byte of another script on, each unit of the order (as nextUnit reads it) as
    // its UTF-8: the bytes then order as compareNoCase orders the texts.
    for (char32_t pendiente = 0; pendiente != 0 || k < s.size();) out += vb::toUtf8(nextUnit(s, k, pendiente));
    return out;
}

namespace {

template <class S>
bool likeIn(const S& t, const S& p) {
    size_t ti = 0, pi = 0, star = S::npos, mark = 0, len = 0;
    // After a "*" that a plain character follows, the run can only end where that character is.
    auto toNextCandidate = [&] {
        const char32_t pc = pi < p.size() ? code(p[pi]) : U'*';
        if (pc == '*' || pc == '?' || pc == '#' || pc == '[') return;
        const char32_t want = upperOf(pc);
        while (ti < t.size() && upperOf(code(t[ti])) != want) ++ti;
        mark = ti;
    };
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ti;
            toNextCandidate();
            continue;
        }
        if (pi < p.size() && matchOne(p, pi, code(t[ti]), len)) {
            pi += len;
            ++ti;
            continue;
        }
        if (star != S::npos) {
            pi = star + 1;
            ti = ++mark;
            toNextCandidate();
            continue;
        }
        return false;
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

}  // namespace

bool like(std::string_view text, std::string_view pattern) {
    // Plain ASCII texts match on their bytes, without converting them.
    if (vb::isAscii(text) && vb::isAscii(pattern)) return likeIn(text, pattern);
    return likeIn(std::u32string_view(vb::toU32(text)), std::u32string_view(vb::toU32(pattern)));
}

namespace {

// ---- LIKE in the engine -------------------------------------------------------------------

// A pattern as the engine's calls of like() keep it for the rows of one statement. A pattern of
// plain ASCII with "*" and literal characters alone (a one-character [x] is one) goes to SQLite's
// own matcher, as "%" with every "%", "_" and "\\" escaped: on ASCII letters both ignore case, and
// no other character of a text equals an ASCII one in either, save a NUL (SQLite's matcher stops
// there) and the dotless i, whose upper case is I. Any other pattern goes to like(), read once,
// for the texts that a looser pattern SQLite's matcher takes lets through; texts holding a NUL or
// a dotless i go to like() in every case.
struct LikePattern {
    std::string text;
    bool plainAscii = false;
    std::u32string wide;
    std::u32string wideText;  // the row's text, in a buffer kept for every row
    std::string engine;       // empty when SQLite's matcher cannot take the pattern
    std::string filter;       // otherwise, a looser one that sifts the texts first (or empty)
    bool letterI = false;
};

// The pattern for SQLite's matcher; empty when it cannot take it. Loose, every element it cannot
// take becomes "%": a pattern that every text the dialect's pattern matches matches too.
std::string enginePattern(std::string_view p, bool loose) {
    std::string out;
    auto any = [&] {
        if (out.empty() || out.back() != '%' || (out.size() > 1 && out[out.size() - 2] == '\\')) out += '%';
    };
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (c == '\0') return {};
        if (c == '?' || c == '#' || static_cast<unsigned char>(c) >= 0x80) {
            if (!loose) return {};
            any();
            continue;
        }
        if (c == '[') {
            const size_t close = p.find(']', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                if (close != i + 2) {  // a list or a range
                    if (!loose) return {};
                    any();
                    i = close;
                    continue;
                }
                c = p[++i];
                ++i;
                if (static_cast<unsigned char>(c) >= 0x80) {
                    any();
                    continue;
                }
            }
        } else if (c == '*') {
            any();
            continue;
        }
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    if (loose && out.find_first_not_of('%') == std::string::npos) return {};
    return out;
}

LikePattern* likePattern(sqlite3_context* ctx, sqlite3_value* value) {
    // SQLite keeps the pattern while the argument stays the same, and drops it when it changes.
    if (auto* kept = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0))) return kept;
    const std::string_view text = textView(value);
    auto* p = new LikePattern;
    p->text = text;
    p->plainAscii = vb::isAscii(text);
    p->wide = vb::toU32(text);
    p->engine = enginePattern(text, false);
    if (p->engine.empty()) p->filter = enginePattern(text, true);
    p->letterI = text.find_first_of("iI") != std::string_view::npos;
    sqlite3_set_auxdata(ctx, 0, p, [](void* d) { delete static_cast<LikePattern*>(d); });
    // SQLite may drop the pattern at once (one not constant over the statement); read it again.
    return static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
}

bool likeWith(LikePattern& p, std::string_view text) {
    const std::string& engine = p.engine.empty() ? p.filter : p.engine;
    if (!engine.empty() && std::memchr(text.data(), 0, text.size()) == nullptr &&
        !(p.letterI && text.find("\xc4\xb1") != std::string_view::npos)) {
        const bool match = sqlite3_strlike(engine.c_str(), text.data(), '\\') == 0;
        if (!p.engine.empty() || !match) return match;
    }
    if (p.plainAscii && vb::isAscii(text)) return likeIn(text, std::string_view(p.text));
    vb::toU32(text, p.wideText);
    return likeIn(std::u32string_view(p.wideText), std::u32string_view(p.wide));
}

void fnLike(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // like(pattern, text), as SQLite calls it for "text LIKE pattern"; the text is read in place.
    LikePattern* p = likePattern(ctx, argv[0]);
    const std::string_view text = textView(argv[1]);
    sqlite3_result_int(ctx, (p ? likeWith(*p, text) : like(text, textView(argv[0]))) ? 1 : 0);
}

// ---- Keys the suite stores ----------------------------------------------------------------

// A stored key: the column `key` of `table` holds foldNoCase(`source`), so that an index on it
// orders the texts for any reader of the file, with the built-in collations.
struct StoredKey {
    const char* table;
    const char* source;
    const char* key;
};
constexpr StoredKey kStoredKeys[] = {{"PERSONAS", "NOMBRE", "NOMBRE_ORDEN"}};

std::string withKey(const char* sql, const StoredKey& k) {
    std::string out = sql;
    for (const auto& [mark, name] : {std::pair{"$T", k.table}, std::pair{"$K", k.key}, std::pair{"$S", k.source}})
        for (size_t at; (at = out.find(mark)) != std::string::npos;) out.replace(at, 2, name);
    return out;
}

// What the file holds (the working scripts write the same): plain SQL that any program runs. A
// text another program writes or changes leaves its key empty, and the partial index holds
// those rows, for the suite's next opening to key them without a scan.
constexpr const char* kStoredDesign[] = {
    "CREATE INDEX $T_ORDEN_PENDIENTE ON $T ($K) WHERE $K IS NULL AND $S IS NOT NULL",
    "CREATE TRIGGER $T_ORDEN_ALTA AFTER INSERT ON $T\nWHEN NEW.$K IS NOT NULL\nBEGIN\n    UPDATE $T SET $K = NULL "
    "WHERE "
    "rowid = NEW.rowid;\nEND",
    "CREATE TRIGGER $T_ORDEN_CAMBIO AFTER UPDATE OF $S ON $T\nWHEN NEW.$S IS NOT OLD.$S\nBEGIN\n    UPDATE $T SET $K = "
    "NULL WHERE rowid = NEW.rowid;\nEND"};

// What the suite's own connection adds, in its temporary schema (never in the file): every row it
// writes gets its key in the same statement, whichever trigger runs first.
constexpr const char* kConnectionDesign[] = {
    "CREATE TEMP TRIGGER IF NOT EXISTS $T_CLAVE_ALTA AFTER INSERT ON main.$T\nWHEN NEW.$K IS NOT jet_fold(NEW.$S)\n"
    "BEGIN UPDATE $T SET $K = jet_fold(NEW.$S) WHERE rowid = NEW.rowid; END",
    "CREATE TEMP TRIGGER IF NOT EXISTS $T_CLAVE_CAMBIO AFTER UPDATE OF $S, $K ON main.$T\n"
    "WHEN NEW.$K IS NOT jet_fold(NEW.$S)\nBEGIN UPDATE $T SET $K = jet_fold(NEW.$S) WHERE rowid = NEW.rowid; END"};

bool execSql(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Whether the statement prepares and gives a row; false when it does not prepare.
bool givesRow(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    const bool row =
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return row;
}

// Runs the statements in one write transaction; a file that cannot be written now (in use beyond
// the wait) is left as it is, for a later opening.
bool inTransaction(sqlite3* db, const std::vector<std::string>& statements) {
    if (!execSql(db, "BEGIN IMMEDIATE")) return false;
    bool ok = true;
    for (const std::string& sql : statements) ok = ok && execSql(db, sql);
    execSql(db, ok ? "COMMIT" : "ROLLBACK");
    if (sqlite3_get_autocommit(db) == 0) execSql(db, "ROLLBACK");
    return ok;
}

void keepKey(sqlite3* db, const StoredKey& k) {
    // Earlier files key their rows by triggers that call the suite's own function, which no other
    // program has: those become the plain design, and every key is written again once (keys of
    // texts that are not UTF-8 differ from the earlier ones).
    if (givesRow(db, withKey("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND tbl_name = '$T' AND sql LIKE "
                             "'%jet\\_fold(%' ESCAPE '\\'",
                             k))) {
        std::vector<std::string> steps = {withKey("DROP TRIGGER IF EXISTS $T_ORDEN_ALTA", k),
                                          withKey("DROP TRIGGER IF EXISTS $T_ORDEN_CAMBIO", k),
                                          withKey("DROP INDEX IF EXISTS $T_ORDEN_PENDIENTE", k)};
        for (const char* sql : kStoredDesign) steps.push_back(withKey(sql, k));
        steps.push_back(withKey("UPDATE $T SET $K = jet_fold($S) WHERE $K IS NOT jet_fold($S)", k));
        if (!inTransaction(db, steps)) return;
    }
    // Only a file of this design is kept: its index of the rows without their key exists.
    const std::string pending =
        withKey("SELECT 1 FROM $T INDEXED BY $T_ORDEN_PENDIENTE WHERE $K IS NULL AND $S IS NOT NULL", k);
    sqlite3_stmt* st = nullptr;
    const bool designed = sqlite3_prepare_v2(db, (pending + " LIMIT 1").c_str(), -1, &st, nullptr) == SQLITE_OK;
    const bool stale = designed && sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    if (!designed) return;
    for (const char* sql : kConnectionDesign) execSql(db, withKey(sql, k));
    if (stale)
        inTransaction(
            db, {withKey(
                    "UPDATE $T INDEXED BY $T_ORDEN_PENDIENTE SET $K = jet_fold($S) WHERE $K IS NULL AND $S IS NOT NULL",
                    k)});
}

}  // namespace

void keepStoredKeys(sqlite3* db) {
    for (const StoredKey& k : kStoredKeys) keepKey(db, k);
}

void registerJet(sqlite3* db) {
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // The suite's order goes under a name of its own: NOCASE stays SQLite's, as every reader of
    // the file computes it.
    sqlite3_create_collation(db, kNoCase, SQLITE_UTF8, nullptr, collateNoCase);
    sqlite3_create_function(db, "jet_fold", 1, det | SQLITE_INNOCUOUS, nullptr, fnFold, nullptr, nullptr);
    sqlite3_create_function(db, "like", 2, det, nullptr, fnLike, nullptr, nullptr);
    sqlite3_create_function(db, "jet_concat", -1, det, nullptr, fnConcat, nullptr, nullptr);
    sqlite3_create_function(db, "nz", 1, det, nullptr, fnNz, nullptr, nullptr);
    sqlite3_create_function(db, "nz", 2, det, nullptr, fnNz, nullptr, nullptr);
    sqlite3_create_function(db, "val", 1, det, nullptr, fnVal, nullptr, nullptr);
    sqlite3_create_function(db, "format", 1, det, nullptr, fnFormat, nullptr, nullptr);
    sqlite3_create_function(db, "format", 2, det, nullptr, fnFormat, nullptr, nullptr);
    sqlite3_create_function(db, "ucase", 1, det, nullptr, fnText1<vb::UCase>, nullptr, nullptr);
    sqlite3_create_function(db, "lcase", 1, det, nullptr, fnText1<vb::LCase>, nullptr, nullptr);
    sqlite3_create_function(db, "jet_left", 2, det, nullptr, fnLeft, nullptr, nullptr);
    sqlite3_create_function(db, "jet_right", 2, det, nullptr, fnRight, nullptr, nullptr);
    sqlite3_create_function(db, "mid", 2, det, nullptr, fnMid, nullptr, nullptr);
    sqlite3_create_function(db, "mid", 3, det, nullptr, fnMid, nullptr, nullptr);
    sqlite3_create_function(db, "len", 1, det, nullptr, fnLen, nullptr, nullptr);
    sqlite3_create_function(db, "isnumeric", 1, det, nullptr, fnIsNumeric, nullptr, nullptr);
}

}  // namespace platform::JetSql
