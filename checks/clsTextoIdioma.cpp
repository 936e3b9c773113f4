/*
 * Keeps the texts in a keyed collection that the first Add creates.
 */
#include "checks/clsTextoIdioma.h"

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace checks {

void clsTextoIdioma::Add(const std::string& p_strIdioma, const std::string& p_strTexto) {
    if (m_colTextos.isNothing()) m_colTextos = vb::Collection::New();
    // The error a repeated key raises is swallowed here, which is how the first text survives.
    platform::trapIgnore([&] { m_colTextos.Add(vb::Trim(p_strTexto), p_strIdioma); });
}

std::string clsTextoIdioma::strTexto(const std::string& p_strIdioma) const {
    if (m_colTextos.isNothing() || !m_colTextos.Exists(p_strIdioma)) return {};
    return vb::CStr(m_colTextos.Item(p_strIdioma));
}

}  // namespace checks
