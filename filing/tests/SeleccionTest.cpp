// The selection window, the ordering window and the list print, offscreen, with a stand-in
// filing driver.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>

#include "common/UTL_FINI.h"
#include "filing/clsGesPresentacion.h"
#include "filing/tests/TablasConfiguracion.h"
#include "filing/ui/F_ORDEN.h"
#include "filing/ui/F_SELECCION.h"
#include "filing/ui/VentanasQt.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/QtLinePrinter.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowShot.h"
#include "printx/tests/LecturaPdf.h"
#include "runtime/Regional.h"

using filing::clsGesPresentacion;
using filing::ui::F_ORDEN;
using filing::ui::F_SELECCION;
using platform::ui::pixelsToTwips;

namespace {

// The print tests compare by line index, so the file is read whole and cut into lines here, blank
// ones included in the numbering they rely on.
std::vector<std::string> lineasDe(const std::string& fichero) {
    std::string texto;
    platform::readTextFile(fichero, texto);
    return platform::splitLines(texto);
}

// Records what the window hands it; answers as told.
class DriverDePrueba : public filing::Presentacion {
public:
    // One entry per call, kept in call order: a label for the method, the run type it was given
    // and the NIF of each return handed over, in the order of the collection.
    struct Llamada {
        std::string miembro, tipo;
        std::vector<std::string> nifs;
    };
    // The call is noted before the answer is given, so a refused validation leaves an entry too. A
    // message is added only on refusal, which lets a test tell the driver's text apart from the
    // window's own boxes.
    bool booValidarSeleccion(vb::Collection& p_colSeleccion, const std::string& p_strTipo,
                             vb::Collection& p_colMensajes) override {
        anotar("Validar", p_colSeleccion, p_strTipo);
        if (!valida) p_colMensajes.Add(std::string("Seleccion no valida"));
        return valida;
    }
    // `durante` runs after the call is noted and before anything is answered, so a test can look
    // at the window, or change the data, while a run is in progress. The refresh flag is set
    // independently of the result, which allows a failed run that still asks for a reload.
    bool booRealizarPresentacion(vb::Collection& p_colSeleccion, const std::string& p_strTipo, bool& p_booRefrescar,
                                 clsGesPresentacion&) override {
        anotar("Realizar", p_colSeleccion, p_strTipo);
        if (durante) durante();
        p_booRefrescar = refrescar;
        return realizada;
    }
    // This member gets a single row rather than a selection, so the row is wrapped in a collection
    // of one to let `anotar` read it the same way as the other calls.
    bool booModificarFormaPago(clsGesPresentacion&, vb::Collection& p_colFila) override {
        vb::Collection una = vb::Collection::New();
        una.Add(vb::Variant(p_colFila));
        anotar("FormaPago", una, "");
        return true;
    }
    // Each element of the selection is itself a collection with the fields of one return, and only
    // its NIF is kept. Iteration order is preserved because the tests check the order in which
    // returns are handed over.
    void anotar(const std::string& miembro, const vb::Collection& sel, const std::string& tipo) {
        Llamada l{miembro, tipo, {}};
        for (const auto& e : sel) l.nifs.push_back(vb::CStr(vb::Collection::from(e.value).Item("NIF")));
        llamadas.push_back(l);
    }
    // By default the driver accepts, succeeds and asks for no reload; a test changes only the
    // answer it is about.
    bool valida = true, realizada = true, refrescar = false;
    std::function<void()> durante;
    std::vector<Llamada> llamadas;
};

// The Qt windows with a hand-off that only counts.
class VentanasDePrueba : public filing::ui::VentanasQt {
public:
    // Reports success without connecting to anything, so the tests can check how often the window
    // offers the hand-off.
    bool booConectarNortelo(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&) override {
        ++ofrecidas;
        return true;
    }
    int ofrecidas = 0;
};

// Gives each test its own configuration and work databases in a temporary directory, a manager `g`
// loaded from them, and recording replacements for the driver, the windows and the message boxes.
// Each test then opens its own window on `g`.
class SeleccionTest : public ::testing::Test {
protected:
    // The order matters: the Qt application must exist before any widget, both databases must be
    // written before they are used, and the manager's fields are filled in before it loads its
    // configuration at the end.
    void SetUp() override {
        platform::ui::ensureApplication();
        auto c = platform::Database::create(config);
        c->executeScript(filing::testing::kTablasConfiguracionX);
        // Of the six fields only NIF and NOMBRE become list columns, while EJ can also be chosen
        // for ordering, and NOMBRE orders the list at the start. The last value of a filter is its
        // width: 2000 is used as given for the second, and 0 leaves the default for the others.
        // Message rows hold the key, the Spanish text and the Basque text.
        c->executeScript(R"(
            INSERT INTO X_CAMPOS VALUES
                (1, 'NIF', 'STR', '10', 'I', 'Nif', 'Ifz', 'S', 'S', '0', '', '', 'NIF', 'IFZ', ''),
                (2, 'NOMBRE', 'STR', '6', 'I', 'Nombre', 'Izena', 'S', 'S', '1', '', '', 'Nombre', 'Izena', ''),
                (3, 'EJ', 'LNG', '4', 'I', 'Ejercicio', 'Ekitaldia', 'N', 'S', '0', '', '', 'Ej', 'Ek', ''),
                (4, 'PER', 'STR', '2', 'I', 'Periodo', 'Aldia', 'N', 'N', '0', '', '', 'Per', 'Ald', ''),
                (5, 'ANO', 'STR', '4', 'I', 'Año', 'Urtea', 'N', 'N', '0', '', '', 'Año', 'Urtea', ''),
                (6, 'PER_D', 'STR', '9', 'I', 'Per', 'Ald', 'N', 'N', '0', '', '', 'Per', 'Ald', '');
            INSERT INTO X_COMBOS VALUES (1, 'F1', 'Ejercicio', 'Ekitaldia', 'EJ', 'ANO', 'S', '0'),
                (2, 'F2', 'Periodo', 'Aldia', 'PER', 'PER_D', 'S', '2000'),
                (3, 'F3', 'Nif', 'Ifz', 'NIF', 'NOMBRE', 'S', '0');
            INSERT INTO X_MENSAJES VALUES ('(TODOS)', '(Todos)', '(Guztiak)'),
                ('M_NORTELO_PREGUNTA', '¿Pregunta?', 'Galdera?'), ('M_NORTELO_CHECK', 'Check', 'Check E'),
                ('M_NORTELO_AVISO', 'Aviso', 'Abisua'),
                ('M_IMPRESO_TITULO', 'Lista de declaraciones', 'Aitorpenen zerrenda'),
                ('M_IMPRESO_NUMERO', 'Número de declaraciones', 'Aitorpen kopurua'),
                ('M_FP_SELUNA', 'Seleccione una sola', 'Bakarra'), ('M_SALIR', '&Salir', '&Irten'),
                ('M_IMPRIMIR', 'IMPRIMIR declaraciones', 'Aitorpenak INPRIMATU'),
                ('M_INTERNET', 'Obtener fichero para presentar por INTERNET', 'INTERNET fitxategia lortu'),
                ('M_FORMA_PAGO', 'Modificar forma de pago', 'Ordainketa modua aldatu'),
                ('M_ORDENAR', 'Ordenar por ...', 'Ordenatu ...'), ('M_SEL_TODAS', 'Seleccionar todas', 'Denak'),
                ('M_LISTA', 'Imprimir lista', 'Zerrenda'), ('M_TECLAS', 'Use Ctrl o Mayúsculas.', 'Ctrl.'),
                ('M_IMPRIMIR_LISTA', 'Imprime la lista', 'Inprimatu'), ('M_SELECCIONAR_TODAS', 'Todas', 'Denak'),
                ('M_FORM_ORDEN', 'Definición de la ordenación de la lista', 'Ordenazioa'),
                ('M_LISTA_DISP', 'Campos disponibles', 'Eremuak'),
                ('M_LISTA_ORDEN', 'Campos por los que se ordenará la lista', 'Ordena');
        )");
        c->close();
        auto w = platform::Database::create(trabajo);
        // Inserted in name order, so at the start rows 1 to 5 of the list are Ana, Bea, Carla,
        // Dani and Eva. Bea, Dani and Eva are 2011 and the other two 2012, so filtering or
        // ordering by year gives a visibly different list.
        w->executeScript(R"(
            CREATE TABLE Q (NIF TEXT, NOMBRE TEXT, EJ INTEGER, PER TEXT, ANO TEXT, PER_D TEXT);
            INSERT INTO Q VALUES ('11111111A', 'Ana', 2012, '1T', '2012', '1T 2012'),
                ('22222222B', 'Bea', 2011, '1T', '2011', '1T 2011'), ('33333333C', 'Carla', 2012, '2T', '2012', '2T'),
                ('44444444D', 'Dani', 2011, '2T', '2011', '2T'), ('55555555E', 'Eva', 2011, '3T', '2011', '3T');
        )");
        w->close();
        // The replaced windows are kept so that `TearDown` can put them back; the setting lives
        // outside the fixture and would otherwise reach later tests.
        previas = filing::setVentanasPresentacion(ventanas);
        g.strNombre = "X";
        g.strBD = trabajo;
        g.strConsulta = "Q";
        g.strCaption = "Presentación";
        g.strFicConfiguracion = ini;
        g.booHabilitarFormaPago = true;
        g.objPresentacion = driver;
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a manager
        // without configuration; `TearDown` still restores the windows.
        ASSERT_TRUE(g.booCargarConfiguracion(config));
    }
    void TearDown() override { filing::setVentanasPresentacion(previas); }

