#include "common/ui/ctlTextBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "platform/FailureCause.h"
#include "platform/MessageBox.h"
#include "platform/tests/Teclado.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/QtApp.h"
#include "runtime/Strings.h"

using common::ctlTextBox;
using platform::testing::componer;

namespace {

constexpr int32_t kAzul = 255 << 16, kBlanco = 0xFFFFFF;

// Types each character as a key press carrying it (QTest types only ASCII).
void teclear(QWidget* w, const QString& texto) {
    for (QChar ch : texto) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &tecla);
    }
}

struct TextBoxTest : ::testing::Test {
    void SetUp() override { platform::ui::ensureApplication(); }
};

// A window with the box and a plain text box after it, shown and active so focus moves.
struct VentanaFoco : platform::ui::Formulario {
    VentanaFoco() {
        caja = platform::ui::nombrar(new ctlTextBox(this), "txtCaja");
        otro = platform::ui::nombrar(new QLineEdit(this), "txtOtro");
        caja->setGeometry(0, 0, 120, 24);
        otro->setGeometry(0, 40, 120, 24);
        show();
        activateWindow();
    }
    bool activa() { return QTest::qWaitForWindowActive(this); }
    void salir() {
        otro->setFocus();
        QApplication::processEvents();
    }
    ctlTextBox* caja;
    QLineEdit* otro;
};

TEST_F(TextBoxTest, KeyFilter) {
    struct Case {
        const char* formato;
        bool cualquiera;
        bool digitos;
        bool signo;
        bool mayus;
        const char* otros;
        const char* prohibidos;
        int16_t codigo;
        int16_t esperado;
    };
    const Case cases[] = {
        {"TEXTO", true, false, false, false, "", "", 'a', 'a'},
        {"TEXTO", true, false, false, false, "", "", '#', 0},
        {"TEXTO", true, false, false, false, "", "", '*', 0},
        {"TEXTO", true, false, false, false, "", "", '|', 0},
        {"TEXTO", true, false, false, false, "", "", '\'', 0},
        {"TEXTO", true, false, false, false, "", "", '[', 0},
        {"TEXTO", true, false, false, false, "", "", 225, 0},    // á
        {"TEXTO", true, false, false, false, "", "", 252, 0},    // ü
        {"TEXTO", true, false, false, false, "", "", 241, 241},  // ñ
        {"TEXTO", true, false, false, false, "", "", 3, 3},
        {"TEXTO", true, false, false, false, "", "", 22, 22},
        {"TEXTO", true, false, false, false, "", "", 13, 0},
        {"TEXTO", true, false, false, false, "", "", 8, 8},
        {"FECHA", true, false, false, false, "", "", 22, 22},
        {"NUMERO", true, false, false, false, "", "", '5', '5'},
        {"NUMERO", true, false, false, false, "", "", '.', '.'},
        {"NUMERO", true, false, false, false, "", "", '-', 0},
        {"NUMERO", true, false, true, false, "", "", '-', '-'},
        {"NUMERO", true, false, false, false, "", ",", ',', 0},
        {"IMPORTE", true, false, false, false, "", "", 3, 0},
        {"IMPORTE", true, false, false, false, "", "", 22, 0},
        {"CODIGO", true, false, false, false, "", "", '.', 0},
        {"CODIGO", true, false, false, false, "", "", '7', '7'},
        {"TEXTO", false, false, false, false, "", "", 'x', 'x'},  // no class at all: everything
        {"TEXTO", false, true, false, false, "", "", 'x', 0},
        {"TEXTO", false, true, false, false, "-", "", '-', '-'},
        {"TEXTO", false, false, false, true, "Ñ", "", 241, 209},  // upper case before the sets
        {"TEXTO", true, false, false, true, "", "Ñ", 241, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formato) + " " + std::to_string(c.codigo));
        ctlTextBox t;
        t.strFormato(c.formato);
        t.booCualquierCaracter(c.cualquiera);
        t.booDigitos(c.digitos);
        t.booSigno(c.signo);
        t.booMayusculas(c.mayus);
        t.strOtrosCaracteres(c.otros);
        t.strProhibidos(c.prohibidos);
        EXPECT_EQ(t.intFiltrarTecla(c.codigo), c.esperado);
    }
}

