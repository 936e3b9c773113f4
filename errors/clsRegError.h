#pragma once
// One finding of an error list: which error, on which object and field, with which value, and
// the texts it gives from the registry's bilingual descriptions.
#include <cstdint>
#include <memory>
#include <string>

#include "errors/clsCampoRegError.h"
#include "errors/clsPropiedadesError.h"
#include "runtime/Collection.h"

namespace errors {

class clsGestorErrores;

class clsRegError : public vb::Object {
public:
    int32_t lngCodigo() const { return m_lngCodigo; }
    void lngCodigo(int32_t v) { m_lngCodigo = v; }
    const std::string& strObjeto() const { return m_strObjeto; }
    void strObjeto(const std::string& v) { m_strObjeto = v; }
    int32_t lngObjetoNdx() const { return m_lngObjetoNdx; }
    void lngObjetoNdx(int32_t v) { m_lngObjetoNdx = v; }
    const std::string& strTextoComplementario() const { return m_strTextoComplementario; }
    void strTextoComplementario(const std::string& v) { m_strTextoComplementario = v; }
    bool booMostrar() const { return m_booMostrar; }
    void booMostrar(bool v) { m_booMostrar = v; }
    const std::shared_ptr<clsCampoRegError>& objCampo() const { return m_objCampo; }
    void objCampo(std::shared_ptr<clsCampoRegError> v) { m_objCampo = std::move(v); }
    const std::shared_ptr<clsCampoRegError>& objCampoAdicional() const { return m_objCampoAdicional; }
    void objCampoAdicional(std::shared_ptr<clsCampoRegError> v) { m_objCampoAdicional = std::move(v); }
    const vb::Collection& colValoresAdicionales() const { return m_colValoresAdicionales; }
    void colValoresAdicionales(const vb::Collection& v) { m_colValoresAdicionales = v; }

    // The message text: a heading by the field ("Campo:"/"Aviso:"/"Error:" or their Basque
    // forms), the error's text and the complementary text; "" when a step failed. Writes the
    // field's name into p_strCampo when the finding names an ordinary field.
    std::string strMsgBox(const std::shared_ptr<clsGestorErrores>& p_objGesErrores, const std::string& p_strIdioma,
                          std::string& p_strCampo) const;
    // Field description, error description (with the complementary text) and kind, unlabelled.
    void ObtenerPartesError(const std::shared_ptr<clsGestorErrores>& p_objGesErrores, const std::string& p_strIdioma,
                            std::string& p_strDescripcionCampo, std::string& p_strDescripcionError,
                            std::string& p_strTipo) const;
    // A new full description; steps that fail are skipped without a box.
    std::shared_ptr<clsPropiedadesError> objPropiedades(const std::shared_ptr<clsGestorErrores>& p_objGesErrores,
                                                        const std::string& p_strIdioma) const;

private:
    int32_t m_lngCodigo = 0;
    std::string m_strObjeto;
    int32_t m_lngObjetoNdx = 0;
    std::string m_strTextoComplementario;
    bool m_booMostrar = true;
    std::shared_ptr<clsCampoRegError> m_objCampo = std::make_shared<clsCampoRegError>();
    std::shared_ptr<clsCampoRegError> m_objCampoAdicional = std::make_shared<clsCampoRegError>();
    vb::Collection m_colValoresAdicionales;
};

}  // namespace errors
