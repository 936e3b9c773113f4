/*
 * Carries out the database work on a handle that the caller owns and passes in; the only state
 * kept here is the outcome of the last booEjecutarSQL. A fetch runs from booRecuperarDatos to
 * booRecuperarDatos_Extendida, which takes or builds the statement, opens it through booConsulta
 * and reads row by row with booObtenerValores. Stored queries have their own loop, because their
 * values are not trimmed. The design check removes entries from its list as it goes and stops at
 * the first object or field not found. Errors are caught close to where they arise and mostly
 * shown in a box, and the caller gets False.
 */
#include "dbase/clsSGBD.h"

#include "common/UTL_BAS.h"
#include "common/UTL_COL.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "runtime/Strings.h"

namespace dbase {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

const char* const kTituloBD = "Base de Datos";
const char* const kTituloDiseño = "Comprobación del diseño de la Base de Datos";

// Turns a missing handle into a raised error, so that the trap around the call reports it like an
// engine failure. Use it only inside such a trap, or in a method called from one.
const platform::DatabaseRef& abierta(const platform::DatabaseRef& db) {
    if (!db) vb::raise(vb::errObjectNotSet);
    return db;
}

}  // namespace

// Each turn of the loop is one attempt. The slot is assigned only once the open has returned,
// which is why a failure leaves it untouched.
bool clsSGBD::booAbrirBaseDatos(platform::DatabaseRef& p_Dtb, const std::string& p_strBD, bool p_booExclusivo,
                                bool p_booSoloLectura, bool p_booSinMensajes) {
    while (true) {
        std::string descripcion;
        if (platform::trapQuiet([&] { p_Dtb = platform::Database::open(p_strBD, p_booExclusivo, p_booSoloLectura); },
                                descripcion))
            return true;
        // Without messages there is nobody to ask for a retry, so the first failure is final.
        if (p_booSinMensajes) return false;
        if (platform::MsgBox(descripcion, Buttons::RetryCancel, Icon::Exclamation, kTituloBD) != Answer::Retry)
            return false;
    }
}

bool clsSGBD::booModoExclusivo(const std::string& p_strBD, bool& p_booCancel) {
    p_booCancel = false;
    while (true) {
        platform::Failure fallo;
        // The trial open is exclusive and read-only, and it is closed at once. The close is inside
        // the same trap, so an error there also counts as a failed attempt.
        if (platform::trapQuiet([&] { platform::Database::open(p_strBD, true, true)->close(); }, fallo)) return true;
        // Only the "in use" error gets its own text; other failures show the engine's description.
        std::string texto = fallo.number == platform::dbErrExclusive
                                ? "No se ha podido abrir la base de datos " + vb::vbCrLf + p_strBD + vb::vbCrLf +
                                      "porque está siendo utilizada por otro usuario"
                                : fallo.description;
        if (platform::MsgBox(texto, Buttons::RetryCancel, Icon::Exclamation, kTituloBD) == Answer::Retry) continue;
        p_booCancel = true;
        // The return value tells the two cancelled cases apart: True when the file was in use,
        // False for other errors. Callers must therefore read p_booCancel as well, since True
        // alone does not mean that exclusive access was obtained.
        return fallo.number == platform::dbErrExclusive;
    }
}

bool clsSGBD::booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                             const platform::DatabaseRef& p_Dtb) {
    // Cleared before the attempt, so that a duplicate key or a row count from an earlier statement
    // cannot be taken for this one's.
    m_lngError = 0;
    m_strError.clear();
    m_lngRegistrosAfectados = 0;
    platform::Failure fallo;
    if (platform::trapQuiet([&] { m_lngRegistrosAfectados = abierta(p_Dtb)->execute(p_strSQL); }, fallo)) return true;
    m_lngError = fallo.number;
    m_strError = fallo.description;
    // p_booMensajeError is the main switch; p_booMensajeSiDuplicado matters only when it is on.
    // With True and False, a duplicate key stays silent for the caller to handle through
    // booClaveDuplicada, and other errors are shown with their statement.
    if (p_booMensajeError && (p_booMensajeSiDuplicado || m_lngError != platform::dbErrDuplicateKey))
        platform::MsgBox(m_strError + vb::vbCrLf + vb::vbCrLf + p_strSQL, Buttons::OK, Icon::Information,
                         "Error de grabación en Base de Datos ");
    return false;
}

