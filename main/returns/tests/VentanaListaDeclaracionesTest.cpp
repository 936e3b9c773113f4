// The returns list as an MDI child: a new return through the period and entry windows, the move
// of a return to another period, the columns of each language.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "common/ui/ctlTextBox.h"
#include "main/returns/clsDeclarante.h"
#include "main/returns/tests/VentanasEntorno.h"
#include "main/returns/ui/F_DECLARACION130.h"
#include "main/returns/ui/F_DECLARACION_LISTA.h"
#include "main/returns/ui/F_DECLARANTE.h"
#include "main/returns/ui/F_PERIODO.h"
#include "platform/Clock.h"
#include "screens/ui/FlexGrid.h"
#include "screens/ui/clsControladorGrid.h"

namespace returns::testing {
namespace {

using returns::ui::F_DECLARACION130;
using returns::ui::F_DECLARACION_LISTA;
using returns::ui::F_DECLARANTE;
using returns::ui::F_PERIODO;

class ListaDeclaraciones : public EntornoVentanas {
protected:
    void SetUp() override {
        EntornoVentanas::SetUp();
        ASSERT_TRUE(Z::booCargarListas());
        declarante("11111111H", "Etxeberria Lasa, Jon");
        platform::setClock([] { return vb::Date::fromParts(2012, 5, 15); });
    }
    void TearDown() override {
        platform::setClock(nullptr);
        EntornoVentanas::TearDown();
    }
    F_DECLARACION_LISTA* abrir(const std::string& idioma = "C") {
        auto* l = new F_DECLARACION_LISTA;
        l->strIdioma = idioma;
        vb::Collection d;
        clsDeclarante().booBAS_MEM(d, "11111111H");
        l->Datos.Add(d, "DECLARANTE");
        l->Datos.Add(instancia("DEC130"), "DEC130");
        marco = hijo(l);
        return l;
    }
    void declaracion(const std::string& periodo, int contador) {
        db->execute(
            "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('11111111H', 2012, ?, ?)",
            {periodo, contador});
    }
    static std::string filaSeleccionada(F_DECLARACION_LISTA& l, const char* campo) {
        const int32_t f = l.ControlGrid().lngFilaSeleccionada();
        if (f < 1 || f > l.ControlGrid().lngFilas()) return "<none>";
        return vb::CStr(l.ControlGrid().Datos().Sub(f).Item(campo));
    }
    QMdiSubWindow* marco = nullptr;
    platform::ScopedMessageRecorder rec;
};

TEST_F(ListaDeclaraciones, AnEmptyListShowsNoRowChosen) {
    F_DECLARACION_LISTA* l = abrir();
    EXPECT_EQ(l->ControlGrid().lngFilas(), 0);
    EXPECT_TRUE(l->grdDEclaraciones->selectedItems().isEmpty());
    // Neither the keyboard nor a click into the grid marks a cell of its blank row.
    auto* g = l->grdDEclaraciones;
    g->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(g->selectedItems().isEmpty());
    EXPECT_FALSE(g->currentIndex().isValid());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 1)).center());
    EXPECT_TRUE(g->selectedItems().isEmpty());
    EXPECT_FALSE(g->currentIndex().isValid());
    declaracion("1T", 1);
    marco->close();
    l = abrir();
    EXPECT_FALSE(l->grdDEclaraciones->selectedItems().isEmpty());
}

TEST_F(ListaDeclaraciones, NewReturnIsSavedAndSelected) {
    declaracion("1T", 1);
    F_DECLARACION_LISTA* l = abrir();
    EXPECT_EQ(l->ControlGrid().lngFilas(), 1);
    int propuesto = -1;
    l->alAbrirPeriodo = [&](F_PERIODO& p) {
        propuesto = p.CboPeriodo->currentIndex();
        p.cmd_Click(0);
    };
    bool bloqueados = false;
    // Another child open beside them, last in front before the return window.
    QMdiSubWindow* otra = hijo(new QLabel("otra"));
    anfitrion->setActiveSubWindow(marco);
    l->alAbrirDeclaracion = [&](F_DECLARACION130& d) {
        bloqueados = !l->cmd[0]->isEnabled();
        anfitrion->setActiveSubWindow(otra);
        anfitrion->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(d.parentWidget()));
        d.txt[6]->Text("1000");
        d.cmd_Click(0);
    };
    l->cmd_Click(0);
    QApplication::processEvents();
    // The return window closed: the list it was opened from is in front again.
    EXPECT_EQ(anfitrion->activeSubWindow(), marco);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    EXPECT_EQ(propuesto, 1);
    EXPECT_TRUE(bloqueados);
    EXPECT_TRUE(l->cmd[0]->isEnabled());
    EXPECT_EQ(l->ControlGrid().lngFilas(), 2);
    EXPECT_EQ(filaSeleccionada(*l, "PERIODO"), "2T");
    EXPECT_EQ(filaSeleccionada(*l, "CONTADOR"), valor("SELECT CONTADOR FROM [DECLARACION 130] WHERE PERIODO = '2T'"));
    foto(*marco, "F_DECLARACION_LISTA.png");
}

