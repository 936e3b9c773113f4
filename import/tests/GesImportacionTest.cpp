// The import manager on a test configuration database: entities and their links, messages,
// formats, lists, the settings file and the window's question.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "import/clsEntidad.h"
#include "import/clsFtoImportacion.h"
#include "import/clsGesImportacion.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace {

using platform::ScopedMessageRecorder;
using platform::testing::TestDir;

const std::string kScript = std::string(ZEPRA_SOURCE_DIR) + "/import/tests/data/configuracion.sql";

// Drops the keys and keeps the iteration order, so comparing the result checks the order and
// number of the entries as well as their texts.
std::vector<std::string> textos(const vb::Collection& c) {
    std::vector<std::string> r;
    for (const auto& e : c) r.push_back(vb::CStr(e.value));
    return r;
}

// The members are built in the order they are declared: dir must come before bd, whose path is
// made from it. cajas comes before gestor, so boxes are already being recorded when the manager is
// built and still are when it is destroyed.
class GesImportacion : public ::testing::Test {
protected:
    TestDir dir;
    std::string bd = dir / "CONFIG.MDB";
    ScopedMessageRecorder cajas;
    import::clsGesImportacion gestor;

    // The database is closed before a manager opens the same file. The settings path is moved into
    // the test folder, so a test that writes settings leaves no other settings file changed.
    void SetUp() override {
        auto db = platform::Database::create(bd);
        db->executeScriptFile(kScript);
        db->close();
        gestor.StrFicheroINI = dir / "Gestor Importaciones.INI";
    }
    // Works on a connection of its own and closes it again. The change is therefore in the file
    // before the next manager loads; the tests build a new manager after each call to see its
    // effect.
    void ejecutar(const std::string& p_strSQL) {
        auto db = platform::Database::open(bd);
        db->executeScript(p_strSQL);
        db->close();
    }
    // Gives the titles in the order the boxes appeared. Comparing with a list of one title
    // therefore also proves that there was exactly one box.
    std::vector<std::string> titulos() const {
        std::vector<std::string> r;
        for (const auto& b : cajas.boxes()) r.push_back(b.title);
        return r;
    }
};

TEST_F(GesImportacion, EntitiesLoadInOrderAndLinkTheirAssociates) {
    // Model and language are set before loading because booInicializar uses both: the language
    // selects the Basque texts checked below, and the model is handed on to the error tree.
    gestor.strModelo = "130";
    gestor.strIdioma = "E";
    ASSERT_TRUE(gestor.booInicializar(bd));
    EXPECT_TRUE(cajas.boxes().empty());
    std::vector<std::string> nombres;
    for (const auto& e : gestor.colEntidades) nombres.push_back(e.key);
    EXPECT_EQ(nombres, (std::vector<std::string>{"DECLARANTE", "DECLARACION", "BANCO"}));
    auto hija = gestor.objEntidad("declaracion");
    ASSERT_TRUE(hija);
    EXPECT_EQ(hija->strPadre, "DECLARANTE");
    EXPECT_EQ(hija->strTipoRegistro, "R");
    EXPECT_EQ(hija->strListaCodigo, "COD");
    EXPECT_EQ(hija->strDescripcionPlural, "Aitorpenak");
    EXPECT_EQ(hija->strMensajeRechazo, "Aitorpena baztertua");
    // The phrases are separate entries and their order counts: the question comes in two pieces,
    // followed by its two answers.
    EXPECT_EQ(textos(hija->colFrases),
              (std::vector<std::string>{"Zer egin lehendik dauden", "aitorpenekin?", "Ordeztu", "Gorde"}));
    // The associate keeps the spelling of the configuration, here in lower case, while the
    // question about "BANCO" still finds it. Loading also fills the opposite direction: BANCO
    // lists DECLARACION as its dependent.
    EXPECT_EQ(textos(hija->colEntidadesAsociadas), std::vector<std::string>{"banco"});
    EXPECT_TRUE(hija->booEsEntidadAsociada("BANCO"));
    EXPECT_TRUE(hija->booComprobarExistencia());
    auto banco = gestor.objEntidad("BANCO");
    EXPECT_FALSE(banco->booComprobarExistencia());
    EXPECT_EQ(textos(banco->colEntidadesDependientes), std::vector<std::string>{"DECLARACION"});
    EXPECT_TRUE(gestor.objEntidad("DECLARANTE")->colEntidadesAsociadas.Count() == 0);
    EXPECT_EQ(gestor.objArbolErrores.strModelo(), "130");
    EXPECT_EQ(gestor.objGestorMensajes.strMensaje("M_ERROR_ASOCIAR"),
              "Erregistroa ez dagokio aurreko erregistro bati.");
    // Names are found whatever their case and outer blanks.
    EXPECT_EQ(gestor.lngNumeroEntidad(" declaracion "), 2);
    // Positions count from 1 in load order, so the third entity gives 3 and 0 is left to mean that
    // no entity has the name.
    EXPECT_EQ(gestor.lngNumeroEntidad("Banco"), 3);
    EXPECT_EQ(gestor.lngNumeroEntidad("PERSONA"), 0);
}

