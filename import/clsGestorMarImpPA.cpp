/*
 * Keeps a set of identifiers as rows of a one-column table and exports that set as a text file for
 * another program. The class holds no state: the database handed to each call carries everything,
 * and the table must exist before the other calls, which is what booComprobarBD sees to.
 * Identifiers pass through vb::trimKey before they reach a statement, so marking, unmarking and
 * looking up compare the same form. Changes run through booEjecutarSentencia, which turns a
 * refusal into false without a box, while the public methods run inside trapShowOr, which shows
 * any other failure and answers false.
 */
#include "import/clsGestorMarImpPA.h"

#include "platform/ErrorTrap.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "platform/Transaction.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace import {

namespace {

// Must stay in upper case without outer blanks, as must kCampo: booComprobarBD compares both with
// names that vb::trimKey has already trimmed and upper-cased.
const char* const kTabla = "MARCAS_IMPORTACION";
const char* const kCampo = "IDENTIFICADOR";
// The library's own title, for the boxes that have none of their own.
const char* const kTituloLibreria = "KALD_IMPORT";
// The width of the column: a longer identifier is refused as the database would refuse it.
constexpr long kLongitudMaxima = 50;

// Puts the table name between head and tail and adds no blanks, so callers bring their own: "DROP
// TABLE " gives "DROP TABLE MARCAS_IMPORTACION".
std::string sentencia(const std::string& p_strCabeza, const std::string& p_strCola = {}) {
    return p_strCabeza + kTabla + p_strCola;
}

}  // namespace

bool clsGestorMarImpPA::booEjecutarSentencia(const platform::DatabaseRef& p_Dtb, const std::string& p_strSQL,
                                             const platform::Params& p_Params) {
    return platform::trapQuiet([&] { vb::existing(p_Dtb).execute(p_strSQL, p_Params); });
}

bool clsGestorMarImpPA::EscribirClaveINI(const std::string& p_strFichero, const std::string& p_strSeccion,
                                         const std::string& p_strClave, const std::string& p_strValor) {
    bool perdido = false;
    // A write that succeeds but reports a loss counts as failed, because the path read back would
    // not be the one given.
    return platform::iniWrite(p_strFichero, p_strSeccion, p_strClave, p_strValor, &perdido) && !perdido;
}

bool clsGestorMarImpPA::booMarcar(std::string p_strIdentificador, const platform::DatabaseRef& p_Dtb) {
    return platform::trapShowOr("booMarcar", false, [&] {
        const std::string id = vb::trimKey(p_strIdentificador);
        // Leaves before the database handle is looked at, so an empty identifier succeeds even
        // without a database.
        if (id.empty()) return true;
        // Measured after trimming: 50 characters with blanks around them pass, 51 are refused
        // without a box.
        if (vb::Len(id) > kLongitudMaxima) return false;
        // The old rows go and the new one comes in one step: a failed insert leaves the marks as they were.
        if (!p_Dtb) vb::raise(vb::errObjectNotSet);
        platform::Transaction transaccion(p_Dtb);
        if (!booEjecutarSentencia(p_Dtb, sentencia("DELETE FROM ", std::string(" WHERE ") + kCampo + " = ?"), {id}))
            return false;
        if (!booEjecutarSentencia(p_Dtb, sentencia("INSERT INTO ", std::string(" (") + kCampo + ") VALUES (?)"), {id}))
            return false;
        // Both returns above leave before this commit, which is how a refused insert also takes
        // back the delete.
        transaccion.commit();
        return true;
    });
}

bool clsGestorMarImpPA::booDesMarcar(std::string p_strIdentificador, const platform::DatabaseRef& p_Dtb,
                                     const bool& p_booTodosLosQueComiencenPor) {
    return platform::trapShowOr("booDesMarcar", false, [&] {
        const std::string id = vb::trimKey(p_strIdentificador);
        // Needed above all for the prefix form: a prefix of length 0 would compare '' with '' and
        // match each row that holds a text, emptying the table. For "AB" the statement binds 2 and
        // "AB", so "AB" and "ABC" go and "XAB" stays.
        if (id.empty()) return true;
        // The prefix is compared as a text of its own length, never as a pattern.
        if (p_booTodosLosQueComiencenPor)
            return booEjecutarSentencia(
                p_Dtb, sentencia("DELETE FROM ", std::string(" WHERE substr(") + kCampo + ", 1, ?) = ? COLLATE NOCASE"),
                {static_cast<int32_t>(vb::Len(id)), id});
        return booEjecutarSentencia(p_Dtb, sentencia("DELETE FROM ", std::string(" WHERE ") + kCampo + " = ?"), {id});
    });
}

