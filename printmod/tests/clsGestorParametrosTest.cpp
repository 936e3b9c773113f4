// The parameters of a run: the shipped definitions over a parameters file as the filing driver
// writes it, defaults (the default printer among them), the check of the values, the reserved
// name "OLM", lookups and changes, and the run without a file through the entry window.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/App.h"
#include "platform/IniFile.h"
#include "platform/LinePrinter.h"
#include "platform/ui/QtApp.h"
#include "printmod/clsGestorParametros.h"
#include "printmod/tests/Programa.h"
#include "printmod/ui/frmCargarParametros.h"

namespace printmod {
namespace {

class GestorParametros : public testing::ConPrograma, public ::testing::Test {
protected:
    // Two printers are installed and "Laser" is the default, so a test can tell a printer named in
    // the file ("PDF") from one filled in by default.
    GestorParametros() {
        impresora->installed = {"Laser", platform::kPdfPrinterName};
        impresora->defaultName = "Laser";
    }
    // A parameters file with the keys the filing driver writes, in its order.
    std::string ficheroPresentacion(const std::vector<std::pair<std::string, std::string>>& cambios = {}) {
        std::vector<std::pair<std::string, std::string>> claves = {{"FICHERODATOS", "/tmp/OLM1.tmp"},
                                                                   {"FICHEROERRORES", "/tmp/OLM3.tmp"},
                                                                   {"FICHEROINTERNET", ""},
                                                                   {"COPIASINTERESADO", "2"},
                                                                   {"COPIASADMINISTRACION", "1"},
                                                                   {"IMPRESORA", "PDF"},
                                                                   {"OLM", "S"},
                                                                   {"IDIOMA", "E"},
                                                                   {"PREVISUALIZAR", " "},
                                                                   {"TIPO_ORIGEN", "C"}};
        // Changes replace the values of keys already listed; a name not in the list is passed
        // over, so a misspelt one leaves the file as it was.
        for (const auto& [k, v] : cambios)
            for (auto& c : claves)
                if (c.first == k) c.second = v;
        std::string texto = "[Parametros]\r\n";
        // "-" leaves the key out of the file, while an empty value still writes it: {"IDIOMA",
        // "-"} gives no line at all, {"IMPRESORA", ""} gives "IMPRESORA=".
        for (const auto& [k, v] : claves)
            if (v != "-") texto += k + "=" + v + "\r\n";
        return dir.put("OLM2.tmp", texto);
    }
    // Loads a named file. The flag goes in true and must come back true, as it does not when the
    // entry window is cancelled.
    bool cargar(const std::string& fichero) {
        bool aceptado = true;
        bool ok = par.booCargar_FicParametros(fichero, aceptado, false);
        EXPECT_TRUE(aceptado);
        return ok;
    }

