#pragma once
// The tests by which the print module refuses a return (the grave errors of its run), over values
// already read. The print module applies them to each return of a run, and the main program's
// filing run applies the same ones first, so that no run hands the module a return it would
// refuse. Nothing here reads an object or shows a box; arithmetic beyond the money type's range
// raises (overflow) and is the caller's to trap.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Currency.h"

namespace checks {
class clsValNIF;
}

namespace checks::reglas_modulo {

// Words separated by blanks and commas: runs of separators make no empty word, and a word may
// hold any other character (full stops, hyphens, tabs).
int16_t intNumeroPalabras(const std::string& p_strTexto);

// An identifier the module files: a valid one of a natural person, or of a joint ownership or an
// association. The validator holds the analysed identifier.
bool booNifAceptado(checks::clsValNIF& p_objNif);
// A foreign natural person's identifier (with or without a foreigner's number, or non-resident).
bool booExtranjero(checks::clsValNIF& p_objNif);
// The fewest words the name of a natural person must have: two for a foreigner, three otherwise.
int16_t intPalabrasMinimas(bool p_booExtranjero);

// The period's numeric value is a quarter, 1 to 4 ("2T" is 2).
bool booPeriodoAceptado(const std::string& p_strPeriodo);
// The year of a group's data: not given (0 or less) or two years before the return's.
bool booAnioDatosAceptado(int32_t p_lngAnio, int32_t p_lngEjercicio);

// The decimals with which the data file carries a percentage box.
inline constexpr int16_t kDecimalesPorcentaje = 2;
// A percentage as the data file carries it (rounded half away from zero to its two decimals, as
// the file is written): the value that the model rules, the run's checks and the module judge and
// compute from, whatever decimals the stored value has.
vb::Currency curPorcentajePresentado(vb::Currency p_curPorcentaje);

// The groups that have a percentage ("GP" & group & "_PORCENTAJE"), in the order of the checks.
inline constexpr std::array<int, 6> kGruposPorcentaje = {1, 2, 4, 5, 7, 8};
// The position (from 0) of the first percentage below its group's minimum or above 100; a
// position the list does not reach counts as out of range. -1 when all are in range.
int intPorcentajeFuera(const std::vector<vb::Currency>& p_vecPorcentajes);

// The base times the percentage over 100, exact, rounded half to even at four decimals.
vb::Currency curAplicarPorcentaje(vb::Currency p_curBase, vb::Currency p_curPorcentaje);
// The declared amount lies within one cent of the computed one, both bounds included; raises when
// the computed amount is too near the end of the money range to be widened.
bool booImporteEnTolerancia(vb::Currency p_curDeclarado, vb::Currency p_curCalculado);
// The boxes the arithmetic reads: 1 to 20 and 28 to 30 (21 to 27, 31 and 32 are held as 0).
bool booPartidaLeida(int32_t p_lngPartida);
// The box arithmetic over the six percentages and the boxes (position n holding box n, 33
// positions), one function per step; each answers the box it finds wrong, 0 when none.
// Percentage boxes: base over 100 times the percentage, rounded to cents, within one cent.
int32_t lngPartidaPorcentajeErronea(const std::vector<vb::Currency>& p_vecPorcentajes,
                                    const std::vector<vb::Currency>& p_vecPartidas);
// Group results: the percentage box less the deducted box, exactly.
int32_t lngPartidaResultadoErronea(const std::vector<vb::Currency>& p_vecPartidas);
// The total (box 28): the results added, 0 when the sum is negative.
int32_t lngPartidaTotalErronea(const std::vector<vb::Currency>& p_vecPartidas);

// The numeric value of a text: the number it begins with ("." as decimal point), 0 without one.
vb::Currency curValorNumerico(const std::string& p_strTexto);
// The sum of the numeric values of the four parts of a bank account; the account is checked when
// it is not 0, and it is a bank debit when it is above 0.
vb::Currency curSumaCuenta(const std::string& p_strEntidad, const std::string& p_strSucursal,
                           const std::string& p_strDC, const std::string& p_strCuenta);
// The account validator takes the four parts; a failure of the validator is a refusal.
bool booCuentaAceptada(const std::string& p_strEntidad, const std::string& p_strSucursal, const std::string& p_strDC,
                       const std::string& p_strCuenta);
// The highest total a return filed online without a bank debit may have (99,999,999.99).
vb::Currency curTotalMaximoInternet();
// The total fits the accounting barcode's amount: twelve digits of cents, sign aside, after
// rounding to cents half away from zero as the barcode does (at most 9,999,999,999.99).
bool booTotalCabeEnCodigoBarras(vb::Currency p_curTotal);

}  // namespace checks::reglas_modulo
