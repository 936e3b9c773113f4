/*
 * Builds the paths of the help folder and the help package by joining a program folder with shared
 * constants.
 */
#include "help/CarpetaAyuda.h"

#include "common/UTL_FIC.h"

namespace help {

std::string strCarpetaAyuda(const std::string& p_strCarpetaPrograma) {
    return UTL_FIC::strComponerRuta(p_strCarpetaPrograma, kCarpetaAyuda);
}

std::string strPaqueteAyuda(const std::string& p_strCarpetaPrograma) {
    return UTL_FIC::strComponerRuta(p_strCarpetaPrograma, tools::kPaqueteAyuda);
}

}  // namespace help
