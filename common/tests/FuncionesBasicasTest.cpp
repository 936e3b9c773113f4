/*
 * Checks two text routines against tables of exact results: the conversion of a string in place to
 * a limited character set, and the fitting of a string to a width. Each row holds an input, its
 * settings and the expected text.
 */
#include "common/FuncionesBasicas.h"

#include <gtest/gtest.h>

#include "common/UTL_STR.h"

namespace {

TEST(FuncionesBasicas, HostCharacterSet) {
    struct Case {
        const char* in;
        // ast and hash blank out '*' and '#', ang turns '<' and '>' into parentheses, and upper
        // raises plain letters. Accented letters become capitals even without upper, so 'ú' gives
        // 'U' while the 'n' beside it stays small.
        bool ast, ang, hash, upper;
        const char* out;
    };
    const Case cases[] = {
        {"ç*á#a<b>", true, false, true, false, "C A a<b>"},
        {"ç*á#a<b>", false, true, false, true, "C*A#A(B)"},
        {"Peña Ñandú", false, false, false, false, "PeÑa ÑandU"},
        {"\"a'b[c]^d`e{f}~\t", false, false, false, false, " a b c  d e f   "},
        {"€£¥Øß÷×®©¢ýÿþ", false, false, false, false, "ELÑ0B/XRCCYYP"},
        {"º¿¡·Š–\u00A0\u4E2D", false, false, false, false, "        "},
        {"Aa09 ,.-_", false, false, false, true, "AA09 ,.-_"},
    };
    for (const Case& c : cases) {
        std::string t = c.in;
        EXPECT_TRUE(FuncionesBasicas::booConvertir_Cadena_HOST(t, c.ast, c.ang, c.hash, c.upper));
        EXPECT_EQ(t, c.out) << c.in;
    }
    std::string t = "ç*á#a<b>";
    EXPECT_TRUE(FuncionesBasicas::booConvertir_Cadena_HOST_Pantalla(t));
    EXPECT_EQ(t, "C A a<b>");
    // The complete form acts as if all four switches were on.
    t = "Compañía <Ídem> #1 * S.L. & co";
    EXPECT_TRUE(FuncionesBasicas::booConvertir_Cadena_HOST_Completa(t));
    EXPECT_EQ(t, "COMPAÑIA (IDEM)  1   S.L. & CO");
}

TEST(UTL_STR, JustifiedToAWidth) {
    using namespace UTL_STR;
    struct Case {
        const char* in;
        // Numbers lose their sign, pad with zeros and keep their last digits when too long (12345
        // in 3 gives 345), while text keeps its first characters. An unknown alignment such as 99
        // adds no padding.
        int16_t kind, align;
        int32_t width;
        const char* out;
    };
    const Case cases[] = {
        {"abc", kTipoTexto, kAlinDerecha, 6, "   abc"},
        {"abc", kTipoTexto, kAlinCentro, 6, " abc  "},
        {"abc", kTipoTexto, kAlinIzquierda, 6, "abc   "},
        {"-12", kTipoNumero, kAlinDerecha, 5, "00012"},
        {"12345", kTipoNumero, kAlinDerecha, 3, "345"},
        {"abcdef", kTipoTexto, kAlinDerecha, 3, "abc"},
        {"", kTipoNumero, kAlinDerecha, 3, "000"},
        {" abc ", kTipoTexto, kAlinDerecha, 3, "abc"},
        {"ab", kTipoTexto, 99, 5, "ab"},
    };
    for (const Case& c : cases) EXPECT_EQ(strJustificar(c.in, c.kind, c.align, c.width), c.out) << c.in;
}

}  // namespace
