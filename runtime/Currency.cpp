/*
 * Does exact arithmetic, text conversion and rounding on amounts held as a count of
 * ten-thousandths. Adding, subtracting, multiplying, negating and rounding all compute in 128 bits
 * and then narrow through one range check, which raises Overflow. Text is fed digit by digit into
 * an accumulator that rounds and applies the sign only at the end. Division leaves the type and
 * yields a double.
 */
#include "runtime/Currency.h"

#include <cmath>
#include <cstdlib>

#include "runtime/Error.h"

namespace vb {

namespace {
int64_t checked(__int128 v) {
    if (v > INT64_MAX || v < INT64_MIN) raise(errOverflow);
    return static_cast<int64_t>(v);
}

// Divides by a positive divisor, rounding half to even.
__int128 divHalfEven(__int128 n, __int128 d) {
    // Division truncates toward zero and r takes the sign of n, so rounding steps away from zero.
    // For -15000 / 10000, q is -1 and r is -5000; the tie meets an odd q and gives -2.
    __int128 q = n / d, r = n % d;
    if (r == 0) return q;
    __int128 twice = (r < 0 ? -r : r) * 2;
    bool neg = n < 0;
    if (twice > d || (twice == d && (q % 2 != 0))) q += neg ? -1 : 1;
    return q;
}

__int128 divHalfAway(__int128 n, __int128 d) {
    __int128 q = n / d, r = n % d;
    if (r == 0) return q;
    __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice >= d) q += n < 0 ? -1 : 1;
    return q;
}

int64_t pow10(int n) {
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}
}  // namespace

Currency Currency::fromLong(int64_t units) { return fromRaw(checked(__int128(units) * kScale)); }

Currency Currency::fromDouble(double d) {
    if (!std::isfinite(d)) raise(errOverflow);
    double scaled = d * kScale;
    // As a double the upper literal becomes 2^63, one past the largest raw value, hence >=. The
    // lower bound is exact and allowed.
    if (scaled >= 9223372036854775807.0 || scaled < -9223372036854775808.0) raise(errOverflow);
    double r = std::nearbyint(scaled);  // default rounding mode: half to even
    return fromRaw(checked(static_cast<__int128>(r)));
}

Currency Currency::Digits::value() const {
    if (m_overflow) raise(errOverflow);
    __int128 frac = m_frac;
    for (int d = m_digits; d < 4; ++d) frac *= 10;
    __int128 raw = m_units * kScale + frac;
    if (m_restDigits > 0) {
        // Builds 5 followed by zeros to the width of m_rest. For 0.00015 raw is 1 and the tie
        // rounds it to 2; for 0.00005 raw is 0 and stays.
        __int128 half = 5;
        for (int k = 1; k < m_restDigits; ++k) half *= 10;
        if (m_rest > half || (m_rest == half && raw % 2 != 0)) raw += 1;
    }
    // Negating before the check lets the lowest amount, -922337203685477.5808, be read.
    return fromRaw(checked(m_neg ? -raw : raw));
}

Currency Currency::fromDecimalText(const std::string& text) {
    size_t i = 0;
    Digits n;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) n.negative(text[i++] == '-');
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n.integer(text[i] - '0');
    if (n.overflow()) raise(errOverflow);
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n.decimal(text[i] - '0');
    if (!n.any() || i != text.size()) raise(errTypeMismatch);
    return n.value();
}

std::string Currency::toDecimalText() const {
    __int128 v = m_raw;
    bool neg = v < 0;
    if (neg) v = -v;
    unsigned long long units = static_cast<unsigned long long>(v / kScale);
    int frac = static_cast<int>(v % kScale);
    std::string out = neg ? "-" : "";
    out += std::to_string(units);
    if (frac) {
        std::string f = std::to_string(frac);
        // Restores leading zeros lost as an integer: raw 10050 has frac 50, padded to "0050" and
        // trimmed to give "1.005".
        f.insert(0, 4 - f.size(), '0');
        while (!f.empty() && f.back() == '0') f.pop_back();
        out += "." + f;
    }
    return out;
}

Currency Currency::operator-() const { return fromRaw(checked(-__int128(m_raw))); }
Currency Currency::operator+(Currency o) const { return fromRaw(checked(__int128(m_raw) + o.m_raw)); }
Currency Currency::operator-(Currency o) const { return fromRaw(checked(__int128(m_raw) - o.m_raw)); }
Currency Currency::operator*(Currency o) const {
    // The product carries the scale twice, so one factor is divided out.
    return fromRaw(checked(divHalfEven(__int128(m_raw) * o.m_raw, kScale)));
}
Currency Currency::operator*(int64_t n) const { return fromRaw(checked(__int128(m_raw) * n)); }
double Currency::operator/(Currency o) const {
    if (o.m_raw == 0) raise(errDivisionByZero);
    return static_cast<double>(m_raw) / static_cast<double>(o.m_raw);
}

Currency roundHalfAwayFromZero(Currency value, int decimals) {
    if (decimals < 0 || decimals > 4) raise(errInvalidCall);
    int64_t unit = pow10(4 - decimals);
    // With 2 decimals unit is 100: raw 12450 gives 125 and then 12500. Scaling back can leave the
    // range, hence the check.
    return Currency::fromRaw(checked(divHalfAway(value.raw(), unit) * unit));
}

Currency roundHalfEven(Currency value, int decimals) {
    if (decimals < 0 || decimals > 4) raise(errInvalidCall);
    int64_t unit = pow10(4 - decimals);
    return Currency::fromRaw(checked(divHalfEven(value.raw(), unit) * unit));
}

}  // namespace vb