// An error is shown here and leaves p_rs as it was; the result says whether p_rs can be used.
bool clsSGBD::booConsulta(const platform::DatabaseRef& p_Dtb, const std::string& p_strSQL,
                          std::unique_ptr<platform::Recordset>& p_rs) {
    return platform::trapShow("Consulta SQL", [&] { p_rs = abierta(p_Dtb)->openRecordset(p_strSQL); });
}

bool clsSGBD::booObtenerValores(platform::Recordset& p_rs, vb::Collection& p_Campos, vb::Collection& p_Fila,
                                bool p_booIndexar) {
    return booObtenerValores_Extendida(p_rs, p_Campos, p_Fila, p_booIndexar);
}

// Reads the current row into p_Fila, one trimmed text per name in p_Campos. A failing field does
// not end the loop: the remaining ones are still tried, so that their errors are shown too, and
// the result is False at the end.
bool clsSGBD::booObtenerValores_Extendida(platform::Recordset& p_rs, vb::Collection& p_Campos, vb::Collection& p_Fila,
                                          bool p_booIndexar) {
    UTL_COL::VaciarColeccion(p_Fila);
    bool fallo = false;
    for (long i = 1; i <= p_Campos.Count(); ++i) {
        // A name held as text is read where it is, without a copy.
        std::string copia;
        // Points at copia until the name proves to be text, so it is valid even when reading the
        // name fails. Otherwise it points into p_Campos, which must not change during this pass.
        const std::string* nombre = &copia;
        std::string valor;
        bool ok = platform::trapQuiet([&] {
            const vb::Variant& campo = p_Campos.Item(i);
            if (campo.type() == vb::VarType::String)
                nombre = &campo.asString();
            else
                copia = vb::CStr(campo);
        });
        // The title of a failure's box, built only when there is one.
        std::string descripcion;
        // Captures by reference, so it shows whatever descripcion and nombre hold when it is
        // called, and it serves both the read and the add below.
        auto caja = [&] {
            platform::MsgBox(descripcion, Buttons::OK, Icon::Information, "booObtenerValores '" + *nombre + "'");
        };
        if (ok && !platform::trapQuiet(
                      [&] {
                          // A text is trimmed straight from the row, without a copy first.
                          const vb::Variant& campo = p_rs.value(*nombre);
                          std::string texto = campo.type() == vb::VarType::String
                                                  ? vb::Trim(campo.asString())
                                                  : vb::Trim(UTL_BAS::strTextoCampo(campo));
                          // After a first failure the later fields are read only to detect errors;
                          // their values stay empty, as the row is already lost.
                          if (!fallo) valor = std::move(texto);
                      },
                      descripcion)) {
            caja();
            ok = false;
        }
        if (!ok) fallo = true;
        // An entry is added even for a failed field, so positions in p_Fila keep matching those in
        // p_Campos. Without indexing the key is an empty string and the value is reached by
        // position.
        if (!platform::trapQuiet(
                [&] { p_Fila.Add(vb::Variant(std::move(valor)), p_booIndexar ? *nombre : std::string()); },
                descripcion)) {
            caja();
            fallo = true;
        }
    }
    return !fallo;
}

