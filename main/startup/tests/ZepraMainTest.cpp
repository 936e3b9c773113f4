// The shared functions of the start-up module over copies of the built program database and of
// the working template: code lists, messages, one row of a connection, error lists turned into
// error-tree entries, the first error shown, whether a return exists, and the release of the set.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main/startup/ZEPRA_MAIN.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "runtime/Strings.h"

namespace {

namespace Z = startup::ZEPRA_MAIN;
using platform::ScopedMessageRecorder;
using platform::testing::TestDir;

// The tests work on copies of these two files, so dropping a table or inserting rows does not
// alter the built ones.
const std::string kPrograma = std::string(ZEPRA_APP_DIR) + "/ZEPRAR11.MDB";
const std::string kPlantilla = std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb";

// Puts each box on its own line as "title: text", so that a failed check on the boxes shows what
// came up.
std::string cajas(const ScopedMessageRecorder& rec) {
    std::string r;
    for (const auto& b : rec.boxes()) r += b.title + ": " + b.text + "\n";
    return r;
}

// Turns an entry into plain strings in their order, so that a whole entry is compared at once,
// empty places included.
std::vector<std::string> textos(const vb::Collection& c) {
    std::vector<std::string> r;
    for (const auto& e : c) r.push_back(vb::CStr(e.value));
    return r;
}

// The module keeps its state in globals of ZEPRA_MAIN, which outlive a test. Each test therefore
// starts with fresh copies and two new connections, sets up just the managers it needs, and has
// them released at the end.
class ZepraMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(kPrograma, programa);
        std::filesystem::copy_file(kPlantilla, trabajo);
        Z::gobjBDLectura = std::make_shared<dbase::clsInterfazAlmacDAO36>();
        // The last argument opens the program database read-only; the working one below is opened
        // for writing.
        ASSERT_TRUE(Z::gobjBDLectura->booConectar(programa, false, true));
        Z::gobjBDEscritura = std::make_shared<dbase::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(Z::gobjBDEscritura->booConectar(trabajo, false, false));
    }
    // Runs after a failed assertion too, so that a manager left by one test is not found by the
    // next.
    void TearDown() override { Z::LiberarGlobales(); }

    // The table names and the database path must be set before booInicializar, which loads from
    // them. An ASSERT here ends only this helper, not the test that called it.
    void cargarErrores() {
        Z::gobjGestorErrores = std::make_shared<errors::clsGestorErrores>();
        Z::gobjGestorErrores->strTablaErrores("LISTA_ERRORES");
        Z::gobjGestorErrores->strTablaMaestroObjetos("MAESTRO_OBJETOS");
        Z::gobjGestorErrores->strTablaObjetos("OBJETOS");
        Z::gobjGestorErrores->strBDL(programa);
        ASSERT_TRUE(Z::gobjGestorErrores->booInicializar());
    }
    // Adds one error with its additional texts left empty. The tests vary only the code, object,
    // field and value.
    void agregar(Z::ListaErroresRef& lista, int32_t codigo, std::string objeto, std::string campo, std::string valor) {
        std::string adicional, valorAd, complemento;
        ASSERT_TRUE(lista->booAgregarError(codigo, objeto, 0, campo, adicional, 0, 0, valor, valorAd, complemento,
                                           vb::Collection(), true));
    }

    // Must stay declared before the two paths: members are initialised in order of declaration,
    // and both paths are built from it.
    TestDir dir;
    std::string programa = dir / "ZEPRAR11.MDB";
    std::string trabajo = dir / "ZEPRAW11.MDB";
};

