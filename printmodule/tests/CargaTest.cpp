// The records of a return from the data file: their formats and the shape of the group, the
// loading into the return's instances by field map and by box number, the box checks and the
// lines each writes into the error file.
#include "printmodule/tests/Ejecucion.h"

namespace printmodule {
namespace {

using testing::Linea;

// GoogleTest builds a new fixture object for every test, and the Ejecucion base loads the
// managers, opens the error file and wires mi and dec in its constructor. No test therefore sees
// the lines, parameters or instances of another.
class Carga : public testing::Ejecucion, public ::testing::Test {};

TEST_F(Carga, RecordsOfTheFilingDriverLoadAndValidate) {
    vb::Collection r = registros();
    // Both checks leave the records in place, while the loading takes them out of the collection,
    // so the checks have to come first.
    ASSERT_TRUE(mi.booComprobarFormatoRegistros(r, "REF0000001"));
    ASSERT_TRUE(mi.booComprobarCondicionesRegistros(r, "REF0000001"));
    vb::Collection d = nueva();
    ASSERT_TRUE(mi.booCargarDeclaracion(r, d, "REF0000001"));
    EXPECT_EQ(r.Count(), 0);
    EXPECT_EQ(leer(d, "DECLARANTE", "NIF"), vb::Variant("12345678Z"));
    EXPECT_EQ(leer(d, "DECLARANTE", "NOMBRE"), vb::Variant("GARCIA LOPEZ, ANA"));
    EXPECT_EQ(leer(d, "DEC130", "EJERCICIO"), vb::Variant(int32_t{2011}));
    EXPECT_EQ(leer(d, "DEC130", "MODELO"), vb::Variant("130"));
    EXPECT_EQ(leer(d, "DEC130", "GP1_RENDIMIENTO"), vb::Variant(vb::Currency::fromDecimalText("1000")));
    EXPECT_EQ(leer(d, "DEC130", "GP1_PORCENTAJE"), vb::Variant(vb::Currency::fromDecimalText("5")));
    // The loaded group agrees with itself: 1000 at 5 percent is 50, which is what lets booValidar
    // accept the return below without writing a line.
    EXPECT_EQ(leer(d, "DEC130", "GP10_TOTAL"), vb::Variant(vb::Currency::fromDecimalText("50")));
    EXPECT_EQ(leer(d, "OTROS", "IMP_REFERENCIA"), vb::Variant("REF0000001"));
    EXPECT_EQ(leer(d, "OTROS", "DEUDA"), vb::Variant(false));
    EXPECT_TRUE(dec.booValidar(objetos, d));
    EXPECT_TRUE(lineas().empty());
    EXPECT_TRUE(cajas().empty()) << cajas().front();
}

TEST_F(Carga, PaymentRequestsAndSupplementaryMarkReachTheDerivedValues) {
    vb::Collection r = registros();
    // These are string copies. Setting a field in them does not reach the collection, which is why
    // a second group is built from them further down.
    std::string r01 = vb::CStr(r.Item(1)), r04 = vb::CStr(r.Item(4));
    std::string m;
    ASSERT_TRUE(entrada.booFTO_AsignarValor(r01, "X", "COMPLEMENTARIA", "", 0, "R01", false, m)) << m;
    ASSERT_TRUE(entrada.booFTO_AsignarValor(r04, "S", "DEUDA", "", 0, "R04", false, m)) << m;
    ASSERT_TRUE(entrada.booFTO_AsignarValor(r04, "S", "APLAZAMIENTO", "", 0, "R04", false, m)) << m;
    vb::Collection g = vb::Collection::New();
    // Item counts from 1. The two edited records go back to their own places, 1 and 4, and the
    // others are passed on as they were.
    for (long i = 1; i <= r.Count(); ++i) g.Add(i == 1 ? r01 : i == 4 ? r04 : vb::CStr(r.Item(i)));
    vb::Collection d = nueva();
    ASSERT_TRUE(mi.booCargarDeclaracion(g, d, "REF0000001"));
    EXPECT_EQ(leer(d, "OTROS", "COMPLEM"), vb::Variant(true));
    EXPECT_EQ(leer(d, "OTROS", "DEUDA"), vb::Variant(true));
    EXPECT_EQ(leer(d, "OTROS", "APLAZAM"), vb::Variant(true));
    // Filed online, a return that asks for a deferral fails.
    Parametros(dir / "internet.130");
    // Parametros reloaded the same parameters object that dec points to, so the second reading of
    // the return sees the filing file without any new wiring.
    EXPECT_FALSE(dec.booValidar(objetos, d));
    EXPECT_EQ(codigos(), std::vector<std::string>{"203"});
}

TEST_F(Carga, FormatErrorsAreReportedForEveryFaultyRecord) {
    vb::Collection r = registros();
    std::string r01 = vb::CStr(r.Item(1)), r05 = vb::CStr(r.Item(5));
    // EJERCICIO and CONTADOR of R01, GP1_ANIO of R05 are numbers.
    r01.replace(72, 4, "20X1");
    // The offsets count from 0, and each replacement is as long as what it covers, so the fields
    // behind it keep their positions. A shorter text would shift them and cause faults the test
    // does not mean.
    r01.replace(78, 3, "ABC");
    r05.replace(83, 4, "19Z9");
    vb::Collection g = vb::Collection::New();
    g.Add(r01);
    g.Add(vb::CStr(r.Item(2)));
    g.Add(r05);
    // The check goes on after a fault: two bad fields in R01 and one in R05 give three lines, in
    // record and field order, and the sound R02 between them adds none.
    EXPECT_FALSE(mi.booComprobarFormatoRegistros(g, "REF1"));
    std::vector<Linea> l = lineas();
    ASSERT_EQ(l.size(), 3u);
    for (const Linea& x : l) {
        EXPECT_EQ(x.codigo, "050");
        EXPECT_EQ(x.tipo, "GRV");
        EXPECT_EQ(x.referencia, "REF1");
    }
    EXPECT_NE(l[0].descripcion.find("EJERCICIO"), std::string::npos) << l[0].descripcion;
    EXPECT_NE(l[2].descripcion.find("GP1_ANIO"), std::string::npos) << l[2].descripcion;
}

TEST_F(Carga, ShapeOfTheGroup) {
    vb::Collection r = registros();
    std::string r01 = vb::CStr(r.Item(1)), r02 = vb::CStr(r.Item(2)), r05 = vb::CStr(r.Item(5));
    const std::string sinR01 = texto("148", "GRV") + texto("051", "GRV");
    const std::string sinR05 = texto("148", "GRV") + texto("147", "GRV");
    // A group passes when R01 is its first record and it holds exactly one R05. Two R05 give the
    // same text as none, and a group that breaks both rules gets both lines, the R01 one first.
    struct Caso {
        const char* nombre;
        std::vector<std::string> grupo;
        std::vector<std::string> textos;
    } casos[] = {
        {"bien", {r01, r02, r05}, {}},           {"sin R01 delante", {r02, r01, r05}, {sinR01}},
        {"dos R05", {r01, r05, r05}, {sinR05}},  {"ningún R05", {r01, r02}, {sinR05}},
        {"ambos", {r02, r02}, {sinR01, sinR05}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // lineas() adds to what it has already read, so without a fresh start the lines of one
        // case would be counted again in the next.
        reiniciar();
        vb::Collection g = vb::Collection::New();
        for (const auto& x : c.grupo) g.Add(x);
        EXPECT_EQ(mi.booComprobarCondicionesRegistros(g, "REF"), c.textos.empty());
        std::vector<std::string> t;
        for (const Linea& l : lineas()) {
            // Both faults are written under the same code. The description is what tells them
            // apart, hence the comparison of texts.
            EXPECT_EQ(l.codigo, "148");
            t.push_back(l.descripcion);
        }
        EXPECT_EQ(t, c.textos);
    }
    EXPECT_TRUE(cajas().empty()) << cajas().front();
}

TEST_F(Carga, ImpliedDecimalsOfAnAmountBox) {
    // The point goes in before the last two digits, so 16 digits become 17 characters: ...12345 is
    // read as 123.45.
    EXPECT_EQ(mi.strConvertirValorFIC("P00IM", "0000000000012345"), "00000000000123.45");
    // The type is matched without regard to case or outer spaces, and a leading sign stays in
    // front.
    EXPECT_EQ(mi.strConvertirValorFIC(" p00im ", "+000000000012345"), "+0000000000123.45");
    EXPECT_EQ(mi.strConvertirValorFIC("P00FE", "0000012345"), "0000012345");
    EXPECT_TRUE(cajas().empty());
    // An amount of a single digit comes back unchanged, with a message box as the sign of failure.
    // The result alone does not tell the caller.
    EXPECT_EQ(mi.strConvertirValorFIC("P00IM", "5"), "5");
    EXPECT_EQ(cajas().size(), 1u);
    EXPECT_EQ(recorder.boxes().at(0).title, "Convertir valor FIC");

    vb::Collection g = vb::Collection::New();
    // A box record is the five-character type, the box number in three digits and then the value.
    // This one carries no decimal point, so the loading has to apply the implied decimals itself.
    g.Add(std::string("P00IM001") + "0000000000012345");
    vb::Collection d = nueva();
    ASSERT_TRUE(mi.booCargarDeclaracion(g, d, "REF"));
    EXPECT_EQ(leer(d, "DEC130", "GP1_RENDIMIENTO"), vb::Variant(vb::Currency::fromDecimalText("123.45")));
    EXPECT_TRUE(lineas().empty());
}

TEST_F(Carga, BoxWithoutPropertyStopsTheLoading) {
    vb::Collection g = vb::Collection::New();
    g.Add(caja(21, "1.00"));
    g.Add(caja(1, "2.00"));
    vb::Collection d = nueva();
    // Box 21 maps to no property. Its record has already left the collection when the loading
    // stops, so one of the two remains and box 1 keeps its initial zero.
    EXPECT_FALSE(mi.booCargarDeclaracion(g, d, "REF"));
    EXPECT_EQ(g.Count(), 1);  // the box 1 record was not handled
    std::vector<Linea> l = lineas();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].codigo, "158");
    EXPECT_EQ(l[0].descripcion, texto("148", "GRV") + texto("158", "GRV") + "21");
    EXPECT_EQ(leer(d, "DEC130", "GP1_RENDIMIENTO"), vb::Variant(vb::Currency()));
}

TEST_F(Carga, BoxOfAnotherKindIsNotAssigned) {
    vb::Collection g = vb::Collection::New();
    // Box 7 exists, but it belongs to an amount property and the record says P00FE. The mismatch
    // stops the loading just as an unknown box does, and the line gives the box in two digits
    // followed by the type found.
    g.Add(std::string("P00FE007") + "0000001234");
    g.Add(caja(1, "2.00"));
    vb::Collection d = nueva();
    EXPECT_FALSE(mi.booCargarDeclaracion(g, d, "REF"));
    EXPECT_EQ(g.Count(), 1);
    std::vector<Linea> l = lineas();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].codigo, "148");
    EXPECT_EQ(l[0].descripcion, texto("148", "GRV") + " " + vb::Trim(texto("160", "GRV")) + "07 P00FE");
    EXPECT_EQ(leer(d, "DEC130", "GP5_RETENCION"), vb::Variant(vb::Currency()));
}