// Fetches all the rows or reports False. p_Datos is emptied at the start, and when a row fails it
// keeps the rows read before it, so its content counts only when the result is True.
bool clsSGBD::booRecuperarDatos_Extendida(const platform::DatabaseRef& p_Dtb, vb::Collection& p_Campos,
                                          vb::Collection& p_Tablas, const std::string& p_strWhere,
                                          vb::Collection& p_CamposOrdenacion, vb::Collection& p_Datos,
                                          const std::string& p_strSQL, bool p_booIndexar) {
    bool resultado = false;
    // Declared outside the trap so that the recordset can be closed below whichever way the
    // reading ends.
    std::unique_ptr<platform::Recordset> rs;
    platform::trapShow("booRecuperarDatos", [&] {
        UTL_COL::VaciarColeccion(p_Datos);
        std::string sql =
            p_strSQL.empty() ? strConstruirSELECT(p_Campos, p_Tablas, p_strWhere, p_CamposOrdenacion) : p_strSQL;
        // An empty statement means that strConstruirSELECT failed and has shown its message;
        // booConsulta shows its own. Nothing more is said here.
        if (sql.empty() || !booConsulta(p_Dtb, sql, rs)) return;
        while (!rs->eof()) {
            // Without a field list, the names come from the recordset at the first row and serve
            // for the rest. They remain in the caller's p_Campos; a result with no rows leaves it
            // empty.
            if (p_Campos.Count() == 0)
                for (const std::string& n : rs->fieldNames()) p_Campos.Add(vb::Variant(n));
            vb::Collection fila = vb::Collection::New();
            if (!booObtenerValores(*rs, p_Campos, fila, p_booIndexar)) return;
            p_Datos.Add(fila);
            rs->moveNext();
        }
        // Reached only after the last row, so an early return or an error leaves False.
        resultado = true;
    });
    // Errors while closing are ignored, because they do not alter the rows already read.
    if (rs) platform::trapIgnore([&] { rs->close(); });
    return resultado;
}

bool clsSGBD::booRecuperarDatos(const platform::DatabaseRef& p_Dtb, vb::Collection& p_Campos, vb::Collection& p_Tablas,
                                const std::string& p_strWhere, vb::Collection& p_CamposOrdenacion,
                                vb::Collection& p_Datos, const std::string& p_strSQL) {
    return booRecuperarDatos_Extendida(p_Dtb, p_Campos, p_Tablas, p_strWhere, p_CamposOrdenacion, p_Datos, p_strSQL,
                                       false);
}

// Brackets let names contain blanks or match reserved words: ID and NOMBRE give [ID],[NOMBRE]. It
// serves fields, tables and sort fields alike.
std::string clsSGBD::strListaCampos(const vb::Collection& p_Lista) {
    std::string lista;
    for (long i = 1; i <= p_Lista.Count(); ++i)
        platform::trapShow("Lista Campos", [&] {
            std::string pieza = "[" + vb::CStr(p_Lista.Item(i)) + "]";
            lista += lista.empty() ? pieza : "," + pieza;
        });
    return lista;
}

// Example: fields ID and NOMBRE, table CLIENTES, condition [ID]=12 and order NOMBRE give SELECT
// DISTINCT [ID],[NOMBRE] FROM [CLIENTES] WHERE [ID]=12 ORDER BY [NOMBRE]. A blank condition or an
// empty order list leaves its clause out, and the final Trim removes the spaces this leaves at the
// end. An error gives an empty text, which stops the fetch.
std::string clsSGBD::strConstruirSELECT(const vb::Collection& p_Campos, const vb::Collection& p_Tablas,
                                        const std::string& p_strWhere, const vb::Collection& p_CamposOrdenacion) {
    return platform::trapShowOr("Construir SELECT", {}, [&]() -> std::string {
        std::string campos = strListaCampos(p_Campos);
        std::string tablas = "FROM " + strListaCampos(p_Tablas);
        std::string donde = vb::Trim(p_strWhere).empty() ? std::string() : "WHERE " + p_strWhere;
        std::string orden =
            p_CamposOrdenacion.Count() > 0 ? "ORDER BY " + strListaCampos(p_CamposOrdenacion) : std::string();
        return vb::Trim("SELECT DISTINCT " + campos + " " + tablas + " " + donde + " " + orden);
    });
}