TEST_F(ZepraMainTest, LoadsTheThreeCodeListsOrStopsAtTheFirstMissing) {
    ScopedMessageRecorder rec;
    ASSERT_TRUE(Z::booCargarListas());
    EXPECT_EQ(Z::gcolListas.Count(), 3);
    vb::Collection periodos = Z::gcolListas.Sub("PERIODOS");
    ASSERT_EQ(periodos.Count(), 4);
    // Keys are "K_" followed by the code, and positions count from 1.
    EXPECT_EQ(periodos.KeyAt(1), "K_1T");
    EXPECT_EQ(vb::CStr(periodos.Sub("K_4T").Item("DES_CAS")), "Cuarto trimestre");
    EXPECT_EQ(vb::CStr(periodos.Sub("K_1T").Item("DES_EUS")), "Lehen hiruhilekoa");
    vb::Collection meses = Z::gcolListas.Sub("MESES");
    ASSERT_EQ(meses.Count(), 12);
    EXPECT_EQ(vb::CStr(meses.Sub("K_02").Item("DES_EUS")), "Otsaila");
    EXPECT_TRUE(Z::gcolListas.Sub("ERRORES").Exists("K_7"));

    // The connection is closed before the table is dropped through another one, then opened again,
    // so the second load works on the changed file.
    Z::gobjBDLectura->CerrarBD();
    platform::Database::open(programa)->execute("DROP TABLE LISTA_PERIODOS");
    ASSERT_TRUE(Z::gobjBDLectura->booConectar(programa, false, true));
    // Emptied so that whatever is found afterwards comes from the second load.
    Z::gcolListas = vb::Collection();
    EXPECT_FALSE(Z::booCargarListas());
    // The error list loads before the missing table and stays. The months' table is still there,
    // so the absence of MESES shows that loading stopped at the periods.
    EXPECT_TRUE(Z::gcolListas.Exists("ERRORES"));
    EXPECT_FALSE(Z::gcolListas.Exists("PERIODOS"));
    EXPECT_FALSE(Z::gcolListas.Exists("MESES"));
    // Only the storage interface's own box about the table.
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_NE(rec.boxes()[0].text.find("LISTA_PERIODOS"), std::string::npos);
}

TEST_F(ZepraMainTest, MessagesOfTheCatalogue) {
    Z::gobjGestorMensajes = std::make_shared<messages::clsGestorMensajes>();
    ASSERT_TRUE(Z::gobjGestorMensajes->booInicializar(programa, "CON", "CON"));
    ScopedMessageRecorder rec;
    EXPECT_EQ(Z::varObtenerMensaje("VAL", 7, "C"), "El NIF introducido no es correcto.");
    // The group is found whatever its case, and "E" asks for the Basque text where "C" asks for
    // the Spanish one.
    EXPECT_EQ(Z::varObtenerMensaje("val", 7, "E"), "Sartutako IFZa ez da zuzena.");
    // An unknown code gives an empty text without a box. A missing manager, below, also gives an
    // empty text but does show one.
    EXPECT_EQ(Z::varObtenerMensaje("VAL", 99999, "C"), "");
    EXPECT_TRUE(rec.boxes().empty());
    Z::gobjGestorMensajes.reset();
    EXPECT_EQ(Z::varObtenerMensaje("VAL", 7, "C"), "");
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Obtener Mensaje");
}

