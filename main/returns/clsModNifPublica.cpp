/*
 * Changes an identifier in one table of the working database and reports the outcome as a flag and
 * a message. The public table, column and message fields are set first and the tables to scan
 * added to colTablas, because booModificacionNif reads them all. That method scans for the new
 * identifier and asks its question before it opens the transaction, so no change is pending while
 * the box waits. It then rewrites the main table, and if a persons row is wanting calls
 * booDuplicarRegistro on the same database and tries once more. Table and column names pass
 * through corchetes before they enter a statement.
 */
#include "main/returns/clsModNifPublica.h"

#include "common/UTL_BAS.h"
#include "main/startup/FicherosPrograma.h"
#include "platform/ErrorTrap.h"
#include "platform/Texts.h"
#include "platform/Transaction.h"
#include "runtime/Strings.h"

namespace returns {

namespace {

// The name in square brackets; one that holds a bracket could change the statement: refused.
std::string corchetes(const std::string& p_strNombre) {
    std::string nombre = vb::Trim(platform::bareName(vb::Trim(p_strNombre)));
    // An empty name would give "[]", and a name such as "A]B" would end the quoting early. Both
    // raise here, so the statement is not built and the trap around the caller handles the
    // failure.
    if (nombre.empty() || nombre.find_first_of("[]") != std::string::npos)
        vb::raise(platform::dbErrSyntax, platform::text(platform::Txt::NombreNoValido, p_strNombre));
    return "[" + nombre + "]";
}

// The update found no row to change: the old identifier is not in the main table.
constexpr long kSinFilas = -1;

}  // namespace

clsModNifPublica::clsModNifPublica() : colTablas(vb::Collection::New()) {}

bool clsModNifPublica::booAgregarTabla(const std::string& p_strTabla, const std::string& p_strCampoNif) {
    return platform::trapShow("Agregar Tabla", [&] {
        // The entry is a small collection of its own, read back by the keys "TABLA" and "CAMPO" in
        // the scan of booModificacionNif. The names are not checked here: a bad one fails when
        // corchetes meets it there.
        vb::Collection entrada = vb::Collection::New();
        entrada.Add(p_strTabla, "TABLA");
        entrada.Add(p_strCampoNif, "CAMPO");
        colTablas.Add(entrada);
    });
}

bool clsModNifPublica::booDuplicarRegistro(const platform::DatabaseRef& p_Dtb, const std::string& p_strNif,
                                           const std::string& p_strNifNuevo) {
    return platform::trapShowOr("", false, [&] {
        platform::Database& db = vb::existing(p_Dtb);
        auto rs = db.openRecordset(
            "SELECT * FROM " + corchetes(strTablaPersonas) + " WHERE " + corchetes(strCampoNifPersonas) + " = ?",
            {p_strNif});
        if (rs->eof()) return false;
        std::string columnas, marcas;
        platform::Params valores;
        // The column list comes from the row itself, so the copy takes in whatever columns the
        // persons table has. Names, marks and values grow together, one each per field; three
        // columns give "?, ?, ?" and three values in the same order.
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const std::string& nombre = rs->fieldName(i);
            const vb::Variant& valor = rs->value(i);
            columnas += (i ? ", " : "") + corchetes(nombre);
            marcas += i ? ", ?" : "?";
            if (vb::trimKey(nombre) == strCampoNifPersonas)
                valores.add(p_strNifNuevo);
            else if (valor.isNull() || vb::CStr(valor).empty())
                valores.add(vb::Null);
            else
                valores.add(valor);
        }
        // The reading ends before the same table is written to.
        rs->close();
        db.execute("INSERT INTO " + corchetes(strTablaPersonas) + " (" + columnas + ") VALUES (" + marcas + ")",
                   valores);
        return true;
    });
}

