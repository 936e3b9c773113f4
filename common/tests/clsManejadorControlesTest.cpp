/*
 * Runs clsManejadorControles against a small Qt window and checks what it does to real controls:
 * resizing, remembered values in an INI file, enabled states and lookup by tag. The usual path is
 * to build a Ventana, initialise the manager with its form, register controls, change the window
 * or its controls, call the manager and read the result back from the widgets. Registration needs
 * a prior initialisation of the matching kind, normal or MDI child. Errors surface as message
 * boxes, which the fixture's recorder collects, so the number and order of boxes is part of what
 * is checked.
 */
#include "common/ui/clsManejadorControles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "common/ui/ctlTextBox.h"
#include "platform/App.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/QtApp.h"
#include "runtime/Error.h"

namespace fs = std::filesystem;
using common::clsManejadorControles;
using platform::ui::Formulario;
using platform::ui::nombrar;

namespace {

// A window with a list, a control array of three buttons, a text box, a check box and a
// validating text box, laid out in twips.
struct Ventana : Formulario {
    // The mdi flag goes straight to Formulario and decides which of the manager's two
    // initialisation calls accepts the window. Sizes and positions set here are the base for the
    // arithmetic in the resize tests, so changing one means recomputing their expected values.
    explicit Ventana(bool mdi = false) : Formulario(nullptr, mdi) {
        lst = nombrar(new QListWidget(this), "lstLista");
        for (int i = 0; i < 3; ++i) cmd[i] = nombrar(new QPushButton(this), "cmd", i);
        txt = nombrar(new QLineEdit(this), "txtNombre");
        chk = nombrar(new QCheckBox(this), "chkOpcion");
        // Registered with index 0, unlike the other single controls, so the tests look it up as
        // find("txtCampo", 0).
        ctl = nombrar(new common::ctlTextBox(this), "txtCampo", 0);
        form().Width(5460);
        form().Height(4000);
        auto c = form().find("lstLista");
        c->Left(0);
        c->Top(0);
        c->Width(2000);
        c->Height(1500);
        for (int i = 0; i < 3; ++i) {
            auto b = form().find("cmd", i);
            // The buttons stand 1200 apart: index 0 at 1000, index 1 at 2200 and index 2 at 1000 +
            // 2400 = 3400.
            b->Left(1000 + 1200 * i);
            b->Top(3000);
            b->Width(1100);
            b->Height(400);
        }
    }
    // These pointers do not own the widgets: each has the window as its Qt parent, which deletes
    // it. A test may delete one early, because Qt then takes it off the parent's list of children,
    // but its pointer must not be used afterwards.
    QListWidget* lst;
    QPushButton* cmd[3];
    QLineEdit* txt;
    QCheckBox* chk;
    common::ctlTextBox* ctl;
};

// GoogleTest builds a new fixture for each test, so the directory and the recorded boxes start
// afresh every time.
struct ManejadorTest : ::testing::Test {
    // Qt requires an application object before the first widget is constructed, so this runs ahead
    // of the test bodies that create a Ventana.
    void SetUp() override { platform::ui::ensureApplication(); }
    // Takes the common options but points the configuration file into the test directory, so that
    // saving and loading work on a file belonging to this test. Two managers built from it share
    // the same file, which is how values pass from one window to the next.
    clsManejadorControles::Opciones conIni() {
        auto o = clsManejadorControles::Opciones::Comun();
        o.strFicheroConfiguracion = (dir / "PRUEBA.INI").string();
        return o;
    }
    // Must stay declared before dir: members are initialised in declaration order and dir is
    // computed from it.
    platform::testing::TestDir m_dir;
    fs::path dir = m_dir.path();
    platform::ScopedMessageRecorder boxes;
};

TEST_F(ManejadorTest, FindsControlArrayElementsByNameAndIndex) {
    Ventana v;
    auto c = v.form().find("CMD", 2);
    EXPECT_EQ(c->Index(), 2);
    EXPECT_EQ(c->Left(), 3400);
    EXPECT_THROW(v.form().find("cmd", 7), vb::RuntimeError);
    EXPECT_THROW(v.form().find("cmd"), vb::RuntimeError);  // an array needs its index
    EXPECT_THROW(v.form().find("nada"), vb::RuntimeError);
    EXPECT_EQ(v.form().find("TXTNOMBRE")->Name(), "txtNombre");
    // The validating text box's inner box is its own, not a control of the window.
    std::vector<std::string> nombres;
    for (auto& x : v.form().Controls()) nombres.push_back(x->Name());
    // Controls come in creation order, and a control array contributes one entry per element under
    // the same name.
    EXPECT_EQ(nombres,
              (std::vector<std::string>{"lstLista", "cmd", "cmd", "cmd", "txtNombre", "chkOpcion", "txtCampo"}));
}

// Width 2000 on a window of 5460: 6460 gives 3000, 4460 gives 1000, 3460 computes 0 and keeps 1000.
TEST_F(ManejadorTest, ResizeFollowsTheWindowFromTheRegisteredSize) {
    Ventana v;
    clsManejadorControles m;
    m.InicializarFormularioNormal(v.form());
    // The four flags select width, height, left and top. The two numbers divide the window's
    // change, the first horizontally and the second vertically. Here the list takes the whole
    // change in width, while cmd 1 moves by half the horizontal change and the whole vertical one.
    m.AsignarControlAdaptable(*v.form().find("lstLista"), true, false, false, false, 1, 1);
    m.AsignarControlAdaptable(*v.form().find("cmd", 1), false, false, true, true, 2, 1);
    auto lst = v.form().find("lstLista");
    auto cmd1 = v.form().find("cmd", 1);
    struct Paso {
        int32_t ancho, alto, lista, izquierda, arriba;
    };
    const Paso pasos[] = {
        {6460, 4000, 3000, 2700, 3000},
        {4460, 4300, 1000, 1700, 3300},
        {3460, 4000, 1000, 1200, 3000},
    };
    // Each step is measured against the registered size of 5460 by 4000. For cmd 1, registered at
    // 2200, a width of 6460 gives 2200 + 1000 / 2 = 2700, and 3460 gives 2200 - 2000 / 2 = 1200. A
    // height of 4300 moves its top from 3000 to 3300.
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.ancho);
        v.form().Width(p.ancho);
        v.form().Height(p.alto);
        m.Resize(v.form());
        EXPECT_EQ(lst->Width(), p.lista);
        EXPECT_EQ(cmd1->Left(), p.izquierda);
        EXPECT_EQ(cmd1->Top(), p.arriba);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ManejadorTest, RoundingHalvesToEvenAndPositionZeroIsApplied) {
    Ventana v;
    clsManejadorControles m;
    // Set before the control is registered, so that 5000 and 300 become the base values for the
    // steps below.
    v.form().find("lstLista")->Width(5000);
    v.form().find("lstLista")->Left(300);
    m.InicializarFormularioNormal(v.form());
    m.AsignarControlAdaptable(*v.form().find("lstLista"), true, false, true, false, 2, 1);
    auto lst = v.form().find("lstLista");
    v.form().Width(5460 + 1001);
    m.Resize(v.form());
    EXPECT_EQ(lst->Width(), 5500);  // 5500.5
    v.form().Width(5460 + 1003);
    m.Resize(v.form());
    // 5000 + 1003 / 2 is 5501.5, which goes to the even 5502. This also shows that the result
    // comes from the registered width: adding the last change of 2 / 2 to the current 5500 would
    // give 5501.
    EXPECT_EQ(lst->Width(), 5502);  // 5501.5
    // Left 300 with half the change of -600 is 0: the control returns to the edge.
    v.form().Width(5460 - 600);
    m.Resize(v.form());
    // Zero is a valid position and is applied, whereas a computed width of zero leaves the control
    // as it was.
    EXPECT_EQ(lst->Left(), 0);
    EXPECT_EQ(lst->Width(), 4700);
}

