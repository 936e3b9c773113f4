#pragma once
// Value conversions between the layers of the suite: BAS (database text), MEM (value in
// memory), PAN (screen text), FIC (file text). Amounts, whole numbers, flags, texts, dates and
// times. Screen texts use "," as decimal mark and "." as thousands mark whatever the regional
// settings say; where a component reads typed texts otherwise, it passes a Convencion.
//
// Every conversion traps its own failures: a box with the failure's description under the
// operation's title, then the caller gets a result. Amount and whole-number readers that refuse
// a value beyond its type's range say so through their optional validity output.
#include <cstdint>
#include <string>

#include "runtime/Currency.h"
#include "runtime/Variant.h"

namespace FCC {

// How a component reads the texts typed on its screens.
struct Convencion {
    // Decimal mark of a typed amount: the fixed screen mark (","), the regional one, or the "."
    // that the print module's data file always writes.
    enum class MarcaDecimal { Pantalla, Regional, Punto };
    // A typed whole number: by the screen marks ("." groups, "," is the decimal mark) or by the
    // run-time's numeric reading ("." is the decimal point, reading stops at the first other
    // character).
    enum class LecturaEntero { Pantalla, Val };

    MarcaDecimal marcaImporte = MarcaDecimal::Pantalla;
    LecturaEntero lecturaEntero = LecturaEntero::Pantalla;

    // The main program, the object manager, the SQL generator and the screens component.
    static Convencion Pantalla() { return {}; }
    // The print module and its services: amounts by the regional decimal mark, whole numbers by
    // the run-time's reading.
    static Convencion ServiciosImpresion() { return {MarcaDecimal::Regional, LecturaEntero::Val}; }
    // The print module's data file: "." as the decimal mark whatever the regional settings.
    static Convencion FicheroDatos() { return {MarcaDecimal::Punto, LecturaEntero::Val}; }