bool clsModNifPublica::booModificacionNif(const std::string& p_strTabla, const std::string& p_strCampoNif,
                                          const std::string& p_strMensajeDup, const std::string& p_strNifAnterior,
                                          const std::string& p_strNifNuevo, const platform::DatabaseRef& p_Dtb,
                                          std::string& p_strMensaje, const std::string& p_strCampo,
                                          const vb::Variant& p_varValor, const std::string& p_strCampoMarcaError,
                                          const vb::Variant& p_varValorErrorNif, bool& p_booExistente) {
    // Both results are reset at the start, so a text left from an earlier call cannot pass for the
    // message of this one.
    p_strMensaje.clear();
    p_booExistente = false;
    // A run-time failure gives its description as the message.
    auto cambiar = [&]() -> bool {
        platform::Database& db = vb::existing(p_Dtb);
        const std::string personas = corchetes(strTablaPersonas);
        const std::string nifPersonas = corchetes(strCampoNifPersonas);

        // Is the new identifier in use already?
        bool enUso = false;
        // One table with the new identifier settles the matter and ends the scan. With no table
        // added enUso stays false and no question is asked.
        for (const auto& entrada : colTablas) {
            vb::Collection tabla = vb::Collection::from(entrada.value);
            auto rs = db.openRecordset("SELECT * FROM " + corchetes(vb::CStr(tabla.Item("TABLA"))) + " WHERE " +
                                           corchetes(vb::CStr(tabla.Item("CAMPO"))) + " = ?",
                                       {p_strNifNuevo});
            enUso = !rs->eof();
            rs->close();
            if (enUso) break;
        }
        if (enUso) {
            vb::Collection filas = UTL_BAS::colConsultaDAOParametros(
                p_Dtb,
                "SELECT " + corchetes(strCampoNombrePersonas) + " FROM " + personas + " WHERE " + nifPersonas + " = ?",
                {p_strNifNuevo});
            std::string nombre;
            if (!filas.isNothing() && filas.Count() > 0) nombre = vb::Trim(vb::CStr(filas.Sub(1).Item(1)));
            // The question needs a name to show. Without one the change goes on unasked and
            // p_booExistente stays false, but enUso remains true, so the persons row of the new
            // identifier is kept.
            if (!nombre.empty()) {
                const std::string dos = vb::vbCrLf + vb::vbCrLf;
                if (platform::MsgBox(
                        strMSG_NifCoincidente + dos + p_strNifNuevo + " - " + nombre + dos + strMSG_DeseaContinuar,
                        platform::Buttons::YesNoCancel, platform::Icon::Question,
                        startup::kTituloAplicacion) != platform::Answer::Yes)
                    return false;
                p_booExistente = true;
            }
        }

        // Every change from here on is undone together unless the rewrite succeeds.
        platform::Transaction transaccion(p_Dtb);
        // A stale persons row of the new identifier would block the copy of the old one.
        if (!enUso) db.execute("DELETE FROM " + personas + " WHERE " + nifPersonas + " = ?", {p_strNifNuevo});

        const std::string tabla = corchetes(p_strTabla);
        const std::string campoNif = corchetes(p_strCampoNif);
        // The same filter goes into the look-up of the error mark and into the update, so both
        // concern the same rows.
        const bool filtro = !vb::Trim(p_strCampo).empty();
        std::string asignaciones = campoNif + " = ?";
        if (!vb::Trim(p_strCampoMarcaError).empty()) {
            const std::string marca = corchetes(p_strCampoMarcaError);
            platform::Params claves{p_strNifAnterior, p_varValorErrorNif};
            std::string consulta = "SELECT * FROM " + tabla + " WHERE " + campoNif + " = ? AND " + marca + " = ?";
            if (filtro) {
                consulta += " AND " + corchetes(p_strCampo) + " = ?";
                claves.add(p_varValor);
            }
            auto rs = db.openRecordset(consulta, claves);
            bool marcada = !rs->eof();
            rs->close();
            // NULL is written as a literal and not bound, so the parameters of the update stay the
            // same with or without the mark.
            if (marcada) asignaciones += ", " + marca + " = NULL";
        }
        std::string sql = "UPDATE " + tabla + " SET " + asignaciones + " WHERE " + campoNif + " = ?";
        // The order follows the question marks: new identifier in SET, old one in WHERE, then the
        // filter value.
        platform::Params parametros{p_strNifNuevo, p_strNifAnterior};
        if (filtro) {
            sql += " AND " + corchetes(p_strCampo) + " = ?";
            parametros.add(p_varValor);
        }

        platform::Failure fallo;
        // The rewrite's failure number (its description kept), kSinFilas when it changed no row.
        auto ejecutar = [&]() -> long {
            long filas = 0;
            // The failure is caught quietly here because its number decides the next step: copying
            // the persons row, or a message.
            if (!platform::trapQuiet([&] { filas = db.execute(sql, parametros); }, fallo)) return fallo.number;
            return filas > 0 ? 0 : kSinFilas;
        };
        long error = ejecutar();
        // The copy is made inside the open transaction, so it disappears again if the second
        // attempt does not succeed.
        if (error == platform::dbErrNoRelatedRecord) {
            if (!booDuplicarRegistro(p_Dtb, p_strNifAnterior, p_strNifNuevo)) return false;
            error = ejecutar();
            if (error == platform::dbErrDuplicateKey || error == platform::dbErrNoRelatedRecord) return false;
        }
        if (error == platform::dbErrDuplicateKey) {
            p_strMensaje = p_strMensajeDup;
            return false;
        }
        // A rewrite that changed no row did not happen: the old identifier is not there.
        if (error == kSinFilas) {
            p_strMensaje = platform::text(platform::Txt::NifSinRegistro, p_strNifAnterior);
            return false;
        }
        if (error != 0) {
            p_strMensaje = fallo.description;
            return false;
        }
        // The one commit. Each return above leaves the block without it, and the transaction then
        // undoes its changes.
        transaccion.commit();
        return true;
    };
    bool hecho = false;
    std::string descripcion;
    // When cambiar runs to its end, hecho carries its answer and the message it set stands. When
    // it raises, the transaction has already been unwound and the description becomes the message.
    if (platform::trapQuiet([&] { hecho = cambiar(); }, descripcion)) return hecho;
    p_strMensaje = descripcion;
    return false;
}

}  // namespace returns
