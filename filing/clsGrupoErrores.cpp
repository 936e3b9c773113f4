/*
 * Answers for one group of the error tree: its picture, its own list of errors and the number of
 * errors in its subtree. Entries go in as small collections of texts. Child groups are known by
 * key alone, so counting needs the tree's whole collection to reach them.
 */
#include "filing/clsGrupoErrores.h"

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace filing {

int16_t clsGrupoErrores::intImagen() const {
    const std::string tipo = vb::trimKey(m_strTipoGrupo);
    if (tipo == "INFORMATIVO") return 3;
    if (tipo == "GRUPO") return 2;
    if (tipo == "ERROR") return 1;
    return 0;
}

void clsGrupoErrores::AgregarError(const std::string& p_strMensaje, const std::string& p_strCampo,
                                   const std::string& p_strValor, bool p_booAviso) {
    vb::Collection error = vb::Collection::New();
    error.Add(vb::Trim(p_strMensaje));
    error.Add(vb::Trim(p_strCampo));
    error.Add(vb::Trim(p_strValor));
    // A warning is told apart by having four texts, an ordinary error three.
    if (p_booAviso) error.Add(std::string(kAviso));
    m_colErrores.Add(error);
}

int32_t clsGrupoErrores::lngNumeroErrores(const vb::Collection& p_colErrores) const {
    platform::TrapSteps paso("lngNumeroErrores");
    int32_t total = 0;
    paso([&] { total = static_cast<int32_t>(m_colErrores.Count()); });
    // Each child adds its own subtree, so the recursion covers every depth.
    for (const auto& hijo : m_colHijos)
        paso([&] {
            auto grupo = p_colErrores.Item(vb::CStr(hijo.value)).as<clsGrupoErrores>();
            total += vb::existing(grupo).lngNumeroErrores(p_colErrores);
        });
    return paso.ok() ? total : 0;
}

void clsGrupoErrores::EliminarHijo(const std::string& p_strClave) {
    platform::trapShow("Eliminar Hijo", [&] { m_colHijos.Remove(vb::trimKey(p_strClave)); });
}

}  // namespace filing
