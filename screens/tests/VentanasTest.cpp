// The start-up window and the pick list, driven offscreen as their callers drive them; each
// test leaves a picture of the window in the temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "platform/MessageBox.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowShot.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ui/F_INICIO.h"
#include "screens/ui/F_LISTA.h"
#include "screens/ui/FlexGrid.h"
#include "screens/ui/VentanasPantallas.h"

namespace {

using platform::ScopedMessageRecorder;
using screens::F_LISTA;

struct Ventanas : ::testing::Test {
    // Widgets need the application object, so that comes first; the Qt windows are then installed
    // before a test asks g for one.
    void SetUp() override {
        platform::ui::ensureApplication();
        screens::instalarVentanasQt();
    }
    // Runs f on the pick list that the next call opens, and closes it if f left it open.
    template <class F>
    void cuandoSeAbra(F f) {
        // Must be called before the call that opens the list: that call blocks in the dialog's own
        // event loop, and this timer is what runs inside it.
        auto* t = new QTimer(qApp);
        // The count lives on the heap because the lambda outlasts this function and may not change
        // its own captured copies.
        auto intentos = std::make_shared<int>(0);
        QObject::connect(t, &QTimer::timeout, [t, f, intentos] {
            auto* w = qobject_cast<F_LISTA*>(QApplication::activeModalWidget());
            // Tries every 10 ms, up to 300 times, so a list that never opens is reported after
            // about three seconds.
            if (!w && ++*intentos < 300) return;
            // Stopped before f runs, since the simulated clicks process events and a further
            // timeout could start f a second time.
            t->stop();
            t->deleteLater();
            if (!w) {
                ADD_FAILURE() << "no pick list opened";
                return;
            }
            f(*w);
            // Without this a list left open would keep the caller blocked and the test would hang.
            if (w->isVisible()) w->reject();
        });
        t->start(10);
    }
    static vb::Collection entradas() {
        vb::Collection l = vb::Collection::New();
        // The order 3, 1, 2 is neither that of the codes nor that of the descriptions, so each
        // kind of sorting can be told from the order of insertion. By Basque description it is 2,
        // 3, 1.
        for (auto [c, cas, eus] : {std::tuple{"3", "Tercer trimestre", "Hirugarren hiruhilekoa"},
                                   std::tuple{"1", "Primer trimestre", "Lehen hiruhilekoa"},
                                   std::tuple{"2", "Segundo trimestre", "Bigarren hiruhilekoa"}}) {
            vb::Collection e = vb::Collection::New();
            e.Add(c, "CODIGO");
            e.Add(cas, "DES_CAS");
            e.Add(eus, "DES_EUS");
            l.Add(e);
        }
        return l;
    }
    screens::clsGestorPantallas g;
    ScopedMessageRecorder rec;
};

// The arguments of one call, which also receive the answer. The "x" values show whether the call
// overwrote or cleared them; a width or height of 0 keeps the window's own size.
struct Pedido {
    std::string codigo = "x", descripcion = "x", titulo, op1, op2;
    int32_t ancho = 0, alto = 0;
    bool ordenable = true;
};

bool desplegar(screens::clsGestorPantallas& g, vb::Collection lista, const std::string& idioma, Pedido& p) {
    return g.booDesplegarListaDescripciones(lista, idioma, p.codigo, p.descripcion, p.titulo, p.ancho, p.alto,
                                            p.ordenable, p.op1, p.op2);
}

TEST_F(Ventanas, PickListAnswersTheRowDoubleClicked) {
    Pedido p;
    std::vector<std::string> filas;
    // Capturing locals by reference is sound because desplegar returns only after the window has
    // closed.
    cuandoSeAbra([&](F_LISTA& w) {
        // No title was passed, so the suite's own appears; F_LISTA puts the leading blank before
        // whatever title it gets.
        EXPECT_EQ(w.windowTitle().toStdString(), " Tirvalako Foru Aldundia");
        EXPECT_EQ(w.grdLista->Rows(), 3);
        for (int r = 0; r < 3; ++r) filas.push_back(w.grdLista->TextMatrix(r, 0) + " " + w.grdLista->TextMatrix(r, 1));
        EXPECT_EQ(w.opt[1]->text().toStdString(), "Ordenatu deskripzioaren arabera");
        EXPECT_EQ(w.cmd[0]->text().toStdString(), "&Onartu");
        platform::ui::saveWindowPng(w, "/tmp/screens_F_LISTA.png");
        // Ordering by description puts the rows in its order and selects the first one.
        w.opt[1]->click();
        EXPECT_EQ(w.grdLista->TextMatrix(0, 0), "2");
        EXPECT_EQ(w.grdLista->RowSel(), 0);
        // After the sort, row 1 is "Hirugarren hiruhilekoa" with code 3, the answer checked below.
        // The rectangle is in viewport coordinates, so the clicks go to the viewport.
        QPoint celda = w.grdLista->visualItemRect(w.grdLista->item(1, 1)).center();
        QTest::mouseClick(w.grdLista->viewport(), Qt::LeftButton, {}, celda);
        EXPECT_EQ(w.grdLista->RowSel(), 1);
        QTest::mouseDClick(w.grdLista->viewport(), Qt::LeftButton, {}, celda);
    });
    EXPECT_TRUE(desplegar(g, entradas(), "E", p));
    EXPECT_EQ(filas,
              (std::vector<std::string>{"3 Hirugarren hiruhilekoa", "1 Lehen hiruhilekoa", "2 Bigarren hiruhilekoa"}));
    EXPECT_EQ(p.codigo, "3");
    EXPECT_EQ(p.descripcion, "Hirugarren hiruhilekoa");
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(Ventanas, PickListCancelledOrEmpty) {
    Pedido p;
    p.titulo = "   ";
    p.ordenable = false;
    cuandoSeAbra([&](F_LISTA& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), "    ");  // blanks are kept
        EXPECT_FALSE(w.opt[0]->isVisible());
        EXPECT_EQ(w.opt[0]->text().toStdString(), "Ordenar por código");
        w.cmd[1]->click();
    });
    EXPECT_FALSE(desplegar(g, entradas(), "C", p));
    EXPECT_EQ(p.codigo, "");
    EXPECT_EQ(p.descripcion, "");

