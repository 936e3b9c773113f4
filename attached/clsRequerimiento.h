#pragma once
// The reply to a request of the tax office (object CONTESTACION, table DA_REQUERIMIENTO).
#include <string>

#include "attached/clsDocumentoAdjunto.h"

namespace attached {

class clsRequerimiento : public clsDocumentoAdjunto {
public:
    clsRequerimiento();
    // Starts the library, shows the main window F_REQUER modally and shuts the library down.
    void MostrarRequerimiento(const std::string& p_strIdioma, const std::string& p_strModelo, bool p_booPruebas);
    void ObtenerValoresCalculados(vb::Collection& p_colDatos, const std::string& p_strIdioma) override;
};

}  // namespace attached
