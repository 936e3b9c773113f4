#pragma once
// One field of a registered error: name (possibly a generic one), occurrence index and value.
#include <cstdint>
#include <string>

#include "runtime/Variant.h"

namespace errors {

class clsCampoRegError : public vb::Object {
public:
    const std::string& strNombre() const { return m_strNombre; }
    void strNombre(const std::string& v) { m_strNombre = v; }
    int32_t lngNdx() const { return m_lngNdx; }
    void lngNdx(int32_t v) { m_lngNdx = v; }
    const std::string& strValor() const { return m_strValor; }
    void strValor(const std::string& v) { m_strValor = v; }

private:
    std::string m_strNombre;
    int32_t m_lngNdx = 0;
    std::string m_strValor;
};

}  // namespace errors
