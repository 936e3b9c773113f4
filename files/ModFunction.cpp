#include "files/ModFunction.h"

#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "runtime/Strings.h"

namespace files::ModFunction {

std::string strColumnaTexto(int16_t p_intAncho, const std::string& p_strTexto, bool p_booCortar) {
    std::string columna = p_strTexto;
    platform::trapShow(
        "",
        [&] {
            if (p_intAncho < 0) vb::raise(vb::errInvalidCall);
            long n = vb::Len(p_strTexto);
            if (n < p_intAncho)
                columna = p_strTexto + vb::Space(p_intAncho - n);
            else if (n > p_intAncho && p_booCortar)
                columna = vb::Left(p_strTexto, p_intAncho);
        },
        platform::Icon::None);
    return columna;
}

std::string strColumnaNumero(int32_t p_lngNumero, int16_t p_intAncho) {
    std::string columna;
    platform::trapQuiet([&] {
        if (p_intAncho < 0) vb::raise(vb::errInvalidCall);
        std::string texto = p_lngNumero == 0 ? std::string() : std::to_string(p_lngNumero);
        long n = static_cast<long>(texto.size());
        columna = n > p_intAncho ? texto.substr(0, static_cast<size_t>(p_intAncho)) : vb::Space(p_intAncho - n) + texto;
    });
    return columna;
}

}  // namespace files::ModFunction
