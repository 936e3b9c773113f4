#pragma once
// The run-time's currency: a signed 64-bit count of ten-thousandths. Arithmetic is exact;
// a result outside the range is an overflow error, never a wrapped value.
#include <compare>
#include <cstdint>
#include <string>

namespace vb {

class Currency {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t raw) {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    // Whole units.
    static Currency fromLong(int64_t units);
    // Double to currency rounds half to even at the fourth decimal, as the run-time does.
    static Currency fromDouble(double d);
    // A plain decimal text with "." as the mark ("-1234.5678"); more decimals round half to even.
    static Currency fromDecimalText(const std::string& text);

    // The digits of a decimal number fed one at a time, for readers of other number forms: four
    // decimals are kept and up to thirty more round half to even, as fromDecimalText does.
    class Digits {
    public:
        void negative(bool n) { m_neg = n; }
        void integer(int d) {
            m_any = true;
            if (m_overflow) return;
            m_units = m_units * 10 + d;
            if (m_units > (__int128(1) << 100)) m_overflow = true;
        }
        void decimal(int d) {
            m_any = true;
            if (m_digits < 4) {
                m_frac = m_frac * 10 + d;
                ++m_digits;
            } else if (m_restDigits < 30) {
                m_rest = m_rest * 10 + d;
                ++m_restDigits;
            }
        }
        bool any() const { return m_any; }
        // Too many whole digits for any amount: value() raises the overflow.
        bool overflow() const { return m_overflow; }
        Currency value() const;

    private:
        __int128 m_units = 0, m_frac = 0, m_rest = 0;
        int m_digits = 0, m_restDigits = 0;
        bool m_neg = false, m_any = false, m_overflow = false;
    };

    static Currency max() { return fromRaw(INT64_MAX); }
    static Currency min() { return fromRaw(INT64_MIN); }

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / kScale; }
    // "-1234.5" style: "." as the mark, no trailing zeros, no mark for whole values.
    std::string toDecimalText() const;

    Currency operator-() const;
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator*(Currency o) const;  // result rounded half to even at 4 decimals
    Currency operator*(int64_t n) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    // Quotient as the run-time gives it: a double.
    double operator/(Currency o) const;

    auto operator<=>(const Currency&) const = default;
    bool operator==(const Currency&) const = default;

private:
    int64_t m_raw = 0;
};

// Half away from zero to 0..4 decimals.
Currency roundHalfAwayFromZero(Currency value, int decimals);
// Half to even to 0..4 decimals.
Currency roundHalfEven(Currency value, int decimals);

}  // namespace vb
