/*
 * Describes fixed-width records as nested keyed collections, and uses the descriptions to build
 * lines, recognise them and cut them into values. A format holds records, and a record holds its
 * fields plus a second list of those that identify its type. Formats are loaded from a database
 * table or built by the caller; ObtenerValoresCalculados must then set the field positions before
 * lines can be read, while writing needs only the lengths. A separate function copies a byte range
 * of a file. Most failures are caught here and shown, and the caller gets an empty collection, an
 * empty text or false.
 */
#include "printx/UTL_FOR_FIC.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "common/UTL_BAS.h"
#include "common/UTL_FIC.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/OwnFileStream.h"
#include "platform/SuiteTitle.h"
#include "platform/Texts.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace printx::UTL_FOR_FIC {

namespace {

void avisar(const std::string& p_strTexto) {
    platform::MsgBox(p_strTexto, platform::Buttons::OK, platform::Icon::Information);
}

int32_t lngValor(const vb::Collection& p_col, const char* p_strClave) { return vb::CLng(p_col.Item(p_strClave)); }

// Shared by the whole process: each call of booExtraerCadenadeFichero starts it again from 0.
int32_t g_lngLecturas = 0;

}  // namespace

vb::Collection colNuevoFormato(const std::string& p_strNombre) {
    vb::Collection formato = vb::Collection::New();
    formato.Add(vb::trimKey(p_strNombre), "FTO_NOM");
    formato.Add(vb::Collection::New(), "FTO_REGS");
    return formato;
}

// REG_CPOS holds the fields in line order, REG_CPOS_TIPO again those that tell this record from
// the others. Both lists exist from the start, even empty, because the accessors report a missing
// one as an error.
vb::Collection colNuevoRegistro(const std::string& p_strNombre) {
    vb::Collection registro = vb::Collection::New();
    registro.Add(vb::trimKey(p_strNombre), "REG_NOM");
    registro.Add(vb::Collection::New(), "REG_CPOS");
    registro.Add(vb::Collection::New(), "REG_CPOS_TIPO");
    return registro;
}

// For a field that defines the type, the default value is the constant written to the line and
// compared when a line is identified. A length of 0 means no fixed width: the value is written
// uncut, and reading takes the rest of the line.
vb::Collection colNuevoCampo(const std::string& p_strNombre, const std::string& p_strTipo, int32_t p_lngLongitud,
                             const std::string& p_strValorDefecto, bool p_booDefineTipo) {
    vb::Collection campo = vb::Collection::New();
    campo.Add(vb::trimKey(p_strNombre), "CPO_NOM");
    campo.Add(vb::trimKey(p_strTipo), "CPO_TIP");
    campo.Add(p_lngLongitud, "CPO_LON");
    campo.Add(vb::trimKey(p_strValorDefecto), "CPO_VAL");
    campo.Add(p_booDefineTipo, "CPO_DEFINE_TIPO");
    return campo;
}

vb::Collection colNuevoCampo(const std::string& p_strNombre, const std::string& p_strTipo, int32_t p_lngLongitud,
                             const std::string& p_strValorDefecto, bool p_booDefineTipo,
                             vb::Collection& p_colRegistro) {
    vb::Collection campo = colNuevoCampo(p_strNombre, p_strTipo, p_lngLongitud, p_strValorDefecto, p_booDefineTipo);
    // Without a record the field is only built. When adding it fails, the empty collection
    // returned is the caller's sign of failure.
    if (p_colRegistro && !booAgregarCampo(p_colRegistro, campo)) return {};
    return campo;
}

namespace {

// An empty handle means the parent or its list is missing, and the user has been told; a list that
// exists without elements comes back as a valid collection, so callers test the handle and not the
// count.
vb::Collection colLista(const vb::Collection& p_col, const char* p_strClave, const char* p_strMensaje) {
    if (!p_col || !p_col.Exists(p_strClave)) {
        avisar(p_strMensaje);
        return {};
    }
    return p_col.Sub(p_strClave);
}

}  // namespace

