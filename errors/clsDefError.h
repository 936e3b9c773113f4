#pragma once
// One error definition of the registry: code, texts in both languages, order and kind.
#include <cstdint>
#include <string>

#include "runtime/Variant.h"

namespace errors {

class clsGestorErrores;

class clsDefError : public vb::Object {
public:
    int32_t lngCodigo() const { return m_lngCodigo; }
    void lngCodigo(int32_t v) { m_lngCodigo = v; }
    const std::string& strDesCas() const { return m_strDesCas; }
    void strDesCas(const std::string& v) { m_strDesCas = v; }
    const std::string& strDesEus() const { return m_strDesEus; }
    void strDesEus(const std::string& v) { m_strDesEus = v; }
    int32_t lngOrden() const { return m_lngOrden; }
    void lngOrden(int32_t v) { m_lngOrden = v; }
    const std::string& strTipo() const { return m_strTipo; }
    void strTipo(const std::string& v) { m_strTipo = v; }

    // Trims and upper-cases the caller's value; True for "GRAVE", "AVISO" or "MENSAJE".
    bool booValidarTipoError(vb::Variant& p_strTipo) const;
    bool booEsAviso(const clsGestorErrores& p_objGesErrores) const;
    bool booEsGrave(const clsGestorErrores& p_objGesErrores) const;
    bool booEsMensaje(const clsGestorErrores& p_objGesErrores) const;

    // The kind a text names, in its long form ("GRAVE", "AVISO", "MENSAJE"; the three-letter
    // forms of the print module's error file map onto them), or "" for no kind. Every kind
    // test of the component compares through it, so all of them agree on every spelling.
    static std::string strClaseTipo(const std::string& p_strTipo);

private:
    int32_t m_lngCodigo = 0;
    std::string m_strDesCas;
    std::string m_strDesEus;
    int32_t m_lngOrden = 0;
    std::string m_strTipo;
};

}  // namespace errors
