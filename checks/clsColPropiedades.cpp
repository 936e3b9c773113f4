/*
 * Reads the caller's collection through Propiedad, the one method that touches it. booExiste turns
 * its failures into False, booTieneValor also turns away empty and null values, and the typed
 * readers convert what remains. A missing entry therefore gives a default, while a failed
 * conversion still raises.
 */
#include "checks/clsColPropiedades.h"

#include "platform/ErrorTrap.h"
#include "runtime/Error.h"

namespace checks {

vb::Variant clsColPropiedades::Propiedad(const vb::Variant& p_varClave) const {
    if (m_colPropiedades.isNothing()) vb::raise(vb::errObjectNotSet);
    // The type of the argument decides: the text "3" looks for the key "3", the number 3 for the
    // third place.
    if (p_varClave.isString()) return m_colPropiedades.Item(p_varClave.asString());
    return m_colPropiedades.Item(vb::CLng(p_varClave));
}

bool clsColPropiedades::booExiste(const vb::Variant& p_varClave, vb::Variant* p_varValor) const {
    vb::Variant v;
    // Read into a local first, so the caller's variable keeps its value when the read fails.
    if (!platform::trapQuiet([&] { v = Propiedad(p_varClave); })) return false;
    if (p_varValor) *p_varValor = v;
    return true;
}

bool clsColPropiedades::booTieneValor(const vb::Variant& p_varClave, vb::Variant* p_varValor) const {
    vb::Variant v;
    if (!booExiste(p_varClave, &v) || v.isEmpty() || v.isNull()) return false;
    if (p_varValor) *p_varValor = v;
    return true;
}

std::string clsColPropiedades::strPropiedad(const vb::Variant& p_varClave) const {
    vb::Variant v;
    return booTieneValor(p_varClave, &v) ? vb::CStr(v) : std::string();
}

int32_t clsColPropiedades::lngPropiedad(const vb::Variant& p_varClave) const {
    vb::Variant v;
    return booTieneValor(p_varClave, &v) ? vb::CLng(v) : 0;
}

int16_t clsColPropiedades::intPropiedad(const vb::Variant& p_varClave) const {
    vb::Variant v;
    return booTieneValor(p_varClave, &v) ? vb::CInt(v) : int16_t{0};
}

vb::Currency clsColPropiedades::curPropiedad(const vb::Variant& p_varClave) const {
    vb::Variant v;
    return booTieneValor(p_varClave, &v) ? vb::CCur(v) : vb::Currency();
}

double clsColPropiedades::dblPropiedad(const vb::Variant& p_varClave) const {
    vb::Variant v;
    return booTieneValor(p_varClave, &v) ? vb::CDbl(v) : 0.0;
}

}  // namespace checks
