// The documents' life cycle on copies of the built databases: start-up and its failures, the
// show member, numbering at the first store, storing and loading a whole document, persons
// stored again, the validation steps by window and the print values.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "attached/PRINCIPAL.h"
#include "attached/VARGLOBAL.h"
#include "attached/VentanasDA.h"
#include "attached/clsRectificacion.h"
#include "attached/clsRecurso.h"
#include "attached/clsRequerimiento.h"
#include "attached/tests/EntornoDA.h"
#include "dbase/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Database.h"
#include "platform/tests/StandardReader.h"
#include "printx/ClsProcesadorImpresion.h"

namespace {

using attached::testing::EntornoDA;
namespace PRINCIPAL = attached::PRINCIPAL;
namespace VARGLOBAL = attached::VARGLOBAL;

// Goes through two levels: `datos` holds one instance per object name, and the instance holds its
// values by property name. It therefore reads a collection filled by a load as well as the
// fixture's own.
vb::Variant leer(const vb::Collection& datos, const std::string& objeto, const std::string& propiedad) {
    return datos.Sub(objeto).Item(propiedad);
}

// Each test gets a fresh fixture, so nothing passes between them but the shared context of
// VARGLOBAL. A test calls iniciar first, writes with poner into `instancia`, and then saves or
// prints from `datos`, which holds that same instance.
class DocumentosTest : public ::testing::Test {
protected:
    // A started library for the document, with an empty instance of it in `datos`.
    void iniciar(attached::clsDocumentoAdjunto& doc, bool pruebas = false) {
        // Both paths must be set before Inicializar, which opens the databases; without the first
        // of them the start-up fails, as FailedStartUpShowsWhyAndReleasesWhatItOpened shows.
        doc.strBDProgramaAyuda(e.programa);
        doc.strBDEscrituraPA(e.trabajo);
        // The object and connection managers exist only after this call, so nuevo and poner cannot
        // come before it. A failure prints the boxes shown so far, which carry the reason.
        ASSERT_TRUE(PRINCIPAL::Inicializar(pruebas, doc.convenio().strCodigo, "C", doc))
            << ::testing::PrintToString(e.cajas());
        nuevo(doc);
    }
    // Replaces both collections, so a test that starts the library again does not carry values
    // over from the previous document.
    void nuevo(attached::clsDocumentoAdjunto& doc) {
        instancia = vb::Collection::New();
        datos = vb::Collection::New();
        ASSERT_TRUE(doc.booNuevo(instancia));
        // The key must be the document's own object name, since leer and the saves look the
        // instance up by it. `instancia` and the entry in `datos` are one object: a value put
        // through the first is stored from the second, and a print value computed through the
        // second is read from the first.
        datos.Add(instancia, doc.convenio().strObjeto);
    }
    // Writes through the object manager and not straight into the collection, so the property has
    // to be one the manager accepts for this object. It needs a started library; after Finalizar
    // the manager is gone.
    void poner(const attached::clsDocumentoAdjunto& doc, const std::string& propiedad, const vb::Variant& valor) {
        ASSERT_TRUE(VARGLOBAL::GestorObjetos().AsignarValor(doc.convenio().strObjeto, propiedad, valor, instancia))
            << propiedad;
    }

