// The import wizard offscreen with a test host: the checks of each step, the closing question,
// the entities panel and its grids, and the import run that hands the stored records to the host.
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filing/ui/F_AVANCE.h"
#include "import/AppImportacion.h"
#include "import/clsDatoImp.h"
#include "import/clsEntidad.h"
#include "import/clsGesImportacion.h"
#include "import/ui/F_IMPORTAR.h"
#include "import/ui/F_MOSTRAR.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/WindowShot.h"
#include "runtime/Error.h"
#include "runtime/Regional.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"
#include "screens/ui/FlexGrid.h"

namespace {

using import::ui::F_IMPORTAR;
using platform::Answer;
using platform::testing::TestDir;

const std::string kDatos = std::string(ZEPRA_SOURCE_DIR) + "/import/tests/data/";

// Records what the wizard hands it; can say that data exist, mark the next record as done, add
// messages, fail a call, or try to close the window while the wizard works.
class HostAsistente : public import::AppImportacion {
public:
    // Counted because the tests take the number of these calls as the number of times the data
    // file was read.
    void CargarFormato(std::string&) override { ++lecturas; }
    bool booRechazarTodo() const override { return false; }
    void booRechazarTodo(bool) override {}
    bool booIdentificarRegistrosEspeciales(std::string&, std::string&, bool, std::string&) override { return false; }
    // Accepts each record it is given, so the rejections seen in these tests come from the
    // wizard's own reading. A record whose key equals existeEn is reported as already existing.
    bool booValidar(vb::Collection&, const std::string&, import::clsGesImportacion&, std::string& p_strClave,
                    std::string&, bool&, bool& p_booExiste, vb::Collection&) override {
        if (p_strClave == existeEn) p_booExiste = true;
        if (alTrabajar) alTrabajar();
        return true;
    }
    void AntesDeImportar(import::VentanaImportacion& p_frm) override { ventana = &p_frm; }
    // Turns each call into one line of text that the tests compare whole: entity, keys of the
    // record's collection in order, its trimmed values, then the next entity with the size of its
    // collection. "PAGO[PAGO,DECLARACION,DECLARANTE]12345678Z1T0000000050>DECLARANTE/1" is a
    // payment with its two ancestors, followed by a record that has none. " sustituir" is added
    // when the wizard asks to replace.
    bool booImportar(vb::Collection& p_colDatos, const std::string& p_strEntidad, vb::Collection& p_colSiguiente,
                     std::string& p_strEntidadSiguiente, bool& p_booSiguienteTratado, bool& p_booSustituir, bool,
                     vb::Collection& p_colMensajes) override {
        // Counts from 1 and is taken before the call is stored, so the number matches
        // tratarSiguienteEn and fallarEn.
        const int n = static_cast<int>(llamadas.size()) + 1;
        std::string claves;
        for (const auto& e : p_colDatos) claves += (claves.empty() ? "" : ",") + e.key;
        std::string valores;
        for (const auto& v : p_colDatos.Sub(p_strEntidad)) valores += vb::Trim(vb::CStr(v.value));
        llamadas.push_back(p_strEntidad + "[" + claves + "]" + valores + ">" + p_strEntidadSiguiente + "/" +
                           std::to_string(p_colSiguiente.Count()) + (p_booSustituir ? " sustituir" : ""));
        for (int i = 0; i < mensajesPorLlamada; ++i) p_colMensajes.Add(vb::Variant("aviso " + std::to_string(n)));
        // Tells the wizard that the following record was dealt with in this call, so it must not
        // be handed over again.
        if (n == tratarSiguienteEn) p_booSiguienteTratado = true;
        if (alTrabajar) alTrabajar();
        // Raised last on purpose: the failing call is already in llamadas and its messages are
        // already in the collection, which the test of failed calls relies on.
        if (n == fallarEn) vb::raise(vb::errInvalidCall, "El programa no pudo guardar el registro.");
        return true;
    }
    // Zero switches the last two off, because calls are numbered from 1.
    int lecturas = 0, mensajesPorLlamada = 0, tratarSiguienteEn = 0, fallarEn = 0;
    std::string existeEn;
    // Runs inside both booValidar and booImportar, that is, while the wizard is busy reading or
    // importing.
    std::function<void()> alTrabajar;
    import::VentanaImportacion* ventana = nullptr;
    std::vector<std::string> llamadas;
};

// The first letter tells the record type: D a declarant, R a declaration, P a payment. The layout
// is fixed-width, so the blanks after the names belong to the data and must be kept.
const std::string kDeclarante1 = "D12345678ZJUAN PEREZ          ";
const std::string kDeclaracion1 = "R12345678Z1T0000000100";
const std::string kPago1 = "P12345678Z1T0000000050";
const std::string kDeclarante2 = "D87654321XANA LOPEZ           ";
const std::string kDeclaracion2 = "R87654321X2T0000000200";
const std::string kDeclaracion3 = "R87654321X3T0000000300";

// Gives each test its own folder, configuration database, settings file and message recorder.
// Tests set host and ajustar first, then call cargar for a manager and a shown window, then leer
// to reach step 1. The order of the members matters, since they are built from top to bottom and
// destroyed the other way round.
class AsistenteImportacion : public ::testing::Test {
protected:
    // Comes first because a Qt widget needs an application object; the comma expression makes the
    // call and leaves true in the field.
    bool aplicacion = (platform::ui::ensureApplication(), true);
    TestDir dir;
    // Fixes the regional settings, so the expected digit grouping does not depend on the machine
    // that runs the tests.
    vb::ScopedRegional regional{vb::RegionalSettings{}};
    // Message boxes are recorded here and answered from its script, so none waits for a user.
    platform::ScopedMessageRecorder cajas;
    std::string bd = dir / "CONFIG.MDB";
    import::clsGesImportacion gestor;
    std::shared_ptr<HostAsistente> host = std::make_shared<HostAsistente>();
    // Declared after gestor so that it is destroyed before the manager it was loaded with.
    std::unique_ptr<F_IMPORTAR> ventana;
    // Settings of the manager before each load.
    std::function<void(import::clsGesImportacion&)> ajustar;

