/*
 * Loads the registry from a real database file written in a test directory, then checks what was
 * loaded, what the lookups return and which message boxes appeared. A test calls crear to write
 * the tables and its own error rows, cargar to load them with an expected result, and textos to
 * read the boxes. The recorder gathers boxes for the whole test, so a test that loads more than
 * once clears it in between.
 */
#include "errors/clsGestorErrores.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "errors/clsListaErrores.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"

using namespace errors;
namespace fs = std::filesystem;

namespace {

// LISTA_ERRORES is left empty for each test to fill, and its CODIGO is text so that a code such as
// 'x' can be stored. The objects cover the edge cases: OTROS has no fields, one DECLARANTE field
// is listed under a lower-case name and matches through NOCASE, and the last name contains quotes,
// doubled here as SQL requires.
const char* kTablas = R"(
CREATE TABLE LISTA_ERRORES (CODIGO TEXT, TXT_CAS TEXT, TXT_EUS TEXT, TIPO TEXT, ORDEN INTEGER);
CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT, DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER);
CREATE TABLE OBJETOS (OBJETO TEXT COLLATE NOCASE, CAMPO TEXT, DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER);
INSERT INTO MAESTRO_OBJETOS VALUES ('DECLARANTE', 'Declarante', 'Aitortzailea', 1),
                                   ('DEC130', 'Declaración', 'Aitorpena', 2),
                                   ('OTROS', 'Otros', 'Besteak', 3),
                                   ('X'' OR ''1''=''1', 'Trampa', 'Tranpa', 4);
INSERT INTO OBJETOS VALUES ('DECLARANTE', 'NIF', 'NIF', 'IFZ', 1),
                           ('declarante', 'NOMBRE', 'Nombre', 'Izena', 2),
                           ('DEC130', 'GP1', 'Rendimiento', 'Etekina', 1),
                           ('X'' OR ''1''=''1', 'TRAMPA', 'Trampa', 'Tranpa', 1);
)";

struct Gestor : ::testing::Test {
    // Declared before ruta, whose initialiser uses it: members are initialised in this order.
    platform::testing::TestDir carpeta;
    // Mixed case on purpose: the path must reach the file unchanged.
    std::string ruta = (carpeta / "Programa.Mdb");
    platform::ScopedMessageRecorder boxes;

    // Both arguments run after the shared tables, so they can add rows or drop a table. The file
    // is closed before the registry opens it.
    void crear(const std::string& errores, const std::string& extra = {}) {
        auto db = platform::Database::create(ruta);
        db->executeScript(std::string(kTablas) + errores + extra);
        db->close();
    }
    // Spaces and mixed case in the settings are deliberate: " lista_errores" must come back as
    // "LISTA_ERRORES", while the path loses its outer spaces and keeps its case. The registry is
    // returned after a failed load too, so that a test can count what got in.
    std::shared_ptr<clsGestorErrores> cargar(bool esperado) {
        auto g = std::make_shared<clsGestorErrores>();
        g->strTablaErrores(" lista_errores");
        g->strTablaMaestroObjetos("maestro_objetos ");
        g->strTablaObjetos("Objetos");
        g->strBDL(" " + ruta + " ");
        EXPECT_EQ(g->booInicializar(), esperado);
        return g;
    }
    std::vector<std::string> textos() const {
        std::vector<std::string> t;
        for (const auto& b : boxes.boxes()) t.push_back(b.title + ": " + b.text);
        return t;
    }
};

