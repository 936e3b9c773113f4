/*
 * Loads record formats from a database table and uses them to split, build, check, correct,
 * describe and print text records. The formats live in m_colFormatos, which booFormatos_Cargar or
 * booAgregarFormato must fill before the record methods can find anything. A record method first
 * picks its ClsFormato, by name through formato or by content through formatoDelRegistro, and
 * leaves the field work to it. Errors are mostly trapped inside the methods and come back as
 * false, 0 or an empty text. The helpers for separated lines, text files and printing work on
 * plain collections and need no format.
 */
#include "files/clsProcesadorFicheros.h"

#include "common/UTL_BAS.h"
#include "files/Avisos.h"
#include "files/ModFunction.h"
#include "files/clsInformeErrores.h"
#include "platform/ErrorTrap.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "runtime/Regional.h"
#include "runtime/Strings.h"

namespace files {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
using platform::trapQuiet;
using platform::trapQuietOr;
using platform::trapShow;
using platform::trapShowOr;

namespace {

// Powers of ten in integer arithmetic, so that amounts are scaled without floating point. An n of
// 0 or less gives 1; strCUR_FIC asks for 10000 at most.
uint64_t potencia10(int n) {
    uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Pads on the left so that the leading zeros of a fraction survive: 5 with two digits gives "05",
// without which 12.05 would be written as 12.5. A number that already has the digits or more is
// returned whole, not cut.
std::string conCeros(uint64_t valor, int digitos) {
    std::string t = std::to_string(valor);
    return digitos > static_cast<int>(t.size()) ? std::string(static_cast<size_t>(digitos) - t.size(), '0') + t : t;
}

}  // namespace

clsProcesadorFicheros::clsProcesadorFicheros() : m_colFormatos(vb::Collection::New()) {}

// Callers that must tell a name not found, such as InsertarCampoVacio and strConstruir, do it by
// their trap failing and not by testing for a null pointer.
std::shared_ptr<ClsFormato> clsProcesadorFicheros::formato(const std::string& p_strNombre) const {
    return objetoEn<ClsFormato>(m_colFormatos, p_strNombre);
}

// Asks the formats in collection order and takes the first that claims the record, so the order
// decides when two formats would accept the same text. Null when none does; callers have to test
// for it.
std::shared_ptr<ClsFormato> clsProcesadorFicheros::formatoDelRegistro(const std::string& p_strRegistro) const {
    for (const auto& e : m_colFormatos) {
        auto f = ClsFormato::de(e.value);
        if (f && f->booIdentificarRegistro(p_strRegistro)) return f;
    }
    return nullptr;
}

vb::Variant clsProcesadorFicheros::strNombreFormato(int16_t p_intFormato) const {
    // Positions count from 1. A number outside the list gives an empty Variant and raises no
    // error.
    if (p_intFormato < 1 || p_intFormato > m_colFormatos.Count()) return {};
    auto f = ClsFormato::de(m_colFormatos.Item(static_cast<long>(p_intFormato)));
    return f ? vb::Variant(f->strNombre()) : vb::Variant();
}

int32_t clsProcesadorFicheros::lngLongitudCampo(const std::string& p_strFormato, const std::string& p_strTabla,
                                                const std::string& p_strCampo) const {
    // An error on the way, such as one from a format name that is not held, is shown and the
    // result is 0. lngContadorCampo and lngNumFilasTabla answer in the same way.
    return trapShowOr("Longitud Campo", 0,
                      [&]() -> int32_t { return formato(p_strFormato)->lngLongitudCampo(p_strTabla, p_strCampo); });
}

int32_t clsProcesadorFicheros::lngContadorCampo(const std::string& p_strFormato, const std::string& p_strCampo) const {
    return trapShowOr("Contador Campo", 0,
                      [&]() -> int32_t { return formato(p_strFormato)->lngContadorCampo(p_strCampo); });
}

// ---- File texts of values -------------------------------------------------------------------

std::string clsProcesadorFicheros::strCUR_FIC(vb::Currency p_curValor, int16_t p_intDecimal,
                                              const std::string& p_strSeparadorDecimales, bool) const {
    bool negativo = p_curValor.raw() < 0;
    // The magnitude is formed in unsigned arithmetic because the lowest int64_t has no positive
    // counterpart: negating it as a signed value would overflow.
    uint64_t absoluto =
        negativo ? 0 - static_cast<uint64_t>(p_curValor.raw()) : static_cast<uint64_t>(p_curValor.raw());
    std::string texto;
    trapShow("strCUR_FIC", [&] {
        if (p_intDecimal < 0) vb::raise(vb::errInvalidCall);
        // Only the first character of a given separator is used; without one, the decimal sign of
        // the regional settings is taken.
        std::string separador =
            p_strSeparadorDecimales.empty() ? vb::regional().decimal : vb::Left(p_strSeparadorDecimales, 1);
        uint64_t entero;
        std::string decimales;
        if (p_intDecimal <= 4) {
            // The raw amount counts ten-thousandths, so the digits not wanted are divided away and
            // a half rounds away from zero. For 12.345 with two decimals, raw 123450 / 100 gives
            // 1234 with remainder 50, which rounds to 1235; the split by 100 then gives 12 and
            // "35". With four decimals the divisor is 1 and nothing is rounded.
            uint64_t divisor = potencia10(4 - p_intDecimal);
            uint64_t redondeado = absoluto / divisor + ((absoluto % divisor) * 2 >= divisor ? 1 : 0);
            uint64_t escala = potencia10(p_intDecimal);
            entero = redondeado / escala;
            if (p_intDecimal > 0) decimales = conCeros(redondeado % escala, p_intDecimal);
        } else {
            // Beyond four decimals the amount has no more digits to give, so zeros fill the rest:
            // 1.2345 with six decimals ends in "234500".
            entero = absoluto / 10000;
            decimales = conCeros(absoluto % 10000, 4) + std::string(static_cast<size_t>(p_intDecimal - 4), '0');
        }
        texto = std::to_string(entero) + separador + decimales;
    });
    // The sign is the amount's own, also when the digits round to zero.
    return (negativo ? "-" : "") + texto;
}

std::string clsProcesadorFicheros::strLNG_FIC(int32_t p_lngValor) const { return std::to_string(p_lngValor); }
std::string clsProcesadorFicheros::strBOO_FIC_SN(bool p_booValor) const { return p_booValor ? "S" : "N"; }
std::string clsProcesadorFicheros::strBOO_FIC_X(bool p_booValor) const { return p_booValor ? "X" : " "; }

// Fills p_Datos with one row per format, keyed by the format's name. The row holds that name under
// itself as key and the text from booExiste_Si_No_Tabla under "TAB".
bool clsProcesadorFicheros::booFormat_Con_Sin_Tabla(vb::Collection& p_Datos) const {
    platform::TrapSteps paso("Formatos");
    paso([&] {
        p_Datos.Clear();
        for (const auto& e : m_colFormatos) {
            auto f = ClsFormato::de(e.value);
            std::string tabla;
            if (!f || !f->booExiste_Si_No_Tabla(tabla)) {
                // A format that cannot answer is left out and turns the result to false, but the
                // loop goes on, so the rows of the others are still delivered.
                paso.fail();
                continue;
            }
            vb::Collection fila = vb::Collection::New();
            fila.Add(f->strNombre(), f->strNombre());
            fila.Add(tabla, "TAB");
            p_Datos.Add(fila, f->strNombre());
        }
    });
    return paso.ok();
}

void clsProcesadorFicheros::InsertarCampoVacio(const std::string& p_strFormato, const std::string& p_strCampo) {
    std::shared_ptr<ClsFormato> f;
    // Only the lookup is trapped, so that a missing format gets its own message. An error raised
    // by AgregarCampoVacio further down goes on to the caller.
    if (!trapShow("Insertar Campo Vacio", [&] { f = formato(p_strFormato); })) {
        MsgBox("No se encuentra el formato '" + p_strFormato + "'", Buttons::OK, Icon::None, "");
        return;
    }
    f->AgregarCampoVacio(p_strCampo);
}

// ---- Formats --------------------------------------------------------------------------------

vb::Collection clsProcesadorFicheros::colFilas(const platform::DatabaseRef& p_Dtb, const std::string& p_strTablaBD,
                                               const std::string& p_strSQL, const platform::Params& p_params) const {
    // Stays Nothing until a query has succeeded. Callers test isNothing to tell a failed query
    // from one that ran, so an empty collection must not be put here as a start value.
    vb::Collection filas;
    trapShow("Consulta Base Datos", [&] {
        // The table's name stands between brackets in the text; it cannot be bound.
        if (p_strTablaBD.find_first_of("[]") != std::string::npos)
            vb::raise(vb::errInvalidCall, platform::text(platform::Txt::NombreTablaNoValido, p_strTablaBD));
        if (!p_Dtb) vb::raise(vb::errObjectNotSet);
        auto rs = p_Dtb->openRecordset(p_strSQL, p_params);
        // Rows are read into a collection of their own and handed over only on success; a query
        // that breaks off half way does not pass for a short result.
        vb::Collection leidas = vb::Collection::New();
        if (UTL_BAS::booConsultaDAO(p_Dtb, leidas, p_strSQL, 0, {}, false, false, rs.get())) filas = leidas;
    });
    return filas;
}

// Walks the rows in order with one piece of state, the table now taking fields. A "TAB" row opens
// a table, the rows after it go into that table until it reports none remaining, and later rows
// belong to the format itself again. The order of p_Filas therefore carries the structure, which
// is why the query sorts by ORDEN. A failure is remembered in ok and the remaining rows are still
// processed, so one load reports as much as it can.
bool clsProcesadorFicheros::booCargarFilasFormato(const std::shared_ptr<ClsFormato>& p_Formato,
                                                  const std::string& p_strTipo, const vb::Collection& p_Filas,
                                                  const std::string& p_strTablaBD) {
    bool ok = true;
    std::string abierta;
    for (const auto& e : p_Filas) {
        vb::Collection fila = vb::Collection::from(e.value);
        // A row without a CONTADOR column reads as empty text and is handled as an ordinary field.
        std::string contador = fila.Exists("CONTADOR") ? vb::CStr(fila.Item("CONTADOR")) : std::string();
        if (vb::trimKey(contador) == "TAB") {
            auto tabla = std::make_shared<clsTabla>();
            ok &= tabla->AsignarPropiedades(fila);
            // A table that is not added loses its fields' places: the load fails.
            if (p_Formato->AgregarTabla(tabla)) {
                abierta = tabla->strNombre();
            } else {
                abierta.clear();
                ok = false;
            }
        } else if (!abierta.empty()) {
            // Filled by AgregarCampoTabla. For a table of three fields, the third row brings it to
            // 0 and closes the table; the fourth row then goes to the format. Should the call
            // leave it at its starting 0, the table is closed too.
            int16_t restantes = 0;
            if (!p_Formato->AgregarCampoTabla(abierta, fila, p_strTipo, p_strTablaBD, restantes)) ok = false;
            if (restantes == 0) abierta.clear();
        } else if (!p_Formato->booAgregarCampo(fila, p_strTipo, p_strTablaBD, false)) {
            // A dropped field would shift every later position.
            ok = false;
        }
    }
    // A table still open after the last row got fewer fields than it announced. Its layout is
    // incomplete, so the load cannot count as good.
    if (!abierta.empty()) {
        avisar("No se cargó correctamente la tabla '" + abierta + "' del formato '" + p_strTipo + "'.", "");
        ok = false;
    }
    return ok;
}

// Loads in three stages: the list of record kinds, then the fields of each kind, and last the
// start positions of the fields. The result is true only if all of them succeed.
bool clsProcesadorFicheros::booFormatos_Cargar(const platform::DatabaseRef& p_Dtb, const std::string& p_strTablaBD) {
    const char* titulo = "Carga Formatos";
    bool ok = true;
    // The former formats are dropped before the first query, so a failed load leaves the
    // collection empty or partly filled and does not bring the old set back.
    m_colFormatos = vb::Collection::New();
    std::string sqlTipos = "SELECT DISTINCT [TIPO_REG] FROM [" + p_strTablaBD + "] ORDER BY [TIPO_REG]";
    vb::Collection tipos = colFilas(p_Dtb, p_strTablaBD, sqlTipos, {});
    if (tipos.isNothing()) {
        avisar("Error al recuperar los formatos de la tabla '" + p_strTablaBD + "'." + vb::vbCrLf + sqlTipos, "");
        return false;
    }
    auto consultaCampos = [&](const std::string& p_strTipo) {
        return "SELECT * FROM [" + p_strTablaBD + "]  WHERE [TIPO_REG]=" + p_strTipo + " ORDER BY [ORDEN]";
    };
    const std::string sqlCampos = consultaCampos("?");
    for (const auto& e : tipos) {
        // Each kind has a trap of its own: an error in one makes the whole load fail but does not
        // keep the remaining kinds from being read and their errors from being shown.
        if (!trapShow(titulo, [&] {
                std::string tipo = vb::CStr(vb::Collection::from(e.value).Item("TIPO_REG"));
                if (!booAgregarFormato(tipo)) return;
                vb::Collection filas = colFilas(p_Dtb, p_strTablaBD, sqlCampos, platform::Params{tipo});
                if (filas.isNothing()) {
                    // The statement binds the kind; the box shows the query with the kind in its place.
                    avisar("Error al recuperar los campos del formato '" + tipo + "'." + vb::vbCrLf +
                               consultaCampos("'" + tipo + "'"),
                           "");
                    ok = false;
                    return;
                }
                // booAgregarFormato has just added this format at the end, so the last item is the
                // one for this kind. Adding anything else to the collection in between would send
                // the fields to the wrong format.
                auto f = ClsFormato::de(m_colFormatos.Item(m_colFormatos.Count()));
                if (!booCargarFilasFormato(f, tipo, filas, p_strTablaBD)) ok = false;
            }))
            ok = false;
    }
    // Start positions are worked out only once every format has its full list of fields. With a
    // field or table left out, the positions after it would be wrong, so an incomplete load stops
    // here.
    if (!ok) return false;
    for (const auto& e : m_colFormatos) {
        auto f = ClsFormato::de(e.value);
        if (!f || !f->booAgregar_LngIni_Campos()) return false;
    }
    return true;
}

bool clsProcesadorFicheros::booAgregarFormato(const std::string& p_strFormato) {
    // The trimmed text becomes both the name and the key, so the two agree from the start. A name
    // with nothing left is refused without a message, while a duplicate is reported.
    std::string nombre = vb::trimKey(p_strFormato);
    if (nombre.empty()) return false;
    if (m_colFormatos.Exists(nombre)) {
        avisar("Ya hay un formato con el mismo código", "Error del Formato");
        return false;
    }
    // The quiet trap keeps the error from being shown by itself; its number is turned into the
    // text of the one notice given below.
    platform::Failure fallo;
    if (trapQuiet(
            [&] {
                auto f = std::make_shared<ClsFormato>();
                f->strNombre(nombre);
                m_colFormatos.Add(f, nombre);
            },
            fallo))
        return true;
    avisar(platform::errorDescription(fallo.number), "Error del Formato");
    return false;
}

bool clsProcesadorFicheros::booBorrarFormato(const std::string& p_strFormato) {
    if (!trapQuiet([&] { m_colFormatos.Remove(p_strFormato); })) {
        avisar("No existe " + p_strFormato + "' en la Colección de Formatos", "Error del Formato");
        return false;
    }
    return true;
}

// Renames in two steps, since the key of an item is fixed when it is added: the format goes in
// again under the new key just before the old entry, and then the old entry is removed. It thus
// keeps its place, which matters because formatoDelRegistro takes the first match.
bool clsProcesadorFicheros::booModificarFormato(const std::string& p_strViejo, const std::string& p_strNuevo) {
    const char* titulo = "Modificar Formato";
    std::shared_ptr<ClsFormato> f;
    bool ok = trapShow(titulo, [&] { f = formato(p_strViejo); });
    if (ok) {
        // Read before the change because the object is shared with the collection: the new name is
        // visible through the old entry at once and has to be put back if AddBefore refuses it.
        std::string anterior = f->strNombre();
        ok = trapShow(titulo, [&] {
            f->strNombre(p_strNuevo);
            m_colFormatos.AddBefore(f, f->strNombre(), p_strViejo);
        });
        // A refused name is not kept: the format stays what its key says.
        if (!ok) f->strNombre(anterior);
    }
    // Runs only after the new entry is in, so a refused name never costs the format its old entry.
    if (ok) ok = trapShow(titulo, [&] { m_colFormatos.Remove(p_strViejo); });
    if (!ok) avisar("El Formato " + p_strNuevo + " definido existe", "Error del Formato");
    return ok;
}

void clsProcesadorFicheros::ColeccionFormato(vb::Collection& p_Datos) const {
    trapShow("Formatos", [&] {
        p_Datos.Clear();
        for (const auto& e : m_colFormatos)
            if (auto f = ClsFormato::de(e.value)) p_Datos.Add(f->strNombre());
    });
}

int32_t clsProcesadorFicheros::lngNumFilasTabla(const std::string& p_strFormato, const std::string& p_strTabla) const {
    if (p_strFormato.empty()) {
        avisar("Nombre de Formato vácio", "Número Filas Tabla");
        return 0;
    }
    return trapShowOr("Número Filas Tabla ", 0,
                      [&]() -> int32_t { return formato(p_strFormato)->lngNumFilasTabla(p_strTabla); });
}

// ---- Splitting ------------------------------------------------------------------------------

bool clsProcesadorFicheros::booFTO_COL(const std::string& p_strRegistro, vb::Collection& p_Datos) {
    bool ok = false;
    trapShow("FTO_COL", [&] {
        p_Datos.Clear();
        // A record that no format claims gives false with p_Datos empty and no message; only
        // raised errors are shown.
        auto f = formatoDelRegistro(p_strRegistro);
        if (f) ok = f->booObtenerValorCampoTabla(p_strRegistro, p_Datos);
    });
    return ok;
}

bool clsProcesadorFicheros::booFTO_CamposValoresCOL(const std::string& p_strRegistro, vb::Collection& p_Datos,
                                                    std::string& p_strFormato) {
    bool ok = false;
    trapShow("FTO_Campos ValoresCOL", [&] {
        // An empty p_strFormato means the format is found from the record. The name found is not
        // written back here, unlike in booFTO_Maestro.
        auto f = p_strFormato.empty() ? formatoDelRegistro(p_strRegistro) : formato(p_strFormato);
        if (f) ok = f->booFTO_CamposValoresCOL(p_strRegistro, p_Datos);
    });
    return ok;
}

bool clsProcesadorFicheros::booLstbox_Maestro_For(const std::string& p_strFor, vb::Collection& p_Maestro,
                                                  vb::Collection& p_colList) {
    return trapShowOr("Listbox_MAO", false,
                      [&] { return formato(p_strFor)->booLstbox_Maestro_For(p_Maestro, p_colList); });
}

// Shared body of the MAO, MAC and MAP splitters, which differ only in mode, title and how they
// treat the format name. p_strFormato may be null, and the format is then found from the record.
bool clsProcesadorFicheros::booFTO_Maestro(const std::string& p_strRegistro, vb::Collection& p_Datos,
                                           std::string* p_strFormato, bool p_booNombreSinBlancos,
                                           const std::string& p_strModo, const std::string& p_strTitulo) {
    bool ok = false;
    trapShow(p_strTitulo, [&] {
        p_Datos.Clear();
        // With p_booNombreSinBlancos a name made of blanks counts as not given. Without it, the
        // same blanks count as a name and are looked up as one.
        bool porNombre = p_strFormato && !(p_booNombreSinBlancos ? vb::Trim(*p_strFormato) : *p_strFormato).empty();
        auto f = porNombre ? formato(*p_strFormato) : formatoDelRegistro(p_strRegistro);
        if (!f) return;
        ok = f->booCargar_Maestro(p_strRegistro, p_Datos, p_strModo);
        // Reports the format found to the caller, also when loading the values has returned false.
        // A name given by the caller is left as it was.
        if (!porNombre && p_strFormato) *p_strFormato = f->strNombre();
    });
    return ok;
}

bool clsProcesadorFicheros::booFTO_MAO(const std::string& p_strRegistro, vb::Collection& p_Datos,
                                       std::string& p_strFormato) {
    return booFTO_Maestro(p_strRegistro, p_Datos, &p_strFormato, true, kModoMAO, "FTO_MAO");
}

bool clsProcesadorFicheros::booFTO_MAC(const std::string& p_strRegistro, vb::Collection& p_Datos,
                                       std::string& p_strFormato) {
    return booFTO_Maestro(p_strRegistro, p_Datos, &p_strFormato, false, kModoMAC, "FTO_MAC");
}

bool clsProcesadorFicheros::booFTO_MAP(const std::string& p_strRegistro, vb::Collection& p_Datos) {
    // Passes no name at all, so the format always comes from the record and the caller is not told
    // which one it was.
    return booFTO_Maestro(p_strRegistro, p_Datos, nullptr, false, kModoMAP, "FTO_MAP");
}

// ---- Building -------------------------------------------------------------------------------

std::string clsProcesadorFicheros::strConstruir(const std::string& p_strTipo, const vb::Collection& p_Datos,
                                                const std::string& p_strModo, const std::string& p_strTitulo) {
    // Trimmed in the same way as in booAgregarFormato, so that the text matches the key under
    // which the format is held.
    std::string tipo = vb::trimKey(p_strTipo);
    std::string registro;
    bool ok = true;
    if (!trapShow(p_strTitulo, [&] {
            // Only kModoVAC can work without values, since it builds the record from defaults. The
            // other modes stop here before the format is even looked up.
            if (p_strModo != kModoVAC && p_Datos.Count() == 0) {
                avisar("Intenta generar un registro del tipo '" + tipo + "' sin datos.", "Generar Registro");
                ok = false;
                return;
            }
            std::shared_ptr<ClsFormato> f;
            // The inner trap lets a missing format be reported by its name. The return then leaves
            // only the lambda, so ok has to carry the failure out.
            if (!trapShow(p_strTitulo, [&] { f = formato(tipo); })) {
                avisar("No se encuentra el formato '" + tipo + "'.", "Generar registro");
                ok = false;
                return;
            }
            bool ajustado = true;
            std::string texto = f->strConstruirRegistro(p_Datos, p_strModo, &ajustado);
            // A value that did not fit its field has been reported; its zero form is no record.
            if (!ajustado) {
                ok = false;
                return;
            }
            // Last check before the text is accepted: its length must be exactly that of the
            // format. If a format measures 120 and the text has 119 characters, every field after
            // the short one would be read from the wrong place, so the text is refused.
            long longitud = vb::Len(texto);
            if (longitud != f->lnglongitud()) {
                avisar(platform::text(platform::Txt::RegistroLongitudErronea, tipo, longitud, f->lnglongitud()),
                       "Generar Registro");
                ok = false;
                return;
            }
            registro = texto;
        }))
        ok = false;
    // An empty text is the sign of failure for all the builders, whatever the cause, so callers
    // must test for it before writing the record.
    return ok ? registro : std::string();
}

std::string clsProcesadorFicheros::strGenerarRegistro(const std::string& p_strRegistro, const vb::Collection& p_Datos) {
    // p_strRegistro is passed on as the format's name, not as a record. The quiet trap only
    // catches what escapes strMAC_FTO, whose own messages are still shown.
    return trapQuietOr({}, [&]() -> std::string { return strMAC_FTO(p_strRegistro, p_Datos); });
}

std::string clsProcesadorFicheros::strGenerarRegistroValDefecto(const std::string& p_strTipo) {
    return trapQuietOr({}, [&]() -> std::string { return strMAVAC_FTO(p_strTipo); });
}

std::string clsProcesadorFicheros::strMAVAC_FTO(const std::string& p_strTipo) {
    // The empty collection only fills the parameter; in this mode strConstruir does not ask for
    // data.
    return strConstruir(p_strTipo, vb::Collection::New(), kModoVAC, "MAVAC_FTO");
}

std::string clsProcesadorFicheros::strMAO_FTO(const std::string& p_strTipo, const vb::Collection& p_Datos) {
    return strConstruir(p_strTipo, p_Datos, kModoMAO, "MAO_FTO");
}

std::string clsProcesadorFicheros::strMAC_FTO(const std::string& p_strTipo, const vb::Collection& p_Datos) {
    return strConstruir(p_strTipo, p_Datos, kModoMAC, "MAC_FTO");
}

std::string clsProcesadorFicheros::strCOL_FTO(const std::string& p_strTipo, const vb::Collection& p_Datos) {
    return strConstruir(p_strTipo, p_Datos, kModoCOL, "strCOL_FTO");
}

// ---- Separated lines and text files ---------------------------------------------------------

bool clsProcesadorFicheros::booDescomponerRegistro(const std::string& p_strRegistro, vb::Collection& p_Datos,
                                                   const std::string& p_strSeparador, int16_t p_intCampos) {
    return trapQuietOr(false, [&] { return booFSP_COL(p_strRegistro, p_Datos, p_strSeparador, p_intCampos); });
}

bool clsProcesadorFicheros::booFSP_COL(const std::string& p_strRegistro, vb::Collection& p_Datos,
                                       const std::string& p_strSeparador, int16_t p_intCampos) {
    // Cuts the line at the separator and adds the pieces, trimmed, in order. The result tells only
    // that no error was raised, not that the number of pieces was the expected one.
    return trapShow("FSP_COL", [&] {
        p_Datos.Clear();
        std::string actual;
        // Goes by code points and not by bytes, so an accented letter stays in one piece. Tabs and
        // line breaks become empty text and add nothing to the current piece.
        for (char32_t c : vb::toU32(p_strRegistro)) {
            std::string caracter = (c == U'\t' || c == U'\n' || c == U'\r') ? std::string() : vb::toUtf8(c);
            // Compared with one character at a time, so a separator of two or more characters
            // never matches and the line stays whole.
            if (caracter == p_strSeparador) {
                p_Datos.Add(vb::Trim(actual));
                actual.clear();
            } else {
                actual += caracter;
            }
        }
        // Text after the last separator is a piece only if there is some: "a;b;" gives two pieces,
        // while "a;;c" gives three with an empty one in the middle. The loop below then adds empty
        // pieces up to p_intCampos, so "a;b;" with 3 asked for also ends with three. Surplus
        // pieces are kept.
        if (!actual.empty()) p_Datos.Add(vb::Trim(actual));
        while (p_intCampos > 0 && p_Datos.Count() < p_intCampos) p_Datos.Add(std::string());
    });
}

bool clsProcesadorFicheros::booGenerarFichero(const std::string& p_strFichero, const vb::Collection& p_Datos) {
    bool ok = false;
    // False asks booCOL_FTX for a line break after the last line too.
    bool sinSalto = false;
    trapQuiet([&] { ok = booCOL_FTX(p_strFichero, p_Datos, sinSalto); });
    return ok;
}

bool clsProcesadorFicheros::booCOL_FTX(const std::string& p_strFichero, const vb::Collection& p_Datos,
                                       bool& p_booSinSaltoL) {
    const char* titulo = "COL_FXT";
    platform::TextFileWriter fichero;
    if (!trapShow(titulo, [&] {
            if (!fichero.open(p_strFichero))
                vb::raise(75, platform::text(platform::Txt::FicheroNoSeAbre, p_strFichero));
        }))
        return false;
    // The first line that cannot be written ends the writing.
    platform::TrapSteps paso(titulo, platform::AfterFailure::Stop);
    long n = 0;
    // If the count cannot be read, n stays 0 and the step is marked as failed, so the method ends
    // below without closing the file as written.
    paso([&] { n = p_Datos.Count(); });
    for (long i = 1; i <= n && paso.ok(); ++i) {
        paso([&] {
            fichero.write(vb::CStr(p_Datos.Item(i)));
            // Each line gets its break after it, and p_booSinSaltoL leaves out just the last one.
            // Lines "a" and "b" then give a file that ends right after "b".
            if (!(i == n && p_booSinSaltoL)) fichero.write(vb::vbCrLf);
        });
    }
    // The file is written only when every line was: an unwritable item leaves it as it was.
    if (!paso.ok()) return false;
    // Closing is part of the writing and can fail as well, so success is decided only after it.
    if (!trapShow(titulo, [&] {
            if (!fichero.close()) vb::raise(75, platform::cannotWriteFile(p_strFichero, 0));
        }))
        return false;
    // The file has already been written at this point. False here means that some characters had
    // no equivalent and were replaced, not that there is no file.
    if (fichero.lossy()) {
        avisar(platform::text(platform::Txt::CaracteresSustituidosEn, p_strFichero), titulo);
        return false;
    }
    return true;
}

// ---- Single fields --------------------------------------------------------------------------

namespace {

const char* const kTituloExtraer = "FTO_ExtraerCampo";
const char* const kNoPertenece = "El registro no pertenece a ninguno de los formatos posibles.";

// A field's number with "." as the decimal point: records are written that way whatever the
// machine's regional settings.
vb::Currency numeroDeRegistro(const std::string& p_strTexto) {
    // lngFTO_ExtraerCampo and curFTO_ExtraerCampo trim the field first, so one filled with blanks
    // arrives as empty text and reads as zero.
    return vb::Currency::fromDecimalText(p_strTexto.empty() ? "0" : p_strTexto);
}

// A decimal field's text as its layout reads it, by the place of its last ".": a point among
// the first three characters is followed by zeros up to the fourth, no point gets ".000", and
// a point further on keeps only the characters up to three places before it ("1234.5" reads
// as 12). An empty field reads as zero.
std::string tresDecimales(const std::string& p_strTexto) {
    if (p_strTexto.empty()) return "+0.000";
    const size_t punto = p_strTexto.rfind('.');
    if (punto == std::string::npos) return p_strTexto + ".000";
    const size_t p = punto + 1;  // counted from 1
    // For "1.5" the point is character 2, so two zeros are added and the text becomes "1.500";
    // "12.5" gets one zero and becomes "12.50". "123.5" has it in fourth place and stays as it is.
    if (p < 4) return p_strTexto + std::string(4 - p, '0');
    return p == 4 ? p_strTexto : p_strTexto.substr(0, p - 3);
}

}  // namespace

std::string clsProcesadorFicheros::strFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                                       const std::string& p_strTabla, int16_t p_intNumFila,
                                                       const std::string& p_strFormato) {
    std::string valor;
    if (!trapShow(kTituloExtraer, [&] {
            // A given name skips identification, which is quicker for the caller and also reads
            // records that no format would claim. If no format is found by content, the result is
            // an empty text without a message, the same as for an empty field.
            auto f = p_strFormato.empty() ? formatoDelRegistro(p_strRegistro) : formato(p_strFormato);
            if (f) valor = f->strExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
        }))
        valor.clear();
    return valor;
}

bool clsProcesadorFicheros::booFTO_AsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                                                const std::string& p_strNombreCampo, const std::string& p_strTabla,
                                                int16_t p_intNumFila, const std::string& p_strFormato,
                                                bool p_booMostrarMensajeError, std::string& p_strMensajeError) {
    // Cleared first so that a message left from an earlier call is not taken for this one. When no
    // format claims the record, the result is false and the message stays empty.
    p_strMensajeError.clear();
    bool ok = false;
    if (!trapShow("FTO_AsignarValor", [&] {
            auto f = p_strFormato.empty() ? formatoDelRegistro(p_strRegistro) : formato(p_strFormato);
            if (f)
                ok = f->BooAsignarValor(p_strRegistro, p_strValor, p_strNombreCampo, p_strTabla, p_intNumFila,
                                        p_booMostrarMensajeError, p_strMensajeError);
        }))
        ok = false;
    return ok;
}

