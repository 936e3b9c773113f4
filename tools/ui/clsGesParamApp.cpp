/*
 * Opens the application parameters window, after handing it the language texts, the INI path, both
 * database paths, the executable and the version numbers. Everything is set before Mostrar, and
 * the window lives only for the duration of the call.
 */
#include "tools/ui/clsGesParamApp.h"

#include <memory>

#include "platform/ErrorTrap.h"
#include "tools/B_MAIN.h"
#include "tools/ui/F_APP_PARAM.h"

namespace tools::ui {

void clsGesParamApp::Gestionar(const std::string& p_strIdioma, const std::string& p_strINI, const std::string& p_strBdW,
                               const std::string& p_strBdN, const std::string& p_strEXE, int32_t p_lngAppMajor,
                               int32_t p_lngAppMinor, int32_t p_lngAppRevision, bool& p_booHabiliarQSV) {
    platform::trapShow("Gestionar", [&] {
        auto mensajes = std::make_shared<clsGesMsgDll>();
        mensajes->strIdioma(p_strIdioma);
        // The inner trap keeps a failure to load the texts from leaving the outer block, so the
        // window still opens.
        platform::trapShow("CargarMensajes", [&] { B_MAIN::CargarMensajesPARSAPP(*mensajes); });
        F_APP_PARAM ventana;
        ventana.objGesMsg = mensajes;
        ventana.booHabilitarQSV = p_booHabiliarQSV;
        ventana.strBaseDatosEscritura = p_strBdW;
        ventana.strBaseDatosRed = p_strBdN;
        ventana.strIni = p_strINI;
        ventana.strArchivoExe = p_strEXE;
        ventana.lngAppMajor = p_lngAppMajor;
        ventana.lngAppMinor = p_lngAppMinor;
        ventana.lngAppRevision = p_lngAppRevision;
        ventana.Mostrar();
    });
}

}  // namespace tools::ui
