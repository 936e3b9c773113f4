#pragma once
// Column helpers of the format listings: a text or a whole number fitted into a column.
#include <cstdint>
#include <string>

namespace files::ModFunction {

// The text left-justified in the width: filled with blanks; a longer one cut only with p_booCortar.
std::string strColumnaTexto(int16_t p_intAncho, const std::string& p_strTexto, bool p_booCortar);
// The number right-justified in the width: blanks in front, its first width characters when
// longer, the empty text (all blanks) for 0.
std::string strColumnaNumero(int32_t p_lngNumero, int16_t p_intAncho);

}  // namespace files::ModFunction