    platform::ScopedLinePrinter impresora;
    clsGestorParametros par;
    std::string error;
};

TEST_F(GestorParametros, ShippedDefinitionsReadTheFilingDriversFile) {
    ASSERT_TRUE(par.booCargarConfiguracion(db, "MI_PARAMETROS"));
    ASSERT_TRUE(cargar(ficheroPresentacion()));
    EXPECT_TRUE(par.booValidarParametros(error)) << error;
    // The lookups vary case and blanks on purpose ("f_errores", " olm "). SOLO_UN_DOC and
    // TIPO_CARACTERES have no line in the file and show the shipped defaults; the single blank
    // written for PREVISUALIZAR reads back as empty.
    const std::pair<const char*, const char*> esperados[] = {{"F_DATOS", "/tmp/OLM1.tmp"},
                                                             {"f_errores", "/tmp/OLM3.tmp"},
                                                             {"F_INTERNET", ""},
                                                             {"COP_INT", "2"},
                                                             {"COP_ADM", "1"},
                                                             {"IMPRESORA", "PDF"},
                                                             {"IDIOMA", "E"},
                                                             {"PREVISUALIZAR", ""},
                                                             {"TIPO_ORIGEN", "C"},
                                                             {"SOLO_UN_DOC", ""},
                                                             {"TIPO_CARACTERES", "ANSI"},
                                                             {" olm ", "S"}};
    for (const auto& [nombre, valor] : esperados) EXPECT_EQ(par.strParametro(nombre), valor) << nombre;
    EXPECT_EQ(par.lngParametro("COP_INT"), 2);
    // Positions count from 1 in the order of the definitions, so IDIOMA is 7 and PREVISUALIZAR 8.
    // One past the end, such as 99, gives the empty text without a box.
    EXPECT_EQ(par.strParametroCont(8), "");  // PREVISUALIZAR
    EXPECT_EQ(par.strParametroCont(7), "E");
    EXPECT_EQ(par.strParametroCont(99), "");
    EXPECT_TRUE(recorder.boxes().empty()) << cajas().front();

    // Missing keys and empty values read their defaults; "$(PRINTER)" is the default printer.
    ASSERT_TRUE(
        cargar(ficheroPresentacion({{"IDIOMA", "-"}, {"IMPRESORA", ""}, {"COPIASINTERESADO", "-"}, {"OLM", "-"}})));
    EXPECT_EQ(par.strParametro("IDIOMA"), "C");
    EXPECT_EQ(par.strParametro("IMPRESORA"), "Laser");
    EXPECT_EQ(par.strParametro("COP_INT"), "0");
    // OLM is no row of the definitions, which refuse that name, so this "N" does not come from
    // their column of defaults.
    EXPECT_EQ(par.strParametro("OLM"), "N");
    EXPECT_TRUE(par.booValidarParametros(error)) << error;

    // No printer at all: the printer is empty, and that value is required.
    impresora->installed.clear();
    impresora->defaultName.clear();
    // The default still stands for the default printer, which is now empty. The load itself
    // succeeds; it is the check afterwards that refuses the missing value.
    ASSERT_TRUE(cargar(ficheroPresentacion({{"IMPRESORA", "-"}})));
    EXPECT_EQ(par.strParametro("IMPRESORA"), "");
    EXPECT_FALSE(par.booValidarParametros(error));
    EXPECT_EQ(error,
              "Error en Fichero de Parámetros. Se espera un valor en la entrada 'IMPRESORA' de la sección "
              "'Parametros'");
}

// One definition is rewritten for each case and loaded with a file of one key, so the message
// tells which rule refused the value.
TEST_F(GestorParametros, ValidationByTypeAndObligation) {
    db->execute(
        "CREATE TABLE DEF (NOMBRE TEXT, SECUENCIA INTEGER, SECCION_INI TEXT, ENTRADA_INI TEXT, "
        "VALOR_DEFECTO TEXT, OBLIGATORIO TEXT, TIPO_DATO TEXT, TIPO_CONTROL_PANTALLA TEXT)");
    struct Caso {
        const char* tipo;
        const char* obligatorio;
        const char* valor;
        const char* mensaje;  // before the key; empty: passes
    };
    // These texts stop at the quote that opens the key; the comparison below adds the key and the
    // section.
    const char* noNumero = "Error en Fichero de Parámetros. No hay un dato numérico en la entrada '";
    const char* mayorQue0 = "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en la entrada '";
    const char* valor = "Error en Fichero de Parámetros. Se espera un valor en la entrada '";
    // A required number must be above 0, so "", "0" and "-2" share one message while "dos" is no
    // number at all; an optional one fails only on text that is not numeric. The type is matched
    // without regard to case or blanks (" num "), but the obligation is taken exactly: "S " does
    // not make a value required. "FEC" passes even when required and empty.
    const Caso casos[] = {
        {"NUM", "S", "3", ""},          {"NUM", "S", "", mayorQue0},   {"NUM", "S", "0", mayorQue0},
        {"NUM", "S", "-2", mayorQue0},  {"NUM", "S", "dos", noNumero}, {"NUM", "N", "0", ""},
        {"NUM", "N", "-1", ""},         {"NUM", "N", "", ""},          {"NUM", "N", "x1", noNumero},
        {" num ", "S", "0", mayorQue0}, {"TXT", "S", "", valor},       {"TXT", "S ", "", ""},
        {"TXT", "N", "", ""},           {"FEC", "S", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.obligatorio + "/" + c.valor);
        db->execute("DELETE FROM DEF");
        db->execute("INSERT INTO DEF VALUES ('P', 1, 'Sec', 'Clave', '', ?, ?, 'TXT')", {c.obligatorio, c.tipo});
        // Every case defines "P" again, and a repeated name would fail the load, so this also
        // shows that each load starts from an empty list.
        ASSERT_TRUE(par.booCargarConfiguracion(db, "DEF"));
        ASSERT_TRUE(cargar(dir.put("p.ini", std::string("[Sec]\r\nClave=") + c.valor + "\r\n")));
        bool esperado = std::string(c.mensaje).empty();
        EXPECT_EQ(par.booValidarParametros(error), esperado);
        // The same string serves all the cases, so a passing check has to empty it: "0" passes as
        // an optional number right after "dos" has left its message there. The text names the key
        // and section of the file, "Clave" and "Sec", not the parameter "P".
        EXPECT_EQ(error, esperado ? "" : std::string(c.mensaje) + "Clave' de la sección 'Sec'");
    }
}

// A definition without a loaded value cannot be examined: the check fails, without a box, with
// the failure's description; it never passes.
TEST_F(GestorParametros, ADefinitionThatCannotBeExaminedFailsTheCheck) {
    db->execute(
        "CREATE TABLE DEF (NOMBRE TEXT, SECUENCIA INTEGER, SECCION_INI TEXT, ENTRADA_INI TEXT, "
        "VALOR_DEFECTO TEXT, OBLIGATORIO TEXT, TIPO_DATO TEXT, TIPO_CONTROL_PANTALLA TEXT)");
    db->execute("INSERT INTO DEF VALUES ('P', 1, 'Sec', 'Clave', '', 'S', 'NUM', 'TXT')");
    ASSERT_TRUE(par.booCargarConfiguracion(db, "DEF"));
    ASSERT_TRUE(cargar(dir.put("p.ini", "[Sec]\r\nClave=3\r\n")));
    // Definitions read again after the values: "Q" has none.
    db->execute("INSERT INTO DEF VALUES ('Q', 2, 'Sec', 'Otra', '', 'N', 'TXT', 'TXT')");
    ASSERT_TRUE(par.booCargarConfiguracion(db, "DEF"));
    // Recording starts here, after the loads, so the last expectation concerns the boxes of the
    // check alone. The name hides the fixture's function cajas().
    platform::ScopedMessageRecorder cajas;
    EXPECT_FALSE(par.booValidarParametros(error));
    // Only the start of the text is fixed; the size test then proves that some description follows
    // it.
    EXPECT_EQ(error.rfind("Error en Fichero de Parámetros. ", 0), 0u) << error;
    EXPECT_GT(error.size(), std::string("Error en Fichero de Parámetros. ").size()) << error;
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(GestorParametros, DefinitionsRefuseOlmAndRepeatedNames) {
    db->execute(
        "CREATE TABLE DEF (NOMBRE TEXT, SECUENCIA INTEGER, SECCION_INI TEXT, ENTRADA_INI TEXT, "
        "VALOR_DEFECTO TEXT, OBLIGATORIO TEXT, TIPO_DATO TEXT, TIPO_CONTROL_PANTALLA TEXT)");
    db->execute(
        "INSERT INTO DEF VALUES ('A', 1, 'S', 'A', 'a', 'N', 'TXT', 'TXT'), (' olm', 2, 'S', 'O', '', 'N', "
        "'TXT', 'TXT'), ('a', 3, 'S', 'A2', '', 'N', 'TXT', 'TXT'), ('B', 4, 'S', 'B', 'b', 'N', 'TXT', 'TXT')");
    // The result is false, yet the load goes on through all four rows: " olm" is refused, "a"
    // collides with "A", and "B" is still read after both. That leaves 2 definitions.
    EXPECT_FALSE(par.booCargarConfiguracion(db, "DEF"));
    ASSERT_EQ(recorder.boxes().size(), 2u);
    EXPECT_EQ(recorder.boxes()[0].text, "No se puede utilizar OLM como parametro");
    EXPECT_EQ(recorder.boxes()[1].title, "Cargar Configuración");
    EXPECT_EQ(par.colDefiniciones().Count(), 2);

    // The values of the rows that stayed; an undefined name and a text that is no number.
    ASSERT_TRUE(cargar(dir.put("p.ini", "[S]\r\nB=beta\r\n")));
    // The file has no key A, so this is the default of the first row; the refused third row had an
    // empty one.
    EXPECT_EQ(par.strParametro("a"), "a");
    EXPECT_EQ(par.strParametro("b"), "beta");
    recorder->boxes.clear();
    EXPECT_EQ(par.strParametro("C"), "");
    EXPECT_EQ(par.lngParametro("B"), 0);
    ASSERT_EQ(recorder.boxes().size(), 2u);
    EXPECT_EQ(recorder.boxes()[0].title, "strParametro");
    EXPECT_EQ(recorder.boxes()[1].title, "lngParametro");

    // A value written moves last; a new name is added after its box.
    recorder->boxes.clear();
    par.strParametro("A", "nuevo");
    par.strParametro("Z", "zeta");
    EXPECT_EQ(par.strParametro("A"), "nuevo");
    EXPECT_EQ(par.strParametro("Z"), "zeta");
    // The one box comes from writing "Z". Changing "A" showed none, and neither did reading "Z"
    // back, since it now exists.
    ASSERT_EQ(recorder.boxes().size(), 1u);
    EXPECT_EQ(recorder.boxes()[0].title, "Establecer valor Parámetro");

    // A changed default reads on the next load; an undefined one only shows its box.
    par.FicheroDatosDefecto("/datos.txt", "a");
    par.FicheroLOGDefecto("x", "NO_HAY");
    // One box is left over from "Z" and the second belongs to "NO_HAY"; changing the default of
    // "A" added none.
    EXPECT_EQ(recorder.boxes().size(), 2u);
    ASSERT_TRUE(cargar(dir.put("p.ini", "")));
    // The file is empty, so the new default is read; the "nuevo" written earlier does not survive
    // a load.
    EXPECT_EQ(par.strParametro("A"), "/datos.txt");
    // The changed default must keep its place as fifth column of the row. Replacing it by removing
    // the key and adding it at the end would move it last.
    EXPECT_EQ(par.colDefiniciones().Sub(1).KeyAt(5), "VALOR_DEFECTO");

    // A table that is not there.
    recorder->boxes.clear();
    EXPECT_FALSE(par.booCargarConfiguracion(db, "NO_EXISTE"));
    EXPECT_EQ(recorder.boxes().back().text, "Error al cargar la lista de parámetros.");
    // The definitions of the earlier load are dropped even though the new table could not be read.
    EXPECT_EQ(par.colDefiniciones().Count(), 0);
}

TEST_F(GestorParametros, OlmBeforeAFileIsLoaded) {
    EXPECT_FALSE(par.BooOlm());
    ASSERT_EQ(recorder.boxes().size(), 1u);
    EXPECT_EQ(recorder.boxes()[0].text, "No se puede recupera Olm antes de cargar el fichero de parámetros");
}

// Without a parameters file the entry window asks; a cancel still reads the window's file.
class SinFichero : public GestorParametros {
protected:
    // The application's folder is saved here, before the body below changes it, so that the
    // destructor can put it back.
    SinFichero() : carpeta(platform::App::instance().path()) {
        // Qt needs its application object before any widget is created, so this comes before a
        // window can be made.
        platform::ui::ensureApplication();
        // The window keeps "~FicPar.ini" in the application's folder; pointing that at the test
        // folder lets the tests prepare and read the file.
        platform::App::instance().path(dir.path());
        anterior = setFabricaVentanaParametros([] { return std::make_unique<frmCargarParametros>(); });
        EXPECT_TRUE(par.booCargarConfiguracion(db, "MI_PARAMETROS"));
    }
    // The window factory and the application's folder outlive the test, so both are restored. This
    // runs before the base class destroys the test folder.
    ~SinFichero() override {
        setFabricaVentanaParametros(anterior);
        platform::App::instance().path(carpeta);
    }
    // Runs the step on the window once it is shown.
    void alMostrar(std::function<void(frmCargarParametros&)> paso) {
        // The timer only fires once an event loop runs, which happens while the load waits on the
        // window. The step must therefore be queued before the load is called, and it is captured
        // by copy because this function has returned by then.
        QTimer::singleShot(0, [paso] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<frmCargarParametros*>(w); f && f->isVisible()) paso(*f);
        });
    }
    std::string carpeta;
    FabricaVentanaParametros anterior;
};

TEST_F(SinFichero, CancelStillLoadsTheWindowsFile) {
    std::string propio = dir.put("~FicPar.ini", "[Parametros]\r\nIDIOMA=E\r\nFICHERODATOS=/d.txt\r\n");
    alMostrar([](frmCargarParametros& f) { f.cmdCancelar()->click(); });
    // Starts true, so the false expected below can only have been set by the cancel.
    bool aceptado = true;
    // The result tells whether the values were loaded and the flag what the user chose, so a
    // cancelled window can still give true.
    EXPECT_TRUE(par.booCargar_FicParametros("", aceptado, false));
    EXPECT_FALSE(aceptado);
    EXPECT_EQ(par.strFicheroParametros, propio);
    EXPECT_EQ(par.strParametro("IDIOMA"), "E");
    EXPECT_EQ(par.strParametro("F_DATOS"), "/d.txt");
}

TEST_F(SinFichero, AcceptWritesOneKeyPerRow) {
    alMostrar([](frmCargarParametros& f) {
        // Rows count from 1 in the order of the definitions: 1 is F_DATOS and 4 is COP_INT. Both
        // must be line edits, or the cast gives null and the call on it is invalid.
        qobject_cast<QLineEdit*>(f.entrada(1))->setText("/datos.txt");
        qobject_cast<QLineEdit*>(f.entrada(4))->setText("3");
        f.cmdAceptar()->click();
    });
    bool aceptado = false;
    EXPECT_TRUE(par.booCargar_FicParametros("", aceptado, true));
    EXPECT_TRUE(aceptado);
    const std::string ini = dir / "~FicPar.ini";
    // Eleven are the names read in the first test less OLM, which has no definition and so no row
    // in the window.
    EXPECT_EQ(platform::iniKeys(ini, "Parametros").size(), 11u);
    // The file holds the entry's name, COPIASINTERESADO, while the program asks for the same value
    // as COP_INT.
    EXPECT_EQ(platform::iniRead(ini, "Parametros", "COPIASINTERESADO"), "3");
    EXPECT_EQ(par.strParametro("F_DATOS"), "/datos.txt");
    EXPECT_EQ(par.lngParametro("COP_INT"), 3);
    // The defaults were shown and accepted; the printer row took the default printer.
    EXPECT_EQ(par.strParametro("IDIOMA"), "C");
    EXPECT_EQ(par.strParametro("IMPRESORA"), "Laser");
    EXPECT_TRUE(recorder.boxes().empty()) << cajas().front();
}

TEST_F(GestorParametros, WithoutAWindowARunWithoutFileFails) {
    // An empty factory means that no window can be made. The previous one is kept because this
    // fixture, unlike SinFichero, does not restore it.
    auto anterior = setFabricaVentanaParametros({});
    bool aceptado = true;
    EXPECT_FALSE(par.booCargar_FicParametros("", aceptado, false));
    EXPECT_EQ(recorder.boxes().size(), 1u);
    // The checks above are EXPECT and not ASSERT, so a failed one still lets the test reach this
    // restore.
    setFabricaVentanaParametros(anterior);
}

}  // namespace
}  // namespace printmod
