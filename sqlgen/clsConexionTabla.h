#pragma once
// One table of an SQL connection: its columns in map order, and the statements and the filter
// query built from them, and the copy of one of its rows into object instances.
#include <memory>
#include <string>

#include "runtime/Collection.h"
#include "sqlgen/clsConexionCampo.h"

namespace sqlgen {

// Kind of a generated statement, as the manager hands it to a connection.
enum TipoSentencia : int { sqlINSERT = 1, sqlUPDATE = 2, sqlDELETE = 3, sqlSELECT = 4 };

class clsConexionTabla : public vb::Object {
public:
    clsConexionTabla();

    // The plain name of the first column that holds the property; empty when none does.
    std::string strNombreCampoBas(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
    const std::string& strNombre() const { return m_strNombre; }
    std::string strNombreSQL() const { return "[" + m_strNombre + "]"; }
    // Loads the columns from the map rows (CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS), which it
    // removes as it goes.
    bool booCargarTabla(const std::string& p_strConexion, const std::string& p_strTabla, vb::Collection& p_Filas);

    // A statement for the values. It is refused, and p_strSQL stays empty, when a value cannot
    // be read, when a key value is empty, when a statement with a condition meets a table
    // without keys, or when an UPDATE has no column to set.
    bool booGenerarINSERT(const vb::Collection& p_Datos, objects::clsgestorObjetos& p_GestorObjetos,
                          std::string& p_strSQL) const;
    bool booGenerarUPDATE(const vb::Collection& p_Datos, objects::clsgestorObjetos& p_GestorObjetos,
                          std::string& p_strSQL) const;
    bool booGenerarSELECT(const vb::Collection& p_Datos, objects::clsgestorObjetos& p_GestorObjetos,
                          std::string& p_strSQL) const;
    // Copies the fields of a row, by position in column order, into the instances of p_MEM.
    bool booBAS_MEM(const vb::Collection& p_BAS, const vb::Collection& p_MEM,
                    objects::clsgestorObjetos& p_GestorObjetos) const;
    bool booGenerarDELETE(const vb::Collection& p_Datos, objects::clsgestorObjetos& p_GestorObjetos,
                          std::string& p_strSQL) const;
    // SELECT DISTINCT of every column, with the conditions {"CAMPO", "OPERADOR"} whose value is
    // not empty and the order (column names, or {"CAMPO", "TIPO_ORDEN"} items).
    bool booGenerarCONSULTA(const vb::Collection& p_Valores, const vb::Collection& p_CamposOrden,
                            const vb::Collection& p_CamposWhere, objects::clsgestorObjetos& p_GestorObjetos,
                            std::string& p_strSQL) const;
    // Adds {"TABLA", "CAMPOS"} with the bracketed names of the table and of its columns.
    void DiseñoBaseDatos(vb::Collection& p_Lista) const;

    bool booGenerar(TipoSentencia p_Tipo, const vb::Collection& p_Datos, objects::clsgestorObjetos& p_GestorObjetos,
                    std::string& p_strSQL) const;
    long lngNumCampos() const { return m_colCampos.Count(); }

private:
    std::shared_ptr<clsConexionCampo> campo(long p_lngIndice) const;

    std::string m_strConexion;
    std::string m_strNombre;
    vb::Collection m_colCampos;
};

}  // namespace sqlgen
