/*
 * Picks a one-letter mark: "M" whenever p_booOLM is false, otherwise by whether the origin is "C"
 * and whether it was imported.
 */
#include "printmod/clsMarcasEspeciales.h"

#include "runtime/Strings.h"

namespace printmod {

std::string clsMarcasEspeciales::strMarcaEstadistica(bool p_booOLM, const std::string& p_strTipoOrigen,
                                                     bool p_booImportado) const {
    if (!p_booOLM) return "M";
    if (vb::trimKey(p_strTipoOrigen) == "C") return p_booImportado ? "U" : "V";
    return p_booImportado ? "W" : "X";
}

}  // namespace printmod
