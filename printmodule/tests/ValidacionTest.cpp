// The validation of a return: mandatory data, the taxpayer's identifier and name, model, period
// and years, bank debit, signature date and place, online filing against deferral and debt, the
// percentages and the box arithmetic; and the file and print maps of the return.
#include <algorithm>

#include "printmodule/tests/Ejecucion.h"

namespace printmodule {
namespace {

using testing::Linea;

// Builds one sound return in memory, spoils a property or a box of it, and compares the message
// codes that validation writes with the expected list, order included. The fixture supplies the
// shared steps: correcta makes the return, poner and cajas_ change it, validar runs the rules and
// hands back the codes. Most tests walk a table of cases and start each from a new return, because
// validation may itself empty fields. The last tests leave the rules aside and look at the cent
// tolerance, the file and print maps, and the refusal to start a return over an existing taxpayer.
vb::Currency C(const char* t) { return vb::Currency::fromDecimalText(t); }

// GoogleTest builds a new fixture object for each TEST_F, so the members of one test do not reach
// the next. Within a test they do: what Parametros sets holds for the cases that follow until it
// is called again.
class Validacion : public testing::Ejecucion, public ::testing::Test {
protected:
    // A sound return in memory: 1,000.00 at 5 percent in the general group.
    vb::Collection correcta() {
        // The amounts must agree among themselves, or "120" would join the codes of each test: 5
        // percent of 1,000.00 is 50.00 in box 2, which goes on unchanged to boxes 4 and 28. A test
        // that alters one of them has to carry the change on to the later boxes, unless the
        // disagreement is what it wants.
        vb::Collection d = nueva();
        poner(d, "DECLARANTE", "NIF", "12345678Z");
        poner(d, "DECLARANTE", "NOMBRE", "GARCIA LOPEZ ANA");
        poner(d, "DEC130", "EJERCICIO", int32_t{2011});
        poner(d, "DEC130", "PERIODO", "1");
        poner(d, "DEC130", "MODELO", "130");
        poner(d, "DEC130", "DIA", "20");
        poner(d, "DEC130", "MES", "04");
        poner(d, "DEC130", "ANYO", "2011");
        poner(d, "DEC130", "LOCALIDAD", "Gasteiz");
        // MandatoryDataStopsTheRulesOfItsObject expects to find this reference again on the
        // message lines.
        poner(d, "OTROS", "IMP_REFERENCIA", "REF0000007");
        cajas_(d, {{1, "1000"}, {2, "50"}, {4, "50"}, {28, "50"}});
        return d;
    }
    // Sets boxes by their number, looking up the object and the property that hold each one; boxes
    // not named keep their value. It returns void because ASSERT_TRUE needs that. A failed lookup
    // leaves this method alone, not the calling test, which goes on with the remaining boxes
    // unset.
    void cajas_(vb::Collection& d, std::initializer_list<std::pair<int32_t, const char*>> valores) {
        for (auto [casilla, importe] : valores) {
            std::string o, p;
            ASSERT_TRUE(objetos.booObtenerObjetoyPropiedadPorPartida(casilla, o, p)) << casilla;
            vb::Collection i = colInstancia(d, o);
            objetos.AsignarValor(o, p, C(importe), i);
        }
    }
    // The codes that validating the return writes, and its result.
    std::vector<std::string> validar(vb::Collection& d, bool* ok = nullptr) {
        // Must come before booValidar: some tests validate the same return twice, and the codes of
        // the first run would otherwise be counted with the second.
        reiniciar();
        bool r = dec.booValidar(objetos, d);
        if (ok) *ok = r;
        return codigos();
    }
    using V = std::vector<std::string>;
};

TEST_F(Validacion, SoundReturnPasses) {
    vb::Collection d = correcta();
    bool ok = false;
    EXPECT_EQ(validar(d, &ok), V{});
    EXPECT_TRUE(ok);
    EXPECT_TRUE(cajas().empty()) << cajas().front();
}

// An empty or blank mandatory value gives "095" and holds back the other rules of that object
// alone. With the taxpayer's two values missing there is no "010" or "012", yet the return's own
// rules still run and give "005" for model 131.
TEST_F(Validacion, MandatoryDataStopsTheRulesOfItsObject) {
    vb::Collection d = correcta();
    poner(d, "DECLARANTE", "NIF", "");
    poner(d, "DECLARANTE", "NOMBRE", " ");
    poner(d, "DEC130", "MODELO", "131");
    std::vector<Linea> l;
    EXPECT_EQ(validar(d), (V{"095", "095", "005"}));
    l = lineas();
    EXPECT_EQ(l.at(0).descripcion, texto("095", "GRV") + objetos.strDescripcion("DECLARANTE", "NIF", "C"));
    EXPECT_EQ(l.at(1).descripcion, texto("095", "GRV") + objetos.strDescripcion("DECLARANTE", "NOMBRE", "C"));
    EXPECT_EQ(l.at(0).referencia, "REF0000007");

    // An empty mandatory property of the return: its "095" lines and nothing else.
    d = correcta();
    // Model 131 and a box 2 of 1 would give "005" and "120" by themselves; they are there to show
    // that the empty period holds both back.
    poner(d, "DEC130", "PERIODO", "");
    poner(d, "DEC130", "MODELO", "131");
    cajas_(d, {{2, "1"}});
    EXPECT_EQ(validar(d), V{"095"});
    Parametros("", "E");
    EXPECT_EQ(lineas().at(0).descripcion, texto("095", "GRV") + objetos.strDescripcion("DEC130", "PERIODO", "C"));
}

// The model is compared as text, so " 130" and "0130" are refused although their number is 130.
// The period passes as "4" or as "2T", but not as "0", "5" or "1.5". For the return of 2011 a
// yield year of 2009 passes, 2010 and 2012 do not, and 0 stands for no year. Each wrong year
// writes its own "121", so two of them give two lines.
TEST_F(Validacion, ModelPeriodAndYears) {
    struct Caso {
        const char *modelo, *periodo;
        int32_t gp1, gp3;
        V codigos;
    } casos[] = {
        {"130", "4", 0, 0, {}},       {"130", "2T", 2009, 0, {}},     {"130", "0", 0, 0, {"006"}},
        {"130", "5", 0, 0, {"006"}},  {"130", "1.5", 0, 0, {"006"}},  {" 130", "1", 0, 0, {"005"}},
        {"0130", "1", 0, 0, {"005"}}, {"130", "1", 2010, 0, {"121"}}, {"130", "1", 2010, 2012, {"121", "121"}},
        {"130", "1", 0, 2009, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + "/" + c.periodo + "/" + std::to_string(c.gp1) + "/" +
                     std::to_string(c.gp3));
        vb::Collection d = correcta();
        poner(d, "DEC130", "MODELO", c.modelo);
        poner(d, "DEC130", "PERIODO", c.periodo);
        poner(d, "DEC130", "GP1_ANIO", c.gp1);
        poner(d, "DEC130", "GP3_ANIO", c.gp3);
        EXPECT_EQ(validar(d), c.codigos);
        // The model's message ends in a colon: the model read follows it.
        if (c.codigos == V{"005"}) {
            EXPECT_EQ(lineas().at(0).descripcion, "El modelo de la declaración no es el 130: " + std::string(c.modelo));
        }
    }
}

// How many words the name needs depends on the identifier. With 12345678Z, "GARCIA LOPEZ,ANA" has
// three words and passes, while "GARCIA , ANA" has two and gives "012". With X1234567L two words
// are enough and one gives "013". With E12345674 a single letter passes. The check letter of
// 12345678 is Z, as 12345678 modulo 23 is 14, so the same number with an A gives "010"; its name
// is still checked, hence "010" and "012" together.
TEST_F(Validacion, IdentifierAndName) {
    struct Caso {
        const char *nif, *nombre;
        V codigos;
    } casos[] = {
        {"12345678Z", "GARCIA LOPEZ ANA", {}},
        {"12345678Z", "GARCIA LOPEZ,ANA", {}},
        {"12345678Z", "GARCIA , ANA", {"012"}},
        {"12345678A", "GARCIA LOPEZ ANA", {"010"}},
        {"12345678A", "ANA", {"010", "012"}},
        {"X1234567L", "SMITH, JOHN", {}},
        {"X1234567L", "SMITH", {"013"}},
        {"A12345674", "EMPRESA", {"010"}},
        {"E12345674", "X", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nif) + " " + c.nombre);
        vb::Collection d = correcta();
        poner(d, "DECLARANTE", "NIF", c.nif);
        poner(d, "DECLARANTE", "NOMBRE", c.nombre);
        EXPECT_EQ(validar(d), c.codigos);
        // "010" comes before the name's code, so its line is the first one; the identifier as it
        // was typed closes the text.
        if (!c.codigos.empty() && c.codigos[0] == "010") {
            EXPECT_EQ(lineas().at(0).descripcion, texto("010", "GRV") + c.nif);
        }
    }
}

// Spaces and commas separate words, and a run of them counts as one separator, also at either end:
// ",, A   B ," has two words. A full stop, a hyphen or a tab does not separate, so "A.B-C\tD" is
// one word.
TEST_F(Validacion, WordCount) {
    struct Caso {
        const char* texto;
        int16_t palabras;
    } casos[] = {{"A B C", 3}, {"A B,C", 3}, {"A , B", 2}, {",, A   B ,", 2}, {"", 0}, {" , ", 0}, {"A.B-C\tD", 1}};
    for (const Caso& c : casos) EXPECT_EQ(clsDeclaracion130::intObtenerNumeroPalabras(c.texto), c.palabras) << c.texto;
}

// An account left empty or filled with zeros means no debit and is not checked. Once there is
// something in it the whole account must be right: bank 2095 with no account number gives "025",
// and so do control digits 11 where 01 is due.
TEST_F(Validacion, BankDebit) {
    struct Caso {
        const char *entidad, *sucursal, *dc, *cuenta;
        V codigos;
    } casos[] = {
        {"", "", "", "", {}},
        {"0000", "0000", "00", "0000000000", {}},
        {"2095", "0000", "00", "", {"025"}},
        {"2100", "0001", "11", "0123456789", {"025"}},
        // Any sum but 0 brings the check in, a negative one too.
        {"0001", "", "", "", {"025"}},
        {"-001", "", "", "", {"025"}},
        {"", "", "-1", "", {"025"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.entidad) + c.sucursal + c.dc + c.cuenta);
        vb::Collection d = correcta();
        poner(d, "DEC130", "ENTIDAD", c.entidad);
        poner(d, "DEC130", "SUCURSAL", c.sucursal);
        poner(d, "DEC130", "DC", c.dc);
        poner(d, "DEC130", "CUENTA", c.cuenta);
        EXPECT_EQ(validar(d), c.codigos);
    }
    // Control digits worked out by the account rule (2100 0001: 0; 0123456789: 1) pass.
    vb::Collection d = correcta();
    // By the account rule the digits of 00 2100 0001 weigh 2*4 + 1*8 + 1*6 = 22, a multiple of 11,
    // which gives 0. Those of 0123456789 weigh 285, which leaves 10 over 11, and 11 - 10 gives 1.
    // Hence 01.
    poner(d, "DEC130", "ENTIDAD", "2100");
    poner(d, "DEC130", "SUCURSAL", "0001");
    poner(d, "DEC130", "DC", "01");
    poner(d, "DEC130", "CUENTA", "0123456789");
    EXPECT_EQ(validar(d), V{});
}

// A wrong date or a missing place does not stop the return, but validation then empties day,
// month, year and place together, the right ones too. An empty day gives "028" and also "026",
// although the place is filled in; an empty place gives "026" alone.
TEST_F(Validacion, SignatureDateAndPlace) {
    struct Caso {
        const char *dia, *mes, *anyo, *localidad;
        V codigos;
        // Whether the four fields are expected to be empty after validating.
        bool vaciados;
    } casos[] = {
        {"31", "Diciembre", "2011", "Gasteiz", {}, false},
        {"5", "Mayo", "2011", "Gasteiz", {}, false},
        {"32", "Diciembre", "2011", "Gasteiz", {"028"}, true},
        {"20", "Mayo", "11", "Gasteiz", {"028"}, true},
        {"20", "Mayo", "2011", "", {"026"}, true},
        {"", "Mayo", "2011", "Gasteiz", {"028", "026"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.dia) + "/" + c.anyo + "/" + c.localidad);
        vb::Collection d = correcta();
        poner(d, "DEC130", "DIA", c.dia);
        poner(d, "DEC130", "MES", c.mes);
        poner(d, "DEC130", "ANYO", c.anyo);
        poner(d, "DEC130", "LOCALIDAD", c.localidad);
        bool ok = false;
        EXPECT_EQ(validar(d, &ok), c.codigos);
        EXPECT_TRUE(ok);  // only warnings
        for (const char* campo : {"DIA", "MES", "ANYO", "LOCALIDAD"})
            EXPECT_EQ(leer(d, "DEC130", campo) == vb::Variant(""), c.vaciados) << campo;
        for (const Linea& l : lineas()) EXPECT_EQ(l.tipo, "AVI");
    }
}

TEST_F(Validacion, OnlineFilingAgainstDeferralAndDebt) {
    for (const char* internet : {"", "/tmp/f.130"}) {
        for (const char* propiedad : {"APLAZAM", "DEUDA"}) {
            SCOPED_TRACE(std::string(internet) + propiedad);
            Parametros(internet);
            vb::Collection d = correcta();
            poner(d, "OTROS", propiedad, true);
            // An empty path means the return is not filed online, and then neither property
            // matters. With a path, either of them is enough for "203".
            EXPECT_EQ(validar(d), *internet ? V{"203"} : V{});
        }
    }
}

// The limits themselves are valid: 20 and 100 pass for group 2 and 0.25 passes for group 8, while
// one hundredth beyond them gives "122". Unlike the yield years, percentages out of range share a
// single line.
TEST_F(Validacion, Percentages) {
    struct Caso {
        const char* propiedad;
        const char* valor;
        bool pasa;
    } casos[] = {
        {"GP2_PORCENTAJE", "20", true},      {"GP2_PORCENTAJE", "100", true},  {"GP2_PORCENTAJE", "19.99", false},
        {"GP2_PORCENTAJE", "100.01", false}, {"GP8_PORCENTAJE", "0.25", true}, {"GP8_PORCENTAJE", "0.24", false},
        {"GP1_PORCENTAJE", "0", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.propiedad) + " " + c.valor);
        vb::Collection d = correcta();
        poner(d, "DEC130", c.propiedad, C(c.valor));
        // The percentage box of the group follows the percentage, so only the range is at stake.
        if (std::string(c.propiedad) == "GP1_PORCENTAJE") cajas_(d, {{2, "0"}, {4, "0"}, {28, "0"}});
        EXPECT_EQ(validar(d), c.pasa ? V{} : V{"122"});
    }
    // Two out of range still give one line.
    vb::Collection d = correcta();
    poner(d, "DEC130", "GP2_PORCENTAJE", C("19"));
    poner(d, "DEC130", "GP5_PORCENTAJE", C("101"));
    EXPECT_EQ(validar(d), V{"122"});
}

