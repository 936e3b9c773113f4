/*
 * Turns one row of column values into the settings of a format. The two names are read first,
 * because the generic one picks the branch that decides which further columns are read and which
 * settings are fixed. Reads go through small lambdas that trap errors one by one and gather them
 * in a single answer, so a bad column leaves its field as it was.
 */
#include "screens/clsFormato.h"

#include "common/FCC.h"
#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace screens {

namespace {

// "S"/"X" yes, "N"/empty no, otherwise the text's Boolean value; no value reads as no.
bool booValorLogico(const std::string& p_strValor) {
    // trimKey also upper-cases, so " s " counts as "S".
    std::string v = vb::trimKey(p_strValor);
    if (v == "S" || v == "X") return true;
    if (v == "N" || v.empty()) return false;
    // Text that CBool refuses stays false without a message, so an odd value does not fail the
    // load; a column that cannot be read does.
    bool result = false;
    platform::trapQuiet([&] { result = vb::CBool(vb::Variant(v)); });
    return result;
}

}  // namespace

bool clsFormato::booCargar(const vb::Collection& p_Valores) {
    // Once false it stays false: paso runs the read before it looks at ok, so later settings are
    // still read after a failure.
    bool ok = true;
    auto texto = [&](const char* columna) { return vb::CStr(p_Valores.Item(columna)); };
    // One setting read from its column; a failure is shown and the next setting follows.
    auto paso = [&](auto&& f) { ok = platform::trapShow("Cargar", f) && ok; };
    auto logico = [&](bool& campo, const char* columna) { paso([&] { campo = booValorLogico(texto(columna)); }); };
    auto entero = [&](int32_t& campo, const char* columna) {
        paso([&] { campo = FCC::longBAS_MEM(texto(columna), 20); });
    };

    paso([&] { strFormato = vb::trimKey(texto("FORMATO")); });
    paso([&] { strFormatoGenerico = vb::trimKey(texto("FORMATO_GENERICO")); });

    // The comparisons are exact and rely on trimKey having upper-cased the name. If its read
    // failed, the name of a new object is empty and the last branch warns.
    const std::string& g = strFormatoGenerico;
    if (g == "FECHA") {
        lngLongitud = 10;
    } else if (g == "HORA") {
        lngLongitud = 8;
    } else if (g == "IMPORTE") {
        logico(booSeparadoresMiles, "SEPARADORES_MILES");
        logico(booSigno, "SIGNO");
        logico(booPuntoComa, "PUNTO_COMA");
        entero(lngLongitud, "LONGITUD");
        // 0 also covers a failed read on a new object. A negative length is not replaced by 21; it
        // ends as 0 below.
        if (lngLongitud == 0) lngLongitud = 21;
        lngDecimales = 2;
        logico(booMostrarCero, "MOSTRAR_CERO");
    } else if (g == "NUMERO") {
        logico(booSigno, "SIGNO");
        logico(booSeparadoresMiles, "SEPARADORES_MILES");
        entero(lngLongitud, "LONGITUD");
        logico(booPuntoComa, "PUNTO_COMA");
        logico(booMostrarCero, "MOSTRAR_CERO");
        entero(lngDecimales, "DECIMALES");
    } else if (g == "CODIGO") {
        logico(booCerosDER, "CEROS_DERECHA");
        logico(booCerosIZQ, "CEROS_IZQUIERDA");
        entero(lngLongitud, "LONGITUD");
        logico(booMostrarCero, "MOSTRAR_CERO");
        entero(lngDecimales, "DECIMALES");
    } else if (g == "TEXTO") {
        logico(booMayusculas, "MAYUSCULAS");
        lngLongitud = 0;
        logico(booCualquierCaracter, "CUALQUIER_CARACTER");
        // The flag starts true, so a failed read of its column leads to the conflict check.
        if (!booCualquierCaracter) {
            logico(booAlfabeticos, "ALFABETICOS");
            logico(booDigitos, "DIGITOS");
            logico(booEspacios, "ESPACIOS");
            paso([&] { strOtrosCaracteres = vb::Trim(texto("OTROS_CARACTERES")); });
        } else {
            // Any character leaves no room for character classes: they are checked, not kept.
            bool conflicto = false;
            // Evaluation stops at the first marked option, so the columns after it are not read
            // and cannot fail the load.
            paso([&] {
                conflicto = booValorLogico(texto("ALFABETICOS")) || booValorLogico(texto("DIGITOS")) ||
                            booValorLogico(texto("ESPACIOS")) || !vb::Trim(texto("OTROS_CARACTERES")).empty();
            });
            if (conflicto)
                platform::MsgBox(
                    "Error al cargar el formato de pantalla '" + strFormato + "'\r\nEn un campo del tipo '" +
                        strFormatoGenerico +
                        "' si ha marcado la opción 'Cualquier Caracter', no puede utilizar ninguna de "
                        "las siguientes opciones: 'Alfabetico', 'Digitos', 'Espacios', 'Otros Caracteres'.",
                    platform::Buttons::OK, platform::Icon::Information, "Cargar Formato");
        }
        // Kept untrimmed, so blanks in the column survive.
        paso([&] { strProhibidos = texto("PROHIBIDOS"); });
    } else {
        platform::MsgBox("Formato Genérico desconocido: '" + strFormatoGenerico + "'", platform::Buttons::OK,
                         platform::Icon::Information, "Cargar Formatos");
    }
    if (lngLongitud < 0) lngLongitud = 0;
    return ok;
}

}  // namespace screens
