// The documents' step windows on a real X server with a window manager (scripts/en-xvfb;
// skipped elsewhere): what the window manager is told they offer, read with xprop as the
// manager reads it, a step minimized and brought back, and a close by the window manager
// (Alt+F4) of a step the user typed in.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "attached/PRINCIPAL.h"
#include "attached/clsRecurso.h"
#include "attached/clsRequerimiento.h"
#include "attached/tests/EntornoDA.h"
#include "attached/ui/F_ALEG_DOCU.h"
#include "attached/ui/F_PERSONAS.h"
#include "attached/ui/F_SOL_SUSPENSION.h"
#include "attached/ui/VentanaCabecera.h"
#include "attached/ui/VentanaPrincipalDA.h"
#include "attached/ui/VentanasQtDA.h"
#include "platform/ui/QtApp.h"

namespace {

using attached::testing::EntornoDA;
namespace ui = attached::ui;

// What a command prints.
std::string salida(const std::string& p_orden) {
    std::string r;
    std::unique_ptr<FILE, int (*)(FILE*)> tubo(popen(p_orden.c_str(), "r"), pclose);
    if (!tubo) return r;
    std::array<char, 512> trozo{};
    while (fgets(trozo.data(), trozo.size(), tubo.get())) r += trozo.data();
    return r;
}

class PasosConMarco : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ui::ensureApplication();
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs a real X server with a window manager (scripts/en-xvfb)";
        for (const char* programa : {"xprop", "xdotool"})
            if (std::system((std::string("command -v ") + programa + " >/dev/null 2>&1").c_str()) != 0)
                GTEST_SKIP() << programa << " is not installed";
        ui::instalarVentanasDAQt();
    }
    void iniciar(attached::clsDocumentoAdjunto& doc) {
        doc.strBDProgramaAyuda(e.programa);
        doc.strBDEscrituraPA(e.trabajo);
        ASSERT_TRUE(attached::PRINCIPAL::Inicializar(false, doc.convenio().strCodigo, "C", doc));
    }
    // The window shown, managed by the window manager (which then says what it allows) and active.
    static std::string mostrado(QWidget& w) {
        w.show();
        const std::string orden =
            "xprop -id " + std::to_string(w.winId()) + " _NET_WM_ALLOWED_ACTIONS _MOTIF_WM_HINTS WM_NORMAL_HINTS 2>&1";
        std::string hints;
        (void)QTest::qWaitFor(
            [&] {
                hints = salida(orden);
                return hints.find("_NET_WM_ACTION_CLOSE") != std::string::npos;
            },
            10000);
        w.activateWindow();
        (void)QTest::qWaitForWindowActive(&w, 5000);
        return hints;
    }
    static void altF4() { EXPECT_EQ(std::system("xdotool key --delay 100 alt+F4"), 0); }

    EntornoDA e;
};

