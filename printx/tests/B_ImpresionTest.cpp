// Alignment of a value within a field's width.
#include "printx/B_Impresion.h"

#include <gtest/gtest.h>

#include "platform/MessageBox.h"

namespace {

using namespace printx::B_Impresion;

TEST(Alineacion, RoutinesPadOrCutByWidth) {
    struct Caso {
        const char* valor;
        int16_t ancho;
        const char* derecha;
        const char* izquierda;
        const char* centro;
    };
    // When centring, the blanks on the right are half the spare width rounded half to even, and
    // the left gets the rest: 5 spare give 3 and 2, 3 give 1 and 2, 1 gives 1 and 0. A value too
    // long keeps its end when aligned right, its start otherwise.
    const Caso casos[] = {
        {"ABCD", 9, "     ABCD", "ABCD     ", "   ABCD  "},
        {"ABCD", 7, "   ABCD", "ABCD   ", " ABCD  "},
        {"ABCD", 5, " ABCD", "ABCD ", " ABCD"},
        {"ABCD", 4, "ABCD", "ABCD", "ABCD"},
        {"ABCD", 2, "CD", "AB", "AB"},
        {"ABCDEF", 4, "CDEF", "ABCD", "ABCD"},
        {"AB", 6, "    AB", "AB    ", "  AB  "},
        {"AB", 5, "   AB", "AB   ", " AB  "},
        {"AB", 7, "     AB", "AB     ", "   AB  "},
        {"ñá", 4, "  ñá", "ñá  ", " ñá "},  // characters, not bytes
        {"AB", 0, "", "", ""},
        {"AB", -1, "AB", "AB", "AB"},  // a failing width gives the value back
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.valor) + " in " + std::to_string(c.ancho));
        EXPECT_EQ(strAlinearDerecha(c.valor, c.ancho), c.derecha);
        EXPECT_EQ(strAlinearIzquierda(c.valor, c.ancho), c.izquierda);
        EXPECT_EQ(strCentrar(c.valor, c.ancho), c.centro);
    }
}

TEST(Alineacion, AlinearChoosesByCode) {
    platform::ScopedMessageRecorder rec;
    // The code is trimmed and its case ignored; an empty or unknown one gives an empty text
    // without a message.
    EXPECT_EQ(Alinear(" d ", "12", 5), "   12");
    EXPECT_EQ(Alinear("c", "12", 6), "  12  ");
    EXPECT_EQ(Alinear("I", "12", 4), "12  ");
    EXPECT_EQ(Alinear("", "12", 4), "");
    EXPECT_EQ(Alinear("X", "12", 4), "");
    EXPECT_TRUE(rec.boxes().empty());
    // 40000 is beyond the 32767 that a 16-bit width can hold, so this call fails, reports it and
    // returns an empty text.
    EXPECT_EQ(Alinear("D", "12", 40000), "");
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Alinear");
}

}  // namespace
