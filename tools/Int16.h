#pragma once
// Checked 16-bit signed arithmetic of the barcode control: every result outside -32768..32767
// raises the overflow error (6), as the control's integer arithmetic does.
#include <cstdint>

namespace tools {

class I16 {
public:
    I16(long long v);  // overflow (6) outside the 16-bit range
    int16_t v() const { return m_v; }

    friend I16 operator+(I16 a, I16 b) { return I16(static_cast<long long>(a.m_v) + b.m_v); }
    friend I16 operator-(I16 a, I16 b) { return I16(static_cast<long long>(a.m_v) - b.m_v); }
    friend I16 operator*(I16 a, I16 b) { return I16(static_cast<long long>(a.m_v) * b.m_v); }

    // A double rounded to the nearest integer, halves to the even one; overflow outside the range.
    static I16 round(double d);

private:
    int16_t m_v;
};

}  // namespace tools