// Every step window asks for a close box only: the window manager is told (Motif hints) that it
// neither minimizes nor maximizes, and its one size, so that it allows no maximizing. (openbox
// keeps minimizing for every dialog whatever the hints say: the next test minimizes a step.)
TEST_F(PasosConMarco, TheStepsOfferNeitherMinimizeNorMaximize) {
    attached::clsRecurso recurso;
    iniciar(recurso);
    attached::clsRequerimiento doc;
    iniciar(doc);
    struct Paso {
        const char* nombre;
        std::function<std::unique_ptr<QWidget>()> crear;
    };
    const Paso pasos[] = {
        {"header",
         [&] {
             auto c = std::make_unique<ui::F_CAB_REQ>();
             c->Inicializar(doc, "C", "130", true);
             return std::unique_ptr<QWidget>(std::move(c));
         }},
        {"persons",
         [&] {
             auto p = std::make_unique<ui::F_PERSONAS>();
             p->Inicializar(doc, "CONTESTACION", "C", true, "PERSONA_CONTRIBUYENTE_REQ", "PERSONA_REPRESENTANTE_REQ",
                            "CONTESTACION_REQUERIMIENTO", "F_REQ_PERSONAS", "CONT_CON_", "CONT_REP_", false,
                            vb::Collection::New(), vb::Collection::New());
             return std::unique_ptr<QWidget>(std::move(p));
         }},
        {"allegations", [] { return std::unique_ptr<QWidget>(std::make_unique<ui::F_ALEG_DOCU>()); }},
        {"suspension",
         [&] {
             auto s = std::make_unique<ui::F_SOL_SUSPENSION>();
             s->Inicializar(recurso, "C", true);
             return std::unique_ptr<QWidget>(std::move(s));
         }},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        std::unique_ptr<QWidget> w = p.crear();
        const std::string hints = mostrado(*w);
        EXPECT_NE(hints.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << hints;
        EXPECT_EQ(hints.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << hints;
        // Flags, then functions: move, resize and close (0x26), neither minimize (0x8) nor
        // maximize (0x10).
        const auto motif = hints.find("_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = ");
        ASSERT_NE(motif, std::string::npos) << hints;
        const unsigned long funciones = std::stoul(hints.substr(hints.find(", ", motif) + 2), nullptr, 16);
        EXPECT_EQ(funciones & 0x38, 0x20u) << hints;
        const std::string tamaño = std::to_string(w->width()) + " by " + std::to_string(w->height());
        EXPECT_NE(hints.find("minimum size: " + tamaño), std::string::npos) << hints;
        EXPECT_NE(hints.find("maximum size: " + tamaño), std::string::npos) << hints;
        w->close();
    }
    EXPECT_TRUE(e.cajas().empty()) << ::testing::PrintToString(e.cajas());
}

// The header step opened from its document's window, as the user does, typed in and minimized by
// the window manager: it comes straight back in front with what was typed, takes the keys, and
// stays open until its own Cancel, and so does the document's window.
TEST_F(PasosConMarco, AMinimizedStepKeepsWhatWasTyped) {
    attached::clsRequerimiento doc;
    iniciar(doc);
    ui::F_REQUER v;
    v.Inicializar(doc, vb::Collection::New(), vb::Collection::New(), "C", "130");
    bool cancelada = false, documentoAbierto = false;
    std::string trasVolver;
    QTimer::singleShot(0, [&] {
        mostrado(v);
        QTimer::singleShot(0, [&] {
            ui::VentanaCabecera* c = nullptr;
            (void)QTest::qWaitFor(
                [&] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* h = dynamic_cast<ui::VentanaCabecera*>(w); h && h->isVisible()) c = h;
                    return c != nullptr;
                },
                5000);
            ASSERT_NE(c, nullptr);
            // Opened modally from its document's window, it allows no maximizing either.
            const std::string hints = mostrado(*c);
            EXPECT_EQ(hints.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << hints;
            c->txt[2]->txt()->setFocus();
            EXPECT_EQ(std::system("xdotool type --delay 60 'REQ-7'"), 0);
            (void)QTest::qWaitFor([&] { return c->txt[2]->Text() == "REQ-7"; }, 5000);
            const std::string id = std::to_string(c->winId());
            EXPECT_EQ(std::system(("xdotool windowminimize --sync " + id).c_str()), 0);
            // It comes back by itself, in front with the keyboard (as the window manager has it),
            // and takes keys again.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !c->isMinimized() && c->isVisible() && salida("xdotool getwindowfocus") == id + "\n"; },
                5000));
            EXPECT_EQ(std::system("xdotool key --delay 60 End BackSpace type --delay 60 '8'"), 0);
            (void)QTest::qWaitFor([&] { return c->txt[2]->Text() == "REQ-8"; }, 5000);
            trasVolver = c->txt[2]->Text();
            cancelada = true;
            c->cmd[1]->click();
            QTimer::singleShot(200, [&] {
                documentoAbierto = v.isVisible();
                v.close();
            });
        });
        v.cmd[0]->click();
    });
    v.MostrarModal();
    EXPECT_TRUE(cancelada) << "the step ended before its Cancel";
    EXPECT_TRUE(documentoAbierto);
    EXPECT_EQ(trasVolver, "REQ-8");
    EXPECT_TRUE(e.filas(e.trabajo, "SELECT SECUENCIA FROM DA_REQUERIMIENTO").empty());
    EXPECT_TRUE(e.cajas().empty()) << ::testing::PrintToString(e.cajas());
}

