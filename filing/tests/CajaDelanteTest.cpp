// On a real X server with a window manager (scripts/en-xvfb; skipped on any other platform): a
// message box or a modal window shown while a progress window of a run is up comes in front of
// it, as the screen shows them, and takes the keyboard (a key typed through the server answers
// the box).
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "filing/ui/F_AVANCE.h"
#include "filing/ui/frmProgreso.h"
#include "platform/MessageBox.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/QtMessageBox.h"

namespace {

// The share of the window's pixels that the screen shows as the window draws them.
double parteVisible(QWidget& p_Ventana) {
    const QImage propia = p_Ventana.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origen = p_Ventana.mapToGlobal(QPoint(0, 0));
    const QImage pantalla = QGuiApplication::primaryScreen()
                                ->grabWindow(0, origen.x(), origen.y(), propia.width(), propia.height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    if (pantalla.size() != propia.size()) return 0;
    long iguales = 0;
    for (int y = 0; y < propia.height(); ++y)
        for (int x = 0; x < propia.width(); ++x) iguales += propia.pixel(x, y) == pantalla.pixel(x, y);
    return double(iguales) / (double(propia.width()) * propia.height());
}

// What the modal window showed once it was up: whether it had the keyboard and how much of it
// the screen showed.
struct Visto {
    bool teclado = false;
    double visible = 0;
    bool aparecio = false;
};

// Runs p_Mostrar (which returns when its modal window closes); once that window is up, looks at
// it and types Escape through the X server. A window still up a while later is closed.
Visto mirarModal(const std::function<void()>& p_Mostrar) {
    Visto visto;
    QTimer reloj;
    int vueltas = 0;
    bool mirando = false;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ++vueltas;
        if (!modal || mirando) return;
        mirando = true;
        struct Fin {
            bool& b;
            ~Fin() { b = false; }
        } fin{mirando};
        if (!visto.aparecio) {
            // Time for the window manager to map, stack and focus it.
            if (!QTest::qWaitForWindowExposed(modal, 3000)) return;
            QTest::qWait(400);
            visto.aparecio = true;
            visto.teclado = QApplication::activeWindow() == modal;
            visto.visible = parteVisible(*modal);
            std::system("xdotool key Escape");
            vueltas = 0;
            return;
        }
        if (vueltas > 30) modal->close();
    });
    reloj.start(100);
    p_Mostrar();
    reloj.stop();
    return visto;
}

class CajaDelante : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ui::ensureApplication();
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a real X server (scripts/en-xvfb)";
        anterior = platform::ui::installQtMessageBox();
    }
    void TearDown() override {
        if (anterior) platform::setMessageBoxService(anterior);
    }
    std::shared_ptr<platform::MessageBoxService> anterior;
};

// The progress window as a run shows it over the program's main window, and the other one of
// its family; the main window has the keyboard again, as after the user clicks it.
std::unique_ptr<QWidget> progresoDeUnaPresentacion(QWidget& p_Principal, bool p_booAvance) {
    p_Principal.setWindowTitle("Pago Fraccionado");
    p_Principal.resize(900, 700);
    p_Principal.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&p_Principal, 5000));
    std::unique_ptr<QWidget> progreso;
    if (p_booAvance) {
        auto v = std::make_unique<filing::ui::F_AVANCE>();
        v->strTitulo("Presentación de declaraciones");
        v->Show();
        progreso = std::move(v);
    } else {
        auto v = std::make_unique<filing::ui::frmProgreso>();
        v->strTitulo("Presentación de declaraciones");
        v->Show();
        progreso = std::move(v);
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(progreso.get(), 5000));
    p_Principal.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&p_Principal, 5000));
    QTest::qWait(300);
    return progreso;
}

TEST_F(CajaDelante, ABoxDuringARunComesInFrontOfTheProgressWindowAndTakesTheKeyboard) {
    for (bool avance : {false, true}) {
        SCOPED_TRACE(avance ? "F_AVANCE" : "frmProgreso");
        QWidget principal;
        std::unique_ptr<QWidget> progreso = progresoDeUnaPresentacion(principal, avance);
        platform::Answer respuesta = platform::Answer::OK;
        Visto visto = mirarModal([&] {
            respuesta = platform::MsgBox(
                "El importe a ingresar supera el máximo que admite la carta de pago (99.999.999,99 euros).",
                platform::Buttons::OKCancel, platform::Icon::Exclamation, "Tirvalako Foru Aldundia");
        });
        ASSERT_TRUE(visto.aparecio);
        EXPECT_TRUE(visto.teclado);
        EXPECT_GT(visto.visible, 0.99);
        // Escape typed at the keyboard reached the box.
        EXPECT_EQ(respuesta, platform::Answer::Cancel);
        EXPECT_TRUE(progreso->isVisible());
    }
}

TEST_F(CajaDelante, AModalWindowDuringARunComesInFrontOfTheProgressWindow) {
    QWidget principal;
    std::unique_ptr<QWidget> progreso = progresoDeUnaPresentacion(principal, false);
    platform::ui::Formulario ventana;
    ventana.setWindowTitle("Aviso");
    ventana.resize(progreso->size() * 3 / 2);
    auto* boton = new QPushButton("Cerrar", &ventana);
    boton->setGeometry(10, 10, 120, 30);
    QObject::connect(boton, &QPushButton::clicked, &ventana, &QWidget::close);
    // Escape reaches the window only when it has the keyboard.
    struct Escape : QObject {
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
                pulsada = true;
                static_cast<QWidget*>(o)->close();
            }
            return false;
        }
        bool pulsada = false;
    } escape;
    ventana.installEventFilter(&escape);
    boton->installEventFilter(&escape);
    Visto visto = mirarModal([&] { platform::ui::mostrarModal(ventana); });
    ASSERT_TRUE(visto.aparecio);
    EXPECT_TRUE(visto.teclado);
    EXPECT_GT(visto.visible, 0.99);
    EXPECT_TRUE(escape.pulsada);
}

}  // namespace