TEST_F(Gestor, LoadsDefinitionsInOrderWithNormalisedKinds) {
    crear(
        "INSERT INTO LISTA_ERRORES VALUES ('7', 'NIF incorrecto', 'IFZ okerra', 'grave ', 2),"
        " ('-5', 'Negativo', 'Negatiboa', 'Aviso', 1), ('30', 'Nota', 'Oharra', 'MENSAJE', 3);");
    auto g = cargar(true);
    EXPECT_TRUE(boxes.boxes().empty()) << testing::PrintToString(textos());
    EXPECT_EQ(g->strTablaErrores(), "LISTA_ERRORES");
    EXPECT_EQ(g->strBDL(), ruta);

    ASSERT_EQ(g->colErrores().Count(), 3);
    EXPECT_EQ(g->colErrores().KeyAt(1), "-5");  // by ORDEN
    auto def = g->objDefError(7);
    ASSERT_TRUE(def);
    EXPECT_EQ(def->strDesEus(), "IFZ okerra");
    EXPECT_EQ(def->strTipo(), "GRAVE");
    EXPECT_TRUE(def->booEsGrave(*g));
    EXPECT_FALSE(def->booEsAviso(*g));
    EXPECT_TRUE(g->objDefError(-5)->booEsAviso(*g));
    EXPECT_TRUE(g->objDefError(30)->booEsMensaje(*g));

    std::string nombre = " dec130";
    auto obj = g->objDefObjeto(nombre);
    ASSERT_TRUE(obj);
    EXPECT_EQ(nombre, "DEC130");
    EXPECT_EQ(obj->colCampos().Count(), 1);
    // The object's name reaches the field query as a value, not as SQL.
    nombre = "X' OR '1'='1";
    // Pasted into the query, this name would make its condition true for all four rows of OBJETOS;
    // a count of 1 shows that it matched its own row alone.
    ASSERT_TRUE(g->objDefObjeto(nombre));
    EXPECT_EQ(g->objDefObjeto(nombre)->colCampos().Count(), 1);
    // Fields are matched by object without regard to case; an object without fields has none.
    std::string o = "declarante", c = " nombre";
    ASSERT_TRUE(g->objDefCampo(o, c));
    EXPECT_EQ(g->objDefCampo(o, c)->strDesEus(), "Izena");
    EXPECT_EQ(c, "NOMBRE");
    o = "OTROS";
    c = "X";
    EXPECT_EQ(g->objDefCampo(o, c), nullptr);
    o = "NADIE";
    EXPECT_EQ(g->objDefCampo(o, c), nullptr);
    EXPECT_EQ(g->objDefError(99), nullptr);
    // One box for each failed lookup, in the order of the calls: a missing object is reported as
    // such and adds no second box about the field.
    EXPECT_EQ(textos(),
              (std::vector<std::string>{
                  "Propiedad Obtener Campo: No existe el campo X en el objeto OTROS",
                  "Propiedad Obtener Objeto: No existe el objeto NADIE en la tabla de objetos OBJETOS",
                  "Propiedad Obtener Error: No existe el error con código 99 en la tabla de errores LISTA_ERRORES"}));

    // Spaces and case are ignored, but the "$" is required and a blank name is not generic.
    for (const auto& [campo, generico] : std::vector<std::pair<std::string, bool>>{
             {" $general ", true}, {"$Aviso", true}, {"GENERAL", false}, {"", false}})
        EXPECT_EQ(g->booCampoGenerico(campo), generico) << campo;

    // Loading again finds the first code already there.
    boxes->boxes.clear();
    // Rows are read by ORDEN, so -5, with order 1, is the first to clash.
    EXPECT_FALSE(g->booInicializar());
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(boxes.boxes()[0].text,
              "El error con código -5 ya existe en la tabla de errores LISTA_ERRORES de la base de datos");
}

// Codes 1 and 2 go in, the third row repeats code 1 and ends the load, and code 4 is not reached:
// two errors remain.
TEST_F(Gestor, ADuplicateCodeStopsTheLoadAndKeepsTheRowsBefore) {
    crear(
        "INSERT INTO LISTA_ERRORES VALUES ('1', 'a', 'a', 'GRAVE', 1), ('2', 'b', 'b', 'AVISO', 2),"
        " ('1', 'c', 'c', 'GRAVE', 3), ('4', 'd', 'd', 'GRAVE', 4);");
    auto g = cargar(false);
    EXPECT_EQ(g->colErrores().Count(), 2);
    EXPECT_EQ(g->colObjetos().Count(), 4);  // the objects are loaded all the same
    EXPECT_EQ(textos(),
              (std::vector<std::string>{"Cargar Errores: El error con código 1 ya existe en la tabla de errores "
                                        "LISTA_ERRORES de la base de datos"}));
}