vb::Collection colRegistrosFormato(const vb::Collection& p_colFormato) {
    return colLista(p_colFormato, "FTO_REGS", "No se encontró la colección de registros del formato.");
}

vb::Collection colCamposRegistro(const vb::Collection& p_colRegistro) {
    return colLista(p_colRegistro, "REG_CPOS", "No se encontró la colección de campos del registro.");
}

vb::Collection colCamposTipoRegistro(const vb::Collection& p_colRegistro) {
    return colLista(p_colRegistro, "REG_CPOS_TIPO", "No se encontró la colección de campos tipo del registro.");
}

vb::Collection colRegistroFormato(const vb::Collection& p_colFormato, const std::string& p_strRegistro) {
    vb::Collection registros = colRegistrosFormato(p_colFormato);
    if (!registros) return {};
    vb::Collection registro;
    std::string descripcion;
    // Trapped quietly so that the user sees one message, with the record's name in it. The name is
    // trimmed as it was when the record was created, so both keys agree.
    if (!platform::trapQuiet([&] { registro = registros.Sub(vb::trimKey(p_strRegistro)); }, descripcion)) {
        avisar("Error al recuperar el registro '" + p_strRegistro + "' del formato. Error: " + descripcion);
        return {};
    }
    return registro;
}

// The record is stored under its own REG_NOM, which must not be in use in the format yet.
bool booAgregarRegistro(vb::Collection& p_colFormato, vb::Collection& p_colRegistro) {
    vb::Collection registros = colRegistrosFormato(p_colFormato);
    if (!registros) return false;
    return platform::trapShow("booAgregarRegistro",
                              [&] { registros.Add(p_colRegistro, vb::CStr(p_colRegistro.Item("REG_NOM"))); });
}

bool booAgregarCampo(vb::Collection& p_colRegistro, vb::Collection& p_colCampo) {
    vb::Collection campos = colCamposRegistro(p_colRegistro);
    if (!campos) return false;
    return platform::trapShow("booAgregarCampo", [&] {
        const std::string nombre = vb::CStr(p_colCampo.Item("CPO_NOM"));
        campos.Add(p_colCampo, nombre);
        // The same field collection goes into both lists, not a copy. ObtenerValoresCalculados
        // walks REG_CPOS only, and booIdentificarRegistro depends on finding those positions in
        // the fields of REG_CPOS_TIPO.
        if (vb::CBool(p_colCampo.Item("CPO_DEFINE_TIPO"))) p_colRegistro.Sub("REG_CPOS_TIPO").Add(p_colCampo, nombre);
    });
}

// Run it once, when the format has all its fields: positions are added under fixed keys, not
// replaced, and a field added later would have none. Each record has its own trap, so one that
// fails does not keep the rest from being calculated.
void ObtenerValoresCalculados(vb::Collection& p_colFormato) {
    vb::Collection registros = colRegistrosFormato(p_colFormato);
    if (!registros) return;
    for (const auto& r : registros) {
        vb::Collection registro = vb::Collection::from(r.value);
        int32_t posicion = 1;
        int32_t fin = 0;
        platform::trapShow("ObtenerValoresCalculados", [&] {
            for (const auto& c : registro.Sub("REG_CPOS")) {
                vb::Collection campo = vb::Collection::from(c.value);
                // Positions count from 1 and include both ends: lengths 3 and 5 give 1 to 3 and 4
                // to 8, and a record length of 8. A field of length 0 at position 4 ends at 3 and
                // leaves the next one starting at 4 too.
                fin = posicion + lngValor(campo, "CPO_LON") - 1;
                campo.Add(posicion, "POS_INI");
                campo.Add(fin, "POS_FIN");
                posicion = fin + 1;
            }
            registro.Add(fin, "REG_LONGITUD");
        });
    }
}

