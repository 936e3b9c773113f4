#pragma once
// The main program's start: ZEPRA_MAIN::Main in its steps (language, regional settings,
// converter, installation, automatic backup, program files, help package, start-up window,
// update check, network lock, the two databases and every manager of the global component
// set, last year's taxpayers) and, when every step succeeded, the hand-over to the main window.
#include <functional>
#include <string>

namespace startup::ZEPRA_MAIN {

// What the start-up hands to the main window: the language, the update message and the
// new-version flag.
using MostrarVentanaPrincipal = std::function<void(
    const std::string& p_strIdioma, const std::string& p_strMensajeActualizacion, bool p_booNuevaActualizacion)>;
// Installs the main window's opener; none installed: the start ends after its last step.
MostrarVentanaPrincipal instalarVentanaPrincipal(MostrarVentanaPrincipal p_mostrar);

// Runs the start-up. True when the main window was handed over; False after the failure box.
bool Main();

}  // namespace startup::ZEPRA_MAIN
