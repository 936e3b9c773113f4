/*
 * Converts Variant values to text, numbers, amounts, dates and truth values. Most numeric
 * conversions go through CDbl, while CCur of a text and CLng or CInt of a Currency work in fixed
 * point where they can, to keep amounts exact. Text is read with the marks regional() gives at the
 * time of the call: scanRegionalNumber turns it into a plain form with "." for strtod or Currency,
 * and currencyOfText is a faster reader of the same form. Val ignores those marks. A value with no
 * conversion raises a type mismatch, and one out of range for CLng or CInt raises an overflow.
 */
#include "runtime/Variant.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "runtime/Error.h"
#include "runtime/Regional.h"
#include "runtime/Strings.h"

namespace vb {

bool Variant::isNumber() const {
    auto t = type();
    return t == VarType::Boolean || t == VarType::Long || t == VarType::Double || t == VarType::Currency;
}

namespace {
// Strict access for the as... methods: a value of another type raises a type mismatch and is not
// converted, so callers look at type() first.
template <class T>
const T& get(const auto& v) {
    if (auto* p = std::get_if<T>(&v)) return *p;
    raise(errTypeMismatch);
}
}  // namespace

bool Variant::asBool() const { return get<bool>(m_v); }
int32_t Variant::asLong() const { return get<int32_t>(m_v); }
double Variant::asDouble() const { return get<double>(m_v); }
Currency Variant::asCurrency() const { return get<Currency>(m_v); }
Date Variant::asDate() const { return get<Date>(m_v); }
const std::string& Variant::asString() const { return get<std::string>(m_v); }
ObjectRef Variant::asObject() const {
    if (type() != VarType::Object) raise(errObjectNotSet);
    return std::get<ObjectRef>(m_v);
}

std::string doubleToText(double d) {
    if (d == 0) return "0";
    if (!std::isfinite(d)) return std::string(std::signbit(d) ? "-" : "") + (std::isnan(d) ? "NAN" : "INF") + "E+00";
    char buf[64];
    char* end;
    double mag = std::fabs(d);
    // A value whose shortest exact text has at most 14 significant digits is that text: it lies
    // nearer to the value than half a step of 15 (or 14, or 16) digits, so rounding gives it back.
    bool corto = false;
    if (mag >= 1e-5 && mag < 1e15) {
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double.
        end = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed).ptr;
        int cifras = 0;
        bool empezado = false;
        for (const char* p = buf; p != end; ++p) {
            if (*p < '0' || *p > '9') continue;
            empezado |= *p != '0';
            // Counting starts at the first digit that is not zero: 0.0012 has 2 digits. Zeros
            // after that do count, so 1200 has 4.
            cifras += empezado;
        }
        corto = cifras <= 14;
    }
    if (corto) {
        // buf holds it.
    } else if (mag >= 1e-5 && mag < 1e15) {
        // The plain form for ordinary magnitudes, as the run-time writes them: 15 significant
        // digits, without trailing zeros.
        int lead = static_cast<int>(std::floor(std::log10(mag)));
        int decimals = mag >= 1 ? 15 - (lead + 1) : 15 - lead - 1;
        // For a value just under 1e15 the logarithm can round up to 15, which gives -1 decimals.
        if (decimals < 0) decimals = 0;
        if (decimals > 20) decimals = 20;
        end = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, decimals).ptr;
        // Zeros are cut only behind a decimal mark; in a whole number they are part of the value.
        if (decimals > 0) {
            while (end[-1] == '0') --end;
            if (end[-1] == '.') --end;
        }
    } else {
        // Mantissa without trailing zeros, exponent as E+NN.
        char* e = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, 14).ptr;
        *e = 0;
        char* ex = std::find(buf, e, 'e');
        // The exponent is read before the buffer is written over: cutting the zeros moves end
        // back, and the new exponent goes on top of the old one. So 1e15 goes from
        // "1.00000000000000e+15" to "1E+15".
        int expo = std::atoi(ex + 1);
        end = ex;
        while (end[-1] == '0') --end;
        if (end[-1] == '.') --end;
        *end++ = 'E';
        *end++ = expo < 0 ? '-' : '+';
        int a = std::abs(expo);
        // The exponent has at least two digits and gets a third from 100 up: 1.5E-07, 1E+100.
        if (a >= 100) *end++ = static_cast<char>('0' + a / 100);
        *end++ = static_cast<char>('0' + a / 10 % 10);
        *end++ = static_cast<char>('0' + a % 10);
    }
    std::string s(buf, end);
    if (s == "-0") return "0";
    // to_chars writes "." under any locale, so the regional mark is put in here, for both the
    // plain and the E form.
    size_t dot = s.find('.');
    if (dot != std::string::npos) s.replace(dot, 1, regional().decimal);
    return s;
}

