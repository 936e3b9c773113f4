// The two progress windows offscreen: the bar's steps with and without running back, the fast
// run to the end, the reserved message, Cancel and Clear; the strip of frmProgreso by its width.
#include <gtest/gtest.h>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <vector>

#include "filing/ui/F_AVANCE.h"
#include "filing/ui/frmProgreso.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/WindowShot.h"

namespace {

using filing::kMensajeSinCambio;
using filing::ui::F_AVANCE;
using filing::ui::frmProgreso;

struct AvanceTest : ::testing::Test {
    // The comma expression creates the application while the fixture is being built, before any
    // test body makes a widget.
    bool aplicacion = (platform::ui::ensureApplication(), true);
    // Takes n steps and returns the bar's value after each one.
    static std::vector<int> pasos(F_AVANCE& v, int n) {
        std::vector<int> r;
        for (int i = 0; i < n; ++i) {
            v.Avanzar("paso");
            r.push_back(v.Pgb()->value());
        }
        return r;
    }
};

TEST_F(AvanceTest, StepsStopAtTheMaximumOrRunBack) {
    for (bool reverso : {false, true}) {
        SCOPED_TRACE(reverso);
        F_AVANCE v;
        v.lngMinimo(1);
        v.lngMaximo(3);
        v.lngIncremento(1);
        v.booAutoReverse(reverso);
        // A step taken before Show leaves no trace: the bar starts at its minimum of 1 and the
        // message is empty.
        v.Avanzar("antes de cargar");
        v.Show();
        EXPECT_EQ(v.Pgb()->value(), 1);
        EXPECT_EQ(v.lblMensaje()->text().toStdString(), "");
        // Without running back the bar stays at 3. With it, the step after the maximum starts
        // again from the minimum, 1 + 1 = 2. The fourth step tells this from counting down, which
        // would give 1 and not 3.
        EXPECT_EQ(pasos(v, reverso ? 4 : 3), reverso ? (std::vector<int>{2, 3, 2, 3}) : (std::vector<int>{2, 3, 3}));
        v.Descargar(false);
        EXPECT_FALSE(v.isVisible());
    }
}

TEST_F(AvanceTest, TheFastRunShowsEveryStepToTheEnd) {
    F_AVANCE v;
    v.lngMinimo(0);
    v.lngMaximo(100);
    v.lngIncremento(20);
    v.booHabilitarCancelar(true);
    v.strTitulo("Cargando");
    v.strCancelar("&Cancelar");
    v.Show();
    EXPECT_EQ(v.lblTitulo()->text().toStdString(), "Cargando");
    // Moves the bar by the given 40 in one go, not by the configured step of 20.
    v.Incrementar(40, "Espere");
    ASSERT_EQ(v.Pgb()->value(), 40);
    std::vector<int> vistos;
    // Connected only now, so the 40 already reached is not recorded: the fast run goes 60, 80,
    // 100.
    QObject::connect(v.Pgb(), &QProgressBar::valueChanged, [&](int valor) { vistos.push_back(valor); });
    v.Descargar(true);
    EXPECT_EQ(vistos, (std::vector<int>{60, 80, 100}));
    EXPECT_FALSE(v.cmdCancelar()->isEnabled());
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.lblMensaje()->text().toStdString(), "Espere");
}

TEST_F(AvanceTest, MessagesCancelAndClear) {
    F_AVANCE v;
    v.booHabilitarCancelar(true);
    v.strMensaje("primero");
    v.Show();
    EXPECT_EQ(v.lblMensaje()->text().toStdString(), "primero");
    // The reserved message leaves the text as it is, while an empty one clears it.
    v.Avanzar(kMensajeSinCambio);
    EXPECT_EQ(v.lblMensaje()->text().toStdString(), "primero");
    v.Avanzar("");
    EXPECT_EQ(v.lblMensaje()->text().toStdString(), "");
    // Kept to show that Escape only raises the cancel flag: the window stays up and the bar does
    // not move.
    const int valor = v.Pgb()->value();
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_TRUE(v.booCancelarPulsado());
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.Pgb()->value(), valor);
    v.strTitulo("Título");
    if (const char* capturas = std::getenv("ZEPRA_CAPTURAS"))
        platform::ui::saveWindowPng(v, std::string(capturas) + "/F_AVANCE.png");
    v.Clear();
    EXPECT_FALSE(v.booCancelarPulsado());
    // After Clear neither a new title nor a step has any effect on the window.
    v.strTitulo("después");
    v.Avanzar("después");
    EXPECT_EQ(v.lblTitulo()->text().toStdString(), "Título");
    EXPECT_EQ(v.Pgb()->value(), valor);
}

TEST_F(AvanceTest, TheStripGrowsWithTheCount) {
    frmProgreso v;
    v.lngIncremento(1);
    v.lngTotal(4);
    v.strTitulo("Presentación");
    v.Show();
    EXPECT_EQ(v.windowTitle().toStdString(), "Presentación");
    EXPECT_TRUE(v.lblProgreso()->isHidden());
    v.Avanzar("GARCIA");
    EXPECT_FALSE(v.lblProgreso()->isHidden());
    // Four steps out of four give 4895, so one step gives a quarter of that, 1223.75.
    EXPECT_DOUBLE_EQ(v.dblAnchoBarra(), 1223.75);
    for (int i = 0; i < 3; ++i) v.Avanzar(kMensajeSinCambio);
    EXPECT_DOUBLE_EQ(v.dblAnchoBarra(), 4895);
    EXPECT_EQ(v.lblProceso()->text().toStdString(), "GARCIA");
    // Beyond the track it stops 50 twips short of its end.
    for (int i = 0; i < 2; ++i) v.Avanzar(kMensajeSinCambio);
    // Six steps of four would give 7342.5, so the width is held at 4945.
    EXPECT_DOUBLE_EQ(v.dblAnchoBarra(), 4945);
    if (const char* capturas = std::getenv("ZEPRA_CAPTURAS"))
        platform::ui::saveWindowPng(v, std::string(capturas) + "/frmProgreso.png");
    // Without a total, or without a step, the strip does not grow; the message still changes.
    v.lngTotal(0);
    v.Avanzar("sin total");
    // The width falls back to 0 and does not keep the 4945 reached before.
    EXPECT_DOUBLE_EQ(v.dblAnchoBarra(), 0);
    EXPECT_EQ(v.lblProceso()->text().toStdString(), "sin total");
    v.lngTotal(4);
    v.lngIncremento(0);
    v.Avanzar("sin paso");
    EXPECT_DOUBLE_EQ(v.dblAnchoBarra(), 0);
    v.Descargar();
    EXPECT_FALSE(v.isVisible());
}

}  // namespace
