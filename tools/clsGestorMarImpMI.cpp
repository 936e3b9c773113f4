/*
 * Loads the identifiers of a marks file into a set and answers whether one is in it; adding and
 * asking both pass the text through trimKey, so capitals and outer blanks make no difference.
 */
#include "tools/clsGestorMarImpMI.h"

#include "platform/ErrorTrap.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "runtime/Strings.h"

namespace tools {

bool clsGestorMarImpMI::booCargarFicheroMarcas(const std::string& p_strFicheroParametros) {
    std::string ruta;
    platform::trapShow({}, [&] {
        ruta = vb::Trim(vb::Left(platform::iniRead(p_strFicheroParametros, "OLM", "FicheroMarcasImportacion"), 255));
    });
    // Emptied before the file is opened, so a failed opening leaves no marks of an earlier load
    // behind.
    m_colMarcas.clear();
    if (ruta.empty()) return true;
    platform::TextFileReader lector;
    if (!lector.open(ruta)) {
        platform::MsgBox("No se puede acceder al fichero '" + ruta + "'.", platform::Buttons::OK,
                         platform::Icon::Information);
        return false;
    }
    // Lines end at a carriage return, a line feed or both.
    return platform::trapShow("booCargarFicheroMarcas", [&] {
        std::string linea;
        while (lector.readLine(linea)) AgregarIdentificador(linea);
        lector.close();
    });
}

bool clsGestorMarImpMI::booMarcado(const std::string& p_strID) const {
    const std::string id = vb::trimKey(p_strID);
    return !id.empty() && m_colMarcas.count(id) > 0;
}

void clsGestorMarImpMI::AgregarIdentificador(const std::string& p_strID) {
    const std::string id = vb::trimKey(p_strID);
    if (!id.empty()) m_colMarcas.insert(id);
}

}  // namespace tools
