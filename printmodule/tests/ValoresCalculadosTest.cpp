// The values a return gets before it is printed and filed: the seal of the return (with the
// clock and the random source pinned), entry and operation kinds, literals, phone, bank account,
// payment form and the internet file's variables.
#include <cctype>

#include "platform/App.h"
#include "platform/Clock.h"
#include "printmodule/clsReferencia.h"
#include "printmodule/tests/Ejecucion.h"

namespace printmodule {
namespace {

vb::Currency C(const char* t) { return vb::Currency::fromDecimalText(t); }

// A seal character after the prefix is a capital from A to V or a digit. The cast is needed
// because isdigit is undefined for a negative char.
bool booCaracterDeSello(char c) { return (c >= 'A' && c <= 'V') || std::isdigit(static_cast<unsigned char>(c)); }

// Pins the platform's clock to one moment for as long as the object lives. The destructor takes
// the pin away also when an ASSERT leaves the test early, so the moment does not leak into the
// next test.
class Reloj {
public:
    explicit Reloj(vb::Date d) {
        platform::setClock([d] { return d; });
    }
    ~Reloj() { platform::setClock({}); }
};

// Eight seeds are tried because each part of the date may appear as a letter or as a digit,
// depending on the random source. The accepted pairs fit 'A' plus the part modulo 22 and 9 minus
// the part modulo 10: minute 30 gives I (30 mod 22 = 8) or 9, year 2011 gives J (2011 mod 22 = 9)
// or 8.
TEST(clsReferencia, DateAndTimeCharactersAndLength) {
    Reloj reloj(vb::Date::fromParts(2011, 12, 5, 10, 30, 0));
    for (uint32_t semilla : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        platform::setRandomSeed(semilla);
        clsReferencia r;
        std::string v = r.strValor();
        // Fatal on failure, since places 4 to 9 are read directly below.
        ASSERT_EQ(v.size(), 13u);
        EXPECT_EQ(v.substr(0, 4), "OLM ");
        for (char c : v.substr(4)) EXPECT_TRUE(booCaracterDeSello(c)) << v;
        // Second, hour, day, month, minute, year.
        EXPECT_NE(std::string("A9").find(v[4]), std::string::npos) << v;
        EXPECT_NE(std::string("K9").find(v[5]), std::string::npos) << v;
        EXPECT_NE(std::string("F4").find(v[6]), std::string::npos) << v;
        EXPECT_NE(std::string("M7").find(v[7]), std::string::npos) << v;
        EXPECT_NE(std::string("I9").find(v[8]), std::string::npos) << v;
        EXPECT_NE(std::string("J8").find(v[9]), std::string::npos) << v;
    }
    clsReferencia r;
    // 10 is not taken and the 13 of a new object stays in force; 11 is accepted.
    r.intLongitud(10);
    EXPECT_EQ(r.strValor().size(), 13u);
    r.intLongitud(11);
    EXPECT_EQ(r.strValor().size(), 11u);
    r.intLongitud(20);
    EXPECT_EQ(r.strValor().size(), 20u);
    // The prefix fills four places: a short one is padded with blanks, a long one is cut, and an
    // empty one leaves the last prefix as it was.
    r.strPrefijo("AB");
    EXPECT_EQ(r.strValor().substr(0, 4), "AB  ");
    r.strPrefijo("ABCDEF");
    EXPECT_EQ(r.strValor().substr(0, 4), "ABCD");
    r.strPrefijo("");
    EXPECT_EQ(r.strValor().substr(0, 4), "ABCD");
}

TEST(clsReferencia, SameSeedSameClockSameReference) {
    Reloj reloj(vb::Date::fromParts(2012, 3, 1, 8, 0, 59));
    platform::setRandomSeed(42);
    std::string a = clsReferencia().strValor();
    // The seed has to be set again, since the first reference has already drawn from the source.
    platform::setRandomSeed(42);
    EXPECT_EQ(clsReferencia().strValor(), a);
}

// Each test builds a return with declaracion, changes it with poner, runs calcular and reads the
// results back with s or leer. The reloj member holds the clock at 23 April 2012, 9:15, which is
// why the expected entry dates are 20120423 and 120423.
class ValoresCalculados : public testing::Ejecucion, public ::testing::Test {
protected:
    // A return for model 130 in which only the result varies. The tests write their own period,
    // phone or language over these values, so poner has to replace what is already there.
    vb::Collection declaracion(const char* resultado) {
        vb::Collection d = nueva();
        poner(d, "DECLARANTE", "NIF", "12345678Z");
        poner(d, "DECLARANTE", "NOMBRE", "GARCIA LOPEZ ANA");
        poner(d, "DEC130", "EJERCICIO", int32_t{2012});
        poner(d, "DEC130", "PERIODO", "1T");
        poner(d, "DEC130", "MODELO", "130");
        poner(d, "DEC130", "IDIOMA", "C");
        poner(d, "DEC130", "DIA", "20");
        poner(d, "DEC130", "MES", "Abril");
        poner(d, "DEC130", "ANYO", "2012");
        poner(d, "DEC130", "GP10_TOTAL", C(resultado));
        return d;
    }
    std::string s(const vb::Collection& d, const char* o, const char* p) { return vb::CStr(leer(d, o, p)); }
    // ASSERT_TRUE needs a void function and leaves only calcular, not the test, so the checks
    // after the call still run. The second check wants no message box; front() is read only when
    // there is one.
    void calcular(vb::Collection& d, bool internet, bool olm = false) {
        ASSERT_TRUE(mi.booObtenerValoresCalculados(d, internet, olm));
        EXPECT_TRUE(cajas().empty()) << cajas().front();
    }
    Reloj reloj{vb::Date::fromParts(2012, 4, 23, 9, 15, 0)};
};

// Internet is false here, so the XML result and its type stay blank and the bank data is dropped:
// ENTIDAD goes in as 2100, comes back blank, and the account prints as zeros.
TEST_F(ValoresCalculados, PaperRunWithAPositiveResult) {
    vb::Collection d = declaracion("1234.56");
    poner(d, "DEC130", "ENTIDAD", "2100");
    poner(d, "DECLARANTE", "TELEFONO", "945123456");
    calcular(d, false, true);
    EXPECT_EQ(s(d, "OTROS", "EJER_PREIMP"), "12");
    // The rest of the seal depends on the random source, so only its prefix is checked.
    EXPECT_EQ(vb::Left(s(d, "DEC130", "SELLO"), 4), "OLM ");
    EXPECT_EQ(s(d, "OTROS", "PDF_TIPO_ENTRADA"), "F");
    EXPECT_EQ(s(d, "OTROS", "PDF_FEC_INGRESO_8"), "20120423");
    EXPECT_EQ(s(d, "OTROS", "PDF_FEC_INGRESO_6"), "120423");
    EXPECT_EQ(leer(d, "OTROS", "PDF_RESULTADO"), vb::Variant(C("1234.56")));
    EXPECT_EQ(s(d, "OTROS", "PDF_TIPO_OPERACION"), "3");
    EXPECT_EQ(s(d, "OTROS", "PDF_ORIGEN_PDF"), "1");
    EXPECT_EQ(s(d, "OTROS", "PDF_ORIGEN_GRAB"), "1");
    EXPECT_EQ(s(d, "OTROS", "ETIQUETA"), "I");
    EXPECT_EQ(s(d, "OTROS", "DAT_PDF"), "P");
    EXPECT_EQ(s(d, "OTROS", "LEIDO_PDF"), "S");
    EXPECT_EQ(s(d, "OTROS", "PDF_EJERCICIO_GB"), "12");
    EXPECT_EQ(s(d, "OTROS", "PDF_CAJA"), "");
    // The phone is kept twice, as a number and as the text to print.
    EXPECT_EQ(leer(d, "OTROS", "TELEFONO_PDF"), vb::Variant(int32_t{945123456}));
    EXPECT_EQ(s(d, "OTROS", "IMP_TELEFONO"), "945123456");
    EXPECT_EQ(s(d, "DEC130", "IMP_FECHA"), "20 Abril 2012");
    EXPECT_EQ(s(d, "OTROS", "IMP_LIT_PERIODO"), texto("150", "MEN"));
    EXPECT_EQ(s(d, "OTROS", "IMP_LIT_APLA_DEUDA"), "");
    EXPECT_EQ(s(d, "DEC130", "ENTIDAD"), "");
    EXPECT_EQ(s(d, "OTROS", "CUENTA_COMPLETA"), "00000000  0000000000");
    EXPECT_EQ(s(d, "OTROS", "DOMIC_PDF"), "0");
    // 130 is the model and 12 the last two digits of the year.
    EXPECT_EQ(s(d, "XMLIMP", "XML_ORIGEN"), "WEK13012");
    EXPECT_EQ(s(d, "XMLIMP", "XML_PERIODO"), texto("150", "MEN"));
    EXPECT_EQ(s(d, "XMLIMP", "XML_COD_PERIODO"), "1");
    EXPECT_EQ(s(d, "XMLIMP", "XML_NIF"), "12345678Z");
    EXPECT_EQ(s(d, "XMLIMP", "XML_RESULTADO"), "");
    EXPECT_EQ(s(d, "XMLIMP", "XML_TIPO_RESULTADO"), "");
    // Read from the App at run time, so a new major version does not break the test.
    EXPECT_EQ(leer(d, "OTROS", "PDF_VERSION"), vb::Variant(int32_t{platform::App::instance().major()}));
}

// The sign of the result leads: 1000 gives entry R and result code 3, while 0 and -1234.5 both
// give D and 2, so zero counts as not positive. For a positive result the account decides the
// payment form: 95-1-7-123 gives 2 and is padded to 4, 4, 2 and 10 digits, an account of zeros
// gives 1. Without a positive result the form is 3 and even a filled account is not printed.
TEST_F(ValoresCalculados, InternetRunResultsAndPaymentForms) {
    struct Caso {
        const char* resultado;
        const char *entidad, *sucursal, *dc, *cuenta;
        const char *entrada, *clase;
        int32_t rdo, fp;
        const char *forma, *pie, *completa, *domic, *tot;
    } casos[] = {
        {"1000", "95", "1", "7", "123", "R", "I", 3, 2, "95-1-7-123", "0095-0001-07-0000000123", "00950001070000000123",
         "1", "1.000,00"},
        {"1000", "0000", "0000", "00", "0000000000", "R", "I", 3, 1, "156", "", "00000000  0000000000", "0",
         "1.000,00"},
        {"0", "95", "1", "7", "123", "D", "", 2, 3, nullptr, "", "00000000  0000000000", "0", "0,00"},
        {"-1234.5", "", "", "", "", "D", "", 2, 3, nullptr, "", "00000000  0000000000", "0", "-1.234,50"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.resultado) + " " + c.entidad);
        vb::Collection d = declaracion(c.resultado);
        poner(d, "DEC130", "ENTIDAD", c.entidad);
        poner(d, "DEC130", "SUCURSAL", c.sucursal);
        poner(d, "DEC130", "DC", c.dc);
        poner(d, "DEC130", "CUENTA", c.cuenta);
        calcular(d, true);
        EXPECT_EQ(s(d, "OTROS", "PDF_TIPO_ENTRADA"), c.entrada);
        EXPECT_EQ(s(d, "XMLIMP", "XML_TIPO_RESULTADO"), c.clase);
        EXPECT_EQ(leer(d, "OTROS", "XML_RDO_XML"), vb::Variant(c.rdo));
        EXPECT_EQ(leer(d, "OTROS", "XML_FP_XML"), vb::Variant(c.fp));
        // In the table forma is null where the variable must stay, "156" for the message of that
        // code, and otherwise the literal text.
        std::string forma = s(d, "XMLIMP", "XML_FORMA_PAGO");
        if (!c.forma)
            EXPECT_EQ(forma, "($0001$FORMA_PAGO$)");  // left as the file's variable
        else
            EXPECT_EQ(forma, std::string(c.forma) == "156" ? texto("156", "MEN") : c.forma);
        EXPECT_EQ(s(d, "OTROS", "PIE_PAG"), c.pie);
        EXPECT_EQ(s(d, "OTROS", "CUENTA_COMPLETA"), c.completa);
        EXPECT_EQ(s(d, "OTROS", "DOMIC_PDF"), c.domic);
        EXPECT_EQ(s(d, "OTROS", "XML_IMP_TOT"), c.tot);
        EXPECT_EQ(s(d, "XMLIMP", "XML_RESULTADO"), c.tot);
        EXPECT_EQ(s(d, "XMLIMP", "XML_IDIOMA"), "B");
        // The seal is random, so the one on the sheet is compared with the one in the return.
        EXPECT_EQ(s(d, "XMLIMP", "XML_SELLOHOJA"), s(d, "DEC130", "SELLO"));
        EXPECT_EQ(s(d, "OTROS", "PDF_CAJA"), "INTERNET");
        EXPECT_EQ(s(d, "OTROS", "DAT_PDF"), "");
        EXPECT_EQ(leer(d, "OTROS", "PDF_RESULTADO"), vb::Variant(C(c.resultado)));
    }
}

// TIPO_ORIGEN counts in either case, but only a capital E keeps that language, since "e" ends as
// C. The phone 99999999999 does not fit int32_t (largest 2147483647), so its number is 0 while the
// text is still printed; "0" and "ABC" print nothing. With both APLAZAM and DEUDA the literal is
// 205, the same as for DEUDA alone.
TEST_F(ValoresCalculados, LiteralsPhoneLanguageAndOrigin) {
    struct Caso {
        const char *periodo, *telefono, *idioma, *origen;
        bool aplazam, deuda, complem;
        const char* literalPeriodo;  // a message code, or the filler
        int32_t telefonoPdf;
        const char *impTelefono, *idiomaFinal, *etiqueta, *literalApla, *literalComp;
    } casos[] = {
        {"2", "", "E", "c", false, false, false, "151", 0, "", "E", "C", "", ""},
        {"5", "0", "e", "X", true, false, true, "-", 0, "", "C", "I", "204", "COMPLEMENTARIA"},
        {"A1", "ABC", "", "", true, true, false, "-", 0, "", "C", "I", "205", ""},
        {"", "99999999999", "C", "C", false, true, false, "-", 0, "99999999999", "C", "C", "205", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.periodo) + "/" + c.telefono);
        // Set before calcular, as TIPO_ORIGEN comes from the parameters and not from the return.
        Parametros("", "C", std::string("TIPO_ORIGEN=") + c.origen + "\r\n");
        vb::Collection d = declaracion("10");
        poner(d, "DEC130", "PERIODO", c.periodo);
        poner(d, "DECLARANTE", "TELEFONO", c.telefono);
        poner(d, "DEC130", "IDIOMA", c.idioma);
        poner(d, "OTROS", "APLAZAM", c.aplazam);
        poner(d, "OTROS", "DEUDA", c.deuda);
        poner(d, "OTROS", "COMPLEM", c.complem);
        calcular(d, false);
        // A "-" in the table stands for the filler line of hyphens, which is no message code.
        std::string periodo =
            std::string(c.literalPeriodo) == "-" ? "----------------" : texto(c.literalPeriodo, "MEN");
        EXPECT_EQ(s(d, "OTROS", "IMP_LIT_PERIODO"), periodo);
        EXPECT_EQ(s(d, "XMLIMP", "XML_PERIODO"), periodo);
        EXPECT_EQ(leer(d, "OTROS", "TELEFONO_PDF"), vb::Variant(c.telefonoPdf));
        EXPECT_EQ(s(d, "OTROS", "IMP_TELEFONO"), c.impTelefono);
        EXPECT_EQ(s(d, "DEC130", "IDIOMA"), c.idiomaFinal);
        EXPECT_EQ(s(d, "OTROS", "ETIQUETA"), c.etiqueta);
        EXPECT_EQ(s(d, "OTROS", "IMP_LIT_APLA_DEUDA"), *c.literalApla ? texto(c.literalApla, "MEN") : "");
        EXPECT_EQ(s(d, "OTROS", "IMP_LIT_COMPLEMENTARIA"), c.literalComp);
    }
}

}  // namespace
}  // namespace printmodule
