/*
 * Formats a known amount and reads the decimal separator out of the resulting text; when that is
 * neither a comma nor a dot, or the formatting itself fails, a critical box is shown and the
 * program ends with status 1.
 */
#include "common/UTL_ConfigRegional.h"

#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/SuiteTitle.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"

namespace UTL_ConfigRegional {

void ComprobarConfiguracionRegional() {
    const std::string title = platform::kSuiteTitle;
    std::string separador, error;
    bool ok = platform::trapQuiet(
        [&] {
            // A Currency keeps four decimals in its raw integer, so 32500 is 3.25; the last three
            // characters are then ",25" or ".25", and the first of them is the separator.
            std::string texto = vb::Format(vb::Currency::fromRaw(32500), "#0.00");
            separador = vb::Left(vb::Right(texto, 3), 1);
        },
        error);
    if (!ok) {
        platform::MsgBox("Error al comprobar la configuración regional." + vb::vbCrLf + vb::vbCrLf + error,
                         platform::Buttons::OK, platform::Icon::Critical, title);
        platform::App::instance().exitNow(1);
    }
    if (separador == "," || separador == ".") return;
    platform::MsgBox("Revise la Configuración Regional de su equipo en el Panel de Control." + vb::vbCrLf + vb::vbCrLf +
                         "  Configuración incorrecta del símbolo separador de decimales." + vb::vbCrLf +
                         "  Separador   utilizado: '" + separador + "'" + vb::vbCrLf +
                         "  Separadores admitidos: ',' ó '.'",
                     platform::Buttons::OK, platform::Icon::Critical, title);
    platform::App::instance().exitNow(1);
}

}  // namespace UTL_ConfigRegional
