// The progress window offscreen: the bar and its percentage text for the values a run writes,
// the percentage read back, the confirmed cancel from the button and from the title bar, and
// the Cancel button's language.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/WindowShot.h"
#include "progress/ui/clsGestorProgreso.h"
#include "progress/ui/frmProgreso.h"

namespace progress {
namespace {

using platform::Answer;
using platform::ScopedMessageRecorder;
using vb::Currency;

std::unique_ptr<clsGestorProgreso> mostrado(const std::string& idioma = "C") {
    auto g = std::make_unique<clsGestorProgreso>();
    g->strIdioma(idioma);
    g->strTituloProceso("Modelo 130");
    g->curProgreso(Currency::fromLong(0));
    g->Mostrar();
    return g;
}

TEST(clsGestorProgreso, BarAndPercentageFollowTheValue) {
    struct Caso {
        long valor;
        bool visible;
        double ancho;  // twips
        const char* texto;
        bool enBarra;  // text centred on the bar in its colour, or at its left end on the menu colour
        long leido;
    };
    const Caso casos[] = {
        {0, false, 0, "", true, 0},          {5, true, 249.75, "5%", false, 5},    {6, true, 299.7, "6%", true, 6},
        {50, true, 2497.5, "50%", true, 50}, {100, true, 4995, "100%", true, 100}, {150, true, 4995, "100%", true, 100},
    };
    auto g = mostrado();
    frmProgreso& f = g->ventana();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        g->curProgreso(Currency::fromLong(c.valor));
        EXPECT_EQ(f.lblProgreso()->isVisible(), c.visible);
        EXPECT_EQ(f.lblPorcentajeProgreso()->isVisible(), c.visible);
        EXPECT_DOUBLE_EQ(f.dblAnchoBarra(), c.ancho);
        EXPECT_EQ(g->curProgreso(), Currency::fromLong(c.leido));
        if (!c.visible) {
            EXPECT_EQ(f.lngIzquierdaPorcentaje(), f.lngIzquierdaBarra());
            continue;
        }
        EXPECT_EQ(f.lblPorcentajeProgreso()->text().toStdString(), c.texto);
        EXPECT_EQ(f.booPorcentajeEnBarra(), c.enBarra);
        long esperado = c.enBarra ? std::lround(60 + c.ancho / 2 - f.lngAnchoPorcentaje() / 2) : 60;
        EXPECT_EQ(f.lngIzquierdaPorcentaje(), esperado);
    }
}

TEST(clsGestorProgreso, AddingHalfTwiceFromZeroFillsTheBar) {
    auto g = mostrado();
    g->curProgreso(Currency::fromLong(0));
    for (int i = 0; i < 2; ++i) g->curProgreso(g->curProgreso() + Currency::fromLong(50));
    EXPECT_EQ(g->curProgreso(), Currency::fromLong(100));
    EXPECT_DOUBLE_EQ(g->ventana().dblAnchoBarra(), clsGestorProgreso::kAnchoTotal);
    EXPECT_EQ(g->ventana().lblPorcentajeProgreso()->text(), "100%");
    platform::testing::TestDir dir;  // the test's own pictures: runs at once never share a file
    platform::ui::saveWindowPng(g->ventana(), dir / "progreso_lleno.png");
    g->curProgreso(Currency::fromLong(5));
    platform::ui::saveWindowPng(g->ventana(), dir / "progreso_5.png");
}

TEST(clsGestorProgreso, CancelIsAskedAndOnlyRecorded) {
    ScopedMessageRecorder cajas;
    auto g = mostrado();
    g->strMensajeCancelacion("¿Cancelar?");
    frmProgreso& f = g->ventana();

    // The title bar's close, answered No: the window stays and the run goes on.
    cajas->script = {Answer::No};
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(g->booCancelado());
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].text, "¿Cancelar?");
    EXPECT_EQ(cajas.boxes()[0].title, "Modelo 130");
    EXPECT_EQ(cajas.boxes()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(cajas.boxes()[0].icon, platform::Icon::Question);

    // The button, answered No then Yes: only Yes records the request; the window stays open.
    cajas->script = {Answer::No, Answer::Yes};
    QTest::mouseClick(f.cmdCancelar(), Qt::LeftButton);
    EXPECT_FALSE(g->booCancelado());
    QTest::mouseClick(f.cmdCancelar(), Qt::LeftButton);
    EXPECT_TRUE(g->booCancelado());
    EXPECT_TRUE(f.isVisible());

    // Yes to the title bar's close lets it close; the request stays recorded.
    cajas->script = {Answer::Yes};
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(g->booCancelado());
}

TEST(clsGestorProgreso, CancelCaptionByLanguageAtLoad) {
    struct Caso {
        const char* idioma;
        const char* boton;
    };
    for (const Caso& c : {Caso{"c ", "&Cancelar"}, Caso{"", "&Ezeztatu"}, Caso{"E", "&Ezeztatu"}}) {
        SCOPED_TRACE(c.idioma);
        auto g = mostrado(c.idioma);
        EXPECT_EQ(g->ventana().cmdCancelar()->text().toStdString(), c.boton);
    }
    // A language set once the window is loaded changes nothing.
    auto g = mostrado("C");
    g->strIdioma("E");
    g->strProcesoEnCurso("Paso");
    EXPECT_EQ(g->ventana().cmdCancelar()->text(), "&Cancelar");
}

TEST(clsGestorProgreso, TextsAndAMissingIconChangeOnlyWhatTheyName) {
    ScopedMessageRecorder cajas;
    auto g = mostrado();
    g->strProcesoGeneral("Declaración 1");
    g->strProcesoEnCurso("Validando la declaración");
    g->strIconoAplicacion("/no/existe/icono.ico");
    g->curProgreso(Currency::fromLong(40));
    frmProgreso& f = g->ventana();
    EXPECT_EQ(f.lblProcesoGeneral()->text().toStdString(), "Declaración 1");
    EXPECT_EQ(f.lblProceso()->text().toStdString(), "Validando la declaración");
    EXPECT_EQ(f.windowTitle(), "Modelo 130");
    EXPECT_TRUE(cajas.boxes().empty());
    platform::testing::TestDir dir;
    platform::ui::saveWindowPng(f, dir / "progreso_40.png");
}

}  // namespace
}  // namespace progress