vb::Collection colCargarFormato(const platform::DatabaseRef& p_Dtb, const std::string& p_strTabla,
                                const std::string& p_strNombre) {
    // The table's name enters the statement's text: only a plain name is taken.
    if (p_strTabla.empty() || p_strTabla.find_first_of("[]'\";") != std::string::npos) return {};
    // The order matters: the loop opens a new record whenever REGISTRO changes, so the rows of a
    // record must come together, and ORDEN sets the place of each field in the line.
    vb::Collection filas = UTL_BAS::colConsultaDAO(p_Dtb, "SELECT * FROM [" + p_strTabla + "] ORDER BY REGISTRO,ORDEN");
    if (!filas || filas.Count() == 0) return {};
    vb::Collection formato = colNuevoFormato(p_strNombre);
    vb::Collection registro;
    std::string actual;
    // The rows load until the first that fails; a format with a failed row is none.
    platform::TrapSteps paso("booCargarFormato", platform::AfterFailure::Stop);
    for (const auto& f : filas) {
        if (!paso.ok()) break;
        vb::Collection fila = vb::Collection::from(f.value);
        paso([&] {
            const std::string nombre = vb::CStr(fila.Item("REGISTRO"));
            if (nombre != actual) {
                actual = nombre;
                registro = colNuevoRegistro(nombre);
                // The record enters the format while still empty; the fields added to it below
                // reach the format because both refer to the same collection.
                if (!booAgregarRegistro(formato, registro)) vb::raise(vb::errKeyExists);
            }
            // The current record starts without a name: a first row without one has no record.
            if (!registro)
                vb::raise(vb::errInvalidCall, platform::text(platform::Txt::FormatoFilasSinRegistro, p_strTabla));
            // The row's number comes as text in the regional form ("2,6"), which CDbl reads.
            double numero = 0;
            // Text that CDbl refuses is read by Val, which takes the leading number and gives 0
            // when there is none, so an odd length does not stop the load.
            if (!platform::trapQuiet([&] { numero = vb::CDbl(fila.Item("LONGITUD")); }))
                numero = vb::Val(vb::CStr(fila.Item("LONGITUD")));
            // CLng rounds instead of cutting: 2.6 becomes 3.
            const int32_t longitud = vb::CLng(vb::Variant(numero));
            // The field adds itself to the current record. An empty result means it could not be
            // added, and the raise turns that into a failed step, which ends the load.
            if (!colNuevoCampo(vb::CStr(fila.Item("CAMPO")), vb::CStr(fila.Item("TIPO")), longitud,
                               vb::CStr(fila.Item("VAL_DEFECTO")),
                               vb::trimKey(vb::CStr(fila.Item("DEFINE_REG"))) == "S", registro))
                vb::raise(vb::errKeyExists);
        });
    }
    if (!paso.ok()) return {};
    // Done last, since the positions depend on every field being in place.
    ObtenerValoresCalculados(formato);
    return formato;
}

// Fits a value to its field's width. NUM keeps the digits alone, fills with zeros on the left and,
// when too long, loses its leading digits: "12,50" in 5 gives "01250", "1234" in 3 gives "234".
// Any other type is trimmed, filled with spaces on the right or cut at its end: "AB" in 4 gives
// "AB" and two spaces.
std::string strValorCampo(const vb::Collection& p_colCampo, const std::string& p_strValor) {
    std::string resultado;
    const bool ok = platform::trapShow("strValorCampo", [&] {
        const int32_t longitud = lngValor(p_colCampo, "CPO_LON");
        if (vb::CStr(p_colCampo.Item("CPO_TIP")) == "NUM") {
            std::string digitos;
            for (char c : p_strValor)
                if (c >= '0' && c <= '9') digitos += c;
            if (longitud >= 1) {
                if (static_cast<int32_t>(digitos.size()) > longitud)
                    digitos = digitos.substr(digitos.size() - longitud);
                else
                    digitos.insert(0, longitud - digitos.size(), '0');
            }
            resultado = digitos;
        } else {
            std::string texto = vb::Trim(p_strValor);
            if (longitud >= 1) {
                const long n = vb::Len(texto);
                texto = n > longitud ? vb::Left(texto, longitud) : texto + vb::Space(longitud - n);
            }
            resultado = texto;
        }
    });
    return ok ? resultado : std::string();
}

