#pragma once
// A read-only, typed view of a caller's collection of named values. The collection stays the
// caller's; each read sees it as it is at that moment.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace checks {

class clsColPropiedades {
public:
    void colPropiedades(const vb::Collection& p_col) { m_colPropiedades = p_col; }

    // The value for a key or place; a missing one (or no collection) raises to the caller.
    vb::Variant Propiedad(const vb::Variant& p_varClave) const;
    // The value converted when it has one, else an empty text or 0; a value that does not
    // convert raises to the caller.
    std::string strPropiedad(const vb::Variant& p_varClave) const;
    int32_t lngPropiedad(const vb::Variant& p_varClave) const;
    int16_t intPropiedad(const vb::Variant& p_varClave) const;
    vb::Currency curPropiedad(const vb::Variant& p_varClave) const;
    double dblPropiedad(const vb::Variant& p_varClave) const;
    // True when there is a value for the key or place; it goes to p_varValor when given.
    bool booExiste(const vb::Variant& p_varClave, vb::Variant* p_varValor = nullptr) const;
    // True when there is a value that is neither empty nor null.
    bool booTieneValor(const vb::Variant& p_varClave, vb::Variant* p_varValor = nullptr) const;

private:
    vb::Collection m_colPropiedades;
};

}  // namespace checks
