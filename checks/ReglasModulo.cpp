/*
 * Judges a return's values through free functions that keep no state between calls. The identifier
 * tests put questions to a validator the caller has already loaded; the rest work on texts,
 * numbers and Currency values, whose raw integer counts ten-thousandths. For the percentage boxes
 * the path is curAplicarPorcentaje, rounding to cents, then booImporteEnTolerancia. Each of the
 * box functions stops at the first disagreement in its own order, and reads with at(), so a vector
 * that is too short throws.
 */
#include "checks/ReglasModulo.h"

#include "checks/clsValBanco.h"
#include "checks/clsValNIF.h"
#include "common/FCC.h"
#include "platform/ErrorTrap.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace checks::reglas_modulo {

int16_t intNumeroPalabras(const std::string& p_strTexto) {
    int16_t palabras = 0;
    bool enPalabra = false;
    for (char c : p_strTexto) {
        if (c == ' ' || c == ',') {
            // A separator counts a word only when it ends one: in "Ana, Gil" the comma counts 1,
            // the blank after it nothing, and the return adds the word still open, giving 2.
            if (enPalabra) ++palabras;
            enPalabra = false;
        } else {
            enPalabra = true;
        }
    }
    return static_cast<int16_t>(palabras + (enPalabra ? 1 : 0));
}

bool booNifAceptado(checks::clsValNIF& p_objNif) {
    return p_objNif.booVal_Correcto() && (p_objNif.booPF() || (p_objNif.booPJ() && (p_objNif.booPJComunidadDeBienes() ||
                                                                                    p_objNif.booPJAsociacion())));
}

bool booExtranjero(checks::clsValNIF& p_objNif) {
    return p_objNif.booPFExtranjeroConNie() || p_objNif.booPFExtranjeroConNieNoResidente() ||
           p_objNif.booPFExtranjeroSinNie();
}

int16_t intPalabrasMinimas(bool p_booExtranjero) { return p_booExtranjero ? 2 : 3; }

bool booPeriodoAceptado(const std::string& p_strPeriodo) {
    const double periodo = vb::Val(p_strPeriodo);
    // Compared without cutting decimals, so "2.5" is refused rather than read as 2; a text without
    // a number gives 0 and is refused too.
    return periodo == 1 || periodo == 2 || periodo == 3 || periodo == 4;
}

bool booAnioDatosAceptado(int32_t p_lngAnio, int32_t p_lngEjercicio) {
    // Widened to 64 bits so that subtracting 2 cannot overflow at the low end of the range. For a
    // return of 2024 the data year must be 2022.
    return p_lngAnio <= 0 || static_cast<int64_t>(p_lngAnio) == static_cast<int64_t>(p_lngEjercicio) - 2;
}

vb::Currency curPorcentajePresentado(vb::Currency p_curPorcentaje) {
    return FCC::curRedondear(p_curPorcentaje, kDecimalesPorcentaje);
}

int intPorcentajeFuera(const std::vector<vb::Currency>& p_vecPorcentajes) {
    // 5, 20, 5, 2, 0.5 and 0.25 percent, by the groups' order.
    const vb::Currency minimos[] = {vb::Currency::fromRaw(50000), vb::Currency::fromRaw(200000),
                                    vb::Currency::fromRaw(50000), vb::Currency::fromRaw(20000),
                                    vb::Currency::fromRaw(5000),  vb::Currency::fromRaw(2500)};
    const vb::Currency cien = vb::Currency::fromLong(100);
    // The size is tested first, so a short list is never read past its end. The answer is a
    // position, not a group number: 19.99 in second place gives 1, which kGruposPorcentaje maps to
    // group 2.
    for (size_t i = 0; i < kGruposPorcentaje.size(); ++i)
        if (i >= p_vecPorcentajes.size() || p_vecPorcentajes[i] < minimos[i] || p_vecPorcentajes[i] > cien)
            return static_cast<int>(i);
    return -1;
}

vb::Currency curAplicarPorcentaje(vb::Currency p_curBase, vb::Currency p_curPorcentaje) {
    // Both factors are scaled by 10^4, so their product can exceed 64 bits; 128 bits hold it
    // exactly until the single rounding below.
    __int128 producto = static_cast<__int128>(p_curBase.raw()) * p_curPorcentaje.raw();
    const __int128 divisor = 1000000;  // 10^4 of the second factor's scale and 100 of the percentage
    __int128 cociente = producto / divisor, resto = producto % divisor;
    __int128 doble = (resto < 0 ? -resto : resto) * 2;
    // Division cuts towards zero, so the remainder decides. At 1 percent, raw 150 gives quotient 1
    // and exactly half left over, and goes to 2; raw 50 gives 0 and a half, and stays 0. The sign
    // comes from the product because the quotient may be 0.
    if (doble > divisor || (doble == divisor && (cociente % 2) != 0)) cociente += producto < 0 ? -1 : 1;
    // Tested before the cast, which would otherwise silently give a wrong amount.
    if (cociente > INT64_MAX || cociente < INT64_MIN) vb::raise(vb::errOverflow);
    return vb::Currency::fromRaw(static_cast<int64_t>(cociente));
}