// The product is rounded to the cent, a half cent away from zero, and the box may then differ by
// one cent either way. For 1,000.00 that is 49.99 to 50.01. For 0.10 the product 0.005 becomes
// 0.01, so 0.00 to 0.02 pass and 0.03 does not. For -0.10 it becomes -0.01, so -0.02 passes and
// 0.01 does not.
TEST_F(Validacion, PercentageBoxesAgreeWithinOneCent) {
    struct Caso {
        const char *base, *caja;
        bool pasa;
    } casos[] = {
        {"1000", "49.99", true},  {"1000", "50.00", true},  {"1000", "50.01", true},  {"1000", "49.98", false},
        {"1000", "50.02", false}, {"0.10", "0.00", true},   {"0.10", "0.01", true},   {"0.10", "0.02", true},
        {"0.10", "0.03", false},  {"-0.10", "-0.02", true}, {"-0.10", "0.01", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.base) + " " + c.caja);
        vb::Collection d = correcta();
        vb::Currency caja = C(c.caja);
        // Box 4 repeats box 2 so that the later steps add up and box 2 is the one that can fail.
        cajas_(d, {{1, c.base}, {2, c.caja}, {4, c.caja}});
        // A negative result must leave 0 in box 28, so the amount is not carried there when it is
        // below zero.
        cajas_(d, {{28, caja < vb::Currency() ? "0" : c.caja}});
        EXPECT_EQ(validar(d), c.pasa ? V{} : V{"120"});
        if (!c.pasa) { EXPECT_EQ(lineas().at(0).descripcion, texto("120", "GRV") + "." + texto("164", "GRV") + " 2"); }
    }
    // The line adds the full stop itself: neither language's text ends in one.
    for (const char* idioma : {"C", "E"}) {
        const std::string t = mensajes.strMensaje("120", "GRV", idioma);
        EXPECT_FALSE(t.empty() || t.back() == '.') << t;
    }
}