TEST_F(TextBoxTest, MaximumLength) {
    ctlTextBox t;
    EXPECT_EQ(t.intFiltrarTecla('a'), 'a');  // 0 means no limit
    t.lngMaxLength(2);
    t.Text("ab");
    EXPECT_EQ(t.intFiltrarTecla('c'), 0);
    EXPECT_EQ(t.intFiltrarTecla(8), 8);
    EXPECT_EQ(t.intFiltrarTecla(9), 9);
    t.txt()->setSelection(0, 1);
    EXPECT_EQ(t.intFiltrarTecla('c'), 'c');
}

TEST_F(TextBoxTest, TypedAndPastedTextGoThroughTheFilter) {
    ctlTextBox t;
    t.booMayusculas(true);
    teclear(t.txt(), QStringLiteral("ñandú #1"));
    EXPECT_EQ(t.Text(), "ÑAND 1");

    ctlTextBox d;
    d.booMayusculas(true);
    d.strProhibidos("X");
    d.lngMaxLength(4);
    QApplication::clipboard()->setText(QStringLiteral("a<b#\r\nxñdé"));
    QTest::keyClick(d.txt(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.Text(), "ABÑD");
    QTest::keyClick(d.txt(), Qt::Key_V, Qt::ControlModifier);  // full
    EXPECT_EQ(d.Text(), "ABÑD");

    ctlTextBox n;
    n.strFormato("numero");
    QTest::keyClick(n.txt(), Qt::Key_V, Qt::ControlModifier);  // the paste key itself is refused
    EXPECT_EQ(n.Text(), "");
}

TEST_F(TextBoxTest, InputMethodTextAndLongKeysGoThroughTheFilter) {
    // What a Spanish keyboard's dead keys give is refused as the accented key itself is.
    struct Caso {
        const char* formato;
        bool mayusculas;
        const char *composicion, *compuesto, *queda;
    };
    const Caso casos[] = {
        {"TEXTO", false, "´", "í", "Mar"},     {"TEXTO", false, "", "ü", "Mar"},
        {"TEXTO", false, "", "ñ", "Marñ"},     {"TEXTO", true, "", "ñ", "MarÑ"},
        {"TEXTO", false, "", "O'N", "MarON"},  {"NUMERO", false, "", "1a,5", "Mar1,5"},
        {"CODIGO", false, "", "1.2", "Mar12"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.compuesto);
        ctlTextBox t;
        t.strFormato(c.formato);
        t.booMayusculas(c.mayusculas);
        t.Text("Mar");
        t.txt()->setCursorPosition(3);
        componer(t.txt(), QString::fromUtf8(c.compuesto), QString::fromUtf8(c.composicion));
        EXPECT_EQ(t.txt()->text().toStdString(), c.queda);
    }
    // A key that carries several characters, or one beyond the basic plane, goes in one by one.
    ctlTextBox k;
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("aé€\U0001F600b"));
    QApplication::sendEvent(k.txt(), &tecla);
    EXPECT_EQ(k.Text(), "ab");
    // The input method cannot fill a full box.
    ctlTextBox lleno;
    lleno.lngMaxLength(2);
    componer(lleno.txt(), "abc");
    EXPECT_EQ(lleno.Text(), "ab");
}

