/*
 * Table-driven tests of four validators: a tax number with its country, a vehicle plate, an ISIN
 * and a seven-digit number with a control letter. In the table loops a fresh validator takes the
 * row's input through its setters, and the getters are then compared with the row's expected
 * results, so rows do not influence one another. Checks outside the loops cover validators that
 * have just been created and one plate validator reused for several values, where the order of the
 * calls is part of the test.
 */
#include <gtest/gtest.h>

#include "checks/ClsValNifIntra.h"
#include "checks/clsValCodISIN.h"
#include "checks/clsValMatricula.h"
#include "checks/clsValNumFijo.h"
#include "runtime/Strings.h"

using namespace checks;

// The country code selects the rule for the number. "DK" takes exactly eight digits, so seven,
// nine or a letter in the last place fail. The code itself is case-sensitive: "dk" is refused
// although " DK " with outer blanks passes.
TEST(ValNifIntra, TablaDePaises) {
    // Country, number, expected verdict. Several rows sit on a length limit: "RO" accepts 2 digits
    // and refuses 1 and 11, and "GB" accepts 9 or 12 digits but not 10. "GB" is the accepted code;
    // "UK" with the same nine digits is refused.
    const std::tuple<const char*, const char*, bool> casos[] = {
        {"DK", "12345678", true},
        {"DK", "1234567", false},
        {"DK", "123456789", false},
        {"DK", "1234567A", false},
        {" DK ", " 12345678 ", true},
        {"dk", "12345678", false},
        {"ES", "12345678Z", false},
        {"GR", "123456789", false},
        {"UK", "123456789", false},
        {"IE", "1234567A", true},
        {"IE", "1234 567", true},
        {"RO", "12", true},
        {"RO", "1", false},
        {"RO", "12345678901", false},
        {"GB", "AB 12", true},
        {"GB", "123456789", true},
        {"GB", "123456789012", true},
        {"GB", "1234567890", false},
        {"NL", "123456789B01", true},
        {"CZ", "1234567890", true},
        {"LT", "123456789012", true},
        {"FR", "", false},
        {"IE", "", false},
    };
    for (const auto& [pais, numero, valido] : casos) {
        // The loop shares its expectation lines among all rows, so the trace is what names the
        // failing row in the test output.
        SCOPED_TRACE(std::string(pais) + "|" + numero);
        ClsValNifIntra v;
        v.strCodPais(pais);
        v.strNifIntraComunitario(numero);
        EXPECT_EQ(v.booValidarNifIntracomunitario(), valido);
        // The getters must return the texts as they were set, outer blanks included. Trimming for
        // the " DK " row may therefore happen just while validating, not in the stored value.
        EXPECT_EQ(v.strCodPais(), pais);
        EXPECT_EQ(v.strNifIntraComunitario(), numero);
    }
    // A new validator already has "DK" as its country, but without a number it must not report a
    // valid one.
    ClsValNifIntra nuevo;
    EXPECT_EQ(nuevo.strCodPais(), "DK");
    EXPECT_FALSE(nuevo.booValidarNifIntracomunitario());
}

