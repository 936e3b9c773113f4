// Where windows open: wholly on the screen whatever position or size they ask for, centred on
// their owner (or the screen) when they do not place themselves.
#include "platform/ui/Colocacion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/MessageBox.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/QtMessageBox.h"

namespace {

using platform::ui::areaPantalla;
using platform::ui::posicionDentro;

TEST(Colocacion, TheFrameIsMovedTheLeastThatPutsItOnTheScreen) {
    const QRect area(0, 0, 1280, 870);
    struct Caso {
        const char* nombre;
        QRect marco;
        QPoint esperado;
    };
    // Frames with a 4-pixel border and a 28-pixel title bar round the client area.
    const Caso casos[] = {
        {"inside stays", QRect(100, 100, 400, 300), QPoint(104, 128)},
        {"bottom cut (print preview)", QRect(480, 315, 808, 632), QPoint(476, 266)},
        {"low left (backup report)", QRect(2, 499, 600, 420), QPoint(6, 478)},
        {"above and left", QRect(-50, -20, 300, 200), QPoint(4, 28)},
        {"larger than the screen", QRect(300, 300, 1400, 1000), QPoint(4, 28)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QRect cliente = c.marco.adjusted(4, 28, -4, -4);
        EXPECT_EQ(posicionDentro(area, cliente, c.marco), c.esperado);
    }
}

struct ColocacionVentanas : ::testing::Test {
    void SetUp() override {
        platform::ui::ensureApplication();
        area = areaPantalla(nullptr);
        ASSERT_FALSE(area.isEmpty());
    }
    static void mostrar(QWidget& w) {
        w.show();
        QApplication::processEvents();
    }
    bool enPantalla(const QWidget& w) const { return area.contains(w.frameGeometry()); }
    QRect area;
};

TEST_F(ColocacionVentanas, WindowsOpenCentredAndWhollyOnTheScreen) {
    QWidget propietario;
    propietario.resize(area.width() / 2, area.height() / 2);
    propietario.move(area.x() + 10, area.y() + 10);
    mostrar(propietario);

    // Not placed by itself: centred on its owner.
    QWidget hija(&propietario, Qt::Window);
    hija.resize(200, 100);
    mostrar(hija);
    EXPECT_EQ(hija.frameGeometry().center(), propietario.frameGeometry().center());

    // A dialogue likewise, and one without an owner on the screen.
    QDialog dialogo(&propietario);
    dialogo.resize(120, 80);
    mostrar(dialogo);
    EXPECT_EQ(dialogo.frameGeometry().center(), propietario.frameGeometry().center());
    QWidget sola;
    sola.resize(300, 200);
    mostrar(sola);
    EXPECT_LE((sola.frameGeometry().center() - area.center()).manhattanLength(), 2);

    // Placed partly off the screen: moved onto it.
    QWidget baja;
    baja.resize(area.width() / 2, area.height() / 2);
    baja.move(area.right() - area.width() / 4, area.bottom() - area.height() / 4);
    mostrar(baja);
    EXPECT_TRUE(enPantalla(baja)) << baja.frameGeometry().x() << "," << baja.frameGeometry().y();

    // As large as the screen or larger: its top left corner on it.
    QWidget grande;
    grande.resize(area.width() + 100, area.height() + 100);
    grande.move(area.x() + 50, area.y() + 50);
    mostrar(grande);
    EXPECT_EQ(grande.frameGeometry().topLeft(), area.topLeft());

    // Centred on the screen a little lower, as the list's windows are, and still on it.
    QWidget centrada;
    centrada.resize(200, area.height() - 10);
    platform::ui::centrarEnPantalla(&centrada, 150);
    mostrar(centrada);
    EXPECT_TRUE(enPantalla(centrada));
}

// A message box opens centred on the window it belongs to: the active window, a frameless
// start-up window centred on the screen, or the MDI child in which the user types; Escape
// closes it.
TEST_F(ColocacionVentanas, AMessageBoxOpensCentredOnTheWindowItBelongsTo) {
    auto previo = platform::ui::installQtMessageBox();
    auto activar = [](QWidget& w) {
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, 3000));
    };
    // The box's frame centre, the box then answered with Escape.
    auto centroDeLaCaja = [] {
        QPoint centro;
        QTimer::singleShot(0, [&] {
            QWidget* caja = QApplication::activeModalWidget();
            if (!caja) return;
            centro = caja->frameGeometry().center();
            QTest::keyClick(caja, Qt::Key_Escape);
        });
        EXPECT_EQ(platform::MsgBox("Ya existe un declarante con ese NIF.", platform::Buttons::OK,
                                   platform::Icon::Information, "Pago Fraccionado"),
                  platform::Answer::OK);
        return centro;
    };
    auto cerca = [](QPoint a, QPoint b) {
        return (a - b).manhattanLength() <= 4
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << a.x() << "," << a.y() << " against " << b.x() << "," << b.y();
    };

    QWidget ventana;
    ventana.resize(area.width() / 2, area.height() / 2);
    ventana.move(area.x() + 20, area.y() + 40);
    mostrar(ventana);
    activar(ventana);
    EXPECT_TRUE(cerca(centroDeLaCaja(), ventana.frameGeometry().center()));
    ventana.hide();

    // As the start-up window stands while the program starts.
    QWidget inicio(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    inicio.setFixedSize(288, 371);
    platform::ui::centrarEnPantalla(&inicio);
    mostrar(inicio);
    activar(inicio);
    EXPECT_TRUE(cerca(inicio.geometry().center(), area.center()));
    EXPECT_TRUE(cerca(centroDeLaCaja(), inicio.geometry().center()));
    inicio.hide();

    QMainWindow principal;
    auto* mdi = new QMdiArea;
    principal.setCentralWidget(mdi);
    principal.resize(area.width() - 40, area.height() - 60);
    principal.move(area.topLeft());
    auto* hijo = mdi->addSubWindow(new QLineEdit);
    hijo->setGeometry(0, 0, 300, 200);
    mostrar(principal);
    hijo->show();
    activar(principal);
    hijo->widget()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(cerca(centroDeLaCaja(), QRect(hijo->mapToGlobal(QPoint(0, 0)), hijo->size()).center()));
    platform::setMessageBoxService(previo);
}

}  // namespace
