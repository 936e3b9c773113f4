/*
 * Wraps the shared character conversions for this module and builds its version text. The OEM form
 * is made from the text that the capitals conversion has already rewritten, so a failure there
 * ends it with an empty result.
 */
#include "printmodule/FuncionesBasicas.h"

#include "checks/FuncionesBasicas.h"
#include "common/FuncionesBasicas.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace printmodule::FuncionesBasicas {

bool booConvertir_Cadena_HOST_Mayusculas(std::string& p_strTexto) {
    // The leading "::" is needed: without it the name would mean this namespace itself.
    return platform::trapQuietOr(
        false, [&] { return ::FuncionesBasicas::booConvertir_Cadena_HOST(p_strTexto, false, false, false, true); });
}

std::string strConvertir_Cadena_HOST_OEM(std::string& p_strTexto) {
    if (!booConvertir_Cadena_HOST_Mayusculas(p_strTexto)) return {};
    return checks::FuncionesBasicas::strAnsiToOem(p_strTexto);
}

std::string strVersionPrograma(printmod::clsGestorParametros& p_GestorParametros, const std::string& p_strSufijo) {
    std::string texto;
    platform::trapIgnore([&] {
        const platform::App& app = platform::App::instance();
        std::string bandera = p_GestorParametros.BooOlm() ? "1" : "2";
        // Version 1.2 with revision 0, OLM on and suffix "AB" gives "V1.2 1-AB"; revision 3 would
        // give "V1.2.3 1-AB".
        std::string sufijo = vb::Trim(p_strSufijo).empty() ? std::string() : "-" + p_strSufijo;
        texto = "V" + std::to_string(app.major()) + "." + std::to_string(app.minor());
        if (app.revision() > 0) texto += "." + std::to_string(app.revision());
        texto += " " + bandera + sufijo;
    });
    return texto;
}

}  // namespace printmodule::FuncionesBasicas
