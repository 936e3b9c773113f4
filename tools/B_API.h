#pragma once
// The tools component's calls that start programs and hand files and folders to the desktop.
// Each traps its own failures: the launcher answers False with the failure's description in
// its error text after a box titled "booLanzarProceso"; opening a file answers False after a box
// titled "Abrir con programa asociado"; a desktop that cannot open what it is given (no
// associated program, a missing file) is not reported.
#include <cstdint>
#include <functional>
#include <string>

namespace tools::B_API {

// Starts the program of a command line (blanks separate arguments, double quotes group a path
// with blanks) and, when asked, waits until it ends. An empty or blank line starts nothing and
// is True. A program that cannot start, or that ends through a signal while waited for, is
// False. The window style has no meaning here: programs show their own windows.
bool booLanzarProceso(const std::string& p_strLineaComando, int32_t p_lngEstiloVentana, bool p_booEsperar,
                      std::string& p_strError);

// Opens the file with the program the desktop associates with it. The file reaches the desktop
// as one argument, blanks and all; parameters and the working folder are passed on to the
// desktop service as given.
bool booAbrirConProgramaAsociado(int64_t p_lngHwnd, const std::string& p_strFichero, const std::string& p_strParametros,
                                 const std::string& p_strCarpetaTrabajo);

// Shows the folder in the desktop's file manager.
void ExplorarCarpeta(int64_t p_lngHwnd, const std::string& p_strCarpeta);

// What is handed to the desktop: the verb ("open" or "explore"), the file or folder, the
// parameters, the working folder and the owner window.
struct PeticionEscritorio {
    std::string strVerbo;
    std::string strFichero;
    std::string strParametros;
    std::string strCarpetaTrabajo;
    int64_t lngHwnd = 0;
};
// The desktop service; the default opens files with their associated program and folders in
// the file manager. Tests install a recorder. Returns the previous service.
using ServicioEscritorio = std::function<void(const PeticionEscritorio&)>;
ServicioEscritorio setServicioEscritorio(ServicioEscritorio p_servicio);

}  // namespace tools::B_API