TEST_F(ManejadorTest, MissingControlAndZeroProportionAreReportedAndOthersGoOn) {
    Ventana v;
    clsManejadorControles m;
    m.InicializarFormularioNormal(v.form());
    m.AsignarControlAdaptable(*v.form().find("cmd", 2), true, false, false, false, 1, 1);
    m.AsignarControlAdaptable(*v.form().find("cmd", 0), true, true, false, false, 0, 1);
    m.AsignarControlAdaptable(*v.form().find("lstLista"), true, false, false, false, 1, 1);
    // Deleted after being registered, so the manager holds an entry whose control can no longer be
    // found when Resize reaches it.
    delete v.cmd[2];
    v.form().Width(6460);
    v.form().Height(4100);
    m.Resize(v.form());
    // Boxes follow the order of registration: the vanished cmd 2 produces two, and the zero
    // proportion of cmd 0 produces the third. The list, registered last, is still resized from
    // 2000 to 3000.
    ASSERT_EQ(boxes.boxes().size(), 3u);
    EXPECT_EQ(boxes.boxes()[0].title, "Resize Control");
    EXPECT_EQ(boxes.boxes()[1].text, "No se pudo recuperar el control 'cmd' de índice '2'.");
    EXPECT_EQ(boxes.boxes()[2].title, "Resize Control");  // proportion 0
    EXPECT_EQ(v.form().find("cmd", 0)->Height(), 500);    // the other measure still applies
    EXPECT_EQ(v.form().find("cmd", 0)->Width(), 1100);
    EXPECT_EQ(v.form().find("lstLista")->Width(), 3000);
}

