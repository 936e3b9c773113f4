/*
 * Runs SELECTs and copies their rows into collections of texts, and answers whether a record or a
 * table exists. The query functions all end in consultar, which empties the target, opens a cursor
 * or takes the caller's, and adds one collection per row, keyed when key fields are given. The
 * record tests build their own SQL instead, with names in brackets and the value bound as a
 * parameter. Failures are caught by the platform traps and come back as false or Nothing, so
 * callers have to test the result.
 */
#include "common/UTL_BAS.h"

#include <cstdint>
#include <vector>

#include "common/UTL_COL.h"
#include "common/UTL_STR.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/SuiteTitle.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace UTL_BAS {

namespace {

const char* const kTituloConsulta = "Consulta Base Datos";

// Never returns, so valorLiteral can call it in the middle of a loop and go on as if the text were
// valid.
[[noreturn]] void literalInvalido(const std::string& texto) {
    vb::raise(platform::dbErrSyntax, "Syntax error in query expression '" + texto + "'.");
}

// The value a literal of the caller stands for, to be bound, never pasted: a quoted text ('' or
// "" doubling its quote) or a number. Anything else is refused.
vb::Variant valorLiteral(const std::string& p_strLiteral) {
    const std::string t = vb::Trim(p_strLiteral);
    // The length test keeps a lone quote from counting as both the opening and the closing one; it
    // falls through to the number branch and is refused there.
    if (t.size() >= 2 && (t.front() == '\'' || t.front() == '"') && t.back() == t.front()) {
        const char q = t.front();
        std::string texto;
        for (size_t i = 1; i + 1 < t.size(); ++i) {
            if (t[i] == q) {
                // A quote inside the text must be followed by a second one that is not the closing
                // quote. In 'O''B' the quote at index 2 has its pair at 3, so one is kept and the
                // result is O'B; in 'a'' the pair of index 2 is the closing quote, so the literal
                // is refused.
                if (i + 2 >= t.size() || t[i + 1] != q) literalInvalido(t);
                ++i;
            }
            texto += t[i];
        }
        return texto;
    }
    size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    size_t digitos = 0, puntos = 0;
    for (size_t k = i; k < t.size(); ++k) {
        if (vb::isDigit(static_cast<unsigned char>(t[k])))
            ++digitos;
        else if (t[k] == '.' && ++puntos == 1)
            continue;
        else
            literalInvalido(t);
    }
    // Refuses an empty text, a lone sign and a lone point, which get through the loop without a
    // digit.
    if (digitos == 0) literalInvalido(t);
    double n = vb::Val(t);
    // The bound type follows the way the number is written: "12" is bound as an integer, while
    // "12.0" and "3000000000", which does not fit 32 bits, are bound as doubles.
    if (puntos == 0 && n >= INT32_MIN && n <= INT32_MAX) return static_cast<int32_t>(n);
    return n;
}

// A table or field name between brackets; one that would close them early is refused.
std::string nombreEntreCorchetes(const std::string& p_strNombre) {
    if (p_strNombre.find_first_of("[]") != std::string::npos) literalInvalido(p_strNombre);
    return "[" + p_strNombre + "]";
}

// The key-field list as a collection of names, blanks and empty names dropped.
vb::Collection camposClave(const std::string& lista) {
    vb::Collection campos = vb::Collection::New();
    UTL_STR::DescomponerCadena(lista, ",", campos, 0, true, false);
    // Goes from the last to the first, because a removal shifts the later positions: with "A,,B"
    // item 2 goes and item 1 is still where the loop expects it.
    for (long i = campos.Count(); i >= 1; --i)
        if (vb::CStr(campos.Item(i)).empty()) campos.Remove(i);
    return campos;
}

// The key form of every field name of the result, worked out once for all its rows.
std::vector<std::string> nombresDe(const platform::Recordset& rs) {
    std::vector<std::string> nombres;
    nombres.reserve(static_cast<size_t>(rs.fieldCount()));
    for (int i = 0; i < rs.fieldCount(); ++i) nombres.push_back(vb::trimKey(rs.fieldName(i)));
    return nombres;
}

// One row as a collection in field order, keyed by field name. The names must come from nombresDe
// on the same cursor, since they are matched by index. Two columns whose names have the same key
// form make the second addition fail, so such a SELECT needs aliases.
vb::Collection filaDe(const platform::Recordset& rs, const std::vector<std::string>& nombres, bool nombreValor) {
    vb::Collection fila = vb::Collection::New();
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const std::string& nombre = nombres[static_cast<size_t>(i)];
        std::string valor = strTextoCampo(rs.value(i));
        if (nombreValor) {
            vb::Collection par = vb::Collection::New();
            par.Add(vb::Variant(nombre), "NOMBRE");
            par.Add(vb::Variant(std::move(valor)), "VALOR");
            fila.Add(par, nombre);
        } else {
            fila.Add(vb::Variant(std::move(valor)), nombre);
        }
    }
    return fila;
}