int32_t clsProcesadorFicheros::lngFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                                   const std::string& p_strTabla, int16_t p_intNumFila) {
    int32_t valor = 0;
    if (!trapShow(kTituloExtraer, [&] {
            std::string texto = vb::Trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila, ""));
            // Decimals round half to even, so 2.5 gives 2 and 3.5 gives 4. The rounded raw value
            // is a multiple of kScale, and the division is therefore exact.
            int64_t entero = vb::roundHalfEven(numeroDeRegistro(texto), 0).raw() / vb::Currency::kScale;
            // A Currency reaches far beyond 32 bits. The check turns a field that is too large
            // into a reported overflow with result 0, where the cast alone would give some
            // unrelated number.
            if (entero < INT32_MIN || entero > INT32_MAX) vb::raise(vb::errOverflow);
            valor = static_cast<int32_t>(entero);
        }))
        valor = 0;
    return valor;
}

bool clsProcesadorFicheros::booFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                                const std::string& p_strTabla, int16_t p_intNumFila) {
    return trapShowOr(kTituloExtraer, false, [&] {
        std::string texto = vb::trimKey(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila, ""));
        // Accepts both marks for true, those written by strBOO_FIC_X and strBOO_FIC_SN. Anything
        // else is false, including an empty field and a record without a format.
        return texto == "X" || texto == "S";
    });
}

