#pragma once
// The appeal for reconsideration with its request to suspend (object RECURSO, table DA_RECURSO):
// it also keeps the model it was shown with, which decides how its organ prints.
#include <string>

#include "attached/clsDocumentoAdjunto.h"

namespace attached {

class clsRecurso : public clsDocumentoAdjunto {
public:
    clsRecurso();
    // Starts the library, shows the main window F_RECURSO modally and shuts the library down.
    void MostrarRecurso(const std::string& p_strIdioma, const std::string& p_strModelo, bool p_booPruebas);
    void ObtenerValoresCalculados(vb::Collection& p_colDatos, const std::string& p_strIdioma) override;
    const std::string& strModelo() const { return m_strModelo; }

protected:
    void AntesDeMostrar(const std::string& p_strModelo) override;

private:
    // "S" (case and blanks ignored) prints as "X", anything else as nothing.
    void BooleanToCheck(const std::string& p_strPropiedad, vb::Collection& p_colDatos);

    std::string m_strModelo;
};

}  // namespace attached
