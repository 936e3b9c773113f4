/*
 * Drives the Qt dialogs, forms, captions, icon and wait cursor through a real QApplication and
 * checks what a user would see. A modal call blocks its caller, so a dialog test first queues a
 * lambda with whenModal and then opens the box; the lambda runs inside the box's event loop,
 * copies out what it needs and closes it, and the checks follow once the call returns. The message
 * box service, the program's title and the language of the button texts outlive a single box, so
 * the tests that change them put them back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "platform/App.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/AjusteRotulos.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Iconos.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/QtMessageBox.h"
#include "platform/ui/TextosQt.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowShot.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Sends MsgBox through the Qt message box for the length of one test; SetUp keeps the service it
// replaces and TearDown reinstates it.
struct QtUiTest : ::testing::Test {
    void SetUp() override {
        // Comes first because Qt widgets cannot be created before a QApplication exists.
        ui::ensureApplication();
        previous = ui::installQtMessageBox();
    }
    void TearDown() override { setMessageBoxService(previous); }

    // Runs f on the modal window that the next call opens.
    template <class F>
    void whenModal(F f) {
        // A zero timer fires once an event loop runs, which here is the loop of the modal window,
        // so whenModal must be called before the call that blocks. The functor is copied because
        // whenModal has returned by then; locals it captures by reference must still be alive
        // while the box is open.
        QTimer::singleShot(0, [f] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            f(w);
        });
    }
    std::shared_ptr<MessageBoxService> previous;
};

TEST_F(QtUiTest, MessageBoxShowsWhatItIsGivenAndIsAnswered) {
    // Filled in by the lambda while the box is open and checked after MsgBox returns.
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool defaultIsNo = false;
    whenModal([&](QWidget* w) {
        auto* mb = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(mb, nullptr);
        title = mb->windowTitle();
        text = mb->text();
        icon = mb->icon();
        buttons = static_cast<int>(mb->buttons().size());
        // The last argument of MsgBox, 2, picks the second of Yes, No and Cancel, so the default
        // must be No.
        defaultIsNo = mb->defaultButton() == mb->button(QMessageBox::No);
        mb->button(QMessageBox::No)->click();
    });
    Answer a = MsgBox("¿Borrar <todo>?\r\nNo se puede deshacer.\rCampo: NIF", Buttons::YesNoCancel, Icon::Question,
                      "Borrar", 2);
    EXPECT_EQ(a, Answer::No);
    EXPECT_EQ(title.toStdString(), "Borrar");
    EXPECT_EQ(text.toStdString(), "¿Borrar <todo>?\nNo se puede deshacer.\nCampo: NIF");  // a lone CR breaks too
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttons, 3);
    EXPECT_TRUE(defaultIsNo);

    // No title: the program's; Escape answers Cancel.
    std::string saved = App::instance().title();
    App::instance().title("Pago Fraccionado");
    whenModal([&](QWidget* w) {
        title = w->windowTitle();
        // sendEvent delivers the key directly and at once, so the test does not depend on the box
        // having the keyboard focus.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &esc);
    });
    EXPECT_EQ(MsgBox("Reintentar", Buttons::RetryCancel, Icon::Exclamation), Answer::Cancel);
    EXPECT_EQ(title.toStdString(), "Pago Fraccionado");
    App::instance().title(saved);
}

// Each round opens a Yes/No box and an OK/Cancel box and gathers their four labels in one list.
// The third round repeats the first, to show that the Spanish texts return after the Basque ones.
TEST_F(QtUiTest, StandardButtonsSpeakTheProgramsLanguage) {
    // Qt's Spanish translations, Basque texts of the suite's own, and back to Spanish.
    for (auto [idioma, si, no, aceptar, cancelar] :
         {std::tuple{"C", "Sí", "No", "Aceptar", "Cancelar"}, std::tuple{"E", "Bai", "Ez", "Ados", "Utzi"},
          std::tuple{"C", "Sí", "No", "Aceptar", "Cancelar"}}) {
        SCOPED_TRACE(idioma);
        ASSERT_TRUE(ui::idiomaTextosQt(idioma));
        std::vector<std::string> textos;
        auto leer = [&](QWidget* w) {
            auto* mb = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(mb, nullptr);
            // The ampersand marks the shortcut letter and is no part of the label being compared.
            for (QAbstractButton* b : mb->buttons()) textos.push_back(b->text().remove('&').toStdString());
            // Serves both boxes: the Yes/No one is closed with No, while the OK/Cancel one has no
            // such button and is closed with Cancel.
            mb->button(mb->buttons().size() == 2 && mb->button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Cancel)
                ->click();
        };
        whenModal(leer);
        MsgBox("¿Borrar?", Buttons::YesNo, Icon::Question, "Borrar");
        whenModal(leer);
        MsgBox("Seguir", Buttons::OKCancel, Icon::Information, "Seguir");
        // The order of buttons depends on the desktop style, so both lists are sorted before they
        // are compared.
        std::sort(textos.begin(), textos.end());
        std::vector<std::string> esperados = {si, no, aceptar, cancelar};
        std::sort(esperados.begin(), esperados.end());
        EXPECT_EQ(textos, esperados);
    }
}

// A box whose text is in a window's own language (one opened before a language switch) has its
// buttons in that language too, whatever the program's.
TEST_F(QtUiTest, ABoxInAWindowsLanguageHasItsButtonsInIt) {
    for (auto [programa, caja, si, no] :
         {std::tuple{"C", "E", "Bai", "Ez"}, std::tuple{"E", "C", "Sí", "No"}, std::tuple{"E", "E", "Bai", "Ez"}}) {
        SCOPED_TRACE(std::string(programa) + caja);
        ASSERT_TRUE(ui::idiomaTextosQt(programa));
        std::vector<std::string> textos;
        whenModal([&](QWidget* w) {
            auto* mb = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(mb, nullptr);
            for (QAbstractButton* b : mb->buttons()) textos.push_back(b->text().remove('&').toStdString());
            mb->button(QMessageBox::No)->click();
        });
        // The last argument is the box's own language and must win over the program's: with the
        // program in C and the box in E, the labels are Bai and Ez.
        EXPECT_EQ(MsgBox("¿Borrar?", Buttons::YesNo, Icon::Question, "Borrar", 2, caja), Answer::No);
        std::sort(textos.begin(), textos.end());
        std::vector<std::string> esperados = {si, no};
        std::sort(esperados.begin(), esperados.end());
        EXPECT_EQ(textos, esperados);
    }
    // The language holds for the whole process, so Spanish is set again for the tests that follow.
    ASSERT_TRUE(ui::idiomaTextosQt("C"));
}

TEST_F(QtUiTest, AMessageBoxIsWideEnoughForItsTitle) {
    const QString titulo = "Obtener fichero para presentar por Internet";
    int ancho = 0;
    whenModal([&](QWidget* w) {
        ancho = w->width();
        qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    MsgBox("Error 53", Buttons::OK, Icon::Information, titulo.toStdString());
    EXPECT_GE(ancho, ui::anchoParaTitulo(titulo));
    // The width for a title must exceed that of its bare text, since a title bar holds more than
    // the text.
    EXPECT_GT(ui::anchoParaTitulo(titulo), QFontMetrics(QApplication::font()).horizontalAdvance(titulo));
}

// A line with a path that fits the screen is shown whole; on a line too long for it the path
// is not broken at its slashes, and the line breaks between words.
TEST_F(QtUiTest, AMessageBoxKeepsItsPathsWhole) {
    const QString ruta = "/home/ana/Copias 2012/Copia Seguridad 130 2012.ZIP";
    const QString corta = "Copia hecha en " + ruta;
    const QString larga =
        "Se han copiado los ficheros de la carpeta de trabajo y la base de datos del programa en " +
        QString("la carpeta /home/usuario/Documentos/Declaraciones/Copias en un fichero comprimido ").repeated(3);
    struct Visto {
        QString texto;
        int ancho = 0;
    };
    // Shows one text in a box and returns the text and label width it had while open.
    auto mostrar = [&](const QString& texto) {
        Visto v;
        whenModal([&](QWidget* w) {
            auto* mb = qobject_cast<QMessageBox*>(w);
            // The object name Qt itself gives to the label holding the text of a QMessageBox.
            auto* etiqueta = mb->findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(etiqueta, nullptr);
            v.texto = mb->text();
            v.ancho = etiqueta->width();
            mb->button(QMessageBox::Ok)->click();
        });
        MsgBox(texto.toStdString(), Buttons::OK, Icon::Information, "Copia de seguridad");
        return v;
    };
    const QFontMetrics medida(QApplication::font());
    // The path fits on the screen, so the text must come back without any added characters.
    const Visto entera = mostrar("Copia hecha.\n" + corta);
    EXPECT_EQ(entera.texto, "Copia hecha.\n" + corta);
    EXPECT_GE(entera.ancho, medida.horizontalAdvance(corta));

    const Visto partida = mostrar(larga);
    // U+2060 is the word joiner, which has no width and forbids a line break where it stands.
    // Taking the joiners out must give back the original text, so nothing else was changed.
    EXPECT_EQ(QString(partida.texto).remove(QChar(0x2060)), larga);
    EXPECT_TRUE(
        partida.texto.contains(QString("/\u2060home/\u2060usuario/\u2060Documentos/\u2060Declaraciones/\u2060Copias")));
    EXPECT_GE(partida.ancho, medida.horizontalAdvance("/home/usuario/Documentos/Declaraciones/Copias"));

    // A date is no path: its box is laid out as before.
    EXPECT_EQ(mostrar("Presentada el 10/07/2012.").texto, "Presentada el 10/07/2012.");
}

// The short caption starts 40 pixels wide at x 10 and may grow until its neighbour at 200. The one
// at 250 ends at 350 in a window 300 wide and must come inside without being cut. The paragraph
// may grow downwards from 100 until the caption at 170.
TEST_F(QtUiTest, CaptionsTakeTheFreeRoomBesideThemAndNoMore) {
    QWidget w;
    w.resize(300, 200);
    auto* corta = new QLabel("Nº de requerimiento", &w);
    corta->setGeometry(10, 10, 40, 18);
    auto* vecina = new QLabel("Ejercicio", &w);
    vecina->setGeometry(200, 10, 80, 18);
    auto* fuera = new QLabel("Piso", &w);  // laid out past the window's edge
    fuera->setGeometry(250, 60, 100, 18);
    auto* parrafo = new QLabel("Quien suscribe, cuyos datos se han consignado, interpone recurso contra el acto", &w);
    parrafo->setWordWrap(true);
    parrafo->setGeometry(10, 100, 200, 18);
    auto* debajo = new QLabel("Descripción", &w);
    debajo->setGeometry(10, 170, 200, 18);
    w.show();
    ui::ajustarRotulos(w);
    EXPECT_GE(corta->width(), corta->sizeHint().width());
    // QRect's right() is the last pixel inside the rectangle, so being less than the neighbour's x
    // means that the two do not overlap.
    EXPECT_LT(corta->geometry().right(), vecina->x());
    EXPECT_LE(fuera->geometry().right(), w.width());
    EXPECT_GE(fuera->width(), fuera->sizeHint().width());
    EXPECT_GE(parrafo->height(), parrafo->heightForWidth(parrafo->width()));
    EXPECT_LT(parrafo->geometry().bottom(), debajo->y());
}

TEST_F(QtUiTest, InputBoxAnswered) {
    whenModal([](QWidget* w) {
        auto* d = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->labelText().toStdString(), "Clave:");
        EXPECT_EQ(d->textValue().toStdString(), "uno");
        d->setTextValue("dos");
        d->accept();
    });
    // Starts as true so that the false expected below proves that InputBox wrote it.
    bool cancelled = true;
    EXPECT_EQ(ui::InputBox("Clave:", "Copia", "uno", &cancelled), "dos");
    EXPECT_FALSE(cancelled);
    whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    // Cancelling gives an empty string and not the initial "uno"; the flag tells it from an empty
    // answer.
    EXPECT_EQ(ui::InputBox("Clave:", "Copia", "uno", &cancelled), "");
    EXPECT_TRUE(cancelled);
}

TEST_F(QtUiTest, TwipsGeometryAndWindowPicture) {
    // There are 15 twips to a pixel and the result is rounded: 1000 / 15 is 66.7, hence 67.
    EXPECT_EQ(ui::twipsToPixels(1500), 100);
    EXPECT_EQ(ui::twipsToPixels(1000), 67);
    EXPECT_EQ(ui::pixelsToTwips(20), 300);

    ui::Formulario f;
    auto* lbl = ui::nombrar(new QLabel("Hola", &f), "lblHola");
    f.form().Width(6000);
    f.form().Height(3000);
    // Controls are found whatever the case of the name: it was given as lblHola.
    auto c = f.form().find("LBLHOLA");
    // 1000 twips place the label at pixel 67, which would convert back to 1005. Reading 1000 again
    // therefore needs the value that was set, until the label is moved to pixel 10, which reads as
    // 150.
    c->Left(1000);
    c->Width(2000);
    EXPECT_EQ(lbl->x(), 67);
    EXPECT_EQ(c->Left(), 1000);  // read back as set
    lbl->move(10, 0);            // moved by other means: the pixels count
    EXPECT_EQ(c->Left(), 150);
    EXPECT_EQ(f.width(), 400);
    EXPECT_FALSE(f.MDIChild());
    EXPECT_TRUE(ui::Formulario(nullptr, true).MDIChild());

    platform::testing::TestDir dir;
    std::string png = dir / "ventana.png";
    ASSERT_TRUE(ui::saveWindowPng(f, png));
    std::ifstream in(png, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // A PNG file starts with one non-text byte followed by these three letters, hence the offset
    // of 1.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

// The suite's icon offers its five sides, each drawn as the picture of that side; a size between
// two is the larger scaled down, a larger one is not blown up, and the disabled icon is paler.
TEST_F(QtUiTest, TheSuitesIconAtEachSize) {
    const QIcon& icono = ui::iconoSuite();
    // The comparison of lists counts order too, so the sizes must be offered from smallest to
    // largest.
    QList<QSize> lados;
    for (int l : {16, 24, 32, 48, 64}) lados.append(QSize(l, l));
    EXPECT_EQ(icono.availableSizes(), lados);
    EXPECT_EQ(icono.pixmap(QSize(32, 32)).toImage(), ui::imagenSuite(32).toImage());
    struct Caso {
        // Side asked for and side obtained: 20 lies between 16 and 24 and is met exactly, while
        // 100 stops at the largest picture, 64.
        int pedido, obtenido;
    } casos[] = {{16, 16}, {20, 20}, {64, 64}, {100, 64}};
    for (const Caso& c : casos)
        EXPECT_EQ(icono.pixmap(QSize(c.pedido, c.pedido)).size(), QSize(c.obtenido, c.obtenido));
    EXPECT_NE(icono.pixmap(QSize(32, 32), QIcon::Disabled).toImage(), ui::imagenSuite(32).toImage());
    EXPECT_EQ(icono.pixmap(QSize(32, 32), QIcon::Disabled).size(), QSize(32, 32));
}

// Two guards are alive at once and both end with the inner block. Qt keeps override cursors on a
// stack, so a null cursor afterwards shows that each one set was also taken off.
TEST_F(QtUiTest, HourglassNests) {
    {
        ui::ScopedHourglass a;
        ui::ScopedHourglass b;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
