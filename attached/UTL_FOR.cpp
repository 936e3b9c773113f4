/*
 * Converts number texts to whole values, the screen form by way of the stored form, with 0 as the
 * answer to failure.
 */
#include "attached/UTL_FOR.h"

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace attached::UTL_FOR {

namespace {
const std::string kTitulo = "Funciones generales de conversión de formatos";
}

int32_t lngBAS_VAL(std::string p_strValor) {
    return platform::trapShowOr(kTitulo + ":lngBAS_VAL", 0, [&]() -> int32_t {
        std::string texto = vb::Trim(p_strValor);
        // Tested before converting, so "abc" gives 0 without a box.
        if (texto.empty() || !vb::IsNumeric(vb::Variant(texto))) return 0;
        // "8" gives 8.
        return vb::CLng(vb::Variant(texto));
    });
}

double lngPAN_VAL(std::string p_strValor) {
    return platform::trapShowOr(kTitulo + ":lngPAN_VAL", 0.0,
                                [&] { return static_cast<double>(lngBAS_VAL(std::move(p_strValor))); });
}

}  // namespace attached::UTL_FOR