// However many steps fail, one "120" is written, and it names the last of them in the order of
// checking. That order is not the order of the numbers: box 28, the total, is checked after box
// 30.
TEST_F(Validacion, BoxArithmeticNamesTheLastFailingStep) {
    auto nombrada = [&](vb::Collection& d) {
        // The box number is the last word of the line, so it is read from behind the last space.
        EXPECT_EQ(validar(d), V{"120"});
        std::string t = lineas().at(0).descripcion;
        return t.substr(t.rfind(' ') + 1);
    };
    vb::Collection d = correcta();
    // Box 10 is out by more than the one cent allowed, while box 28 follows it, 50.00 + 20.02 =
    // 70.02, and so does not fail after it.
    cajas_(d, {{9, "100"}, {10, "20.02"}, {12, "20.02"}, {28, "70.02"}});
    EXPECT_EQ(nombrada(d), "10");
    d = correcta();
    // One cent is already too much here: the tolerance is for the percentage boxes, and box 4 must
    // match box 2 exactly.
    cajas_(d, {{4, "50.01"}, {28, "50.01"}});
    EXPECT_EQ(nombrada(d), "4");
    d = correcta();
    // Boxes 10 and 30 both fail and 30 is named, being the later one. Box 28 still adds up: 50.00
    // + 20.02 + 4.00 = 74.02.
    cajas_(d, {{9, "100"}, {10, "20.02"}, {12, "20.02"}, {13, "100"}, {14, "5"}, {30, "4"}, {28, "74.02"}});
    EXPECT_EQ(nombrada(d), "30");
    // The earlier failures remain in the return, but now the total fails as well and takes their
    // place in the message.
    cajas_(d, {{28, "1"}});
    EXPECT_EQ(nombrada(d), "28");
    // A negative sum of the results: box 28 must be 0.
    d = correcta();
    // Box 3 is subtracted from box 2, so box 4 is 0 - 10 = -10.
    cajas_(d, {{1, "0"}, {2, "0"}, {3, "10"}, {4, "-10"}, {28, "0"}});
    EXPECT_EQ(validar(d), V{});
    cajas_(d, {{28, "-10"}});
    EXPECT_EQ(nombrada(d), "28");
}