    void SetUp() override {
        auto db = platform::Database::create(bd);
        db->executeScriptFile(kDatos + "configuracion.sql");
        db->executeScriptFile(kDatos + "asistente.sql");
        // Closed again because the manager gets the database by its path, not through this
        // connection.
        db->close();
        // Set here as well as in cargar, for the test that uses the manager directly.
        gestor.StrFicheroINI = dir / "Gestor Importaciones.INI";
    }
    // A new manager on the configuration database and a new window for it, shown.
    void cargar(const std::string& p_strIdioma = "C") {
        // The window goes first: it was loaded with gestor, which the next line replaces.
        ventana.reset();
        gestor = import::clsGesImportacion();
        gestor.StrFicheroINI = dir / "Gestor Importaciones.INI";
        gestor.strIdioma = p_strIdioma;
        // Runs before the window is loaded, because Cargar is where the window takes over the
        // manager's switches and notes.
        if (ajustar) ajustar(gestor);
        // A fatal assertion in a helper leaves only the helper; the calling test goes on, so a
        // failure here may be followed by others that stem from it.
        ASSERT_TRUE(gestor.booInicializar(bd));
        ASSERT_TRUE(
            gestor.booAgregarFormato("FICHERO", bd, "FORMATO_IMPORTACION", "Fichero de declarantes", false, ""));
        gestor.objAppImportacion = host;
        ventana = std::make_unique<F_IMPORTAR>();
        ventana->strFicheroLog(dir / "Importacion.Log");
        ventana->Cargar(gestor);
        ventana->show();
    }
    std::string mensaje(const char* p_strCodigo) const { return gestor.objGestorMensajes.strMensaje(p_strCodigo); }
    // Step 0 with that data file, then next: the file is read.
    void leer(const std::string& p_strLineas) {
        ventana->txt[0]->setText(QString::fromStdString(dir.put("datos.txt", p_strLineas)));
        // Button 1 goes forward and button 0 back; 2 leaves the wizard and 3 opens the rejected
        // records.
        ventana->cmd_Click(1);
        ASSERT_EQ(ventana->lngPaso(), 1);
    }
    std::vector<std::string> textos() const {
        std::vector<std::string> r;
        for (const auto& b : cajas.boxes()) r.push_back(b.text);
        return r;
    }
    // Pass only labels or buttons: whatever is not a label is taken for a button.
    static std::string texto(const QWidget* w) {
        if (auto* l = qobject_cast<const QLabel*>(w)) return l->text().toStdString();
        return qobject_cast<const QAbstractButton*>(w)->text().toStdString();
    }
    // The picture is for looking at; no check reads it back.
    void foto(const char* p_strNombre) {
        platform::ui::saveWindowPng(*ventana, std::string("/tmp/F_IMPORTAR_") + p_strNombre + ".png");
    }
};

// Expected texts are read from the manager's own message table, so the same checks serve both
// languages.
TEST_F(AsistenteImportacion, TheLoadTakesItsTextsAndSettings) {
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        ajustar = [](import::clsGesImportacion& g) { g.strNotaPaso2 = "Nota"; };
        cargar(idioma);
        EXPECT_FALSE(ventana->lblNotaPaso2->isHidden());
        EXPECT_EQ(ventana->windowTitle().toStdString(), mensaje("M_CAPTION"));
        EXPECT_EQ(texto(ventana->lblMensajePasoTitulo), mensaje("M_MSG_PASO_0_TITULO"));
        EXPECT_EQ(texto(ventana->cmd[2]), mensaje("M_SALIR"));
        // Searching backwards from position 0 and getting 0 means "starts with"; the length of the
        // dotted tail is left open.
        EXPECT_EQ(texto(ventana->lbl[2]).rfind(mensaje("M_JUEGO") + " . .", 0), 0u);
        // The label array counts from 0 and the collection from 1, so label 3 shows phrase 4.
        EXPECT_EQ(texto(ventana->lbl[0]), mensaje("M_FICH"));
        // The step-2 question is the last entity's that asks one.
        EXPECT_EQ(texto(ventana->lblFrase[3]), vb::CStr(gestor.objEntidad("DECLARACION")->colFrases.Item(4)));
        EXPECT_FALSE(ventana->cmd[3]->isVisible());
        EXPECT_FALSE(ventana->cmd[4]->isVisible());
        foto(idioma == std::string("C") ? "paso0" : "paso0_eus");
    }
    EXPECT_TRUE(cajas.boxes().empty());
    // The window moves up once, at its first activation.
    const int arriba = ventana->y();
    ventana->Form_Activate();
    ventana->Form_Activate();
    // Two activations, one move: a window at 100 must end at 93, not at 86.
    EXPECT_EQ(ventana->y(), arriba - 7);