// Measures as strValorCampo does, digits for NUM and trimmed characters for the rest, so true
// means that function will not shorten the value to the width. A failure while measuring counts as
// not fitting.
bool booValorCabe(const vb::Collection& p_colCampo, const std::string& p_strValor) {
    bool cabe = false;
    platform::trapShow(platform::kSuiteTitle, [&] {
        // Tested before the length, so a line break is refused even in a field without fixed
        // width: it would split the record into two lines.
        if (p_strValor.find_first_of("\r\n") != std::string::npos) return;
        const int32_t longitud = lngValor(p_colCampo, "CPO_LON");
        if (longitud < 1) {
            cabe = true;
        } else if (vb::CStr(p_colCampo.Item("CPO_TIP")) == "NUM") {
            long digitos = 0;
            for (char c : p_strValor) digitos += (c >= '0' && c <= '9') ? 1 : 0;
            cabe = digitos <= longitud;
        } else {
            cabe = vb::Len(vb::Trim(p_strValor)) <= longitud;
        }
    });
    return cabe;
}

std::string strGenerarRegistro(const vb::Collection& p_colRegistro, const vb::Collection& p_colValores) {
    vb::Collection campos = colCamposRegistro(p_colRegistro);
    if (!campos) return {};
    std::string linea;
    for (const auto& c : campos) {
        vb::Collection campo = vb::Collection::from(c.value);
        std::string valor;
        // A type field writes its constant, and whatever p_colValores holds under its name is
        // ignored.
        if (vb::CBool(campo.Item("CPO_DEFINE_TIPO"))) {
            valor = vb::CStr(campo.Item("CPO_VAL"));
        } else if (!platform::trapShow("strGenerarRegistro",
                                       [&] { valor = vb::CStr(p_colValores.Item(vb::CStr(campo.Item("CPO_NOM")))); })) {
            avisar("No se pudo recuperar el valor del campo '" + vb::CStr(campo.Item("CPO_NOM")) + "'.");
            // The empty value is still fitted to the width below, as zeros or spaces, so the
            // fields after it keep their columns.
            valor.clear();
        }
        linea += strValorCampo(campo, valor);
    }
    return linea;
}

// Takes the first record, in the format's order, whose type fields all match the line. A record
// without type fields matches any line, so it has to come after the more specific ones.
bool booIdentificarRegistro(const vb::Collection& p_colFormato, const std::string& p_strLinea,
                            std::string& p_strRegistro) {
    p_strRegistro.clear();
    vb::Collection registros = colRegistrosFormato(p_colFormato);
    if (!registros) return false;
    for (const auto& r : registros) {
        vb::Collection registro = vb::Collection::from(r.value);
        vb::Collection tipo = colCamposTipoRegistro(registro);
        if (!tipo) continue;
        bool coincide = true;
        for (const auto& c : tipo) {
            vb::Collection campo = vb::Collection::from(c.value);
            // The comparison is exact and the extracted text is trimmed of spaces only, so a NUM
            // constant must be stored at full width: in a field of 2, "01" matches and "1" does
            // not.
            if (vb::CStr(campo.Item("CPO_VAL")) != strExtraerCampoRegistro(p_strLinea, campo)) {
                coincide = false;
                break;
            }
        }
        if (coincide) {
            p_strRegistro = vb::CStr(registro.Item("REG_NOM"));
            return true;
        }
    }
    return false;
}

// Needs the positions set by ObtenerValoresCalculados. The result loses its outer spaces but keeps
// the leading zeros of a number.
std::string strExtraerCampoRegistro(const std::string& p_strLinea, const vb::Collection& p_colCampo) {
    std::string valor;
    platform::trapShow("strExtraerCampoRegistro", [&] {
        const long inicio = lngValor(p_colCampo, "POS_INI");
        // A field of length 0 runs to the end of the line, so it belongs last in its record; one
        // placed after it would start at the same position.
        long fin = lngValor(p_colCampo, "CPO_LON") == 0 ? vb::Len(p_strLinea) : lngValor(p_colCampo, "POS_FIN");
        const long longitud = vb::Len(p_strLinea);
        if (longitud < inicio) return;
        // A short line gives what it has: with 6 characters, a field from 4 to 8 yields 4 to 6. A
        // line that ends before the field starts has already given an empty text.
        if (longitud < fin) fin = longitud;
        if (fin < inicio) return;
        valor = vb::Trim(vb::Mid(p_strLinea, inicio, fin - inicio + 1));
    });
    return valor;
}

