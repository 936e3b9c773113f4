#pragma once
// The SQL connection manager: the map of database tables and columns to business objects and
// properties, loaded from INTERFACES_BAS, and what is built on it: the statements that store,
// read and delete object instances, the filter query of a one-table connection, the copy of a
// fetched row into instances, the column that holds a property and the design list of the
// mapped tables. It executes nothing.
#include <memory>
#include <string>

#include "runtime/Collection.h"
#include "sqlgen/clsConexion.h"

namespace dbase {
class clsInterfazAlmacDAO36;
}

namespace sqlgen {

class clsGestorConexSQL {
public:
    clsGestorConexSQL();

    // Tables that are mapped but left out of the design list.
    vb::Collection colTablasExternas() const { return m_colTablasExternas; }
    void colTablasExternas(const vb::Collection& p_col) { m_colTablasExternas = p_col; }
    // The fetch of the map: fields (read by position), tables, order and conditions.
    vb::Collection CARGA_Conexiones_Campos() const { return m_CARGA_Conexiones_Campos; }
    void CARGA_Conexiones_Campos(const vb::Collection& p_col) { m_CARGA_Conexiones_Campos = p_col; }
    vb::Collection CARGA_Conexiones_Tablas() const { return m_CARGA_Conexiones_Tablas; }
    void CARGA_Conexiones_Tablas(const vb::Collection& p_col) { m_CARGA_Conexiones_Tablas = p_col; }
    vb::Collection CARGA_Conexiones_Campos_Orden() const { return m_CARGA_Conexiones_Campos_Orden; }
    void CARGA_Conexiones_Campos_Orden(const vb::Collection& p_col) { m_CARGA_Conexiones_Campos_Orden = p_col; }
    vb::Collection CARGA_Conexiones_Opciones() const { return m_CARGA_Conexiones_Opciones; }
    void CARGA_Conexiones_Opciones(const vb::Collection& p_col) { m_CARGA_Conexiones_Opciones = p_col; }

    // Replaces the whole map with the one the storage interface reads.
    bool booCargarConexiones(dbase::clsInterfazAlmacDAO36& p_InterfazAlmacenamiento);
    // The filter query of a one-table connection into p_strSQL (empty on failure).
    bool booGenerarCONSULTA(const std::string& p_strConexion, const vb::Collection& p_Valores,
                            const vb::Collection& p_CamposOrden, const vb::Collection& p_CamposWhere,
                            objects::clsgestorObjetos& p_GestorObjetos, std::string& p_strSQL);
    // One statement per table of the connection appended to p_SQL, from the instances of p_Datos
    // keyed by object name.
    bool booGenerarINSERT(const std::string& p_strConexion, const vb::Collection& p_Datos,
                          objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_SQL);
    bool booGenerarSELECT(const std::string& p_strConexion, const vb::Collection& p_Datos,
                          objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_SQL);
    bool booGenerarUPDATE(const std::string& p_strConexion, const vb::Collection& p_Datos,
                          objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_SQL);
    bool booGenerarDELETE(const std::string& p_strConexion, const vb::Collection& p_Datos,
                          objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_SQL);
    // Empties p_Lista and fills it with {"TABLA", "CAMPOS"} for every mapped table that is not
    // external, once per connection that maps it.
    void DiseñoBaseDatos(vb::Collection& p_Lista);
    // Copies one row of a one-table connection into the instances: True, or Empty on failure.
    vb::Variant booBAS_MEM(const std::string& p_strConexion, const vb::Collection& p_BAS, const vb::Collection& p_MEM,
                           objects::clsgestorObjetos& p_GestorObjetos);
    // The plain column name of the property in the connection's first table; empty when none.
    std::string strNombreCampoBas(const std::string& p_strConexion, const std::string& p_strObjeto,
                                  const std::string& p_strPropiedad) const;

private:
    // The connection of that name (case ignored); an error when the map has none.
    std::shared_ptr<clsConexion> conexion(const std::string& p_strConexion) const;
    bool booGenerar(const char* p_strTitulo, const std::string& p_strConexion, const vb::Collection& p_Datos,
                    objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_SQL, TipoSentencia p_Tipo);

    vb::Collection m_colTablasExternas;
    vb::Collection m_CARGA_Conexiones_Campos;
    vb::Collection m_CARGA_Conexiones_Tablas;
    vb::Collection m_CARGA_Conexiones_Campos_Orden;
    vb::Collection m_CARGA_Conexiones_Opciones;
    vb::Collection m_colConexiones;
};

}  // namespace sqlgen