    // The character set and the format come from the settings; a change of the set is written.
    gestor.strParametroIni("Juego Caracteres", "1");
    // The second format makes index 1 valid; without it the case "1" below would fall back to 0
    // like the others.
    ASSERT_TRUE(gestor.booAgregarFormato("OTRO", bd, "FORMATO_IMPORTACION", "Otro fichero", false, ""));
    struct Caso {
        const char* formato;
        int esperado;
    };
    // An empty, a too large and a non-numeric setting all select the first format; only "1" names
    // an existing other one.
    for (Caso c : {Caso{"", 0}, Caso{"1", 1}, Caso{"7", 0}, Caso{"x", 0}}) {
        SCOPED_TRACE(c.formato);
        gestor.strParametroIni("Formato Importacion", c.formato);
        // A fresh window for each case, because the settings are taken in Cargar.
        F_IMPORTAR otra;
        otra.Cargar(gestor);
        EXPECT_EQ(otra.cboJuego->currentText().toStdString(), "ASCII");
        EXPECT_EQ(otra.cboFormato->currentIndex(), c.esperado);
    }
    // Loading several windows has left the stored set as it was.
    EXPECT_EQ(gestor.strParametroIni("Juego Caracteres"), "1");
    F_IMPORTAR otra;
    otra.Cargar(gestor);
    // Choosing another entry writes the setting at once, without leaving the step or closing the
    // window.
    otra.cboJuego->setCurrentIndex(0);
    EXPECT_EQ(gestor.strParametroIni("Juego Caracteres"), "0");
}

TEST_F(AsistenteImportacion, StepZeroChecksThePathThenTheFormat) {
    cargar();
    // A path of blanks counts as no path, so it gets the missing-file message and not the
    // not-found one.
    ventana->txt[0]->setText("   ");
    ventana->cmd_Click(1);
    ventana->txt[0]->setText(QString::fromStdString(dir / "no-existe.txt"));
    ventana->cmd_Click(1);
    EXPECT_EQ(textos(),
              (std::vector<std::string>{mensaje("M_ERROR_FALTA_FICHERO"), mensaje("M_ERROR_FICHERO_NO_ENCONTRADO")}));
    EXPECT_EQ(cajas.boxes()[0].title, mensaje("M_CAPTION"));
    // Neither refused path was stored.
    EXPECT_EQ(gestor.strParametroIni("Fichero"), "");
    // An existing file is remembered before the format is asked for.
    const std::string fichero = dir.put("datos.txt", kDeclarante1 + "\r\n");
    ventana->txt[0]->setText(QString::fromStdString(fichero));
    // No entry selected, which lets the path check pass and the format check fail.
    ventana->cboFormato->setCurrentIndex(-1);
    ventana->cmd_Click(1);
    EXPECT_EQ(cajas.boxes().back().text, mensaje("M_SELECCIONAR_FORMATO"));
    EXPECT_EQ(gestor.strParametroIni("Fichero"), fichero);
    EXPECT_EQ(ventana->lngPaso(), 0);
    // The host has not been asked for anything while step 0 refuses to go on.
    EXPECT_EQ(host->lecturas, 0);

    // The file dialog opens in the typed path's folder; cancelling it changes nothing.
    std::vector<std::string> carpetas;
    std::optional<std::string> respuesta = dir / "elegido.txt";
    // Stands in for the file dialog: it notes the folder it was opened in and returns respuesta.
    // The capture is by reference, so emptying respuesta later acts as a cancel.
    ventana->Dlg = [&](const std::string& p_strCarpeta, const QStringList&) {
        carpetas.push_back(p_strCarpeta);
        return respuesta;
    };
    ventana->cmdBuscar_Click();
    respuesta.reset();
    ventana->cmdBuscar_Click();
    // The second folder comes from the path chosen in the first call, which lies in the same
    // directory although no such file exists.
    EXPECT_EQ(carpetas, (std::vector<std::string>{dir.path() + "/", dir.path() + "/"}));
    EXPECT_EQ(ventana->txt[0]->text().toStdString(), dir / "elegido.txt");
    EXPECT_EQ(gestor.strParametroIni("Fichero"), dir / "elegido.txt");
    // One click on the search button opens the file window once.
    carpetas.clear();
    // Goes through the button's signal, not the method, so a slot connected twice would show up as
    // two folders.
    ventana->cmdBuscar->click();
    EXPECT_EQ(carpetas.size(), 1u);

    // The size of the file, grouped with the regional mark.
    ventana->txt[0]->setText(QString::fromStdString(dir.put("grande.txt", std::string(1234567, 'x'))));
    ventana->MostrarPaso();
    // 1234567 bytes must appear in groups of three, with the point as the mark.
    EXPECT_EQ(texto(ventana->lblTama), "1.234.567 " + mensaje("M_BYTES"));
}