    // Column 1 is the name because NIF takes column 0 and the hidden fields take none. The result
    // follows the order on screen, so it checks filtering and ordering at once.
    std::vector<std::string> nombres(const F_SELECCION& w) const {
        std::vector<std::string> v;
        for (int i = 0; i < w.lstPresentacion->topLevelItemCount(); ++i)
            v.push_back(w.lstPresentacion->topLevelItem(i)->text(1).toStdString());
        return v;
    }
    // Row numbers start at 1, so row 5 is item 4, and each must exist in the list. The earlier
    // selection is dropped first, so a call replaces it rather than adding to it.
    void seleccionar(F_SELECCION& w, std::initializer_list<int> filas) {
        w.lstPresentacion->clearSelection();
        for (int f : filas) w.lstPresentacion->topLevelItem(f - 1)->setSelected(true);
    }

    // Must stay ahead of the three paths below: members are initialised in declaration order and
    // the paths are built from this directory.
    platform::testing::TestDir tmp;
    std::string config = tmp / "CONFIG.MDB", trabajo = tmp / "TRABAJO.MDB", ini = tmp / "ZEPRA.INI";
    vb::ScopedRegional regional{vb::RegionalSettings{}};
    // Takes the message boxes for as long as the fixture lives, so a test can read their title and
    // text and does not wait for a user.
    platform::ScopedMessageRecorder rec;
    std::shared_ptr<VentanasDePrueba> ventanas = std::make_shared<VentanasDePrueba>();
    std::shared_ptr<filing::VentanasPresentacion> previas;
    std::shared_ptr<DriverDePrueba> driver = std::make_shared<DriverDePrueba>();
    // Declared last and so destroyed first, while the directory, the recorder and the replacements
    // it worked with still exist.
    clsGesPresentacion g;
};

TEST_F(SeleccionTest, FiltersStandInOneRowAndTakeTheFirstFocusPlaces) {
    F_SELECCION w;
    w.objGesPresentacion = &g;
    w.Mostrar();
    // Opening should show no box; if one appears, its title and text go into the failure, which
    // says more than a wrong count.
    for (const auto& b : rec.boxes()) ADD_FAILURE() << b.title << ": " << b.text;
    EXPECT_EQ(w.windowTitle(), "Presentación");
    ASSERT_EQ(w.cboSeleccion.size(), 3u);
    // Each filter starts 100 twips after the end of the one before: 180 + 1515 + 100 = 1795, and
    // 1795 + 2000 + 100 = 3895. A caption is 90 wider than a filter of default width (1605 against
    // 1515), but has the same width when the configuration sets one.
    const int32_t lefts[3] = {180, 1795, 3895}, anchos[3] = {1515, 2000, 1515}, anchosLbl[3] = {1605, 2000, 1605};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Twips to within the pixel (15 twips) that holds them; the first caption keeps its design Left.
        EXPECT_NEAR(pixelsToTwips(w.cboSeleccion[i]->x()), lefts[i], 8);
        EXPECT_NEAR(pixelsToTwips(w.cboSeleccion[i]->y()), 480, 8);
        EXPECT_NEAR(pixelsToTwips(w.cboSeleccion[i]->width()), anchos[i], 8);
        EXPECT_NEAR(pixelsToTwips(w.lblCombo[i]->x()), i == 0 ? 210 : lefts[i], 8);
        EXPECT_NEAR(pixelsToTwips(w.lblCombo[i]->y()), 240, 8);
        EXPECT_NEAR(pixelsToTwips(w.lblCombo[i]->width()), anchosLbl[i], 8);
        EXPECT_TRUE(w.cboSeleccion[i]->isVisible());
    }
    EXPECT_EQ(w.lblCombo[1]->text(), "Periodo");
    EXPECT_EQ(w.cboSeleccion[1]->itemText(0), "(Todos)");
    // The chain must run through the filters from left to right and then reach the first button,
    // so that Tab follows the layout.
    EXPECT_EQ(w.cboSeleccion[0]->nextInFocusChain(), w.cboSeleccion[1]);
    EXPECT_EQ(w.cboSeleccion[1]->nextInFocusChain(), w.cboSeleccion[2]);
    EXPECT_EQ(w.cboSeleccion[2]->nextInFocusChain(), w.cmd[0]);
    EXPECT_EQ(w.lstPresentacion->topLevelItemCount(), 5);
    EXPECT_EQ(w.lstPresentacion->columnCount(), 2);  // hidden fields take no column
    EXPECT_EQ(w.lbl[0]->text(), "Nombre");
    EXPECT_EQ(w.lbl[1]->text(), "IMPRIMIR declaraciones");
    EXPECT_TRUE(w.cmd[3]->isVisible());
    platform::ui::saveWindowPng(w, tmp / "F_SELECCION.png");