TEST_F(Gestor, BadRowsFailTheLoad) {
    struct Caso {
        std::string filas, caja;
        long cargados;
    };
    const Caso casos[] = {
        {"('1', 'a', 'a', 'GRV', 1), ('2', 'b', 'b', 'GRAVE', 2)", "Cargar Errores: El tipo de error GRV es inválido",
         0},
        {"('1', 'a', 'a', ' ', 1)", "Cargar Errores: El tipo de error  es inválido", 0},
        // A code that is not a number: reported, and nothing after it is added.
        {"('1', 'a', 'a', 'GRAVE', 1), ('x', 'b', 'b', 'GRAVE', 2), ('3', 'c', 'c', 'GRAVE', 3)",
         "Cargar Errores: Los tipos no coinciden", 1},
    };
    for (const auto& c : casos) {
        // crear runs the CREATE TABLE statements again, so each case starts without the previous
        // file.
        fs::remove(ruta);
        boxes->boxes.clear();
        crear("INSERT INTO LISTA_ERRORES VALUES " + c.filas + ";");
        auto g = cargar(false);
        EXPECT_EQ(g->colErrores().Count(), c.cargados) << c.filas;
        ASSERT_FALSE(boxes.boxes().empty());
        EXPECT_EQ(textos()[0], c.caja);
    }
}

TEST_F(Gestor, MissingTablesAndDatabase) {
    crear("DROP TABLE LISTA_ERRORES;");
    auto g = cargar(false);
    EXPECT_EQ(
        textos(),
        (std::vector<std::string>{"Cargar Errores: No existe la tabla de errores LISTA_ERRORES en la base de datos"}));
    EXPECT_EQ(g->colObjetos().Count(), 4);

    fs::remove(ruta);
    // The error row is valid here, so the one failure left is the second GP1 of DEC130.
    crear("INSERT INTO LISTA_ERRORES VALUES ('1', 'a', 'a', 'GRAVE', 1);",
          "INSERT INTO OBJETOS VALUES ('DEC130', 'GP1', 'Otra vez', 'Berriz', 2);");
    boxes->boxes.clear();
    g = cargar(false);
    EXPECT_EQ(textos(),
              (std::vector<std::string>{"Cargar Campos: El campo GP1 del objeto DEC130 ya existe en la tabla de "
                                        "objetos OBJETOS de la base de datos"}));
    // DECLARANTE, order 1, is already in; DEC130, order 2, fails, and the two objects after it are
    // not reached.
    EXPECT_EQ(g->colObjetos().Count(), 1);  // the load stops at the object that failed

    boxes->boxes.clear();
    auto h = std::make_shared<clsGestorErrores>();
    // The file is Programa.Mdb, so a file system that tells case apart finds nothing under this
    // name. The single box shows that the load ends at the failed opening.
    h->strBDL((carpeta / "programa.mdb"));  // another name than the file's
    EXPECT_FALSE(h->booInicializar());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Abrir Base Datos");
}

TEST_F(Gestor, ErrorListsKeepTheirRegistry) {
    crear("INSERT INTO LISTA_ERRORES VALUES ('7', 'NIF incorrecto', 'IFZ okerra', 'GRAVE', 1);");
    auto g = cargar(true);
    auto lista = g->objCrearListaErrores();
    ASSERT_TRUE(lista);
    std::string objeto = "declarante", campo = "nif", vacio, valor = "123", valorAd, complemento;
    EXPECT_TRUE(
        lista->booAgregarError(7, objeto, 0, campo, vacio, 0, 0, valor, valorAd, complemento, vb::Collection(), true));
    // From here the list alone keeps the registry alive, and the message below still needs it for
    // the texts.
    g.reset();
    std::string propiedad;
    EXPECT_EQ(lista->objPrimerError()->strMsgBox(lista->objGestorErrores(), "C", propiedad),
              "Campo: NIF\rNIF incorrecto");
}

}  // namespace
