/*
 * Holds one field of a personalised format: loads and saves it as an INI section, cuts its value
 * out of a record, checks it, and produces the fixed-width text that goes into a record. The type
 * decides nearly every path: "NUM" values are digits filled with zeros, "TXT" values are text
 * filled with blanks, and another type passes through without conversion, filling or cutting.
 * Loading and saving run key by key, so one bad key does not stop the rest but does make the
 * result False. The default value is brought to key form at the end of loading, once the type is
 * known.
 */
#include "files/clsFPCampo.h"

#include <cmath>

#include "common/UTL_FINI.h"
#include "files/Avisos.h"
#include "files/ClsCampo.h"
#include "files/ModFunction.h"
#include "platform/ErrorTrap.h"
#include "platform/Texts.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"

namespace files {

using platform::trapShow;
using platform::trapShowOr;

namespace {

std::string bandera(bool v) { return v ? "S" : "N"; }

// The number at the start of the text, as the key form of a "NUM" value reads it.
int32_t contador(const std::string& p_strTexto) {
    // Text without a leading number, the empty default included, counts as 0. A half is rounded to
    // the even neighbour in the default rounding mode: 2.5 gives 2.
    double v = std::nearbyint(vb::Val(p_strTexto));
    // Tested before the cast, because converting a double outside the range of int32_t is
    // undefined.
    if (v < INT32_MIN || v > INT32_MAX) vb::raise(vb::errOverflow);
    return static_cast<int32_t>(v);
}

}  // namespace

// The number takes at least two digits: field 3 ends in "_Campo03", field 120 in "_Campo120".
// Saving and loading must both build the section here or they would not meet.
std::string clsFPCampo::strClaveCampoINI(const std::string& p_strClaveFormato, int32_t p_lngNumero) const {
    return p_strClaveFormato + "_Campo" + vb::Format(vb::Variant(p_lngNumero), "00");
}

int32_t clsFPCampo::lngPosicionFinal() const {
    // Added in 64 bits so that the range test sees the true sum. Position 11 with length 5 ends at
    // 15.
    int64_t fin = int64_t{lngPosicionInicial} + lnglongitud - 1;
    return fin < INT32_MIN || fin > INT32_MAX ? 0 : static_cast<int32_t>(fin);
}

bool clsFPCampo::booGuardar(const std::string& p_strFichero, const std::string& p_strClaveFormato,
                            int32_t p_lngNumero) const {
    const char* titulo = "Guardar campo de formato personalizado";
    std::string seccion = strClaveCampoINI(p_strClaveFormato, p_lngNumero);
    const std::pair<const char*, std::string> claves[] = {
        {"NOMBRE", strNombre},
        {"OBLIGATORIO", bandera(booObligatorio)},
        {"CLAVE", bandera(booClave)},
        {"DES_CAS", strDescripcionCAS},
        {"DES_EUS", strDescripcionEUS},
        {"TIPO", strTipo},
        {"P_INICIAL", std::to_string(lngPosicionInicial)},
        {"LONGITUD", std::to_string(lnglongitud)},
        {"LMAX", std::to_string(lngLongitudMaxima)},
        {"VDEF", strValorDefecto},
        {"IMPORTABLE", bandera(booImportable)},
        {"MODIFICABLE", bandera(booModificable)},
        {"TAG", strTag},
        {"CONTADOR", std::to_string(lngContador)},
    };
    platform::TrapSteps paso(titulo);
    // Each key is a step of its own: a refused write is recorded in paso and the remaining keys
    // are still written.
    for (const auto& clave : claves)
        paso([&] { ModFunction::EscribirClaveINI(p_strFichero, seccion, clave.first, clave.second); });
    return paso.ok();
}

bool clsFPCampo::booCargar(const std::string& p_strFichero, const std::string& p_strClaveFormatoINI,
                           int32_t p_lngNumero) {
    const char* titulo = "Cargar campo de formato personalizado";
    std::string seccion = strClaveCampoINI(p_strClaveFormatoINI, p_lngNumero);
    auto leer = [&](const char* clave, const char* defecto) {
        return UTL_FINI::strLeerINI(p_strFichero, seccion, clave, defecto);
    };
    // A key that cannot be converted leaves its member with the value it had before, and the steps
    // after it still run.
    platform::TrapSteps paso(titulo);
    paso([&] { strNombre = leer("NOMBRE", ""); });
    paso([&] { booObligatorio = leer("OBLIGATORIO", "N") == "S"; });
    paso([&] { booClave = leer("CLAVE", "N") == "S"; });
    paso([&] { strDescripcionCAS = leer("DES_CAS", ""); });
    paso([&] { strDescripcionEUS = leer("DES_EUS", "@"); });
    paso([&] { strTipo = leer("TIPO", "TXT"); });
    paso([&] { lngPosicionInicial = ModFunction::lngMedidaINI(leer("P_INICIAL", "0")); });
    paso([&] { lnglongitud = ModFunction::lngMedidaINI(leer("LONGITUD", "0")); });
    paso([&] { lngLongitudMaxima = ModFunction::lngMedidaINI(leer("LMAX", "0")); });
    paso([&] { strValorDefecto = leer("VDEF", ""); });
    paso([&] { booImportable = leer("IMPORTABLE", "S") == "S"; });
    paso([&] { booModificable = leer("MODIFICABLE", "S") == "S"; });
    paso([&] { strTag = leer("TAG", ""); });
    paso([&] { lngContador = contador(leer("CONTADOR", "")); });
    // Has to follow the reading of TIPO, since strValorClave chooses the conversion by strTipo.
    strValorDefecto = strValorClave(strValorDefecto);
    return paso.ok();
}

std::string clsFPCampo::strExtraerValor(const std::string& p_strRegistro) const {
    return trapShowOr("Extraer Valor del Campo '" + strNombre + "'.", {}, [&]() -> std::string {
        // A record that ends before the field gives the empty text. One that ends inside it gives
        // what there is: position 5, length 4 and a record of 6 characters give 2 characters.
        if (lnglongitud <= 0 || lngPosicionInicial <= 0 || vb::Len(p_strRegistro) < lngPosicionInicial) return {};
        return vb::Mid(p_strRegistro, lngPosicionInicial, lnglongitud);
    });
}

std::string clsFPCampo::strValorClave(const std::string& p_strValor) const {
    std::string valor = p_strValor;
    if (!trapShow("", [&] {
            // Going through the number makes "007" and "7" the same key.
            if (strTipo == "NUM")
                valor = vb::Trim(strTextoValor(vb::Variant(vb::Val(p_strValor))));
            else if (strTipo == "TXT")
                valor = vb::trimKey(p_strValor);
        }))
        valor = p_strValor;
    return valor;
}

// Stops at the first character that is not a digit, leaving the digits before it in p_strDigitos:
// "12A4" gives "12" and False. The empty text gives True with p_booTodoCeros still set.
bool clsFPCampo::booComprobarValorNumerico(const std::string& p_strValor, std::string& p_strDigitos,
                                           bool& p_booTodoCeros) const {
    p_strDigitos.clear();
    p_booTodoCeros = true;
    return trapShowOr("Comprobar Valor Numérico del Campo '" + strNombre + "'.", false, [&] {
        for (char c : p_strValor) {
            if (c < '0' || c > '9') return false;
            p_strDigitos += c;
            if (c != '0') p_booTodoCeros = false;
        }
        return true;
    });
}

bool clsFPCampo::booValidar(const std::string& p_strValor, bool& p_booErrorObligatorio, bool& p_booErrorTipo) const {
    p_booErrorObligatorio = false;
    p_booErrorTipo = false;
    return trapShow("Validar campo: '" + strNombre + "'.",
                    [&] {
                        bool vacio = false;
                        if (strTipo == "NUM") {
                            std::string digitos;
                            // For a number, missing means no digit other than zero, so "000" in a
                            // mandatory field counts as missing. "A5" sets both flags, because the
                            // scan stops before the 5; "5A" sets only the type flag.
                            if (!booComprobarValorNumerico(p_strValor, digitos, vacio)) p_booErrorTipo = true;
                        } else if (strTipo == "TXT") {
                            vacio = p_strValor.empty();
                        }
                        if (booObligatorio && vacio) p_booErrorObligatorio = true;
                    }) &&
           !p_booErrorObligatorio && !p_booErrorTipo;
}

std::string clsFPCampo::strValorColeccion(const vb::Collection& p_colValores, const std::string& p_strNombre) {
    std::string clave = vb::trimKey(p_strNombre);
    // A value that is not in the collection is not an error; it reads as the empty text.
    if (p_colValores.isNothing() || !p_colValores.Exists(clave)) return {};
    return vb::CStr(p_colValores.Item(clave));
}

// p_booAjustado is only ever cleared here, so the caller must set it to true beforehand.
std::string clsFPCampo::strObtenerValorSalida(const vb::Collection& p_colValores, bool* p_booAjustado) const {
    std::string valor;
    if (!trapShow("Obtener Valor Salida", [&] {
            valor = vb::Trim(strValorColeccion(p_colValores, strNombre));
            if (strTipo == "NUM") {
                std::string digitos;
                bool ceros = false;
                if (!booComprobarValorNumerico(valor, digitos, ceros)) {
                    avisar("Intenta asignar un valor no numérico '" + valor + "' al campo '" + strNombre + "'." +
                               vb::vbCrLf + "El valor que será asignado será: '" + digitos + "'",
                           "Fichero con Formato Personalizado");
                    // Goes on with the leading digits: "12A4" in a field of 5 comes out as
                    // "00012".
                    valor = digitos;
                }
            }
            // Measured after the digits have been taken, in characters. With length 5, "42" gives
            // d = 3 and "00042", while the text "AB" gets three blanks behind it.
            long d = lnglongitud - vb::Len(valor);
            if (d < 0 && strTipo == "NUM") {
                // The last digits alone would be another number.
                avisar(platform::text(platform::Txt::CampoNumericoNoCabe, valor, strNombre, lnglongitud),
                       "Fichero con Formato Personalizado");
                valor.clear();
                if (p_booAjustado) *p_booAjustado = false;
            } else if (d < 0 && strTipo == "TXT") {
                valor = vb::Left(valor, lnglongitud);
            } else if (d > 0 && strTipo == "NUM") {
                // An empty number also ends here and becomes all zeros.
                valor = std::string(static_cast<size_t>(d), '0') + valor;
            } else if (d > 0 && strTipo == "TXT") {
                valor += vb::Space(d);
            }
        })) {
        // A failure gives the same signal as a number that does not fit, so callers have one case
        // to test.
        valor.clear();
        if (p_booAjustado) *p_booAjustado = false;
    }
    return valor;
}

void clsFPCampo::ObtenerDatosCampo(vb::Collection& p_colValores) const {
    trapShow("Obtener Datos Campo", [&] {
        // The items carry no key, so readers can tell them only by their order. The length goes in
        // twice, as items 5 and 12 of the row.
        p_colValores.Add(lngPosicionInicial);
        p_colValores.Add(lngPosicionFinal());
        p_colValores.Add(lnglongitud);
        p_colValores.Add(strTipo);
        p_colValores.Add(strValorDefecto);
        p_colValores.Add(strNombre);
        p_colValores.Add(strDescripcionCAS);
        p_colValores.Add(booObligatorio);
        p_colValores.Add(booClave);
        p_colValores.Add(lnglongitud);
        p_colValores.Add(std::string(booImportable ? "" : "IMPORTACION_OCULTO"));
    });
}

}  // namespace files
