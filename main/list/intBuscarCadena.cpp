#include "main/list/intBuscarCadena.h"

#include "runtime/Strings.h"

namespace list {

int16_t intBuscarCadena(const std::string& p_strTexto, const std::string& p_strValor, int16_t p_intTipo) {
    std::string texto = vb::trimKey(p_strTexto);
    std::string valor = vb::trimKey(p_strValor);
    long posicion = vb::InStr(valor, texto);
    switch (p_intTipo) {
    case 0: return static_cast<int16_t>(posicion);
    case 1: return texto == valor ? 1 : 0;
    case 2: return posicion == 1 ? 1 : 0;
    default: return 0;
    }
}

}  // namespace list
