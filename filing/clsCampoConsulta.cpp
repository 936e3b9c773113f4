/*
 * Describes one field of a query: loads it from a configuration row, then turns the chosen value
 * into SQL text and shown values into justified columns. The manager's language picks the column
 * of each pair, both when loading and when the table field is asked for. booCargar has to run
 * before the others can rely on type, length and alignment.
 */
#include "filing/clsCampoConsulta.h"

#include "common/UTL_STR.h"
#include "filing/clsGesPresentacion.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"

namespace filing {

namespace {

// A field without a manager reads the "_CAS" columns, as does language "C"; other codes read the
// "_EUS" ones.
bool esEspanol(const clsGesPresentacion* g) { return !g || g->strIdioma == "C"; }

// A signed decimal number: digits with at most one "." among them.
bool esNumeroLiteral(const std::string& v) {
    // A leading sign is skipped. "-12.5" passes, "1.2.3" fails at its second point, and "-" or "."
    // fails for want of a digit.
    size_t i = (!v.empty() && (v[0] == '-' || v[0] == '+')) ? 1 : 0;
    size_t digitos = 0, puntos = 0;
    for (; i < v.size(); ++i) {
        if (vb::isDigit(static_cast<unsigned char>(v[i])))
            ++digitos;
        else if (v[i] == '.' && ++puntos == 1)
            continue;
        else
            return false;
    }
    return digitos > 0;
}

}  // namespace

// An object of another class gives null, so the result has to be checked before use.
CampoRef campoDe(const vb::Variant& p_varItem) {
    return std::dynamic_pointer_cast<clsCampoConsulta>(p_varItem.asObject());
}

std::string clsCampoConsulta::strCampoTabla() const {
    // If the choice fails, the "_CAS" name is the answer.
    return platform::trapQuietOr(strCampoTablaCas,
                                 [&] { return esEspanol(objGesPresentacion) ? strCampoTablaCas : strCampoTablaEus; });
}

bool clsCampoConsulta::booCargar(const vb::Collection& p_colFila) {
    platform::TrapSteps paso("Cargar Valores de Campo");
    auto texto = [&](const char* columna) { return vb::CStr(p_colFila.Item(columna)); };
    auto marca = [&](const char* columna) { return vb::trimKey(texto(columna)) == "S"; };
    const bool cas = esEspanol(objGesPresentacion);
    paso([&] { strNombre = vb::trimKey(texto("CAMPO")); });
    paso([&] { strTipo = vb::trimKey(texto("TIPO")); });
    paso([&] { lngLongitud = vb::CLng(vb::Val(texto("LONGITUD"))); });
    paso([&] { strAlinecion = vb::trimKey(texto("ALINEACION")); });
    paso([&] { strDescripcion = texto(cas ? "DES_CAS" : "DES_EUS"); });
    paso([&] { booVisible = marca("VISIBLE"); });
    paso([&] { booOrdenable = marca("ORDENABLE"); });
    paso([&] { intOrdenInicial = vb::CInt(vb::Val(texto("ORDEN_INICIAL"))); });
    // An object loaded again loses the selection made on its earlier row.
    strValorSeleccion.clear();
    paso([&] { strCampoTablaCas = vb::trimKey(texto("CAMPO_TABLA_CAS")); });
    paso([&] { strCampoTablaEus = vb::trimKey(texto("CAMPO_TABLA_EUS")); });
    // The order matters: the second fallback copies the result of the first. With CAMPO "NIF" and
    // both table columns empty, both names become "NIF".
    if (strCampoTablaCas.empty()) strCampoTablaCas = strNombre;
    if (strCampoTablaEus.empty()) strCampoTablaEus = strCampoTablaCas;
    paso([&] { strTitulo = texto(cas ? "TIT_CAS" : "TIT_EUS"); });
    paso([&] { strFormateo = vb::trimKey(texto("FORMATEO")); });
    // Comes after both ALINEACION and VISIBLE are read, as it overrides the first according to the
    // second.
    if (!booVisible) strAlinecion = "I";
    return paso.ok();
}

std::string clsCampoConsulta::strValorSQL() const {
    const std::string v = vb::Trim(strValorSeleccion);
    if (v.empty()) return "NULL";
    // Doubling the quote keeps it inside the literal: D'A becomes 'D''A'.
    if (strTipo == "STR") return "'" + vb::Replace(v, "'", "''") + "'";
    // Types other than "STR" go into the SQL without quotes, so only a plain number or NULL may
    // pass; "12a" shows the message and gives NULL.
    if (esNumeroLiteral(v) || v == "NULL") return v;
    platform::MsgBox(platform::text(platform::Txt::SeleccionNoNumero, v, strNombre), platform::Buttons::OK,
                     platform::Icon::Information);
    return "NULL";
}

// The codes match strValorFormateado: 2 centred, 1 right, and 0 left for "I" or an unknown letter.
int32_t clsCampoConsulta::lngColAlignment() const {
    if (strAlinecion == "C") return 2;
    if (strAlinecion == "D") return 1;
    return 0;
}

std::string clsCampoConsulta::strValorFormateado(const std::string& p_strValor) const {
    return strValorFormateado(p_strValor, lngLongitud);
}

std::string clsCampoConsulta::strValorFormateado(const std::string& p_strValor, int32_t p_lngAncho) const {
    const int16_t alineacion = strAlinecion == "C"   ? UTL_STR::kAlinCentro
                               : strAlinecion == "D" ? UTL_STR::kAlinDerecha
                                                     : UTL_STR::kAlinIzquierda;
    // A failure while justifying gives an empty text and is not raised to the caller.
    return platform::trapQuietOr(std::string(),
                                 [&] { return UTL_STR::strJustificarConEspacios(p_strValor, alineacion, p_lngAncho); });
}

}  // namespace filing
