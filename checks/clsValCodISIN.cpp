#include "checks/clsValCodISIN.h"

#include "runtime/Strings.h"

namespace checks {

namespace {

// A letter's value, "10" for A to "35" for Z, either case; empty for anything else.
std::string strLetraANumero(char32_t c) {
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    if (c < U'A' || c > U'Z') return {};
    return std::to_string(static_cast<int>(c) - 55);
}

}  // namespace

bool clsValCodISIN::booFmtCorrecto() const { return vb::Len(m_strValor) == 12; }

std::string clsValCodISIN::strNumeroControl() const {
    if (!booFmtCorrecto()) return {};
    std::u32string codigo = vb::toU32(m_strValor);
    std::string cifras;
    for (size_t i = 0; i < 11; ++i) {
        if (vb::isDigit(codigo[i]))
            cifras += static_cast<char>(codigo[i]);
        else
            cifras += strLetraANumero(codigo[i]);
    }
    int suma = 0, factor = 2;
    for (auto it = cifras.rbegin(); it != cifras.rend(); ++it) {
        int producto = (*it - '0') * factor;
        suma += producto / 10 + producto % 10;
        factor = 3 - factor;
    }
    return std::to_string((10 - suma % 10) % 10);
}

bool clsValCodISIN::booValCorrecto() const {
    if (!booFmtCorrecto()) return false;
    std::u32string codigo = vb::toU32(m_strValor);
    if (strLetraANumero(codigo[0]).empty() || strLetraANumero(codigo[1]).empty()) return false;
    // Any other character of the body adds nothing to the digits and the check goes on.
    return vb::toUtf8(codigo[11]) == strNumeroControl();
}

}  // namespace checks