// Key values trimmed and upper-cased, joined by "_" once the key is not empty.
std::string claveDe(const vb::Collection& fila, const vb::Collection& campos) {
    std::string clave;
    for (const auto& campo : campos) {
        std::string valor = vb::trimKey(fila.Item(vb::CStr(campo.value)).asString());
        // The separator depends on the key so far, not on the position: values "" and "B" give
        // "B", while "B" and "" give "B_".
        if (!clave.empty()) clave += "_";
        clave += valor;
    }
    return clave;
}

}  // namespace

std::string strTextoCampo(const vb::Variant& p_varValor) {
    // Null and Empty are taken out first, so CStr is given real values only.
    if (p_varValor.isNull() || p_varValor.isEmpty()) return {};
    return vb::CStr(p_varValor);
}

namespace {

// The row loop behind every query function. When p_rs is given, the database, the SQL, the
// parameters and the cursor type go unused.
bool consultar(const platform::DatabaseRef& p_Dtb, vb::Collection& p_colFilas, const std::string& p_strSQL,
               const platform::Params& p_Params, int32_t p_lngMaximo, const std::string& p_strCamposClave,
               bool p_booNombreValor, bool p_booDinamico, platform::Recordset* p_rs) {
    return platform::trapShow(kTituloConsulta, [&] {
        // Done before anything can fail, so a query that does not open leaves an empty collection
        // and not the rows of an earlier call.
        UTL_COL::VaciarColeccion(p_colFilas);
        vb::Collection campos = camposClave(p_strCamposClave);
        // Owns only a cursor opened here and releases it on every way out, errors included; a
        // cursor handed in stays with the caller.
        std::unique_ptr<platform::Recordset> propio;
        platform::Recordset* rs = p_rs;
        if (!rs) {
            if (!p_Dtb) vb::raise(vb::errObjectNotSet);
            propio = p_Dtb->openRecordset(
                p_strSQL, p_Params,
                p_booDinamico ? platform::Database::Cursor::Materialised : platform::Database::Cursor::ForwardOnly);
            rs = propio.get();
        }
        long cuenta = 0;
        const std::vector<std::string> nombres = nombresDe(*rs);
        while (!rs->eof()) {
            ++cuenta;
            vb::Collection fila = filaDe(*rs, nombres, p_booNombreValor);
            std::string clave = campos.Count() > 0 ? claveDe(fila, campos) : std::string();
            // Row keys must be unique: a repeated one is refused, which ends the reading as a
            // failure with the earlier rows kept.
            p_colFilas.Add(fila, clave);
            // Leaves before moving on, so a cursor handed in stays on the last row read: with a
            // limit of 2 it stands on its second row, and a further call would read that row
            // again.
            if (p_lngMaximo > 0 && cuenta >= p_lngMaximo) break;
            rs->moveNext();
        }
    });
}

}  // namespace

bool booConsultaDAO(const platform::DatabaseRef& p_Dtb, vb::Collection& p_colFilas, const std::string& p_strSQL,
                    int32_t p_lngMaximo, const std::string& p_strCamposClave, const bool& p_booNombreValor,
                    const bool& p_booDinamico, platform::Recordset* p_rs) {
    return consultar(p_Dtb, p_colFilas, p_strSQL, {}, p_lngMaximo, p_strCamposClave, p_booNombreValor, p_booDinamico,
                     p_rs);
}

