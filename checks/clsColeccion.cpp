/*
 * Keeps a collection that is created at the first write: Add and Remove reach it through items(),
 * while the readers treat a missing one as empty. Failures inside Add, Remove and Item are
 * swallowed, so the caller gets no error to act on.
 */
#include "checks/clsColeccion.h"

#include "checks/FuncionesBasicas.h"
#include "platform/ErrorTrap.h"

namespace checks {

vb::Collection& clsColeccion::items() {
    if (m_colItems.isNothing()) m_colItems = vb::Collection::New();
    return m_colItems;
}

void clsColeccion::Add(const vb::Variant& p_varItem, const std::string& p_strClave) {
    platform::trapIgnore(
        [&] { items().Add(p_varItem, FuncionesBasicas::booStrVacio(p_strClave) ? std::string() : p_strClave); });
}

std::vector<vb::Variant> clsColeccion::NewEnum() const {
    std::vector<vb::Variant> v;
    if (m_colItems.isNothing()) return v;
    // Fills a separate list, so a caller can add or remove entries while walking it.
    for (const auto& e : m_colItems) v.push_back(e.value);
    return v;
}

void clsColeccion::Remove(const vb::Variant& p_varClave) {
    platform::trapIgnore([&] {
        if (p_varClave.isString())
            items().Remove(p_varClave.asString());
        else
            items().Remove(vb::CLng(p_varClave));
    });
}

vb::Variant clsColeccion::Item(const vb::Variant& p_varClave) const {
    vb::Variant v;
    if (m_colItems.isNothing()) return v;
    platform::trapIgnore([&] {
        v = p_varClave.isString() ? m_colItems.Item(p_varClave.asString()) : m_colItems.Item(vb::CLng(p_varClave));
    });
    return v;
}

std::string clsColeccion::strClave(int32_t p_lngIndice) const {
    // lngCount is 0 without a collection, so this test also keeps KeyAt from running on nothing.
    if (p_lngIndice < 1 || p_lngIndice > lngCount()) return {};
    return m_colItems.KeyAt(p_lngIndice);
}

int32_t clsColeccion::lngIndice(const std::string& p_strClave) const {
    // Places start at 1, which leaves 0 free to mean not found.
    if (m_colItems.isNothing() || p_strClave.empty()) return 0;
    return static_cast<int32_t>(m_colItems.IndexOf(p_strClave));
}

void clsColeccion::Clear() { FuncionesBasicas::lngBorrarColeccion(m_colItems); }

}  // namespace checks