    // A choice in a filter narrows the list.
    w.cboSeleccion[0]->setCurrentIndex(1);  // 2011
    // The handler is called directly, so the check does not depend on which combo box signal the
    // window listens to. Index 1 is 2011 because index 0 is the entry for all values and the years
    // follow in ascending order.
    w.cboSeleccion_Click(0);
    EXPECT_EQ(nombres(w), (std::vector<std::string>{"Bea", "Dani", "Eva"}));
    w.close();
}

TEST_F(SeleccionTest, RunsHandTheSelectedReturnsToTheDriverInListOrder) {
    F_SELECCION w;
    w.objGesPresentacion = &g;
    w.Mostrar();
    // Selected as 5 and then 2 on purpose: the driver must get Bea (row 2) before Eva (row 5),
    // which is list order and not the order of selection.
    seleccionar(w, {5, 2});
    w.cmd_Click(1);
    // One click makes exactly two calls, the validation first and the run only once it is
    // accepted.
    ASSERT_EQ(driver->llamadas.size(), 2u);
    EXPECT_EQ(driver->llamadas[0].miembro, "Validar");
    EXPECT_EQ(driver->llamadas[1].miembro, "Realizar");
    EXPECT_EQ(driver->llamadas[1].tipo, "P");
    EXPECT_EQ(driver->llamadas[1].nifs, (std::vector<std::string>{"22222222B", "55555555E"}));
    EXPECT_EQ(ventanas->ofrecidas, 0);  // never after a print run
    EXPECT_TRUE(w.cmd[1]->isEnabled());

    // Internet run: the hand-off follows only a successful one.
    driver->llamadas.clear();
    // The selection is not made again: the print run asked for no reload, so the rows chosen above
    // serve for this run too.
    w.cmd_Click(2);
    // `at` throws if the run was never reached, so a missing call fails the test instead of
    // reading past the end.
    EXPECT_EQ(driver->llamadas.at(1).tipo, "I");
    EXPECT_EQ(ventanas->ofrecidas, 1);
    driver->realizada = false;
    w.cmd_Click(2);
    // Still 1, the count from the successful run before: the failed run added no offer.
    EXPECT_EQ(ventanas->ofrecidas, 1);

    // A refused validation shows its first message and runs nothing.
    driver->llamadas.clear();
    driver->valida = false;
    w.cmd_Click(1);
    // A single entry means that only the validation was called.
    ASSERT_EQ(driver->llamadas.size(), 1u);
    ASSERT_FALSE(rec.boxes().empty());
    EXPECT_EQ(rec.boxes().back().text, "Seleccion no valida");
    EXPECT_EQ(rec.boxes().back().title, "Presentación");

    // Without a driver: a box, nothing called, controls back on.
    g.objPresentacion.reset();
    // Only the manager's pointer was reset; the fixture still holds the driver, so the window has
    // to notice the missing object by itself.
    w.cmd_Click(1);
    EXPECT_EQ(rec.boxes().back().text, "No se ha establecido el objeto presentacion");
    EXPECT_TRUE(w.cmd[0]->isEnabled());
    w.close();
}

