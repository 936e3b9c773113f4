/*
 * Text goes through three steps here: UTF-8 is split into code points, each code point gets a
 * one-byte code, and that code is mapped to a plain character before the whole is written back as
 * UTF-8. One character gives exactly one character, so lengths in characters and column positions
 * stay, though the byte length can change. The other two conversions are fixed choices of the
 * options of booConvertir_Cadena_HOST.
 */
#include "common/FuncionesBasicas.h"

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace FuncionesBasicas {

namespace {

// The Windows-1252 code of a character; characters the code page lacks, or holds only in
// 128-159 (where everything but the euro sign becomes a blank anyway), give a blank's code.
unsigned codigoAnsi(char32_t c) {
    if (c == U'\u20AC') return 128;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned>(c);
    return 32;
}

// The options act on plain ASCII only. Accented letters become capitals whatever mayusculas says,
// so with it off "café" gives "cafE".
char32_t caracterHost(unsigned c, bool asterisco, bool angulos, bool almohadilla, bool mayusculas) {
    if (c < 128) {
        if (c < 32 || c == 34 || c == 39 || c == 91 || c == 93 || c == 94 || c == 96 || c >= 123) return U' ';
        if (c == 35) return almohadilla ? U' ' : U'#';
        if (c == 42) return asterisco ? U' ' : U'*';
        if (c == 60) return angulos ? U'(' : U'<';
        if (c == 62) return angulos ? U')' : U'>';
        if (c >= 97 && c <= 122 && mayusculas) return static_cast<char32_t>(c - 32);
        return static_cast<char32_t>(c);
    }
    if (c == 128) return U'E';
    if (c == 165 || c == 208 || c == 209 || c == 241) return U'Ñ';
    if ((c >= 192 && c <= 198) || (c >= 224 && c <= 230)) return U'A';
    if ((c >= 200 && c <= 203) || (c >= 232 && c <= 235)) return U'E';
    if ((c >= 204 && c <= 207) || (c >= 236 && c <= 239)) return U'I';
    if ((c >= 210 && c <= 214) || (c >= 242 && c <= 246) || c == 240) return U'O';
    if ((c >= 217 && c <= 220) || (c >= 249 && c <= 252)) return U'U';
    if (c == 162 || c == 169 || c == 199 || c == 231) return U'C';
    if (c == 163) return U'L';
    if (c == 221 || c == 253 || c == 255) return U'Y';
    if (c == 174) return U'R';
    if (c == 215) return U'X';
    if (c == 216 || c == 248) return U'0';
    if (c == 222 || c == 254) return U'P';
    if (c == 223) return U'B';
    if (c == 247) return U'/';
    // Whatever no test above took, such as 161 or 191, becomes a blank instead of being dropped,
    // which keeps the positions of the text.
    return U' ';
}

}  // namespace

bool booConvertir_Cadena_HOST(std::string& p_strTexto, bool p_booAsterisco, bool p_booAngulos, bool p_booAlmohadilla,
                              bool p_booMayusculas) {
    return platform::trapShow("booConvertir_Cadena_HOST", [&] {
        std::u32string s = vb::toU32(p_strTexto);
        for (char32_t& c : s)
            c = caracterHost(codigoAnsi(c), p_booAsterisco, p_booAngulos, p_booAlmohadilla, p_booMayusculas);
        // Assigned last, so a failure in the conversion leaves the caller's text as it was.
        p_strTexto = vb::toUtf8(s);
    });
}

bool booConvertir_Cadena_HOST_Pantalla(std::string& p_strTexto) {
    return booConvertir_Cadena_HOST(p_strTexto, true, false, true, false);
}

bool booConvertir_Cadena_HOST_Completa(std::string& p_strTexto) {
    return platform::trapQuietOr(false, [&] { return booConvertir_Cadena_HOST(p_strTexto, true, true, true, true); });
}

}  // namespace FuncionesBasicas
