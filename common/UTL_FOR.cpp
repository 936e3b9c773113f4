/*
 * Takes number texts apart into sign, whole digits and decimal digits, and puts such parts
 * together again as a Currency amount. curBAS_VAL runs the full path: strFormalizarValorBaseDatos
 * brings the text to a plain form with a dot, voidTrocearNumero splits it, and curCrearCurrency
 * joins the parts after strRedondearDecimales has rounded the decimals. voidTrocearNumeroTecleado
 * stands apart and splits a text while guessing its decimal mark.
 */
#include "common/UTL_FOR.h"

#include <cstdlib>

#include "platform/ErrorTrap.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace UTL_FOR {

namespace {
const std::string kTitulo = "Funciones generales de conversión de formatos";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A digit text read as a whole number; anything but digits is a type mismatch.
double wholeNumber(const std::string& digits) {
    // strtod would read "12a" as 12 and an empty text as 0, so both are refused first. With digits
    // alone, the locale's decimal separator plays no part.
    if (digits.empty()) vb::raise(vb::errTypeMismatch);
    for (char c : digits)
        if (!isDigit(c)) vb::raise(vb::errTypeMismatch);
    return std::strtod(digits.c_str(), nullptr);
}
}  // namespace

std::string strEliminarCaracteresNoNumericos(const std::string& p_strTexto) {
    std::string out;
    platform::trapShow(kTitulo + ":strEliminarCaracteresNoNumericos", [&] {
        for (char c : p_strTexto)
            if (isDigit(c)) out += c;
        // A text without digits becomes "0", so the callers have a digit to work with.
        if (out.empty()) out = "0";
    });
    return out;
}

// The zeros go in one pass, not one call per zero.
std::string strEliminarCerosIzquierda(const std::string& p_strTexto) {
    // Testing i + 1 spares the last character: "007" gives "7" and "000" gives "0". An empty text
    // stays empty.
    size_t i = 0;
    while (i + 1 < p_strTexto.size() && p_strTexto[i] == '0') ++i;
    return p_strTexto.substr(i);
}

std::string strEliminarCerosDerecha(const std::string& p_strTexto) {
    size_t n = p_strTexto.size();
    while (n > 1 && p_strTexto[n - 1] == '0') --n;
    return p_strTexto.substr(0, n);
}

// The double holds powers beyond the 32-bit range. Exponent 0 gives 1, so rounding to no decimals
// divides by 1; a negative exponent gives 0, not a fraction.
double lngPotencia(int32_t p_lngBase, int16_t p_intExponente) {
    double result = 0;
    platform::trapShow(kTitulo + ":lngPotencia", [&] {
        if (p_intExponente < 0) {
            result = 0;
            return;
        }
        result = 1;
        for (int i = 0; i < p_intExponente; ++i) result *= p_lngBase;
    });
    return result;
}

// The digits are read as a real number, not a 32-bit one, so long digit texts round too.
double strRedondearDecimales(const std::string& p_strDecimales, int16_t p_intDecimales) {
    // The result is a fraction: "125" at two places keeps "12", the first digit cut off is 5, and
    // 13 / 100 gives 0.13. "996" gives 100 / 100 = 1, a carry that curCrearCurrency adds to the
    // whole part.
    return platform::trapShowOr(kTitulo + ":strRedondearDecimales", 0, [&]() -> double {
        long len = static_cast<long>(p_strDecimales.size());
        long n = p_intDecimales;
        double h;
        if (len == n) {
            h = n == 0 ? 0 : wholeNumber(p_strDecimales);
        } else if (len < n) {
            // Missing places are filled on the right, as these digits follow the decimal mark: "5"
            // at two places is 50 hundredths.
            h = wholeNumber(p_strDecimales + std::string(static_cast<size_t>(n - len), '0'));
        } else {
            h = n < 1 ? 0 : wholeNumber(p_strDecimales.substr(0, static_cast<size_t>(n)));
            std::string rest = p_strDecimales.substr(static_cast<size_t>(n < 0 ? 0 : n));
            // Called only to refuse a non-digit in the part cut off. Rounding looks at the first
            // of these digits alone, so "1249" at two places stays 12.
            wholeNumber(rest);
            if (rest[0] >= '5') h += 1;
        }
        return h / lngPotencia(10, p_intDecimales);
    });
}

vb::Currency curCrearCurrency(const std::string& p_strSigno, const std::string& p_strEntera,
                              const std::string& p_strDecimal, const std::string& p_strMoneda) {
    vb::Currency result;
    platform::trapShow(kTitulo + ":curCrearCurrency", [&] {
        int16_t n = p_strMoneda == "E" ? 2 : 0;
        vb::Currency entero;
        std::string e = vb::Trim(p_strEntera);
        // With a trap of its own, a whole part that cannot be read shows a box and the decimals
        // are still worked out.
        platform::trapShow(kTitulo + ":curCrearCurrency", [&] {
            if (!e.empty()) entero = vb::Currency::fromDecimalText(e);
        });
        vb::Currency decimal = vb::Currency::fromDouble(strRedondearDecimales(p_strDecimal, n));
        result = entero + decimal;
        // The sign comes last so that it covers both parts: "-", "3" and "25" with "E" give -3.25,
        // whereas -3 plus 0.25 would give -2.75.
        if (p_strSigno == "-") result = -result;
    });
    return result;
}

