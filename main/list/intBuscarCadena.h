#pragma once
// How the list control's search matches a value: both texts trimmed and upper-cased, then
// kind 0 anywhere in the value (the position, from 1), kind 1 the whole value (1), kind 2 the
// value's beginning (1); 0 when it does not match. Accented letters differ from plain ones.
#include <cstdint>
#include <string>

namespace list {

int16_t intBuscarCadena(const std::string& p_strTexto, const std::string& p_strValor, int16_t p_intTipo);

}  // namespace list
