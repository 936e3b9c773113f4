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

std::string strCondicionBusqueda(const std::string& p_strTexto, const std::string& p_strCampo, int16_t p_intTipo,
                                 platform::Params& p_parametros) {
    const std::string texto = vb::Trim(p_strTexto);
    const std::string campo = "[" + p_strCampo + "]";
    if (p_intTipo < 0 || p_intTipo > 2) return "0";
    // An empty text is found at the start of any value that is not empty, and equals only an
    // empty one.
    if (texto.empty())
        return p_intTipo == 1 ? "(" + campo + " IS NULL OR Trim(" + campo + ") = '')" : "Trim(" + campo + ") <> ''";
    // The dialect's wildcards in the text stand for themselves.
    std::string patron;
    for (char c : texto) {
        if (c == '*' || c == '?' || c == '#' || c == '[')
            patron += std::string("[") + c + "]";
        else
            patron += c;
    }
    switch (p_intTipo) {
    case 0: p_parametros.add("*" + patron + "*"); return campo + " LIKE ?";
    case 1: p_parametros.add(patron); return "Trim(" + campo + ") LIKE ?";
    default: p_parametros.add(patron + "*"); return "LTrim(" + campo + ") LIKE ?";
    }
}

}  // namespace list