vb::Currency clsProcesadorFicheros::curFTO_ExtraerCampo(const std::string& p_strRegistro,
                                                        const std::string& p_strNombre, const std::string& p_strTabla,
                                                        int16_t p_intNumFila, vb::Currency p_booImporte) {
    vb::Currency valor;
    if (!trapShow(kTituloExtraer, [&] {
            std::string texto = vb::Trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila, ""));
            vb::Currency importe = numeroDeRegistro(texto);
            // p_booImporte serves as a switch despite its type: any amount other than zero asks
            // for the field to be read as hundredths, and its size plays no part.
            if (p_booImporte.raw() != 0) {
                // Hundredths: the quotient rounded half to even at the fourth decimal.
                int64_t r = importe.raw(), q = r / 100, resto = r % 100;
                // The remainder takes the sign of r in C++, so it is made positive before the
                // comparison with 50.
                if (resto < 0) resto = -resto;
                // For 1.2350 the raw 12350 gives q 123 and remainder 50; q is odd, so it goes to
                // 124, which is 0.0124. For 1.2450 q is 124, already even, and stays. The
                // direction is taken from r because q can be 0 for a small negative value: raw -60
                // gives 0 and must become -1.
                if (resto > 50 || (resto == 50 && q % 2 != 0)) q += r < 0 ? -1 : 1;
                importe = vb::Currency::fromRaw(q);
            }
            valor = importe;
        }))
        valor = vb::Currency();
    return valor;
}