vb::Collection colConsultaDAOParametros(const platform::DatabaseRef& p_Dtb, const std::string& p_strSQL,
                                        const platform::Params& p_Params) {
    vb::Collection filas;
    bool ok = false;
    bool sinFallo = platform::trapShow("colConsultaDAO", [&] {
        filas = vb::Collection::New();
        ok = consultar(p_Dtb, filas, p_strSQL, p_Params, 0, {}, false, false, nullptr);
    });
    // Both flags are needed: sinFallo covers this function's own steps, and ok the query, whose
    // errors are already caught inside consultar. Rows read before a failure are dropped here; a
    // SELECT without rows gives an empty collection, not Nothing.
    return ok && sinFallo ? filas : vb::Collection();
}

bool booConsultaBaseDatos(const platform::DatabaseRef& p_Dtb, vb::Collection& p_colFilas, const std::string& p_strSQL,
                          int32_t p_lngMaximo, const std::string& p_strCamposClave, const bool& p_booNombreValor,
                          const bool& p_booDinamico) {
    return booConsultaDAO(p_Dtb, p_colFilas, p_strSQL, p_lngMaximo, p_strCamposClave, p_booNombreValor, p_booDinamico,
                          nullptr);
}

vb::Collection colConsultaDAO(const platform::DatabaseRef& p_Dtb, const std::string& p_strSQL,
                              const int32_t& p_lngMaximo, const std::string& p_strCamposClave, const bool&,
                              const bool& p_booNombreValor, const bool& p_booDinamico) {
    vb::Collection filas;
    bool ok = false;
    bool sinFallo = platform::trapShow("colConsultaDAO", [&] {
        filas = vb::Collection::New();
        ok = booConsultaBaseDatos(p_Dtb, filas, p_strSQL, p_lngMaximo, p_strCamposClave, p_booNombreValor,
                                  p_booDinamico);
    });
    // As in colConsultaDAOParametros, a failed query gives Nothing even if some rows had been
    // read.
    return ok && sinFallo ? filas : vb::Collection();
}

bool booDAO_ExisteRegistro(const platform::DatabaseRef& p_Dtb, const std::string& p_strTabla,
                           const std::string& p_strCampo, const std::string& p_strValor,
                           const std::string& p_strCondicion) {
    // False means either that no row was found or that the test failed, the latter after a box.
    return platform::trapShowOr("booDAO_ExisteRegistro", false, [&] {
        const std::string campo = nombreEntreCorchetes(p_strCampo);
        std::string sql = "SELECT " + campo + " FROM " + nombreEntreCorchetes(p_strTabla) + " WHERE " + campo + " = ?";
        // The parentheses keep an OR inside the condition from widening the search beyond the
        // wanted value.
        if (!p_strCondicion.empty()) sql += " AND (" + p_strCondicion + ")";
        // Asking whether the cursor starts at its end is enough; no row is read into a collection.
        return !vb::existing(p_Dtb).openRecordset(sql, {valorLiteral(p_strValor)})->eof();
    });
}

bool booExisteRegistro(const std::string& p_strBD, const std::string& p_strTabla, const std::string& p_strCampo,
                       const std::string& p_strValor, const std::string& p_strCondicion) {
    bool existe = false;
    // Declared outside the trap so that the file can be closed below even when the test fails.
    platform::DatabaseRef db;
    platform::trapShow("booExisteRegistro", [&] {
        db = platform::Database::open(p_strBD, false, true);
        existe = booDAO_ExisteRegistro(db, p_strTabla, p_strCampo, p_strValor, p_strCondicion);
    });
    // A failure to close is ignored, as the answer is already known; db is null when the opening
    // failed.
    if (db) platform::trapIgnore([&] { db->close(); });
    return existe;
}

bool booExisteTabla(const platform::DatabaseRef& p_Dtb, const std::string& p_strTabla) {
    // A null database is tested before its use and counts as having no table.
    return platform::trapQuietOr(false, [&] { return p_Dtb && p_Dtb->tableExists(p_strTabla); });
}

bool booPreguntarRecuperarAnterior() {
    return platform::MsgBox("No se ha encontrado la instalación del programa del ejercicio anterior." + vb::vbCrLf +
                                "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?",
                            platform::Buttons::YesNo, platform::Icon::Question,
                            platform::kSuiteTitle) == platform::Answer::Yes;
}

void AvisoBDAnteriorIncorrecta() {
    platform::MsgBox("La base de datos escogida no corresponde al programa del ejercicio anterior",
                     platform::Buttons::OK, platform::Icon::Information, "Tirvalaako Foru Aldundia");
}

}  // namespace UTL_BAS