TEST_F(GesImportacion, LoadFailures) {
    import::clsGesImportacion sinBase;
    sinBase.strModelo = "130";
    EXPECT_FALSE(sinBase.booInicializar(dir / "no.mdb"));
    EXPECT_EQ(titulos(), std::vector<std::string>{"Inicializar"});
    EXPECT_EQ(sinBase.colEntidades.Count(), 0);
    // The model was set on the manager but has not reached the error tree: a database that cannot
    // be opened stops the initialisation before that step.
    EXPECT_EQ(sinBase.objArbolErrores.strModelo(), "");

    // A column of the language missing: the first entity loads, the second fails, no more.
    ejecutar("ALTER TABLE IMPORTACION_ENTIDADES DROP COLUMN RECHAZO_EUS;");
    import::clsGesImportacion vasco;
    vasco.strIdioma = "E";
    // The recorder gathers the boxes of all managers in the test, so it is emptied before each new
    // attempt.
    cajas->boxes.clear();
    EXPECT_FALSE(vasco.booInicializar(bd));
    EXPECT_EQ(vasco.colEntidades.Count(), 0);
    ASSERT_FALSE(cajas.boxes().empty());
    EXPECT_EQ(cajas.boxes().front().title, "Cargar Entidad");
    // The 30 characters end after the quote and "DE", the two letters that DECLARANTE and
    // DECLARACION share. The check therefore holds for either name.
    EXPECT_EQ(vb::Left(cajas.boxes().back().text, 30), "Error al cargar la entidad 'DE");
    import::clsGesImportacion castellano;
    cajas->boxes.clear();
    // No language is set here, and the default one does not need the dropped column. The same
    // altered table loads completely.
    EXPECT_TRUE(castellano.booInicializar(bd));
    EXPECT_EQ(castellano.colEntidades.Count(), 3);

    // An associated name that no entity has fails the load; the entities loaded stay.
    ejecutar("UPDATE IMPORTACION_ENTIDADES SET ENTIDAD_ASOCIADA = 'NADIE' WHERE ORDEN = 2;");
    import::clsGesImportacion asociada;
    cajas->boxes.clear();
    EXPECT_FALSE(asociada.booInicializar(bd));
    // All three entities are present although one link is wrong, so an unresolved name does not
    // cut short the loading of the rows.
    EXPECT_EQ(asociada.colEntidades.Count(), 3);
    EXPECT_EQ(titulos(), std::vector<std::string>{"Cargar Entidades"});

    // An entity table that cannot be read is a failure, not an import of nothing.
    ejecutar("DROP TABLE IMPORTACION_ENTIDADES;");
    import::clsGesImportacion sinTabla;
    cajas->boxes.clear();
    EXPECT_FALSE(sinTabla.booInicializar(bd));
    EXPECT_FALSE(cajas.boxes().empty());
}

TEST_F(GesImportacion, FormatsAndLists) {
    // The name is stored without its outer blanks and in upper case: " fichero " becomes
    // "FICHERO", which is also the key for finding it.
    ASSERT_TRUE(gestor.booAgregarFormato(" fichero ", bd, "FORMATO_IMPORTACION", "Fichero de texto", true, "aviso"));
    auto formato = gestor.objFormato("FICHERO");
    ASSERT_TRUE(formato);
    EXPECT_EQ(formato->strNombre, "FICHERO");
    EXPECT_EQ(formato->strFichero, "FORMATO_IMPORTACION");
    EXPECT_EQ(formato->strNotaAviso, "aviso");
    EXPECT_TRUE(formato->booEditable);
    EXPECT_TRUE(cajas.boxes().empty());
    // The same name again: the collection's box, then the format's; the first stays.
    EXPECT_FALSE(gestor.booAgregarFormato("FICHERO", bd, "FORMATO_IMPORTACION", "Otro", false, ""));
    ASSERT_EQ(cajas.boxes().size(), 2u);
    EXPECT_EQ(cajas.boxes()[0].title, "Agregar Formato");
    EXPECT_EQ(cajas.boxes()[1].text, "Error al agregar el formato 'Otro' - FICHERO.->FORMATO_IMPORTACION");
    // The description tells the two attempts apart: "Otro" here would mean that the refused format
    // had replaced the first.
    EXPECT_EQ(gestor.objFormato("FICHERO")->strDescripcion, "Fichero de texto");
    // A table the engine cannot load is not offered, and the call says so.
    cajas->boxes.clear();
    EXPECT_FALSE(gestor.booAgregarFormato("OTRO", bd, "NO_EXISTE", "Otro", false, ""));
    EXPECT_FALSE(gestor.objFormato("OTRO"));

    vb::Collection lista = vb::Collection::New();
    lista.Add(vb::Variant("a"));
    ASSERT_TRUE(gestor.booAgregarListaCOL(lista, " Periodos "));
    // sameAs checks that the entry is the list handed in, not merely one with equal contents. The
    // same check after the refused duplicate proves that otra did not take its place.
    EXPECT_TRUE(gestor.colListas.Sub("PERIODOS").sameAs(lista));
    cajas->boxes.clear();
    vb::Collection otra = vb::Collection::New();
    EXPECT_FALSE(gestor.booAgregarListaCOL(otra, "periodos"));
    ASSERT_EQ(cajas.boxes().size(), 2u);
    EXPECT_EQ(cajas.boxes()[0].title, "Agregar Lista COL");
    // The key is compared without regard to case, but the message quotes the name as the caller
    // wrote it.
    EXPECT_EQ(cajas.boxes()[1].text, "Error al agregar la lista 'periodos'");
    EXPECT_TRUE(gestor.colListas.Sub("PERIODOS").sameAs(lista));

    ASSERT_TRUE(gestor.booAgregarListaSQL("SELECT CODIGO FROM IMPORTACION_MENSAJES ORDER BY CODIGO", bd, "codigos"));
    // The number depends on the rows that the configuration script puts in IMPORTACION_MENSAJES; a
    // message added there changes it.
    EXPECT_EQ(gestor.colListas.Sub("CODIGOS").Count(), 6);
    cajas->boxes.clear();
    EXPECT_FALSE(gestor.booAgregarListaSQL("SELECT X FROM NO_EXISTE", bd, "mala"));
    // A query that fails must not leave an empty list under its name, since that would look like a
    // list without values.
    EXPECT_FALSE(gestor.colListas.Exists("MALA"));
    EXPECT_FALSE(gestor.booAgregarListaSQL("SELECT 1", dir / "no.mdb", "sin base"));
}

