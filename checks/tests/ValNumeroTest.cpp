/*
 * Checks clsValNumero, which splits a typed number into sign, integer digits and decimals and
 * gives its numeric value. Setting strValor analyses the text; changing the list of decimal
 * separators analyses the held text again. The table covers the usual forms, and the later tests
 * the separators, the grouping by thousands and a number too big for a double.
 */
#include <gtest/gtest.h>

#include "checks/clsValNumero.h"
#include "platform/MessageBox.h"

using checks::clsValNumero;

namespace {

struct CasoNumero {
    const char* texto;
    int error;  // -1: valid
    // Leading zeros are taken off and counted in ceros, but one digit stays: "000" gives "0" and
    // 2.
    const char* entero;
    const char* decimal;
    int ceros;
    double valor;
    bool negativo;
    bool cero;
};

}  // namespace

TEST(ValNumero, TablaDeNumeros) {
    const CasoNumero casos[] = {
        {"1234,56", -1, "1234", "56", 0, 1234.56, false, false},
        {"-0,05", -1, "0", "05", 0, -0.05, true, false},
        {"000123", -1, "123", "", 3, 123, false, false},
        {"100", -1, "100", "", 0, 100, false, false},
        {"000", -1, "0", "", 2, 0, false, true},
        {"+", -1, "", "", 0, 0, false, true},
        {"-", -1, "", "", 0, 0, true, true},
        {" ", -1, "", "", 0, 0, false, true},
        {"5,", -1, "5", "", 0, 5, false, false},
        {"-,5", -1, "", "5", 0, -0.5, true, false},
        {",5", 1, "", "", 0, 0, false, false},
        {"1.234,56", 3, "", "", 0, 0, false, false},
        {"12 ", 2, "", "", 0, 0, false, false},
        {"  12", 2, "", "", 0, 0, false, false},
        {"1e5", 2, "", "", 0, 0, false, false},
        {"1-2", 2, "", "", 0, 0, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        clsValNumero n;
        n.strValor(c.texto);
        bool valido = c.error < 0;
        EXPECT_EQ(n.booFmt_Correcto(), valido);
        EXPECT_EQ(n.booVal_Correcto(), valido);
        // The getter gives 0 where the table has -1.
        EXPECT_EQ(n.intError(), valido ? 0 : c.error);
        EXPECT_EQ(n.strValor_Entero(), c.entero);
        EXPECT_EQ(n.intNum_Enteros(), static_cast<int>(std::string(c.entero).size()));
        EXPECT_EQ(n.strValor_Decimal(), c.decimal);
        EXPECT_EQ(n.intNum_Ceros_Izquierda(), c.ceros);
        EXPECT_DOUBLE_EQ(n.dblValor_Numerico(), c.valor);
        EXPECT_EQ(n.booNegativo(), c.negativo);
        // Positive only means valid and not negative, so zero counts as positive.
        EXPECT_EQ(n.booPositivo(), valido && !c.negativo);
        EXPECT_EQ(n.booEs_Cero(), c.cero);
    }
}

TEST(ValNumero, SignoYSeparador) {
    clsValNumero n;
    n.strValor("1234,56");
    EXPECT_EQ(n.strSeparador_Decimal(), ",");
    EXPECT_FALSE(n.booTiene_Signo());
    EXPECT_EQ(n.strSigno(), "");
    EXPECT_DOUBLE_EQ(n.dblValor_Decimal(), 56);
    n.strValor("-0,05");
    EXPECT_EQ(n.strSigno(), "-");
    // The decimals are read as a whole number, so "05" gives 5 and its place after the separator
    // is lost.
    EXPECT_DOUBLE_EQ(n.dblValor_Decimal(), 5);
    n.strValor("5,");
    EXPECT_TRUE(n.booEs_Decimal());
    EXPECT_EQ(n.intNum_Decimales(), 0);
    n.strValor("12");
    // A blank stands for no separator at all.
    EXPECT_EQ(n.strSeparador_Decimal(), " ");
}

TEST(ValNumero, ListaDeSeparadores) {
    clsValNumero n;
    // An empty list lets any character be the decimal separator.
    n.strSeparadores_Decimales_Validos("");
    n.strValor("12x5");
    EXPECT_TRUE(n.booVal_Correcto());
    EXPECT_DOUBLE_EQ(n.dblValor_Numerico(), 12.5);

    clsValNumero m;
    m.strValor("1.5");
    EXPECT_TRUE(m.booVal_Correcto());
    m.strSeparadores_Decimales_Validos(",");
    EXPECT_EQ(m.intError(), 2);
}

TEST(ValNumero, MilesYVacio) {
    clsValNumero n;
    n.strValor("1234567");
    EXPECT_EQ(n.strEntero_con_miles(), "1.234.567");
    EXPECT_EQ(n.strEntero_con_miles("'"), "1'234'567");
    EXPECT_EQ(n.strEntero_con_miles(""), "1234567");
    n.strValor("123456");
    // Groups are counted from the right, and a full first group gets no separator in front.
    EXPECT_EQ(n.strEntero_con_miles(), "123.456");
    n.strValor("123");
    EXPECT_EQ(n.strEntero_con_miles(), "123");
    n.strValor("-1234,5");
    // Only the integer digits are grouped; the sign and the decimals are left out.
    EXPECT_EQ(n.strEntero_con_miles(), "1.234");
    n.strValor("");
    EXPECT_FALSE(n.booFmt_Correcto());
    // An empty text is not a correct number, but it sets no error code either.
    EXPECT_EQ(n.intError(), 0);
    EXPECT_EQ(n.strValor(), "");
    EXPECT_EQ(n.strEntero_con_miles(), "");
}

TEST(ValNumero, NumeroDemasiadoGrande) {
    // The recorder has to exist before the value is set, because the failed analysis shows a
    // message box.
    platform::ScopedMessageRecorder rec;
    clsValNumero n;
    // 400 digits are beyond the range of a double, which ends near 1.8e308, so the conversion
    // fails and the number is refused with its own code.
    n.strValor(std::string(400, '9'));
    EXPECT_FALSE(n.booFmt_Correcto());
    EXPECT_EQ(n.intError(), 100);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Analizar");
    // rfind from position 0 matches only at the start, so this checks the prefix and not the rest
    // of the message.
    EXPECT_EQ(rec.boxes()[0].text.rfind("[6]:", 0), 0u);
}
