/*
 * Builds a reference text from a four-character prefix, the clock and random draws. Each read of
 * strValor takes the time and draws again, so a caller that needs the same text twice must keep
 * the returned string.
 */
#include "printmodule/clsReferencia.h"

#include <cmath>

#include "checks/FuncionesBasicas.h"
#include "platform/Clock.h"

namespace printmodule {

clsReferencia::clsReferencia() { strPrefijo("OLM "); }

void clsReferencia::strPrefijo(const std::string& p_strPrefijo) {
    if (p_strPrefijo.empty()) return;
    m_strPrefijo = checks::FuncionesBasicas::strAlinCadenaIzq(p_strPrefijo, 4, " ");
}

void clsReferencia::intLongitud(int16_t p_intLongitud) {
    if (p_intLongitud > 10) m_intLongitud = p_intLongitud;
}

std::string clsReferencia::strCaracterNumero(int32_t p_intNumero) {
    int r = static_cast<int>(std::floor(platform::Rnd() * 10)) % 2;
    // Month 12 gives 'M' (12 % 22) or '7' ('9' less 2), by the draw. Values 22 apart share a
    // letter, so the time can't be read back from the text.
    if (r == 1) return std::string(1, static_cast<char>('A' + p_intNumero % 22));
    return std::string(1, static_cast<char>('9' - p_intNumero % 10));
}

std::string clsReferencia::strCaracterAleatorio() {
    int32_t x = static_cast<int32_t>(std::floor(platform::Rnd() * 1000));
    int32_t y = static_cast<int32_t>(std::floor(platform::Rnd() * 100)) % 10;
    if (y <= 6) return strCaracterNumero(x);
    return std::string(1, static_cast<char>('0' + x % 10));
}

std::string clsReferencia::strValor() const {
    vb::Date ahora = platform::Now();
    std::string anio = strCaracterNumero(ahora.year()), mes = strCaracterNumero(ahora.month()),
                dia = strCaracterNumero(ahora.day()), hora = strCaracterNumero(ahora.hour()),
                minuto = strCaracterNumero(ahora.minute()), segundo = strCaracterNumero(ahora.second());
    std::string texto = m_strPrefijo + segundo + hora + dia + mes + minuto + anio;
    // Prefix and time characters fill positions 1 to 10, so the default length of 13 adds three.
    for (int i = 11; i <= m_intLongitud; ++i) texto += strCaracterAleatorio();
    return texto;
}

}  // namespace printmodule
