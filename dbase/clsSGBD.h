#pragma once
// The steps of the storage interface over the database layer: opening, the exclusive test,
// executing statements with the bookkeeping of the last execution error, fetching rows, stored
// queries and the design check. Private to clsInterfazAlmacDAO36.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Database.h"
#include "runtime/Collection.h"

namespace dbase {

class clsSGBD {
public:
    // Opens into the slot. With messages, a failure asks Retry/Cancel ("Base de Datos") until
    // the open succeeds or the user cancels. A failed open leaves the slot as it was.
    bool booAbrirBaseDatos(platform::DatabaseRef& p_Dtb, const std::string& p_strBD, bool p_booExclusivo,
                           bool p_booSoloLectura, bool p_booSinMensajes);
    // True with p_booCancel False: the file can be had exclusively (and is closed again); True with
    // p_booCancel True: another user holds it and the user gave up; False: any other failure
    // (p_booCancel True).
    bool booModoExclusivo(const std::string& p_strBD, bool& p_booCancel);

    bool booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                        const platform::DatabaseRef& p_Dtb);
    bool booClaveDuplicada() const { return m_lngError == platform::dbErrDuplicateKey; }
    // Number and engine message of the last failed execution; 0 and empty after a success.
    long lngError() const { return m_lngError; }
    const std::string& strError() const { return m_strError; }
    // Rows changed by the last execution; 0 after a failure.
    long lngRegistrosAfectados() const { return m_lngRegistrosAfectados; }

    // The row fetch: p_strSQL when not empty, else the SELECT built from the lists.
    bool booRecuperarDatos_Extendida(const platform::DatabaseRef& p_Dtb, vb::Collection& p_Campos,
                                     vb::Collection& p_Tablas, const std::string& p_strWhere,
                                     vb::Collection& p_CamposOrdenacion, vb::Collection& p_Datos,
                                     const std::string& p_strSQL, bool p_booIndexar);
    bool booRecuperarDatos(const platform::DatabaseRef& p_Dtb, vb::Collection& p_Campos, vb::Collection& p_Tablas,
                           const std::string& p_strWhere, vb::Collection& p_CamposOrdenacion, vb::Collection& p_Datos,
                           const std::string& p_strSQL);
    bool booObtenerValores(platform::Recordset& p_rs, vb::Collection& p_Campos, vb::Collection& p_Fila,
                           bool p_booIndexar);
    bool booObtenerValores_Extendida(platform::Recordset& p_rs, vb::Collection& p_Campos, vb::Collection& p_Fila,
                                     bool p_booIndexar);
    bool booConsulta(const platform::DatabaseRef& p_Dtb, const std::string& p_strSQL,
                     std::unique_ptr<platform::Recordset>& p_rs);

    std::string strConstruirSELECT(const vb::Collection& p_Campos, const vb::Collection& p_Tablas,
                                   const std::string& p_strWhere, const vb::Collection& p_CamposOrdenacion);
    std::string strListaCampos(const vb::Collection& p_Lista);

    vb::Variant booObtenerDatosQuery(const platform::DatabaseRef& p_Dtb, const std::string& p_strNombreQuery,
                                     const vb::Collection& p_colParametrosQuery, vb::Collection& p_colResultado);

    bool booValidarDiseñoBaseDatos(const platform::DatabaseRef& p_Dtb, vb::Collection& p_Diseño);
    bool booComprobarDiseñoTabla(const platform::DatabaseRef& p_Dtb, const vb::Collection& p_Tabla);

private:
    long m_lngError = 0;
    std::string m_strError;
    long m_lngRegistrosAfectados = 0;
};

}  // namespace dbase
