#pragma once
// One business object of the error registry with its fields, keyed by field name.
#include <cstdint>
#include <memory>
#include <string>

#include "errors/clsDefCampo.h"
#include "runtime/Collection.h"

namespace errors {

class clsDefObjeto : public vb::Object {
public:
    const std::string& strNombre() const { return m_strNombre; }
    void strNombre(const std::string& v) { m_strNombre = v; }
    const std::string& strDesCas() const { return m_strDesCas; }
    void strDesCas(const std::string& v) { m_strDesCas = v; }
    const std::string& strDesEus() const { return m_strDesEus; }
    void strDesEus(const std::string& v) { m_strDesEus = v; }
    int32_t lngOrden() const { return m_lngOrden; }
    void lngOrden(int32_t v) { m_lngOrden = v; }
    const vb::Collection& colCampos() const { return m_colCampos; }
    void colCampos(const vb::Collection& v) { m_colCampos = v; }

    // The field of that name, or nothing after a box; the name comes back trimmed and upper-cased.
    std::shared_ptr<clsDefCampo> objCampo(std::string& p_strNombreCampo) const;

private:
    std::string m_strNombre;
    std::string m_strDesCas;
    std::string m_strDesEus;
    int32_t m_lngOrden = 0;
    vb::Collection m_colCampos = vb::Collection::New();
};

}  // namespace errors
