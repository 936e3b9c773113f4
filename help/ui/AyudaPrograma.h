#pragma once
// The main program's two calls into help: the start-up installs the help package beside the
// program and makes the help window the help manager's; the main window's instructions entry
// opens the start page "Ax00" in the user's language. Neither lets a failure through.
#include <string>

namespace help {

// Installs (or, unchanged, keeps) "_HTML.KPQ" of the program folder into its help folder and
// installs the help window.
void InstalarAyuda(const std::string& p_strCarpetaPrograma);

// Shows the start page of the program folder's help in the language ("C" or "E"); returns when
// the user has closed the help window.
void MostrarInstrucciones(const std::string& p_strCarpetaPrograma, const std::string& p_strIdioma);

}  // namespace help