TEST_F(ManejadorTest, InitialisationRules) {
    clsManejadorControles m;
    Ventana normal, mdi(true);
    m.Resize(normal.form());  // nothing registered: nothing shown
    EXPECT_TRUE(boxes.boxes().empty());

    // Refused because the window is an MDI child, which leaves the manager uninitialised. The
    // registration that follows is therefore refused as well, giving the second box and an empty
    // collection.
    m.InicializarFormularioNormal(mdi.form());
    m.AsignarControlAdaptable(*mdi.form().find("lstLista"), true, true, false, false);
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text,
              "Lo formularios MDIChild deben inicilizarse con la función InicializarFormularioMDIChild");
    EXPECT_EQ(boxes.boxes()[1].text, "No ha inicializado todavía el control");
    EXPECT_EQ(boxes.boxes()[1].title, "Desarrollo");
    EXPECT_EQ(m.colControlesAdaptables().Count(), 0);

    m.InicializarFormularioMdiChild(normal.form(), 9000, 6000);
    EXPECT_EQ(boxes.boxes().back().text,
              "Lo formularios Normales (no MDIchild) deben inicilizarse con la función InicializarFormularioNormal");
    // An MDI child takes the given size as its reference, whatever its own.
    m.InicializarFormularioMdiChild(mdi.form(), 9000, 6000);
    m.AsignarControlAdaptable(*mdi.form().find("lstLista"), true, false, false, false);
    mdi.form().Width(9500);
    m.Resize(mdi.form());
    // The change is 9500 - 9000 = 500, so the list goes from 2000 to 2500. Measured from the
    // window's own 5460 it would have grown by 4040. Leaving out the proportions applies the full
    // change.
    EXPECT_EQ(mdi.form().find("lstLista")->Width(), 2500);
}

