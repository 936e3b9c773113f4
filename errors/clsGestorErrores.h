#pragma once
// The error registry: error definitions, business objects and their fields, read once from the
// program database, with look-ups by code, object and field, and the error lists made from it.
#include <cstdint>
#include <memory>
#include <string>

#include "errors/clsDefCampo.h"
#include "errors/clsDefError.h"
#include "errors/clsDefObjeto.h"
#include "runtime/Collection.h"

#include "platform/Database.h"

namespace errors {

class clsListaErrores;
class clsRegError;

class clsGestorErrores : public vb::Object, public std::enable_shared_from_this<clsGestorErrores> {
public:
    const std::string& strTablaErrores() const { return m_strTablaErrores; }
    void strTablaErrores(const std::string& v) { m_strTablaErrores = v; }
    const std::string& strTablaMaestroObjetos() const { return m_strTablaMaestroObjetos; }
    void strTablaMaestroObjetos(const std::string& v) { m_strTablaMaestroObjetos = v; }
    const std::string& strTablaObjetos() const { return m_strTablaObjetos; }
    void strTablaObjetos(const std::string& v) { m_strTablaObjetos = v; }
    const std::string& strBDL() const { return m_strBDL; }
    void strBDL(const std::string& v) { m_strBDL = v; }
    const vb::Collection& colErrores() const { return m_colErrores; }
    void colErrores(const vb::Collection& v) { m_colErrores = v; }
    const vb::Collection& colObjetos() const { return m_colObjetos; }
    void colObjetos(const vb::Collection& v) { m_colObjetos = v; }

    // Look-ups; a missing definition shows its box and answers nothing. The names come back
    // trimmed and upper-cased.
    std::shared_ptr<clsDefError> objDefError(int32_t p_lngCodigoError) const;
    std::shared_ptr<clsDefObjeto> objDefObjeto(std::string& p_strNombreObjeto) const;
    std::shared_ptr<clsDefCampo> objDefCampo(std::string& p_strNombreObjeto, std::string& p_strNombreCampo) const;

    // Reads the three tables of strBDL; True when every load succeeded.
    bool booInicializar();
    // Reads them through a connection to that database the caller has open and keeps, which
    // this one neither opens nor closes.
    bool booInicializar(const platform::DatabaseRef& p_db);
    // A new, empty error list bound to this registry (which must be held by a shared_ptr).
    std::shared_ptr<clsListaErrores> objCrearListaErrores();
    bool booCampoGenerico(const std::string& p_strCampo) const;

    static std::string strCodigoGRAVE() { return "GRAVE"; }
    static std::string strCodigoAVISO() { return "AVISO"; }
    static std::string strCodigoMENSAJE() { return "MENSAJE"; }
    static std::string strCampoGenerico_Aviso() { return "$AVISO"; }
    static std::string strCampoGenerico_Error() { return "$GENERAL"; }

    // Within the component: whether a registered error's definition exists (its box when not)
    // and is of the kind.
    bool booEsDelTipo(const clsRegError& p_objRegError, const std::string& p_strTipo) const;
    bool booEsGrave(const clsRegError& p_objRegError) const;
    bool booEsAviso(const clsRegError& p_objRegError) const;
    bool booEsMensaje(const clsRegError& p_objRegError) const;
    // Look-ups without the not-found boxes.
    std::shared_ptr<clsDefError> objBuscarError(int32_t p_lngCodigo) const;
    std::shared_ptr<clsDefObjeto> objBuscarObjeto(const std::string& p_strNombre) const;
    std::shared_ptr<clsDefCampo> objBuscarCampo(const std::string& p_strObjeto, const std::string& p_strCampo) const;
    // "E" selects Basque; any other language Spanish.
    static bool booEuskera(const std::string& p_strIdioma);

private:
    // The table names in their normal form.
    void NormalizarNombres();
    bool booCargarErrores(const platform::DatabaseRef& p_db);
    bool booCargarObjetos(const platform::DatabaseRef& p_db);
    // The fields of one object; Nothing when they cannot be loaded.
    vb::Collection colCargarCampos(const platform::DatabaseRef& p_db, const std::string& p_strObjeto);

    std::string m_strTablaErrores;
    std::string m_strTablaMaestroObjetos;
    std::string m_strTablaObjetos;
    std::string m_strBDL;
    vb::Collection m_colErrores = vb::Collection::New();
    vb::Collection m_colObjetos = vb::Collection::New();
};

}  // namespace errors