    Pedido vacio;
    vacio.ancho = 7000;
    cuandoSeAbra([&](F_LISTA& w) {
        // The blank row made by the constructor stays when there are no entries.
        EXPECT_EQ(w.grdLista->Rows(), 1);
        EXPECT_FALSE(w.cmd[0]->isEnabled());
        EXPECT_FALSE(w.grdLista->isEnabled());
        EXPECT_EQ(w.width(), platform::ui::twipsToPixels(7000));
        w.cmd[0]->click();  // disabled: nothing happens
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_FALSE(desplegar(g, vb::Collection::New(), "C", vacio));
    EXPECT_EQ(vacio.codigo, "");
}

TEST_F(Ventanas, PickListWidensTheDescriptionColumn) {
    vb::Collection l = vb::Collection::New();
    vb::Collection e = vb::Collection::New();
    e.Add("9", "CODIGO");
    e.Add(std::string(120, 'W'), "DES_CAS");
    e.Add("", "DES_EUS");
    l.Add(e);
    Pedido p;
    cuandoSeAbra([&](F_LISTA& w) {
        EXPECT_GT(w.grdLista->ColWidth(1), 3500);
        // Accepts without choosing a row: the first one is selected on loading, so its code comes
        // back.
        w.cmd[0]->click();
    });
    EXPECT_TRUE(desplegar(g, l, "C", p));
    EXPECT_EQ(p.codigo, "9");
}

TEST_F(Ventanas, StartUpWindowShowsItsTextsAndProgress) {
    std::shared_ptr<screens::PantallaInicio> inicio;
    g.ObtenerPantallaInicio(inicio);
    ASSERT_TRUE(inicio);
    auto* w = dynamic_cast<screens::F_INICIO*>(inicio.get());
    ASSERT_NE(w, nullptr);
    inicio->strAplicacion("Pago Fraccionado\r\nModelo 130");
    inicio->strEjercicio("2012");
    inicio->Show();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->lblMensaje->text().toStdString(), "Iniciando Aplicación ...");
    EXPECT_EQ(w->lblCaption->text().toStdString(), "Tirvalako Foru Aldundia");
    // Has no effect on the label, because the texts are copied only when the window is first
    // shown.
    inicio->strEjercicio("2013");
    EXPECT_EQ(w->lblEjercicio->text().toStdString(), "2012");
    inicio->strMensaje("Cargando mensajes ...");
    // The dots are added unconditionally, so a message that already ends in them shows them twice.
    EXPECT_EQ(w->lblMensaje->text().toStdString(), "Cargando mensajes ... ...");
    platform::ui::saveWindowPng(*w, "/tmp/screens_F_INICIO.png");
    inicio->strMensaje("");
    EXPECT_EQ(w->lblMensaje->text().toStdString(), " ...");
    // Closing hides the window without destroying it; inicio still owns it, so w may be read
    // afterwards.
    inicio->Descargar();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(rec.boxes().empty());
}

}  // namespace