TEST_F(ManejadorTest, RememberedValuesGoToTheIniFileAndComeBack) {
    const std::string ini = (dir / "PRUEBA.INI").string();
    {
        Ventana v;
        clsManejadorControles m(conIni());
        m.InicializarFormularioNormal(v.form());
        // The blanks around section and key are dropped on registration or use: the value is later
        // found under the plain names, in whatever case they are written.
        m.AsignarControlConMemoria(*v.form().find("txtNombre"), " Ventana ", " Nombre ", "por defecto");
        m.AsignarControlConMemoria(*v.form().find("chkOpcion"), "Ventana", "Opcion", "0");
        m.AsignarControlConMemoria(*v.form().find("txtCampo", 0), "Ventana", "Campo", "");
        m.CargarControlesConMemoria(v.form());
        EXPECT_EQ(v.txt->text().toStdString(), "por defecto");  // key absent: the default
        v.txt->setText("  Ana Pérez ");
        v.chk->setChecked(true);
        v.ctl->Text("123");
        m.GuardarControlesConMemoria(v.form());
    }
    EXPECT_EQ(platform::iniRead(ini, "VENTANA", "nombre"), "Ana Pérez");
    EXPECT_EQ(platform::iniRead(ini, "Ventana", "Opcion"), "1");
    // Overwrites the saved "123" with an empty value while keeping the key, to tell an empty entry
    // apart from an absent one.
    platform::iniWrite(ini, "Ventana", "Campo", "");
    Ventana nueva;
    clsManejadorControles m(conIni());
    m.InicializarFormularioNormal(nueva.form());
    m.AsignarControlConMemoria(*nueva.form().find("txtNombre"), "Ventana", "Nombre", "x");
    m.AsignarControlConMemoria(*nueva.form().find("chkOpcion"), "Ventana", "Opcion", "0");
    m.AsignarControlConMemoria(*nueva.form().find("txtCampo", 0), "Ventana", "Campo", "defecto");
    // Puts in a text that differs from both the stored value and the default, so that an empty
    // result proves loading wrote to the control.
    nueva.ctl->Text("antes");
    m.CargarControlesConMemoria(nueva.form());
    EXPECT_EQ(nueva.txt->text().toStdString(), "Ana Pérez");
    EXPECT_TRUE(nueva.chk->isChecked());
    EXPECT_EQ(nueva.ctl->Text(), "");  // present and empty: empty, not the default
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ManejadorTest, OneFailingControlDoesNotStopTheOthers) {
    const std::string ini = (dir / "PRUEBA.INI").string();
    platform::iniWrite(ini, "S", "A", "uno");
    platform::iniWrite(ini, "S", "B", "dos");
    platform::iniWrite(ini, "S", "C", "tres");
    platform::iniWrite(ini, "S", "D", std::string(300, 'x'));
    Ventana v;
    auto* b = nombrar(new QLineEdit(&v), "txtB");
    auto* d = nombrar(new QLineEdit(&v), "txtD");
    clsManejadorControles m(conIni());
    m.InicializarFormularioNormal(v.form());
    m.AsignarControlConMemoria(*v.form().find("txtNombre"), "S", "A", "");
    m.AsignarControlConMemoria(*v.form().find("txtB"), "S", "B", "");
    m.AsignarControlConMemoria(*v.form().find("cmd", 0), "S", "C", "");
    m.AsignarControlConMemoria(*v.form().find("txtD"), "S", "D", "");
    // Its entry sits between working ones, so the checks below show that loading carries on past
    // it. Unlike in Resize, a control that is gone costs a single box here, both when loading and
    // when saving.
    delete b;
    m.CargarControlesConMemoria(v.form());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Cargar Controles con Memoria");
    EXPECT_EQ(v.txt->text().toStdString(), "uno");
    EXPECT_EQ(v.cmd[0]->text().toStdString(), "tres");
    EXPECT_EQ(d->text().size(), 255);  // the old platform's buffer

    v.txt->setText("nuevo");
    d->setText("corto");
    m.GuardarControlesConMemoria(v.form());
    EXPECT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[1].title, "Guardar Controles con Memoria");
    EXPECT_EQ(platform::iniRead(ini, "S", "A"), "nuevo");
    EXPECT_EQ(platform::iniRead(ini, "S", "B"), "dos");  // the missing control writes nothing
    EXPECT_EQ(platform::iniRead(ini, "S", "D"), "corto");
}