// No way of entering text passes the box's length or its character rules: control characters
// are never inserted, and an input method's replacement range outside the text is taken as empty.
TEST_F(TextBoxTest, InputMethodEventsAndPastesKeepTheLengthAndTheRules) {
    auto fuera = [](QWidget* w) {
        QInputMethodEvent e(QString(), {});
        e.setCommitString(QString(), 5, 2);
        QApplication::sendEvent(w, &e);
    };
    auto pegar = [](QWidget* w, const QString& texto) {
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    };
    struct Caso {
        const char* nombre;
        const char* formato;
        bool antes;  // the out-of-range event first
        bool pegado;
        const char* texto;
        const char* queda;
    } casos[] = {
        {"commit with a backspace", "TEXTO", false, false, "z\b", "z"},
        {"commit with a tab", "TEXTO", false, false, "\tz", "z"},
        {"commit after a range past the text", "CODIGO", true, false, "i43xa", "4"},
        {"paste after a range past the text", "TEXTO", true, true, "abc", "a"},
        {"paste of control characters", "TEXTO", false, true, "\b\t\x01\x7f", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ctlTextBox t;
        t.strFormato(c.formato);
        t.lngMaxLength(1);
        if (c.antes) fuera(t.txt());
        const QString texto = QString::fromUtf8(c.texto);
        if (c.pegado)
            pegar(t.txt(), texto);
        else
            componer(t.txt(), texto);
        EXPECT_EQ(t.txt()->text().toStdString(), c.queda);
        // Nothing more goes into the full box, neither typed nor pasted nor committed.
        if (!*c.queda) continue;
        componer(t.txt(), QStringLiteral("12"));
        pegar(t.txt(), QStringLiteral("34"));
        QTest::keyClick(t.txt(), Qt::Key_5);
        EXPECT_EQ(t.txt()->text().toStdString(), c.queda);
    }
    // A range inside the text still replaces what it names, within the length.
    ctlTextBox r;
    r.lngMaxLength(3);
    r.Text("abc");
    r.txt()->setCursorPosition(3);
    QInputMethodEvent e(QString(), {});
    e.setCommitString(QStringLiteral("xyz"), -1, 1);
    QApplication::sendEvent(r.txt(), &e);
    EXPECT_EQ(r.txt()->text().toStdString(), "abx");
}

// A commit that replaces the composition keeps exactly what the filter admits of it, wherever
// the caret and the composition's own cursor stand and whatever stretch of the text it replaces.
TEST_F(TextBoxTest, ACommitAfterACompositionKeepsWhatTheFilterAdmits) {
    using Atributo = QInputMethodEvent::Attribute;
    struct Caso {
        int caret;          // in the text "ab" before the composition
        int cursorPreedit;  // the composition's own cursor
        int desde, largo;   // the stretch the commit replaces, from the caret
        int seleccion;      // the commit also selects so many characters after its first one (-1: none)
        const char* queda;
    } casos[] = {
        {0, 0, 0, 0, -1, "or0ttH)ab"}, {0, 1, 0, 0, 0, "or0ttH)ab"},  {1, 1, 0, 0, 0, "aor0ttH)b"},
        {2, 2, 0, 0, 0, "abor0ttH)"},  {2, 1, -1, 1, -1, "aor0ttH)"}, {1, 2, -1, 1, 0, "or0ttH)b"},
        {2, 0, -2, 2, 0, "or0ttH)"},   {0, 1, 0, 0, 1, "or0ttH)ab"},  {2, 1, -1, 1, 1, "aor0ttH)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message()
                     << c.caret << " " << c.cursorPreedit << " " << c.desde << " " << c.largo << " " << c.seleccion);
        ctlTextBox t;
        t.strFormato("TEXTO");
        t.strProhibidos("I ");
        t.Text("ab");
        t.txt()->setCursorPosition(c.caret);
        QInputMethodEvent previo(QStringLiteral("o r"), {Atributo(QInputMethodEvent::Cursor, c.cursorPreedit, 1)});
        QApplication::sendEvent(t.txt(), &previo);
        QList<Atributo> atributos;
        if (c.seleccion >= 0)
            atributos.append(Atributo(QInputMethodEvent::Selection, c.caret + c.desde + 1, c.seleccion));
        QInputMethodEvent fin(QString(), atributos);
        fin.setCommitString(QStringLiteral("or I I0ttH)"), c.desde, c.largo);
        QApplication::sendEvent(t.txt(), &fin);
        EXPECT_EQ(t.txt()->text().toStdString(), c.queda);
    }
}

TEST_F(TextBoxTest, SettingsAndTexts) {
    ctlTextBox t;
    t.strFormato(" fecha ");
    EXPECT_EQ(t.strFormato(), "FECHA");
    t.strFormato("FECHAS");
    EXPECT_EQ(t.strFormato(), "TEXTO");
    QSignalSpy cambios(&t, &ctlTextBox::Change);
    t.Text("  hola  ");
    EXPECT_EQ(t.txt()->text().toStdString(), "hola");
    t.txt()->setText("  x ");
    EXPECT_EQ(t.Text(), "x");
    EXPECT_EQ(cambios.count(), 2);
    t.strCodigo("  00123 ");
    EXPECT_EQ(t.strCodigo(), "00123");
    EXPECT_EQ(t.lngCodigo(), 123);
    t.strCodigo("");
    EXPECT_EQ(t.lngCodigo(), 0);
    t.strCodigo("99999999999");
    EXPECT_EQ(t.lngCodigo(), 0);
    t.lngBackColor(0x00C0C0);
    t.Enabled(false);
    EXPECT_EQ(t.lngBackColor(), kBlanco);
    EXPECT_FALSE(t.Enabled());
    t.strFormato("importe");
    t.booSigno(true);
    EXPECT_EQ(t.strCaracteresAceptados(), "0123456789,.-");
}

TEST_F(TextBoxTest, FocusColoursAndNumberTrimming) {
    struct Case {
        const char* formato;
        int32_t digitos, decimales;
        const char *tecleado, *queda;
    };
    const Case cases[] = {
        {"NUMERO", 7, 2, "-1.234,5", "-1.234,5"},
        {"NUMERO", 5, 2, "000123,45", "000123,45"},
        // "." as the only decimal mark is handed on with ",", so the number reads back as typed.
        {"IMPORTE", 11, 2, "1234567.89", "1234567,89"},
        {"IMPORTE", 0, 0, "1234567.89", "1234567,89"},
        {"IMPORTE", 11, 2, "1.234.567", "1.234.567"},
        {"FECHA", 5, 2, "123456,789", "123456,789"},
    };
    VentanaFoco v;
    ASSERT_TRUE(v.activa());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tecleado);
        v.caja->strFormato(c.formato);
        v.caja->lngNumeroMaximoDigitos(c.digitos);
        v.caja->lngDecimales(c.decimales);
        v.caja->Text(c.tecleado);
        v.caja->Enfocar();
        EXPECT_EQ(v.caja->strValorGotFocus(), c.tecleado);
        EXPECT_EQ(v.caja->txt()->selectedText().toStdString(), c.tecleado);
        EXPECT_EQ(v.caja->lngBackColor(), kAzul);
        v.salir();
        EXPECT_EQ(v.caja->lngBackColor(), kBlanco);
        EXPECT_FALSE(v.caja->txt()->hasSelectedText());
        EXPECT_EQ(v.caja->Text(), c.queda);
    }
}