// "163" begins at 100,000,000.00, one cent above the highest total that passes, and needs both
// conditions: a path for online filing and no bank account.
TEST_F(Validacion, TotalLimitOfAnOnlineReturnWithoutBankDebit) {
    struct Caso {
        const char* internet;
        const char* total;
        bool banco;
        bool aviso;
    } casos[] = {
        {"/tmp/f.130", "99999999.99", false, false},
        {"/tmp/f.130", "100000000.00", false, true},
        {"", "100000000.00", false, false},
        {"/tmp/f.130", "100000000.00", true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.internet) + " " + c.total + (c.banco ? " banco" : ""));
        Parametros(c.internet);
        vb::Collection d = correcta();
        cajas_(d, {{28, c.total}});
        if (c.banco) {
            poner(d, "DEC130", "ENTIDAD", "2100");
            poner(d, "DEC130", "SUCURSAL", "0001");
            poner(d, "DEC130", "DC", "11");
            poner(d, "DEC130", "CUENTA", "0123456789");
        }
        V codigos = validar(d);
        // The total no longer matches the other boxes, so other codes come along; the test counts
        // "163" and leaves the rest of the list alone.
        EXPECT_EQ(std::count(codigos.begin(), codigos.end(), "163"), c.aviso ? 1 : 0);
    }
}

