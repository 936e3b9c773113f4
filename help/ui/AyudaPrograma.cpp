/*
 * Runs each of the two help calls whole inside trapIgnore, so a failure ends that call early and
 * the caller carries on.
 */
#include "help/ui/AyudaPrograma.h"

#include "help/CarpetaAyuda.h"
#include "help/clsGestorAyuda.h"
#include "help/ui/F_INTERNET.h"
#include "platform/ErrorTrap.h"
#include "tools/clsInstalacionKPQ.h"

namespace help {

void InstalarAyuda(const std::string& p_strCarpetaPrograma) {
    platform::trapIgnore([&] {
        // Goes first: a failure while installing the package would skip whatever came after it in
        // the trap.
        InstalarVentanaAyuda();
        tools::clsInstalacionKPQ().GestionarArchivoKPQ(strPaqueteAyuda(p_strCarpetaPrograma));
    });
}

void MostrarInstrucciones(const std::string& p_strCarpetaPrograma, const std::string& p_strIdioma) {
    platform::trapIgnore([&] {
        clsGestorAyuda gestor;
        gestor.strRuta(strCarpetaAyuda(p_strCarpetaPrograma));
        gestor.MostrarAyuda("Ax00", p_strIdioma, "", "HTML");
    });
}

}  // namespace help