TEST_F(TextBoxTest, ATextPutIntoTheFocusedBoxIsReplacedByWhatIsTyped) {
    VentanaFoco v;
    ASSERT_TRUE(v.activa());
    v.caja->Enfocar();
    v.caja->Text("MUÑOZ IBARRA, JON");
    EXPECT_EQ(v.caja->txt()->selectedText().toStdString(), "MUÑOZ IBARRA, JON");
    QTest::keyClicks(v.caja->txt(), "Ibarra");
    EXPECT_EQ(v.caja->Text(), "Ibarra");
    // A box without the focus keeps no selection.
    v.salir();
    v.caja->Text("OTRO");
    EXPECT_FALSE(v.caja->txt()->hasSelectedText());
}

// A long text in a box without the focus is shown from its start: typed and left, rewritten by
// the window's handler of the focus loss, or put into the box from outside.
TEST_F(TextBoxTest, ABoxWithoutTheFocusShowsTheStartOfItsText) {
    VentanaFoco v;
    ASSERT_TRUE(v.activa());
    const std::string largo = "CONSTRUCCIONES Y REFORMAS HERMANOS LARRAÑAGA OÑATEGI Y ASOCIADOS";
    QObject::connect(v.caja, &ctlTextBox::LostFocus, [&] { v.caja->Text(vb::UCase(v.caja->Text())); });
    v.caja->Enfocar();
    QTest::keyClicks(v.caja->txt(), "construcciones y reformas hermanos larranaga");
    v.salir();
    EXPECT_EQ(v.caja->Text(), "CONSTRUCCIONES Y REFORMAS HERMANOS LARRANAGA");
    EXPECT_EQ(v.caja->txt()->cursorPosition(), 0);
    v.caja->Text(largo);
    EXPECT_EQ(v.caja->txt()->cursorPosition(), 0);
    EXPECT_FALSE(v.caja->txt()->hasSelectedText());
}

