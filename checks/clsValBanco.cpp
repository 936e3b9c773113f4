/*
 * Pads the account parts as they are set and, on validation, recomputes both control digits from
 * the stored parts and compares them as text.
 */
#include "checks/clsValBanco.h"

#include <algorithm>

#include "runtime/Strings.h"

namespace checks {

namespace {

const int kPesos[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};

bool esCero(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == '0'; });
}

// 11 - (sum mod 11), where 10 gives 1 and 11 gives 0; characters that are not digits count 0.
char digitoControl(const std::string& s, int primerPeso) {
    int suma = 0;
    for (int i = 0; i + primerPeso < 10; ++i) {
        char c = i < static_cast<int>(s.size()) ? s[i] : '0';
        if (c >= '0' && c <= '9') suma += (c - '0') * kPesos[i + primerPeso];
    }
    int d = 11 - suma % 11;
    if (d == 10) d = 1;
    if (d == 11) d = 0;
    return static_cast<char>('0' + d);
}

}  // namespace

std::string clsValBanco::strFormatear(const std::string& v, size_t ancho) {
    std::string t = vb::Trim(v);
    // A value with other characters is kept untouched, so booValidar can refuse it; one too long
    // is not cut.
    if (!vb::isDigits(t)) return v;
    if (t.size() < ancho) t.insert(0, ancho - t.size(), '0');
    return t;
}

// Entity 1234 with branch 5678 sums to 231, a multiple of 11, so the first digit is 0; account
// 1234567890 sums to 280, remainder 5, so the second is 6.
std::string clsValBanco::strCalcularDC() const {
    std::string dc;
    // Starting at weight 2 lines these eight digits up with the last eight weights.
    dc += digitoControl(m_strEntidad + m_strSucursal, 2);
    dc += digitoControl(m_strCuenta, 0);
    return dc;
}

bool clsValBanco::booValidar() const {
    // An account holding anything but digits, or parts of the wrong width, is no account.
    if (m_strEntidad.size() != 4 || m_strSucursal.size() != 4 || m_strDC.size() != 2 || m_strCuenta.size() != 10)
        return false;
    for (const std::string* p : {&m_strEntidad, &m_strSucursal, &m_strDC, &m_strCuenta})
        if (!vb::isDigits(*p)) return false;
    if (esCero(m_strEntidad) || esCero(m_strCuenta)) return false;
    return m_strDC == strCalcularDC();
}

}  // namespace checks
