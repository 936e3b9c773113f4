#pragma once
// The record classes' environment with the screens manager loaded and a plain MDI host for the
// windows under test, which the tests show as its children; pictures go to build/screens/.
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "main/returns/tests/Entorno.h"
#include "main/startup/clsGestorRed.h"
#include "platform/App.h"
#include "platform/tests/Teclado.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/WindowShot.h"
#include "screens/clsGestorPantallas.h"

namespace returns::testing {

class EntornoVentanas : public Entorno {
protected:
    void SetUp() override {
        platform::ui::ensureApplication();
        Entorno::SetUp();
        Z::gobjGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        ASSERT_TRUE(Z::gobjGestorPantallas->booCargarGestorPantallas(*Z::gobjBDLectura));
        anfitrion = std::make_unique<QMdiArea>();
        anfitrion->resize(900, 640);
        anfitrion->show();
    }

    // Shows the window as a child of the host; the frame is not deleted when it closes, so the
    // test reads the window's fields afterwards.
    QMdiSubWindow* hijo(QWidget* ventana) {
        auto* marco = new QMdiSubWindow;
        marco->setAttribute(Qt::WA_DeleteOnClose, false);
        marco->setWidget(ventana);
        anfitrion->addSubWindow(marco);
        marco->show();
        anfitrion->setActiveSubWindow(marco);
        QApplication::setActiveWindow(anfitrion.get());
        QApplication::processEvents();
        return marco;
    }

    // Types into a box of the window's txt array, as a Spanish keyboard gives the characters, and
    // moves the focus to another, as the user does.
    template <class V>
    static void teclear(V& v, int caja, const QString& texto, int siguiente) {
        QLineEdit* e = v.txt[caja]->txt();
        e->setFocus();
        QApplication::processEvents();
        e->selectAll();
        platform::testing::teclearComoTeclado(e, texto);
        v.txt[siguiente]->txt()->setFocus();
        QApplication::processEvents();
    }

    // A workstation registered in the test folder's users folder and connected shared to the
    // network database.
    std::shared_ptr<startup::clsGestorRed> puesto(const std::string& p_strRed) {
        auto r = std::make_shared<startup::clsGestorRed>();
        std::string usuarios = dir / "_Usuarios";
        EXPECT_TRUE(r->booInicializar(usuarios));
        r->strBD_RED(p_strRed);
        EXPECT_TRUE(r->booConectarAccesoCompartido());
        return r;
    }

    // The program folder "programa" in the test folder with a copy of the program database, the
    // test folder as the working folder, and this workstation on a copy of the network
    // database; the program's folder is put back at TearDown.
    void carpetaPrograma() {
        std::filesystem::create_directories(carpeta);
        std::filesystem::copy_file(programa, carpeta + "/ZEPRAR11.MDB");
        carpetaAnterior = platform::App::instance().path();
        platform::App::instance().path(carpeta);
        Z::gstrCarpetaTrabajo = dir.path();
        std::filesystem::copy_file(std::string(ZEPRA_APP_DIR) + "/VAVUZI11.DID", red);
        Z::gobjGestorRed = EntornoVentanas::puesto(red);
    }

    // ZEPRA_CARPETA_CAPTURAS names another folder (the run on a real X server uses one of its
    // own, where each window is also taken from the screen with the window manager's frame).
    static void foto(QWidget& ventana, const std::string& nombre) {
        const char* otra = std::getenv("ZEPRA_CARPETA_CAPTURAS");
        const auto carpeta = otra && *otra ? std::filesystem::path(otra)
                                           : std::filesystem::path(ZEPRA_APP_DIR).parent_path() / "screens";
        std::filesystem::create_directories(carpeta);
        EXPECT_TRUE(platform::ui::saveWindowPng(ventana, (carpeta / nombre).string()));
        if (QGuiApplication::platformName() == "xcb") enPantalla(ventana, nombre);
        if (QGuiApplication::platformName() == "xcb" && ventana.isWindow()) {
            // The screen shows the window once the server has exposed and drawn it.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&ventana, 2000)) << nombre;
            QTest::qWait(150);
            const QRect marco = ventana.frameGeometry();
            QScreen* pantalla = ventana.screen();
            const QPixmap p = pantalla->grabWindow(0, marco.x(), marco.y(), marco.width(), marco.height());
            std::string conMarco = nombre;
            conMarco.insert(conMarco.rfind('.'), "-marco");
            EXPECT_TRUE(p.save(QString::fromStdString((carpeta / conMarco).string()), "PNG"));
        }
    }

    // The window's top-level window lies wholly on the screen with its window manager's frame,
    // and a child window (an MDI child) wholly inside its area.
    static void enPantalla(QWidget& ventana, const std::string& nombre) {
        QWidget* arriba = ventana.window();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(arriba, 2000)) << nombre;
        // The window manager frames a window a moment after it is shown.
        if (!(arriba->windowFlags() & Qt::FramelessWindowHint) && arriba->windowType() != Qt::SplashScreen)
            [[maybe_unused]]
            const bool enmarcada =
                QTest::qWaitFor([&] { return !arriba->windowHandle()->frameMargins().isNull(); }, 2000);
        // It places the framed window a moment later still: wait for that, up to a limit.
        const QRect pantalla = arriba->screen()->availableGeometry();
        [[maybe_unused]] const bool colocada =
            QTest::qWaitFor([&] { return pantalla.contains(arriba->frameGeometry()); }, 2000);
        const QRect marco = arriba->frameGeometry();
        auto texto = [](const QRect& r) {
            return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                   std::to_string(r.height());
        };
        EXPECT_TRUE(pantalla.contains(marco))
            << nombre << ": the frame " << texto(marco) << " is not on the screen " << texto(pantalla);
        for (QWidget* w = &ventana; w && w != arriba; w = w->parentWidget())
            if (auto* hijo = qobject_cast<QMdiSubWindow*>(w); hijo && hijo->mdiArea() && !hijo->isMaximized()) {
                const QRect area = hijo->mdiArea()->viewport()->rect();
                EXPECT_TRUE(area.contains(hijo->geometry()))
                    << nombre << ": the child " << texto(hijo->geometry()) << " is not inside its area " << texto(area);
            }
    }

    void TearDown() override {
        if (carpetaAnterior) platform::App::instance().path(*carpetaAnterior);
        anfitrion.reset();
        Entorno::TearDown();
    }

    std::unique_ptr<QMdiArea> anfitrion;
    std::string carpeta = dir / "programa";
    std::string red = dir / "VAVUZI11.DID";
    std::optional<std::string> carpetaAnterior;
};

}  // namespace returns::testing
