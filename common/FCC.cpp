/*
 * Converts amounts, whole numbers, flags, texts, dates and times between typed values and their
 * texts on screen, in the database and in record files. An amount is read by splitting the text
 * into sign, whole part and decimals, forming a Currency and rounding it; writing rounds first and
 * then places the marks. strMEM_PAN, strMEM_BAS and varPAN_MEM choose the conversion by type. Most
 * work runs inside traps, so a failure gives an empty or zero result, and the optional validity
 * flag is only lowered, which means the caller has to set it to true beforehand.
 */
#include "common/FCC.h"

#include <algorithm>

#include "common/UTL_FOR.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "runtime/Error.h"
#include "runtime/Regional.h"
#include "runtime/Strings.h"

namespace FCC {

namespace {

using i128 = __int128;

const std::string kTituloFormatos = "Funciones generales de conversión de formatos";

// A Currency stores four decimals, so requests are held to 0 through 4: -1 becomes 0 and 7 becomes
// 4. The wide parameter lets 16-bit and 32-bit callers use it without a narrowing step of their
// own.
int16_t decimalesValidos(int64_t n) { return static_cast<int16_t>(std::clamp<int64_t>(n, 0, 4)); }

// Standard text functions do not take 128-bit numbers. Digits come out from the right and are
// reversed at the end: -120 is collected as "021-". The remainder of a negative number is
// negative, so the sign is removed digit by digit rather than by negating the whole value.
std::string enteroTexto(i128 v) {
    if (v == 0) return "0";
    bool neg = v < 0;
    std::string s;
    while (v != 0) {
        int d = static_cast<int>(v % 10);
        s += static_cast<char>('0' + (d < 0 ? -d : d));
        v /= 10;
    }
    if (neg) s += '-';
    std::reverse(s.begin(), s.end());
    return s;
}

std::string conCeros(int32_t n, size_t ancho) {
    std::string s = std::to_string(n);
    // Fills on the left: 7 with width 2 gives "07". A number longer than the width is kept whole.
    if (s.size() < ancho) s.insert(0, ancho - s.size(), '0');
    return s;
}

// Ten-thousandths rounded half away from zero to n decimals; only the first dropped digit counts,
// which with four stored decimals is the same thing. The result may leave the amount's range.
i128 redondearRaw(i128 raw, int n) {
    if (n >= 4 || raw == 0) return raw;
    bool neg = raw < 0;
    i128 mag = neg ? -raw : raw;
    // The unit is one step of the last kept decimal. For 12.3456 (raw 123456) and n = 2 it is 100;
    // the first dropped digit is 56 / 10 = 5, so 123400 goes up to 123500, which is 12.35. The
    // early return for n >= 4 keeps the unit at 10 or more, so unidad / 10 cannot be zero.
    i128 unidad = 1;
    for (int i = n; i < 4; ++i) unidad *= 10;
    i128 caida = (mag % unidad) / (unidad / 10);
    mag = mag / unidad * unidad;
    if (caida >= 5) mag += unidad;
    return neg ? -mag : mag;
}

// Rounding up can push an amount past the 64-bit count of a Currency, so this must hold before the
// result is narrowed.
bool enRango(i128 raw) { return raw >= INT64_MIN && raw <= INT64_MAX; }

// Groups a text in threes from its right end with the mark.
std::string agrupar(const std::string& texto, const std::string& marca) {
    // Works on whole characters, so a mark of several bytes is inserted as one piece.
    std::u32string s = vb::toU32(texto), m = vb::toU32(marca), out;
    int contados = 0;
    for (size_t i = s.size(); i-- > 0;) {
        // The mark goes in only when a further character follows a full group, so "123" stays as
        // it is and "1234567" becomes "1.234.567" with a point. All characters count, signs
        // included, so callers pass the digits without a sign.
        if (contados == 3) {
            out.insert(0, m);
            contados = 0;
        }
        out.insert(out.begin(), s[i]);
        ++contados;
    }
    return vb::toUtf8(out);
}

// Digit text as a 32-bit number; empty or too large gives 0.
int32_t parteNumero(const std::string& digitos) {
    // Leading zeros are skipped before the length test, so a long but small number such as
    // "000000000012" still gives 12. At most ten digits reach stoll, which therefore cannot
    // overflow; 2147483648 fits there but not in the result, so it gives 0.
    size_t i = digitos.find_first_not_of('0');
    if (i == std::string::npos || digitos.size() - i > 10) return 0;
    long long v = std::stoll(digitos.substr(i));
    return v > INT32_MAX ? 0 : static_cast<int32_t>(v);
}

void separarFecha(const std::string& texto, int32_t& dia, int32_t& mes, int32_t& anio, bool& conAnio) {
    std::string s = texto;
    bool todoDigitos = vb::isDigits(s);
    // A date typed without marks is cut at fixed places: "010224" becomes "01-02-24" and
    // "01022024" becomes "01-02-2024".
    if (todoDigitos && (s.size() == 6 || s.size() == 8)) s = s.substr(0, 2) + "-" + s.substr(2, 2) + "-" + s.substr(4);
    std::string partes[3];
    int parte = 0;
    // Characters other than digits and the three marks are skipped. The part number stops at 2, so
    // the array is not overrun and a third mark is ignored: the digits after it still go to the
    // year.
    for (char c : s) {
        if (c >= '0' && c <= '9')
            partes[parte] += c;
        else if ((c == '-' || c == '/' || c == '.') && parte < 2)
            ++parte;
    }
    dia = parteNumero(partes[0]);
    mes = parteNumero(partes[1]);
    anio = parteNumero(partes[2]);
    // Noted before the century is added. A missing year reads as 0 and becomes 2000 below, after
    // which it could not be told from a typed "00".
    conAnio = !partes[2].empty();
    // Two-digit years up to 50 belong to the 2000s and the rest to the 1900s: 50 gives 2050 and 51
    // gives 1951.
    if (anio >= 0 && anio <= 50)
        anio += 2000;
    else if (anio >= 51 && anio <= 99)
        anio += 1900;
}

// Lowers the flag and leaves it alone otherwise, so a refusal in one step is not undone by a later
// success. The pointer may be null.
void refusar(bool* p_booValido) {
    if (p_booValido) *p_booValido = false;
}

// OLE Automation type number of a value, for the untreated-type message.
int codigoTipo(const vb::Variant& v) {
    switch (v.type()) {
    case vb::VarType::Empty: return 0;
    case vb::VarType::Null: return 1;
    case vb::VarType::Long: return 3;
    case vb::VarType::Double: return 5;
    case vb::VarType::Currency: return 6;
    case vb::VarType::Date: return 7;
    case vb::VarType::String: return 8;
    case vb::VarType::Object: return 9;
    case vb::VarType::Boolean: return 11;
    }
    return 0;
}

void tipoNoTratable(const std::string& tipo) {
    platform::MsgBox("Variable de tipo no tratable '" + tipo + "'", platform::Buttons::OK, platform::Icon::Information);
}

}  // namespace

// The mark is worked out at the time of the call, so a change in the regional settings applies to
// the next conversion.
std::string Convencion::strMarcaDecimal() const {
    if (marcaImporte == MarcaDecimal::Punto) return ".";
    return marcaImporte == MarcaDecimal::Regional ? vb::regional().decimal : strSeparadorDecimalesPantalla();
}

// ---- Screen marks ---------------------------------------------------------------------------

namespace {
// The screen decimal mark: empty until first read, then ",". Nothing writes another value.
std::string g_strSeparadorDecimales;
}  // namespace

std::string strSeparadorDecimalesPantalla() {
    if (vb::Trim(g_strSeparadorDecimales).empty()) g_strSeparadorDecimales = ",";
    return g_strSeparadorDecimales;
}

// The two marks must differ, so this one is derived from the decimal mark.
std::string strSeparadorMilesPantalla() { return strSeparadorDecimalesPantalla() == "." ? "," : "."; }

// ---- Amounts --------------------------------------------------------------------------------

void voidSepararNumeroEnPartes(const std::string& p_strNumero, const std::string& p_strMarca, std::string& p_strSigno,
                               std::string& p_strEntera, std::string& p_strDecimal, int16_t p_intMaxDecimales) {
    // The parts are cleared outside the trap, so none of them keeps a text from an earlier call.
    p_strSigno.clear();
    p_strEntera.clear();
    p_strDecimal.clear();
    platform::trapShow("Separar Numero en Partes", [&] {
        std::u32string s = vb::toU32(vb::Trim(p_strNumero));
        std::u32string marca = vb::toU32(p_strMarca);
        if (!s.empty() && (s[0] == U'-' || s[0] == U'+')) {
            p_strSigno = s[0] == U'-' ? "-" : "+";
            // The sign is blanked out and the loop then skips it. A sign further inside the text
            // is skipped as well and has no effect.
            s[0] = U' ';
        }
        bool enDecimales = false;
        // Anything that is neither a digit nor the decimal mark is dropped, thousands marks
        // included. "1.234,5" gives "1234" and "5" with a comma as mark, but "1" and "2345" with a
        // point. A mark that is not exactly one character matches nothing, and all digits then go
        // to the whole part.
        for (char32_t c : s) {
            if (vb::isDigit(c))
                (enDecimales ? p_strDecimal : p_strEntera) += static_cast<char>(c);
            else if (marca.size() == 1 && c == marca[0])
                enDecimales = true;
        }
        // A plus sign is the same as none. Missing parts become "0", so ",5" can still be formed
        // into a number.
        if (p_strSigno == "+") p_strSigno.clear();
        if (p_strEntera.empty()) p_strEntera = "0";
        if (p_strDecimal.empty()) p_strDecimal = "0";
        // Extra decimals are cut, not rounded; a limit of 0 or less keeps them all.
        if (p_intMaxDecimales > 0 && p_strDecimal.size() > static_cast<size_t>(p_intMaxDecimales))
            p_strDecimal.resize(static_cast<size_t>(p_intMaxDecimales));
    });
}

vb::Currency curFormarCurrency(const std::string& p_strSigno, const std::string& p_strEntera,
                               const std::string& p_strDecimal, bool* p_booValido) {
    // Stays zero when the number cannot be formed. The trap is the quiet one because this function
    // picks its own box: one text for an amount out of range, the failure's description for the
    // rest.
    vb::Currency result;
    platform::Failure fallo;
    if (!platform::trapQuiet(
            [&] {
                std::string signo = vb::Trim(p_strSigno), entera = vb::Trim(p_strEntera),
                            decimal = vb::Trim(p_strDecimal);
                // The sign goes in before the range test, so the lowest amount is formed too.
                std::string texto = (signo == "-" ? "-" : "") + (entera.empty() ? std::string("0") : entera);
                if (!decimal.empty()) texto += "." + decimal;
                result = vb::Currency::fromDecimalText(texto);
            },
            fallo)) {
        refusar(p_booValido);
        if (fallo.number == vb::errOverflow)
            platform::MsgBox("Importe demasiado grande", platform::Buttons::OK, platform::Icon::Information, "");
        else
            platform::MsgBox(fallo.description, platform::Buttons::OK, platform::Icon::Information, "Formar Currency");
    }
    return result;
}

vb::Currency curRedondear(vb::Currency p_curImporte, int16_t p_intDecimales, bool* p_booValido) {
    // If rounding fails, the amount comes back unrounded with the flag lowered.
    vb::Currency result = p_curImporte;
    if (!platform::trapShow("Redondear", [&] {
            i128 r = redondearRaw(p_curImporte.raw(), decimalesValidos(p_intDecimales));
            // The largest amount, 922337203685477.5807, still fits when rounded to two decimals,
            // but to none it would become 922337203685478 and leave the range.
            if (!enRango(r)) vb::raise(vb::errOverflow);
            result = vb::Currency::fromRaw(static_cast<int64_t>(r));
        }))
        refusar(p_booValido);
    return result;
}

std::string strPonerSeparadoresMiles(const std::string& p_strNumero) {
    std::string result;
    platform::trapShow("Poner Separadores Miles", [&] {
        std::string s = vb::Trim(p_strNumero), signo;
        // The sign is taken off before grouping, as it would count as a character and turn "-123"
        // into "-.123". A plus is dropped for good, while a minus is put back afterwards.
        if (!s.empty() && s[0] == '+')
            s.erase(0, 1);
        else if (!s.empty() && s[0] == '-') {
            signo = "-";
            s.erase(0, 1);
        }
        result = agrupar(vb::Trim(s), strSeparadorMilesPantalla());
        if (!result.empty()) result = signo + result;
    });
    return result;
}

std::string str_currencyMEM_PAN(vb::Currency p_curImporte, bool p_booSeparadorMiles, int16_t p_intDecimales,
                                bool p_booMostrarCero) {
    std::string result;
    platform::trapShow("MEM->PAN (currency)", [&] {
        // Zero is judged before rounding: an amount that rounds to zero is shown as zero.
        if (p_curImporte.raw() == 0 && !p_booMostrarCero) return;
        int n = decimalesValidos(p_intDecimales);
        // Rounded on the wide count, so even the largest amounts round without overflow.
        i128 r = redondearRaw(p_curImporte.raw(), n);
        // Whole part and decimals are taken from the magnitude, so the sign appears once. 1234.5
        // with two decimals and thousands marks gives "1234" and "5000", and then "1.234,50".
        i128 mag = r < 0 ? -r : r;
        std::string entera = enteroTexto(mag / vb::Currency::kScale);
        std::string decimal = enteroTexto(mag % vb::Currency::kScale);
        // Leading zeros of the fraction are lost in the number and must be restored: 0.05 is held
        // as 500, which becomes "0500" and then "05". The remainder has at most four digits, so
        // the count is not negative.
        decimal.insert(0, 4 - decimal.size(), '0');
        if (p_booSeparadorMiles) entera = strPonerSeparadoresMiles(entera);
        // The sign comes from the rounded amount, so -0.004 with two decimals is shown as "0,00"
        // without a minus.
        result = (r < 0 ? "-" : "") + entera;
        if (n > 0) result += strSeparadorDecimalesPantalla() + decimal.substr(0, static_cast<size_t>(n));
    });
    return result;
}

vb::Currency curPAN_MEM(const std::string& p_strTexto, int32_t p_lngDecimales, const Convencion& p_conv,
                        bool* p_booValido) {
    vb::Currency result;
    if (!platform::trapShow("PAN->MEM (currency)", [&] {
            std::string s = vb::Trim(p_strTexto);
            // A blank text is a valid zero; the flag is not lowered.
            if (s.empty()) return;
            std::string signo, entera, decimal;
            // Four decimals are kept for the rounding that follows. With a comma as mark and two
            // decimals, "1.234,567" is formed as 1234.5670 and rounded to 1234.57. Digits after
            // the fourth are cut before rounding and do not influence it.
            voidSepararNumeroEnPartes(s, p_conv.strMarcaDecimal(), signo, entera, decimal, 4);
            // The local flag tells whether forming worked, because curFormarCurrency traps its own
            // failures and returns zero. Without it a refused text would pass as a zero amount.
            bool valido = true;
            vb::Currency importe = curFormarCurrency(signo, entera, decimal, &valido);
            if (valido) importe = curRedondear(importe, decimalesValidos(p_lngDecimales), &valido);
            if (valido)
                result = importe;
            else
                refusar(p_booValido);
        }))
        refusar(p_booValido);
    return result;
}

namespace {
std::string conPuntoDecimal(vb::Currency importe, int32_t decimales) {
    // Written without thousands marks, so the decimal mark is the one thing to replace: 1234.5
    // with two decimals goes from "1234,50" to "1234.50". A zero amount gives an empty text.
    std::string s = str_currencyMEM_PAN(importe, false, decimalesValidos(decimales), false);
    std::string marca = strSeparadorDecimalesPantalla();
    return marca == "." ? s : vb::Replace(s, marca, ".");
}
}  // namespace

std::string str_currencyMEM_BAS(vb::Currency p_curImporte, int32_t p_lngDecimales) {
    return platform::trapShowOr("MEM->BAS (currency)", {},
                                [&]() -> std::string { return conPuntoDecimal(p_curImporte, p_lngDecimales); });
}

std::string str_currencyMEM_FIC(vb::Currency p_curImporte, int32_t p_lngDecimales) {
    return platform::trapShowOr("MEM->FIC (currency)", {},
                                [&]() -> std::string { return conPuntoDecimal(p_curImporte, p_lngDecimales); });
}

vb::Currency currencyBAS_MEM(const std::string& p_strTexto, int32_t p_lngDecimales, bool* p_booValido) {
    vb::Currency result;
    if (!platform::trapShow("(currency) BAS -> MEM", [&] {
            std::string s = vb::trimKey(p_strTexto);
            if (s.empty()) return;
            std::string marca = strSeparadorDecimalesPantalla();
            if (marca != ".") {
                // The screen reader takes a point for a thousands mark and skips it, so "1234.50"
                // would be read as 123450. The last point is therefore turned into the screen mark
                // first.
                size_t p = s.rfind('.');
                if (p != std::string::npos) s.replace(p, 1, marca);
            }
            result = curPAN_MEM(s, p_lngDecimales, Convencion::Pantalla(), p_booValido);
        }))
        refusar(p_booValido);
    return result;
}

std::string strQuitarPuntoDecimal(const std::string& p_strTexto) {
    return platform::trapShowOr("strQuitarPuntoDecimal", {}, [&]() -> std::string {
        // Removes the first point and closes the gap, so "1234.50" becomes "123450"; further
        // points stay.
        size_t p = p_strTexto.find('.');
        return p == std::string::npos ? p_strTexto : p_strTexto.substr(0, p) + p_strTexto.substr(p + 1);
    });
}

// ---- Whole numbers, flags, texts ------------------------------------------------------------

std::string str_longMEM_PAN(int32_t p_lngValor, int32_t p_lngLongitud, bool p_booMostrarCero, bool p_booSeparadorMiles,
                            bool p_booCodigo, bool p_booCerosDerecha, bool p_booCerosIzquierda) {
    std::string result;
    platform::trapShow("LNG->PAN (long)", [&] {
        size_t longitud = p_lngLongitud < 0 ? 0 : static_cast<size_t>(p_lngLongitud);
        // A zero that is not to be shown gives an empty text, even for a code with zero fill.
        if (p_lngValor == 0 && !p_booMostrarCero) return;
        result = std::to_string(p_lngValor);
        if (p_booCodigo && longitud > 0) {
            // A code has a fixed width and no sign. The value is widened before it is negated,
            // because the lowest 32-bit number has no positive counterpart in 32 bits.
            result = std::to_string(p_lngValor < 0 ? -static_cast<int64_t>(p_lngValor) : p_lngValor);
            if (result.size() > longitud) {
                // A code that is too long keeps its first digits: 12345 with length 3 gives "123".
                // Numbers that are not codes are not cut to the length.
                result.resize(longitud);
            } else if (!result.empty()) {
                // 42 with length 5 becomes "00042" on the left or "42000" on the right. With both
                // flags set the left fill already reaches the length, so the right one adds
                // nothing.
                if (p_booCerosIzquierda) result.insert(0, longitud - result.size(), '0');
                if (p_booCerosDerecha) result.append(longitud - result.size(), '0');
            }
        }
        // Grouping comes last, so filled zeros are grouped too: "00042" becomes "00.042".
        if (p_booSeparadorMiles) result = strPonerSeparadoresMiles(result);
    });
    return result;
}

int32_t lngPAN_MEM(const std::string& p_strTexto, const Convencion& p_conv, bool* p_booValido) {
    int32_t result = 0;
    if (!platform::trapShow("PAN->MEM (long)", [&] {
            std::string s = p_strTexto;
            // Under the screen reading "1.234,6" becomes "1234.6" and gives 1235. Under the other
            // one the text goes to Val as it is, where a point is the decimal mark, so "1.234"
            // gives 1.
            if (p_conv.lecturaEntero == Convencion::LecturaEntero::Pantalla) {
                // The screen marks, as the whole number was written: "." groups, "," is the point.
                std::string miles = strSeparadorMilesPantalla(), decimal = strSeparadorDecimalesPantalla();
                std::string leido;
                for (char c : s) {
                    if (miles == std::string(1, c)) continue;
                    leido += decimal == std::string(1, c) ? '.' : c;
                }
                s = leido;
            }
            // Val reads the number at the start of the text and CLng rounds it, halves to the even
            // neighbour. A number too large for 32 bits raises, so the result stays 0 and the flag
            // is lowered.
            result = vb::CLng(vb::Variant(vb::Val(s)));
        }))
        refusar(p_booValido);
    return result;
}

std::string stringBAS_MEM(const std::string& p_strTexto, int32_t p_lngLongitud, const std::string& p_strTipo) {
    std::string result;
    platform::trapShow("(string) BAS -> MEM", [&] {
        result = vb::Trim(p_strTexto);
        // A date is rearranged by strFechaBAS_MEM and its length is not used. Other texts are cut
        // just when the length is 1 or more, and trimmed again because the cut may end on a blank.
        if (vb::trimKey(p_strTipo) == "FEC")
            result = strFechaBAS_MEM(result);
        else if (p_lngLongitud >= 1 && p_lngLongitud < vb::Len(result))
            result = vb::Trim(vb::Left(result, p_lngLongitud));
    });
    return result;
}

int32_t longBAS_MEM(const std::string& p_strTexto, int32_t p_lngLongitud, bool* p_booValido) {
    int32_t result = 0;
    if (!platform::trapShow("(long) BAS -> MEM", [&] {
            // The cut to the length comes before the number is read, so "12345" with length 3
            // gives 123. A blank text gives 0 and is not refused.
            std::string s = stringBAS_MEM(p_strTexto, p_lngLongitud, "TXT");
            if (!s.empty()) result = vb::CLng(vb::Variant(vb::Val(s)));
        }))
        refusar(p_booValido);
    return result;
}

bool booleanBAS_MEM(const std::string& p_strTexto) {
    bool result = false;
    platform::trapShow("(boolean) BAS -> MEM",
                       [&] { result = vb::trimKey(stringBAS_MEM(p_strTexto, 0, "TXT")) == "S"; });
    return result;
}

bool booPAN_MEM(const std::string& p_strTexto) {
    return platform::trapShowOr("PAN->MEM (boolean)", false, [&] { return vb::trimKey(p_strTexto) == "S"; });
}

std::string str_booleanMEM_PAN(bool p_booValor) { return p_booValor ? "S" : "N"; }

namespace {
// Dates and times checked, other texts cut to the length.
bool textoConFormato(std::string& s, int32_t longitud, const std::string& formato) {
    // The answer tells the caller that the text is settled: checked as a date or time, or cut to
    // its length. False means it fits and may still be filled. A date or time that fails its check
    // leaves the text empty and still answers true.
    std::string f = vb::trimKey(formato);
    if (f == "FECHA")
        s = strFechaFormateada(s);
    else if (f == "HORA")
        s = strHoraFormateada(s);
    else if (vb::Len(s) > longitud)
        s = vb::Trim(vb::Left(s, longitud));
    else
        return false;
    return true;
}
}  // namespace

std::string str_stringMEM_PAN(const std::string& p_strTexto, int32_t p_lngLongitud, const std::string& p_strFormato,
                              bool p_booCodigo, bool p_booCerosDerecha, bool p_booCerosIzquierda) {
    std::string result;
    platform::trapShow("MEM->PAN (string)", [&] {
        result = vb::Trim(p_strTexto);
        // With a length below 1 the text is just trimmed and the format is not looked at.
        if (p_lngLongitud < 1 || textoConFormato(result, p_lngLongitud, p_strFormato)) return;
        long falta = p_lngLongitud - vb::Len(result);
        // Fills only codes made of digits: "42" with length 5 and left zeros gives "00042", while
        // "A42" stays as it is. An empty text is excluded so that it does not turn into a row of
        // zeros.
        if (falta > 0 && p_booCodigo && !result.empty() && booTodoNumeros(result)) {
            // One fill only, so the code never passes its length.
            if (p_booCerosIzquierda)
                result.insert(0, static_cast<size_t>(falta), '0');
            else if (p_booCerosDerecha)
                result.append(static_cast<size_t>(falta), '0');
        }
    });
    return result;
}

std::string strPAN_MEM(const std::string& p_strTexto, int32_t p_lngLongitud, const std::string& p_strFormato) {
    std::string result;
    platform::trapShow("PAN->MEM (string)", [&] {
        result = vb::Trim(p_strTexto);
        // The same checks and cut as for showing a text, but without zero fill on the way in.
        if (p_lngLongitud > 0) textoConFormato(result, p_lngLongitud, p_strFormato);
    });
    return result;
}

bool booTodoNumeros(const std::string& p_strTexto) { return vb::hasNoNonDigit(p_strTexto); }

std::string strConversionPuntoSeparadorDecimal(const std::string& p_strTexto) {
    if (p_strTexto.find(',') != std::string::npos) return p_strTexto;
    // A single point is taken for the decimal mark, so "12.5" becomes "12,5", and so does the one
    // in "1.234". Two or more points can only be grouping and are left, as is a text that already
    // has a comma.
    if (std::count(p_strTexto.begin(), p_strTexto.end(), '.') != 1) return p_strTexto;
    return vb::Replace(p_strTexto, ".", ",");
}

std::string strMEM_BAS(const vb::Variant& p_varValor, int32_t p_lngDecimalesLongitud) {
    std::string result;
    platform::trapShow("MEM->BAS", [&] {
        // The second parameter means decimals for an amount and length for a text; for a whole
        // number it has no effect, because the code option is off. Zero numbers give an empty
        // text. Types without a case here show a box and give an empty text as well.
        switch (p_varValor.type()) {
        case vb::VarType::Long:
            result = str_longMEM_PAN(p_varValor.asLong(), p_lngDecimalesLongitud, false, false, false);
            break;
        case vb::VarType::Currency:
            result = str_currencyMEM_BAS(p_varValor.asCurrency(), p_lngDecimalesLongitud);
            break;
        case vb::VarType::String:
            result = str_stringMEM_PAN(p_varValor.asString(), p_lngDecimalesLongitud, "", false, false, false);
            break;
        case vb::VarType::Boolean: result = str_booleanMEM_PAN(p_varValor.asBool()); break;
        default: tipoNoTratable(std::to_string(codigoTipo(p_varValor))); break;
        }
        result = vb::Trim(result);
    });
    return result;
}

std::string strMEM_PAN(const vb::Variant& p_varValor, int32_t p_lngLongitud, int32_t p_lngDecimales,
                       bool p_booMostrarCero, bool p_booCodigo, bool p_booSeparadorMiles,
                       const std::string& p_strFormato, bool p_booCerosIzquierda, int32_t p_lngCerosDerecha) {
    std::string result;
    platform::trapShow("MEM->PAN", [&] {
        // The right-hand fill arrives as a number, and anything other than 0 switches it on.
        bool derecha = p_lngCerosDerecha != 0;
        switch (p_varValor.type()) {
        case vb::VarType::Long:
            result = str_longMEM_PAN(p_varValor.asLong(), p_lngLongitud, p_booMostrarCero, p_booSeparadorMiles,
                                     p_booCodigo, derecha, p_booCerosIzquierda);
            break;
        case vb::VarType::Currency:
            result = str_currencyMEM_PAN(p_varValor.asCurrency(), p_booSeparadorMiles, decimalesValidos(p_lngDecimales),
                                         p_booMostrarCero);
            break;
        case vb::VarType::String:
            result = str_stringMEM_PAN(p_varValor.asString(), p_lngLongitud, p_strFormato, p_booCodigo, derecha,
                                       p_booCerosIzquierda);
            break;
        case vb::VarType::Boolean: result = str_booleanMEM_PAN(p_varValor.asBool()); break;
        default: tipoNoTratable(std::to_string(codigoTipo(p_varValor))); break;
        }
    });
    return result;
}

vb::Variant varPAN_MEM(std::string& p_strTexto, const std::string& p_strTipoMemoria, int32_t p_lngLongitud,
                       int32_t p_lngDecimales, const std::string& p_strFormato, bool p_booPuntoEsComa,
                       int32_t p_lngAdmiteSigno, const Convencion& p_conv) {
    vb::Variant result;
    platform::trapShow("PAN->MEM", [&] {
        // The text is also an output: the caller gets it back trimmed and, for an amount with
        // p_booPuntoEsComa, with a single point turned into a comma.
        p_strTexto = vb::Trim(p_strTexto);
        std::string tipo = vb::trimKey(p_strTipoMemoria);
        // Just -1, the numeric form of a true flag in Visual Basic, allows a sign; 1 does not.
        bool signo = p_lngAdmiteSigno == -1;
        bool valido = true;
        if (tipo == "CUR") {
            if (p_booPuntoEsComa) p_strTexto = strConversionPuntoSeparadorDecimal(p_strTexto);
            vb::Currency c = curPAN_MEM(p_strTexto, p_lngDecimales, p_conv, &valido);
            // Where no sign is allowed, a negative number becomes zero without a message and still
            // counts as valid.
            if (!signo && c < vb::Currency()) c = vb::Currency();
            // A refused number leaves the result Empty, so the caller can tell it from a typed
            // zero.
            if (valido) result = c;
        } else if (tipo == "LNG") {
            int32_t n = lngPAN_MEM(p_strTexto, p_conv, &valido);
            if (!signo && n < 0) n = 0;
            if (valido) result = n;
        } else if (tipo == "STR") {
            result = strPAN_MEM(p_strTexto, p_lngLongitud, p_strFormato);
        } else if (tipo == "BOO") {
            result = booPAN_MEM(p_strTexto);
        } else {
            tipoNoTratable(p_strTipoMemoria);
            result = p_strTexto;
        }
    });
    return result;
}

// ---- Dates and times ------------------------------------------------------------------------

void SepararFecha(const std::string& p_strFecha, int32_t& p_lngDia, int32_t& p_lngMes, int32_t& p_lngAnio) {
    bool conAnio;
    // Set before the trap, so a failure leaves zeros. The year flag is not passed on: "5-3" gives
    // day 5, month 3 and year 2000.
    p_lngDia = p_lngMes = p_lngAnio = 0;
    platform::trapIgnore([&] { separarFecha(p_strFecha, p_lngDia, p_lngMes, p_lngAnio, conAnio); });
}

std::string strCDate(const std::string& p_strFecha) {
    std::string result;
    platform::trapQuiet([&] {
        // The day, month and year are written back at fixed widths, which strFechaMEM_BAS relies
        // on when it takes them by position. A text that is no date gives an empty result.
        if (auto d = vb::parseDate(p_strFecha))
            result = conCeros(d->day(), 2) + "-" + conCeros(d->month(), 2) + "-" + conCeros(d->year(), 4);
    });
    return result;
}

std::string strFechaFormateada(const std::string& p_strFecha) {
    std::string result;
    platform::trapQuiet([&] {
        std::string s = vb::Trim(p_strFecha);
        if (s.empty()) return;
        int32_t d, m, a, d2, m2, a2;
        bool conAnio;
        separarFecha(s, d, m, a, conAnio);
        // A date typed without its year is refused rather than given one.
        if (!conAnio || d < 1 || d > 31 || m < 1 || m > 12 || a < 1 || a > 9999) return;
        std::string fecha = strCDate(conCeros(d, 2) + "/" + conCeros(m, 2) + "/" + conCeros(a, 4));
        // The ranges above still let through a date such as 31-02-2024. The date is therefore
        // parsed and split again, and it counts only if day, month and year come back unchanged;
        // an unreadable date gives day 0 here and fails.
        separarFecha(fecha, d2, m2, a2, conAnio);
        if (d == d2 && m == m2 && a == a2) result = fecha;
    });
    return result;
}

std::string strFechaMEM_BAS(const std::string& p_strFecha) {
    std::string result;
    platform::trapIgnore([&] {
        std::string f = strFechaFormateada(p_strFecha);
        // The checked date has the form dd-mm-yyyy, so its parts sit at fixed places: "01-02-2024"
        // gives "2024-02-01".
        if (!f.empty()) result = vb::Mid(f, 7, 4) + "-" + vb::Mid(f, 4, 2) + "-" + vb::Mid(f, 1, 2);
    });
    return result;
}

std::string strFechaBAS_MEM(const std::string& p_strFecha) {
    std::string result;
    platform::trapIgnore([&] {
        std::string s = vb::Trim(p_strFecha);
        // Takes the parts of yyyy-mm-dd by position and lets strFechaFormateada check them. A text
        // of another length, such as a date followed by a time, gives an empty result.
        if (vb::Len(s) == 10)
            result = strFechaFormateada(vb::Mid(s, 9, 2) + "-" + vb::Mid(s, 6, 2) + "-" + vb::Mid(s, 1, 4));
    });
    return result;
}

std::string strFechaFD_FA(const std::string& p_strFecha) {
    std::string s = vb::Trim(p_strFecha);
    // Just the length is checked, not the date: "01022024" becomes "20240201" and a text of
    // another length gives an empty one.
    if (vb::Len(s) != 8) return {};
    return vb::Mid(s, 5, 4) + vb::Mid(s, 3, 2) + vb::Mid(s, 1, 2);
}

void SepararHora(const std::string& p_strHora, int32_t& p_lngHoras, int32_t& p_lngMinutos, int32_t& p_lngSegundos) {
    std::string partes[3];
    int parte = 0;
    // Works like the date split: characters other than digits and colons are skipped, and a third
    // colon is ignored. Missing parts read as 0.
    for (char c : p_strHora) {
        if (c >= '0' && c <= '9')
            partes[parte] += c;
        else if (c == ':' && parte < 2)
            ++parte;
    }
    p_lngHoras = parteNumero(partes[0]);
    p_lngMinutos = parteNumero(partes[1]);
    p_lngSegundos = parteNumero(partes[2]);
}

std::string strHoraFormateada(const std::string& p_strHora) {
    std::string s = vb::Trim(p_strHora);
    if (s.empty()) return {};
    int32_t h, m, seg;
    SepararHora(s, h, m, seg);
    // "9:5" passes and becomes "09:05:00", while "24:00" is refused with an empty text.
    if (h < 0 || h > 23 || m < 0 || m > 59 || seg < 0 || seg > 59) return {};
    return conCeros(h, 2) + ":" + conCeros(m, 2) + ":" + conCeros(seg, 2);
}

// ---- Record-file readers of the print module ------------------------------------------------

bool booFIC_MEM(const std::string& p_strTexto) {
    std::string s = vb::trimKey(p_strTexto);
    // Record files may mark a yes with "X" as well as "S", unlike the screen and database readers,
    // which accept just "S".
    return s == "S" || s == "X";
}

int32_t lngFIC_MEM(const std::string& p_strTexto) { return lngPAN_MEM(p_strTexto, Convencion::ServiciosImpresion()); }

std::string strFIC_MEM(const std::string& p_strTexto) { return vb::Trim(p_strTexto); }

vb::Currency curFIC_MEM(const std::string& p_strTexto, int32_t p_lngDecimales, bool* p_booValido) {
    return curPAN_MEM(p_strTexto, p_lngDecimales, Convencion::FicheroDatos(), p_booValido);
}

std::string str_AjustarRutaFichero(const std::string& p_strRuta, int32_t p_lngLongitud) {
    // This function has no trap, so an empty path raises to the caller.
    if (p_strRuta.empty()) vb::raise(vb::errInvalidCall);
    // Either folder mark splits the path; the head keeps the one the path uses.
    size_t marca = p_strRuta.find_first_of("\\/");
    std::string separador = marca == std::string::npos ? "\\" : p_strRuta.substr(marca, 1);
    size_t ultima = p_strRuta.find_last_of("\\/");
    std::string nombre = ultima == std::string::npos ? p_strRuta : p_strRuta.substr(ultima + 1);
    // The head is the path up to its first folder mark, that mark and three dots:
    // "C:/datos/informe.txt" gives "C:/...".
    std::string cabeza = p_strRuta.substr(0, marca) + separador + "...";
    long g = p_lngLongitud < 0 ? 0 : p_lngLongitud;
    // The name is tested first because it matters most. For "informe.txt", 11 characters long, a
    // length of 10 gives ten "#" signs.
    if (vb::Len(nombre) > g) return std::string(static_cast<size_t>(g), '#');
    if (vb::Len(p_strRuta) < g) return p_strRuta;
    // Head and name of the example need 6 + 11 = 17 characters. With a length of 15 just the name
    // is returned; with 18 the head is followed by the last 12 characters, giving
    // "C:/.../informe.txt".
    if (vb::Len(cabeza) + vb::Len(nombre) > g) return nombre;
    return cabeza + vb::Right(p_strRuta, g - vb::Len(cabeza));
}

// ---- Money texts by currency code -----------------------------------------------------------

std::string strCurrencyVAL_BAS(vb::Currency p_curImporte, const std::string& p_strMoneda) {
    return platform::trapShowOr(kTituloFormatos + ":strCurrencyVAL_BAS", {}, [&]() -> std::string {
        // The amount is turned into text and read back with the currency code, and that second
        // amount is the one written in database form.
        vb::Currency redondeado = UTL_FOR::curBAS_VAL(vb::Trim(vb::CStr(p_curImporte)), p_strMoneda);
        return UTL_FOR::strFormalizarValorBaseDatos(vb::Trim(vb::CStr(redondeado)));
    });
}

std::string strCurrencyVAL_PAN(vb::Currency p_curImporte, const std::string& p_strMoneda) {
    return platform::trapShowOr(kTituloFormatos + ":strCurrencyVAL_PAN", {}, [&]() -> std::string {
        std::string signo, entera, decimal;
        // The database text has a point as its decimal mark, so it is split there whatever the
        // screen mark is.
        UTL_FOR::voidTrocearNumero(strCurrencyVAL_BAS(p_curImporte, p_strMoneda), signo, entera, decimal, ".");
        // Currency "P" is shown without decimals and the others with two.
        return StrValorPantalla(signo, entera, decimal, p_strMoneda == "P" ? 0 : 2, true);
    });
}

std::string strCurrencyBAS_PAN(const std::string& p_strTexto, const std::string& p_strMoneda) {
    std::string result;
    platform::trapShow(kTituloFormatos + ":strCurrencyBAS_PAN",
                       [&] { result = strCurrencyVAL_PAN(UTL_FOR::curBAS_VAL(p_strTexto, p_strMoneda), p_strMoneda); });
    return result;
}

std::string StrValorPantalla(const std::string& p_strSigno, const std::string& p_strEntera,
                             const std::string& p_strDecimal, int16_t p_intDecimales, bool p_booSeparadorMiles) {
    std::string result;
    platform::trapShow(kTituloFormatos + ":StrValorPantalla", [&] {
        // A sign other than "-" is not shown.
        std::string signo = p_strSigno == "-" ? "-" : "";
        std::string entera = UTL_FOR::strEliminarCerosIzquierda(strCeroSiVacio(p_strEntera));
        std::string enteraVista = p_booSeparadorMiles ? strIncorporarSeparadoresDeMiles(entera, ".") : entera;
        if (p_intDecimales < 1) {
            // A zero is shown as an empty text, here and in the branch with decimals, so a sign
            // cannot end up alone.
            if (vb::Val(entera) != 0) result = signo + enteraVista;
            return;
        }
        std::string decimal = UTL_FOR::strEliminarCerosDerecha(strCeroSiVacio(p_strDecimal));
        if (vb::Val(entera) == 0 && vb::Val(decimal) == 0) return;
        size_t n = static_cast<size_t>(p_intDecimales);
        // The decimals end up at exactly the requested count. "-", "1234" and "5" with two
        // decimals give "-1.234,50"; extra digits are cut, not rounded, so rounding belongs before
        // this call.
        if (decimal.size() > n)
            decimal.resize(n);
        else
            decimal.append(n - decimal.size(), '0');
        result = signo + enteraVista + "," + decimal;
    });
    return result;
}

std::string strCeroSiVacio(const std::string& p_strTexto) {
    std::string s = vb::Trim(p_strTexto);
    // Gives the number steps in StrValorPantalla at least one digit to work on.
    return s.empty() ? "0" : s;
}

std::string strIncorporarSeparadoresDeMiles(const std::string& p_strTexto, const std::string& p_strMarca) {
    // Expects digits without a sign, since agrupar would count the sign as a character;
    // StrValorPantalla adds its sign after the grouping.
    std::string result;
    platform::trapShow(kTituloFormatos + ":strIncorporarSeparadoresDeMiles",
                       [&] { result = agrupar(vb::Trim(p_strTexto), p_strMarca); });
    return result;
}

}  // namespace FCC
