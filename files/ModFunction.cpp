/*
 * Fits text and numbers into listing columns, reads and writes the keys of format files, and
 * filters record kinds with a three-state machine. The column helpers trap their own errors and
 * still return a text, while the INI helpers raise and leave the trapping to the caller's steps. A
 * measure passes through lngNumeroINI first and then through the upper limit of lngMedidaINI.
 */
#include "files/ModFunction.h"

#include "platform/ErrorTrap.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"

namespace files::ModFunction {

std::string strColumnaTexto(int16_t p_intAncho, const std::string& p_strTexto, bool p_booCortar) {
    std::string columna = p_strTexto;
    platform::trapShow(
        "",
        [&] {
            // A negative width raises inside the trap, so the text comes back unchanged.
            if (p_intAncho < 0) vb::raise(vb::errInvalidCall);
            long n = vb::Len(p_strTexto);
            if (n < p_intAncho)
                columna = p_strTexto + vb::Space(p_intAncho - n);
            else if (n > p_intAncho && p_booCortar)
                columna = vb::Left(p_strTexto, p_intAncho);
        },
        platform::Icon::None);
    return columna;
}

std::string strColumnaNumero(int32_t p_lngNumero, int16_t p_intAncho) {
    return platform::trapQuietOr({}, [&]() -> std::string {
        if (p_intAncho < 0) vb::raise(vb::errInvalidCall);
        std::string texto = p_lngNumero == 0 ? std::string() : std::to_string(p_lngNumero);
        long n = static_cast<long>(texto.size());
        return n > p_intAncho ? texto.substr(0, static_cast<size_t>(p_intAncho)) : vb::Space(p_intAncho - n) + texto;
    });
}

int32_t lngNumeroINI(const std::string& p_strTexto) {
    std::string t = vb::Trim(p_strTexto);
    size_t i = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size()) vb::raise(vb::errTypeMismatch);
    int64_t n = 0;
    for (size_t k = i; k < t.size(); ++k) {
        if (t[k] < '0' || t[k] > '9') vb::raise(vb::errTypeMismatch);
        n = n * 10 + (t[k] - '0');
        // Checked at each digit, so n never overflows its 64 bits. The bound is one above
        // INT32_MAX because the sign is applied later: 2147483648 must get through for
        // "-2147483648".
        if (n > int64_t{INT32_MAX} + 1) vb::raise(vb::errOverflow);
    }
    if (t[0] == '-') n = -n;
    if (n < INT32_MIN || n > INT32_MAX) vb::raise(vb::errOverflow);
    return static_cast<int32_t>(n);
}

int32_t lngMedidaINI(const std::string& p_strTexto) {
    int32_t n = lngNumeroINI(p_strTexto);
    // Only the upper side is bounded: -1, the initial lngLongitudMaxima of a field, passes.
    if (n > kMaxMedidaFormato)
        vb::raise(vb::errOverflow, platform::text(platform::Txt::FormatoMedidaMaxima, n, kMaxMedidaFormato));
    return n;
}

void EscribirClaveINI(const std::string& p_strFichero, const std::string& p_strSeccion, const std::string& p_strClave,
                      const std::string& p_strValor) {
    bool perdido = false;
    // A write can succeed and still lose characters, which only perdido tells, so both outcomes
    // are raised.
    if (!platform::iniWrite(p_strFichero, p_strSeccion, p_strClave, p_strValor, &perdido))
        vb::raise(75, platform::text(platform::Txt::IniClaveNoSeEscribe, p_strClave, p_strSeccion, p_strFichero));
    if (perdido) vb::raise(75, platform::text(platform::Txt::IniValorCaracteres, p_strValor, p_strClave, p_strSeccion));
}

// From " ", the kinds INI, A, B, FIR answer True, True, False, True and leave the state at "I",
// "D", "D", " ".
bool booAceptarRegistro(const std::string& p_strTipo, std::string& p_strEstado) {
    bool acepta = false;
    platform::trapShow(
        "",
        [&] {
            const std::string& t = p_strTipo;
            if (p_strEstado == " ") {
                if (t == "INI") p_strEstado = "I", acepta = true;
            } else if (p_strEstado == "I") {
                if (t != "INI" && t != "FIR") p_strEstado = "D", acepta = true;
            } else if (p_strEstado == "D") {
                if (t == "INI")
                    p_strEstado = "I", acepta = true;
                else if (t == "FIR")
                    p_strEstado = " ", acepta = true;
            }
        },
        platform::Icon::None);
    return acepta;
}

}  // namespace files::ModFunction