vb::Variant clsSGBD::booObtenerDatosQuery(const platform::DatabaseRef& p_Dtb, const std::string& p_strNombreQuery,
                                          const vb::Collection& p_colParametrosQuery, vb::Collection& p_colResultado) {
    return platform::trapShowOr("booObtenerDatosQuery", false, [&] {
        // The query is looked up before the old results are removed, so an error here leaves
        // p_colResultado as it was.
        platform::QueryDef qd = abierta(p_Dtb)->queryDef(p_strNombreQuery);
        while (p_colResultado.Count() > 0) p_colResultado.Remove(1);
        // The parameters must be set before openRecordset, which runs the query with them.
        for (long i = 1; i <= p_colParametrosQuery.Count(); ++i) {
            vb::Collection parametro = p_colParametrosQuery.Sub(i);
            qd.setParameter(vb::CStr(parametro.Item("PARAMETRO")), parametro.Item("VALOR"));
        }
        auto rs = qd.openRecordset();
        // The count only tells whether there are rows; the end of the loop is decided by eof.
        if (rs->recordCount() > 0) {
            while (!rs->eof()) {
                vb::Collection fila = vb::Collection::New();
                // Recordset fields count from 0, whereas the collections here count from 1.
                for (int f = 0; f < rs->fieldCount(); ++f)
                    fila.Add(vb::Variant(UTL_BAS::strTextoCampo(rs->value(f))), rs->fieldName(f));
                p_colResultado.Add(fila);
                rs->moveNext();
            }
        }
        rs->close();
        return true;
    });
}

// An empty list is valid and gives True. This trap also covers booComprobarDiseñoTabla, which has
// none of its own.
bool clsSGBD::booValidarDiseñoBaseDatos(const platform::DatabaseRef& p_Dtb, vb::Collection& p_Diseño) {
    return platform::trapShowOr("Validación del diseño de la base de datos", false, [&] {
        while (p_Diseño.Count() > 0) {
            vb::Collection tabla = p_Diseño.Sub(1);
            // Removed before it is checked, so after a failure the list holds only the entries not
            // yet looked at.
            p_Diseño.Remove(1);
            if (!booComprobarDiseñoTabla(p_Dtb, tabla)) return false;
        }
        return true;
    });
}

bool clsSGBD::booComprobarDiseñoTabla(const platform::DatabaseRef& p_Dtb, const vb::Collection& p_Tabla) {
    std::string nombre = vb::CStr(p_Tabla.Item("TABLA"));
    vb::Collection campos = p_Tabla.Sub("CAMPOS");
    std::string tipo = "Tabla";
    // The name is looked up first as a table and then as a stored query, so either can satisfy the
    // design. The call to abierta has already checked the handle, which is why the second lookup
    // uses p_Dtb directly.
    std::optional<platform::ObjectDef> def = abierta(p_Dtb)->tableDef(nombre);
    if (!def) {
        def = p_Dtb->queryDefInfo(nombre);
        tipo = "consulta";
    }
    if (!def) {
        platform::MsgBox("No existe la tabla ni la consulta '" + nombre + "' en la base de datos.", Buttons::OK,
                         Icon::Information, kTituloDiseño);
        return false;
    }
    // Stops at the first missing field, so one run reports at most one problem. With no fields
    // listed, the existence of the table or query is enough.
    while (campos.Count() > 0) {
        std::string campo = vb::CStr(campos.Item(1));
        campos.Remove(1);
        if (!def->hasField(campo)) {
            platform::MsgBox(
                "No existe el campo '" + campo + "' en la " + tipo + " '" + nombre + "' de la base de datos.",
                Buttons::OK, Icon::Information, kTituloDiseño);
            return false;
        }
    }
    return true;
}

}  // namespace dbase
