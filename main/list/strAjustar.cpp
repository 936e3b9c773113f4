/*
 * Translates the list control's alignment numbers into those of UTL_STR and leaves trimming,
 * cutting and padding to strJustificar.
 */
#include "main/list/strAjustar.h"

#include "common/UTL_STR.h"

namespace list {

std::string strAjustar(const std::string& p_strTexto, int16_t p_intTipo, int16_t p_intAlineacion,
                       int32_t p_lngLongitud) {
    int16_t alineacion = p_intAlineacion == 0   ? UTL_STR::kAlinIzquierda
                         : p_intAlineacion == 1 ? UTL_STR::kAlinDerecha
                         : p_intAlineacion == 2 ? UTL_STR::kAlinCentro
                                                : int16_t{0};
    // Any kind but the numeric one is passed as text, so an unknown kind is padded with blanks,
    // not zeros.
    return UTL_STR::strJustificar(p_strTexto,
                                  p_intTipo == UTL_STR::kTipoNumero ? UTL_STR::kTipoNumero : UTL_STR::kTipoTexto,
                                  alineacion, p_lngLongitud);
}

}  // namespace list