std::string CStr(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty: return {};
    case VarType::Null: raise(errTypeMismatch);
    // The words are fixed, not the regional ones; CDbl and CBool read back both kinds.
    case VarType::Boolean: return v.asBool() ? "True" : "False";
    case VarType::Long: return std::to_string(v.asLong());
    case VarType::Double: return doubleToText(v.asDouble());
    case VarType::Currency: {
        std::string s = v.asCurrency().toDecimalText();
        size_t dot = s.find('.');
        if (dot != std::string::npos) s.replace(dot, 1, regional().decimal);
        return s;
    }
    case VarType::Date: {
        Date d = v.asDate();
        char buf[32];
        std::string out;
        // The whole part of the serial is the date and the fraction the time. A serial of 0.5 is
        // written as a time alone, "12:00:00", and 0 as a date alone, so the text is never empty.
        bool hasDate = std::trunc(d.toSerial()) != 0, hasTime = d.toSerial() != std::trunc(d.toSerial());
        if (hasDate || !hasTime) {
            std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day(), d.month(), d.year());
            out = buf;
            // The separator is changed in place, one character for one, so only the first byte of
            // dateSeparator is used, and "/" stays when it is empty.
            for (char& c : out)
                if (c == '/') c = regional().dateSeparator.empty() ? '/' : regional().dateSeparator[0];
        }
        if (hasTime) {
            std::snprintf(buf, sizeof buf, "%d:%02d:%02d", d.hour(), d.minute(), d.second());
            if (!out.empty()) out += " ";
            out += buf;
        }
        return out;
    }
    case VarType::String: return v.asString();
    case VarType::Object: raise(errTypeMismatch);
    }
    raise(errTypeMismatch);
}

namespace {
// Reads a number text by the regional settings in one pass: blanks and tabs around it, a sign,
// digits with thousands marks among them, one decimal mark, an exponent. On success plain holds
// the number with "." as the mark and no thousands marks, and exponent tells whether it had one.
bool scanRegionalNumber(std::string_view s, std::string& plain, bool& exponent) {
    const RegionalSettings& r = regional();
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    if (b == std::string_view::npos) return false;
    s = s.substr(b, e - b + 1);
    plain.clear();
    exponent = false;
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-') plain += s[i++];
    bool digits = false, mark = false;
    while (i < s.size()) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            plain += c;
            digits = true;
            ++i;
        } else if (!mark && s.compare(i, r.decimal.size(), r.decimal) == 0) {
            // The decimal mark is tried before the thousands mark, so it wins if both are set to
            // the same text.
            plain += '.';
            mark = true;
            i += r.decimal.size();
        } else if (!mark && !r.thousands.empty() && s.compare(i, r.thousands.size(), r.thousands) == 0 && digits) {
            // The mark is dropped without a check on the size of the groups: with "." for
            // thousands, "1.234,5" becomes "1234.5", and "12.5" becomes "125". It is refused
            // before the first digit and after the decimal mark.
            i += r.thousands.size();
        } else if ((c == 'E' || c == 'e' || c == 'D' || c == 'd') && digits) {
            // "D" is written as "E" because strtod does not take "D" as an exponent.
            plain += 'E';
            exponent = true;
            ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
            bool expDigits = false;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
                plain += s[i++];
                expDigits = true;
            }
            // An "E" with no digits behind it makes the whole text no number, where Val would keep
            // the part in front.
            if (!expDigits) return false;
            break;
        } else
            return false;
    }
    // Anything after the exponent fails here, and so does a text of marks without a digit. A text
    // such as ",5" passes, as ".5".
    return i == s.size() && digits;
}