vb::Currency clsProcesadorFicheros::curFTO_ExtraerCampoDecimal(const std::string& p_strRegistro,
                                                               const std::string& p_strNombre,
                                                               const std::string& p_strTabla, int16_t p_intNumFila) {
    vb::Currency valor;
    if (!trapShow(kTituloExtraer, [&] {
            // The text is trimmed before tresDecimales sees it, since that function goes by the
            // place of the point and leading blanks would shift it.
            valor = numeroDeRegistro(
                tresDecimales(vb::Trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila, ""))));
        }))
        valor = vb::Currency();
    return valor;
}

// ---- Checks and correction ------------------------------------------------------------------

bool clsProcesadorFicheros::booVerificarRegistro(const std::string& p_strRegistro, vb::Collection& p_Errores,
                                                 bool p_booValidarNum) {
    return trapQuietOr(false, [&] { return booFTO_Validar(p_strRegistro, p_Errores, p_booValidarNum); });
}

bool clsProcesadorFicheros::booFTO_Validar(const std::string& p_strRegistro, vb::Collection& p_Errores,
                                           bool p_booValidarNum) {
    // Receives the name of the format found, which this shorter form does not hand on.
    std::string formato;
    return booFTO_Validar_Extendida(p_strRegistro, p_Errores, formato, p_booValidarNum);
}

