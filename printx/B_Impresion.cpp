#include "printx/B_Impresion.h"

#include <limits>

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx::B_Impresion {

std::string Alinear(const std::string& p_strAlineacion, const std::string& p_strValor, int32_t p_lngAncho) {
    std::string resultado;
    platform::trapShow("Alinear", [&] {
        std::string codigo = vb::UCase(vb::Trim(p_strAlineacion));
        if (codigo != "D" && codigo != "C" && codigo != "I") return;
        if (p_lngAncho < std::numeric_limits<int16_t>::min() || p_lngAncho > std::numeric_limits<int16_t>::max())
            vb::raise(vb::errOverflow);
        auto ancho = static_cast<int16_t>(p_lngAncho);
        if (codigo == "D") resultado = strAlinearDerecha(p_strValor, ancho);
        else if (codigo == "C") resultado = strCentrar(p_strValor, ancho);
        else resultado = strAlinearIzquierda(p_strValor, ancho);
    });
    return resultado;
}

std::string strAlinearDerecha(const std::string& p_strValor, int16_t p_intAncho) {
    if (p_intAncho < 0) return p_strValor;
    long largo = vb::Len(p_strValor);
    if (largo < p_intAncho) return vb::Space(p_intAncho - largo) + p_strValor;
    return vb::Right(p_strValor, p_intAncho);
}

std::string strAlinearIzquierda(const std::string& p_strValor, int16_t p_intAncho) {
    if (p_intAncho < 0) return p_strValor;
    long largo = vb::Len(p_strValor);
    if (largo < p_intAncho) return p_strValor + vb::Space(p_intAncho - largo);
    return vb::Left(p_strValor, p_intAncho);
}

std::string strCentrar(const std::string& p_strValor, int16_t p_intAncho) {
    if (p_intAncho < 0) return p_strValor;
    long largo = vb::Len(p_strValor);
    if (largo >= p_intAncho) return vb::Left(p_strValor, p_intAncho);
    long d = p_intAncho - largo;
    // d / 2 rounded half to even: 1 gives 0, 3 gives 2, 5 gives 2.
    long h = vb::CLng(vb::Variant(d / 2.0));
    return vb::Space(d - h) + p_strValor + vb::Space(h);
}

}  // namespace printx::B_Impresion