// The way back from strGenerarRegistro: each value as text under its field's name, type fields
// included. It is all or nothing, as one failure discards the values already read.
vb::Collection colValoresRegistro(const std::string& p_strLinea, const vb::Collection& p_colRegistro) {
    vb::Collection campos = colCamposRegistro(p_colRegistro);
    if (!campos) return {};
    vb::Collection valores = vb::Collection::New();
    const bool ok = platform::trapShow("colValoresRegistro", [&] {
        for (const auto& c : campos) {
            vb::Collection campo = vb::Collection::from(c.value);
            valores.Add(strExtraerCampoRegistro(p_strLinea, campo), vb::CStr(campo.Item("CPO_NOM")));
        }
    });
    return ok ? valores : vb::Collection();
}

// Copies p_lngLongitud bytes starting at p_lngPosicion, counted from 1. With p_booAFichero,
// p_strDestino is the path of the target, and when empty it receives the temporary name chosen
// here; otherwise it receives the bytes themselves. After a failure it may hold part of the range.
bool booExtraerCadenadeFichero(const std::string& p_strFichero, int64_t p_lngPosicion, int64_t p_lngLongitud,
                               std::string& p_strDestino, bool p_booAFichero) {
    g_lngLecturas = 0;
    return platform::trapShow("booExtraerCadenadeFichero", [&] {
        if (p_lngPosicion < 1 || p_lngLongitud < 0) vb::raise(vb::errInvalidCall);
        const int64_t bloques = p_lngLongitud / kBloque;
        const int64_t resto = p_lngLongitud % kBloque;
        if (p_booAFichero) {
            if (p_strDestino.empty()) p_strDestino = UTL_FIC::strNombreFicheroTemporal("OLM");
            if (p_strDestino.empty()) vb::raise(vb::errPathFileAccess);
        } else {
            p_strDestino.clear();
        }
        std::ifstream origen(platform::nativePath(p_strFichero), std::ios::binary);
        if (!origen) vb::raise(vb::errFileNotFound);
        platform::OwnFileStream destino;
        if (p_booAFichero) {
            // The old target is deleted only once the source is open, so a missing source leaves
            // it untouched.
            UTL_FIC::booBorrarFichero(p_strDestino);
            destino.open(p_strDestino, std::ios::binary | std::ios::trunc);
            if (!destino) vb::raise(vb::errPathFileAccess);
        }
        origen.seekg(p_lngPosicion - 1);
        std::vector<char> bloque(kBloque);
        // One turn more than there are full blocks, for the remainder: two and a half blocks are
        // read as full, full, half. With an exact multiple the last turn has size 0 and is
        // skipped, and a length of 0 reads nothing and succeeds with an empty result.
        for (int64_t i = 0; i <= bloques; ++i) {
            const int64_t tamano = i < bloques ? kBloque : resto;
            if (tamano < 1) continue;
            ++g_lngLecturas;
            // A short read is a failure, so the whole range must lie inside the file. This is also
            // where a start beyond the end is noticed.
            if (!origen.read(bloque.data(), tamano)) vb::raise(vb::errInputPastEnd);
            if (p_booAFichero) {
                if (!destino.write(bloque.data(), tamano)) vb::raise(vb::errDiskFull);
            } else {
                p_strDestino.append(bloque.data(), tamano);
            }
        }
        // Bytes may still wait in the stream's buffer, so a full disk can first show here; without
        // the flush the copy could report success too early.
        if (p_booAFichero && !destino.flush()) vb::raise(vb::errDiskFull);
    });
}

// Counts blocks asked for, including one whose read failed; 0 when the last copy stopped before
// reading.
int32_t lngLecturasUltimaCopia() { return g_lngLecturas; }

}  // namespace printx::UTL_FOR_FIC