// Finds the format from the record, gives its name back in p_strFormato and adds the failed checks
// to p_Errores. The list is not cleared here, so a caller that reuses it keeps the earlier
// entries.
bool clsProcesadorFicheros::booFTO_Validar_Extendida(const std::string& p_strRegistro, vb::Collection& p_Errores,
                                                     std::string& p_strFormato, bool p_booValidarNum) {
    bool ok = false;
    if (!trapShow("FTO_Validar", [&] {
            p_strFormato.clear();
            auto f = formatoDelRegistro(p_strRegistro);
            if (!f) {
                p_Errores.Add(std::string(kNoPertenece));
                return;
            }
            // Set before the check, so the caller learns the format of a faulty record too. An
            // empty name after the call means that no format was found.
            p_strFormato = f->strNombre();
            ok = f->booVerificarRegistro(p_strRegistro, p_Errores, nullptr, p_booValidarNum);
        }))
        ok = false;
    return ok;
}

bool clsProcesadorFicheros::booVerificarRegistro_Extendida(const std::string& p_strRegistro, vb::Collection& p_Errores,
                                                           std::string& p_strFormato) {
    bool ok = false;
    if (!trapShow("booVerificarRegistro_Extendida: '" + p_strFormato + "'", [&] {
            // An empty name lets the record choose its format and brings the name back through
            // p_strFormato; a given one is used as it stands. Numbers are checked in both cases.
            if (p_strFormato.empty())
                ok = booFTO_Validar_Extendida(p_strRegistro, p_Errores, p_strFormato, true);
            else
                ok = formato(p_strFormato)->booVerificarRegistro(p_strRegistro, p_Errores, nullptr, true);
        }))
        ok = false;
    return ok;
}

