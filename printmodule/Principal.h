#pragma once
// The start of the print module: the regional check, the run's long-lived objects (the run
// driver, the progress window, the import-marks list), the program database found in the folder
// above the module's own and opened shared and read-only, the run itself, and the release of
// everything. Also the copy of a run's file beside the program.
//
// A start that cannot go on (regional settings, no database, any failure) says why in a box and
// ends with a non-zero status; it never ends silently.
#include <functional>
#include <string>

#include "platform/Database.h"

namespace progress {
class clsGestorProgreso;
}

namespace printmodule::Principal {

// Exit statuses of the program.
inline constexpr int kSalidaCorrecta = 0;
inline constexpr int kSalidaErrorInicio = 1;   // the start failed: nothing was processed
inline constexpr int kSalidaErrorProceso = 2;  // the run driver reports a failed run

// The run of one filing run on the opened program database; False when the run failed.
using Ejecucion = std::function<bool(const platform::DatabaseRef&, progress::clsGestorProgreso&)>;

// The program database of a print module installed in the folder: ZEPRAR11.MDB in the folder
// above it (no folder when there is none above). A developer build configured with a
// development folder reads the path of key "BdDesarrollo" of section "Configuracion" of the
// program's INI file when the folder lies inside it; a release build has no such override.
std::string strRutaBDPrograma(const std::string& p_strCarpetaPrograma);

// The start routine: p_strLineaComandos is the parameters file's path, p_strCarpetaPrograma the
// folder of the module's executable. Returns the exit status.
int Main(const std::string& p_strLineaComandos, const std::string& p_strCarpetaPrograma, const Ejecucion& p_ejecucion);

// A run that failed before the program database could tell where its error file is: the error
// file named by key "FICHEROERRORES" of section "Parametros" of the parameters file (unless it
// is that file or the data file) is written with the reason, in the language of key "IDIOMA".
// Failures are ignored.
void AnotarFalloInicio(const std::string& p_strParametros, const std::string& p_strMotivo);

// Whether two paths name the same file or folder: the same one on disk, or, not both there, the
// same name once made absolute and tidied. An empty path is no file.
bool booMismoFichero(const std::string& p_strUno, const std::string& p_strOtro);

// Copies the source over the target unless both paths are the same text; the copy's own failure
// shows its box and is not looked at. False after a box "Realizar Copia" on any other failure.
bool booRealizarCopia(const std::string& p_strOrigen, const std::string& p_strDestino);

}  // namespace printmodule::Principal