TEST_F(ListaDeclaraciones, MovedReturnStaysSelectedUnderItsNewPeriod) {
    declaracion("1T", 1);
    declaracion("2T", 2);
    F_DECLARACION_LISTA* l = abrir();
    screens::clsControladorGrid::SeleccionarFilaGrid(*l->grdDEclaraciones, 2);
    ASSERT_EQ(filaSeleccionada(*l, "CONTADOR"), "2");
    l->alAbrirPeriodo = [&](F_PERIODO& p) {
        EXPECT_EQ(p.CboPeriodo->currentIndex(), 1);
        p.CboPeriodo->setCurrentIndex(3);
        p.cmd_Click(0);
    };
    l->cmd_Click(3);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    EXPECT_EQ(filaSeleccionada(*l, "CONTADOR"), "2");
    EXPECT_EQ(filaSeleccionada(*l, "PERIODO"), "4T");
    EXPECT_EQ(valor("SELECT PERIODO FROM [DECLARACION 130] WHERE CONTADOR = 2"), "4T");
}

TEST_F(ListaDeclaraciones, EachLanguageShowsItsPeriodColumn) {
    declaracion("1T", 1);
    for (const auto& [idioma, visible, oculto] : {std::tuple{"C", 4, 5}, std::tuple{"E", 5, 4}}) {
        SCOPED_TRACE(idioma);
        F_DECLARACION_LISTA* l = abrir(idioma);
        EXPECT_GT(l->grdDEclaraciones->ColWidth(visible), 0);
        EXPECT_EQ(l->grdDEclaraciones->ColWidth(oculto), 0);
        marco->close();
    }
}

// Two workstations. This one's returns list and taxpayer window outlived the taxpayer's lock (a
// taxpayer list opened since freed it); the other workstation then took the taxpayer and saved
// its changes. Every action of the old list, and the save of the old window, is refused with
// message 19 in the window's language and changes nothing, so the other's saves stay; once the
// other lets go, the list's action takes the taxpayer again.
TEST_F(ListaDeclaraciones, EveryActionOnATaxpayerAnotherWorkstationHoldsIsRefused) {
    carpetaPrograma();
    declaracion("1T", 1);
    db->execute("UPDATE DECLARANTES SET SUCURSAL = '0001', DC = '16', CUENTA = '1234567890' WHERE NIF = '11111111H'");
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        ASSERT_TRUE(Z::gobjGestorRed->booBloquear("DECLARANTE", "11111111H"));  // as the taxpayer list opened it
        F_DECLARACION_LISTA* l = abrir(idioma);
        auto* detalle = new F_DECLARANTE;
        detalle->strIdioma = idioma;
        vb::Collection registro;
        ASSERT_TRUE(clsDeclarante().booBAS_MEM(registro, "11111111H"));
        detalle->Datos.Add(registro, "DECLARANTE");
        QMdiSubWindow* marcoDetalle = hijo(detalle);
        Z::gobjGestorRed->Desbloquear("DECLARANTE", "");  // a taxpayer list opened from the menu
        std::shared_ptr<startup::clsGestorRed> otro = puesto(red);
        ASSERT_TRUE(otro->booBloquear("DECLARANTE", "11111111H"));
        platform::Database::open(trabajo)->execute(
            "UPDATE PERSONAS SET TELEFONO = '943111222' WHERE NIF = '11111111H'");
        int ventanas = 0;
        l->alAbrirPeriodo = [&](F_PERIODO& p) {
            ++ventanas;
            p.cmd_Click(1);
        };
        l->alAbrirDeclaracion = [&](F_DECLARACION130& d) {
            ++ventanas;
            d.cmd_Click(1);
        };
        const std::string mensaje = Z::varObtenerMensaje("PAN", 19, idioma);
        for (int boton : {0, 1, 2, 3}) {
            SCOPED_TRACE(boton);
            rec->boxes.clear();
            rec->script = {platform::Answer::Yes};
            l->cmd_Click(boton);
            ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
            EXPECT_EQ(rec.boxes()[0].text, mensaje);
        }
        EXPECT_EQ(ventanas, 0);
        EXPECT_EQ(valor("SELECT COUNT(*) || PERIODO FROM [DECLARACION 130]"), "11T");
        rec->boxes.clear();
        teclear(*detalle, 6, "943000999", 14);
        detalle->cmd_Click(0);
        ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
        EXPECT_EQ(rec.boxes()[0].text, mensaje);
        EXPECT_FALSE(detalle->booAceptar);
        EXPECT_EQ(detalle->txt[6]->Text(), "943000999");
        EXPECT_EQ(valor("SELECT TELEFONO FROM PERSONAS WHERE NIF = '11111111H'"), "943111222");
        // The other workstation lets go: the list opens the return, holding the taxpayer again.
        otro.reset();
        rec->boxes.clear();
        l->cmd_Click(1);
        EXPECT_EQ(ventanas, 1);
        EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
        EXPECT_FALSE(puesto(red)->booBloquear("DECLARANTE", "11111111H"));
        marcoDetalle->close();
        marco->close();
        Z::gobjGestorRed->Desbloquear("DECLARANTE", "");
    }
}