bool clsProcesadorFicheros::booFTO_VerificarRegistro(const std::string& p_strRegistro, vb::Collection& p_Errores,
                                                     const std::string& p_strFormato) {
    bool ok = false;
    if (!trapShow("FTO_VerificarRegistro",
                  [&] { ok = formato(p_strFormato)->booVerificarRegistro(p_strRegistro, p_Errores, nullptr, true); }))
        ok = false;
    if (!ok) trapQuiet([&] { p_Errores.Add(std::string(kNoPertenece)); });
    return ok;
}

std::string clsProcesadorFicheros::strFormato(const std::string& p_strReg) {
    std::string nombre;
    // Used as a question that may well have no answer: an unknown record gives an empty name, and
    // errors are not shown.
    trapQuiet([&] {
        if (auto f = formatoDelRegistro(p_strReg)) nombre = f->strNombre();
    });
    return nombre;
}

// Gives back the record with its faulty fields set to their defaults and adds a notice per
// reported change to p_colModificaciones. An empty text means that an error stopped the work.
std::string clsProcesadorFicheros::strCorregirErroresFormato(const std::string& p_strRegistro,
                                                             const std::string& p_strFormato,
                                                             vb::Collection& p_colModificaciones) {
    std::string corregido;
    if (!trapShow("strCorregirErroresFormato", [&] {
            auto f = formato(p_strFormato);
            clsInformeErrores informe;
            informe.Inicializar(f->strNombre(), p_strRegistro);
            vb::Collection errores = vb::Collection::New();
            // The check's own result and its list of errors are not used. What counts is the
            // report passed along, which collects the notes and corrects its copy of the record
            // during the check.
            f->booVerificarRegistro(p_strRegistro, errores, &informe, true);
            if (informe.lngCorregidos() >= 1) {
                corregido = informe.strRegistroCorregido();
                informe.InformeModificaciones(p_colModificaciones);
            } else {
                // Nothing was corrected, so the record goes back as it came. Faults for which no
                // default was put in are not signalled by this method.
                corregido = p_strRegistro;
            }
        }))
        corregido.clear();
    return corregido;
}