TEST_F(SeleccionTest, ARefreshIsHonouredOnFailureAndClosingIsRefusedDuringARun) {
    F_SELECCION w;
    w.objGesPresentacion = &g;
    w.Mostrar();
    driver->realizada = false;
    driver->refrescar = true;
    // Both start at the value that fails the checks below, so the test cannot pass if `durante` is
    // never called.
    bool cerradaDurante = true, deshabilitada = false;
    // Called from inside the driver's run, that is, while `cmd_Click` has not yet returned. It
    // checks that the controls are off, tries to close the window, and adds a return of a new
    // year, 2013, so that a later reload can be seen in both the list and the year filter.
    driver->durante = [&] {
        deshabilitada = !w.cmd[4]->isEnabled() && !w.cboSeleccion[0]->isEnabled();
        w.close();
        cerradaDurante = !w.booActivo() || !w.isVisible();
        auto db = platform::Database::open(trabajo);
        db->execute("INSERT INTO Q VALUES ('66666666F', 'Fede', 2013, '4T', '2013', '4T')");
        db->close();
    };
    seleccionar(w, {1});
    // Returns only after the run and any reload, so the checks can follow straight away.
    w.cmd_Click(1);
    EXPECT_TRUE(deshabilitada);
    EXPECT_FALSE(cerradaDurante);
    EXPECT_TRUE(w.booActivo());
    // Reloaded filters (the new year) and list, although the run failed.
    EXPECT_EQ(w.lstPresentacion->topLevelItemCount(), 6);
    // `findText` gives -1 when the text is missing; finding 2013 shows that the filters were
    // filled again and not only the list.
    EXPECT_EQ(w.cboSeleccion[0]->findText("2013") >= 0, true);
    EXPECT_TRUE(w.cmd[4]->isEnabled());
    // After the run the window closes.
    w.close();
    EXPECT_FALSE(w.booActivo());
}

