#pragma once
// String functions: splitting a separated list, breaking a text at its first separator,
// fixed-width justification, searching from the end, attribute words.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace UTL_STR {

// Justification type codes and alignment codes.
inline constexpr int16_t kTipoNumero = 33;
inline constexpr int16_t kTipoTexto = 31;
inline constexpr int16_t kAlinDerecha = 10;
inline constexpr int16_t kAlinIzquierda = 11;
inline constexpr int16_t kAlinCentro = 12;

bool booDividirCadena(const std::string& p_strCadena, std::string p_strSeparador, std::string& p_strAntes,
                      std::string& p_strDespues, bool p_booTrim = false);
void DescomponerCadena(const std::string& p_strCadena, const std::string& p_strSeparador, vb::Collection& p_colDestino,
                       int16_t p_intMinimo, bool p_booTrim, const bool& p_booIndexar);
std::string strJustificar(const std::string& p_strTexto, int16_t p_intTipo, int16_t p_intAlineacion,
                          int32_t p_lngAncho);
std::string strAjustarTexto(const std::string& p_strTexto, int16_t p_intAlineacion, int32_t p_lngAncho);
int32_t lngBuscarCaracterDesdeElFinal(const std::string& p_strTexto, const std::string& p_strCaracter);
bool booTieneAtributo(const std::string& p_strTexto, const std::string& p_strBuscado);

}  // namespace UTL_STR

// The print component's string procedures.
namespace UTL_STR {

// Every character is a decimal digit; the empty text is True.
bool booTodoDigitos(const std::string& p_strTexto);
// strJustificar with blanks (text kind) and the alignment 10, 11 or 12.
std::string strJustificarConEspacios(const std::string& p_strTexto, int16_t p_intAlineacion, int32_t p_lngAncho);
// The text between the first opening delimiter and the first closing one after it (exact
// comparison); empty when either is missing or nothing lies between.
std::string strExtraerTextoDelimitado(const std::string& p_strTexto, const std::string& p_strInicio,
                                      const std::string& p_strFin);
// Double quotes at both ends removed, with the blanks next to them.
std::string strEliminarComillasDoblesExtremos(std::string p_strTexto);

}  // namespace UTL_STR
