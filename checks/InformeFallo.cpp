#include "checks/InformeFallo.h"

#include "platform/ErrorTrap.h"

namespace checks::InformeFallo {

long Mostrar(const std::string& p_strTitulo) {
    long numero = platform::currentErrorNumber();
    std::string texto = "[" + std::to_string(numero) + "]:" + platform::currentErrorDescription();
    platform::trapIgnore(
        [&] { platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::Critical, p_strTitulo); });
    return numero;
}

}  // namespace checks::InformeFallo
