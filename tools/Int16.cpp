/*
 * Holds the range checks behind I16: values outside 16 bits raise overflow instead of wrapping.
 */
#include "tools/Int16.h"

#include <cmath>

#include "runtime/Error.h"

namespace tools {

I16::I16(long long v) {
    if (v < INT16_MIN || v > INT16_MAX) vb::raise(vb::errOverflow);
    m_v = static_cast<int16_t>(v);
}

I16 I16::round(double d) {
    if (!std::isfinite(d)) vb::raise(vb::errOverflow);
    const double r = std::nearbyint(d);  // the default rounding mode: halves to even
    // 2.5 has become 2 and 3.5 has become 4; 32767.5 becomes 32768 and overflows.
    if (r < INT16_MIN || r > INT16_MAX) vb::raise(vb::errOverflow);
    return I16(static_cast<long long>(r));
}

}  // namespace tools