// The accounting barcode holds twelve digits of cents: a total one digit over, of either sign,
// is refused whatever the way of filing, never cut.
TEST_F(Validacion, TotalLimitOfTheAccountingBarcode) {
    // In cents, 9999999999.99 is 999999999999, twelve digits, and 10000000000.00 is 1000000000000,
    // thirteen. The sign takes no digit.
    const struct {
        const char* total;
        bool rechazo;
    } casos[] = {
        {"9999999999.99", false},  {"10000000000.00", true},  {"51851851295.18", true},
        {"-9999999999.99", false}, {"-10000000000.00", true},
    };
    for (const char* internet : {"", "/tmp/f.130"})
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(internet) + " " + c.total);
            Parametros(internet);
            vb::Collection d = correcta();
            cajas_(d, {{28, c.total}});
            V codigos = validar(d);
            EXPECT_EQ(std::count(codigos.begin(), codigos.end(), "165"), c.rechazo ? 1 : 0);
        }
}

// The difference of exactly one cent is inside the tolerance, above or below; two cents are
// outside.
TEST_F(Validacion, ToleranceCheck) {
    EXPECT_TRUE(clsDeclaracion130::booImporteEnTolerancia(C("1.01"), C("1.00")));
    EXPECT_TRUE(clsDeclaracion130::booImporteEnTolerancia(C("0.99"), C("1.00")));
    EXPECT_FALSE(clsDeclaracion130::booImporteEnTolerancia(C("1.02"), C("1.00")));
    // An amount at the end of the money range cannot be widened by a cent: no agreement.
    EXPECT_FALSE(clsDeclaracion130::booImporteEnTolerancia(vb::Currency::max(), vb::Currency::max()));
    // Of the four calls, one shows a message box: the amount that cannot be widened is reported
    // and answered with false, not thrown to the caller.
    EXPECT_EQ(cajas().size(), 1u);
}