    // Declared first, so it is built before the two collections and destroyed after them.
    EntornoDA e;
    vb::Collection instancia;
    vb::Collection datos;
};

TEST_F(DocumentosTest, StartUpLoadsEverySharedManagerAndShutdownReleasesThem) {
    attached::clsRequerimiento doc;
    // The second argument is the test flag of Inicializar; it must arrive at the print processor
    // as booDesarrollo, checked below.
    iniciar(doc, true);
    // A reference, not a copy: the same `c` has to show the managers present now and gone after
    // Finalizar.
    auto& c = VARGLOBAL::contexto();
    EXPECT_TRUE(c.objBDEscritura && c.objBDLectura && c.objGestorMensajes && c.objGestorPantallas &&
                c.objGestorObjetos && c.objGestorConexSQL && c.objProcesadorImpresion);
    EXPECT_TRUE(c.objProcesadorImpresion->booDesarrollo());
    EXPECT_TRUE(e.cajas().empty()) << ::testing::PrintToString(e.cajas());
    PRINCIPAL::Finalizar();
    // The negated "or" fails if even one of the seven managers is still held.
    EXPECT_FALSE(c.objBDEscritura || c.objBDLectura || c.objGestorMensajes || c.objGestorPantallas ||
                 c.objGestorObjetos || c.objGestorConexSQL || c.objProcesadorImpresion);
}

TEST_F(DocumentosTest, FailedStartUpShowsWhyAndReleasesWhatItOpened) {
    attached::clsRecurso doc;
    // Only the working database is named; the program database is left out on purpose to make the
    // start-up fail.
    doc.strBDEscrituraPA(e.trabajo);
    EXPECT_FALSE(PRINCIPAL::Inicializar(false, "REP", "C", doc));
    ASSERT_EQ(e.rec.boxes().size(), 1u);
    EXPECT_EQ(e.rec.boxes()[0].text, "Falta pasar el parámetro de la base de datos");
    auto& c = VARGLOBAL::contexto();
    // The working database had a valid path, yet it must not stay open either: a start-up that
    // fails leaves no manager behind.
    EXPECT_FALSE(c.objBDEscritura || c.objBDLectura || c.objGestorMensajes || c.objProcesadorImpresion);

    // No window opens.
    int ventanas = 0;
    // The hook counts the windows that would open. Installing hooks returns the previous ones,
    // which are put back afterwards because they are shared by the whole program.
    auto previas =
        attached::instalarVentanasDA({[&](attached::clsDocumentoAdjunto&, const vb::Collection&, const vb::Collection&,
                                          const std::string&, const std::string&) { ++ventanas; },
                                      {}});
    // The show member starts the library by itself, so it meets the same missing path and must
    // stop before it reaches the window hook.
    doc.MostrarRecurso("C", "130", false);
    attached::instalarVentanasDA(previas);
    EXPECT_EQ(ventanas, 0);
}

TEST_F(DocumentosTest, ShowMemberNumbersTheDocumentAndHandsTheWindowThePersons) {
    // The gap tells the possible rules apart: the largest number plus one gives 8, while counting
    // rows would give 4 and filling the gap 3.
    e.sql(e.trabajo, "INSERT INTO DA_REQUERIMIENTO (SECUENCIA) VALUES (1), (2), (7);");
    attached::clsRequerimiento doc;
    doc.strBDProgramaAyuda(e.programa);
    doc.strBDEscrituraPA(e.trabajo);
    // False stands for the taxpayer: these values turn up in `contribuyente`, and `representante`
    // stays empty.
    doc.AsignarNIF(false, "11111111H");
    doc.AsignarNombre(false, "ITURRIAGA");
    doc.AsignarNIF(false, "22222222J");  // a field given twice keeps its first value
    int32_t numero = -1;
    vb::Collection contribuyente, representante;
    std::string idioma;
    bool listo = false;
    // The hook runs while the show member is still active, so what it receives is kept in locals
    // and checked after the return.
    auto previas =
        attached::instalarVentanasDA({[&](attached::clsDocumentoAdjunto& d, const vb::Collection& c,
                                          const vb::Collection& r, const std::string& i, const std::string&) {
                                          numero = d.lngSecuencia();
                                          contribuyente = c;
                                          representante = r;
                                          idioma = i;
                                          // Noted inside the hook because the library is up only
                                          // while the window is open; after the return the same
                                          // pointer is empty.
                                          listo = VARGLOBAL::contexto().objGestorObjetos != nullptr;
                                      },
                                      {}});
    doc.MostrarRequerimiento("CAS", "130", false);
    attached::instalarVentanasDA(previas);
    EXPECT_TRUE(listo);
    EXPECT_EQ(numero, 8);
    // The caller's "CAS" reaches the window as the one-letter code the other members take.
    EXPECT_EQ(idioma, "C");
    // Once one taxpayer field is given, the collection holds all 12 with the others empty, so the
    // window can read EMAIL without a test. With no field given, as for the representative, it
    // stays at 0.
    ASSERT_EQ(contribuyente.Count(), 12);
    EXPECT_EQ(vb::CStr(contribuyente.Item("NIF")), "11111111H");
    EXPECT_EQ(vb::CStr(contribuyente.Item("NOM")), "ITURRIAGA");
    EXPECT_EQ(vb::CStr(contribuyente.Item("EMAIL")), "");
    EXPECT_EQ(representante.Count(), 0);
    // The one box comes from the second NIF given above: the repeated value is refused aloud, not
    // dropped in silence.
    ASSERT_EQ(e.rec.boxes().size(), 1u);
    EXPECT_EQ(e.rec.boxes()[0].title, "AsignarCampo");
    // The library is shut down when the window closes.
    EXPECT_FALSE(VARGLOBAL::contexto().objGestorObjetos);
}

TEST_F(DocumentosTest, TheNumberIsTakenWhenTheDocumentIsFirstStored) {
    attached::clsRectificacion doc;
    // The table is still empty at this point. A number taken now would be 1 and would clash with
    // the rows added next; taken at the save it is 7 + 1 = 8.
    iniciar(doc);
    // Another workstation stores two documents after this one was opened.
    e.sql(e.trabajo, "INSERT INTO DA_RECTIFICACION (SECUENCIA) VALUES (1), (2), (7);");
    poner(doc, "RECT_EJERCICIO", int32_t{2011});
    // The fourth argument asks for an insert (true) or an update (false). The last one is true in
    // these tests only for the connections that store persons.
    ASSERT_TRUE(doc.booMEM_BAS(datos, "C", "CABECERA_RECTIFICACION", true, false));
    EXPECT_EQ(doc.lngSecuencia(), 8);
    // filas gives one string per row with the columns joined by "|".
    EXPECT_EQ(e.filas(e.trabajo, "SELECT SECUENCIA, EJERCICIO FROM DA_RECTIFICACION WHERE SECUENCIA = 8"),
              std::vector<std::string>{"8|2011"});
    // Saving the same document again is an update of its row.
    poner(doc, "RECT_EJERCICIO", int32_t{2010});
    ASSERT_TRUE(doc.booMEM_BAS(datos, "C", "CABECERA_RECTIFICACION", false, false));
    // The condition takes in numbers above 8 as well, so a second save that inserted a row 9 would
    // raise the count to 2.
    EXPECT_EQ(e.filas(e.trabajo, "SELECT COUNT(*), MAX(EJERCICIO) FROM DA_RECTIFICACION WHERE SECUENCIA >= 8"),
              std::vector<std::string>{"1|2010"});
    EXPECT_TRUE(e.cajas().empty()) << ::testing::PrintToString(e.cajas());
}

// A failing query of the next number fails the save with the engine's message, and no stored
// numbers lead to one (0, negative, past the largest) that the document could not be loaded by.
TEST_F(DocumentosTest, ADocumentIsStoredOnlyUnderANumberItCanBeLoadedBy) {
    attached::clsRectificacion doc;
    iniciar(doc);
    poner(doc, "RECT_EJERCICIO", int32_t{2011});
    // The engine refuses MAX on the working connection; the insert alone would still succeed.
    sqlite3* bd = vb::existing(VARGLOBAL::BDEscritura().Dtb()).handle();
    sqlite3_set_authorizer(
        bd,
        [](void*, int accion, const char*, const char* funcion, const char*, const char*) {
            // The function's name is in this argument only when the action is SQLITE_FUNCTION and
            // may be null for others, so the action has to be tested first: a string_view cannot
            // be built from null.
            return accion == SQLITE_FUNCTION && std::string_view(funcion) == "max" ? SQLITE_DENY : SQLITE_OK;
        },
        nullptr);
    EXPECT_FALSE(doc.booMEM_BAS(datos, "C", "CABECERA_RECTIFICACION", true, false));
    // Removed before the next saves, which ask for MAX again and would otherwise fail for this
    // reason and not for the one under test.
    sqlite3_set_authorizer(bd, nullptr, nullptr);
    ASSERT_EQ(e.cajas().size(), 1u);
    EXPECT_NE(e.cajas()[0].find("not authorized"), std::string::npos) << e.cajas()[0];
    // The refused query must stop the save before the insert, which the authorizer would have let
    // through.
    EXPECT_EQ(e.filas(e.trabajo, "SELECT COUNT(*) FROM DA_RECTIFICACION"), std::vector<std::string>{"0"});
    // No number follows the largest one.
    e.sql(e.trabajo, "INSERT INTO DA_RECTIFICACION (SECUENCIA) VALUES (2147483647);");
    // 2147483647 is the largest int32_t, so adding one has no valid result. The save has to refuse
    // with a box of its own, the second, and leave the table as it was.
    EXPECT_FALSE(doc.booMEM_BAS(datos, "C", "CABECERA_RECTIFICACION", true, false));
    EXPECT_EQ(e.cajas().size(), 2u);
    EXPECT_EQ(e.filas(e.trabajo, "SELECT SECUENCIA FROM DA_RECTIFICACION"), std::vector<std::string>{"2147483647"});
    // Numbers below 1 stored by another program: the document takes 1, and loads back.
    e.sql(e.trabajo, "DELETE FROM DA_RECTIFICACION; INSERT INTO DA_RECTIFICACION (SECUENCIA) VALUES (-5);");
    // The largest number plus one would be -5 + 1 = -4; the document takes 1 instead. The same
    // document is used after two failed saves, so a failure must leave it able to be stored.
    ASSERT_TRUE(doc.booMEM_BAS(datos, "C", "CABECERA_RECTIFICACION", true, false))
        << ::testing::PrintToString(e.cajas());
    EXPECT_EQ(doc.lngSecuencia(), 1);
    vb::Collection cargado = vb::Collection::New();
    ASSERT_TRUE(doc.booBAS_MEM(cargado));
    EXPECT_EQ(vb::CStr(leer(cargado, doc.convenio().strObjeto, "RECT_EJERCICIO")), "2011");
    // Still the two boxes of the failed saves: neither the good save nor the load added one.
    EXPECT_EQ(e.cajas().size(), 2u) << ::testing::PrintToString(e.cajas());
    EXPECT_TRUE(platform::testing::soundForAnyReader(e.trabajo));
}

TEST_F(DocumentosTest, InsertingAStoredNumberShowsTheClashAndStoresNothing) {
    attached::clsRequerimiento doc;
    iniciar(doc);
    e.sql(e.trabajo, "INSERT INTO DA_REQUERIMIENTO (SECUENCIA, MODELO) VALUES (1, '200');");
    // A number set by hand is used as it is. The insert does not swap it for the next free one,
    // and so it meets the stored row.
    doc.lngSecuencia(1);  // a number the document already holds
    poner(doc, "CONT_MODELO", "130");
    EXPECT_FALSE(doc.booMEM_BAS(datos, "C", "CABECERA_REQUERIMIENTO", true, false));
    EXPECT_EQ(e.cajas(), std::vector<std::string>{
                             "OLM: Ya hay un documento guardado con este número: el documento no se ha guardado."});
    // The document still counts as never stored, so a later save is not mistaken for an update of
    // the other document's row.
    EXPECT_TRUE(doc.booPrimeraVez());
    // The stored row keeps model 200, not the 130 of the refused document, and no second row
    // appears.
    EXPECT_EQ(e.filas(e.trabajo, "SELECT MODELO FROM DA_REQUERIMIENTO"), std::vector<std::string>{"200"});
}

TEST_F(DocumentosTest, AReplyStoredPartByPartLoadsBackWhole) {
    attached::clsRequerimiento doc;
    iniciar(doc);
    // Apostrophes, double quotes, a CR LF pair and a lone LF: each has to come back as written,
    // neither ending the SQL text early nor being turned into another line end.
    const std::string alegaciones = "Primera línea con 'comillas'\r\nSegunda línea\n\"fin\"";
    const std::vector<std::pair<std::string, vb::Variant>> valores = {{"CONT_MODELO", "130"},
                                                                      {"CONT_EJERCICIO", int32_t{2011}},
                                                                      {"CONT_PERIODO", "3"},
                                                                      {"CONT_PER_DES", "Tercer trimestre"},
                                                                      {"CONT_CONC_IMP", "IRPF - Pago fraccionado"},
                                                                      {"CONT_ORGANO", "Servicio"},
                                                                      {"CONT_NUM_REQ", "REQ-2011/77"},
                                                                      {"CONT_CON_ALEG", alegaciones},
                                                                      {"CONT_CON_DOC", "Copia de facturas"},
                                                                      {"CONT_CON_NIF", "11111111H"},
                                                                      {"CONT_CON_NOM", "O'DONNELL IRAOLA"},
                                                                      {"CONT_CON_CPO", "48001"},
                                                                      {"CONT_CON_EMAIL", "a@b.eus"},
                                                                      {"CONT_REP_NIF", "22222222J"},
                                                                      {"CONT_REP_NOM", "GESTORÍA ÑANDÚ"},
                                                                      {"CONT_REP_PTA", "IZDA"}};
    for (const auto& [propiedad, valor] : valores) poner(doc, propiedad, valor);
    // The header goes first and as an insert, which gives the document its number; the three parts
    // after it are stored as updates and need that row to exist.
    ASSERT_TRUE(doc.booMEM_BAS(datos, "C", "CABECERA_REQUERIMIENTO", true, false));
    for (const char* conexion : {"CONTESTACION_REQUERIMIENTO", "REQ_ALEGACION", "REQ_DOCUMENTACION"})
        ASSERT_TRUE(doc.booMEM_BAS(datos, "C", conexion, false, false)) << conexion;
    // Persons are stored as inserts of their own, since the header's insert does not create them.
    for (const char* conexion : {"PERSONA_CONTRIBUYENTE_REQ", "PERSONA_REPRESENTANTE_REQ"})
        ASSERT_TRUE(doc.booMEM_BAS(datos, "C", conexion, true, true)) << conexion;
    EXPECT_FALSE(doc.booPrimeraVez());

    vb::Collection cargado = vb::Collection::New();
    ASSERT_TRUE(doc.booBAS_MEM(cargado));
    vb::Collection propiedades = vb::Collection::New();
    // Taking the list from the object manager also compares the properties this test never set,
    // and takes in one added later without a change here.
    VARGLOBAL::GestorObjetos().ObtenerListaPropiedades("CONTESTACION", propiedades);
    for (const auto& p : propiedades) {
        const std::string propiedad = vb::CStr(p.value);
        if (propiedad == "CONT_FIRMA_FEC") continue;  // set for printing, never stored
        // Both sides are compared as text, so a year put as a number matches whatever type the
        // database returns.
        EXPECT_EQ(vb::CStr(leer(cargado, "CONTESTACION", propiedad)), vb::CStr(instancia.Item(propiedad))) << propiedad;
    }
    // A document loads only into an empty collection.
    EXPECT_FALSE(doc.booBAS_MEM(cargado));
    // This single box also proves that the saves and the good load before it showed none.
    EXPECT_EQ(e.rec.boxes().size(), 1u);
    EXPECT_EQ(e.rec.boxes().back().title, "(Requerimiento) BAS->MEM");
}

TEST_F(DocumentosTest, LoadingStopsAtTheMissingRowAndSkipsPersonsNotNamed) {
    attached::clsRecurso doc;
    iniciar(doc);
    // The row names no appellant and no representative, so the load must succeed without looking
    // for persons.
    e.sql(e.trabajo, "INSERT INTO DA_RECURSO (SECUENCIA, MODELO, LIQ_ING_DEV) VALUES (3, '130', 'S');");
    doc.lngSecuencia(3);
    vb::Collection cargado = vb::Collection::New();
    ASSERT_TRUE(doc.booBAS_MEM(cargado));
    EXPECT_EQ(vb::CStr(leer(cargado, "RECURSO", "RECU_LIQ_ING_DEV")), "S");
    // An appellant whose row is missing does not load.
    e.sql(e.trabajo, "UPDATE DA_RECURSO SET REC_NIF = '11111111H';");
    // A fresh collection each time: a load into one already filled is refused, which would hide
    // the cause being tested.
    cargado = vb::Collection::New();
    EXPECT_FALSE(doc.booBAS_MEM(cargado));
    // There is no row 4, so the document itself is missing this time, not a person.
    doc.lngSecuencia(4);
    cargado = vb::Collection::New();
    EXPECT_FALSE(doc.booBAS_MEM(cargado));
    // A missing row gives only False; telling the user is left to the caller.
    EXPECT_TRUE(e.cajas().empty()) << ::testing::PrintToString(e.cajas());
}

TEST_F(DocumentosTest, APersonStoredAgainKeepsTheLatestEdit) {
    attached::clsRequerimiento doc;
    iniciar(doc);
    // A second person, to show that storing one NIF leaves the rows of others alone.
    e.sql(e.trabajo, "INSERT INTO DA_PERSONAS (NIF, NOMBRE) VALUES ('33333333P', 'OTRO');");
    poner(doc, "CONT_CON_NIF", "11111111H");
    poner(doc, "CONT_CON_NOM", "PRIMERO");
    ASSERT_TRUE(doc.booMEM_BAS(datos, "C", "PERSONA_CONTRIBUYENTE_REQ", true, true));
    poner(doc, "CONT_CON_NOM", "SEGUNDO");
    poner(doc, "CONT_CON_MUN", "Bilbao");
    // An insert is asked for again with the same NIF, and it must replace the row. A document
    // number already stored is refused instead, as
    // InsertingAStoredNumberShowsTheClashAndStoresNothing shows.
    ASSERT_TRUE(doc.booMEM_BAS(datos, "C", "PERSONA_CONTRIBUYENTE_REQ", true, true));
    EXPECT_EQ(e.filas(e.trabajo, "SELECT NIF, NOMBRE, MUNICIPIO FROM DA_PERSONAS ORDER BY NIF"),
              (std::vector<std::string>{"11111111H|SEGUNDO|Bilbao", "33333333P|OTRO|"}));
    EXPECT_TRUE(e.cajas().empty()) << ::testing::PrintToString(e.cajas());
}

TEST_F(DocumentosTest, YearAndPeriodAreCheckedOnlyWhereTheyAreEnteredAndForTheWholeDocument) {
    attached::clsRequerimiento doc;
    iniciar(doc);
    poner(doc, "CONT_CON_NIF", "11111111H");
    poner(doc, "CONT_CON_NOM", "ITURRIAGA");
    poner(doc, "CONT_CON_VIA", "Kale Nagusia");
    poner(doc, "CONT_CON_CPO", "48001");
    poner(doc, "CONT_CON_MUN", "Bilbao");
    poner(doc, "CONT_CON_PRO", "Bizkaia");
    // A marker value: a validation that passes must not write to the caller's property name.
    std::string campo = "sin tocar";
    // The persons window cannot hold the year: it is not asked for there.
    EXPECT_TRUE(doc.booValidar(instancia, "C", campo, "F_REQ_PERSONAS"));
    EXPECT_EQ(campo, "sin tocar");
    EXPECT_FALSE(doc.booValidar(instancia, "C", campo, "F_CAB_REQ"));
    EXPECT_EQ(campo, "CONT_EJERCICIO");
    // An empty window name checks the whole document, so the missing year is found here too, this
    // time with the texts in Basque for "E".
    EXPECT_FALSE(doc.booValidar(instancia, "E", campo, ""));
    ASSERT_EQ(e.rec.boxes().size(), 2u);
    EXPECT_EQ(e.rec.boxes()[0].title, "Contestación a requerimiento");
    EXPECT_EQ(e.rec.boxes()[0].text, "Falta un dato obligatorio:\nEjercicio");
    EXPECT_EQ(e.rec.boxes()[1].title, "Errekerimenduari erantzuna");
    EXPECT_EQ(e.rec.boxes()[1].text, "Derrigorrezko datu bat falta da:\nEkitaldia");
    // A document without year and period is not asked for them.
    doc.booSinEjercicioyPeriodo(true);
    campo.clear();
    EXPECT_FALSE(doc.booValidar(instancia, "C", campo, "F_CAB_REQ"));
    // With year and period passed over, the next empty mandatory property of the header is
    // reported, which proves that the others are still checked.
    EXPECT_EQ(campo, "CONT_CONC_IMP");
    doc.booSinEjercicioyPeriodo(false);
    // Filled in the header, the whole document asks for the texts next.
    poner(doc, "CONT_EJERCICIO", int32_t{2011});
    poner(doc, "CONT_PERIODO", "1");
    poner(doc, "CONT_CONC_IMP", "IRPF - Pago fraccionado");
    poner(doc, "CONT_NUM_REQ", "77");
    // Passes although neither text is written: the question about them belongs to the whole
    // document, not to the header window.
    EXPECT_TRUE(doc.booValidar(instancia, "C", campo, "F_CAB_REQ"));
    // The recorder answers the coming question from this list. No makes the validation fail; the
    // test for the appeal also covers Yes.
    e.rec->script = {platform::Answer::No};
    EXPECT_FALSE(doc.booValidar(instancia, "C", campo, ""));
    EXPECT_EQ(e.rec.boxes().back().text, "No ha escrito alegaciones ni documentación. ¿Desea continuar?");
}

TEST_F(DocumentosTest, PersonsWindowChecksIdentifiersAndTheWholeDocumentAsksForTexts) {
    attached::clsRecurso doc;
    iniciar(doc);
    std::string campo;
    EXPECT_FALSE(doc.booValidar(instancia, "C", campo, "F_RECU_PERSONAS"));
    EXPECT_EQ(campo, "RECU_REC_NIF");
    // A NIF's letter follows from the number modulo 23: 11111111 leaves 18, which is H, so X is
    // wrong.
    poner(doc, "RECU_REC_NIF", "11111111X");
    EXPECT_FALSE(doc.booValidar(instancia, "C", campo, "F_RECU_PERSONAS"));
    EXPECT_EQ(e.rec.boxes().back().text, "El NIF no es correcto:\nRecurrente: NIF");
    // The appellant is now complete. The representative gets the same NIF with a small letter, and
    // the check must stop at that property.
    for (const auto& [p, v] : std::vector<std::pair<std::string, std::string>>{{"RECU_REC_NIF", "11111111H"},
                                                                               {"RECU_REC_NOM", "ITURRIAGA"},
                                                                               {"RECU_REC_VIA", "Kale Nagusia"},
                                                                               {"RECU_REC_CPO", "48001"},
                                                                               {"RECU_REC_MUN", "Bilbao"},
                                                                               {"RECU_REC_PRO", "Bizkaia"},
                                                                               {"RECU_REP_NIF", "11111111h"}})
        poner(doc, p, v);
    campo.clear();
    EXPECT_FALSE(doc.booValidar(instancia, "C", campo, "F_RECU_PERSONAS"));
    EXPECT_EQ(campo, "RECU_REP_NIF");
    // Emptied, the representative is no longer checked, since that block is optional.
    poner(doc, "RECU_REP_NIF", "");
    // One part of the account is enough to have the whole account checked, and the fault is
    // reported on RECU_REC_NUMCTA, not on the part that was filled. With no part given, the
    // account is skipped.
    poner(doc, "RECU_REC_CODENT", "2100");
    EXPECT_FALSE(doc.booValidar(instancia, "C", campo, "F_RECU_PERSONAS"));
    EXPECT_EQ(campo, "RECU_REC_NUMCTA");
    poner(doc, "RECU_REC_CODENT", "");
    EXPECT_TRUE(doc.booValidar(instancia, "C", campo, "F_RECU_PERSONAS"));

    // The whole document: the act, then the texts question (No fails, Yes passes).
    poner(doc, "RECU_EJERCICIO", int32_t{2011});
    poner(doc, "RECU_PERIODO", "1");
    poner(doc, "RECU_CONC_IMP", "IRPF - Pago fraccionado");
    // The act check concerns seven marks together, so it reports no single property and this value
    // must survive the failure.
    campo = "antes";
    EXPECT_FALSE(doc.booValidar(instancia, "C", campo, ""));
    EXPECT_EQ(campo, "antes");
    EXPECT_EQ(e.rec.boxes().back().text, "Debe marcar un único acto recurrido");
    // One mark and no more satisfies the act check, so the validation moves on to the texts
    // question.
    poner(doc, "RECU_SANCION", "S");
    const size_t antes = e.rec.boxes().size();
    // The answers are used up in order, one per validation; the box count below confirms that each
    // run asked once and showed nothing else.
    e.rec->script = {platform::Answer::No, platform::Answer::Yes};
    EXPECT_FALSE(doc.booValidar(instancia, "C", campo, ""));
    EXPECT_TRUE(doc.booValidar(instancia, "C", campo, ""));
    ASSERT_EQ(e.rec.boxes().size(), antes + 2);
    EXPECT_EQ(e.rec.boxes().back().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(e.rec.boxes().back().icon, platform::Icon::Question);
    EXPECT_EQ(e.rec.boxes().back().title, "Recurso de reposición");
}

TEST_F(DocumentosTest, PrintValuesTranslateTheStoredCodes) {
    attached::clsRequerimiento req;
    iniciar(req);
    poner(req, "CONT_PERIODO", "2");
    poner(req, "CONT_CONC_IMP", "IRPF - Pago fraccionado");
    // Computes into the instance inside `datos`, so the results are read from `instancia`. The
    // concept is put in Spanish and is replaced by its Basque text.
    req.ObtenerValoresCalculados(datos, "E");
    EXPECT_EQ(vb::CStr(instancia.Item("CONT_PER_DES")), "Bigarren hiruhilekoa");
    EXPECT_EQ(vb::CStr(instancia.Item("CONT_ORGANO")), "Foru Ogasuneko Zuzeneko Zergen Zerbitzua");
    EXPECT_EQ(vb::CStr(instancia.Item("CONT_CONC_IMP")), "PFEZ - Zatikako ordainketa");
    // Releases the library before the loop, where each turn starts it again for another document.
    PRINCIPAL::Finalizar();

    // The appeal: marks print as "X"; its organ depends on the model and the liquidation mark.
    struct Caso {
        std::string modelo, liquidacion, organo, esperado;
    };
    // The first case has blanks and a small letter and still counts as marked. The second shows
    // that an empty organ stays empty even when marked. The third, unmarked, keeps what was typed,
    // and the fourth replaces it as the first does.
    for (const Caso& c :
         std::vector<Caso>{{"130", " s ", "Tecleado", "Servicio de Tributos Directos de la Hacienda Foral"},
                           {"130", "S", "", ""},
                           {"200", "N", "Tecleado", "Tecleado"},
                           {"220", "S", "Tecleado", "Servicio de Tributos Directos de la Hacienda Foral"}}) {
        SCOPED_TRACE(c.modelo + " " + c.liquidacion);
        attached::clsRecurso rec;
        // Empty hooks let the show member run without a window to handle; it is called here only
        // for what it leaves in the document.
        auto previas = attached::instalarVentanasDA({});
        rec.strBDProgramaAyuda(e.programa);
        rec.strBDEscrituraPA(e.trabajo);
        rec.MostrarRecurso("C", c.modelo, false);  // keeps the model
        attached::instalarVentanasDA(previas);
        // The show member shut the library down on its way out, so it is started again, with a new
        // empty instance.
        iniciar(rec);
        poner(rec, "RECU_LIQ_ING_DEV", c.liquidacion);
        poner(rec, "RECU_AVAL", "N");
        poner(rec, "RECU_ORGANO", c.organo);
        rec.ObtenerValoresCalculados(datos, "C");
        // The expected value repeats the rule being tested: trimmed and in capitals, "S" prints as
        // "X" and other codes print as nothing, like the "N" of RECU_AVAL.
        EXPECT_EQ(vb::CStr(instancia.Item("RECU_LIQ_ING_DEV")), vb::trimKey(c.liquidacion) == "S" ? "X" : "");
        EXPECT_EQ(vb::CStr(instancia.Item("RECU_AVAL")), "");
        EXPECT_EQ(vb::CStr(instancia.Item("RECU_ORGANO")), c.esperado);
        PRINCIPAL::Finalizar();
    }
    EXPECT_TRUE(e.cajas().empty()) << ::testing::PrintToString(e.cajas());
}

TEST_F(DocumentosTest, WithoutAWorkingDatabaseTheLibrarysOwnIsUsed) {
    attached::clsRectificacion doc;
    doc.strBDProgramaAyuda(e.programa);
    // Called directly because iniciar would name a working database, and leaving it out is the
    // point here.
    ASSERT_TRUE(PRINCIPAL::Inicializar(false, "REC", "C", doc));
    nuevo(doc);
    // The first save goes through the connection of the allegations, not the header: an insert by
    // any of them has to number the document, here 1 in an empty table.
    ASSERT_TRUE(doc.booMEM_BAS(datos, "C", "REC_ALEGACION", true, false));
    // Shuts the library down before its own database file is read from outside.
    PRINCIPAL::Finalizar();
    EXPECT_EQ(e.filas(e.carpeta / "_DA/DAW11.MDB", "SELECT SECUENCIA FROM DA_RECTIFICACION"),
              std::vector<std::string>{"1"});
}

TEST_F(DocumentosTest, LongTextsGoThroughTheirOwnConnection) {
    attached::clsRecurso doc;
    iniciar(doc);
    bool nuevoDoc = true;
    // 64994 letters plus the six characters of the tail make 65000. The apostrophes and the line
    // break stand at the very end, where a cut or badly quoted text would lose them.
    const std::string texto = std::string(64994, 'a') + "'\r\nb'c";
    // `nuevoDoc` goes in as true, so this save inserts, and comes back false. The next save then
    // updates the same row, which the count of 1 below confirms.
    PRINCIPAL::GuardarTexto(texto, "RECURSO_ALEGACION", "RECURSO", "RECU_ALEGACION", doc, "C", nuevoDoc);
    EXPECT_FALSE(nuevoDoc);
    PRINCIPAL::GuardarTexto("Documentos", "RECURSO_DOCUMENTACION", "RECURSO", "RECU_DOC", doc, "C", nuevoDoc);
    std::string leido;
    // Starts as true so that the check below can see the read set it to false.
    bool otro = true;
    PRINCIPAL::RecuperarTexto(leido, "RECURSO", "RECU_ALEGACION", doc, otro);
    EXPECT_FALSE(otro);
    // The length is checked apart from the content, so a cut text shows as a number before the
    // long comparison.
    EXPECT_EQ(leido.size(), 65000u);
    EXPECT_EQ(leido, texto);
    EXPECT_EQ(e.filas(e.trabajo, "SELECT COUNT(*), MAX(DOCUMENTACION) FROM DA_RECURSO"),
              std::vector<std::string>{"1|Documentos"});
    EXPECT_TRUE(e.cajas().empty()) << ::testing::PrintToString(e.cajas());
}

TEST_F(DocumentosTest, PickingAStoredDocumentMakesItTheWindowsOne) {
    attached::clsRequerimiento doc;
    iniciar(doc);
    vb::Collection contribuyente = vb::Collection::New();
    contribuyente.Add(std::string("11111111H"), "NIF");
    attached::PeticionListaDA vista;
    // Only the second hook, the list of stored documents, is needed. It keeps a copy of the
    // request as it arrived and then answers with 5, as if the user had picked that document.
    auto previas = attached::instalarVentanasDA({{}, [&](attached::PeticionListaDA& p) {
                                                     vista = p;
                                                     p.lngSecuencia = 5;
                                                 }});
    int32_t secuencia = 0;
    bool nuevoDoc = true;
    PRINCIPAL::RecuperarDatos(contribuyente, "F_REQUER", "Contestación", secuencia, doc, nuevoDoc, "E");
    attached::instalarVentanasDA(previas);
    // The list must be asked for this kind of document alone, so the other two marks have to be
    // off.
    EXPECT_TRUE(vista.booRequerimiento && !vista.booRecurso && !vista.booRectificacion);
    EXPECT_EQ(vista.strNif, "11111111H");
    EXPECT_EQ(vista.strTitulo, "Contestación");
    EXPECT_EQ(secuencia, 5);
    // The number picked reaches both the caller's variable and the document. With booPrimeraVez
    // and `nuevoDoc` false, the next save is an update of document 5 and not an insert.
    EXPECT_EQ(doc.lngSecuencia(), 5);
    EXPECT_FALSE(doc.booPrimeraVez());
    EXPECT_FALSE(nuevoDoc);
}

}  // namespace