// ---- Data-file listing ----------------------------------------------------------------------

bool clsProcesadorFicheros::booDescomponerRegistroDatos(const std::string& p_strRegistro, vb::Collection& p_Datos) {
    return trapQuietOr(false, [&] { return booFTO_COL(p_strRegistro, p_Datos); });
}

void clsProcesadorFicheros::TratarFicheroDatos(const std::string& p_strFichero, vb::Collection& p_Contenedor) {
    const char* titulo = "Tratamiento Datos";
    if (!trapShow(titulo, [&] { p_Contenedor.Clear(); })) return;
    // Declared outside the loop because the same variable goes to booAceptarRegistro for every
    // record; it must not start anew with each line.
    std::string estado = " ";
    platform::TextFileReader fichero;
    if (!trapShow(titulo, [&] {
            if (!fichero.open(p_strFichero))
                vb::raise(vb::errFileNotFound, platform::text(platform::Txt::FicheroNoSeAbre, p_strFichero));
        }))
        return;
    // The first record that cannot be taken ends the treatment.
    platform::TrapSteps paso(titulo, platform::AfterFailure::Stop);
    std::string linea;
    while (fichero.readLine(linea)) {
        // Lines that are empty or hold only blanks are no records and are passed over without
        // ending the treatment.
        if (vb::Trim(linea).empty()) continue;
        paso([&] {
            vb::Collection datos = vb::Collection::New();
            // A line that cannot be split counts as a failure, in contrast to the record below
            // that is merely not accepted and is left out without effect on the rest.
            if (!booDescomponerRegistroDatos(linea, datos)) {
                paso.fail();
                return;
            }
            // The first value of the split record serves as its format name, both for this
            // decision and for the heading. The count is tested first because Item(1) needs at
            // least one value.
            if (datos.Count() < 1 || !ModFunction::booAceptarRegistro(vb::CStr(datos.Item(1L)), estado)) return;
            std::string guiones(100, '-');
            // An accepted record adds four items: a rule of 100 dashes, the heading, the rule
            // again and then the values as a nested collection. Readers of p_Contenedor must
            // expect texts and collections mixed.
            p_Contenedor.Add(guiones);
            p_Contenedor.Add("    Formato: " + vb::CStr(datos.Item(1L)));
            p_Contenedor.Add(guiones);
            p_Contenedor.Add(datos);
        });
    }
    fichero.close();
}