TEST_F(ZepraMainTest, ReadsTheRowOfAConnectionIntoTheInstance) {
    Z::gobjGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
    ASSERT_TRUE(Z::gobjGestorObjetos->booCargarGestorObjetos(Z::gobjBDLectura->Dtb(), "OBJETOS"));
    Z::gobjGestorConexSQL = std::make_shared<sqlgen::clsGestorConexSQL>();
    ASSERT_TRUE(Z::gobjGestorConexSQL->booCargarConexiones(*Z::gobjBDLectura));
    // The doubled quote is SQL's way of writing one quote, so the stored name is O'NEIL.
    Z::gobjBDEscritura->Dtb()->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'O''NEIL')");

    // Builds what the connection works on: an empty DECLARANTE object with only its NIF filled in,
    // which picks the row, held under its own name in an outer collection.
    auto instancia = [](const std::string& nif) {
        vb::Collection declarante = vb::Collection::New();
        EXPECT_TRUE(Z::gobjGestorObjetos->booCrearObjeto("DECLARANTE", declarante));
        declarante.ItemRef("NIF") = nif;
        vb::Collection datos = vb::Collection::New();
        datos.Add(declarante, "DECLARANTE");
        return datos;
    };
    ScopedMessageRecorder rec;
    vb::Collection datos = instancia("11111111H");
    // No database is passed, yet the row inserted in the working database is found. The next call
    // names that database explicitly.
    ASSERT_TRUE(Z::booRecuperarDatosConexion("DATOS_PERSONA", datos));
    EXPECT_EQ(vb::CStr(datos.Sub("DECLARANTE").Item("NOMBRE")), "O'NEIL");

    vb::Collection ninguno = instancia("22222222J");
    // No row has this NIF: the answer is False, the name stays empty and no box is shown, so a
    // caller can treat it as a plain "not found".
    EXPECT_FALSE(Z::booRecuperarDatosConexion("DATOS_PERSONA", ninguno, Z::gobjBDEscritura));
    EXPECT_EQ(vb::CStr(ninguno.Sub("DECLARANTE").Item("NOMBRE")), "");
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(ZepraMainTest, GraveErrorsThenWarningsBecomeErrorTreeEntriesAndLeaveTheList) {
    cargarErrores();
    ScopedMessageRecorder rec;
    auto vacia = Z::gobjGestorErrores->objCrearListaErrores();
    vb::Collection entradas = vb::Collection::New();
    std::string idioma = "C";
    // An empty list is a success with no entries, not a failure.
    EXPECT_TRUE(Z::booObtenerColeccion(vacia, idioma, entradas));
    EXPECT_EQ(entradas.Count(), 0);
    EXPECT_TRUE(rec.boxes().empty());

    auto lista = Z::gobjGestorErrores->objCrearListaErrores();
    // The warning is added first on purpose: the entries must come out as 9, 16, 3, not in the
    // order of adding 3, 9, 16.
    agregar(lista, 3, "DECLARANTE", "NOMBRE", "PEREZ");  // a warning
    agregar(lista, 9, "DECLARANTE", "ENTIDAD", "2095");  // grave
    agregar(lista, 16, "DEC130", "$GENERAL", "");        // grave, a generic field
    std::string objeto = "DECLARANTE", campo = "NOMBRE";
    int32_t codigo = 9;
    // Code 9 is in the list but on ENTIDAD, so asking for it on NOMBRE gives -1. With the right
    // field the answer is 2, its place counted from 1.
    EXPECT_EQ(Z::intPosicionError(lista, objeto, campo, codigo), -1);
    campo = "ENTIDAD";
    EXPECT_EQ(Z::intPosicionError(lista, objeto, campo, codigo), 2);

    idioma = "E";
    EXPECT_TRUE(Z::booObtenerColeccion(lista, idioma, entradas)) << cajas(rec);
    ASSERT_EQ(entradas.Count(), 3);
    auto def9 = Z::gobjGestorErrores->objDefError(9);
    std::string declarante = "DECLARANTE", entidad = "ENTIDAD";
    auto campoEntidad = Z::gobjGestorErrores->objDefCampo(declarante, entidad);
    // An entry holds the error's description, the field's description and the value, both
    // descriptions in the language asked for.
    EXPECT_EQ(textos(entradas.Sub(1)),
              (std::vector<std::string>{def9->strDesEus(), campoEntidad->strDesEus(), "2095"}));
    const std::string def16 = Z::gobjGestorErrores->objDefError(16)->strDesEus();
    EXPECT_EQ(vb::CStr(entradas.Sub(2).Item(1)), def16);
    EXPECT_EQ(vb::CStr(entradas.Sub(3).Item(1)), Z::gobjGestorErrores->objDefError(3)->strDesEus());
    // Every entry keeps its three places, so that a value is never taken for a field; a generic
    // field has neither; the warning says it is one.
    EXPECT_EQ(textos(entradas.Sub(2)), (std::vector<std::string>{def16, "", ""}));
    // Only a warning has a fourth place, with "AVISO"; a grave error stops at three.
    EXPECT_EQ(entradas.Sub(3).Count(), 4);
    EXPECT_EQ(vb::CStr(entradas.Sub(3).Item(4)), "AVISO");
    EXPECT_EQ(entradas.Sub(1).Count(), 3);
    // Converting the list uses it up, so a second conversion would find nothing.
    EXPECT_EQ(lista->colErrores().Count(), 0);
    // The warning is taken once the grave errors are gone; the list's own notice of a search
    // without a grave error never comes up.
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(ZepraMainTest, ShowsTheFirstGraveErrorAndNamesItsField) {
    cargarErrores();
    auto lista = Z::gobjGestorErrores->objCrearListaErrores();
    agregar(lista, 7, "DECLARANTE", "NIF", "123");
    ScopedMessageRecorder rec;
    std::string campo;
    // The last argument is filled by the call with the name of the field in error, and the third
    // one becomes the title of the box.
    Z::MostrarPrimerError(lista, "C", "Tirvalako Foru Aldundia", campo);
    EXPECT_EQ(campo, "NIF");
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Tirvalako Foru Aldundia");
    EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::Exclamation);
    EXPECT_NE(rec.boxes()[0].text.find(Z::gobjGestorErrores->objDefError(7)->strDesCas()), std::string::npos);
}

