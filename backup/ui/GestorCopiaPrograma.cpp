/*
 * Builds a new backup manager, gives it the Qt windows for its questions and a factory for
 * contents reports, and hands it to the caller.
 */
#include "backup/ui/GestorCopiaPrograma.h"

#include "backup/ui/ClsLLamarInforme.h"
#include "backup/ui/VentanasCopiaQt.h"

namespace backup::ui {

std::unique_ptr<clsGestorCopiaSeguridad> objCrearGestorCopiaSeguridad() {
    auto gestor = std::make_unique<clsGestorCopiaSeguridad>();
    gestor->objVentanas(std::make_shared<VentanasCopiaQt>());
    gestor->fabricaInforme([] { return std::make_unique<ClsLLamarInforme>(); });
    return gestor;
}

}  // namespace backup::ui