// ---- Descriptions and printing --------------------------------------------------------------

bool clsProcesadorFicheros::booGridCampos_Formato(const std::string& p_strFormato, vb::Collection& p_Lista) {
    return trapShowOr("Grid Campos", false, [&] { return formato(p_strFormato)->booGridCampos(p_Lista); });
}

void clsProcesadorFicheros::ResumenFormatos(vb::Collection& p_Lista) {
    trapQuiet([&] {
        while (p_Lista.Count() > 0) p_Lista.Remove(1L);
        std::vector<std::string> nombres;
        for (const auto& e : m_colFormatos)
            if (auto f = ClsFormato::de(e.value)) nombres.push_back(f->strNombre());
        // The list was emptied once above and is handed on for every format, so the descriptions
        // follow one another. A format that fails has its error shown inside booGridCampos_Formato
        // and the next one is still described.
        for (const auto& n : nombres) booGridCampos_Formato(n, p_Lista);
    });
}

// A temporary field is enough, since the list of types does not depend on the formats loaded.
void clsProcesadorFicheros::ListaTiposDeCampo(vb::Collection& p_Col) { ClsCampo().ObtenerListaTipos(p_Col); }

vb::Variant clsProcesadorFicheros::ObtenerDatosFormato(const std::string& p_strFormato, vb::Collection& p_Datos) {
    trapShow("Obtener Datos Formato", [&] { formato(p_strFormato)->ObtenerDatosFormato(p_Datos); });
    // The data travel in p_Datos; the returned Variant is empty whether or not the lookup worked.
    return {};
}

bool clsProcesadorFicheros::booObtenerInforme(const std::string& p_strFormato, vb::Collection& p_Datos) {
    return trapShow("Obtener informe", [&] {
        // An empty name selects every format. Otherwise both names are compared in trimmed form,
        // and a name that matches none leaves the list empty while the result is still true.
        std::string nombre = vb::trimKey(p_strFormato);
        while (p_Datos.Count() > 0) p_Datos.Remove(1L);
        for (const auto& e : m_colFormatos) {
            auto f = ClsFormato::de(e.value);
            if (f && (nombre.empty() || vb::trimKey(f->strNombre()) == nombre)) f->ObtenerInforme(p_Datos);
        }
    });
}

bool clsProcesadorFicheros::booFormato_A_Impresora(const std::string& p_strFormato) {
    const char* titulo = "Impresión de Formatos";
    bool ok = true;
    if (p_strFormato.empty()) {
        // An empty name prints all formats by calling this method once per name. A failure makes
        // the result false, but the remaining formats are still tried.
        std::vector<std::string> nombres;
        if (!trapShow(titulo, [&] {
                for (const auto& e : m_colFormatos)
                    if (auto f = ClsFormato::de(e.value)) nombres.push_back(f->strNombre());
            }))
            return false;
        // Each format is a document of its own.
        for (const auto& n : nombres)
            if (!booFormato_A_Impresora(n)) ok = false;
        return ok;
    }
    if (!trapShow(titulo, [&] {
            vb::Collection lineas = vb::Collection::New();
            // The report must be complete before anything is printed: if it cannot be built, the
            // printer is not used. The true closes the document after this format.
            // booFormato_A_Fichero follows the same order with a file.
            ok = booObtenerInforme(p_strFormato, lineas) && booGenerarImpreso(lineas, true);
        }))
        ok = false;
    return ok;
}

bool clsProcesadorFicheros::booFormato_A_Fichero(const std::string& p_strFormato, const std::string& p_strFichero) {
    bool ok = false;
    if (!trapShow("Fichero de Formatos", [&] {
            vb::Collection lineas = vb::Collection::New();
            ok = booObtenerInforme(p_strFormato, lineas) && booGenerarFichero(p_strFichero, lineas);
        }))
        ok = false;
    return ok;
}

bool clsProcesadorFicheros::booGenerarImpreso(const vb::Collection& p_Datos, bool p_booFinalizarImpreso) {
    return trapQuietOr(false, [&] { return booCOL_IMP(p_Datos, p_booFinalizarImpreso); });
}

bool clsProcesadorFicheros::booCOL_IMP(const vb::Collection& p_Datos, bool p_booFinalizarImpreso) {
    const char* titulo = "COL_IMP";
    // Created without the stop option that booCOL_FTX uses, so a line that fails does not end the
    // printing; the failure shows in the result.
    platform::TrapSteps paso(titulo);
    auto impresora = platform::linePrinter();
    long n = 0;
    paso([&] { n = p_Datos.Count(); });
    // Every line is printed, also beyond the 32767 the old count could hold.
    for (long i = 1; i <= n; ++i) {
        // Declared inside the loop so that an item without a readable text prints as an empty line
        // and not as a repeat of the line before.
        std::string texto;
        paso([&] { texto = vb::CStr(p_Datos.Item(i)); });
        paso([&] { impresora->setFont({"Courier New", 8, false}); });
        paso([&] { impresora->printLine(texto); });
    }
    // Left open when p_booFinalizarImpreso is false, so that a later call can add more lines to
    // the same document.
    if (p_booFinalizarImpreso) paso([&] { impresora->endDoc(); });
    return paso.ok();
}

}  // namespace files