TEST_F(ZepraMainTest, AReturnExistsForItsTaxpayerYearAndPeriod) {
    // The stored NIF is X'1234567L, with a single quote, so the search has to cope with a quote
    // inside the value.
    Z::gobjBDEscritura->Dtb()->execute(
        "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('X''1234567L', 2012, '2T', 1)");
    // The first case matches the row; the next two change only the period or only the year. In the
    // last, the NIF must be compared as plain text: pasted unescaped into the query, its '1'='1'
    // would make the condition true.
    struct Caso {
        std::string nif;
        int32_t ejercicio;
        std::string periodo;
        bool existe;
    } casos[] = {{"X'1234567L", 2012, "2T", true},
                 {"X'1234567L", 2012, "3T", false},
                 {"X'1234567L", 2011, "2T", false},
                 {"' OR '1'='1", 2012, "2T", false}};
    ScopedMessageRecorder rec;
    for (Caso& c : casos) {
        SCOPED_TRACE(c.nif + " " + c.periodo);
        EXPECT_EQ(Z::booExisteDeclaracion(c.nif, c.ejercicio, c.periodo), c.existe);
    }
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(ZepraMainTest, DisablingAControlNeedsTheScreensManager) {
    ScopedMessageRecorder rec;
    // SetUp creates no screens manager, so the global is null here: the call answers False and
    // shows its own box.
    EXPECT_FALSE(Z::booDesHabilitarControl("DEC130", "PERIODO", nullptr, "F_DECLARACION"));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "DesHabilitar Control");
    // A control the manager cannot find is its own affair (it says so itself): no failure here.
    Z::gobjGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
    EXPECT_TRUE(Z::booDesHabilitarControl("DEC130", "PERIODO", nullptr, "F_DECLARACION"));
    // Starts at 1 because box 0 is the one from the call without a manager.
    for (size_t i = 1; i < rec.boxes().size(); ++i) EXPECT_NE(rec.boxes()[i].title, "DesHabilitar Control");
}

TEST_F(ZepraMainTest, ReleasingAfterAFailedStartIsSilent) {
    // The application's path is shared by the whole process, so it is kept here and put back after
    // the release.
    const std::string anterior = platform::App::instance().path();
    platform::App::instance().path(dir.path());
    // Only some of the globals are set, as after a start that stopped halfway. The release must
    // pass over the managers that were never created.
    Z::gobjConversionBD = std::make_shared<backup::ClsConversionBD>();
    Z::gobjGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
    Z::gobjGestorRed = std::make_shared<startup::clsGestorRed>();
    std::string usuarios = dir / "_Usuarios";
    ASSERT_TRUE(Z::gobjGestorRed->booInicializar(usuarios));
    // Starting the network manager leaves this workstation's marker file. The release has to
    // delete it, as checked below.
    ASSERT_TRUE(std::filesystem::exists(usuarios + "/Usuario_0001.TXT"));
    Z::gstrCarpetaTrabajo = dir.path();
    ScopedMessageRecorder rec;
    Z::LiberarGlobales();
    platform::App::instance().path(anterior);
    EXPECT_FALSE(Z::gobjConversionBD);
    EXPECT_FALSE(Z::gobjGestorPantallas);
    EXPECT_FALSE(Z::gobjGestorRed);
    EXPECT_FALSE(Z::gobjBDEscritura);
    EXPECT_FALSE(std::filesystem::exists(usuarios + "/Usuario_0001.TXT"));
    // The release drops the objects but keeps the working folder's path.
    EXPECT_EQ(Z::gstrCarpetaTrabajo, dir.path());
    EXPECT_TRUE(rec.boxes().empty());
}

}  // namespace