// A step the user typed in, closed by the window manager: the question comes first, No keeps the
// window with the text, Yes closes it as cancelled. Without typing it closes at once, as Cancel.
TEST_F(PasosConMarco, AWindowManagerCloseOfAStepWithTypingAsksFirst) {
    attached::clsRequerimiento doc;
    iniciar(doc);
    struct Caso {
        const char* nombre;
        std::function<std::unique_ptr<ui::VentanaDA>()> crear;
        std::function<QWidget*(ui::VentanaDA&)> caja;
        std::function<std::string(ui::VentanaDA&)> texto;
        std::function<bool(ui::VentanaDA&)> aceptado;
    };
    const Caso casos[] = {
        {"header",
         [&] {
             auto c = std::make_unique<ui::F_CAB_REQ>();
             c->Inicializar(doc, "C", "130", true);
             return std::unique_ptr<ui::VentanaDA>(std::move(c));
         },
         [](ui::VentanaDA& v) -> QWidget* { return static_cast<ui::VentanaCabecera&>(v).txt[2]->txt(); },
         [](ui::VentanaDA& v) { return static_cast<ui::VentanaCabecera&>(v).txt[2]->Text(); },
         [](ui::VentanaDA& v) { return static_cast<ui::VentanaCabecera&>(v).booAceptar; }},
        {"allegations", [] { return std::unique_ptr<ui::VentanaDA>(std::make_unique<ui::F_ALEG_DOCU>()); },
         [](ui::VentanaDA& v) -> QWidget* { return static_cast<ui::F_ALEG_DOCU&>(v).txtMemo; },
         [](ui::VentanaDA& v) { return static_cast<ui::F_ALEG_DOCU&>(v).txtMemo->toPlainText().toStdString(); },
         [](ui::VentanaDA& v) { return static_cast<ui::F_ALEG_DOCU&>(v).booAceptar; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        e.rec->boxes.clear();
        // Untouched: closed at once.
        {
            std::unique_ptr<ui::VentanaDA> v = c.crear();
            mostrado(*v);
            altF4();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !v->isVisible(); }, 5000));
            EXPECT_TRUE(e.rec.boxes().empty()) << ::testing::PrintToString(e.cajas());
        }
        std::unique_ptr<ui::VentanaDA> v = c.crear();
        mostrado(*v);
        c.caja(*v)->setFocus();
        ASSERT_EQ(std::system("xdotool type --delay 60 'REQ 7'"), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.texto(*v).find("REQ 7") != std::string::npos; }, 5000))
            << c.texto(*v);
        e.rec->script = {platform::Answer::No};
        altF4();
        ASSERT_TRUE(QTest::qWaitFor([&] { return e.rec.boxes().size() == 1; }, 5000));
        EXPECT_EQ(e.rec.boxes()[0].buttons, platform::Buttons::YesNo);
        EXPECT_EQ(e.rec.boxes()[0].defaultButton, 2);
        EXPECT_EQ(e.rec.boxes()[0].text, "Se perderá lo que ha escrito en esta ventana. ¿Desea cerrarla?");
        QTest::qWait(300);
        EXPECT_TRUE(v->isVisible());
        EXPECT_NE(c.texto(*v).find("REQ 7"), std::string::npos);
        e.rec->script = {platform::Answer::Yes};
        altF4();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !v->isVisible(); }, 5000));
        EXPECT_EQ(e.rec.boxes().size(), 2u);
        EXPECT_FALSE(c.aceptado(*v));
    }
    EXPECT_TRUE(e.filas(e.trabajo, "SELECT SECUENCIA FROM DA_REQUERIMIENTO").empty());
}

}  // namespace
