/*
 * Turns a value into text according to a pattern. The entry point settles null values and empty
 * patterns first, then sends the rest down a date path or a number path depending on the letters
 * in the pattern. Numbers become plain decimal text, are rounded as text and are then fitted to
 * the placeholders, so rounding works on the decimal digits and not on the binary value.
 * Separators and the decimal mark come from the regional settings.
 */
#include "runtime/Format.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "runtime/Error.h"
#include "runtime/Regional.h"
#include "runtime/Strings.h"

namespace vb {

std::string plainDecimalText(const Variant& v) {
    switch (v.type()) {
    // Currency and Long bypass the double conversion, which would limit them to 15 significant
    // digits.
    case VarType::Currency: return v.asCurrency().toDecimalText();
    case VarType::Long: return std::to_string(v.asLong());
    case VarType::Boolean: return v.asBool() ? "-1" : "0";
    case VarType::Empty: return "0";
    default: {
        double d = CDbl(v);
        // 15 significant digits, as the run-time converts a double to decimal.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.14e", d);
        std::string s = buf;
        size_t e = s.find('e');
        int ex = std::atoi(s.c_str() + e + 1);
        std::string digits;
        bool neg = s[0] == '-';
        // Stops before the exponent, so its digits are not collected, and skips the sign and the
        // decimal mark.
        for (size_t i = 0; i < e; ++i)
            if (std::isdigit(static_cast<unsigned char>(s[i]))) digits += s[i];
        // digits holds 15 significant digits d0.d1...d14 times 10^ex
        std::string out;
        // ex places the mark after digit ex + 1. 1234.5 has ex 3 and gives "1234.50000000000",
        // trimmed below to "1234.5"; a number with ex 20 gets six zeros appended instead.
        if (ex >= 0) {
            if (static_cast<int>(digits.size()) <= ex + 1) {
                out = digits + std::string(static_cast<size_t>(ex + 1) - digits.size(), '0');
            } else {
                out = digits.substr(0, static_cast<size_t>(ex + 1)) + "." + digits.substr(static_cast<size_t>(ex + 1));
            }
        } else {
            // For 0.05, ex is -2, so one zero goes between the mark and the digits.
            out = "0." + std::string(static_cast<size_t>(-ex - 1), '0') + digits;
        }
        // Zeros are trimmed only behind a mark; otherwise 100 would shrink to "1".
        if (out.find('.') != std::string::npos) {
            while (out.back() == '0') out.pop_back();
            if (out.back() == '.') out.pop_back();
        }
        if (neg && out != "0") out = "-" + out;
        return out;
    }
    }
}

// Rounds half away from zero on the digits and returns exactly the requested number of decimals.
// The text must be plain, with "." as the mark and no exponent, and decimals must not be negative.
std::string roundDecimalText(const std::string& plain, int decimals) {
    bool neg = !plain.empty() && plain[0] == '-';
    std::string s = neg ? plain.substr(1) : plain;
    size_t dot = s.find('.');
    std::string ip = dot == std::string::npos ? s : s.substr(0, dot);
    std::string fp = dot == std::string::npos ? "" : s.substr(dot + 1);
    if (ip.empty()) ip.assign(1, '0');
    // The first dropped digit alone decides, so it must be read before fp is cut. "2.345" to 2
    // decimals sees the 5 and becomes "2.35".
    bool up = static_cast<int>(fp.size()) > decimals && fp[static_cast<size_t>(decimals)] >= '5';
    if (static_cast<int>(fp.size()) > decimals) fp.resize(static_cast<size_t>(decimals));
    while (static_cast<int>(fp.size()) < decimals) fp += '0';
    // Joining both parts lets a carry cross the mark. "9.99" to 1 decimal becomes "99", then "00",
    // then "100", which splits into "10.0".
    std::string all = ip + fp;
    if (up) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0) {
            if (all[static_cast<size_t>(i)] == '9') {
                all[static_cast<size_t>(i)] = '0';
                --i;
            } else {
                ++all[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) all.insert(all.begin(), '1');
    }
    ip = all.substr(0, all.size() - static_cast<size_t>(decimals));
    fp = all.substr(all.size() - static_cast<size_t>(decimals));
    size_t nz = ip.find_first_not_of('0');
    ip = nz == std::string::npos ? "0" : ip.substr(nz);
    // A negative value that rounds to zero loses its sign: "-0.004" to 2 decimals gives "0.00".
    bool zero = ip == "0" && fp.find_first_not_of('0') == std::string::npos;
    std::string out = (neg && !zero) ? "-" : "";
    out += ip;
    if (decimals > 0) out += "." + fp;
    return out;
}

namespace {

bool isDatePattern(const std::string& p) {
    // One such letter anywhere, even in literal text, makes the whole pattern a date pattern.
    for (char c : p) {
        char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (u == 'D' || u == 'M' || u == 'Y' || u == 'H' || u == 'N' || u == 'S') return true;
    }
    return false;
}

std::string two(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

std::string formatDate(const Date& d, const std::string& p) {
    const RegionalSettings& r = regional();
    std::string out;
    // Tells minutes from months, as both are written "m". In "dd/mm/yyyy hh:mm" the first "mm"
    // follows a day and is the month, while the second follows the hour and is the minutes.
    bool afterHour = false;
    for (size_t i = 0; i < p.size();) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(p[i])));
        // Handles a run of the same letter as one token, ignoring case; its length picks the
        // padded or the short form.
        size_t n = 1;
        while (i + n < p.size() && std::tolower(static_cast<unsigned char>(p[i + n])) == c) ++n;
        switch (c) {
        case 'd': out += n >= 2 ? two(d.day()) : std::to_string(d.day()); break;
        case 'm':
            if (afterHour && n <= 2)
                out += n == 2 ? two(d.minute()) : std::to_string(d.minute());
            else
                out += n >= 2 ? two(d.month()) : std::to_string(d.month());
            break;
        case 'y':
            if (n >= 3) {
                char b[8];
                std::snprintf(b, sizeof b, "%04d", d.year());
                out += b;
            } else
                out += two(d.year() % 100);
            break;
        case 'h':
            out += n >= 2 ? two(d.hour()) : std::to_string(d.hour());
            afterHour = true;
            i += n;
            // Skips the reset below the switch, which would clear the flag just set.
            continue;
        case 'n': out += n >= 2 ? two(d.minute()) : std::to_string(d.minute()); break;
        case 's': out += n >= 2 ? two(d.second()) : std::to_string(d.second()); break;
        case '/':
            for (size_t k = 0; k < n; ++k) out += r.dateSeparator;
            break;
        case ':':
            for (size_t k = 0; k < n; ++k) out += r.timeSeparator;
            i += n;
            continue;  // a ":" keeps the minutes reading after an hour
        default: out.append(p, i, n);
        }
        // Blanks leave the flag alone, so "h mm" still reads minutes; other tokens end the hour's
        // influence.
        if (c != ' ') afterHour = false;
        i += n;
    }
    return out;
}

