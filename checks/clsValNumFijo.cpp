/*
 * Checks a number of seven digits and a control letter, with an optional type character in front.
 * strValor trims and fills the text, then Tomar runs Analizar and, if the form is right,
 * Comprobar. Analizar computes the expected letter from the digits, and Comprobar compares it with
 * the last character.
 */
#include "checks/clsValNumFijo.h"

#include "checks/FuncionesBasicas.h"
#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace checks {

namespace {

const std::u32string kLetras = U"ABCDEFGHYJKLMNXPQRSTUVW";

}  // namespace

std::string clsValNumFijo::strCalcularLetra(const std::string& p_strDigitos) {
    // Four fixed digits precede the seven given. The sums of alternate positions, at most 41 and
    // 35, are joined as two-place numbers: 1234567 gives 21 and 20, so 2120, remainder 4 and
    // letter E.
    std::string cifras = "10" + std::string("48") + p_strDigitos;
    int s1 = 0, s2 = 0;
    for (size_t i = 0; i < cifras.size(); ++i) (i % 2 == 0 ? s1 : s2) += cifras[i] - '0';
    std::string v = FuncionesBasicas::strAlinNumeroDer(std::to_string(s1), 2, "0") +
                    FuncionesBasicas::strAlinNumeroDer(std::to_string(s2), 2, "0");
    return vb::toUtf8(kLetras[std::stoi(v) % 23]);
}

void clsValNumFijo::strValor(const std::string& v) {
    platform::trapIgnore([&] {
        std::u32string t = vb::toU32(vb::trimKey(v));
        if (m_booAutoFormato && !t.empty()) {
            // A final digit means the control letter is absent, so the target is one shorter and
            // Analizar still reports error 2. "12L" becomes "0000012L".
            bool finDigito = vb::isDigit(t.back());
            if (vb::isDigit(t.front())) {
                size_t largo = finDigito ? 7 : 8;
                if (t.size() < largo) t.insert(0, largo - t.size(), U'0');
            } else if (t.size() >= 2) {
                // After a type character, zeros go right behind it up to a full entry.
                size_t largo = finDigito ? 8 : 9;
                if (t.size() < largo) t.insert(1, largo - t.size(), U'0');
            }
        }
        m_estado.Tomar(vb::toUtf8(t), [&] {
            m_strTipo.clear();
            m_strLetraControl.clear();
            if (Analizar()) Comprobar();
        });
    });
}

bool clsValNumFijo::Analizar() {
    std::u32string t = vb::toU32(m_estado.strValor());
    // The first character exists because Tomar skips the analysis of an empty value. A non-digit
    // there is taken as the type, whichever it is.
    size_t inicio = vb::isDigit(t[0]) ? 0 : 1;
    std::u32string numero = t.substr(inicio);
    if (numero.size() > 8) {
        m_estado.intError(1);
        return false;
    }
    if (numero.size() < 8) {
        m_estado.intError(2);
        return false;
    }
    for (size_t i = 0; i < 7; ++i) {
        if (!vb::isDigit(numero[i])) {
            m_estado.intError(5);
            return false;
        }
    }
    m_strLetraControl = strCalcularLetra(vb::toUtf8(numero.substr(0, 7)));
    m_strTipo = inicio == 0 ? std::string() : vb::toUtf8(t[0]);
    m_estado.booFormato_Correcto(true);
    return true;
}

bool clsValNumFijo::Comprobar() {
    // A wrong letter sets no error code: the format reads correct and the value does not.
    if (m_estado.booValor_Iniciado() && m_estado.booFormato_Correcto() &&
        vb::Right(m_estado.strValor(), 1) == m_strLetraControl)
        m_estado.booValor_Correcto(true);
    return m_estado.booValor_Correcto();
}

}  // namespace checks