// Modificar on a return another workstation deleted after the list was read: message 21 says so
// before anything opens, no lock is taken on the taxpayer, the list stays open and shows what is
// left. A return that is there opens as before.
TEST_F(ListaDeclaraciones, ModifyOnAReturnDeletedElsewhereSaysSoAndOpensNothing) {
    carpetaPrograma();
    declaracion("1T", 1);
    declaracion("2T", 2);
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        F_DECLARACION_LISTA* l = abrir(idioma);
        QPointer<QMdiSubWindow> lista(marco);
        int ventanas = 0;
        l->alAbrirDeclaracion = [&](F_DECLARACION130& d) {
            ++ventanas;
            d.cmd_Click(1);
        };
        Z::gobjGestorRed->Desbloquear("DECLARANTE", "");
        ASSERT_EQ(l->ControlGrid().lngFilas(), 2);
        const std::string borrada = filaSeleccionada(*l, "CONTADOR");
        platform::Database::open(trabajo)->execute("DELETE FROM [DECLARACION 130] WHERE CONTADOR = ?",
                                                   {vb::Variant(static_cast<int32_t>(vb::CLng(borrada)))});
        rec->boxes.clear();
        l->cmd_Click(1);
        ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
        EXPECT_EQ(rec.boxes()[0].text, Z::varObtenerMensaje("PAN", 21, idioma));
        EXPECT_EQ(ventanas, 0);
        EXPECT_TRUE(lista);
        EXPECT_EQ(l->ControlGrid().lngFilas(), 1);
        // The taxpayer was not locked: another workstation takes it at once.
        EXPECT_TRUE(puesto(red)->booBloquear("DECLARANTE", "11111111H"));
        rec->boxes.clear();
        l->cmd_Click(1);
        EXPECT_EQ(ventanas, 1);
        EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
        marco->close();
        Z::gobjGestorRed->Desbloquear("DECLARANTE", "");
        db->execute("DELETE FROM [DECLARACION 130]");
        declaracion("1T", 1);
        declaracion("2T", 2);
    }
}

// Borrar asks with No as its default: the default answer (Enter) deletes nothing; Yes deletes.
TEST_F(ListaDeclaraciones, DeleteAsksWithNoAsItsDefault) {
    declaracion("1T", 1);
    F_DECLARACION_LISTA* l = abrir("E");
    l->cmd_Click(2);
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text, Z::varObtenerMensaje("PAN", 1, "E"));
    EXPECT_EQ(rec.boxes()[0].defaultButton, 2);
    EXPECT_EQ(filas("[DECLARACION 130]"), 1);
    rec->script = {platform::Answer::Yes};
    l->cmd_Click(2);
    EXPECT_EQ(filas("[DECLARACION 130]"), 0);
}

}  // namespace
}  // namespace returns::testing
