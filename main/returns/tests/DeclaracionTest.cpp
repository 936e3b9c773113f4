// The return record on a copy of the working template: the instalment calculation as a table,
// the return counter, saves that keep the bank account and the filing marks, updates that find
// no row, and the bank data of one return.
#include <vector>

#include <gtest/gtest.h>

#include "main/returns/ClsObjGrabarDatosBanco.h"
#include "main/returns/clsDeclaracion.h"
#include "main/returns/clsDeclarante.h"
#include "main/returns/tests/Entorno.h"
#include "platform/FailureCause.h"
#include "runtime/Currency.h"

namespace {

using platform::ScopedMessageRecorder;
using returns::testing::cajas;
namespace Z = startup::ZEPRA_MAIN;
using vb::Currency;

// Amounts are given as decimal text, so no binary fraction blurs the expected cents.
Currency cur(const char* texto) { return Currency::fromDecimalText(texto); }

// The tests build object sets as a window would hold them, save or load them through registro, and
// then check the tables with direct SQL on db. ScopedMessageRecorder collects the boxes, so a test
// can demand that none appeared, or exactly the expected one.
class DeclaracionTest : public returns::testing::Entorno {
protected:
    Currency importe(const vb::Collection& dec, const char* propiedad) { return vb::CCur(dec.Item(propiedad)); }
    // An object set of a return of the taxpayer with the key and values given.
    vb::Collection conjunto(const std::string& nif, int32_t ejercicio, const std::string& periodo,
                            std::initializer_list<std::pair<const char*, vb::Variant>> valores = {}) {
        // The year and period are assigned after the given values, so the arguments win over the
        // same properties in the list. The number CONTADOR is not set: an insert fills it in, and
        // a test that addresses a stored return assigns it itself. The taxpayer instance carries
        // just its identifier.
        vb::Collection datos = vb::Collection::New();
        vb::Collection dec = instancia("DEC130", valores);
        Z::gobjGestorObjetos->AsignarValor("DEC130", "EJERCICIO", ejercicio, dec);
        Z::gobjGestorObjetos->AsignarValor("DEC130", "PERIODO", periodo, dec);
        datos.Add(dec, "DEC130");
        datos.Add(instancia("DECLARANTE", {{"NIF", nif}}), "DECLARANTE");
        return datos;
    }
    void asignar(const vb::Collection& datos, const char* propiedad, const vb::Variant& v) {
        // The change made through this handle shows in the caller's object set, which the later
        // saves rely on. A failed ASSERT here leaves this helper and not the test that called it.
        vb::Collection dec = datos.Sub("DEC130");
        ASSERT_TRUE(Z::gobjGestorObjetos->AsignarValor("DEC130", propiedad, v, dec));
    }
    // Read after an insert, this gives the number that the save put into the object set.
    int32_t contador(const vb::Collection& datos) { return vb::CLng(datos.Sub("DEC130").Item("CONTADOR")); }
    returns::clsDeclaracion registro;
};

TEST_F(DeclaracionTest, WorksOutTheInstalment) {
    struct Caso {
        const char* nombre;
        // The properties typed in, with their amounts; a percentage not listed here keeps the
        // default of the new instance.
        std::vector<std::pair<const char*, const char*>> tecleado;
        const char* importe1;
        // The quota of group 1, its amount less the withholding. It may be negative.
        const char* cuota1;
        // Expected as 2010, two years before the 2012 of the instance, when the quota of group 1
        // is not zero, even if negative; otherwise 0.
        int32_t anio1;
        // The total over the groups, not below 0. A negative group still counts in it: 100 plus
        // (20 - 50) gives 70.
        const char* total;
    } casos[] = {
        {"worked example",
         {{"GP1_RENDIMIENTO", "12345.67"}, {"GP1_RETENCION", "100"}},
         "617.28",
         "517.28",
         2010,
         "517.28"},
        {"negative quota", {{"GP1_RENDIMIENTO", "12345.67"}, {"GP1_RETENCION", "700"}}, "617.28", "-82.72", 2010, "0"},
        {"half a cent rounds up",
         {{"GP1_RENDIMIENTO", "0.01"}, {"GP1_PORCENTAJE", "50"}},
         "0.01",
         "0.01",
         2010,
         "0.01"},
        {"below half a cent", {{"GP1_RENDIMIENTO", "0.01"}, {"GP1_PORCENTAJE", "49"}}, "0", "0", 0, "0"},
        {"negative half cent", {{"GP1_RENDIMIENTO", "-0.01"}, {"GP1_PORCENTAJE", "50"}}, "-0.01", "-0.01", 2010, "0"},
        {"no percentage", {{"GP1_RENDIMIENTO", "1000"}, {"GP1_PORCENTAJE", "0"}}, "0", "0", 0, "0"},
        {"withholding alone",
         {{"GP1_RENDIMIENTO", "1000"}, {"GP1_PORCENTAJE", "0"}, {"GP1_RETENCION", "10"}},
         "0",
         "-10",
         2010,
         "0"},
        {"all empty", {}, "0", "0", 0, "0"},
        // 100 + 400 - 10 + 50 + 20 + 5 + 2.5 (group 8, nothing deducted).
        {"every group",
         {{"GP1_RENDIMIENTO", "2000"},
          {"GP2_RENDIMIENTO", "2000"},
          {"GP2_RETENCION", "10"},
          {"GP4_RENDIMIENTO", "1000"},
          {"GP5_RENDIMIENTO", "1000"},
          {"GP7_RENDIMIENTO", "1000"},
          {"GP8_RENDIMIENTO", "1000"}},
         "100",
         "100",
         2010,
         "567.5"},
        {"a negative group lowers the total",
         {{"GP1_RENDIMIENTO", "2000"}, {"GP2_RENDIMIENTO", "100"}, {"GP2_RETENCION", "50"}},
         "100",
         "100",
         2010,
         "70"},
    };
    ScopedMessageRecorder rec;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // DEUDA starts as "S", so finding "N" afterwards proves that Calcular writes it. A new
        // instance for each case keeps figures from carrying over.
        vb::Collection dec = instancia("DEC130", {{"EJERCICIO", int32_t(2012)}, {"DEUDA", std::string("S")}});
        for (const auto& [propiedad, texto] : c.tecleado)
            ASSERT_TRUE(Z::gobjGestorObjetos->AsignarValor("DEC130", propiedad, cur(texto), dec));
        registro.Calcular(dec);
        EXPECT_EQ(importe(dec, "GP1_IMPORTE_PF"), cur(c.importe1));
        EXPECT_EQ(importe(dec, "GP1_CUOTA"), cur(c.cuota1));
        EXPECT_EQ(vb::CLng(dec.Item("GP1_ANIO")), c.anio1);
        EXPECT_EQ(importe(dec, "GP10_TOTAL"), cur(c.total));
        EXPECT_EQ(vb::CStr(dec.Item("DEUDA")), "N");
        EXPECT_EQ(vb::CStr(dec.Item("APLAZAMIENTO")), "N");
    }
    // The calculation works without a box, also for negative or empty amounts.
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// The number of a new return is one above those in the whole table, not one above the taxpayer's
// own. An empty table gives 1.
TEST_F(DeclaracionTest, NumbersNewReturnsOverTheWholeTableAndKeepsTheNumberOnUpdate) {
    declarante("11111111H", "PEREZ");
    ScopedMessageRecorder rec;
    vb::Collection primera = conjunto("11111111H", 2012, "1T");
    ASSERT_TRUE(registro.booMEM_BAS(primera, true, "C")) << cajas(rec);
    EXPECT_EQ(contador(primera), 1);

    db->execute("DELETE FROM [DECLARACION 130]");
    const char* periodos[] = {"1T", "2T", "3T", "4T", "1T", "2T", "3T"};
    // Odd numbers go to the first taxpayer and even ones to the second, with the years going round
    // 2011, 2012, 2010. The first taxpayer thus holds four returns (1, 3, 5 and 7), and the 8
    // expected below can come just from counting over both.
    for (int i = 1; i <= 7; ++i)
        db->execute("INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES (?, ?, ?, ?)",
                    {i % 2 ? std::string("11111111H") : std::string("22222222J"), int32_t(2010 + i % 3),
                     std::string(periodos[i - 1]), int32_t(i)});
    vb::Collection octava = conjunto("11111111H", 2012, "4T", {{"GP1_RENDIMIENTO", cur("10")}});
    ASSERT_TRUE(registro.booMEM_BAS(octava, true, "C")) << cajas(rec);
    EXPECT_EQ(contador(octava), 8);

    // An update leaves the number as it is.
    asignar(octava, "GP1_RENDIMIENTO", cur("20"));
    ASSERT_TRUE(registro.booMEM_BAS(octava, false, "C")) << cajas(rec);
    EXPECT_EQ(valor("SELECT GP1_RENDIMIENTO FROM [DECLARACION 130] WHERE CONTADOR = 8"), "20");
    // Seven rows written directly plus the one saved: the update changed row 8 and added none.
    EXPECT_EQ(filas("[DECLARACION 130]"), 8);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);

