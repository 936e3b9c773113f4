/*
 * Creates temporary files and holds the last name given out. strCrear sets the name together with
 * m_booCreado, which Borrar and booReCrear require before they touch the disk. A failed creation
 * leaves its reason in m_strFallo instead of raising.
 */
#include "checks/clsFicheroTemporal.h"

#include "checks/FuncionesBasicas.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/TempFile.h"
#include "platform/Texts.h"
#include "platform/WorkFolder.h"
#include "runtime/Error.h"

namespace checks {

void clsFicheroTemporal::Borrar() {
    if (!m_booCreado) return;
    platform::trapIgnore([&] { platform::removeFile(m_strNF_Temporal); });
    // Forgotten even when the removal failed, so a second call does not try again.
    m_booCreado = false;
    m_strNF_Temporal.clear();
}

bool clsFicheroTemporal::booReCrear() {
    if (!m_booCreado) return false;
    return platform::writeFileBytes(m_strNF_Temporal, {});
}

std::string clsFicheroTemporal::strCrear(const std::string& p_strPath, std::optional<std::string> p_strPrefijo,
                                         std::optional<int16_t> p_intIndice) {
    // The earlier file is forgotten, not deleted; call Borrar first when it should go.
    m_booCreado = false;
    m_strNF_Temporal.clear();
    m_strFallo.clear();
    // The folder meant, for the failure's sentence: the temporary folder when no other is set.
    const std::string carpeta = !FuncionesBasicas::booStrVacio(m_strPath)   ? m_strPath
                                : !FuncionesBasicas::booStrVacio(p_strPath) ? p_strPath
                                                                            : platform::tempFolder();
    try {
        std::string prefijo = p_strPrefijo ? *p_strPrefijo : "_$$";
        // A negative index wraps round: -1 becomes 65535.
        auto indice = static_cast<uint16_t>(p_intIndice.value_or(0));
        // The folder is stored before the file is made, so it stays chosen even if makeTempFile
        // throws, and later calls ignore p_strPath.
        if (FuncionesBasicas::booStrVacio(m_strPath)) {
            m_strPath = FuncionesBasicas::booStrVacio(p_strPath) ? platform::runFolderPath() : p_strPath;
        }
        std::string nombre = platform::makeTempFile(m_strPath, prefijo, indice);
        m_strNF_Temporal = nombre;
        m_booCreado = true;
        return nombre;
    } catch (const std::exception& e) {
        // A runtime error's own description is preferred; other exceptions, or an empty
        // description, get the text for their number.
        const auto* error = dynamic_cast<const vb::RuntimeError*>(&e);
        const std::string causa = error && !error->description().empty()
                                      ? error->description()
                                      : platform::errorDescription(vb::errorNumberOf(e));
        m_strFallo = platform::text(platform::Txt::NoSeCreaTemporal, carpeta) + ": " + causa + ".";
        return {};
    }
}

}  // namespace checks
