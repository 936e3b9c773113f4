#pragma once
// Print helpers shared by the engine's classes: for now the alignment of a value within a
// field's width. The page break, the invalid-copy mark and the printing of memorised pages and
// DOC files join this module with page printing.
#include <cstdint>
#include <string>

namespace printx::B_Impresion {

// "D" right, "C" centred, "I" left (upper-cased and trimmed); any other code gives the empty
// text. A width beyond the 16-bit range is reported (box "Alinear") and gives the empty text.
std::string Alinear(const std::string& p_strAlineacion, const std::string& p_strValor, int32_t p_lngAncho);

// L = characters of the value, n = width. When L < n the value is padded with blanks to n;
// otherwise the right alignment keeps the last n characters, the other two the first n.
// Centred: with d = n - L and h = d / 2 rounded half to even, d - h blanks go on the left and
// h on the right. A negative width gives the value back unchanged; none of them reports.
std::string strAlinearDerecha(const std::string& p_strValor, int16_t p_intAncho);
std::string strAlinearIzquierda(const std::string& p_strValor, int16_t p_intAncho);
std::string strCentrar(const std::string& p_strValor, int16_t p_intAncho);

}  // namespace printx::B_Impresion