void voidTrocearNumero(const std::string& p_strNumero, std::string& p_strSigno, std::string& p_strEntera,
                       std::string& p_strDecimal, const std::string& p_strMarca) {
    platform::trapShow(kTitulo + ":voidTrocearNumero", [&] {
        p_strSigno = "+";
        p_strEntera = "0";
        p_strDecimal = "0";
        std::string s = vb::Trim(p_strNumero);
        if (s.empty()) return;
        if (s[0] == '+' || s[0] == '-') {
            p_strSigno = std::string(1, s[0]);
            s = vb::Trim(" " + s.substr(1));
        }
        // Each character is compared with the whole mark, so only a one-character mark is found.
        size_t p = std::string::npos;
        // The last mark divides the number, and other separators go with the non-digits:
        // "1.234,50" with "," gives "1234" and "5". Zeros right after the mark are kept, so "3,05"
        // gives "05".
        if (p_strMarca.size() == 1) p = s.rfind(p_strMarca[0]);
        std::string entera, decimal = "0";
        if (p == std::string::npos) {
            entera = s;
        } else {
            entera = "0" + s.substr(0, p);
            decimal = s.substr(p + 1) + "0";
        }
        p_strEntera = strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(entera));
        p_strDecimal = strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(decimal));
    });
}

void voidTrocearNumeroTecleado(const std::string& p_strNumero, std::string& p_strSigno, std::string& p_strEntera,
                               std::string& p_strDecimal) {
    platform::trapShow(kTitulo + ":voidTrocearNumero", [&] {
        std::string s = vb::Trim(p_strNumero);
        // Unlike in voidTrocearNumero, absent parts stay empty and zeros are kept: "1,50" gives no
        // sign, "1" and "50".
        p_strSigno.clear();
        p_strEntera.clear();
        p_strDecimal.clear();
        if (s.empty()) return;
        char marca = ',';
        // A comma wins as the mark; a dot counts only when it is the single one: "1.5" gives "1"
        // and "5", while "1.234.567" is all whole digits.
        if (s.find(',') == std::string::npos) {
            size_t dots = 0;
            for (char c : s) dots += c == '.';
            if (dots == 1) marca = '.';
        }
        if (s[0] == '+' || s[0] == '-') p_strSigno = std::string(1, s[0]);
        bool enDecimales = false;
        for (char c : s) {
            if (c == marca)
                enDecimales = true;
            else if (isDigit(c))
                (enDecimales ? p_strDecimal : p_strEntera) += c;
        }
    });
}

std::string strFormalizarValorBaseDatos(const std::string& p_strNumero) {
    std::string result = "0";
    platform::trapShow(kTitulo + ":strFormalizarValorBaseDatos", [&] {
        std::string s = vb::Trim(p_strNumero);
        if (s.empty()) return;
        std::string signo;
        if (s[0] == '-' || s[0] == '+') {
            if (s[0] == '-') signo = "-";
            s = vb::Trim(" " + s.substr(1));
            if (s.empty()) return;
        }
        size_t p = std::string::npos;
        // The last character that is not a digit counts as the decimal mark, whichever it is:
        // "1.234,50" gives "1234.5", and "1.234" stays "1.234" instead of becoming 1234.
        for (size_t i = s.size(); i-- > 0;)
            if (!isDigit(s[i])) {
                p = i;
                break;
            }
        std::string entera, decimal;
        if (p != std::string::npos) {
            entera = "0" + s.substr(0, p);
            decimal = s.substr(p + 1) + "0";
        } else {
            entera = s;
            decimal = "0";
        }
        entera = strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(entera));
        decimal = strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(decimal));
        // The sign is dropped when both parts are zero, so "-0,00" gives "0" while "-0,5" gives
        // "-0.5".
        if (decimal != "0")
            result = signo + entera + "." + decimal;
        else if (entera != "0")
            result = signo + entera;
        else
            result = "0";
    });
    return result;
}

vb::Currency curBAS_VAL(const std::string& p_strNumero, const std::string& p_strMoneda) {
    return platform::trapShowOr(kTitulo + ":curBAS_VAL", {}, [&]() -> vb::Currency {
        std::string signo, entera, decimal;
        // The mark is "." because the plain form uses it. "1234,567" becomes "1234.567" and gives
        // 1234.57 with "E", or 1235 with another p_strMoneda.
        voidTrocearNumero(strFormalizarValorBaseDatos(p_strNumero), signo, entera, decimal, ".");
        return curCrearCurrency(signo, entera, decimal, p_strMoneda);
    });
}

}  // namespace UTL_FOR