// Stands in for the real window and records both ends of a question. Mostrar asks through the
// manager, the manager passes the text to MensajeSiNo of this same window, and the answer comes
// back to Mostrar as "S" or "N".
class VentanaDoble : public import::VentanaImportacion {
public:
    explicit VentanaDoble(std::vector<std::string>& p_Preguntas) : preguntas(p_Preguntas) {}
    void Mostrar(import::clsGesImportacion& p_objGes) override {
        auto r = p_objGes.PreguntaSiNo("¿Seguir?");
        // An absent answer is recorded as "N", just like a No, so "S" proves that a real Yes came
        // back.
        preguntas.push_back(r && *r == platform::Answer::Yes ? "S" : "N");
    }
    int32_t MensajeSiNo(const std::string& p_strMensaje) override {
        preguntas.push_back(p_strMensaje);
        // 6 is the message box value for Yes; the manager has to turn it into Answer::Yes.
        return 6;
    }
    int32_t lngMsgBox(const std::string&, int32_t, const std::string&) override { return 0; }
    // A reference, because the test reads the record after the window has gone.
    std::vector<std::string>& preguntas;
};

TEST_F(GesImportacion, SettingsAndTheWindowsQuestion) {
    EXPECT_EQ(gestor.strParametroIni("Fichero"), "");
    gestor.strParametroIni("Fichero", dir / "datos.txt");
    // Written as "Fichero" and read as "fichero": the case of a parameter name does not matter.
    EXPECT_EQ(gestor.strParametroIni("fichero"), dir / "datos.txt");
    EXPECT_NE(TestDir::read(gestor.StrFicheroINI).find("[Importacion]"), std::string::npos);

    // Without an open window there is nobody to ask: the result is empty, which differs from a No,
    // and no box appears.
    EXPECT_FALSE(gestor.PreguntaSiNo("¿Seguir?").has_value());
    EXPECT_TRUE(cajas.boxes().empty());
    std::vector<std::string> preguntas;
    int ventanas = 0;
    // The window maker is shared by all managers, so the previous one is kept and put back below.
    // The lambda holds references to locals of this test and must not stay installed after it
    // ends.
    auto anterior = import::EstablecerFabricaVentana([&] {
        ++ventanas;
        return std::make_unique<VentanaDoble>(preguntas);
    });
    // A manager without entities opens no window and says why.
    gestor.MostrarVentana();
    EXPECT_EQ(ventanas, 0);
    ASSERT_EQ(titulos(), std::vector<std::string>{"MostrarVentana"});
    EXPECT_NE(cajas.boxes()[0].text.find("entidad"), std::string::npos);
    cajas->boxes.clear();
    ASSERT_TRUE(gestor.booInicializar(bd));
    gestor.MostrarVentana();
    EXPECT_EQ(ventanas, 1);
    import::EstablecerFabricaVentana(anterior);
    // The text reached the window first and its Yes came back afterwards.
    EXPECT_EQ(preguntas, (std::vector<std::string>{"¿Seguir?", "S"}));
    // The manager can ask only while its window is showing; once MostrarVentana has returned, the
    // answer is empty again.
    EXPECT_FALSE(gestor.PreguntaSiNo("¿Otra?").has_value());
    // Without a window maker the call reports its failure.
    gestor.MostrarVentana();
    // The boxes were cleared before the successful window, so this single title belongs to the
    // last call.
    EXPECT_EQ(titulos(), std::vector<std::string>{"MostrarVentana"});
}

}  // namespace