std::string group(const std::string& ip, const std::string& sep) {
    std::string out;
    int count = 0;
    for (int i = static_cast<int>(ip.size()) - 1; i >= 0; --i) {
        out.insert(out.begin(), ip[static_cast<size_t>(i)]);
        // Counts from the right and skips the separator at the front, so "123456" becomes
        // "123,456" without a leading mark.
        if (++count % 3 == 0 && i > 0) out.insert(0, sep);
    }
    return out;
}

// Traced with "#,##0.00" and 1234.5: two decimals, one required whole digit and grouping give
// "1234.50", then "1,234" and "50", joined by the regional marks.
std::string formatNumber(const Variant& v, const std::string& pattern) {
    const RegionalSettings& r = regional();
    // Only the first section (before ";") is used for every value.
    std::string p = pattern.substr(0, pattern.find(';'));
    size_t dot = p.find('.');
    std::string intPat = dot == std::string::npos ? p : p.substr(0, dot);
    std::string fracPat = dot == std::string::npos ? "" : p.substr(dot + 1);
    int decimals = 0;
    for (char c : fracPat)
        if (c == '0' || c == '#') ++decimals;
    int minInt = 0;
    bool grouping = false;
    for (char c : intPat) {
        if (c == '0') ++minInt;
        if (c == ',') grouping = true;
    }
    std::string rounded = roundDecimalText(plainDecimalText(v), decimals);
    bool neg = rounded[0] == '-';
    if (neg) rounded.erase(0, 1);
    size_t rd = rounded.find('.');
    std::string ip = rd == std::string::npos ? rounded : rounded.substr(0, rd);
    std::string fp = rd == std::string::npos ? "" : rounded.substr(rd + 1);
    // Without a "0" before the mark a zero whole part disappears: 0.5 under "#.0" starts directly
    // with the mark.
    if (ip == "0" && minInt == 0) ip.clear();
    while (static_cast<int>(ip.size()) < minInt) ip.insert(ip.begin(), '0');
    // Optional decimals ("#") drop their trailing zeros.
    int required = 0;
    // Only the unbroken run of "0" right after the mark is required. Under "0.0#", 2.5 is rounded
    // to "2.50" and then loses its last zero.
    for (char c : fracPat) {
        if (c == '0')
            ++required;
        else
            break;
    }
    while (static_cast<int>(fp.size()) > required && !fp.empty() && fp.back() == '0') fp.pop_back();
    // Grouping follows the zero padding so that the added zeros are grouped too: 5 under "0,000"
    // becomes "0005" and then "0" and "005" around the separator.
    if (grouping) ip = group(ip, r.thousands);
    std::string out = neg ? "-" : "";
    // Literal characters before the first digit placeholder are kept.
    size_t firstPh = intPat.find_first_of("0#");
    if (firstPh != std::string::npos) out += intPat.substr(0, firstPh);
    out += ip;
    // The mark goes when no decimals are left, so 3 under "0.##" is "3"; a pattern that ends in
    // its mark keeps it.
    if (dot != std::string::npos && (!fp.empty() || fracPat.empty())) out += r.decimal + fp;
    // Literal text after the last decimal placeholder is appended, such as the " EUR" in "0.00
    // EUR".
    size_t lastPh = fracPat.find_last_of("0#");
    if (lastPh != std::string::npos) out += fracPat.substr(lastPh + 1);
    return out;
}

}  // namespace

// The order of tests matters: null and the empty pattern are settled before the pattern is
// examined. Strings that cannot be read as the date or number the pattern calls for come back
// unchanged, while other types go through CDate for a date pattern.
std::string Format(const Variant& value, const std::string& pattern) {
    if (value.isNull()) return {};
    if (pattern.empty()) return value.isEmpty() ? std::string() : CStr(value);
    if (isDatePattern(pattern)) {
        if (value.type() == VarType::Date) return formatDate(value.asDate(), pattern);
        if (value.type() == VarType::String) {
            if (auto d = parseDate(value.asString())) return formatDate(*d, pattern);
            return value.asString();
        }
        return formatDate(CDate(value), pattern);
    }
    if (value.type() == VarType::String && !IsNumeric(value)) return value.asString();
    return formatNumber(value, pattern);
}

}  // namespace vb