    // Loading it back by its key.
    vb::Collection leida = vb::Collection::New();
    vb::Collection titular = instancia("DECLARANTE", {{"NIF", std::string("11111111H")}});
    // The period is given with blanks and in lower case, so the look-up has to normalise it. The
    // same key with number 9 finds nothing and answers False.
    ASSERT_TRUE(registro.booBAS_MEM(leida, titular, 2012, " 4t ", 8));
    EXPECT_EQ(importe(leida, "GP1_RENDIMIENTO"), cur("20"));
    EXPECT_FALSE(registro.booBAS_MEM(leida, titular, 2012, "4T", 9));
    // A year of 0 counts as an incomplete key: the answer is True but no return is read. The
    // amount is back at zero, so the 20 loaded before did not survive the call.
    EXPECT_TRUE(registro.booBAS_MEM(leida, titular, 0, "4T", 8));
    EXPECT_EQ(importe(leida, "GP1_RENDIMIENTO"), Currency());
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// A text no window takes (an imported signature place with a NUL, one beyond the files' code
// page) is refused with a box naming it; no return is written.
TEST_F(DeclaracionTest, TextsTheWindowsRefuseAreRefusedAndNothingIsWritten) {
    declarante("11111111H", "PEREZ");
    // The explicit length 7 keeps the part after the NUL, which would otherwise be cut off. The
    // second literal is split because the B and A that follow are hexadecimal digits and would be
    // taken into the escape.
    for (const std::string& malo : {std::string("BIL\0BAO", 7), std::string("BIL\xE2\x82\xA8"
                                                                            "BAO")}) {
        ScopedMessageRecorder rec;
        vb::Collection datos = conjunto("11111111H", 2012, "1T");
        // The property accepts the text, as asignar asserts, so the refusal tested here is that of
        // the save.
        asignar(datos, "CUENTA", malo);
        EXPECT_FALSE(registro.booMEM_BAS(datos, true, "C"));
        ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
        // The field is named by its caption, not by its property.
        EXPECT_NE(rec.boxes()[0].text.find("'Número de cuenta'"), std::string::npos) << rec.boxes()[0].text;
        EXPECT_EQ(filas("[DECLARACION 130]"), 0);
    }
}

TEST_F(DeclaracionTest, ASaveFromAFreshInstanceKeepsTheAccountAndTheFilingMarks) {
    declarante("11111111H", "PEREZ");
    ScopedMessageRecorder rec;
    vb::Collection datos = conjunto("11111111H", 2012, "2T", {{"GP1_RENDIMIENTO", cur("100")}});
    ASSERT_TRUE(registro.booMEM_BAS(datos, true, "C"));
    returns::ClsObjGrabarDatosBanco banco;
    banco.strNif = "11111111H";
    banco.lngEjercicio = 2012;
    banco.strPeriodo = "2T";
    // The insert has just given the return its number; the bank data find their row by it together
    // with the identifier, year and period.
    banco.lngContador = contador(datos);
    banco.strModelo = "130";
    banco.strEntidad = "2095";
    banco.strSucursal = "0001";
    banco.strDC = "38";
    banco.strCuenta = "1234567890";
    ASSERT_TRUE(banco.booMEM_BAS()) << cajas(rec);
    // The filing marks are put straight into the table, so the object set saved next knows nothing
    // of them.
    db->execute("UPDATE [DECLARACION 130] SET FECHA = '01/07/2012', DESTINO = 'I'");

    // This instance has neither account nor marks, as in a window that did not load them. A save
    // that wrote those empty properties too would wipe the stored ones. The number has to be
    // copied over, or the update would find no row.
    vb::Collection nueva = conjunto("11111111H", 2012, "2T", {{"GP1_RENDIMIENTO", cur("300")}});
    asignar(nueva, "CONTADOR", contador(datos));
    ASSERT_TRUE(registro.booMEM_BAS(nueva, false, "C")) << cajas(rec);
    EXPECT_EQ(valor("SELECT GP1_RENDIMIENTO FROM [DECLARACION 130]"), "300");
    // Joining with || gives Null as soon as one part is Null, so the loss of any of the four
    // columns would show here.
    EXPECT_EQ(valor("SELECT ENTIDAD || SUCURSAL || DC || CUENTA FROM [DECLARACION 130]"), "20950001381234567890");
    EXPECT_EQ(valor("SELECT FECHA || DESTINO FROM [DECLARACION 130]"), "01/07/2012I");

    // The account read back into an object set.
    vb::Collection leida = conjunto("11111111H", 2012, "2T");
    asignar(leida, "CONTADOR", contador(datos));
    ASSERT_TRUE(banco.booBAS_MEM(leida));
    EXPECT_EQ(vb::CStr(leida.Sub("DEC130").Item("CUENTA")), "1234567890");
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(DeclaracionTest, EmptyingOneAccountLeavesTheOthers) {
    // Three returns alike but for period and number, each with a total, an account and a filing
    // date, so a change that reached the wrong row or column would show.
    for (int i = 1; i <= 3; ++i)
        db->execute(
            "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, GP10_TOTAL, ENTIDAD, SUCURSAL, DC, "
            "CUENTA, FECHA) VALUES ('11111111H', 2012, ?, ?, 5, '2095', '0001', '38', '1234567890', 'F')",
            {std::to_string(i) + "T", int32_t(i)});
    ScopedMessageRecorder rec;
    returns::ClsObjGrabarDatosBanco banco;
    // The identifier is in lower case although the rows hold it in upper case; the save still has
    // to find its row.
    banco.strNif = "11111111h";
    banco.lngEjercicio = 2012;
    banco.strPeriodo = "2T";
    banco.lngContador = 2;
    banco.strModelo = "130";
    banco.strIdioma = "C";
    // The four account members were left empty, and saving them as they are is what empties the
    // stored account.
    ASSERT_TRUE(banco.booMEM_BAS()) << cajas(rec);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        platform::Params clave{int32_t(i)};
        // COALESCE makes Null and empty text look the same, so the test accepts either as an
        // emptied account.
        std::string cuenta = valor(
            "SELECT COALESCE(ENTIDAD, '') || COALESCE(SUCURSAL, '') || COALESCE(DC, '') || COALESCE(CUENTA, '') "
            "FROM [DECLARACION 130] WHERE CONTADOR = ?",
            clave);
        EXPECT_EQ(cuenta, i == 2 ? "" : "20950001381234567890");
        // For the first return this is "11111111H1T5F": identifier, period, total and date. It
        // must hold for the second one too, where just the account goes.
        EXPECT_EQ(
            valor("SELECT NIF || PERIODO || GP10_TOTAL || FECHA FROM [DECLARACION 130] WHERE CONTADOR = ?", clave),
            "11111111H" + std::to_string(i) + "T5F");
    }
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);

