#pragma once
// The written request for rectification (object RECTIFICACION, table DA_RECTIFICACION).
#include <string>

#include "attached/clsDocumentoAdjunto.h"

namespace attached {

class clsRectificacion : public clsDocumentoAdjunto {
public:
    clsRectificacion();
    // Starts the library, shows the main window F_RECTIF modally and shuts the library down.
    void MostrarRectificacion(const std::string& p_strIdioma, const std::string& p_strModelo, bool p_booPruebas);
    void ObtenerValoresCalculados(vb::Collection& p_colDatos, const std::string& p_strIdioma) override;
};

}  // namespace attached
