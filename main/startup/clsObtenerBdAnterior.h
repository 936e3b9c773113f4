#pragma once
// Finds last year's working database: through the registration of last year's program in the
// shared "OLM.INI" (its network folder for a network installation), or, when it is not there,
// by asking the user and letting them point at the file in the search window.
#include <string>

#include "runtime/Collection.h"

namespace startup {

class clsObtenerBdAnterior {
public:
    std::string strTituloAplicacion;
    std::string strBaseDatosEscritura;
    std::string StrFicheroINI;
    std::string strRutaInstalacionDefecto;
    bool booOmitirPregunta = false;
    // Program codes to try, in order; each is removed when it is tried.
    vb::Collection colCodigos = vb::Collection::New();

    // True with the path found in p_strBD; False with it empty.
    bool booObtenerBdEjAnterior(std::string& p_strBD);

private:
    std::string strRutaBDAnterior(const std::string& p_strCodigo);
};

}  // namespace startup