TEST_F(SeleccionTest, PaymentMethodTakesExactlyOneReturn) {
    // The manager and its message store each hold a language, and both are set so that the
    // window's texts and the stored messages agree.
    g.strIdioma = g.objGestorMensajes->strIdioma = "E";
    F_SELECCION w;
    w.objGesPresentacion = &g;
    w.Mostrar();
    w.cmd_Click(3);  // none selected: nothing
    EXPECT_TRUE(driver->llamadas.empty());
    seleccionar(w, {1, 2});
    w.cmd_Click(3);
    ASSERT_FALSE(rec.boxes().empty());
    EXPECT_EQ(rec.boxes().back().title, "Aldatu Ordainera");
    // The Basque text of `M_FP_SELUNA` from the configuration, shown because two rows were
    // selected; the driver is not called, as the count of 1 after the next click confirms.
    EXPECT_EQ(rec.boxes().back().text, "Bakarra");
    seleccionar(w, {3});
    w.cmd_Click(3);
    ASSERT_EQ(driver->llamadas.size(), 1u);
    EXPECT_EQ(driver->llamadas[0].nifs, (std::vector<std::string>{"33333333C"}));
    // Item 2 is row 3, the one handed over: the change of payment method must leave the user's
    // selection in place.
    EXPECT_TRUE(w.lstPresentacion->topLevelItem(2)->isSelected());
    w.close();
}

TEST_F(SeleccionTest, ARunWithAnEmptyListDoesNothingAndDisablesTheRunButtons) {
    // The rows are deleted before the window exists, so it loads an empty list from the start.
    auto db = platform::Database::open(trabajo);
    db->execute("DELETE FROM Q");
    db->close();
    F_SELECCION w;
    w.objGesPresentacion = &g;
    w.Mostrar();
    for (int i : {1, 2, 3}) EXPECT_FALSE(w.cmd[i]->isEnabled()) << i;
    for (int i : {0, 4}) EXPECT_TRUE(w.cmd[i]->isEnabled()) << i;
    EXPECT_TRUE(w.cmdImprimirLista->isEnabled());
    // Calling the handler directly gets past the disabled button, so this checks that the handler
    // itself does nothing on an empty list.
    w.cmd_Click(1);
    EXPECT_TRUE(driver->llamadas.empty());
    w.close();
}

TEST_F(SeleccionTest, OrderingWindowMovesFieldsAndTheListFollows) {
    F_SELECCION w;
    w.objGesPresentacion = &g;
    w.Mostrar();
    bool vista = false;
    // Queued before the click below because that click does not return until the ordering window
    // closes; the function then runs inside that window's event loop.
    QTimer::singleShot(0, [&] {
        F_ORDEN* o = nullptr;
        // The test has no pointer to the ordering window, so it is looked for among the
        // application's top-level windows, and only a visible one counts.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<F_ORDEN*>(t); f && f->isVisible()) o = f;
        if (!o) return;
        // Shows that the checks in here really ran; without it the test could not tell a window
        // that never opened from one that passed.
        vista = true;
        EXPECT_EQ(o->windowTitle(), "Definición de la ordenación de la lista");
        EXPECT_EQ(o->lst[1]->count(), 1);
        EXPECT_EQ(o->lst[0]->count(), 2);  // Nif, Ejercicio: Nombre already orders
        o->cmd_Click(0);                   // nothing chosen: nothing moves
        EXPECT_FALSE(o->booDatosModificados);
        // Empties the ordering list: the one field in it joins the two available, which gives 3.
        o->cmd_Click(3);  // "<<"
        EXPECT_EQ(o->lst[0]->count(), 3);
        // Moved one at a time, because the order in which fields are added is the order of the
        // sort keys: year first, then NIF. The items are found by text, as their positions shift
        // with each move.
        for (const char* campo : {"Ejercicio", "Nif"}) {
            auto items = o->lst[0]->findItems(campo, Qt::MatchExactly);
            o->lst[0]->setCurrentItem(items.at(0));
            o->cmd_Click(0);
        }
        EXPECT_EQ(o->lst[1]->item(0)->text(), "Ejercicio");
        EXPECT_EQ(o->lst[1]->item(1)->text(), "Nif");
        platform::ui::saveWindowPng(*o, "/tmp/shots/F_ORDEN.png");
        // Closes the ordering window, which lets the `cmd_Click(0)` below return.
        o->cmdSalir->click();
    });
    w.cmd_Click(0);
    EXPECT_TRUE(vista);
    EXPECT_EQ(g.strListaOrdenacion(), "Ejercicio, Nif");
    EXPECT_EQ(w.lbl[0]->text(), "Ejercicio, Nif");
    // The three of 2011 come first (NIF 2, 4 and 5) and then the two of 2012 (NIF 1 and 3).
    EXPECT_EQ(nombres(w), (std::vector<std::string>{"Bea", "Dani", "Eva", "Ana", "Carla"}));
    w.close();
}