    // A return that is not there is no success.
    banco.lngContador = 9;
    // No row has number 9, so the update changes nothing; that has to give False and one box
    // instead of passing silently.
    EXPECT_FALSE(banco.booMEM_BAS());
    EXPECT_EQ(rec.boxes().size(), 1u) << cajas(rec);
}

// A return whose taxpayer is not stored (deleted by another workstation, or its identifier changed
// since the window read it) is neither inserted nor updated, and the box says why in the
// program's language.
TEST_F(DeclaracionTest, AReturnWhoseTaxpayerIsGoneIsRefusedInTheUsersLanguage) {
    declarante("11111111H", "PEREZ");
    vb::Collection guardada = conjunto("11111111H", 2012, "1T", {{"GP1_RENDIMIENTO", cur("5000")}});
    ASSERT_TRUE(registro.booMEM_BAS(guardada, true, "C"));
    // Another workstation deletes the taxpayer through its own connection, the person row first.
    {
        // The second connection lives in this block and is gone before the saves below begin. The
        // stored return goes with its taxpayer, which is why the table is expected to be empty
        // later.
        auto otro = platform::Database::open(trabajo);
        otro->execute("DELETE FROM PERSONAS WHERE NIF = '11111111H'");
        otro->execute("DELETE FROM DECLARANTES WHERE NIF = '11111111H'");
    }
    const struct {
        const char* idioma;
        const char* texto;
    } casos[] = {
        {"C",
         "No existe en la base de datos el declarante de esta declaración, con NIF '11111111H': otro usuario lo ha "
         "borrado o le ha cambiado el NIF. La declaración no se ha guardado."},
        {"E",
         "Aitorpen honen aitortzailea, '11111111H' IFZ duena, ez dago datu-basean: beste erabiltzaile batek ezabatu du "
         "edo IFZa aldatu dio. Aitorpena ez da gorde."},
    };
    // Insert and update have to give the same refusal, so each language is tried with both.
    for (const auto& caso : casos)
        for (const bool alta : {false, true}) {
            SCOPED_TRACE(std::string(caso.idioma) + (alta ? " insert" : " update"));
            // The language of the failure texts is shared by the whole process. It is set for each
            // case and put back to "C" after the loop, so that later tests find it unchanged.
            platform::setCauseLanguage(caso.idioma);
            ScopedMessageRecorder rec;
            asignar(guardada, "GP1_RENDIMIENTO", cur("7"));
            EXPECT_FALSE(registro.booMEM_BAS(guardada, alta, caso.idioma));
            ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
            EXPECT_EQ(rec.boxes()[0].text, caso.texto);
            EXPECT_EQ(rec.boxes()[0].title, "Tirvalako Foru Aldundia");
            EXPECT_EQ(filas("[DECLARACION 130]"), 0);
        }
    platform::setCauseLanguage("C");
}

