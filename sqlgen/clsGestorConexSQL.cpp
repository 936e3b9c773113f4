/*
 * Holds the map of named connections and hands each request on to the connection it names.
 * booCargarConexiones fills m_colConexiones from the storage interface, and the generating,
 * copying and lookup methods read it, so loading has to come first. Work runs inside error traps:
 * an error raised below ends as a failure value for the caller, with a message except in
 * strNombreCampoBas. Statement lists are appended to, while the filter query is a single text that
 * is emptied on failure.
 */
#include "sqlgen/clsGestorConexSQL.h"

#include <initializer_list>

#include "dbase/clsInterfazAlmacDAO36.h"
#include "platform/ErrorTrap.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"

namespace sqlgen {

namespace {

// The texts are added without keys, so the order of the argument list is the order by position.
vb::Collection colTextos(std::initializer_list<const char*> p_Textos) {
    vb::Collection c = vb::Collection::New();
    for (const char* t : p_Textos) c.Add(vb::Variant(t));
    return c;
}

}  // namespace

// The field list fixes the positions at which the map rows are read, so its order has to match
// what reads the rows. Rows are asked for sorted by connection, table and column, and the options
// start empty, which means no condition by default.
clsGestorConexSQL::clsGestorConexSQL()
    : m_colTablasExternas(vb::Collection::New()),
      m_CARGA_Conexiones_Campos(colTextos({"CONEXION", "TABLA", "CAMPO", "CLAVE", "OBJETO", "PROPIEDAD", "TIPO_BAS"})),
      m_CARGA_Conexiones_Tablas(colTextos({"INTERFACES_BAS"})),
      m_CARGA_Conexiones_Campos_Orden(colTextos({"CONEXION", "TABLA", "CAMPO"})),
      m_CARGA_Conexiones_Opciones(vb::Collection::New()),
      m_colConexiones(vb::Collection::New()) {}

// An unknown name raises instead of returning null, so callers use the result at once. That is why
// each call to it sits inside a trap.
std::shared_ptr<clsConexion> clsGestorConexSQL::conexion(const std::string& p_strConexion) const {
    if (!m_colConexiones.Exists(p_strConexion))
        vb::raise(vb::errInvalidCall, platform::text(platform::Txt::ConexionNoExiste, p_strConexion));
    return m_colConexiones.Item(p_strConexion).as<clsConexion>();
}

bool clsGestorConexSQL::booCargarConexiones(dbase::clsInterfazAlmacDAO36& p_InterfazAlmacenamiento) {
    return platform::trapShowOr("Cargar Conexiones", false, [&] {
        // The old map goes before the fetch, so a false return leaves no connections, or those
        // loaded up to the failing one.
        m_colConexiones.Clear();
        vb::Collection filas = vb::Collection::New();
        if (!p_InterfazAlmacenamiento.booRecuperarDatos(m_CARGA_Conexiones_Campos, m_CARGA_Conexiones_Tablas,
                                                        m_CARGA_Conexiones_Opciones, m_CARGA_Conexiones_Campos_Orden,
                                                        filas))
            return false;
        // The loop ends only because colExtraerGrupo takes the rows of one connection out of filas
        // on each pass.
        while (filas.Count() > 0) {
            std::string nombre;
            vb::Collection grupo = clsConexion::colExtraerGrupo(filas, nombre);
            auto c = std::make_shared<clsConexion>();
            if (!c->booCargarConexion(nombre, grupo)) return false;
            m_colConexiones.Add(c, c->strNombre());
        }
        return true;
    });
}

// The inner trap reports a raised error under "Generar SQL", and resultado then keeps its false.
// p_SQL is not cleared here, so statements appended before a failure stay in it.
bool clsGestorConexSQL::booGenerar(const char* p_strTitulo, const std::string& p_strConexion,
                                   const vb::Collection& p_Datos, objects::clsgestorObjetos& p_GestorObjetos,
                                   vb::Collection& p_SQL, TipoSentencia p_Tipo) {
    bool resultado = false;
    platform::trapShow(p_strTitulo, [&] {
        platform::trapShow("Generar SQL", [&] {
            resultado = conexion(p_strConexion)->booGenerarSQL(p_Datos, p_GestorObjetos, p_SQL, p_Tipo);
        });
    });
    return resultado;
}

bool clsGestorConexSQL::booGenerarCONSULTA(const std::string& p_strConexion, const vb::Collection& p_Valores,
                                           const vb::Collection& p_CamposOrden, const vb::Collection& p_CamposWhere,
                                           objects::clsgestorObjetos& p_GestorObjetos, std::string& p_strSQL) {
    bool resultado = false;
    platform::trapShow("Generar CONSULTA", [&] {
        // Clearing first covers a lookup that raises; clearing again after a failure drops text
        // that was already written.
        p_strSQL.clear();
        resultado = conexion(p_strConexion)
                        ->booGenerarCONSULTA(p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos, p_strSQL);
    });
    if (!resultado) p_strSQL.clear();
    return resultado;
}

bool clsGestorConexSQL::booGenerarINSERT(const std::string& p_strConexion, const vb::Collection& p_Datos,
                                         objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_SQL) {
    return booGenerar("Generar INSERT", p_strConexion, p_Datos, p_GestorObjetos, p_SQL, sqlINSERT);
}

bool clsGestorConexSQL::booGenerarSELECT(const std::string& p_strConexion, const vb::Collection& p_Datos,
                                         objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_SQL) {
    return booGenerar("Generar SELECT", p_strConexion, p_Datos, p_GestorObjetos, p_SQL, sqlSELECT);
}

bool clsGestorConexSQL::booGenerarUPDATE(const std::string& p_strConexion, const vb::Collection& p_Datos,
                                         objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_SQL) {
    return booGenerar("Generar UPDATE", p_strConexion, p_Datos, p_GestorObjetos, p_SQL, sqlUPDATE);
}

bool clsGestorConexSQL::booGenerarDELETE(const std::string& p_strConexion, const vb::Collection& p_Datos,
                                         objects::clsgestorObjetos& p_GestorObjetos, vb::Collection& p_SQL) {
    return booGenerar("Generar DELETE", p_strConexion, p_Datos, p_GestorObjetos, p_SQL, sqlDELETE);
}

void clsGestorConexSQL::DiseñoBaseDatos(vb::Collection& p_Lista) {
    platform::trapShow("Diseño Base Datos", [&] { p_Lista.Clear(); });
    // Each connection has its own trap, so one that fails does not keep the following ones out of
    // the list.
    for (const auto& e : m_colConexiones)
        platform::trapShow("Diseño Base Datos",
                           [&] { e.value.as<clsConexion>()->DiseñoBaseDatos(p_Lista, m_colTablasExternas); });
}

vb::Variant clsGestorConexSQL::booBAS_MEM(const std::string& p_strConexion, const vb::Collection& p_BAS,
                                          const vb::Collection& p_MEM, objects::clsgestorObjetos& p_GestorObjetos) {
    vb::Variant resultado;
    platform::trapShow("BAS->MEM", [&] {
        // The name is trimmed and upper-cased here, while the statement methods take it as given:
        // " datos_bancarios " is found by this method only.
        if (conexion(vb::Trim(vb::UCase(p_strConexion)))->booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos)) resultado = true;
    });
    return resultado;
}

std::string clsGestorConexSQL::strNombreCampoBas(const std::string& p_strConexion, const std::string& p_strObjeto,
                                                 const std::string& p_strPropiedad) const {
    std::string resultado;
    // An unknown connection is tested for instead of raised, and the quiet trap leaves the result
    // empty on an error.
    platform::trapQuiet([&] {
        if (m_colConexiones.Exists(p_strConexion))
            resultado = conexion(p_strConexion)->strNombreCampoBas(p_strObjeto, p_strPropiedad);
    });
    return resultado;
}

}  // namespace sqlgen
