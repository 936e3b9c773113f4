// The period choice: the proposal from the clock, the question for a period already taken, and
// the move of a stored return, also when the return is gone meanwhile.
#include <QComboBox>
#include <QTimer>

#include "main/returns/Grabacion.h"
#include "main/returns/tests/VentanasEntorno.h"
#include "main/returns/ui/F_PERIODO.h"
#include "platform/Clock.h"

namespace returns::testing {
namespace {

using returns::ui::F_PERIODO;

// Each test starts with the lists loaded and the taxpayer 11111111H stored, since the window reads
// its periods and its return from them. The recorder stands in for the message boxes: it keeps the
// ones shown and answers them from its script.
class VentanaPeriodo : public EntornoVentanas {
protected:
    void SetUp() override {
        EntornoVentanas::SetUp();
        ASSERT_TRUE(Z::booCargarListas());
        declarante("11111111H", "Etxeberria Lasa, Jon");
    }
    // The clock goes back before the base class cleans up, so that a fixed date does not reach the
    // next test.
    void TearDown() override {
        platform::setClock(nullptr);
        EntornoVentanas::TearDown();
    }
    // The year is fixed at 2012, the same one declaracion() stores, so a proposed period and a
    // stored return can collide.
    static void reloj(int mes, int dia) {
        platform::setClock([mes, dia] { return vb::Date::fromParts(2012, mes, dia); });
    }
    // Taxpayer and year are fixed; a test chooses just the period and the counter that finds the
    // row again.
    void declaracion(const std::string& periodo, int contador) {
        db->execute(
            "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('11111111H', 2012, ?, ?)",
            {periodo, contador});
    }
    platform::ScopedMessageRecorder rec;
};

TEST_F(VentanaPeriodo, NewReturnProposesTheQuarterOfToday) {
    // Month, day and expected list index, with the first and last day of the year as edges: May
    // gives (5 - 1) / 3 = 1, January 0 and December 11 / 3 = 3.
    for (auto [mes, dia, indice] : {std::tuple{5, 15, 1}, std::tuple{1, 1, 0}, std::tuple{12, 31, 3}}) {
        SCOPED_TRACE(mes);
        reloj(mes, dia);
        F_PERIODO v;
        v.booAlta = true;
        v.strNif = "11111111H";
        v.show();
        EXPECT_EQ(v.CboEjercicio->count(), 1);
        EXPECT_EQ(v.CboEjercicio->currentText().toStdString(), "2012");
        EXPECT_EQ(v.CboPeriodo->currentIndex(), indice);
        v.cmd_Click(0);
        EXPECT_TRUE(v.booAceptar);
        EXPECT_EQ(v.lngEjercicio, 2012);
        // Val reads the leading digits of the code, so "2T" gives 2, one more than its index 1.
        EXPECT_EQ(vb::Val(v.strPeriodo), indice + 1);
    }
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(VentanaPeriodo, EnterAcceptsUnlessCancelHasTheFocus) {
    reloj(5, 15);
    for (bool cancelar : {false, true}) {
        SCOPED_TRACE(cancelar);
        F_PERIODO v;
        v.booAlta = true;
        v.strNif = "11111111H";
        v.show();
        // The cast gives both branches of the conditional one pointer type; a button and a combo
        // box have none in common by themselves.
        QWidget* foco = cancelar ? static_cast<QWidget*>(v.Cmd[1]) : v.CboPeriodo;
        foco->setFocus();
        QTest::keyClick(foco, Qt::Key_Return);
        EXPECT_EQ(v.booAceptar, !cancelar);
        EXPECT_EQ(v.strPeriodo, cancelar ? "" : "2T");
        EXPECT_FALSE(v.isVisible());
    }
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// Escape cancels the choice, for a new return as for a stored one, wherever the keyboard is.
TEST_F(VentanaPeriodo, EscapeCancelsTheChoice) {
    reloj(5, 15);
    declaracion("1T", 1);
    for (bool alta : {true, false}) {
        SCOPED_TRACE(alta);
        F_PERIODO v;
        v.booAlta = alta;
        v.strNif = "11111111H";
        // The fields are filled before the window is shown, so the zero and the empty text checked
        // below prove that cancelling clears them.
        v.lngEjercicio = 2012;
        v.strPeriodo = "1T";
        v.lngContador = 1;
        v.show();
        v.CboPeriodo->setFocus();
        QTest::keyClick(v.CboPeriodo, Qt::Key_Escape);
        EXPECT_FALSE(v.isVisible());
        EXPECT_FALSE(v.booAceptar);
        EXPECT_EQ(v.lngEjercicio, 0);
        EXPECT_EQ(v.strPeriodo, "");
    }
    EXPECT_EQ(valor("SELECT PERIODO FROM [DECLARACION 130] WHERE CONTADOR = 1"), "1T");
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(VentanaPeriodo, APeriodWithAReturnAsksFirst) {
    reloj(5, 15);
    declaracion("2T", 1);
    F_PERIODO v;
    v.booAlta = true;
    v.strNif = "11111111H";
    v.show();
    // The first click is answered No, which leaves the year at 0 and the window open; the second
    // is answered Yes and takes the same period.
    rec->script = {platform::Answer::No, platform::Answer::Yes};
    v.cmd_Click(0);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, Z::varObtenerMensaje("CLS", 9, "C"));
    EXPECT_EQ(v.lngEjercicio, 0);
    EXPECT_TRUE(v.isVisible());
    v.cmd_Click(0);
    EXPECT_EQ(v.lngEjercicio, 2012);
    EXPECT_EQ(v.strPeriodo, "2T");
    EXPECT_FALSE(v.isVisible());
}

TEST_F(VentanaPeriodo, ChangeModeMovesTheStoredReturn) {
    declaracion("1T", 4);
    F_PERIODO v;
    v.strNif = "11111111H";
    v.lngEjercicio = 2012;
    v.strPeriodo = "1T";
    v.lngContador = 4;
    v.show();
    EXPECT_EQ(v.CboPeriodo->currentIndex(), 0);
    // Index 2 is the third quarter, so the row with counter 4 must go from "1T" to "3T" without a
    // question, as no other return holds that period.
    v.CboPeriodo->setCurrentIndex(2);
    v.cmd_Click(0);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    EXPECT_EQ(v.strPeriodo, "3T");
    EXPECT_EQ(valor("SELECT PERIODO FROM [DECLARACION 130] WHERE CONTADOR = 4"), "3T");
}

// No row is stored here, so the counter 4 given to the window matches nothing when the move is
// saved.
TEST_F(VentanaPeriodo, AReturnDeletedMeanwhileIsReportedAndTheWindowStaysOpen) {
    F_PERIODO v;
    v.strNif = "11111111H";
    v.lngEjercicio = 2012;
    v.strPeriodo = "1T";
    v.lngContador = 4;
    v.show();
    v.CboPeriodo->setCurrentIndex(2);
    v.cmd_Click(0);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "No existe el registro que se quería modificar.");
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.lngEjercicio, 0);
    v.cmd_Click(1);
    EXPECT_FALSE(v.booAceptar);
}

}  // namespace
}  // namespace returns::testing
