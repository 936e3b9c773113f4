/*
 * Holds the tables of one named connection and passes the work on to them. booCargarConexion has
 * to run first: it cuts the map rows into runs of one table name and lets a clsConexionTabla load
 * each run. booGenerarSQL then asks the tables in turn for a statement, while booGenerarCONSULTA
 * and booBAS_MEM go through tablaUnica and so work only on a connection with a single table.
 * Loading and generating run inside an error trap that turns an error into a false result.
 */
#include "sqlgen/clsConexion.h"

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace sqlgen {

clsConexion::clsConexion() : m_colTablas(vb::Collection::New()) {}

std::shared_ptr<clsConexionTabla> clsConexion::tabla(long p_lngIndice) const {
    return m_colTablas.Item(p_lngIndice).as<clsConexionTabla>();
}

// Only the run of equal names at the front is taken, so the rows must come grouped by table: with
// names A, A, B, A the first call returns two rows and the last A later forms a group of its own.
// Needs at least one row, since the first is read before the loop tests the count.
vb::Collection clsConexion::colExtraerGrupo(vb::Collection& p_Filas, std::string& p_strNombre) {
    auto nombre = [](const vb::Collection& fila) { return vb::Trim(vb::UCase(vb::CStr(fila.Item(1)))); };
    vb::Collection grupo = vb::Collection::New();
    p_strNombre = nombre(p_Filas.Sub(1));
    while (p_Filas.Count() > 0) {
        vb::Collection fila = p_Filas.Sub(1);
        if (nombre(fila) != p_strNombre) break;
        fila.Remove(1);
        grupo.Add(fila);
        p_Filas.Remove(1);
    }
    return grupo;
}

// Looks in table 1 alone; a property mapped only in a later table gives the empty string.
std::string clsConexion::strNombreCampoBas(const std::string& p_strObjeto, const std::string& p_strPropiedad) const {
    if (m_colTablas.Count() == 0) return {};
    return tabla(1)->strNombreCampoBas(p_strObjeto, p_strPropiedad);
}

bool clsConexion::booCargarConexion(const std::string& p_strNombre, vb::Collection& p_Filas) {
    return platform::trapShowOr("Carga de Conexion", false, [&] {
        m_colTablas.Clear();
        m_strNombre = p_strNombre;
        // Each pass takes at least the first row, so the loop ends. A table that fails stops the
        // load with the earlier ones still in m_colTablas.
        while (p_Filas.Count() > 0) {
            std::string nombre;
            vb::Collection grupo = colExtraerGrupo(p_Filas, nombre);
            auto t = std::make_shared<clsConexionTabla>();
            if (!t->booCargarTabla(m_strNombre, nombre, grupo)) return false;
            m_colTablas.Add(t, t->strNombre());
        }
        return true;
    });
}

bool clsConexion::booGenerarSQL(const vb::Collection& p_Datos, objects::clsgestorObjetos& p_GestorObjetos,
                                vb::Collection& p_SQL, int p_intTipo) const {
    return platform::trapShowOr("Generar SQL", false, [&] {
        for (long i = 1; i <= m_colTablas.Count(); ++i) {
            std::string sql;
            if (!tabla(i)->booGenerar(static_cast<TipoSentencia>(p_intTipo), p_Datos, p_GestorObjetos, sql))
                return false;
            // Statements added before a failing table stay in p_SQL, so after a false result the
            // list may be partial.
            p_SQL.Add(vb::Variant(sql));
        }
        return true;
    });
}

void clsConexion::DiseñoBaseDatos(vb::Collection& p_Lista, const vb::Collection& p_colTablasExternas) const {
    for (long i = 1; i <= m_colTablas.Count(); ++i) {
        // The trap sits inside the loop: an error in one table does not keep the others from being
        // listed, and the return below skips only the current table.
        platform::trapShow("Diseño Base Datos", [&] {
            auto t = tabla(i);
            // External names are normalised and bracketed to match strNombreSQL: " clientes "
            // becomes [CLIENTES].
            for (const auto& e : p_colTablasExternas)
                if ("[" + vb::Trim(vb::UCase(vb::CStr(e.value))) + "]" == t->strNombreSQL()) return;
            t->DiseñoBaseDatos(p_Lista);
        });
    }
}

std::shared_ptr<clsConexionTabla> clsConexion::tablaUnica(const std::string& p_strMensaje) const {
    if (m_colTablas.Count() == 1) return tabla(1);
    platform::MsgBox(p_strMensaje, platform::Buttons::OK, platform::Icon::Information, "Desarrollo");
    return nullptr;
}

bool clsConexion::booGenerarCONSULTA(const vb::Collection& p_Valores, const vb::Collection& p_CamposOrden,
                                     const vb::Collection& p_CamposWhere, objects::clsgestorObjetos& p_GestorObjetos,
                                     std::string& p_strSQL) const {
    return platform::trapShowOr("Generar CONSULTA", false, [&] {
        auto t = tablaUnica("Solo pueden efectuarse consultas sobre conexiones con una sola tabla.");
        return t && t->booGenerarCONSULTA(p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos, p_strSQL);
    });
}

bool clsConexion::booBAS_MEM(const vb::Collection& p_BAS, const vb::Collection& p_MEM,
                             objects::clsgestorObjetos& p_GestorObjetos) const {
    return platform::trapShowOr("BAS->MEM", false, [&] {
        auto t = tablaUnica("Solo pueden efectuarse recuperaciones de datos conexiones con una sola tabla.");
        return t && t->booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos);
    });
}

}  // namespace sqlgen