    // The decimal mark a typed amount is split at.
    std::string strMarcaDecimal() const;
};

// ---- Screen marks --------------------------------------------------------------------------

std::string strSeparadorDecimalesPantalla();
std::string strSeparadorMilesPantalla();

// ---- Amounts -------------------------------------------------------------------------------

// Splits a number text into sign ("" or "-"), integer digits and decimal digits (each at least
// "0"); every character but the digits and the first decimal mark is skipped. With a maximum
// above 0 the decimal digits are cut (not rounded) to that many.
void voidSepararNumeroEnPartes(const std::string& p_strNumero, const std::string& p_strMarca, std::string& p_strSigno,
                               std::string& p_strEntera, std::string& p_strDecimal, int16_t p_intMaxDecimales);
// Sign, integer digits and decimal digits into an amount. A value beyond the amount's range is
// refused ("Importe demasiado grande"): the result is then 0 and *p_booValido false.
vb::Currency curFormarCurrency(const std::string& p_strSigno, const std::string& p_strEntera,
                               const std::string& p_strDecimal, bool* p_booValido = nullptr);
// Half away from zero to 0..4 decimals. A result beyond the range is refused: the amount comes
// back unrounded and *p_booValido false.
vb::Currency curRedondear(vb::Currency p_curImporte, int16_t p_intDecimales, bool* p_booValido = nullptr);
// Integer digits, optionally signed, grouped in threes with the screen thousands mark.
std::string strPonerSeparadoresMiles(const std::string& p_strNumero);

// Amount to screen text: rounded to 0..4 decimals; an amount that rounds to zero is the empty
// text unless zero is to be shown.
std::string str_currencyMEM_PAN(vb::Currency p_curImporte, bool p_booSeparadorMiles, int16_t p_intDecimales,
                                bool p_booMostrarCero);
// Typed amount text to an amount rounded to the decimals; a refused text gives 0 and
// *p_booValido false.
vb::Currency curPAN_MEM(const std::string& p_strTexto, int32_t p_lngDecimales,
                        const Convencion& p_conv = Convencion::Pantalla(), bool* p_booValido = nullptr);
// Amount to database and file text: "." as mark, no grouping, zero as the empty text.
std::string str_currencyMEM_BAS(vb::Currency p_curImporte, int32_t p_lngDecimales);
std::string str_currencyMEM_FIC(vb::Currency p_curImporte, int32_t p_lngDecimales);
// Database text to amount: the last "." is the decimal point.
vb::Currency currencyBAS_MEM(const std::string& p_strTexto, int32_t p_lngDecimales, bool* p_booValido = nullptr);
// An amount text written with two decimals, without its first ".".
std::string strQuitarPuntoDecimal(const std::string& p_strTexto);

// ---- Whole numbers, flags, texts -----------------------------------------------------------

// Whole number to text. With code on and a length of 1 or more the digits lose their sign and
// are cut or filled with "0" to the length (in front with zeros on the left, else behind with
// zeros on the right). The short form (value, length, show zero, grouping, fill) fills in front.
std::string str_longMEM_PAN(int32_t p_lngValor, int32_t p_lngLongitud, bool p_booMostrarCero, bool p_booSeparadorMiles,
                            bool p_booCodigo, bool p_booCerosDerecha = false, bool p_booCerosIzquierda = true);
// Typed whole number, rounded half to even; beyond 32 bits the result is 0 and *p_booValido false.
int32_t lngPAN_MEM(const std::string& p_strTexto, const Convencion& p_conv = Convencion::Pantalla(),
                   bool* p_booValido = nullptr);
std::string stringBAS_MEM(const std::string& p_strTexto, int32_t p_lngLongitud, const std::string& p_strTipo);
int32_t longBAS_MEM(const std::string& p_strTexto, int32_t p_lngLongitud, bool* p_booValido = nullptr);
bool booleanBAS_MEM(const std::string& p_strTexto);
bool booPAN_MEM(const std::string& p_strTexto);
std::string str_booleanMEM_PAN(bool p_booValor);
// Text to screen or database text: dates and times checked, cut to the length, and all-digit
// codes filled with "0" to the length once (in front with zeros on the left, else behind).
std::string str_stringMEM_PAN(const std::string& p_strTexto, int32_t p_lngLongitud, const std::string& p_strFormato,
                              bool p_booCodigo, bool p_booCerosDerecha, bool p_booCerosIzquierda);
std::string strPAN_MEM(const std::string& p_strTexto, int32_t p_lngLongitud, const std::string& p_strFormato);
bool booTodoNumeros(const std::string& p_strTexto);
// A typed amount with one "." and no "," gets that "." as decimal comma.
std::string strConversionPuntoSeparadorDecimal(const std::string& p_strTexto);

// Memory value to database text by its type.
std::string strMEM_BAS(const vb::Variant& p_varValor, int32_t p_lngDecimalesLongitud);
// Memory value to screen text by its type.
std::string strMEM_PAN(const vb::Variant& p_varValor, int32_t p_lngLongitud, int32_t p_lngDecimales,
                       bool p_booMostrarCero, bool p_booCodigo, bool p_booSeparadorMiles,
                       const std::string& p_strFormato, bool p_booCerosIzquierda, int32_t p_lngCerosDerecha);
// Screen text (trimmed in place) to a value of the memory type. A refused amount or whole
// number gives Empty.
vb::Variant varPAN_MEM(std::string& p_strTexto, const std::string& p_strTipoMemoria, int32_t p_lngLongitud,
                       int32_t p_lngDecimales, const std::string& p_strFormato, bool p_booPuntoEsComa,
                       int32_t p_lngAdmiteSigno, const Convencion& p_conv = Convencion::Pantalla());

// ---- Dates and times -----------------------------------------------------------------------

// Day, month and year of a date text; two-digit years 0-50 are 2000-2050, 51-99 1951-1999.
void SepararFecha(const std::string& p_strFecha, int32_t& p_lngDia, int32_t& p_lngMes, int32_t& p_lngAnio);
// A calendar date text, day first, as "DD-MM-YYYY"; anything else gives the empty text.
std::string strCDate(const std::string& p_strFecha);
// A typed date checked against the calendar as "DD-MM-YYYY"; a date without a year, or one
// the calendar lacks, gives the empty text.
std::string strFechaFormateada(const std::string& p_strFecha);
std::string strFechaMEM_BAS(const std::string& p_strFecha);  // "YYYY-MM-DD"
std::string strFechaBAS_MEM(const std::string& p_strFecha);  // "DD-MM-YYYY"
// DDMMYYYY to YYYYMMDD.
std::string strFechaFD_FA(const std::string& p_strFecha);
void SepararHora(const std::string& p_strHora, int32_t& p_lngHoras, int32_t& p_lngMinutos, int32_t& p_lngSegundos);
// A typed time as "HH:MM:SS", or the empty text.
std::string strHoraFormateada(const std::string& p_strHora);

// ---- Record-file readers of the print module -----------------------------------------------

bool booFIC_MEM(const std::string& p_strTexto);
int32_t lngFIC_MEM(const std::string& p_strTexto);
std::string strFIC_MEM(const std::string& p_strTexto);
// "." read as the decimal mark whatever the region (the data file always writes it); a text beyond the amount's range
// gives 0 and *p_booValido false.
vb::Currency curFIC_MEM(const std::string& p_strTexto, int32_t p_lngDecimales, bool* p_booValido = nullptr);
// A path fitted into a printed field of the greatest length.
std::string str_AjustarRutaFichero(const std::string& p_strRuta, int32_t p_lngLongitud);

// ---- Money texts by currency code ("E" euros: 2 decimals; "P" pesetas: none; else whole
// units shown with two decimals) -------------------------------------------------------------

// "." as mark, only significant decimals, "0" for zero.
std::string strCurrencyVAL_BAS(vb::Currency p_curImporte, const std::string& p_strMoneda);
std::string strCurrencyVAL_PAN(vb::Currency p_curImporte, const std::string& p_strMoneda);
std::string strCurrencyBAS_PAN(const std::string& p_strTexto, const std::string& p_strMoneda);
// Screen text from sign, whole and decimal parts; the decimals are cut or filled to n.
std::string StrValorPantalla(const std::string& p_strSigno, const std::string& p_strEntera,
                             const std::string& p_strDecimal, int16_t p_intDecimales, bool p_booSeparadorMiles);
std::string strCeroSiVacio(const std::string& p_strTexto);
std::string strIncorporarSeparadoresDeMiles(const std::string& p_strTexto, const std::string& p_strMarca);

}  // namespace FCC

// The filing manager calls its money texts through the number-format module.
namespace UTL_FOR {
using FCC::strCeroSiVacio;
using FCC::strCurrencyBAS_PAN;
using FCC::strCurrencyVAL_BAS;
using FCC::strCurrencyVAL_PAN;
using FCC::strIncorporarSeparadoresDeMiles;
using FCC::StrValorPantalla;
}  // namespace UTL_FOR
