#include "checks/clsFicheroTemporal.h"

#include "checks/FuncionesBasicas.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/TempFile.h"

namespace checks {

void clsFicheroTemporal::Borrar() {
    if (!m_booCreado) return;
    platform::trapIgnore([&] { platform::removeFile(m_strNF_Temporal); });
    m_booCreado = false;
    m_strNF_Temporal.clear();
}

bool clsFicheroTemporal::booReCrear() {
    if (!m_booCreado) return false;
    return platform::writeFileBytes(m_strNF_Temporal, {});
}

std::string clsFicheroTemporal::strCrear(const std::string& p_strPath, std::optional<std::string> p_strPrefijo,
                                         std::optional<int16_t> p_intIndice) {
    m_booCreado = false;
    m_strNF_Temporal.clear();
    return platform::trapQuietOr({}, [&]() -> std::string {
        std::string prefijo = p_strPrefijo ? *p_strPrefijo : "_$$";
        auto indice = static_cast<uint16_t>(p_intIndice.value_or(0));
        if (FuncionesBasicas::booStrVacio(m_strPath))
            m_strPath = FuncionesBasicas::booStrVacio(p_strPath) ? FuncionesBasicas::strGetTempPath() : p_strPath;
        std::string nombre = platform::makeTempFile(m_strPath, prefijo, indice);
        m_strNF_Temporal = nombre;
        m_booCreado = true;
        return nombre;
    });
}

}  // namespace checks