TEST_F(Carga, LengthOfABoxValue) {
    // The length must match exactly, not merely stay within a maximum: for P00TX 40 characters
    // pass and 39 are reported. The text ends with the type and the length expected. P00ZZ shows a
    // length of 0 and its line has an empty error class.
    struct Caso {
        const char *valor, *tipo, *partida;
        const char* fin;  // end of the "166" text; none when the length fits
        const char* clase;
    } casos[] = {
        {"AB", "P00MR", "012", "012 (P00MR-1)", "AVI"},
        {"X", "P00MR", "012", nullptr, ""},
        {"0123456789012345678901234567890123456789", "P00TX", "3", nullptr, ""},
        {"012345678901234567890123456789012345678", "P00TX", "3", "3 (P00TX-40)", "AVI"},
        {"5", "P00ZZ", "3", "3 (P00ZZ-0)", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        reiniciar();
        // A wrong length is reported but does not fail the check, so the result is true in every
        // case here.
        EXPECT_TRUE(mi.booValidarLongitudPartidas(c.valor, c.tipo, c.partida, "REF"));
        std::vector<Linea> l = lineas();
        if (!c.fin) {
            EXPECT_TRUE(l.empty());
            continue;
        }
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].codigo, "166");
        EXPECT_EQ(l[0].tipo, c.clase);
        EXPECT_EQ(l[0].descripcion, vb::Trim(texto("166", "AVI")) + " " + c.fin);
    }
}

