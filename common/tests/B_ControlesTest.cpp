/*
 * Tests the B_Controles functions that find controls by name and read, write, caption and prepare
 * them according to a type text. Each test builds a Ventana holding one control of each kind,
 * calls the functions through the form's control references and then checks the Qt widgets
 * directly. Failures are expected as message boxes, so the tests read the fixture's recorder, both
 * for the text of a box and to prove that none appeared.
 */
#include "common/B_Controles.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>

#include "common/ui/ctlTextBox.h"
#include "platform/MessageBox.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/QtApp.h"

using platform::ui::nombrar;

namespace {

// The controls have the window as parent, so Qt deletes them along with it. Those given an index
// of 0 are looked up with that index, the others by name alone.
struct Ventana : platform::ui::Formulario {
    Ventana() {
        txt = nombrar(new QLineEdit(this), "txtNombre");
        ctl = nombrar(new common::ctlTextBox(this), "txtCampo", 0);
        cbo = nombrar(new QComboBox(this), "cboTipo");
        // Code 7 appears twice, at positions 1 and 3, to show which one a search picks. 100000
        // does not fit in 16 bits.
        for (int32_t codigo : {5, 7, 100000, 7}) cbo->addItem(QString::number(codigo), codigo);
        chk = nombrar(new QCheckBox(this), "chk");
        opt = nombrar(new QRadioButton(this), "opt", 0);
        lbl = nombrar(new QLabel(this), "lbl");
        menu = nombrar(new QAction("Archivo", this), "mnuArchivo");
    }
    QLineEdit* txt;
    common::ctlTextBox* ctl;
    QComboBox* cbo;
    QCheckBox* chk;
    QRadioButton* opt;
    QLabel* lbl;
    QAction* menu;
};

struct ControlesTest : ::testing::Test {
    // Qt needs its application object before any widget is created, which is why the windows are
    // built in the test bodies and not as fixture members.
    void SetUp() override { platform::ui::ensureApplication(); }
    // The test framework makes a new fixture for each test, so the list of boxes starts empty
    // every time.
    platform::ScopedMessageRecorder boxes;
};

TEST_F(ControlesTest, FindingControls) {
    auto v = std::make_unique<Ventana>();
    auto form = v->formRef();
    platform::ControlRef c;
    EXPECT_TRUE(B_Controles::booAsignarControl(form, "", -1, "FORM", c));
    EXPECT_TRUE(c->sameAs(*form));
    // The name matches in any case, and the control's own spelling comes back from Name().
    EXPECT_TRUE(B_Controles::booAsignarControl(form, "TXTCAMPO", 0, "CUSTOM_TEXTBOX", c));
    EXPECT_EQ(c->Name(), "txtCampo");
    // Kept to show that a failed search leaves the output reference as it was.
    platform::ControlRef antes = c;
    EXPECT_FALSE(B_Controles::booAsignarControl(form, "", -1, "form", c));  // looks for a control named ""
    EXPECT_EQ(boxes.boxes().back().title, "Asignar control");
    EXPECT_EQ(c, antes);
}

TEST_F(ControlesTest, ValuesAsTexts) {
    Ventana v;
    auto& f = v.form();
    std::string s;
    auto cbo = f.find("cboTipo");
    B_Controles::RecuperarValorControl(*cbo, "combo", s);
    EXPECT_EQ(s, "5");  // the first item is selected on creation
    // No selection reads as the empty text, not as an error.
    v.cbo->setCurrentIndex(-1);
    B_Controles::RecuperarValorControl(*cbo, "COMBO", s);
    EXPECT_EQ(s, "");
    // Text that is not a number, and empty text, leave the combo without a selection and show no
    // box.
    for (const char* valor : {"abc", ""}) {
        B_Controles::AsignarValorControl(*cbo, "COMBO", valor);
        EXPECT_EQ(v.cbo->currentIndex(), -1);
    }
    // Of the two items with code 7 the first is selected.
    B_Controles::AsignarValorControl(*cbo, "COMBO", "7");
    EXPECT_EQ(v.cbo->currentIndex(), 1);
    B_Controles::AsignarValorControl(*cbo, " combo ", "100000");  // codes are 32-bit
    EXPECT_EQ(v.cbo->currentIndex(), 2);

    auto chk = f.find("chk");
    // Blanks and case are ignored when a flag text is read, so "s " ticks the box.
    B_Controles::AsignarValorControl(*chk, "CHECK", "s ");
    EXPECT_TRUE(v.chk->isChecked());
    B_Controles::RecuperarValorControl(*chk, "CHECK", s);
    EXPECT_EQ(s, "S");
    // The half-ticked state is not taken as ticked: it reads as "N".
    v.chk->setTristate(true);
    v.chk->setCheckState(Qt::PartiallyChecked);
    B_Controles::RecuperarValorControl(*chk, "CHECK", s);
    EXPECT_EQ(s, "N");
    B_Controles::AsignarValorControl(*chk, "CHECK", "");
    EXPECT_EQ(v.chk->checkState(), Qt::Unchecked);

    auto opt = f.find("opt", 0);
    // Empty text marks an option button, whereas just above it cleared the check box. The values
    // alternate, so each pass has to change the button's state.
    for (auto [valor, marcado] : {std::pair{"", true}, {"n", false}, {"X", true}}) {
        B_Controles::AsignarValorControl(*opt, "OPTION", valor);
        EXPECT_EQ(v.opt->isChecked(), marcado) << valor;
    }
    B_Controles::AsignarValorControl(*f.find("txtNombre"), "TEXTBOX", " Ana ");
    B_Controles::RecuperarValorControl(*f.find("txtNombre"), "TEXTBOX", s);
    EXPECT_EQ(s, "Ana");
    // Everything up to here ran without a message, so the box checked next comes from the
    // unsupported type.
    EXPECT_TRUE(boxes.boxes().empty());

    B_Controles::RecuperarValorControl(*f.find("lbl"), "FRAME", s);
    EXPECT_EQ(boxes.boxes().back().text, "Tipo de control no tratable: 'FRAME'");
    EXPECT_EQ(boxes.boxes().back().title, "Recuperar Valor");
    B_Controles::AsignarValorControl(*f.find("txtNombre"), "CHECK", "S");  // a text box has no Value
    EXPECT_EQ(boxes.boxes().back().title, "Control: Asignar Valor");
}

TEST_F(ControlesTest, CaptionsAndPreparation) {
    Ventana v;
    auto& f = v.form();
    B_Controles::AsignarDescripcion(*f.find("lbl"), " label ", "Nombre");
    EXPECT_EQ(v.lbl->text().toStdString(), "Nombre");
    // A text box has no caption to set; the call is accepted without effect or message. The
    // made-up type further down, by contrast, is reported with the type and the control's name.
    B_Controles::AsignarDescripcion(*f.find("txtNombre"), "TEXTBOX", "x");
    EXPECT_TRUE(boxes.boxes().empty());
    B_Controles::AsignarDescripcion(*f.find("mnuArchivo"), "MENU", "Fitxategia");
    EXPECT_EQ(v.menu->text().toStdString(), "Fitxategia");
    B_Controles::AsignarDescripcion(*f.find("lbl"), "RARO", "x");
    EXPECT_EQ(boxes.boxes().back().text, "No se encuentra el tipo de control 'RARO' del control 'lbl'");

    // Drops the box just checked, so that the later checks for none and for exactly one count from
    // zero.
    boxes->boxes.clear();
    auto txt = f.find("txtNombre");
    B_Controles::InicializarControl(*txt, "TEXTBOX", " der ", "", false, false, 10, "ayuda", 0, 0, true, false, false,
                                    false, "", "");
    EXPECT_EQ(v.txt->maxLength(), 10);
    EXPECT_TRUE(v.txt->alignment() & Qt::AlignRight);
    EXPECT_EQ(v.txt->toolTip().toStdString(), "ayuda");
    // A second preparation of the same text box changes the tool tip, but the length stays at 10
    // and the alignment at the right, despite the 20 and "izq" passed here.
    B_Controles::InicializarControl(*txt, "textbox", "izq", "", false, false, 20, "otra", 0, 0, true, false, false,
                                    false, "", "");
    EXPECT_EQ(v.txt->maxLength(), 10);
    EXPECT_TRUE(v.txt->alignment() & Qt::AlignRight);
    EXPECT_EQ(v.txt->toolTip().toStdString(), "otra");

    // The custom text box takes more of the arguments: "importe" is stored in capitals, 2 becomes
    // the decimals, 11 the maximum number of digits, and "-" the forbidden characters.
    B_Controles::InicializarControl(*f.find("txtCampo", 0), "CUSTOM_TEXTBOX", "CEN", "importe", true, false, 12,
                                    "Importe", 2, 11, false, false, true, false, ",", "-");
    EXPECT_EQ(v.ctl->strFormato(), "IMPORTE");
    EXPECT_EQ(v.ctl->lngMaxLength(), 12);
    EXPECT_EQ(v.ctl->lngDecimales(), 2);
    EXPECT_EQ(v.ctl->lngNumeroMaximoDigitos(), 11);
    EXPECT_TRUE(v.ctl->booSigno());
    EXPECT_EQ(v.ctl->strProhibidos(), "-");
    EXPECT_TRUE(v.ctl->txt()->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(v.ctl->txt()->toolTip().toStdString(), "Importe");
    EXPECT_TRUE(boxes.boxes().empty());

    // A menu item has no tool tip: reported, and the other steps still run.
    B_Controles::InicializarControl(*f.find("mnuArchivo"), "MENU", "", "", false, false, 0, "x", 0, 0, true, false,
                                    false, false, "", "");
    // Stops the test if the count is wrong, because the next line reads the first element.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Inicializar Control");
}

}  // namespace