TEST(ValMatricula, TablaDeMatriculas) {
    // One plate with its expected results. "formato" and "valida" are separate verdicts, because a
    // plate can have a correct shape and still be refused; "error" stays 0 in that case.
    struct Caso {
        const char* placa;
        bool formato;
        bool valida;
        int error;
        const char* diseno;
        const char* provincia;
        const char* conSeparadores;
    };
    // The parts of the plate decide the layout code. After "MA" and five digits, the ending "VE"
    // gives "14", "R" gives "15" and "A" gives "12"; six digits with no ending give "13".
    // "XX1234AB" shows a correct shape, layout "11" and error 0, yet it is not valid because no
    // province is found. "M 1234AB" is valid and keeps its blank in the rebuilt text, "M
    // -1234-AB".
    const Caso casos[] = {
        {"MA1234AB", true, true, 0, "11", "MA", "MA-1234-AB"},
        {"MA-1234-AB", true, true, 0, "11", "MA", "MA-1234-AB"},
        {"M 1234AB", true, true, 0, "11", "M", "M -1234-AB"},
        {"M-1234-AB", true, false, 0, "", "", "M-1234-AB"},
        {"MA 1234 AB", false, false, 2, "", "", ""},
        {"1234BBB", true, true, 0, "2N", "", "1234-BBB"},
        {"C1234BBB", true, true, 0, "2C", "", "C-1234-BBB"},
        {"E1234BBB", true, true, 0, "2E", "", "E-1234-BBB"},
        {"R1234BBB", true, true, 0, "2R", "", "R-1234-BBB"},
        {"C-1234-BBB", true, true, 0, "2C", "", "C-1234-BBB"},
        {"1234-BBB", false, false, 3, "", "", ""},
        {"1234 BBB", false, false, 4, "", "", ""},
        {"XX1234AB", true, false, 0, "11", "", "XX-1234-AB"},
        {"MA12345VE", true, true, 0, "14", "MA", "MA-12345-VE"},
        {"MA12345R", true, true, 0, "15", "MA", "MA-12345-R"},
        {"MA12345A", true, true, 0, "12", "MA", "MA-12345-A"},
        {"MA123456", true, true, 0, "13", "MA", "MA-123456"},
        {"GI1234AB", true, true, 0, "11", "GI", "GI-1234-AB"},
        {"GE1234AB", true, false, 0, "11", "", "GE-1234-AB"},
        {"MA1234567", false, false, 3, "", "", ""},
        {"MA1234ABCD", false, false, 4, "", "", ""},
        {"ABC1234", false, false, 2, "", "", ""},
        {"ma1234ab", false, false, 1, "", "", ""},
        {"MA/1234/AB", false, false, 1, "", "", ""},
        {"-1234BBB", false, false, 1, "", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.placa);
        clsValMatricula m;
        m.strValor(c.placa);
        EXPECT_EQ(m.booFmt_Correcto(), c.formato);
        EXPECT_EQ(m.booVal_Correcto(), c.valida);
        EXPECT_EQ(m.intError(), c.error);
        EXPECT_EQ(m.strFormato(), c.diseno);
        EXPECT_EQ(m.strProvincia(), c.provincia);
        EXPECT_EQ(m.strMatriculaS(), c.conSeparadores);
    }
}

// One validator is reused on purpose, so results left over from the previous plate would show up
// here.
TEST(ValMatricula, PartesSeparadoresYVacio) {
    clsValMatricula m;
    m.strValor("MA1234AB");
    EXPECT_EQ(m.strMatricula(), "MA1234AB");
    EXPECT_FALSE(m.booHay_Separador());
    // Without a separator in the plate the getter answers the character "0".
    EXPECT_EQ(m.strSeparador(), "0");
    m.strValor("M 1234AB");
    EXPECT_TRUE(m.booHay_Espacio_Prefijo());
    // The blank after "M" counts as part of the prefix, hence a length of 2.
    EXPECT_EQ(m.intNum_Car_Prefijo(), 2);

    m.strValor("MA/1234/AB");
    EXPECT_EQ(m.intError(), 1);
    // The plate is not set again after the separators change. The same "MA/1234/AB" goes from
    // error 1 to valid, so the new list must make the validator judge its current value afresh.
    m.strSeparadores_Validos("-/");
    EXPECT_TRUE(m.booVal_Correcto());
    EXPECT_EQ(m.strSeparador(), "/");
    EXPECT_EQ(m.strMatriculaS(), "MA/1234/AB");

    clsValMatricula libre;
    libre.strSeparadores_Validos("");
    libre.strValor("MA*1234*AB");
    EXPECT_TRUE(libre.booVal_Correcto());

    // An empty value hides the parts and keeps the last layout and province.
    m.strValor("");
    EXPECT_EQ(m.strValor(), "");
    EXPECT_EQ(m.strPrefijo(), "");
    EXPECT_EQ(m.intNum_Digitos(), 0);
    EXPECT_FALSE(m.booVal_Correcto());
    // Layout "11" and province "MA" are what "MA/1234/AB" left behind.
    EXPECT_EQ(m.strFormato(), "11");
    EXPECT_EQ(m.strProvincia(), "MA");
}