// A window saves a return or a taxpayer that another workstation changed, or deleted, after the
// window read it: nothing is written, and the box says which, in the user's language: changed
// (message 71 of "PAN"), or gone.
TEST_F(DeclaracionTest, ASaveOfARecordAnotherWorkstationChangedOrDeletedSaysWhich) {
    const std::string borrado =
                          "Otro usuario ha borrado estos datos después de que esta ventana los leyera: ya no "
                          "existen en la base de datos y no se han guardado.",
                      borradoEu =
                          "Beste erabiltzaile batek datu hauek ezabatu ditu leiho honek irakurri ondoren: jada "
                          "ez daude datu-basean eta ez dira gorde.";
    const struct {
        const char* nombre;
        // True saves the return and false the taxpayer; both follow the same rule and share the
        // texts.
        bool declaracion;
        const char* otro;  // what the other workstation does through its own connection
        const char* idioma;
        std::string texto;
    } casos[] = {
        {"return changed", true, "UPDATE [DECLARACION 130] SET GP1_RENDIMIENTO = 9", "C",
         Z::varObtenerMensaje("PAN", 71, "C")},
        {"return deleted", true, "DELETE FROM [DECLARACION 130]", "C", borrado},
        {"return deleted, Basque", true, "DELETE FROM [DECLARACION 130]", "E", borradoEu},
        {"taxpayer changed", false, "UPDATE PERSONAS SET NOMBRE = 'OTRO'", "E", Z::varObtenerMensaje("PAN", 71, "E")},
        {"taxpayer deleted", false, "DELETE FROM [DECLARACION 130]; DELETE FROM DECLARANTES; DELETE FROM PERSONAS", "C",
         borrado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from the same rows: whatever the previous one changed or deleted is
        // cleared and stored again.
        db->execute("DELETE FROM [DECLARACION 130]");
        db->execute("DELETE FROM DECLARANTES");
        db->execute("DELETE FROM PERSONAS");
        declarante("11111111H", "PEREZ");
        vb::Collection dec = conjunto("11111111H", 2012, "1T", {{"GP1_RENDIMIENTO", cur("5000")}});
        std::string leida;
        // The save hands back the text of the record as stored, which stands for what the window
        // read. The taxpayer's text comes from strHuella below. Both have to be taken before the
        // other workstation acts, or they would match its change and the save would go through.
        ASSERT_TRUE(registro.booMEM_BAS(dec, true, "C", &leida));
        vb::Collection persona = vb::Collection::New();
        persona.Add(instancia("DECLARANTE", {{"NIF", std::string("11111111H")}, {"NOMBRE", std::string("PEREZ GIL")}}),
                    "DECLARANTE");
        std::string leido = returns::clsDeclarante().strHuella("11111111H");
        // A connection that lasts for this one statement. It runs a script because one of the
        // cases holds three statements.
        platform::Database::open(trabajo)->executeScript(c.otro);
        // Taken after the other workstation's change, so the comparison at the end shows that its
        // state was left alone. With the return changed it is "1|9" and then "PEREZ". IFNULL is
        // needed because MAX over an empty table is Null, which would blank the joined text.
        const std::string antes =
            valor("SELECT COUNT(*) || '|' || IFNULL(MAX(GP1_RENDIMIENTO), '') FROM [DECLARACION 130]") +
            valor("SELECT IFNULL(MAX(NOMBRE), '') FROM PERSONAS");
        platform::setCauseLanguage(c.idioma);
        ScopedMessageRecorder rec;
        bool importacion = false;
        // A value found in none of the stored states, so a return written in spite of the refusal
        // would be noticed.
        asignar(dec, "GP1_RENDIMIENTO", cur("7"));
        EXPECT_FALSE(c.declaracion
                         ? registro.booMEM_BAS(dec, false, c.idioma, &leida)
                         : returns::clsDeclarante().booMEM_BAS(persona, false, c.idioma, importacion, &leido));
        ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
        EXPECT_EQ(rec.boxes()[0].text, c.texto);
        EXPECT_EQ(valor("SELECT COUNT(*) || '|' || IFNULL(MAX(GP1_RENDIMIENTO), '') FROM [DECLARACION 130]") +
                      valor("SELECT IFNULL(MAX(NOMBRE), '') FROM PERSONAS"),
                  antes);
    }
    platform::setCauseLanguage("C");
}

TEST_F(DeclaracionTest, AnUpdateOrDuplicateThatStoresNothingIsAFailure) {
    declarante("11111111H", "PEREZ");
    ScopedMessageRecorder rec;
    vb::Collection ausente = conjunto("11111111H", 2012, "1T");
    // No return has number 5. The update must fail and must not turn into an insert, hence the
    // count of 0 below.
    asignar(ausente, "CONTADOR", int32_t(5));
    EXPECT_FALSE(registro.booMEM_BAS(ausente, false, "C"));
    EXPECT_EQ(filas("[DECLARACION 130]"), 0);
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    // The blank at the end belongs to the expected title.
    EXPECT_EQ(rec.boxes()[0].title, "Error de grabación en Base de Datos ");

    // A duplicate key shows "CLS" 2 in the language.
    db->execute("CREATE UNIQUE INDEX UNA_POR_PERIODO ON [DECLARACION 130] (NIF, EJERCICIO, PERIODO)");
    vb::Collection primera = conjunto("11111111H", 2012, "1T");
    ASSERT_TRUE(registro.booMEM_BAS(primera, true, "E"));
    // The same taxpayer, year and period again. A new number alone would let it in, so the index
    // created above is what makes the key a duplicate.
    vb::Collection segunda = conjunto("11111111H", 2012, "1T");
    EXPECT_FALSE(registro.booMEM_BAS(segunda, true, "E"));
    // Two boxes by now: the first is from the failed update at the start, so the duplicate's is at
    // index 1.
    ASSERT_EQ(rec.boxes().size(), 2u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[1].text, Z::varObtenerMensaje("CLS", 2, "E"));
    EXPECT_EQ(rec.boxes()[1].title, "Tirvalako Foru Aldundia");
    EXPECT_EQ(filas("[DECLARACION 130]"), 1);

    // Deleting removes that one row.
    vb::Collection dec = primera.Sub("DEC130"), titular = primera.Sub("DECLARANTE");
    // The set kept the number given by its insert, so the deletion can address that row.
    EXPECT_TRUE(registro.booEliminar(dec, titular, "C"));
    EXPECT_EQ(filas("[DECLARACION 130]"), 0);
}

}  // namespace