TEST_F(AsistenteImportacion, ClosingAsksOnStepsOneAndTwoAndNeverWhileWorking) {
    cargar();
    // On step 0 nothing has been read yet, so the window closes without asking.
    ventana->close();
    EXPECT_FALSE(ventana->booActivo);
    EXPECT_TRUE(cajas.boxes().empty());

    cargar();
    // While the file is read the window refuses to close, without a question.
    bool intentado = false;
    // The host calls this from booValidar, in the middle of the reading, which is when the window
    // must report itself busy and refuse.
    host->alTrabajar = [&] {
        intentado = true;
        EXPECT_TRUE(ventana->booOcupado());
        EXPECT_FALSE(ventana->close());
    };
    leer(kDeclarante1 + "\r\n");
    // Proves that the callback ran; otherwise the expectations inside it would pass by not being
    // reached.
    EXPECT_TRUE(intentado);
    EXPECT_TRUE(ventana->booActivo);
    EXPECT_TRUE(cajas.boxes().empty());
    // Removed before going on, since the import at the end of this test would call it again.
    host->alTrabajar = nullptr;
    foto("paso1");
    for (int paso : {1, 2}) {
        SCOPED_TRACE(paso);
        if (paso == 2) ventana->cmd_Click(1);
        // Answered No, the window must stay open and active on both steps; the Yes answer is tried
        // at the end.
        cajas->script = {Answer::No};
        EXPECT_FALSE(ventana->close());
        EXPECT_TRUE(ventana->booActivo);
        ASSERT_FALSE(cajas.boxes().empty());
        EXPECT_EQ(cajas.boxes().back().text, mensaje("M_CONFIRMAR"));
        EXPECT_EQ(cajas.boxes().back().icon, platform::Icon::Question);
        EXPECT_EQ(cajas.boxes().back().buttons, platform::Buttons::YesNo);
    }
    ventana->cmd_Click(1);
    ASSERT_EQ(ventana->lngPaso(), 3);
    // After the import there is nothing left to lose, so closing on step 3 must not add a box.
    const size_t antes = cajas.boxes().size();
    ventana->close();
    EXPECT_FALSE(ventana->booActivo);
    EXPECT_EQ(cajas.boxes().size(), antes);

    cargar();
    leer(kDeclarante1 + "\r\n");
    cajas->script = {Answer::Yes};
    ventana->close();
    EXPECT_FALSE(ventana->booActivo);
}

TEST_F(AsistenteImportacion, StepTwoAsksForAChoiceOnlyWhenDataExist) {
    cargar();
    leer(kDeclarante1 + "\r\n" + kDeclaracion1 + "\r\n");
    // Checked while still on step 1, to show that entering step 2 clears the choice.
    ventana->opt[1]->setChecked(true);
    ventana->cmd_Click(1);
    EXPECT_EQ(ventana->lngPaso(), 2);
    EXPECT_FALSE(ventana->opt[0]->isEnabled());
    EXPECT_FALSE(ventana->opt[1]->isChecked());
    EXPECT_EQ(texto(ventana->cmd[1]), mensaje("M_IMPORTAR"));
    ventana->opt[1]->setChecked(true);
    // Back shows step 1 without reading again; with no existing data no choice is needed.
    ventana->cmd_Click(0);
    EXPECT_EQ(ventana->lngPaso(), 1);
    // Going back kept the records: the count is still the one from the first read.
    EXPECT_EQ(host->lecturas, 1);
    ventana->cmd_Click(1);
    ventana->cmd_Click(1);
    EXPECT_EQ(ventana->lngPaso(), 3);
    EXPECT_TRUE(cajas.boxes().empty());
    // The first call announces DECLARACION/2, the next record with its ancestor; the last ends in
    // ">/0", as nothing follows. Neither carries " sustituir", although the option was checked
    // before going back.
    EXPECT_EQ(host->llamadas,
              (std::vector<std::string>{"DECLARANTE[DECLARANTE]12345678ZJUAN PEREZ>DECLARACION/2",
                                        "DECLARACION[DECLARACION,DECLARANTE]12345678Z1T0000000100>/0"}));

    // With existing data and the first option switched off, only the second lets the step pass.
    ajustar = [](import::clsGesImportacion& g) {
        g.BooHabilitarOpt0 = false;
        g.BooHabilitarButonLErrores = false;
    };
    // A new host starts with an empty list of calls, so those of the first half do not count
    // below.
    host = std::make_shared<HostAsistente>();
    // The key the wizard gives the only record of this file, which makes the host report existing
    // data.
    host->existeEn = "K_1";
    cargar();
    leer(kDeclarante1 + "\r\n");
    EXPECT_TRUE(ventana->cmd[4]->isHidden());
    ventana->cmd_Click(1);
    EXPECT_TRUE(ventana->opt[1]->isEnabled());
    EXPECT_FALSE(ventana->opt[0]->isEnabled());
    EXPECT_FALSE(ventana->lblFrase[2]->isEnabled());
    foto("paso2");
    // No option is checked yet, so the step must refuse with one box and stay.
    ventana->cmd_Click(1);
    EXPECT_EQ(textos(), std::vector<std::string>{mensaje("M_ERROR_SELECCION")});
    EXPECT_EQ(ventana->lngPaso(), 2);
    // Clicking the phrase selects its option just as the button would; " sustituir" in the call
    // below confirms it.
    ventana->lblFrase_Click(3);
    ventana->cmd_Click(1);
    EXPECT_EQ(ventana->lngPaso(), 3);
    ASSERT_EQ(host->llamadas.size(), 1u);
    EXPECT_EQ(host->llamadas[0], "DECLARANTE[DECLARANTE]12345678ZJUAN PEREZ>/0 sustituir");
}

