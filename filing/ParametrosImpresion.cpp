/*
 * Keeps the print options as texts in one keyed collection, which the constructor fills and both
 * accessors check, so writing a value never adds a key. Loading and saving go through those
 * accessors and move four of the values from and to the INI file, one entry at a time. Options
 * loaded replace the initial values; the other eight keys are not touched by either.
 */
#include "filing/ParametrosImpresion.h"

#include <cmath>
#include <cstdio>

#include "common/B_Utilidades_Comun.h"
#include "common/UTL_FIC.h"
#include "platform/ErrorTrap.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "runtime/Strings.h"

namespace filing {

namespace {

const char* const kSeccion = "OPCIONES IMPRESION";
const char* const kFichero = "OLM.INI";
// Handed to the INI helpers as the folder, while strFicheroOpciones asks the platform for it: a
// change of location concerns both.
const char* const kCarpetaWindows = "($WINDIR)";

}  // namespace

ParametrosImpresion::ParametrosImpresion() {
    // A key left out here is refused by both accessors. Some options start as one blank, which is
    // not equal to the empty text.
    const std::pair<const char*, const char*> iniciales[] = {
        {"LOC", ""},  {"FEC", ""},  {"IMP", ""},  {"INT", "1"}, {"ADM", "1"},  {"FIN", ""},
        {"APL", "N"}, {"DEU", "N"}, {"SUS", " "}, {"COM", " "}, {"PREV", " "}, {"HJS", " "},
    };
    for (const auto& [clave, valor] : iniciales) colParametros.Add(vb::Variant(std::string(valor)), clave);
}

std::string ParametrosImpresion::strValorParametro(const std::string& p_strParametro) const {
    if (!colParametros.Exists(p_strParametro)) {
        platform::MsgBox("No existe la clave: " + p_strParametro, platform::Buttons::OK, platform::Icon::Information,
                         "Get Parametros");
        // The caller cannot tell this answer from a key whose value is empty; only the box shows
        // the difference.
        return {};
    }
    return vb::CStr(colParametros.Item(p_strParametro));
}

void ParametrosImpresion::strValorParametro(const std::string& p_strParametro, const std::string& p_strValor) {
    if (!colParametros.Exists(p_strParametro)) {
        platform::MsgBox("Intentaba insertar una Clave " + p_strParametro + " incorrecta", platform::Buttons::OK,
                         platform::Icon::Information, "Let Parametro");
        return;
    }
    colParametros.ItemRef(p_strParametro) = vb::Variant(p_strValor);
}

std::string ParametrosImpresion::strFicheroOpciones() {
    return UTL_FIC::strComponerRuta(platform::windowsFolder(), kFichero);
}

void ParametrosImpresion::LeerOpcionesImpresion() {
    // Each entry has its own trap. If reading one raises an error, the assignment is not reached
    // and the option keeps its earlier value.
    auto leer = [&](const char* clave, const char* ini, const char* defecto) {
        platform::trapIgnore([&] {
            strValorParametro(clave,
                              B_Utilidades_Comun::strLeerValorINI(kCarpetaWindows, kFichero, kSeccion, ini, defecto));
        });
    };
    leer("LOC", "Localidad", "");
    leer("INT", "Interesado", "1");
    leer("ADM", "Administracion", "1");
    leer("IMP", "Impresora", "");
}

void ParametrosImpresion::GuardarOpcionesImpresion() {
    auto escribir = [&](const char* clave, const char* ini) {
        platform::trapIgnore([&] {
            B_Utilidades_Comun::strEscribirValorINI(kCarpetaWindows, kFichero, kSeccion, ini, strValorParametro(clave));
        });
    };
    escribir("LOC", "Localidad");
    escribir("INT", "Interesado");
    escribir("ADM", "Administracion");
    escribir("IMP", "Impresora");
}

std::string ParametrosImpresion::strNumero(const std::string& p_strTexto) {
    const double n = vb::Val(p_strTexto);
    // Whole numbers are written without an exponent or point, and the limit keeps the cast well
    // within range: "12abc" gives "12", "2.50" goes on to the format below and gives "2.5".
    if (n == std::floor(n) && std::fabs(n) < 1e15) return std::to_string(static_cast<long long>(n));
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.15g", n);
    return texto;
}

}  // namespace filing