TEST_F(Carga, AmountLimitOfTheProperty) {
    // GP1_RENDIMIENTO is 15 long: thirteen nines and two decimals.
    struct Caso {
        // The limit applies to the size of the amount on both sides of zero: 9999999999999.99
        // passes with either sign, and one cent more fails. A P00FE value is not measured against
        // it, even with 17 digits.
        const char *tipo, *valor;
        bool pasa;
    } casos[] = {
        {"P00IM", "9999999999999.99", true},  {"P00IM", "10000000000000.00", false},
        {"P00IM", "-9999999999999.99", true}, {"P00IM", "-10000000000000.00", false},
        {"P00FE", "99999999999999999", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        vb::Collection lista = vb::Collection::New();
        EXPECT_EQ(mi.booValidarTopesImportes(objetos, "DEC130", "GP1_RENDIMIENTO", "1", c.valor, c.tipo, lista),
                  c.pasa);
        // The fault goes into the caller's list and not into the error file, which lets the
        // loading hold such texts back until the last record.
        ASSERT_EQ(lista.Count(), c.pasa ? 0 : 1);
        if (!c.pasa) { EXPECT_EQ(vb::CStr(lista.Item(1)), texto("157", "GRV") + "01"); }
    }
    EXPECT_TRUE(cajas().empty());
}

// Boxes over their limits are assigned all the same; both are reported after the last record.
TEST_F(Carga, AmountsOverTheirLimitsAreLoadedAndReported) {
    // A length of 5 leaves three digits and two decimals, at most 999.99, so 1000.00 and -1000.00
    // are both over. GP1_IMPORTE_PF keeps its own length and its 50.00 passes.
    db->execute("UPDATE MI_OBJETOS SET NUM = 5 WHERE CAMPO IN ('GP1_RENDIMIENTO', 'GP1_RETENCION')");
    // The definitions were read when the fixture was built, so the update needs a reload. The
    // member is replaced in place because mi and dec hold its address.
    objetos = objects::clsgestorObjetos();
    ASSERT_TRUE(objetos.booCargarGestorObjetos(db, "MI_OBJETOS"));
    vb::Collection g = vb::Collection::New();
    g.Add(caja(1, "1000.00"));
    g.Add(caja(3, "-1000.00"));
    g.Add(caja(2, "50.00"));
    vb::Collection d = nueva();
    EXPECT_FALSE(mi.booCargarDeclaracion(g, d, "REF"));
    // Unlike an unknown box, an amount over its limit does not stop the loop: all three records
    // are consumed although the result is false.
    EXPECT_EQ(g.Count(), 0);
    EXPECT_EQ(leer(d, "DEC130", "GP1_RENDIMIENTO"), vb::Variant(vb::Currency::fromDecimalText("1000")));
    EXPECT_EQ(leer(d, "DEC130", "GP1_RETENCION"), vb::Variant(vb::Currency::fromDecimalText("-1000")));
    EXPECT_EQ(leer(d, "DEC130", "GP1_IMPORTE_PF"), vb::Variant(vb::Currency::fromDecimalText("50")));
    std::vector<Linea> l = lineas();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].descripcion, texto("148", "GRV") + " " + texto("157", "GRV") + "01");
    EXPECT_EQ(l[1].descripcion, texto("148", "GRV") + " " + texto("157", "GRV") + "03");
}

