#pragma once
// Number texts whose decimal mark may be "." or ",": splitting them into sign, integer and
// decimal digits, the database form, and amounts rounded as a currency (2 decimals for "E").
#include <cstdint>
#include <string>

#include "runtime/Currency.h"

namespace UTL_FOR {

vb::Currency curBAS_VAL(const std::string& p_strNumero, const std::string& p_strMoneda);
std::string strFormalizarValorBaseDatos(const std::string& p_strNumero);
void voidTrocearNumero(const std::string& p_strNumero, std::string& p_strSigno, std::string& p_strEntera,
                       std::string& p_strDecimal, const std::string& p_strMarca);
void voidTrocearNumeroTecleado(const std::string& p_strNumero, std::string& p_strSigno, std::string& p_strEntera,
                               std::string& p_strDecimal);
vb::Currency curCrearCurrency(const std::string& p_strSigno, const std::string& p_strEntera,
                              const std::string& p_strDecimal, const std::string& p_strMoneda);
double strRedondearDecimales(const std::string& p_strDecimales, int16_t p_intDecimales);
double lngPotencia(int32_t p_lngBase, int16_t p_intExponente);
std::string strEliminarCaracteresNoNumericos(const std::string& p_strTexto);
std::string strEliminarCerosIzquierda(const std::string& p_strTexto);
std::string strEliminarCerosDerecha(const std::string& p_strTexto);

}  // namespace UTL_FOR
