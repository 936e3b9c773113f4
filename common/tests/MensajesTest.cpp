/*
 * Tests two message tables that hold a Spanish and a Basque text per code and write them on the
 * captions of a window. One loads its texts from a database table and finds each control's code in
 * its tag; the other is filled by calls or by a query and addresses controls by screen, name and
 * index. The fixture builds a small database and a form with a button, a label and a text field,
 * and the recorder catches the boxes shown for missing codes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "common/clsGesMSG.h"
#include "common/clsGesMsgSencillo.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/QtApp.h"

namespace fs = std::filesystem;
using platform::ui::nombrar;
using platform::ui::ponerTag;

namespace {

struct MensajesTest : ::testing::Test {
    void SetUp() override {
        // Qt needs its application object before the first widget is built.
        platform::ui::ensureApplication();
        db = platform::Database::create(dir + "/R.MDB");
        db->executeScript(R"(
            CREATE TABLE PRESENTACION_MENSAJES (CODIGO TEXT PRIMARY KEY, DES_CAS TEXT, DES_EUS TEXT);
            INSERT INTO PRESENTACION_MENSAJES VALUES ('M_LISTA_ERRORES', 'Lista de errores', 'Akatsen zerrenda');
            INSERT INTO PRESENTACION_MENSAJES VALUES ('CMD_IMPRIMIR', 'Imprimir', 'Inprimatu');
            INSERT INTO PRESENTACION_MENSAJES VALUES ('TT_IMPRIMIR', 'Imprime la lista', 'Zerrenda inprimatzen du');
            INSERT INTO PRESENTACION_MENSAJES VALUES ('VACIO', '', NULL);
            CREATE TABLE DOBLE (CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT);
            INSERT INTO DOBLE VALUES ('A', 'uno', 'bat');
            INSERT INTO DOBLE VALUES ('a', 'dos', 'bi');
            INSERT INTO DOBLE VALUES ('B', 'tres', 'hiru');
        )");
        form = new platform::ui::Formulario;
        form->setWindowTitle("diseño");
        cmd = nombrar(new QPushButton("x", form), "cmdImprimir");
        lbl = nombrar(new QLabel("y", form), "lblTitulo");
        txt = nombrar(new QLineEdit(form), "txtSinCaption");
    }
    void TearDown() override {
        // The widgets are children of the form and are deleted with it.
        delete form;
        db.reset();
    }
    common::clsGesMSG cargada() {
        common::clsGesMSG m;
        m.strTabla = "PRESENTACION_MENSAJES";
        EXPECT_TRUE(m.booCargar(db));
        return m;
    }
    // The order of declaration matters: dir is initialised from m_dir, and the folder must outlive
    // the database file opened inside it.
    platform::testing::TestDir m_dir;
    std::string dir = m_dir.path();
    platform::DatabaseRef db;
    platform::ui::Formulario* form;
    QPushButton* cmd;
    QLabel* lbl;
    QLineEdit* txt;
    platform::ScopedMessageRecorder boxes;
};

TEST_F(MensajesTest, FilingWindowsTakeTheirCaptionsFromTags) {
    common::clsGesMSG m = cargada();
    ponerTag(cmd, "CMD_IMPRIMIR");
    ponerTag(lbl, " CMD_IMPRIMIR");  // blanks around: no such code
    ponerTag(txt, "CMD_IMPRIMIR");   // no caption: passed over
    cmd->setToolTip("TTT:TT_IMPRIMIR");
    // The title code is found in any case. In this form a missing code leaves the caption empty
    // and shows a box.
    m.CargarMensajes(form->form(), "m_lista_errores");
    EXPECT_EQ(form->windowTitle().toStdString(), "Lista de errores");
    EXPECT_EQ(cmd->text().toStdString(), "Imprimir");
    EXPECT_EQ(cmd->toolTip().toStdString(), "TTT:TT_IMPRIMIR");  // tool tips are left alone
    EXPECT_EQ(lbl->text().toStdString(), "");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "No se pudo encontrar el mensaje ' CMD_IMPRIMIR' en el idioma 'C'.");
    EXPECT_EQ(boxes.boxes()[0].icon, platform::Icon::Information);

    m.strIdioma = "E";
    form->setWindowTitle("diseño");
    // An empty title code leaves the window title alone, while the controls are still translated.
    m.CargarMensajes(form->form(), "");
    EXPECT_EQ(form->windowTitle().toStdString(), "diseño");
    EXPECT_EQ(cmd->text().toStdString(), "Inprimatu");
}

TEST_F(MensajesTest, PrintWindowsUsePrefixesAndShowMissingCodes) {
    common::clsGesMSG m = cargada();
    ponerTag(cmd, " msg: cmd_imprimir ");
    ponerTag(lbl, "MSG:NO_HAY");
    cmd->setToolTip(" ttt: tt_imprimir");
    lbl->setToolTip("Sin prefijo");
    m.strIdioma = "e";
    // With the flag set, only what follows MSG: in a tag or TTT: in a tool tip is the code, with
    // case and blanks ignored. A missing code is shown on the control itself, but a missing title
    // is left empty; each of the two gives a box.
    m.CargarMensajes(form->form(), "NO_HAY_TITULO", true);
    EXPECT_EQ(form->windowTitle().toStdString(), "");
    EXPECT_EQ(cmd->text().toStdString(), "Inprimatu");
    EXPECT_EQ(cmd->toolTip().toStdString(), "Zerrenda inprimatzen du");
    EXPECT_EQ(lbl->text().toStdString(), "NO_HAY");
    EXPECT_EQ(lbl->toolTip().toStdString(), "Sin prefijo");
    EXPECT_EQ(boxes.boxes().size(), 2u);

    // Without the flag the whole tag is the code; an empty text shows the code, without a box.
    ponerTag(lbl, "vacio");
    ponerTag(cmd, "MSG:CMD_IMPRIMIR");
    // The recorder keeps adding boxes, so it is emptied to count only those of the next load.
    boxes->boxes.clear();
    m.strIdioma = "C";
    m.CargarMensajes(form->form(), "", false);
    EXPECT_EQ(lbl->text().toStdString(), "VACIO");
    EXPECT_EQ(cmd->text().toStdString(), "MSG:CMD_IMPRIMIR");
    EXPECT_EQ(boxes.boxes().size(), 1u);  // MSG:CMD_IMPRIMIR is not a code
}

TEST_F(MensajesTest, LoadingFailures) {
    common::clsGesMSG m;
    m.strTabla = "DOBLE";
    EXPECT_FALSE(m.booCargar(db));
    EXPECT_EQ(m.colMensajes.Count(), 1);  // the first row of the code stays, the rest is not loaded
    EXPECT_EQ(m.strMensaje("a"), "uno");
    boxes->boxes.clear();
    m.strTabla = "NO_EXISTE";
    // A load that fails at once still discards the messages of the load before it.
    EXPECT_FALSE(m.booCargar(db));
    EXPECT_EQ(m.colMensajes.Count(), 0);
    m.strIdioma = "X";
    EXPECT_EQ(cargada().strMensaje("CMD_IMPRIMIR"), "Imprimir");
    EXPECT_EQ(m.strMensaje("CMD_IMPRIMIR"), "");
}

TEST_F(MensajesTest, SimpleTable) {
    common::clsGesMsgSencillo t;
    EXPECT_TRUE(t.booAgregarMensajeSimple("a1", "hola", "kaixo"));
    // Codes are trimmed and compared without regard to case, so this one is a duplicate; the first
    // text is kept.
    EXPECT_FALSE(t.booAgregarMensajeSimple(" A1", "otra", "beste"));
    EXPECT_EQ(boxes.boxes().back().title, "booAgregarMensajeSimple");
    // Only the capital E selects Basque here, whereas clsGesMSG also accepts the small one.
    t.strIdioma = "e";
    EXPECT_EQ(t.strObtenerMensaje("A1"), "hola");
    t.strIdioma = "E";
    EXPECT_EQ(t.strObtenerMensaje("a1"), "kaixo");

    auto* arr0 = nombrar(new QLabel(form), "lblGrupo", 0);
    auto* arr1 = nombrar(new QLabel(form), "lblGrupo", 1);
    // No control name with index 0 means the window title.
    t.booAgregarMensajePantalla("Contacto", "", 0, "Contacto", "Harremana");
    t.booAgregarMensajePantalla("CONTACTO", "lblGrupo", 1, "uno", "bat");
    // The same control is given twice, and the later text is the one that ends up on the label.
    t.booAgregarMensajePantalla("CONTACTO", "lblGrupo", 1, "dos", "bi");
    t.booAgregarMensajePantalla("OTRA", "lblGrupo", 0, "otra", "beste");
    // No name with an index other than 0 matches no control and causes the single box checked
    // below. The text field has no caption and is passed over without one.
    t.booAgregarMensajePantalla("CONTACTO", "", 3, "x", "x");
    t.booAgregarMensajePantalla("CONTACTO", "txtSinCaption", -1, "x", "x");
    boxes->boxes.clear();
    t.Pantalla_CargarMensajes(form->form(), " contacto ");
    EXPECT_EQ(form->windowTitle().toStdString(), "Harremana");
    EXPECT_EQ(arr1->text().toStdString(), "bi");
    EXPECT_EQ(arr0->text().toStdString(), "");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "No se encuentra el control (3) de la pantalla 'CONTACTO'.");

    common::clsGesMsgSencillo bd;
    EXPECT_TRUE(bd.booCargarMensajesSimplesBD(db, "SELECT CODIGO, DES_CAS, DES_EUS FROM PRESENTACION_MENSAJES"));
    EXPECT_EQ(bd.strObtenerMensaje("vacio"), "");
    EXPECT_EQ(bd.strObtenerMensaje("CMD_IMPRIMIR"), "Imprimir");
    common::clsGesMsgSencillo doble;
    // The repeated code rejects the whole query, unlike clsGesMSG, which keeps the rows read
    // before the clash.
    EXPECT_FALSE(doble.booCargarMensajesSimplesBD(db, "SELECT CODIGO, DES_CAS, DES_EUS FROM DOBLE"));
    boxes->boxes.clear();
    EXPECT_EQ(doble.strObtenerMensaje("B"), "");  // none of the query's rows were added
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

}  // namespace
