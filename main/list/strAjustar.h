#pragma once
// Fits a text to a fixed width for the list control's printed listing: trimmed, cut to the
// width (text kind keeps the left part, numeric kind 33 the right part and drops a sign), then
// padded with blanks (numeric kind: zeros) by the alignment: 0 left, 1 right, 2 centred (the
// odd character to the right); any other alignment pads nothing.
#include <cstdint>
#include <string>

namespace list {

std::string strAjustar(const std::string& p_strTexto, int16_t p_intTipo, int16_t p_intAlineacion,
                       int32_t p_lngLongitud);

}  // namespace list
