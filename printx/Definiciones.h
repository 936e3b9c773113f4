#pragma once
// How the print definitions' texts are read: codes upper-cased and trimmed, whole numbers as
// the leading number of the text ("." as decimal point, blanks ignored, 0 when there is none)
// rounded half to even. A number beyond 32 bits is an overflow error.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx::definiciones {

// Separator of the grid description lines.
inline constexpr char kTab = '\t';

inline std::string strTU(const std::string& p_strTexto) { return vb::trimKey(p_strTexto); }

inline int32_t lngNumero(const std::string& p_strTexto) { return vb::CLng(vb::Variant(vb::Val(p_strTexto))); }

// The text of a column of a definition row; a missing column is error 5 (the step fails).
inline std::string strColumna(const vb::Collection& p_colFila, const std::string& p_strColumna) {
    return vb::CStr(p_colFila.Item(p_strColumna));
}

}  // namespace printx::definiciones
