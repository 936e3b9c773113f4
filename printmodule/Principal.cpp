#include "printmodule/Principal.h"

#include <memory>

#include "checks/FuncionesBasicas.h"
#include "common/UTL_ConfigRegional.h"
#include "common/UTL_FIC.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "printmodule/FicherosModulo.h"
#include "progress/ui/clsGestorProgreso.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "tools/clsGestorMarImpMI.h"

// The development folder of a developer's build; a release build leaves it empty and has no
// override of the database path.
#ifndef ZEPRA_STELPA_CARPETA_DESARROLLO
#define ZEPRA_STELPA_CARPETA_DESARROLLO ""
#endif

namespace printmodule::Principal {

namespace {
const char* const kTitulo = "STELPA";
}

std::string strRutaBDPrograma(const std::string& p_strCarpetaPrograma) {
    std::string ruta = UTL_FIC::strComponerRuta(UTL_FIC::strCarpetaPadre(p_strCarpetaPrograma), kBDPrograma);
    const std::string desarrollo = vb::trimKey(ZEPRA_STELPA_CARPETA_DESARROLLO);
    if (desarrollo.empty() || !vb::trimKey(p_strCarpetaPrograma).starts_with(desarrollo)) return ruta;
    std::string ini = UTL_FIC::strComponerRuta(p_strCarpetaPrograma, std::string(kTitulo) + ".ini");
    if (!UTL_FIC::booExisteFichero(ini)) return ruta;
    std::string valor = checks::FuncionesBasicas::INI_strLeerString(ini, "Configuracion", "BdDesarrollo", "");
    if (vb::Trim(valor).empty())
        vb::raise(vb::errBadFileName, "La clave 'BdDesarrollo' de '" + ini + "' no indica ninguna base de datos.");
    return valor;
}

int Main(const std::string& p_strLineaComandos, const std::string& p_strCarpetaPrograma, const Ejecucion& p_ejecucion) {
    UTL_ConfigRegional::ComprobarConfiguracionRegional();
    int salida = kSalidaErrorInicio;
    std::string error;
    bool ok = platform::trapQuiet(
        [&] {
            auto progreso = std::make_unique<progress::clsGestorProgreso>();
            auto marcas = std::make_unique<tools::clsGestorMarImpMI>();
            // The list is loaded for the marks file's own check; the run does not consult it.
            marcas->booCargarFicheroMarcas(p_strLineaComandos);
            std::string ruta = strRutaBDPrograma(p_strCarpetaPrograma);
            if (!UTL_FIC::booExisteFichero(ruta))
                vb::raise(vb::errFileNotFound, "No se encuentra la base de datos del programa '" + ruta + "'.");
            platform::DatabaseRef db = platform::Database::open(ruta, false, true);
            bool correcto = p_ejecucion ? p_ejecucion(db, *progreso) : true;
            progreso.reset();
            marcas.reset();
            db->close();
            salida = correcto ? kSalidaCorrecta : kSalidaErrorProceso;
        },
        error);
    if (!ok) {
        platform::MsgBox(
            "No se ha podido completar el proceso del módulo de impresión." + vb::vbCrLf + vb::vbCrLf + error,
            platform::Buttons::OK, platform::Icon::Critical, kTitulo);
        return kSalidaErrorInicio;
    }
    return salida;
}

bool booRealizarCopia(const std::string& p_strOrigen, const std::string& p_strDestino) {
    return platform::trapShow("Realizar Copia", [&] {
        if (p_strOrigen == p_strDestino) return;
        UTL_FIC::booCopiarFichero(p_strOrigen, p_strDestino);
    });
}

}  // namespace printmodule::Principal
