/*
 * Splits a typed number into sign, integer digits, separator and decimal digits in one pass,
 * keeping each part as text, count and double. strValor resets the parts and runs Analizar through
 * Tomar. The format is marked correct only at the very end, so any early return or raised overflow
 * leaves the getters that depend on it at their empty results.
 */
#include "checks/clsValNumero.h"

#include <cmath>
#include <cstdlib>

#include "checks/InformeFallo.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace checks {

namespace {

// The value of a digit text; a value beyond a double is an overflow.
double valorDigitos(const std::string& s) {
    // A part may have no digits, as the decimals of "12" do, and counts as 0.
    if (s.empty()) return 0;
    double d = std::strtod(s.c_str(), nullptr);
    if (std::isinf(d)) vb::raise(vb::errOverflow);
    return d;
}

int16_t contar(int16_t n) {
    // The counters are 16 bits wide, so a longer run of digits raises an overflow instead of
    // wrapping to a negative count.
    if (n == INT16_MAX) vb::raise(vb::errOverflow);
    return static_cast<int16_t>(n + 1);
}

}  // namespace

void clsValNumero::strValor(const std::string& v) {
    m_estado.Tomar(v, [&] {
        Iniciar_Propiedades();
        InformeFallo::booPaso("Analizar", m_estado, [&] { Analizar(); });
    });
}

void clsValNumero::strSeparadores_Decimales_Validos(const std::string& v) {
    if (v == m_strSeparadores_Decimales_Validos) return;
    m_strSeparadores_Decimales_Validos = v;
    m_estado.Reanalizar([&](const std::string& valor) { strValor(valor); });
}

void clsValNumero::Iniciar_Propiedades() {
    m_booTiene_Signo = false;
    m_strSigno = " ";
    m_booPositivo = m_booNegativo = false;
    m_intNum_Ceros_Izquierda = m_intNum_Enteros = 0;
    m_dblValor_Entero = 0;
    m_strValor_Entero.clear();
    m_booEs_Decimal = false;
    m_strSeparador_Decimal = " ";
    m_intNum_Decimales = 0;
    m_dblValor_Decimal = 0;
    m_strValor_Decimal.clear();
    m_booEs_Cero = false;
    m_dblValor_Numerico = 0;
}

void clsValNumero::Analizar() {
    std::u32string texto = vb::toU32(m_estado.strValor());
    std::u32string separadores = vb::toU32(m_strSeparadores_Decimales_Validos);
    m_booPositivo = true;
    m_booNegativo = false;

    size_t pos = 0;
    // Tomar never runs this for an empty text, so the first character exists. A separator in this
    // place, as in ",5", is error 1.
    char32_t primero = texto[0];
    if (!vb::isDigit(primero)) {
        if (primero != U'+' && primero != U'-' && primero != U' ') {
            m_estado.intError(1);
            return;
        }
        m_booTiene_Signo = true;
        m_strSigno = vb::toUtf8(primero);
        if (primero == U'-') {
            m_booPositivo = false;
            m_booNegativo = true;
        }
        pos = 1;
    }

    for (; pos < texto.size(); ++pos) {
        char32_t c = texto[pos];
        // Zeros count as leading only until another digit is stored: "0100" gives one leading zero
        // and the integer text "100".
        if (c == U'0' && m_strValor_Entero.empty()) {
            m_intNum_Ceros_Izquierda = contar(m_intNum_Ceros_Izquierda);
        } else if (vb::isDigit(c)) {
            m_strValor_Entero += static_cast<char>(c);
            m_intNum_Enteros = contar(m_intNum_Enteros);
        } else if (separadores.empty() || separadores.find(c) != std::u32string::npos) {
            m_booEs_Decimal = true;
            m_strSeparador_Decimal = vb::toUtf8(c);
            // The break skips the loop's own increment, so the position is moved past the
            // separator here. A second separator then fails as error 3.
            ++pos;
            break;
        } else {
            m_estado.intError(2);
            return;
        }
    }
    // When the integer part is all zeros, one of them is the number itself: "000" becomes "0" with
    // two leading zeros.
    if (m_intNum_Ceros_Izquierda > 0 && m_strValor_Entero.empty()) {
        m_strValor_Entero = "0";
        m_intNum_Enteros = 1;
        --m_intNum_Ceros_Izquierda;
    }
    m_dblValor_Entero = valorDigitos(m_strValor_Entero);

    for (; pos < texto.size(); ++pos) {
        char32_t c = texto[pos];
        if (!vb::isDigit(c)) {
            m_estado.intError(3);
            return;
        }
        m_strValor_Decimal += static_cast<char>(c);
        m_intNum_Decimales = contar(m_intNum_Decimales);
    }
    m_dblValor_Decimal = valorDigitos(m_strValor_Decimal);
    m_booEs_Cero = m_dblValor_Entero == 0 && m_dblValor_Decimal == 0;
    // The scale uses the digit count, which keeps zeros the double loses: "1,05" is 5 / 100 + 1.
    // More than 308 decimals make the scale infinite.
    double escala = std::pow(10.0, m_intNum_Decimales);
    if (std::isinf(escala)) vb::raise(vb::errOverflow);
    m_dblValor_Numerico = m_dblValor_Decimal / escala + m_dblValor_Entero;
    if (m_booNegativo) m_dblValor_Numerico = -m_dblValor_Numerico;
    m_estado.booFormato_Correcto(true);
    m_estado.booValor_Correcto(true);
}

std::string clsValNumero::strEntero_con_miles(const vb::Variant& p_strSeparador_de_miles) {
    if (!fmt()) return {};
    std::string resultado;
    InformeFallo::booPaso("[ValNumero]strEntero_con_miles", m_estado, [&] {
        std::string separador = ".";
        if (!p_strSeparador_de_miles.isEmpty()) separador = vb::Left(vb::CStr(p_strSeparador_de_miles), 1);
        std::u32string entero = vb::toU32(m_strValor_Entero);
        int n = 0;
        for (auto it = entero.rbegin(); it != entero.rend(); ++it) {
            resultado = vb::toUtf8(*it) + resultado;
            // A mark follows every third digit from the right, so "123456" first becomes
            // ".123.456"; the step after the loop removes the leading one.
            if (++n % 3 == 0) resultado = separador + resultado;
        }
        if (!separador.empty() && vb::Left(resultado, 1) == separador) resultado = vb::Mid(resultado, 2);
    });
    return resultado;
}

}  // namespace checks