// The file map holds amounts as plain cents, 1234.56 as "123456", under "K_" and the property's
// counter. Boxes go into a table of their own, which lists those with a value, in ascending order.
TEST_F(Validacion, FileAndPrintMaps) {
    vb::Collection d = correcta();
    poner(d, "OTROS", "PDF_RESULTADO", C("1234.56"));
    poner(d, "DEC130", "GP2_PORCENTAJE", C("0"));
    vb::Collection fic = vb::Collection::New(), imp = vb::Collection::New(), net = vb::Collection::New();
    // An entry left over from an earlier use: the map is emptied before it is filled, so nothing
    // of a previous return can reach the file.
    fic.Add(std::string("vieja"), "K_99999");
    ASSERT_TRUE(dec.booObtenerMAC_FIC(objetos, d, fic));
    EXPECT_FALSE(fic.Exists("K_99999"));
    EXPECT_EQ(vb::CStr(fic.Item("K_" + std::to_string(objetos.lngContador("OTROS", "PDF_RESULTADO")))), "123456");
    EXPECT_EQ(vb::CStr(fic.Item("K_1")), "12345678Z");
    vb::Collection tabla = vb::Collection::from(fic.Item("TABLA_PARTIDAS"));
    std::vector<std::string> partidas;
    for (const auto& e : tabla) partidas.push_back(vb::CStr(vb::Collection::from(e.value).Item("PARTIDA")));
    EXPECT_EQ(partidas, (V{"1", "2", "4", "28"}));

    // The last argument decides on the percent sign: "5,00%" with false and "5,00" with true. A
    // percentage of 0 carries no sign in either map, so both give the same text.
    ASSERT_TRUE(dec.booObtenerMAC_IMP(objetos, d, imp, false));
    ASSERT_TRUE(dec.booObtenerMAC_IMP(objetos, d, net, true));
    std::string k1 = "K_" + std::to_string(objetos.lngContador("DEC130", "GP1_PORCENTAJE"));
    std::string k2 = "K_" + std::to_string(objetos.lngContador("DEC130", "GP2_PORCENTAJE"));
    EXPECT_EQ(vb::CStr(imp.Item(k1)), "5,00%");
    EXPECT_EQ(vb::CStr(net.Item(k1)), "5,00");
    EXPECT_EQ(vb::CStr(imp.Item(k2)), vb::CStr(net.Item(k2)));
    EXPECT_EQ(vb::CStr(imp.Item(k2)).find('%'), std::string::npos);
    EXPECT_TRUE(cajas().empty()) << cajas().front();
}

// A collection that already holds a taxpayer is refused with false and a message box, and it keeps
// its single entry: no part of a new return is left in it.
TEST_F(Validacion, NewReturnIntoACollectionThatHoldsATaxpayer) {
    vb::Collection d = vb::Collection::New();
    vb::Collection otro = vb::Collection::New();
    d.Add(otro, "DECLARANTE");
    EXPECT_FALSE(dec.booNuevo(objetos, d));
    EXPECT_EQ(d.Count(), 1);
    ASSERT_EQ(cajas().size(), 1u);
    EXPECT_EQ(recorder.boxes()[0].title, "Agregar Objeto");
}

}  // namespace
}  // namespace printmodule