// A width the user drags is kept: through a reload of the list (a filter chosen), stored at
// close, and applied as it is at the next load, narrower than the column's content; a column the
// user left alone is still fitted to its content.
TEST_F(SeleccionTest, ColumnWidthsTheUserSetAreKeptAndComeBackAtTheNextLoad) {
    // Kept outside the block because the second window's fitted width is compared with it after
    // the first window is gone.
    int ajustada = 0;
    {
        F_SELECCION w;
        w.objGesPresentacion = &g;
        w.Mostrar();
        QHeaderView* cabecera = w.lstPresentacion->header();
        ajustada = cabecera->sectionSize(1);
        // The drag only proves something if the fitted column is clearly wider than 60; above 90
        // the halfway point, 30 pixels back from the edge, also stays to the right of the final
        // one.
        ASSERT_GT(cabecera->sectionSize(0), 90);
        // The user drags the first column's right edge to 60 pixels.
        const int y = cabecera->height() / 2;
        // The last pixel that belongs to the column, where the header takes a press as the start
        // of a resize.
        const int borde = cabecera->sectionViewportPosition(0) + cabecera->sectionSize(0) - 1;
        QTest::mousePress(cabecera->viewport(), Qt::LeftButton, {}, QPoint(borde, y));
        QTest::mouseMove(cabecera->viewport(), QPoint(borde - 30, y));
        // The width changes by the distance dragged. Pressed at offset width - 1 and moved to
        // offset 59, it becomes width + 59 - (width - 1) = 60, whatever the fitted width was.
        QTest::mouseMove(cabecera->viewport(), QPoint(cabecera->sectionViewportPosition(0) + 59, y));
        QTest::mouseRelease(cabecera->viewport(), Qt::LeftButton, {},
                            QPoint(cabecera->sectionViewportPosition(0) + 59, y));
        ASSERT_EQ(cabecera->sectionSize(0), 60);
        w.cboSeleccion_Click(0);
        EXPECT_EQ(cabecera->sectionSize(0), 60);
        w.close();
    }
    // Stored in twips: 60 pixels of 15 twips are 900. The INI sections count columns from 1, so
    // `Columna1` is header section 0.
    EXPECT_EQ(UTL_FINI::strLeerINI(ini, "Columna1", "Ancho", ""), "900");
    F_SELECCION w;
    w.objGesPresentacion = &g;
    w.Mostrar();
    EXPECT_EQ(w.lstPresentacion->header()->sectionSize(0), 60);
    EXPECT_EQ(w.lstPresentacion->header()->sectionSize(1), ajustada);
    w.close();
    // A load and close without a drag must write the same number back, so the width does not drift
    // through repeated conversion.
    EXPECT_EQ(UTL_FINI::strLeerINI(ini, "Columna1", "Ancho", ""), "900");
}

// The window grows, never shrinks below its opening size, and its list with it; a list wider
// than its view scrolls as far as its bar says, by pixels, and the last column comes into view.
TEST_F(SeleccionTest, TheWindowGrowsWithItsListAndTheListScrollsAsItsBarSays) {
    F_SELECCION w;
    w.objGesPresentacion = &g;
    w.Mostrar();
    const QSize inicial = w.size(), lista = w.lstPresentacion->size();
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w.minimumSize(), inicial);
    w.resize(inicial + QSize(300, 200));
    // Lets the pending resize and layout events be handled first; the sizes read before that could
    // be the old ones.
    QApplication::processEvents();
    EXPECT_EQ(w.size(), inicial + QSize(300, 200));
    EXPECT_EQ(w.lstPresentacion->size(), lista + QSize(300, 200));
    w.resize(inicial);
    QApplication::processEvents();
    // Twice the visible width makes the columns overflow for certain, whatever fonts the machine
    // has, so the bar has a range to test.
    w.lstPresentacion->header()->resizeSection(0, 2 * w.lstPresentacion->viewport()->width());
    QApplication::processEvents();
    QScrollBar* barra = w.lstPresentacion->horizontalScrollBar();
    ASSERT_GT(barra->maximum(), 0);
    EXPECT_EQ(w.lstPresentacion->horizontalScrollMode(), QAbstractItemView::ScrollPerPixel);
    barra->setValue(barra->maximum() / 3);
    QApplication::processEvents();
    // With scrolling by pixels, the bar's value and the header's offset are the same unit and must
    // match exactly, also at a point that is not a column boundary.
    EXPECT_EQ(w.lstPresentacion->header()->offset(), barra->maximum() / 3);
    barra->setValue(barra->maximum());
    QApplication::processEvents();
    const int ultima = w.lstPresentacion->columnCount() - 1;
    // At the end of the bar the right edge of the last column must lie within the view, so no part
    // of it is out of reach.
    EXPECT_LE(
        w.lstPresentacion->header()->sectionViewportPosition(ultima) + w.lstPresentacion->header()->sectionSize(ultima),
        w.lstPresentacion->viewport()->width());
    w.close();
}

