#pragma once
// How the print definitions' texts are read: codes upper-cased and trimmed, whole numbers as
// the leading number of the text ("." as decimal point, blanks ignored, 0 when there is none)
// rounded half to even. A number beyond 32 bits (64 for file positions) is an overflow error.
#include <cmath>
#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx::definiciones {

// Separator of the grid description lines.
inline constexpr char kTab = '\t';

inline std::string strTU(const std::string& p_strTexto) { return vb::trimKey(p_strTexto); }

inline int32_t lngNumero(const std::string& p_strTexto) { return vb::CLng(vb::Variant(vb::Val(p_strTexto))); }

// A length, position or count of a file the engine reads: the leading number of the text
// rounded half to even; beyond 64 bits (or not a number) an overflow error, so a crafted
// value is refused instead of being cast out of range.
inline int64_t lngNumero64(const std::string& p_strTexto) {
    const double d = std::nearbyint(vb::Val(p_strTexto));
    // 2^63 is exact as a double; every double below it converts.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) vb::raise(vb::errOverflow);
    return static_cast<int64_t>(d);
}

// The text of a column of a definition row; a missing column is error 5 (the step fails).
inline std::string strColumna(const vb::Collection& p_colFila, const std::string& p_strColumna) {
    return vb::CStr(p_colFila.Item(p_strColumna));
}

}  // namespace printx::definiciones
