/*
 * Checks a trimmed number against the table row that lists the trimmed country code, first for
 * digits where the row asks for them, then for length. Each code stands in one row, so the first
 * match decides. Codes compare exactly, so "dk" or a country outside the table gives false.
 */
#include "checks/ClsValNifIntra.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "runtime/Strings.h"

namespace checks {

namespace {

struct Pais {
    std::vector<std::string> codigos;
    bool soloDigitos;
    std::vector<long> longitudes;
};

const std::vector<Pais>& tablaPaises() {
    static const std::vector<Pais> tabla = {
        {{"DK", "FI", "LU", "SI", "HU", "MT"}, true, {8}},
        {{"CZ"}, true, {8, 9, 10}},
        {{"IE"}, false, {8}},
        {{"AT", "CY"}, false, {9}},
        {{"DE", "EL", "PT", "EE"}, true, {9}},
        {{"BG"}, true, {9, 10}},
        {{"LT"}, true, {9, 12}},
        {{"PL", "SK", "BE"}, true, {10}},
        {{"RO"}, true, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {{"FR"}, false, {11}},
        {{"IT", "LV"}, true, {11}},
        {{"NL"}, false, {12}},
        {{"SE"}, true, {12}},
        {{"GB"}, false, {5, 9, 12}},
    };
    return tabla;
}

}  // namespace

bool ClsValNifIntra::booValidarNifIntracomunitario() const {
    std::string numero = vb::Trim(m_strNifIntraComunitario);
    std::string pais = vb::Trim(m_strCodPais);
    for (const Pais& fila : tablaPaises()) {
        if (std::find(fila.codigos.begin(), fila.codigos.end(), pais) == fila.codigos.end()) continue;
        if (fila.soloDigitos && !vb::hasNoNonDigit(numero)) return false;
        // An empty number is refused here, since no row lists length 0. For BG, "123456789" passes
        // with 9 and "12345678" fails with 8.
        long largo = vb::Len(numero);
        return std::find(fila.longitudes.begin(), fila.longitudes.end(), largo) != fila.longitudes.end();
    }
    return false;
}

}  // namespace checks
