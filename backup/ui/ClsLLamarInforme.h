#pragma once
// The report caller of a restore: given the backup's database (strBDE), the archive (strRutaCs),
// the program database (strBDL), the INI file of the column widths (strConfiguracion), the
// language, the optional titles and the registered stored-query names, MostrarFormularioInforme
// shows F_INFORME_CS without making it modal and waits, letting the program's events run every
// 100 milliseconds, until the user has closed it; booAceptar then holds the answer. The window
// has no parent, so it stays usable while the caller's own window is disabled.
#include <string>

#include "backup/VentanasCopia.h"
#include "runtime/Collection.h"

namespace backup::ui {

class ClsLLamarInforme : public LlamadaInforme {
public:
    // A name registered before is refused with a box titled "Agregar Consultas".
    bool booAgregarConsultas(const std::string& p_strNombreConsultas) override;
    void MostrarFormularioInforme() override;

private:
    vb::Collection m_colConsultas = vb::Collection::New();
};

}  // namespace backup::ui