TEST_F(ManejadorTest, SavedEnabledStatesComeBack) {
    Ventana v;
    v.cmd[1]->setEnabled(false);
    v.txt->setEnabled(false);
    clsManejadorControles m;
    m.DeshabilitarControles(v.form());
    // Restoring without a recording changes nothing and shows no message, as the empty list of
    // boxes further down confirms.
    m.RecuperarEstadoControles(v.form());  // nothing saved: all stay disabled
    for (auto& c : v.form().Controls()) EXPECT_FALSE(c->Enabled()) << c->Name();
    for (auto& c : v.form().Controls()) c->Enabled(true);
    v.cmd[1]->setEnabled(false);
    v.txt->setEnabled(false);

    m.GuardarEstadoControles(v.form());
    m.GuardarEstadoControles(v.form());  // the second recording replaces the first
    // One entry per control of the window: the list, three buttons, the text box, the check box
    // and the validating box. Recording twice does not add to them.
    EXPECT_EQ(m.colEstadoControles().Count(), 7);
    m.DeshabilitarControles(v.form());
    EXPECT_FALSE(v.ctl->Enabled());
    // Restoring does not use up the recording, so it must work a second time. Disabling everything
    // at the end of each round gives the next one something to restore.
    for (int vez = 0; vez < 2; ++vez) {
        m.RecuperarEstadoControles(v.form());
        EXPECT_TRUE(v.cmd[0]->isEnabled());
        EXPECT_FALSE(v.cmd[1]->isEnabled());
        EXPECT_FALSE(v.txt->isEnabled());
        EXPECT_TRUE(v.ctl->Enabled());
        m.DeshabilitarControles(v.form());
    }
    EXPECT_TRUE(boxes.boxes().empty());
    delete v.cmd[2];
    m.RecuperarEstadoControles(v.form());
    ASSERT_EQ(boxes.boxes().size(), 2u);  // the lookup, then the setting of Enabled
    EXPECT_EQ(boxes.boxes()[0].title, "Restaurar Control");
}

TEST_F(ManejadorTest, ControlsByTag) {
    Ventana v;
    auto* lbl = nombrar(new QLabel(&v), "lblTitulo");
    lbl->setText(" Título ");
    platform::ui::ponerTag(lbl, "titulo");
    platform::ui::ponerTag(v.txt, " nombre ");
    platform::ui::ponerTag(v.chk, "NOMBRE");
    clsManejadorControles m(clsManejadorControles::Opciones::Impresion());
    m.RecuperarTagControles(v.form());
    // Tags are compared trimmed and in upper case, so " nombre " and "NOMBRE" collide. The first
    // control keeps the tag, which is why the text box answers to it below. The controls without a
    // tag raise no duplicate message.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Hay valor de Tag duplicado: 'NOMBRE'.");
    // Writing keeps the blanks of the value, while reading trims them: the box holds " Ana " and
    // the getter returns "Ana".
    m.strValorControl("Nombre", " Ana ");
    EXPECT_EQ(v.txt->text().toStdString(), " Ana ");
    EXPECT_EQ(m.strValorControl("nombre"), "Ana");
    EXPECT_EQ(m.strValorControl("TITULO"), "Título");
    EXPECT_EQ(m.strValorControl(" otro "), "");
    EXPECT_EQ(boxes.boxes().back().text, "No se pudo encontrar ningún control con el TAG: 'OTRO'");
}

TEST_F(ManejadorTest, IniFileBesideTheProgramOrNamedAfterAModule) {
    // The application object is shared by the whole process, so its path and name are saved here
    // and put back at the end. The checks use EXPECT, which lets the test run on to that
    // restoration after a failure.
    auto& app = platform::App::instance();
    std::string path = app.path(), exe = app.exeName();
    app.path("/opt/zepra");
    app.exeName("ZEPRA_2011");
    EXPECT_EQ(clsManejadorControles().strFicheroConfiguracion, "/opt/zepra/ZEPRA_2011.INI");
    EXPECT_EQ(clsManejadorControles(clsManejadorControles::Opciones::Modulo("PANTALLAS")).strFicheroConfiguracion,
              "/opt/zepra/PANTALLAS.INI");
    app.path("");
    // With an empty path the file name stands alone, without a leading slash.
    EXPECT_EQ(clsManejadorControles().strFicheroConfiguracion, "ZEPRA_2011.INI");
    app.path(path);
    app.exeName(exe);
}

}  // namespace