TEST_F(Carga, ValuesByMemoryType) {
    // The type of the property decides the reading. For a flag, a trimmed "x" or "S" is true,
    // while "1" and "SI" are false. A whole number is rounded, not cut, so 13.5 gives 14. An empty
    // amount is zero.
    struct Caso {
        const char *objeto, *propiedad, *texto;
        vb::Variant esperado;
    } casos[] = {
        {"OTROS", "DEUDA", " x ", true},
        {"OTROS", "DEUDA", " S ", true},
        {"OTROS", "DEUDA", "N", false},
        {"OTROS", "DEUDA", "", false},
        {"OTROS", "DEUDA", "1", false},
        {"OTROS", "DEUDA", "SI", false},
        {"DEC130", "PERIODO", " 2T ", "2T"},
        {"DEC130", "EJERCICIO", "2011", int32_t{2011}},
        {"DEC130", "EJERCICIO", "13.5", int32_t{14}},
        {"DEC130", "GP1_PORCENTAJE", "000.250", vb::Currency::fromDecimalText("0.25")},
        {"DEC130", "GP1_RENDIMIENTO", "", vb::Currency()},
    };
    // One return serves all the cases, so "N" after " S " also shows that a false value overwrites
    // an earlier true.
    vb::Collection d = nueva();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.propiedad) + " '" + c.texto + "'");
        EXPECT_TRUE(mi.booAsignarFIC_MEM(objetos, c.objeto, c.propiedad, c.texto, d));
        EXPECT_EQ(leer(d, c.objeto, c.propiedad), c.esperado);
    }
    EXPECT_TRUE(lineas().empty());
    EXPECT_TRUE(cajas().empty());
}