TEST_F(SeleccionTest, ListPrintGivesTheFramedPageThroughTheFilePrinter) {
    const std::string fichero = tmp / "lista.txt";
    // The printer is shared by the whole process, so the one in place is kept and put back at the
    // end of the test.
    auto previa = platform::setLinePrinter(std::make_shared<platform::FileLinePrinter>(fichero));
    F_SELECCION w;
    w.objGesPresentacion = &g;
    w.Mostrar();
    w.ImprimirLista();
    std::vector<std::string> lineas = lineasDe(fichero);
    // The frame is 28 wide: a margin of 6, NIF with 10, a space, Nombre with 6, and 5 more on the
    // right. The field widths come from `X_CAMPOS`.
    const std::string regla(28, '-');
    // Ten fixed lines plus one per return: 5 returns give 15, and the empty list further down
    // gives 10. The rows start at index 6 and the count is the last line but one.
    ASSERT_EQ(lineas.size(), 15u);
    EXPECT_EQ(lineas[0], regla);
    EXPECT_EQ(lineas[1], "     Lista de declaraciones");
    EXPECT_EQ(lineas[3], "      NIF        Nombre     ");
    EXPECT_EQ(lineas[3].size(), 28u);
    EXPECT_EQ(lineas[6], "      11111111A  Ana   ");
    EXPECT_EQ(lineas[12], regla);
    EXPECT_EQ(lineas[13], "     Número de declaraciones: 5");

    // An empty list: the frame and the count 0.
    auto db = platform::Database::open(trabajo);
    db->execute("DELETE FROM Q");
    db->close();
    w.cmdImprimirLista->click();  // the list as loaded still holds five
    F_SELECCION vacia;
    vacia.objGesPresentacion = &g;
    vacia.Mostrar();
    // The two earlier prints went to this same file; removing it ensures that the lines read next
    // come from the empty list alone.
    std::filesystem::remove(fichero);
    vacia.ImprimirLista();
    lineas = lineasDe(fichero);
    ASSERT_EQ(lineas.size(), 10u);
    EXPECT_EQ(lineas[3], "      NIF        Nombre     ");
    EXPECT_EQ(lineas[8], "     Número de declaraciones: 0");
    platform::setLinePrinter(previa);
    vacia.close();
    w.close();
}

// On the PDF printer the list's page keeps its marks 5 mm inside every edge, each value whole and
// apart from the next, the page picture left beside the other printed pages.
TEST_F(SeleccionTest, ListPrintOnPaperStaysInsideThePage) {
    const std::string pdf = tmp / "lista.pdf";
    auto previa = platform::ui::installQtLinePrinter(pdf);
    F_SELECCION w;
    w.objGesPresentacion = &g;
    w.Mostrar();
    w.ImprimirLista();
    // Put back before the first assertion, since a fatal one leaves the test at once and would
    // leave the PDF printer installed for later tests.
    platform::setLinePrinter(previa);
    w.close();
    printx::testing::PdfLeido l = printx::testing::leerPdf(pdf, tmp.path(), false, 100);
    ASSERT_EQ(l.paginas, 1);
    EXPECT_EQ(l.pagina[0].pixelesOscurosEnMargen, 0);
    // The function returns the values that fail the check, so an empty vector is the good result
    // and a failure names the culprits, followed by the page text.
    EXPECT_EQ(printx::testing::valoresNoApartados(l.texto, {"11111111A", "Ana", "Lista de declaraciones", "5"}),
              std::vector<std::string>{})
        << l.texto;
    EXPECT_EQ(printx::testing::marcadoresEn(l.texto), std::vector<std::string>{});
    const std::filesystem::path fotos = std::filesystem::path(ZEPRA_APP_DIR).parent_path() / "screens";
    std::filesystem::create_directories(fotos);
    // With `-singlefile` the tool adds `.png` to the name but no page number, so the picture keeps
    // a fixed name. The quotes keep paths with spaces whole in the shell.
    platform::testing::capture("pdftoppm -r 100 -png -singlefile '" + pdf + "' '" +
                               (fotos / "impreso-C-lista-declaraciones").string() + "'");
}