bool booImporteEnTolerancia(vb::Currency p_curDeclarado, vb::Currency p_curCalculado) {
    const vb::Currency centimo = vb::Currency::fromRaw(100);
    // With 50.00 computed, 49.99 and 50.01 are still accepted.
    return !(p_curCalculado - centimo > p_curDeclarado) && !(p_curCalculado + centimo < p_curDeclarado);
}

bool booPartidaLeida(int32_t p_lngPartida) {
    return p_lngPartida >= 1 && (p_lngPartida < 21 || p_lngPartida > 27) && p_lngPartida < 31;
}

int32_t lngPartidaPorcentajeErronea(const std::vector<vb::Currency>& p_vecPorcentajes,
                                    const std::vector<vb::Currency>& p_vecPartidas) {
    // Base and percentage box of each group, by the groups' order.
    const int bases[] = {1, 9, 13, 5, 15, 19}, cajas[] = {2, 10, 14, 6, 16, 20};
    for (size_t i = 0; i < 6; ++i) {
        // Only the comparison is trapped: an overflow in this product goes to the caller. A base
        // of 1000.00 at 5 percent gives 50.00.
        const vb::Currency calculado =
            FCC::curRedondear(curAplicarPorcentaje(p_vecPartidas.at(bases[i]), p_vecPorcentajes.at(i)), 2);
        // An amount the tolerance cannot widen by a cent does not agree.
        const bool acuerdo =
            platform::trapQuietOr(false, [&] { return booImporteEnTolerancia(p_vecPartidas.at(cajas[i]), calculado); });
        // The groups' order is not that of the boxes, so a wrong box 10 is reported before a wrong
        // box 6.
        if (!acuerdo) return cajas[i];
    }
    return 0;
}

int32_t lngPartidaResultadoErronea(const std::vector<vb::Currency>& p_vecPartidas) {
    // Result box, percentage box, deducted box.
    const int resultados[][3] = {{4, 2, 3}, {8, 6, 7}, {12, 10, 11}, {30, 14, 29}, {18, 16, 17}};
    // No cent of tolerance applies here, and a negative result is valid when the subtraction gives
    // one.
    for (const auto& r : resultados)
        if (p_vecPartidas.at(r[0]) != p_vecPartidas.at(r[1]) - p_vecPartidas.at(r[2])) return r[0];
    return 0;
}

int32_t lngPartidaTotalErronea(const std::vector<vb::Currency>& p) {
    // Box 20 enters directly, since its group has no deducted box and no row in the results table.
    vb::Currency suma = p.at(4) + p.at(8) + p.at(12) + p.at(30) + p.at(18) + p.at(20);
    // Only the sum is raised to 0: results of 100 and -250 add up to -150, and box 28 must then
    // hold 0.
    if (suma < vb::Currency()) suma = vb::Currency();
    return p.at(28) != suma ? 28 : 0;
}

vb::Currency curValorNumerico(const std::string& p_strTexto) { return vb::CCur(vb::Val(p_strTexto)); }

vb::Currency curSumaCuenta(const std::string& p_strEntidad, const std::string& p_strSucursal,
                           const std::string& p_strDC, const std::string& p_strCuenta) {
    return curValorNumerico(p_strEntidad) + curValorNumerico(p_strSucursal) + curValorNumerico(p_strDC) +
           curValorNumerico(p_strCuenta);
}

bool booCuentaAceptada(const std::string& p_strEntidad, const std::string& p_strSucursal, const std::string& p_strDC,
                       const std::string& p_strCuenta) {
    return platform::trapQuietOr(false, [&] {
        // A new validator for each call, so no part of an earlier account can remain; all four
        // parts are set before it judges.
        checks::clsValBanco banco;
        banco.strEntidad(p_strEntidad);
        banco.strSucursal(p_strSucursal);
        banco.strDC(p_strDC);
        banco.strCuenta(p_strCuenta);
        return banco.booValidar();
    });
}

vb::Currency curTotalMaximoInternet() { return vb::Currency::fromRaw(999999999999LL); }

bool booTotalCabeEnCodigoBarras(vb::Currency p_curTotal) {
    // After rounding, the raw value is a multiple of 100 and the division loses nothing. Rounding
    // first matters: 9,999,999,999.995 becomes 10,000,000,000.00, which needs thirteen digits and
    // is refused.
    const int64_t centimos = vb::roundHalfAwayFromZero(p_curTotal, 2).raw() / 100;
    return centimos <= 999999999999LL && centimos >= -999999999999LL;
}

}  // namespace checks::reglas_modulo