TEST_F(TextBoxTest, LostFocusComesAfterTheBoxsOwnSteps) {
    // The window's handlers of the focus loss read what the box shows once it has cut the number.
    VentanaFoco v;
    ASSERT_TRUE(v.activa());
    v.caja->strFormato("IMPORTE");
    v.caja->lngNumeroMaximoDigitos(15);
    v.caja->lngDecimales(2);
    std::vector<std::string> vistos;
    QObject::connect(v.caja, &ctlTextBox::LostFocus, [&] { vistos.push_back(v.caja->Text()); });
    platform::ScopedMessageRecorder rec;
    for (const char* tecleado : {"123456789012345", "20.5"}) {
        v.caja->Enfocar();
        v.caja->txt()->selectAll();
        QTest::keyClicks(v.caja->txt(), tecleado);
        v.salir();
    }
    EXPECT_EQ(vistos, (std::vector<std::string>{"", "20,5"}));
    // Leaving for another window or the box's menu is no focus loss.
    v.caja->Enfocar();
    QFocusEvent fuera(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(v.caja->txt(), &fuera);
    EXPECT_EQ(vistos.size(), 2u);
}

TEST_F(TextBoxTest, WindowSwitchesAndTheBoxsMenuAreNoFocusChange) {
    // Another window taking the focus, or the box's own menu, leaves the box with its selection
    // and its text; coming back selects nothing anew. Leaving the box for real runs the steps.
    VentanaFoco v;
    ASSERT_TRUE(v.activa());
    v.caja->strFormato("NUMERO");
    v.caja->lngNumeroMaximoDigitos(5);
    v.caja->lngDecimales(2);
    v.caja->Text("123456,789");
    v.caja->Enfocar();
    v.caja->txt()->setSelection(1, 2);
    for (Qt::FocusReason motivo : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent fuera(QEvent::FocusOut, motivo), dentro(QEvent::FocusIn, motivo);
        QApplication::sendEvent(v.caja->txt(), &fuera);
        EXPECT_EQ(v.caja->txt()->selectedText().toStdString(), "23");
        EXPECT_EQ(v.caja->Text(), "123456,789");
        QApplication::sendEvent(v.caja->txt(), &dentro);
        EXPECT_EQ(v.caja->txt()->selectedText().toStdString(), "23");
        EXPECT_EQ(v.caja->lngBackColor(), kAzul);
    }
    platform::ScopedMessageRecorder rec;
    v.salir();
    EXPECT_EQ(v.caja->Text(), "123456,789");
    EXPECT_EQ(rec.boxes().size(), 1u);
}

TEST_F(TextBoxTest, ANumberWithMoreDigitsThanTheBoxKeepsIsRefusedWithAMessage) {
    // Typed key by key into a box of 15 digits, 2 of them decimals, as the amount boxes are.
    struct Case {
        const char* formato;
        const char* idioma;
        const char* tecleado;
        const char* queda;    // what the box holds once left
        const char* mensaje;  // part of the message, empty: no message
    };
    const Case cases[] = {
        {"IMPORTE", "C", "12345678901234567,89", "1.500,00", "13 enteras y 2 decimales"},
        {"IMPORTE", "E", "12345678901234,5", "1.500,00", "gehienez 13 oso eta 2 hamartar"},
        {"IMPORTE", "C", "1,234", "1.500,00", "El importe"},
        {"NUMERO", "C", "-99999999999999", "1.500,00", "El número"},
        // As many digits as the box keeps, grouped as the box shows them, or with leading zeros.
        {"IMPORTE", "C", "-9.999.999.999.999,99", "-9.999.999.999.999,99", ""},
        {"IMPORTE", "C", "0009999999999999", "0009999999999999", ""},
        {"IMPORTE", "C", "1234567890123.5", "1234567890123,5", ""},
    };
    VentanaFoco v;
    ASSERT_TRUE(v.activa());
    v.setWindowTitle("Aitorpena");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tecleado);
        platform::setCauseLanguage(c.idioma);
        v.caja->strFormato(c.formato);
        v.caja->booSigno(true);
        v.caja->lngMaxLength(15);
        v.caja->lngNumeroMaximoDigitos(15);
        v.caja->lngDecimales(2);
        v.caja->Text("1.500,00");
        platform::ScopedMessageRecorder rec;
        v.caja->Enfocar();
        teclear(v.caja->txt(), c.tecleado);
        EXPECT_EQ(v.caja->Text(), c.tecleado);
        v.salir();
        EXPECT_EQ(v.caja->Text(), c.queda);
        if (*c.mensaje) {
            ASSERT_EQ(rec.boxes().size(), 1u);
            EXPECT_NE(rec.boxes()[0].text.find(c.mensaje), std::string::npos) << rec.boxes()[0].text;
            EXPECT_EQ(rec.boxes()[0].title, "Aitorpena");
            // The box takes the focus back for the correction.
            QApplication::processEvents();
            EXPECT_TRUE(v.caja->txt()->hasFocus());
        } else {
            EXPECT_TRUE(rec.boxes().empty());
        }
    }
    platform::setCauseLanguage("C");
}

