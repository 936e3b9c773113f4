/*
 * Formats a failure for the box: 13 and "Type mismatch" give "[13]:Type mismatch".
 */
#include "checks/InformeFallo.h"

namespace checks::InformeFallo {

std::string strTexto(long p_lngNumero, const std::string& p_strDescripcion) {
    return "[" + std::to_string(p_lngNumero) + "]:" + p_strDescripcion;
}

}  // namespace checks::InformeFallo