// CCur of a text in one pass: the regional number form, as scanRegionalNumber reads it, fed
// straight into the amount. False for a text that form does not take, or that takes an exponent
// or hundreds of characters: those go the general way.
bool currencyOfText(std::string_view s, Currency& out) {
    if (s.size() > 300) return false;
    const RegionalSettings& r = regional();
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (s.empty()) return false;
    // One-character marks (the usual ones) compare as characters.
    const char decimal = r.decimal.size() == 1 ? r.decimal[0] : 0;
    // Zero here means that the mark is not a single character and has to be compared as a text.
    const char thousands = r.thousands.size() == 1 ? r.thousands[0] : 0;
    // The usual amount (up to 14 whole digits, up to 4 decimals, one-character marks) in 64 bits;
    // any other goes digit by digit below.
    if (decimal && r.thousands.size() <= 1 && thousands != decimal) {
        size_t i = 0;
        bool negativo = false;
        if (s[i] == '+' || s[i] == '-') negativo = s[i++] == '-';
        int64_t enteros = 0, decimales = 0;
        int cifrasEnteras = 0, cifrasDecimales = 0;
        bool marca = false, alguna = false, corto = true;
        // The loop stops at the 15th whole digit or the 5th decimal. That keeps the scaled amount
        // below 10^18, within 64 bits. Leading zeros count as digits too.
        for (; i < s.size() && corto; ++i) {
            char c = s[i];
            if (c >= '0' && c <= '9') {
                alguna = true;
                if (marca) {
                    decimales = decimales * 10 + (c - '0');
                    corto = ++cifrasDecimales <= 4;
                } else {
                    enteros = enteros * 10 + (c - '0');
                    corto = ++cifrasEnteras <= 14;
                }
            } else if (!marca && c == decimal) {
                marca = true;
            } else if (marca || !thousands || c != thousands || !alguna) {
                // An exponent letter also ends here; CCur then reads the text through
                // scanRegionalNumber.
                return false;  // anything but a thousands mark after a digit
            }
        }
        if (corto) {
            if (!alguna) return false;
            // Fills the decimals up to ten-thousandths: in "1,5" the 5 becomes 5000, and raw is 1
            // * 10000 + 5000 = 15000.
            for (int k = cifrasDecimales; k < 4; ++k) decimales *= 10;
            int64_t raw = enteros * 10000 + decimales;
            out = Currency::fromRaw(negativo ? -raw : raw);
            return true;
        }
    }
    // Starts again from the first character, as the short path above has not cut anything off s.
    Currency::Digits n;
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-') n.negative(s[i++] == '-');
    bool mark = false;
    while (i < s.size()) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            if (mark)
                n.decimal(c - '0');
            else
                n.integer(c - '0');
            ++i;
        } else if (!mark && (decimal ? c == decimal : s.compare(i, r.decimal.size(), r.decimal) == 0)) {
            mark = true;
            i += r.decimal.size();
        } else if (!mark && !r.thousands.empty() &&
                   (thousands ? c == thousands : s.compare(i, r.thousands.size(), r.thousands) == 0) && n.any()) {
            i += r.thousands.size();
        } else {
            return false;
        }
    }
    if (!n.any()) return false;
    out = n.value();
    return true;
}

bool plainToDouble(const std::string& plain, double& out) {
    char* end = nullptr;
    double d = std::strtod(plain.c_str(), &end);
    // The whole text has to be used up: a number with something left behind it is refused.
    if (end == plain.c_str() || *end) return false;
    // A text like "1E999" overflows to infinity and is refused, so CDbl raises a type mismatch for
    // it, not an overflow.
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
}
}  // namespace

bool parseRegionalNumber(const std::string& text, double& out) {
    std::string plain;
    bool exponent;
    return scanRegionalNumber(text, plain, exponent) && plainToDouble(plain, out);
}

