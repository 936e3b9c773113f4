#pragma once
// The program-file installation run at every start: the files that the main program's INI file
// lists (section "Configuracion", key "ArchivosInstalacion"; sections "ArchivosInstalacion" + n
// with "NombreOrigen" and "NombreDestino1" to "NombreDestino99") are copied to each destination
// that has no file yet. An existing destination is never overwritten, and a copy that fails is
// tried again at the next start. Names may begin with a path macro: "($APPPATH)" (the program
// folder), "($SYSPATH)" (the system folder) or "($WINPATH)" (the Windows folder); paths keep
// their letter case.
#include <string>

#include "runtime/Collection.h"

namespace startup {

class clsInstalacion {
public:
    clsInstalacion();

    // The name trimmed, with a leading macro (its letter case ignored) replaced by its folder.
    // A failure shows a box titled "Resolver Fichero" and answers the name as far as resolved.
    std::string strResolverFichero(std::string& p_strFichero);
    // True unless a failure occurred (a box titled "Completar Instalación": a count that is not a
    // 16-bit whole number, for one); failed copies are no failure.
    bool booCompletarInstalacion();

private:
    void CopiarFichero(const std::string& p_strOrigen, const std::string& p_strDestino);
    std::string strCarpetaMacro(const std::string& p_strMacro) const;

    vb::Collection m_colMacros = vb::Collection::New();
};

}  // namespace startup