TEST_F(AsistenteImportacion, ThePanelHasARowPerEntityAndGridsOfAtMost500Records) {
    cargar();
    // Holds 1 declarant, 1 line of no known type, 1 payment and 1 + 501 = 502 declarations, so 504
    // records are stored.
    std::string lineas = kDeclarante1 + "\r\nxyz no vale\r\n" + kDeclaracion1 + "\r\n" + kPago1 + "\r\n";
    for (int i = 0; i < 501; ++i) lineas += kDeclaracion1 + "\r\n";
    leer(lineas);
    const auto& filas = ventana->Filas();
    ASSERT_EQ(filas.size(), 4u);
    std::vector<std::string> titulos;
    for (const auto& f : filas) titulos.push_back(texto(f.lblEntidad));
    EXPECT_EQ(titulos, (std::vector<std::string>{"Declarantes", "Declaraciones", "Bancos", "Pagos"}));
    // Reads as processed/correct/erroneous/rejected.
    auto contadores = [&](size_t i) {
        return texto(filas[i].lblProcesados) + "/" + texto(filas[i].lblCorrectos) + "/" + texto(filas[i].lblErroneos) +
               "/" + texto(filas[i].lblRechazados);
    };
    EXPECT_EQ(contadores(0), "1/1/0/0");
    EXPECT_EQ(contadores(1), "502/502/0/0");
    EXPECT_EQ(contadores(3), "1/1/0/0");
    // The unknown line belongs to no entity, so it is counted in the row for other lines.
    EXPECT_EQ(texto(ventana->FilaOtros().lblRechazados), "1");
    EXPECT_EQ(texto(ventana->FilaOtros().lblEntidad), mensaje("M_OTROS"));
    EXPECT_EQ(ventana->colDatos().Count(), 504);

    screens::FlexGrid& declaraciones = *filas[1].GrdEntidad;
    // One header row plus 500 records: the grid stops there while the counter goes on to 502.
    EXPECT_EQ(declaraciones.Rows(), 501);
    EXPECT_EQ(declaraciones.TextMatrix(1, 1), "12345678Z");
    // The hidden record type keeps its place with no width and no header; the amount is right-aligned.
    EXPECT_EQ(declaraciones.ColWidth(0), 0);
    EXPECT_EQ(declaraciones.TextMatrix(0, 0), "");
    EXPECT_EQ(declaraciones.TextMatrix(0, 3), "Importe");
    EXPECT_EQ(declaraciones.ColAlignment(3), 7);
    EXPECT_EQ(declaraciones.ColAlignment(1), 1);
    // Shown columns hold their header and are never under 500 twips.
    for (int c = 1; c <= 3; ++c) {
        const QString cabecera = QString::fromStdString(declaraciones.TextMatrix(0, c));
        // With 15 twips to the pixel, 500 twips are 33.3 pixels, which whole pixels would turn
        // into 495. The bound of 480 is 32 pixels and leaves room for rounding.
        EXPECT_GE(declaraciones.ColWidth(c),
                  std::max(480, 15 * QFontMetrics(declaraciones.font()).horizontalAdvance(cabecera)));
    }
    EXPECT_EQ(declaraciones.ColWidth(4), 0);
    EXPECT_EQ(filas[0].GrdEntidad->Rows(), 2);
    EXPECT_EQ(vb::Trim(filas[0].GrdEntidad->TextMatrix(1, 2)), "JUAN PEREZ");
    // The bank's grid keeps its blank row.
    EXPECT_EQ(filas[2].GrdEntidad->Rows(), 2);
    EXPECT_EQ(filas[2].GrdEntidad->TextMatrix(1, 0), "");
    EXPECT_TRUE(ventana->cmd[1]->isEnabled());
    EXPECT_TRUE(ventana->cmd[3]->isEnabled());
    EXPECT_FALSE(ventana->cmd[4]->isHidden());
    // Shown because the manager allows it, but disabled, as no record was counted as erroneous.
    EXPECT_FALSE(ventana->cmd[4]->isEnabled());
    EXPECT_FALSE(ventana->cmd[0]->isEnabled());
    EXPECT_TRUE(cajas.boxes().empty());
    foto("paso1_panel");

    // The rejected-records viewer shows the log with the normal pointer.
    std::string visto;
    bool punteroNormal = false;
    // Set up before the click because the viewer is modal and cmd_Click(3) returns only once it
    // closes. The timer fires inside the viewer's event loop and must close it, or the test would
    // hang.
    QTimer::singleShot(0, [&] {
        auto* visor = qobject_cast<import::ui::F_MOSTRAR*>(QApplication::activeModalWidget());
        ASSERT_NE(visor, nullptr);
        visto = visor->txtMensajes->toPlainText().toStdString();
        punteroNormal = QApplication::overrideCursor() == nullptr;
        platform::ui::saveWindowPng(*visor, "/tmp/F_IMPORTAR_rechazados.png");
        visor->close();
    });
    ventana->cmd_Click(3);
    // The rejected line "xyz no vale" appears in upper case in the log.
    EXPECT_NE(visto.find("      1  XYZ NO VALE"), std::string::npos);
    EXPECT_TRUE(punteroNormal);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(AsistenteImportacion, FewEntitiesShareTheSpareHeight) {
    // Rows keep their design height unless the panel has room to spare; added rows copy row 0.
    struct Caso {
        const char* borrar;
        size_t filas;
        bool crece;
    };
    // Each case removes more entities from the configuration.
    for (Caso c : {Caso{"0", 4, false}, Caso{"ORDEN IN (2, 4)", 2, true}, Caso{"ORDEN <> 1", 1, true}}) {
        SCOPED_TRACE(c.filas);
        auto db = platform::Database::open(bd);
        db->executeScript(std::string("DELETE FROM IMPORTACION_ENTIDADES WHERE ") + c.borrar);
        db->close();
        cargar();
        // Taken after loading but before reading, so it is the height from before the spare room
        // is shared out.
        const int diseno = ventana->Filas()[0].shaRectangulo->height();
        leer(kDeclarante1 + "\r\n");
        const auto& filas = ventana->Filas();
        ASSERT_EQ(filas.size(), c.filas);
        const QRect caja0 = filas[0].shaRectangulo->geometry();
        EXPECT_EQ(caja0.height() > diseno, c.crece);
        for (const auto& f : filas) {
            // The spare height is split evenly, so boxes and grids match row 0 whether or not they
            // grew.
            EXPECT_EQ(f.shaRectangulo->height(), caja0.height());
            EXPECT_EQ(f.GrdEntidad->height(), filas[0].GrdEntidad->height());
        }
        const auto& ultima = *filas.back().shaRectangulo;
        // The row for other lines starts 2 pixels under the last entity's box, give or take one.
        EXPECT_NEAR(ventana->FilaOtros().shaRectangulo->y(), ultima.y() + ultima.height() + 2, 1);
        // The rows fill the panel when they grew, and never reach past its foot.
        if (c.crece) {
            EXPECT_NEAR(ventana->FilaOtros().shaRectangulo->geometry().bottom(), ventana->scrEntidades->height() - 6,
                        2);
        }
        // The box of row 0 stays; the boxes of added rows start hidden.
        EXPECT_FALSE(filas[0].shaRectangulo->isHidden());
        // With a single entity there is no second row, so the first test must come before the
        // access.
        EXPECT_TRUE(filas.size() == 1 || filas[1].shaRectangulo->isHidden());
        foto(("paso1_" + std::to_string(c.filas)).c_str());
    }
}

TEST_F(AsistenteImportacion, MoreThan99EntitiesGetRowsOfTheirOwn) {
    std::string sql = "DELETE FROM IMPORTACION_ENTIDADES;";
    // Replaces the configured entities with 101 generated ones, whose order, name and title all
    // derive from the same number.
    for (int i = 1; i <= 101; ++i)
        sql += "INSERT INTO IMPORTACION_ENTIDADES VALUES (" + std::to_string(i) + ", 'E" + std::to_string(i) +
               "', '', '', 'Entidad " + std::to_string(i) + "', '', 'E" + std::to_string(i) +
               "', '', '', '', '', 'D', '', '', '-', '', '', '', '-', '', '', '', '');";
    {
        auto db = platform::Database::open(bd);
        db->executeScript(sql);
        db->close();
    }
    cargar();
    leer(kDeclarante1 + "\r\n");
    const auto& filas = ventana->Filas();
    ASSERT_EQ(filas.size(), 101u);
    EXPECT_EQ(texto(filas[100].lblEntidad), "Entidad 101");
    // Positions count from 0, so 99 is the hundredth entity. Its rejected line must land in its
    // own row and not in the one for other lines.
    ventana->Sumar(import::SeguimientoImportacion::Contador::Rechazados, 99);
    EXPECT_EQ(texto(filas[99].lblRechazados), "1");
    EXPECT_EQ(texto(ventana->FilaOtros().lblRechazados), "0");
    // The rows follow each other and the row of the other lines comes last.
    EXPECT_GT(filas[100].lblEntidad->y(), filas[99].lblEntidad->y());
    EXPECT_GT(ventana->FilaOtros().lblEntidad->y(), filas[100].lblEntidad->y());
    // The inner panel must reach below the last row, or scrolling could not bring that row into
    // view.
    EXPECT_GE(ventana->panEntidades->height(), ventana->FilaOtros().shaRectangulo->geometry().bottom());
}

TEST_F(AsistenteImportacion, TheImportHandsEachRecordWithItsAncestors) {
    // The fourth call, for the second declarant, marks the record after it as done. Its first
    // declaration is therefore skipped and the fifth call gets the one ending in 300: six records,
    // five calls.
    host->tratarSiguienteEn = 4;
    host->mensajesPorLlamada = 2;
    cargar();
    leer(kDeclarante1 + "\r\n" + kDeclaracion1 + "\r\n" + kPago1 + "\r\n" + kDeclarante2 + "\r\n" + kDeclaracion2 +
         "\r\n" + kDeclaracion3 + "\r\n");
    ventana->cmd_Click(1);
    // Checked although no data exist; the calls below still carry no " sustituir", so the choice
    // counts only when there is something to replace.
    ventana->opt[1]->setChecked(true);
    ventana->cmd_Click(1);
    ASSERT_EQ(ventana->lngPaso(), 3);
    // The host was given this very window before the import began.
    EXPECT_EQ(host->ventana, ventana.get());
    EXPECT_EQ(host->llamadas,
              (std::vector<std::string>{"DECLARANTE[DECLARANTE]12345678ZJUAN PEREZ>DECLARACION/2",
                                        "DECLARACION[DECLARACION,DECLARANTE]12345678Z1T0000000100>PAGO/3",
                                        "PAGO[PAGO,DECLARACION,DECLARANTE]12345678Z1T0000000050>DECLARANTE/1",
                                        "DECLARANTE[DECLARANTE]87654321XANA LOPEZ>DECLARACION/2",
                                        "DECLARACION[DECLARACION,DECLARANTE]87654321X3T0000000300>/0"}));
    // Five calls with two messages each; the last line, row 9, is the current one so that the
    // newest message is in sight.
    EXPECT_EQ(ventana->lstErrores->count(), 10);
    EXPECT_EQ(ventana->lstErrores->currentRow(), 9);
    EXPECT_EQ(texto(ventana->lbl[9]), mensaje("M_FINAL_IMPORTACION"));
    // Once the import has run only the exit is left, which keeps the same records from being
    // imported twice.
    EXPECT_FALSE(ventana->cmd[0]->isEnabled());
    EXPECT_FALSE(ventana->cmd[1]->isEnabled());
    EXPECT_TRUE(ventana->cmd[2]->isEnabled());
    EXPECT_TRUE(cajas.boxes().empty());
    foto("paso3");
}

TEST_F(AsistenteImportacion, AFailedCallIsToldAndTheLaterMessagesStillListed) {
    host->fallarEn = 2;
    // Four calls with 200 messages each make 800, enough to pass the limit of the list.
    host->mensajesPorLlamada = 200;
    cargar();
    leer(kDeclarante1 + "\r\n" + kDeclaracion1 + "\r\n" + kDeclarante2 + "\r\n" + kDeclaracion2 + "\r\n");
    ventana->cmd_Click(1);
    ventana->cmd_Click(1);
    // The error in the second call does not stop the run: the third and fourth records are still
    // handed over.
    EXPECT_EQ(host->llamadas.size(), 4u);
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "Realizar Importación");
    EXPECT_EQ(cajas.boxes()[0].text, "El programa no pudo guardar el registro.");
    // The list stops at 500 lines: the first two calls' and half of the third's.
    ASSERT_EQ(ventana->lstErrores->count(), 500);
    EXPECT_EQ(ventana->lstErrores->item(499)->text().toStdString(), "aviso 3");

    // Without records the host is never called.
    host = std::make_shared<HostAsistente>();
    // Forgets the box of the first half, so the final check sees only what the second half shows.
    cajas->boxes.clear();
    cargar();
    leer("xyz no vale\r\n");
    EXPECT_FALSE(ventana->cmd[1]->isEnabled());
    // Calls the handler directly, past the disabled button, to show that the steps can still be
    // walked to the end with nothing to import.
    ventana->cmd_Click(1);
    ventana->cmd_Click(1);
    EXPECT_EQ(ventana->lngPaso(), 3);
    EXPECT_TRUE(host->llamadas.empty());
    EXPECT_EQ(texto(ventana->lbl[9]), mensaje("M_FINAL_IMPORTACION"));
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(AsistenteImportacion, QuestionsAnswerWithTheBoxCodes) {
    cargar();
    // The answers are used up in this order, one for each of the four boxes below.
    cajas->script = {Answer::Yes, Answer::No, Answer::No, Answer::Cancel};
    EXPECT_EQ(ventana->MensajeSiNo("¿Seguir?"), 6);
    EXPECT_EQ(ventana->MensajeSiNo("¿Seguir?"), 7);
    // The sum 4 + 32 + 256 asks for Yes and No, the question icon and the second button as
    // default; the recorded box is checked for the first and the last of these.
    EXPECT_EQ(ventana->lngMsgBox("¿Sustituir?", 4 + 32 + 256, "Programa"), 7);
    EXPECT_EQ(ventana->lngMsgBox("Aviso", 1, "Programa"), 2);
    ASSERT_EQ(cajas.boxes().size(), 4u);
    EXPECT_EQ(cajas.boxes()[0].title, mensaje("M_CAPTION"));
    EXPECT_EQ(cajas.boxes()[0].icon, platform::Icon::Question);
    EXPECT_EQ(cajas.boxes()[2].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(cajas.boxes()[2].defaultButton, 2);
    EXPECT_EQ(cajas.boxes()[3].buttons, platform::Buttons::OKCancel);

    // The progress window's cancel button follows the host, hidden when it does not say.
    struct HostConCancelar : HostAsistente {
        bool booVisibleCancelar() const override { return true; }
    };
    // The plain test host does not override this answer, so the button stays hidden.
    EXPECT_FALSE(ventana->booVisibleCancelar());
    gestor.objAppImportacion = std::make_shared<HostConCancelar>();
    EXPECT_TRUE(ventana->booVisibleCancelar());
    // Without a host the window must answer no as well, instead of asking one that is not there.
    gestor.objAppImportacion.reset();
    EXPECT_FALSE(ventana->booVisibleCancelar());

    // Hidden fields: the two viewer types compared exactly, and a description too short to tell.
    struct Caso {
        const char* visor;
        bool mostrable;
    };
    // Lower-case "filler" is shown while "FILLER" is hidden, which pins down that case matters.
    for (Caso c : {Caso{"IMPORTACION_OCULTO", false}, Caso{"FILLER", false}, Caso{"filler", true}, Caso{"", true},
                   Caso{"LISTA", true}}) {
        SCOPED_TRACE(c.visor);
        vb::Collection campo = vb::Collection::New();
        // Twelve empty items put the viewer type in thirteenth place, where booCampoMostrable
        // looks for it.
        for (int i = 1; i <= 12; ++i) campo.Add(vb::Variant(std::string()));
        campo.Add(vb::Variant(std::string(c.visor)));
        EXPECT_EQ(ventana->booCampoMostrable(campo), c.mostrable);
    }
    // An empty description has no thirteenth item, and such a field is not shown.
    EXPECT_FALSE(ventana->booCampoMostrable(vb::Collection::New()));
}

TEST_F(AsistenteImportacion, TheManagerOpensTheWindowAndWaitsUntilItCloses) {
    ASSERT_TRUE(gestor.booInicializar(bd));
    ASSERT_TRUE(gestor.booAgregarFormato("FICHERO", bd, "FORMATO_IMPORTACION", "Fichero", false, ""));
    gestor.objAppImportacion = host;
    import::ui::InstalarVentanaImportacion();
    std::optional<Answer> respuesta;
    bool abierta = false;
    // Meant for the manager's question: leaving from step 0 asks nothing, so the answer is still
    // there when PreguntaSiNo needs it.
    cajas->script = {Answer::Yes};
    // Must be started before MostrarVentana, which blocks until the window closes; the timer then
    // fires while the window is open.
    QTimer::singleShot(300, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<F_IMPORTAR*>(w); v && v->isVisible()) {
                abierta = true;
                respuesta = gestor.PreguntaSiNo("¿Seguir?");
                // Leaves the wizard, which lets MostrarVentana return.
                v->cmd_Click(2);
            }
    });
    gestor.MostrarVentana();
    import::EstablecerFabricaVentana(nullptr);
    // Shows that the timer found the visible window; if it had not, no answer would have been
    // recorded either.
    EXPECT_TRUE(abierta);
    EXPECT_EQ(respuesta, Answer::Yes);
    // The window is gone, so the manager has nobody to ask and gives an empty answer, neither Yes
    // nor No.
    EXPECT_FALSE(gestor.PreguntaSiNo("¿Otra?").has_value());
}

}  // namespace
