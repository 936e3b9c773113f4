/*
 * Builds the SQL text for one table and moves a fetched row back into object instances.
 * booCargarTabla fills m_colCampos, which the other methods then read both by position and by
 * column name. The four statement kinds share booGenerar, which gets its literals from
 * clsConexionCampo::strValorBAS, while booGenerarCONSULTA writes a query with free conditions and
 * order. booBAS_MEM goes the other way and relies on the row having its fields in the order of
 * m_colCampos, which is the order the generated SELECT lists use.
 */
#include "sqlgen/clsConexionTabla.h"

#include "common/FCC.h"
#include "objects/clsgestorObjetos.h"
#include "platform/ErrorTrap.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"

namespace sqlgen {

namespace {

// Joins a part to a list: both trimmed, an empty part adds nothing, the separator only stands
// between two parts.
std::string strUnir(const std::string& p_strTexto, const std::string& p_strParte, const std::string& p_strSeparador) {
    std::string texto = vb::Trim(p_strTexto), parte = vb::Trim(p_strParte);
    if (parte.empty()) return texto;
    if (texto.empty()) return parte;
    return texto + p_strSeparador + parte;
}

const char* strTitulo(TipoSentencia p_Tipo) {
    switch (p_Tipo) {
    case sqlINSERT: return "Generar Insert";
    case sqlUPDATE: return "Generar Update";
    case sqlDELETE: return "Generar Delete";
    case sqlSELECT: return "Generar Select";
    }
    // Covers a value outside the four cases, since clsConexion::booGenerarSQL casts a plain int to
    // the enumeration.
    return "Generar SQL";
}

}  // namespace

clsConexionTabla::clsConexionTabla() : m_colCampos(vb::Collection::New()) {}

std::shared_ptr<clsConexionCampo> clsConexionTabla::campo(long p_lngIndice) const {
    return m_colCampos.Item(p_lngIndice).as<clsConexionCampo>();
}

// Loaded names are upper-cased and the comparison is exact, so lower-case arguments find nothing.
// When several columns hold the same property the first in map order wins; the name comes back
// without brackets.
std::string clsConexionTabla::strNombreCampoBas(const std::string& p_strObjeto,
                                                const std::string& p_strPropiedad) const {
    for (long i = 1; i <= m_colCampos.Count(); ++i) {
        auto c = campo(i);
        if (c->strObjeto() == p_strObjeto && c->strPropiedad() == p_strPropiedad) return c->strNombre();
    }
    return {};
}

bool clsConexionTabla::booCargarTabla(const std::string& p_strConexion, const std::string& p_strTabla,
                                      vb::Collection& p_Filas) {
    return platform::trapShowOr("Cargar Tabla", false, [&] {
        m_colCampos.Clear();
        m_strConexion = p_strConexion;
        m_strNombre = p_strTabla;
        while (p_Filas.Count() > 0) {
            auto c = std::make_shared<clsConexionCampo>();
            bool ok = c->booCargarPropiedades(p_strConexion, p_strTabla, p_Filas.Sub(1));
            // The name as key serves the condition lookup in booGenerarCONSULTA, and the insertion
            // order serves booBAS_MEM, so changing either here breaks one of them.
            if (ok) m_colCampos.Add(c, c->strNombre());
            // Removed before the result is tested: a refused row is consumed too, and the rows
            // after it stay in p_Filas.
            p_Filas.Remove(1);
            if (!ok) return false;
        }
        return true;
    });
}

// One pass over the columns collects four lists, and the statement kind picks the ones it needs.
// With key ID = 7 and NOMBRE = Ana in table CLI, an INSERT gives INSERT INTO [CLI] ([ID],
// [NOMBRE]) VALUES (7, 'Ana') and an UPDATE gives UPDATE [CLI] SET [NOMBRE]='Ana' WHERE [ID]=7.
// Key columns never enter the SET list.
bool clsConexionTabla::booGenerar(TipoSentencia p_Tipo, const vb::Collection& p_Datos,
                                  objects::clsgestorObjetos& p_GestorObjetos, std::string& p_strSQL) const {
    p_strSQL.clear();
    return platform::trapShowOr(strTitulo(p_Tipo), false, [&] {
        std::string columnas, valores, asignaciones, condiciones;
        bool hayClave = false;
        for (long i = 1; i <= m_colCampos.Count(); ++i) {
            auto c = campo(i);
            std::string nombre = c->strNombreSQL();
            // Has to come before the key test below, so that a SELECT lists the non-key columns
            // too.
            columnas = strUnir(columnas, nombre, ", ");
            // SELECT and DELETE only need the key values.
            if (!c->booClave() && (p_Tipo == sqlSELECT || p_Tipo == sqlDELETE)) continue;
            bool valido = true;
            std::string literal = c->strValorBAS(p_Datos, p_GestorObjetos, valido);
            if (!valido) return false;
            if (c->booClave()) {
                hayClave = true;
                // An empty key stops all four kinds, INSERT included. A text whose content is NULL
                // is not caught here, because strValorBAS returns it in quotes.
                if (literal == "NULL")
                    vb::raise(vb::errInvalidCall,
                              platform::text(platform::Txt::FaltaValorClave, nombre, strNombreSQL()));
                condiciones = strUnir(condiciones, nombre + "=" + literal, " AND ");
            } else {
                asignaciones = strUnir(asignaciones, nombre + "=" + literal, ", ");
            }
            // An INSERT skips no column, so this list stays in step with columnas and names and
            // values pair up by position.
            valores = strUnir(valores, literal, ", ");
        }
        // Without a key column condiciones is empty and the WHERE would have nothing after it. An
        // INSERT has no WHERE and can do without keys.
        if (p_Tipo != sqlINSERT && !hayClave)
            vb::raise(vb::errInvalidCall, "La tabla " + strNombreSQL() + " no tiene columnas clave.");
        // A table made up only of key columns has nothing to set, so its UPDATE fails, and with it
        // the booGenerarSQL call of the connection.
        if (p_Tipo == sqlUPDATE && asignaciones.empty())
            vb::raise(vb::errInvalidCall, platform::text(platform::Txt::TablaSinColumnasQueActualizar, strNombreSQL()));
        std::string texto;
        switch (p_Tipo) {
        case sqlINSERT: texto = "INSERT INTO " + strNombreSQL() + " (" + columnas + ") VALUES (" + valores + ")"; break;
        case sqlUPDATE: texto = "UPDATE " + strNombreSQL() + " SET " + asignaciones + " WHERE " + condiciones; break;
        case sqlSELECT: texto = "SELECT " + columnas + " FROM " + strNombreSQL() + " WHERE " + condiciones; break;
        case sqlDELETE: texto = "DELETE FROM " + strNombreSQL() + " WHERE " + condiciones; break;
        }
        // The caller's string is filled once the text is complete; together with the clear at the
        // top, this leaves it empty after a failure.
        p_strSQL = texto;
        return true;
    });
}

bool clsConexionTabla::booGenerarINSERT(const vb::Collection& p_Datos, objects::clsgestorObjetos& p_GestorObjetos,
                                        std::string& p_strSQL) const {
    return booGenerar(sqlINSERT, p_Datos, p_GestorObjetos, p_strSQL);
}

bool clsConexionTabla::booGenerarUPDATE(const vb::Collection& p_Datos, objects::clsgestorObjetos& p_GestorObjetos,
                                        std::string& p_strSQL) const {
    return booGenerar(sqlUPDATE, p_Datos, p_GestorObjetos, p_strSQL);
}

bool clsConexionTabla::booGenerarSELECT(const vb::Collection& p_Datos, objects::clsgestorObjetos& p_GestorObjetos,
                                        std::string& p_strSQL) const {
    return booGenerar(sqlSELECT, p_Datos, p_GestorObjetos, p_strSQL);
}

bool clsConexionTabla::booGenerarDELETE(const vb::Collection& p_Datos, objects::clsgestorObjetos& p_GestorObjetos,
                                        std::string& p_strSQL) const {
    return booGenerar(sqlDELETE, p_Datos, p_GestorObjetos, p_strSQL);
}

// Field i of p_BAS goes to column i, so the row must come from a query that lists the columns in
// map order. The property's memory type, not the column's database type, chooses the conversion.
// The trap surrounds a single column: when one fails the result turns false, but the remaining
// columns are still assigned.
bool clsConexionTabla::booBAS_MEM(const vb::Collection& p_BAS, const vb::Collection& p_MEM,
                                  objects::clsgestorObjetos& p_GestorObjetos) const {
    bool resultado = true;
    for (long i = 1; i <= m_colCampos.Count(); ++i) {
        auto c = campo(i);
        const std::string& objeto = c->strObjeto();
        const std::string& propiedad = c->strPropiedad();
        if (!platform::trapShow("BAS->MEM", [&] {
                std::string texto = vb::CStr(p_BAS.Item(i));
                std::string tipo = p_GestorObjetos.strTipoMemoria(objeto, propiedad);
                int32_t numero = p_GestorObjetos.lngNumero(objeto, propiedad);
                vb::Variant valor;
                if (tipo == "CUR") {
                    valor = FCC::currencyBAS_MEM(texto, numero);
                } else if (tipo == "LNG") {
                    valor = FCC::longBAS_MEM(texto, numero);
                } else if (tipo == "BOO") {
                    valor = FCC::booleanBAS_MEM(texto);
                } else if (tipo == "STR") {
                    valor = FCC::stringBAS_MEM(texto, numero, c->strTipo());
                } else {
                    platform::MsgBox("Error en el tipo de la propiedad '" + propiedad + "' del objeto '" + objeto +
                                         "', el tipo '" + tipo + "' no es tratable.",
                                     platform::Buttons::OK, platform::Icon::Information, "Gestor de Conexiones SQL");
                    valor = std::string();
                }
                // The instance has to be in p_MEM already under the object's name; it is filled in
                // place and not created here.
                vb::Collection instancia = p_MEM.Sub(objeto);
                if (instancia.isNothing()) vb::raise(vb::errObjectNotSet);
                p_GestorObjetos.AsignarValor(objeto, propiedad, valor, instancia);
            }))
            resultado = false;
    }
    return resultado;
}

// Lists all the columns and takes the condition values from p_Valores through the column's own
// object and property, so p_CamposWhere carries only column and operator. Two conditions on one
// column therefore compare with the same value.
bool clsConexionTabla::booGenerarCONSULTA(const vb::Collection& p_Valores, const vb::Collection& p_CamposOrden,
                                          const vb::Collection& p_CamposWhere,
                                          objects::clsgestorObjetos& p_GestorObjetos, std::string& p_strSQL) const {
    p_strSQL.clear();
    // Needed apart from the trap, because the return for an invalid value leaves the lambda
    // without raising an error.
    bool resultado = false;
    platform::trapShow("Generar CONSULTA", [&] {
        std::string columnas;
        for (long i = 1; i <= m_colCampos.Count(); ++i) columnas = strUnir(columnas, campo(i)->strNombreSQL(), ", ");

        std::string condiciones;
        for (const auto& e : p_CamposWhere) {
            vb::Collection item = vb::Collection::from(e.value);
            std::string nombre = vb::CStr(item.Item("CAMPO"));
            // CAMPO is the key into m_colCampos as well as the name written in the condition, so
            // it must name a loaded column, without brackets.
            auto c = m_colCampos.Item(nombre).as<clsConexionCampo>();
            bool valido = true;
            std::string literal = c->strValorBAS(p_Valores, p_GestorObjetos, valido);
            if (!valido) return;
            // An empty value drops its condition instead of comparing with NULL: a blank filter
            // widens the query, and when all are blank there is no WHERE.
            if (literal == "NULL") continue;
            condiciones = strUnir(condiciones, nombre + " " + vb::CStr(item.Item("OPERADOR")) + " " + literal, " AND ");
        }
        if (!condiciones.empty()) condiciones = " WHERE " + condiciones;

        std::string orden;
        // The first entry decides for the whole list: either all entries are collections with
        // CAMPO and TIPO_ORDEN, or all are plain names sorted ascending. The two forms cannot be
        // mixed.
        bool pares = p_CamposOrden.Count() > 0 && p_CamposOrden.Item(1).isObject();
        for (const auto& e : p_CamposOrden) {
            std::string nombre, tipo = "ASC";
            if (pares) {
                vb::Collection item = vb::Collection::from(e.value);
                nombre = vb::CStr(item.Item("CAMPO"));
                tipo = vb::CStr(item.Item("TIPO_ORDEN"));
            } else {
                nombre = vb::CStr(e.value);
            }
            // The order type is added after joining, so it follows its own column: NOMBRE and
            // CIUDAD give "NOMBRE ASC" and then "NOMBRE ASC, CIUDAD ASC".
            orden = strUnir(orden, nombre, ", ") + " " + tipo;
        }
        if (!vb::Trim(orden).empty()) orden = " ORDER BY " + orden;

        p_strSQL = vb::Trim("SELECT DISTINCT " + columnas + " FROM " + strNombreSQL() + condiciones + orden);
        resultado = true;
    });
    if (!resultado) p_strSQL.clear();
    return resultado;
}

void clsConexionTabla::DiseñoBaseDatos(vb::Collection& p_Lista) const {
    platform::trapShow("Diseño Base Datos", [&] {
        vb::Collection item = vb::Collection::New();
        vb::Collection campos = vb::Collection::New();
        item.Add(vb::Variant(strNombreSQL()), "TABLA");
        // campos is still empty here and is filled below, which relies on the item sharing the
        // collection and not holding a copy.
        item.Add(campos, "CAMPOS");
        for (long i = 1; i <= m_colCampos.Count(); ++i) campos.Add(vb::Variant(campo(i)->strNombreSQL()));
        // Added last, so an error while collecting the columns leaves no half-filled table in the
        // list.
        p_Lista.Add(item);
    });
}

}  // namespace sqlgen