double CDbl(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty: return 0;
    // True is -1, as it is in CCur.
    case VarType::Boolean: return v.asBool() ? -1 : 0;
    case VarType::Long: return v.asLong();
    case VarType::Double: return v.asDouble();
    case VarType::Currency: return v.asCurrency().toDouble();
    case VarType::Date: return v.asDate().toSerial();
    case VarType::String: {
        double d;
        // Numbers are tried first and the truth words after them; a text that is neither raises.
        if (parseRegionalNumber(v.asString(), d)) return d;
        const std::string u = trimKey(v.asString());
        if (u == "TRUE" || textEquals(u, regional().trueWord)) return -1;
        if (u == "FALSE" || textEquals(u, regional().falseWord)) return 0;
        raise(errTypeMismatch);
    }
    // Null and Object values end here.
    default: raise(errTypeMismatch);
    }
}

namespace {
int64_t roundEvenChecked(double d, double lo, double hi) {
    // Must come before the range test, because a NaN would pass both comparisons and reach the
    // cast.
    if (!std::isfinite(d)) raise(errOverflow);
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    double r = std::nearbyint(d);
    // The limits apply to the rounded value: for CInt, 32767.4 fits, while 32767.5 becomes 32768
    // and overflows.
    if (r < lo || r > hi) raise(errOverflow);
    return static_cast<int64_t>(r);
}
}  // namespace

int32_t CLng(const Variant& v) {
    if (v.type() == VarType::Long) return v.asLong();
    if (v.type() == VarType::Currency) {
        Currency c = roundHalfEven(v.asCurrency(), 0);
        // After rounding to 0 decimals raw is a whole multiple of kScale, so the division loses
        // nothing.
        int64_t units = c.raw() / Currency::kScale;
        if (units < INT32_MIN || units > INT32_MAX) raise(errOverflow);
        return static_cast<int32_t>(units);
    }
    return static_cast<int32_t>(roundEvenChecked(CDbl(v), INT32_MIN, INT32_MAX));
}

int16_t CInt(const Variant& v) {
    if (v.type() == VarType::Currency) {
        // Goes through CLng so that the amount is rounded in fixed point; only the narrower range
        // is left to test.
        int32_t n = CLng(v);
        if (n < INT16_MIN || n > INT16_MAX) raise(errOverflow);
        return static_cast<int16_t>(n);
    }
    return static_cast<int16_t>(roundEvenChecked(CDbl(v), INT16_MIN, INT16_MAX));
}

Currency CCur(const Variant& v) {
    switch (v.type()) {
    case VarType::Currency: return v.asCurrency();
    case VarType::Long: return Currency::fromLong(v.asLong());
    case VarType::Boolean: return Currency::fromLong(v.asBool() ? -1 : 0);
    case VarType::Empty: return Currency();
    case VarType::String: {
        // Read the text exactly: through the regional number form, not through a double.
        if (Currency c; currencyOfText(v.asString(), c)) return c;
        std::string plain;
        bool exponent;
        double d;
        // No number form: CDbl still turns the truth words into -1 or 0, and raises for any other
        // text.
        if (!scanRegionalNumber(v.asString(), plain, exponent)) return Currency::fromDouble(CDbl(v));
        // Only a text of hundreds of digits can be beyond a double, and so not a number.
        if (exponent || plain.size() > 300) {
            // The double serves here to test the range: when the text does not fit one, CDbl fails
            // on it in the same way and raises.
            if (!plainToDouble(plain, d)) return Currency::fromDouble(CDbl(v));
            // Only a text with an exponent takes its amount from the double: "1,5E3" gives 1500.
            // The long text without one goes on to the exact reading below.
            if (exponent) return Currency::fromDouble(d);
        }
        return Currency::fromDecimalText(plain);
    }
    default: return Currency::fromDouble(CDbl(v));
    }
}

bool CBool(const Variant& v) {
    switch (v.type()) {
    case VarType::Boolean: return v.asBool();
    // Tests the raw amount, so the smallest fraction, 0.0001, is already True.
    case VarType::Currency: return v.asCurrency().raw() != 0;
    case VarType::String: {
        std::string u = Trim(v.asString());
        if (textEquals(u, "True") || textEquals(u, regional().trueWord)) return true;
        // The words come before the number here; a text that is neither raises, and so does an
        // empty one.
        if (textEquals(u, "False") || textEquals(u, regional().falseWord)) return false;
        double d;
        if (parseRegionalNumber(u, d)) return d != 0;
        raise(errTypeMismatch);
    }
    default: return CDbl(v) != 0;
    }
}