// An amount the reader refuses fails the load with a line, the property keeps no made-up value.
TEST_F(Carga, AnAmountBeyondTheMoneyRangeFailsTheLoad) {
    vb::Collection d = nueva();
    // Currency is a 64-bit integer scaled by 10,000 and ends near 922 billion thousands, far below
    // these twenty nines. The conversion fails before the assignment, and the property stays at
    // zero.
    EXPECT_FALSE(mi.booAsignarFIC_MEM(objetos, "DEC130", "GP1_RENDIMIENTO", "99999999999999999999.00", d, "REF"));
    std::vector<Linea> l = lineas();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].codigo, "148");
    // The line names the property by its Spanish description, the wording the definitions give it,
    // and not by its field name.
    EXPECT_NE(l[0].descripcion.find(objetos.strDescripcion("DEC130", "GP1_RENDIMIENTO", "C")), std::string::npos);
    EXPECT_EQ(leer(d, "DEC130", "GP1_RENDIMIENTO"), vb::Variant(vb::Currency()));
}

TEST_F(Carga, RecordsOfOtherTypesArePassedOver) {
    vb::Collection g = vb::Collection::New();
    g.Add(std::string("X99 lo que sea"));
    g.Add(caja(1, "7.00"));
    vb::Collection d = nueva();
    // An unknown record type is skipped without a line and does not affect the result, in contrast
    // to a known box type with an unknown number.
    EXPECT_TRUE(mi.booCargarDeclaracion(g, d, "REF"));
    EXPECT_EQ(leer(d, "DEC130", "GP1_RENDIMIENTO"), vb::Variant(vb::Currency::fromDecimalText("7")));
    EXPECT_TRUE(lineas().empty());
}

}  // namespace
}  // namespace printmodule
