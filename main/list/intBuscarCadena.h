#pragma once
// How the list control's search matches a value: both texts trimmed and upper-cased, then
// kind 0 anywhere in the value (the position, from 1), kind 1 the whole value (1), kind 2 the
// value's beginning (1); 0 when it does not match. Accented letters differ from plain ones.
#include <cstdint>
#include <string>

#include "platform/Database.h"

namespace list {

int16_t intBuscarCadena(const std::string& p_strTexto, const std::string& p_strValor, int16_t p_intTipo);

// The same match as a condition of the database dialect on a text field (written [FIELD]), so
// the engine finds the rows: its text, with its values appended to the parameters. A Null
// value matches as an empty one.
std::string strCondicionBusqueda(const std::string& p_strTexto, const std::string& p_strCampo, int16_t p_intTipo,
                                 platform::Params& p_parametros);

}  // namespace list