Date CDate(const Variant& v) {
    switch (v.type()) {
    case VarType::Date: return v.asDate();
    case VarType::String: {
        // A text that parseDate takes is a date even if it could also be read as a number;
        // otherwise the number is taken as a serial.
        if (auto d = parseDate(v.asString())) return *d;
        double n;
        if (parseRegionalNumber(v.asString(), n) && Date::inRange(n)) return Date::fromSerial(n);
        raise(errTypeMismatch);
    }
    default: {
        double n = CDbl(v);
        // A number outside the range of dates raises a type mismatch, not an overflow.
        if (!Date::inRange(n)) raise(errTypeMismatch);
        return Date::fromSerial(n);
    }
    }
}

// Reads as much of a number as the text starts with and ignores the rest. The decimal mark is "."
// whatever the regional settings, so "1,5" gives 1, and a text that starts with no number gives 0
// instead of raising.
double Val(const std::string& s) {
    std::string plain;
    size_t i = 0;
    auto skip = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    };
    skip();
    if (i + 1 < s.size() && s[i] == '&' && (s[i + 1] == 'H' || s[i + 1] == 'h' || s[i + 1] == 'O' || s[i + 1] == 'o')) {
        int base = (s[i + 1] == 'H' || s[i + 1] == 'h') ? 16 : 8;
        i += 2;
        long long n = 0;
        for (; i < s.size(); ++i) {
            char c = s[i];
            int dv = (c >= '0' && c <= '9')                 ? c - '0'
                     : (base == 16 && c >= 'a' && c <= 'f') ? c - 'a' + 10
                     : (base == 16 && c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                            : -1;
            // The first character that is no digit of the base ends the number: "&HFFG" gives 15 *
            // 16 + 15 = 255, and "&O18" gives 1.
            if (dv < 0 || dv >= base) break;
            // Tested before the multiplication, by dividing the limit, so that n itself never
            // overflows.
            if (n > (std::numeric_limits<long long>::max() - dv) / base) raise(errOverflow);
            n = n * base + dv;
        }
        return static_cast<double>(n);
    }
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
    bool dot = false, digits = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        // Blanks inside the number are passed over: "1 234" gives 1234.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c >= '0' && c <= '9') {
            plain += c;
            digits = true;
        } else if (c == '.' && !dot) {
            plain += c;
            dot = true;
        } else if ((c == 'E' || c == 'e' || c == 'D' || c == 'd') && digits) {
            // The exponent is gathered apart and added only if it has digits: "12E" gives 12, and
            // "2E 3" gives 2000.
            std::string ex = "E";
            size_t j = i + 1;
            while (j < s.size() && s[j] == ' ') ++j;
            if (j < s.size() && (s[j] == '+' || s[j] == '-')) ex += s[j++];
            size_t k = j;
            while (k < s.size() && s[k] >= '0' && s[k] <= '9') ex += s[k++];
            if (k > j) plain += ex;
            break;
        } else
            break;
    }
    // A sign or a "." alone counts as no number.
    if (!digits) return 0;
    double d = std::strtod(plain.c_str(), nullptr);
    // A number too large for a double gives 0 here, with no error.
    return std::isfinite(d) ? d : 0;
}

// Narrower than what CDbl takes: a Date and the text "True" are not numeric, though CDbl converts
// both. An Empty value is.
bool IsNumeric(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Long:
    case VarType::Double:
    case VarType::Currency: return true;
    case VarType::String: {
        double d;
        return parseRegionalNumber(v.asString(), d);
    }
    default: return false;
    }
}

bool IsDate(const Variant& v) {
    if (v.type() == VarType::Date) return true;
    // A number is not a date here, even where CDate would take it as a serial.
    if (v.type() != VarType::String) return false;
    return parseDate(v.asString()).has_value();
}

bool IsNull(const Variant& v) { return v.isNull(); }
bool IsEmpty(const Variant& v) { return v.isEmpty(); }

}  // namespace vb
