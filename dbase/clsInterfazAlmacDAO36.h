#pragma once
// The storage interface: one object per database file. It opens and closes the database, tests
// exclusive access, executes statements (telling a duplicate key from other failures), fetches
// rows into collections, builds code lists and checks a database's design. Every member handles
// its own failures and returns False; none passes an error on.
#include <cstdint>
#include <memory>
#include <string>

#include "dbase/clsSGBD.h"
#include "platform/Database.h"
#include "runtime/Collection.h"

namespace dbase {

class clsInterfazAlmacDAO36 {
public:
    clsInterfazAlmacDAO36();
    ~clsInterfazAlmacDAO36();
    clsInterfazAlmacDAO36(const clsInterfazAlmacDAO36&) = delete;
    clsInterfazAlmacDAO36& operator=(const clsInterfazAlmacDAO36&) = delete;

    // The open database, or none.
    const platform::DatabaseRef& Dtb() const { return m_Dtb; }
    void Dtb(platform::DatabaseRef p_Dtb) { m_Dtb = std::move(p_Dtb); }

    bool booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado);
    // True when the last booEjecutarSQL failed on a duplicate value of a unique index or key.
    bool booClaveDuplicada() const;
    // Rows the last booEjecutarSQL changed (0 after a failure), so that a caller can tell an
    // UPDATE or DELETE that found no row.
    long lngRegistrosAfectados() const;
    // Closes what is open, then opens the file; without messages exactly when exclusive. After a
    // failed open nothing is open (Dtb is none).
    bool booConectar(const std::string& p_strBD, bool p_booExclusivo, bool p_booSoloLectura);
    bool booModoExclusivo(const std::string& p_strBD, bool& p_booCancel);
    // Adds the code list of a table to p_Listas under the name upper-cased and trimmed: items
    // {"CODIGO", "DES_CAS", "DES_EUS"} keyed "K_" + code (or + order value when keyed by order).
    vb::Variant booAgregarLista(const std::string& p_strNombre, const std::string& p_strCampoCodigo,
                                bool p_booCodigoNumerico, const std::string& p_strCampoDesCas,
                                const std::string& p_strCampoDesEus, const std::string& p_strCampoOrden,
                                const std::string& p_strTabla, vb::Collection& p_Listas,
                                const bool& p_booKeyOrden = false);
    // Rows of a SELECT: every field, trimmed, Null as "", by position or, indexed, by field name.
    bool booRecuperarDatosSQL(const std::string& p_strSQL, vb::Collection& p_Datos, const bool& p_booIndexar = false);
    // Rows of a stored query run with the parameters {"PARAMETRO", "VALOR"}: values untrimmed,
    // keyed by field name.
    bool booObtenerDatosQuery(const std::string& p_strNombreQuery, const vb::Collection& p_colParametrosQuery,
                              vb::Collection& p_colResultado);
    // Rows of SELECT DISTINCT over the lists; conditions {"CAMPO", "TIPO", "VALOR"} joined by AND.
    bool booRecuperarDatos(vb::Collection& p_Campos, vb::Collection& p_Tablas, vb::Collection& p_Opciones,
                           vb::Collection& p_CamposOrdenacion, vb::Collection& p_Datos);
    void CerrarBD();
    // Checks every {"TABLA", "CAMPOS"} entry against the database; the list is consumed.
    vb::Variant booValidarDiseñoBaseDatos(vb::Collection& p_Diseño);
    // Rows of a SELECT, values untrimmed under their upper-cased field names; 0 or less reads all.
    bool booCargarColeccion(vb::Collection& p_Col, const std::string& p_strSQL, int32_t p_lngMaximo);

    // The condition text of a condition list.
    std::string strConstruirWhere(const vb::Collection& p_Opciones);

private:
    bool booCrearLista(vb::Collection& p_Lista, const vb::Collection& p_Parametros, bool p_booCodigoNumerico,
                       bool p_booKeyOrden);

    platform::DatabaseRef m_Dtb;
    std::unique_ptr<clsSGBD> m_SGBD;
};

}  // namespace dbase