TEST_F(TextBoxTest, EnterMovesOnWhereTheWindowAsks) {
    VentanaFoco v;
    ASSERT_TRUE(v.activa());
    v.caja->Enfocar();
    QTest::keyClick(v.caja->txt(), Qt::Key_Return);
    EXPECT_TRUE(v.caja->txt()->hasFocus());
    v.EnterComoTab(true);
    QTest::keyClick(v.caja->txt(), Qt::Key_Return);
    EXPECT_TRUE(v.otro->hasFocus());
    EXPECT_EQ(v.caja->Text(), "");
    v.caja->Enfocar();
    platform::ui::enviarTeclaTab();
    EXPECT_TRUE(v.otro->hasFocus());
}

TEST_F(TextBoxTest, AMessageBoxBetweenTwoBoxesLeavesOneFocusColour) {
    // A message box takes the window's focus away; the box the window then focuses gets the
    // focus while the window is inactive, so the box that had it hears nothing: it gives up its
    // colour all the same.
    VentanaFoco v;
    auto* segunda = platform::ui::nombrar(new ctlTextBox(&v), "txtSegunda");
    segunda->setGeometry(0, 80, 120, 24);
    segunda->show();
    ASSERT_TRUE(v.activa());
    v.caja->Enfocar();
    ASSERT_EQ(v.caja->lngBackColor(), kAzul);
    QWidget caja;
    caja.show();
    QApplication::setActiveWindow(&caja);
    QApplication::processEvents();
    segunda->Enfocar();
    EXPECT_EQ(segunda->lngBackColor(), kAzul);
    EXPECT_EQ(v.caja->lngBackColor(), kBlanco);
    caja.close();
    QApplication::setActiveWindow(&v);
    QApplication::processEvents();
    EXPECT_EQ(segunda->lngBackColor(), kAzul);
    EXPECT_EQ(v.caja->lngBackColor(), kBlanco);
}

TEST_F(TextBoxTest, TheLengthLimitsTypingNotTheValueShown) {
    // Twelve digits fill an amount box of 15; grouped for showing they are 16 characters.
    ctlTextBox t;
    t.lngMaxLength(15);
    t.Text("9.999.999.999,99");
    EXPECT_EQ(t.Text(), "9.999.999.999,99");
    EXPECT_EQ(t.intFiltrarTecla('1'), 0);
}

}  // namespace

// A key typed while the input method composes (the caret moved, a stretch selected) and then the
// commit: the commit goes in whole where the caret is, over what is selected.
TEST_F(TextBoxTest, AKeyBetweenTheCompositionAndItsCommitLosesNothing) {
    using Atributo = QInputMethodEvent::Attribute;
    const struct {
        const char* texto;
        int caret;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        const char* queda;
    } casos[] = {
        {"", 0, Qt::Key_Left, Qt::ShiftModifier, "or0ttH)"},    {"", 0, Qt::Key_Left, Qt::NoModifier, "or0ttH)"},
        {"", 0, Qt::Key_End, Qt::ShiftModifier, "or0ttH)"},     {"ab", 0, Qt::Key_Right, Qt::NoModifier, "aor0ttH)b"},
        {"ab", 2, Qt::Key_Left, Qt::ShiftModifier, "aor0ttH)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << "'" << c.texto << "' " << c.caret << " " << c.tecla);
        ctlTextBox t;
        t.strFormato("TEXTO");
        t.strProhibidos("I ");
        t.Text(c.texto);
        t.txt()->setCursorPosition(c.caret);
        QInputMethodEvent previo(QStringLiteral("o r"), {Atributo(QInputMethodEvent::Cursor, 0, 1)});
        QApplication::sendEvent(t.txt(), &previo);
        QTest::keyClick(t.txt(), c.tecla, c.modificadores);
        QInputMethodEvent fin(QString(), {});
        fin.setCommitString(QStringLiteral("or I I0ttH)"));
        QApplication::sendEvent(t.txt(), &fin);
        EXPECT_EQ(t.txt()->text().toStdString(), c.queda);
    }
}
