#pragma once
// One field of an object in the error registry: name, descriptions in both languages, order.
#include <cstdint>
#include <string>

#include "runtime/Variant.h"

namespace errors {

class clsDefCampo : public vb::Object {
public:
    const std::string& strNombre() const { return m_strNombre; }
    void strNombre(const std::string& v) { m_strNombre = v; }
    const std::string& strDesCas() const { return m_strDesCas; }
    void strDesCas(const std::string& v) { m_strDesCas = v; }
    const std::string& strDesEus() const { return m_strDesEus; }
    void strDesEus(const std::string& v) { m_strDesEus = v; }
    int32_t lngOrden() const { return m_lngOrden; }
    void lngOrden(int32_t v) { m_lngOrden = v; }

private:
    std::string m_strNombre;
    std::string m_strDesCas;
    std::string m_strDesEus;
    int32_t m_lngOrden = 0;
};

}  // namespace errors
