/*
 * Opens one of three attached documents, chosen by number, after giving it the taxpayer, if there
 * is one, and the paths of its two databases. The shared preparation runs before the document is
 * shown, and every call on the document is a step of its own in one trap.
 */
#include "main/returns/ui/DocumentosAdjuntos.h"

#include "attached/clsRectificacion.h"
#include "attached/clsRecurso.h"
#include "attached/clsRequerimiento.h"
#include "common/UTL_FIC.h"
#include "main/startup/FicherosPrograma.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"

namespace returns::ui {

void MostrarDocumentoAdjunto(int p_intDocumento, const std::string& p_strIdioma, const std::string& p_strTitulo,
                             const InteresadoDocumento* p_Interesado) {
    platform::TrapSteps paso(p_strTitulo);
    const auto& app = platform::App::instance();
    // A revision above zero means a test build: 0 gives false, 1 gives true.
    const bool pruebas = app.revision() > 0;
    // Takes the common base class, so the three kinds of document are prepared alike.
    auto preparar = [&](attached::clsDocumentoAdjunto& documento) {
        if (p_Interesado) {
            paso([&] { documento.AsignarNIF(false, p_Interesado->strNif); });
            paso([&] { documento.AsignarNombre(false, p_Interesado->strNombre); });
        }
        paso([&] { documento.strBDProgramaAyuda(UTL_FIC::strComponerRuta(app.path(), startup::kBDPrograma)); });
        paso([&] {
            documento.strBDEscrituraPA(
                UTL_FIC::strComponerRuta(startup::ZEPRA_MAIN::gstrCarpetaTrabajo, startup::kBDTrabajo));
        });
    };
    // Each document lives only within its branch, until its window returns. A number other than 1,
    // 2 or 3 opens nothing and shows no message.
    if (p_intDocumento == 1) {
        attached::clsRectificacion d;
        preparar(d);
        paso([&] { d.MostrarRectificacion(p_strIdioma, "130", pruebas); });
    } else if (p_intDocumento == 2) {
        attached::clsRequerimiento d;
        preparar(d);
        paso([&] { d.MostrarRequerimiento(p_strIdioma, "130", pruebas); });
    } else if (p_intDocumento == 3) {
        attached::clsRecurso d;
        preparar(d);
        paso([&] { d.MostrarRecurso(p_strIdioma, "130", pruebas); });
    }
}

}  // namespace returns::ui