TEST_F(SeleccionTest, ManagerListPrintAsksBeyond500AndKeepsTheCurrentRow) {
    platform::ScopedLinePrinter impresora;
    g.ImprimirLista();  // no rows given: nothing
    EXPECT_TRUE(impresora->documents.empty());
    // Builds a list of n rows with the row number as NIF and an empty name. The first column's
    // name has blanks and lower case on purpose: the expected line further down still gives it the
    // width of 10 configured for NIF.
    auto filas = [](int n) {
        std::vector<std::vector<vb::Variant>> v;
        for (int i = 1; i <= n; ++i) v.push_back({vb::Variant(std::to_string(i)), vb::Variant()});
        return std::make_shared<platform::RowSet>(std::vector<std::string>{" nif ", "Nombre"}, v);
    };
    g.rsLista = filas(12);
    // Printing walks through the rows, so the position is set to one that neither the start nor
    // the end of the walk would leave by chance.
    g.rsLista->absolutePosition(3);
    // The job (the saved file and the box naming it) takes the filing window's caption, not the
    // name a list printed earlier left on the printer.
    impresora->setJobName("Lista de Declarantes");
    g.ImprimirLista();
    ASSERT_EQ(impresora->documents.size(), 1u);
    EXPECT_EQ(impresora->jobs[0].name, "Presentación");
    auto textos = impresora->texts(0);
    // Ten fixed lines plus the 12 rows.
    EXPECT_EQ(textos.size(), 22u);
    EXPECT_EQ(textos[6], "      1                ");
    EXPECT_EQ(textos[textos.size() - 2], "     Número de declaraciones: 12");
    EXPECT_EQ(impresora->jobs[0].orientation, platform::Orientation::Landscape);
    EXPECT_EQ(impresora->documents[0][0].font.name, "Courier New");
    EXPECT_EQ(impresora->documents[0][0].font.points, 8);
    EXPECT_EQ(g.rsLista->absolutePosition(), 3);
    for (const auto& b : rec.boxes()) ADD_FAILURE() << b.title << ": " << b.text;

    // The limit is tested on both sides: 500 rows print without a question, 501 ask first. The
    // last two members are the expected numbers of questions and of printed documents.
    struct Caso {
        int filas;
        const char* idioma;
        platform::Answer respuesta;
        size_t preguntas, documentos;
    } casos[] = {{500, "C", platform::Answer::No, 0, 1},
                 {501, "C", platform::Answer::No, 1, 0},
                 {501, "E", platform::Answer::Yes, 1, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filas);
        impresora->documents.clear();
        rec->boxes.clear();
        // The answer for the next question. In the 500 case it is No although none is expected, so
        // a question asked by mistake would also cost the document.
        rec->script = {c.respuesta};
        g.strIdioma = c.idioma;
        g.rsLista = filas(c.filas);
        g.ImprimirLista();
        EXPECT_EQ(rec.boxes().size(), c.preguntas);
        EXPECT_EQ(impresora->documents.size(), c.documentos);
        if (c.preguntas) {
            EXPECT_EQ(rec.boxes()[0].text, std::string(c.idioma) == "E"
                                               ? "Erregistro guztiak inprimatuko dituzu. Ziur al zaude?"
                                               : "Va a imprimir todos los registros. ¿Está Vd. seguro?");
            // The title stays in Spanish in both languages; only the question is translated.
            EXPECT_EQ(rec.boxes()[0].title, "Lista de declaraciones");
        }
    }
    // No printer at all: nothing printed, nothing shown.
    impresora->installed.clear();
    impresora->documents.clear();
    rec->boxes.clear();
    // Three rows are far below the limit, so the missing box below means that no error is shown
    // either, not just that no question was asked.
    g.rsLista = filas(3);
    g.ImprimirLista();
    EXPECT_TRUE(impresora->documents.empty());
    EXPECT_TRUE(rec.boxes().empty());
}

}  // namespace

namespace {

TEST_F(SeleccionTest, ManagerShowsTheWindowUntilItCloses) {
    // Queued before the call that shows the window, because that call blocks until the window
    // closes; the click on the last button is what ends it.
    QTimer::singleShot(300, [&] {
        auto w = std::dynamic_pointer_cast<F_SELECCION>(g.frmSeleccion);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        w->cmd[4]->click();
    });
    EXPECT_TRUE(g.booMostrarPantallaSeleccion());
    ASSERT_TRUE(g.frmSeleccion);
    // The manager keeps the window object after it closes, only no longer active, and the next
    // call shows it again.
    EXPECT_FALSE(g.frmSeleccion->booActivo());
    g.booActivarFormularioSeleccion();
    EXPECT_TRUE(std::dynamic_pointer_cast<F_SELECCION>(g.frmSeleccion)->isVisible());
    // Hidden directly, as nothing is waiting for it this time, so that it does not stay on screen
    // after the test.
    std::dynamic_pointer_cast<F_SELECCION>(g.frmSeleccion)->hide();
}

}  // namespace
