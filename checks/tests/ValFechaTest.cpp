/*
 * Checks clsValFecha, which splits a typed date into day, month and year, reports an error code
 * and gives the date back in several forms. Setting strValor starts the analysis, and the getters
 * then read its result. Short years get their century from the current year, so the tests pin the
 * clock with ScopedYear before they use the class. Further tests cover the year-first order, the
 * two century rules, and settings that analyse the held text again.
 */
#include <gtest/gtest.h>

#include "checks/clsValFecha.h"
#include "platform/Clock.h"

using checks::clsValFecha;

namespace {

// Pins the clock to a year for a scope.
class ScopedYear {
public:
    explicit ScopedYear(int year) {
        // Noon in mid June is far from both ends of the year, so no time zone shift can change the
        // year.
        platform::setClock([year] { return vb::Date::fromParts(year, 6, 15, 12, 0, 0); });
    }
    // This hands over an empty clock, not the one set before: after a nested scope ends, the outer
    // year is no longer pinned.
    ~ScopedYear() { platform::setClock({}); }
};

struct CasoFecha {
    const char* texto;
    bool formato;
    // In the table, 1 to 4 go with a wrong form, and 10 to 16 with a right form but an impossible
    // or out-of-range value.
    int error;
};

}  // namespace

TEST(ValFecha, TablaDeFechas) {
    ScopedYear y(2011);
    // One separator after the day is enough, but one only before the year is not. Day 31 is tested
    // before February's own limits, so 31/02 gives 14 while 30/02 gives 15. Error 16 is 29/02
    // outside a leap year: 1900 is none, 2000 and 2400 are. The years 1500 and 2500 are still
    // valid.
    const CasoFecha casos[] = {
        {"01/05/2011", true, 0},   {"1-5-11", true, 0},      {"01052011", true, 0},     {"01/052011", true, 0},
        {"01/05-2011", false, 2},  {"0105/2011", false, 2},  {"01//05/2011", false, 2}, {"01/05/2011/", false, 3},
        {"01/05/20111", false, 4}, {"/05/2011", false, 1},   {"01 05 2011", false, 1},  {"a1/05/2011", false, 1},
        {"31/04/2011", true, 14},  {"31/02/2011", true, 14}, {"30/02/2011", true, 15},  {"29/02/2011", true, 16},
        {"29/02/2012", true, 0},   {"29/02/2000", true, 0},  {"29/02/1900", true, 16},  {"29/02/2400", true, 0},
        {"00/05/2011", true, 10},  {"12/13/2011", true, 11}, {"01/01/2501", true, 12},  {"01/01/1499", true, 13},
        {"01/01/2500", true, 0},   {"01/01/1500", true, 0},  {"31/12/2011", true, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        clsValFecha f;
        f.strValor(c.texto);
        EXPECT_EQ(f.booFmt_Correcto(), c.formato);
        EXPECT_EQ(f.booVal_Correcto(), c.formato && c.error == 0);
        EXPECT_EQ(f.intError(), c.error);
    }
}

TEST(ValFecha, PartesYFormas) {
    ScopedYear y(2011);
    clsValFecha f;
    f.strValor("01/05/2011");
    EXPECT_EQ(f.strFecha(), "01052011");
    EXPECT_EQ(f.strFechaS(), "01/05/2011");
    EXPECT_EQ(f.strFecha_aaaammdd(), "20110501");
    EXPECT_EQ(f.strFechaS_aammdd(), "11/05/01");
    EXPECT_EQ(f.strSeparador(), "/");

    f.strValor("1-5-11");
    EXPECT_TRUE(f.booVal_Correcto());
    EXPECT_EQ(f.intNum_Digitos_Dia(), 1);
    EXPECT_EQ(f.strDia(), "1");
    EXPECT_EQ(f.strDia_dd(), "01");
    EXPECT_EQ(f.strAno(), "11");
    EXPECT_EQ(f.strAno_con_Siglo(), "2011");
    // With no argument the typed separator is used. A blank argument also falls back to it, and
    // any other replaces it.
    EXPECT_EQ(f.strFechaS_ddmmaaaa(), "01-05-2011");
    EXPECT_EQ(f.strFechaS_ddmmaaaa("."), "01.05.2011");
    EXPECT_EQ(f.strFechaS_ddmmaaaa(" "), "01-05-2011");
    // The separator may be a number: 01, 7, 05, 7, 11 run together.
    EXPECT_EQ(f.strFechaS_ddmmaa(vb::Variant(int32_t{7})), "01705711");
    EXPECT_EQ(f.strFecha_ddmmaa(), "010511");
    EXPECT_EQ(f.strFecha_aammdd(), vb::Variant("110501"));

    f.strValor("01052011");
    EXPECT_FALSE(f.booHay_Separador());
    // Without a separator the getter gives "0", and strFechaS puts in a slash.
    EXPECT_EQ(f.strSeparador(), "0");
    EXPECT_EQ(f.strFechaS(), "01/05/2011");

    // A wrong value keeps its parts readable.
    f.strValor("45/05/2011");
    EXPECT_EQ(f.intError(), 10);
    EXPECT_EQ(f.intDia(), 45);
    EXPECT_EQ(f.strFecha_ddmmaaaa(), "45052011");

    // Nothing readable after an empty text or a wrong format.
    f.strValor("");
    EXPECT_FALSE(f.booFmt_Correcto());
    EXPECT_EQ(f.intDia(), 0);
    EXPECT_EQ(f.strValor(), "");
    EXPECT_EQ(f.intError(), 0);
    EXPECT_TRUE(f.strFecha_aammdd().isEmpty());
    f.strValor("01/05-2011");
    EXPECT_EQ(f.strFechaS(), "");
    EXPECT_TRUE(f.strFecha_aammdd().isEmpty());
}

TEST(ValFecha, OrdenAnoPrimero) {
    ScopedYear y(2011);
    clsValFecha f;
    f.Formato(checks::tipffaaaammdd);
    f.strValor("2011/05/12");
    EXPECT_TRUE(f.booVal_Correcto());
    EXPECT_EQ(f.intDia(), 12);
    EXPECT_EQ(f.strFecha(), "20110512");
    EXPECT_EQ(f.strFechaS(), "2011/05/12");
    f.strValor("20110512");
    EXPECT_TRUE(f.booVal_Correcto());
    // The year-first order wants four digits for the year; a short one is a wrong form.
    f.strValor("11/05/12");
    EXPECT_EQ(f.intError(), 1);

    // With a format value the class does not know, nothing is read and no error is set.
    f.Formato(5);
    f.strValor("01/05/2011");
    EXPECT_FALSE(f.booFmt_Correcto());
    EXPECT_EQ(f.intError(), 0);
    EXPECT_EQ(f.strFecha(), "");
}

TEST(ValFecha, SiglosConElRelojEn2011) {
    // With the clock at 2011 the two rules part at "12": 2012 by the default rule, 1912 under
    // tipsAnoActual. Three digits count from 2000 up to 499 and from 1000 from 500 on, so "499" is
    // 2499 and "500" is 1500.
    ScopedYear y(2011);
    // year typed, validation library's century, filing component's century
    const std::tuple<const char*, int, int> casos[] = {
        {"12", 2012, 1912},  {"11", 2011, 2011},  {"13", 1913, 1913},  {"00", 2000, 2000}, {"99", 1999, 1999},
        {"011", 2011, 2011}, {"499", 2499, 2499}, {"500", 1500, 1500}, {"7", 2007, 2007},  {"1987", 1987, 1987},
    };
    for (const auto& [ano, biblioteca, presentacion] : casos) {
        SCOPED_TRACE(ano);
        clsValFecha f;
        f.strValor(std::string("01/01/") + ano);
        EXPECT_EQ(f.intAno_con_siglo(), biblioteca);
        EXPECT_EQ(f.strAno_con_Siglo(), std::to_string(biblioteca));
        // Changing the rule analyses the held text again, so strValor need not be called a second
        // time.
        f.ReglaSiglo(checks::tipsAnoActual);
        EXPECT_EQ(f.intAno_con_siglo(), presentacion);
        EXPECT_EQ(f.strAno_aa(), std::to_string(presentacion).substr(2));
    }
}

TEST(ValFecha, SiglosSegunElAnoDelReloj) {
    const std::tuple<int, const char*, int, int> casos[] = {
        {2099, "99", 2099, 2099}, {2099, "00", 2000, 2000}, {1999, "21", 2021, 1921},
        {1999, "22", 1922, 1922}, {2000, "20", 2020, 2020}, {2001, "02", 2002, 1902},
    };
    for (const auto& [reloj, ano, biblioteca, presentacion] : casos) {
        SCOPED_TRACE(std::to_string(reloj) + " " + ano);
        ScopedYear y(reloj);
        clsValFecha f;
        f.strValor(std::string("01/01/") + ano);
        EXPECT_EQ(f.intAno_con_siglo(), biblioteca);
        clsValFecha p;
        p.ReglaSiglo(checks::tipsAnoActual);
        p.strValor(std::string("01/01/") + ano);
        EXPECT_EQ(p.intAno_con_siglo(), presentacion);
    }
}

TEST(ValFecha, AjustesVuelvenAAnalizar) {
    ScopedYear y(2011);
    clsValFecha f;
    f.strValor("01/01/2020");
    EXPECT_TRUE(f.booVal_Correcto());
    f.intAno_Mayor_Valido(2012);
    EXPECT_EQ(f.intAno_Mayor_Valido(), 2012);
    EXPECT_EQ(f.intError(), 12);
    f.intAno_Mayor_Valido(2600);
    // Both new limits are refused and 2012 stays: 2600 is too high, and 1500 equals the lowest
    // valid year. For the same reason the lowest year cannot be raised to 2012 below.
    f.intAno_Mayor_Valido(1500);
    EXPECT_EQ(f.intAno_Mayor_Valido(), 2012);
    f.intAno_Menor_Valido(2012);
    EXPECT_EQ(f.intAno_Menor_Valido(), 1500);

    f.strValor("01 05 2011");
    EXPECT_EQ(f.intError(), 1);
    f.strSeparadores_Validos(" ");
    EXPECT_TRUE(f.booVal_Correcto());
    EXPECT_EQ(f.strSeparador(), " ");
    // An empty list accepts any character as a separator, even a letter.
    f.strSeparadores_Validos("");
    f.strValor("01x05x2011");
    EXPECT_TRUE(f.booVal_Correcto());
}

TEST(ValFecha, MismoTextoNoSeAnalizaOtraVez) {
    ScopedYear y(2011);
    clsValFecha f;
    f.strValor("01/01/12");
    EXPECT_EQ(f.intAno_con_siglo(), 2012);
    {
        ScopedYear later(2099);
        f.strValor("01/01/12");
        EXPECT_EQ(f.intAno_con_siglo(), 2012);
    }
}