bool clsGestorMarImpPA::booMarcado(std::string p_strIdentificador, const platform::DatabaseRef& p_Dtb) {
    return platform::trapShowOr("booMarcado", false, [&] {
        const std::string id = vb::trimKey(p_strIdentificador);
        if (id.empty()) return false;
        auto rs = vb::existing(p_Dtb).openRecordset(
            sentencia(std::string("SELECT ") + kCampo + " FROM ", std::string(" WHERE ") + kCampo + " = ?"), {id});
        // One row is enough: a recordset that is at its end right after opening found no mark.
        bool marcado = !rs->eof();
        rs->close();
        return marcado;
    });
}

bool clsGestorMarImpPA::booComprobarBD(const platform::DatabaseRef& p_Dtb) {
    using platform::Answer;
    using platform::Buttons;
    using platform::Icon;
    return platform::trapShowOr("booComprobarBD", false, [&] {
        platform::Database& db = vb::existing(p_Dtb);
        bool existe = false;
        for (const std::string& nombre : db.tableNames()) {
            if (vb::trimKey(nombre) != kTabla) continue;
            // Stays true when the table turns up without the column, which leads to the question
            // below instead of straight to the creation.
            existe = true;
            auto def = db.tableDef(nombre);
            if (def)
                for (const std::string& campo : def->fields)
                    if (vb::trimKey(campo) == kCampo) return true;
            break;
        }
        if (existe) {
            // The second button, No, is the default, and any answer but Yes keeps the table and
            // gives false, since dropping it loses its rows.
            if (platform::MsgBox(std::string("Ya existe la tabla '") + kTabla + "' ¿Desea eliminarla?", Buttons::YesNo,
                                 Icon::Question, kTituloLibreria, 2) != Answer::Yes)
                return false;
            if (!booEjecutarSentencia(p_Dtb, sentencia("DROP TABLE "))) {
                platform::MsgBox(std::string("No se pudo eliminar la tabla existente '") + kTabla + "'.", Buttons::OK,
                                 Icon::Information, kTituloLibreria);
                return false;
            }
        }
        // NOCASE on the column makes the plain "=" of the other statements ignore the case of
        // ASCII letters.
        if (!booEjecutarSentencia(
                p_Dtb, sentencia("CREATE TABLE ", std::string(" (") + kCampo + " TEXT(50) COLLATE NOCASE)"))) {
            platform::MsgBox("No se pudo crear la tabla de marcas de importación.", Buttons::OK, Icon::Information,
                             kTituloLibreria);
            return false;
        }
        return true;
    });
}

bool clsGestorMarImpPA::booGenerarFicheroMarcas(const platform::DatabaseRef& p_Dtb, std::string p_strFicheroMarcas,
                                                std::string p_strFicheroParametros) {
    const char* titulo = "booGenerarFicheroMarcas";
    return platform::trapShowOr(titulo, false, [&] {
        // The query is opened before the file is, so a table that cannot be read leaves an earlier
        // marks file untouched.
        auto rs = vb::existing(p_Dtb).openRecordset(
            sentencia(std::string("SELECT ") + kCampo + " FROM ", std::string(" ORDER BY ") + kCampo));
        platform::TextFileWriter fichero;
        if (!fichero.open(p_strFicheroMarcas))
            vb::raise(vb::errPathFileAccess, platform::cannotCreateFile(p_strFicheroMarcas, 0));
        for (; !rs->eof(); rs->moveNext()) {
            const vb::Variant& valor = rs->value(kCampo);
            // A null cell becomes an empty text and is skipped below, as are blank ones, so the
            // file gets no empty lines.
            std::string id = valor.isNull() ? std::string() : vb::trimKey(vb::CStr(valor));
            if (!id.empty()) fichero.writeLine(id);
        }
        rs->close();
        // The result of closing is checked before the file is named in the parameters, so a file
        // that was not fully written is not announced.
        if (!fichero.close()) vb::raise(vb::errPathFileAccess, platform::cannotWriteFile(p_strFicheroMarcas, 0));
        // A mark the file's code page cannot hold would not match in the print module.
        if (fichero.lossy())
            vb::raise(vb::errBadFileName, platform::text(platform::Txt::MarcasNoSeEscriben, p_strFicheroMarcas));
        // Without its key the print module would work as if nothing had been imported: a failure.
        if (!EscribirClaveINI(p_strFicheroParametros, "OLM", "FicheroMarcasImportacion", p_strFicheroMarcas))
            vb::raise(vb::errPathFileAccess, platform::text(platform::Txt::MarcasSinClave, p_strFicheroParametros));
        return true;
    });
}

}  // namespace import
