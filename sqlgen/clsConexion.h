#pragma once
// A named SQL connection: its tables in map order (ascending table names).
#include <memory>
#include <string>

#include "runtime/Collection.h"
#include "sqlgen/clsConexionTabla.h"

namespace sqlgen {

class clsConexion : public vb::Object {
public:
    clsConexion();

    // The column of the first table that holds the property; empty when none does.
    std::string strNombreCampoBas(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
    const std::string& strNombre() const { return m_strNombre; }
    // Loads the tables from the map rows (TABLA, CAMPO, ...), which it removes as it goes.
    bool booCargarConexion(const std::string& p_strNombre, vb::Collection& p_Filas);
    // Appends one statement per table, in table order; stops at the first table that fails.
    bool booGenerarSQL(const vb::Collection& p_Datos, objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_SQL,
                       int p_intTipo) const;
    void DiseñoBaseDatos(vb::Collection& p_Lista, const vb::Collection& p_colTablasExternas) const;
    bool booGenerarCONSULTA(const vb::Collection& p_Valores, const vb::Collection& p_CamposOrden,
                            const vb::Collection& p_CamposWhere, objects::clsgestorObjetos& p_GestorObjetos,
                            std::string& p_strSQL) const;
    bool booBAS_MEM(const vb::Collection& p_BAS, const vb::Collection& p_MEM,
                    objects::clsgestorObjetos& p_GestorObjetos) const;

    // Takes from the front of p_Filas every row whose first field (upper-cased, trimmed) is the
    // first row's, without that field; p_strNombre gets the name.
    static vb::Collection colExtraerGrupo(vb::Collection& p_Filas, std::string& p_strNombre);

private:
    std::shared_ptr<clsConexionTabla> tabla(long p_lngIndice) const;
    // The only table; the box under "Desarrollo" and none when there are several or none.
    std::shared_ptr<clsConexionTabla> tablaUnica(const std::string& p_strMensaje) const;

    std::string m_strNombre;
    vb::Collection m_colTablas;
};

}  // namespace sqlgen
