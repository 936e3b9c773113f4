/*
 * Carries one error's description as plain values that a caller can read without going back to the
 * registry. The texts start out empty and the code at 0, and clsRegError::objPropiedades fills
 * them group by group, so an empty text can mean either that the record had nothing there or that
 * the lookup gave nothing.
 */
#pragma once
// The full description of one registered error, as filled by clsRegError::objPropiedades.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace errors {

class clsPropiedadesError : public vb::Object {
public:
// Makes a getter and a setter of the same name over a member called m_ plus that name:
// strCampo_Valor reads and writes m_strCampo_Valor. The macro does not declare the member, so a
// new property also needs its line in the private part.
#define ZEPRA_PROP_TEXT(name)                            \
    const std::string& name() const { return m_##name; } \
    void name(const std::string& v) { m_##name = v; }
    ZEPRA_PROP_TEXT(strObjeto_Nombre)
    ZEPRA_PROP_TEXT(strObjeto_Descripcion)
    ZEPRA_PROP_TEXT(strObjeto_Index)
    ZEPRA_PROP_TEXT(strCampo_Nombre)
    ZEPRA_PROP_TEXT(strCampo_Index)
    ZEPRA_PROP_TEXT(strCampo_Descripcion)
    ZEPRA_PROP_TEXT(strCampo_Valor)
    ZEPRA_PROP_TEXT(strCampoAdicional_Nombre)
    ZEPRA_PROP_TEXT(strCampoAdicional_Index)
    ZEPRA_PROP_TEXT(strCampoAdicional_Descripcion)
    ZEPRA_PROP_TEXT(strCampoAdicional_Valor)
    ZEPRA_PROP_TEXT(strError_Tipo)
#undef ZEPRA_PROP_TEXT
    // A number despite its prefix: the error code.
    int32_t strError_Codigo() const { return m_strError_Codigo; }
    void strError_Codigo(int32_t v) { m_strError_Codigo = v; }
    const std::string& strError_Descripcion() const { return m_strError_Descripcion; }
    void strError_Descripcion(const std::string& v) { m_strError_Descripcion = v; }
    const std::string& strTextoComplementario() const { return m_strTextoComplementario; }
    void strTextoComplementario(const std::string& v) { m_strTextoComplementario = v; }
    const vb::Collection& colValoresAdicionales() const { return m_colValoresAdicionales; }
    void colValoresAdicionales(const vb::Collection& v) { m_colValoresAdicionales = v; }

private:
    // The index texts come from numbers: an index of 0 is stored as "0", so "" means that it was
    // not filled in.
    std::string m_strObjeto_Nombre, m_strObjeto_Descripcion, m_strObjeto_Index;
    std::string m_strCampo_Nombre, m_strCampo_Index, m_strCampo_Descripcion, m_strCampo_Valor;
    std::string m_strCampoAdicional_Nombre, m_strCampoAdicional_Index;
    std::string m_strCampoAdicional_Descripcion, m_strCampoAdicional_Valor;
    std::string m_strError_Tipo;
    int32_t m_strError_Codigo = 0;
    std::string m_strError_Descripcion;
    std::string m_strTextoComplementario;
    vb::Collection m_colValoresAdicionales;
};

}  // namespace errors