// Letters count as two-digit numbers (A = 10 to Z = 35) before the Luhn sum. "US037833100" becomes
// 3028037833100, whose sum is 45, so the control digit is 5.
TEST(ValCodISIN, TablaDeCodigos) {
    const std::tuple<const char*, bool, const char*, bool> casos[] = {
        {"US0378331005", true, "5", true},
        {"US0378331004", true, "5", false},
        {"us0378331005", true, "5", true},
        {"ES0113900J37", true, "7", true},
        {"DE000BAY0017", true, "7", true},
        {"US037833100", false, "", false},
        {"US03783310055", false, "", false},
        {" US0378331005", false, "", false},
        {"120378331005", true, "", false},
        {"1S0378331005", true, "", false},
        {"US037833100A", true, "", false},
        // Another character of the body adds nothing to the digits; the check goes on.
        {"US-378331001", true, "1", true},
        {"US-378331005", true, "1", false},
        {"US 037833108", true, "8", true},
        {"US0378-33108", true, "8", true},
    };
    for (const auto& [codigo, formato, control, valido] : casos) {
        SCOPED_TRACE(codigo);
        clsValCodISIN v;
        v.strValor(codigo);
        EXPECT_EQ(v.booFmtCorrecto(), formato);
        // The control digit is compared just for rows that name one. "US-378331001" names 1:
        // without the dash the digits are 302837833100 and sum to 39. Counting the dash as a zero
        // would give 5 instead, which is why "US-378331005" must fail.
        if (*control) { EXPECT_EQ(v.strNumeroControl(), control); }
        if (!formato) { EXPECT_EQ(v.strNumeroControl(), ""); }
        EXPECT_EQ(v.booValCorrecto(), valido);
    }
    clsValCodISIN nuevo;
    EXPECT_EQ(nuevo.strValor(), "");
    EXPECT_FALSE(nuevo.booValCorrecto());
}

// The stored text is expected trimmed and in capitals, so " 1234567e " is kept as "1234567E". The
// prefix "U" does not alter the letter: 1234567 gives "E" with and without it.
TEST(ValNumFijo, TablaDeNumeros) {
    const std::tuple<const char*, bool, const char*, bool, int, const char*, const char*> casos[] = {
        // entrada, autoformato, guardado, formato, error, letra, tipo
        {"1234567E", false, "1234567E", true, 0, "E", ""},    {"1234567F", false, "1234567F", true, 0, "E", ""},
        {"U1234567E", false, "U1234567E", true, 0, "E", "U"}, {" 1234567e ", false, "1234567E", true, 0, "E", ""},
        {"0000000C", false, "0000000C", true, 0, "C", ""},    {"1234E", true, "0001234E", true, 0, "Y", ""},
        {"1234", true, "0001234", false, 2, "", ""},          {"1234E", false, "1234E", false, 2, "", ""},
        {"U1234E", true, "U0001234E", true, 0, "Y", "U"},     {"U1234567E", true, "U1234567E", true, 0, "E", "U"},
        {"12345678E", false, "12345678E", false, 1, "", ""},  {"123A567E", false, "123A567E", false, 5, "", ""},
        {"UX234567E", false, "UX234567E", false, 5, "", ""},
    };
    for (const auto& [entrada, auto_, guardado, formato, error, letra, tipo] : casos) {
        SCOPED_TRACE(entrada);
        clsValNumFijo v;
        // The switch is set before the value because it changes the text that is stored: "1234E"
        // is kept as "0001234E" with it and as typed without it.
        v.booAutoFormato(auto_);
        v.strValor(entrada);
        EXPECT_EQ(v.strValor(), guardado);
        EXPECT_EQ(v.booFmtCorrecto(), formato);
        // The verdict is derived rather than listed: the format must be correct and the computed
        // letter must equal the last stored character. "1234567F" has computed letter "E", so its
        // format passes and its value does not.
        EXPECT_EQ(v.booValCorrecto(), formato && std::string(letra) == vb::Right(guardado, 1));
        EXPECT_EQ(v.intError(), error);
        EXPECT_EQ(v.strLetraControl(), letra);
        EXPECT_EQ(vb::CStr(v.strTipo()), tipo);
    }
    clsValNumFijo vacio;
    vacio.strValor("");
    EXPECT_EQ(vacio.strValor(), "");
    EXPECT_FALSE(vacio.booFmtCorrecto());
}
