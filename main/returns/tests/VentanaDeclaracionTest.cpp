// The return entry window as an MDI child: recalculation on leaving a box, Accept on a new
// return, Print then Accept on the same row with the filing run's stand-in, colours after a run.
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "common/ui/ctlTextBox.h"
#include "main/returns/clsDeclaracion.h"
#include "main/returns/clsDeclarante.h"
#include "main/returns/tests/VentanasEntorno.h"
#include "main/returns/ui/F_DECLARACION130.h"

namespace returns::testing {
namespace {

using returns::ui::ConductorPresentacion;
using returns::ui::F_DECLARACION130;

// Records the runs and paints a box during each, as the real run's progress does.
struct Conductor : ConductorPresentacion {
    inline static std::vector<std::string> runs;
    inline static F_DECLARACION130* ventana = nullptr;
    bool booValidarSeleccion(vb::Collection&, const std::string&, vb::Collection&, bool) override { return true; }
    bool booRealizarPresentacion(vb::Collection& datos, const std::string& tipo, bool) override {
        runs.push_back(tipo + ":" + vb::CStr(datos.Sub("DEC130").Item("CONTADOR")));
        if (ventana) ventana->txt[6]->lngBackColor(0x0000FF);
        return true;
    }
    bool booNorteLoMostrado() const override { return false; }
};

class VentanaDeclaracion : public EntornoVentanas {
protected:
    void SetUp() override {
        EntornoVentanas::SetUp();
        ASSERT_TRUE(Z::booCargarListas());
        declarante("11111111H", "Etxeberria Lasa, Jon");
        Conductor::runs.clear();
        anterior = returns::ui::instalarConductorPresentacion([] { return std::make_unique<Conductor>(); });
    }
    void TearDown() override {
        returns::ui::instalarConductorPresentacion(anterior);
        Conductor::ventana = nullptr;
        EntornoVentanas::TearDown();
    }
    F_DECLARACION130* abrir(const std::string& p_strIdioma = "C") {
        auto* v = new F_DECLARACION130;
        v->strIdioma = p_strIdioma;
        vb::Collection declarante_;
        clsDeclarante().booBAS_MEM(declarante_, "11111111H");
        vb::Collection dec = instancia("DEC130", {{"EJERCICIO", 2012}, {"PERIODO", "2T"}});
        v->Datos.Add(declarante_, "DECLARANTE");
        v->Datos.Add(dec, "DEC130");
        v->booAlta = true;
        Conductor::ventana = v;
        marco = hijo(v);
        marco->resize(v->size() + QSize(8, 30));
        return v;
    }
    returns::ui::FabricaConductor anterior;
    QMdiSubWindow* marco = nullptr;
    platform::ScopedMessageRecorder rec;
};

TEST_F(VentanaDeclaracion, LeavingABaseRecalculatesAndAcceptInsertsTheReturn) {
    F_DECLARACION130* v = abrir();
    EXPECT_EQ(v->LblDato[2]->text().toStdString(), "11111111H");
    EXPECT_FALSE(v->txt[36]->Enabled());  // the total is protected
    teclear(*v, 6, "1000", 7);
    EXPECT_EQ(v->txt[8]->Text(), "200,00");
    EXPECT_EQ(v->txt[10]->Text(), "200,00");
    EXPECT_EQ(v->txt[36]->Text(), "200,00");
    teclear(*v, 9, "50", 15);
    EXPECT_EQ(v->txt[10]->Text(), "150,00");
    EXPECT_EQ(v->txt[36]->Text(), "150,00");
    foto(*marco, "F_DECLARACION130.png");
    v->cmd_Click(0);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    EXPECT_TRUE(v->booAceptado);
    EXPECT_FALSE(v->booActivo);
    ASSERT_TRUE(v->DatosGrabados.has_value());
    const std::string contador = vb::CStr(v->DatosGrabados->Sub("DEC130").Item("CONTADOR"));
    EXPECT_EQ(valor("SELECT CONTADOR FROM [DECLARACION 130] WHERE NIF = '11111111H'"), contador);
    EXPECT_EQ(valor("SELECT PERIODO FROM [DECLARACION 130] WHERE NIF = '11111111H'"), "2T");
    EXPECT_EQ(valor("SELECT GP10_TOTAL FROM [DECLARACION 130] WHERE NIF = '11111111H'"), "150");
}

// The boxes are recalculated from what they show once their own rules have run on leaving: a
// percentage typed with "." as its decimal mark; a base of more digits than the box keeps is
// refused with a message and the box keeps what it held, which is what is saved.
TEST_F(VentanaDeclaracion, TheRecalculationTakesTheValuesAsTheBoxesLeaveThem) {
    F_DECLARACION130* v = abrir();
    teclear(*v, 6, "1000", 7);
    teclear(*v, 7, "20.5", 9);
    EXPECT_EQ(v->txt[7]->Text(), "20,50");
    EXPECT_EQ(v->txt[8]->Text(), "205,00");
    EXPECT_EQ(v->txt[36]->Text(), "205,00");
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    teclear(*v, 6, "12345678901234567,89", 7);
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text,
              "El importe tecleado tiene más cifras de las que admite la casilla (13 enteras y 2 "
              "decimales como máximo). La casilla conserva su valor anterior.");
    EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(v->txt[6]->Text(), "1.000,00");
    EXPECT_EQ(v->txt[8]->Text(), "205,00");
    EXPECT_EQ(QApplication::focusWidget(), v->txt[6]->txt());
    rec->boxes.clear();
    v->cmd_Click(0);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    EXPECT_EQ(valor("SELECT GP2_RENDIMIENTO || ' ' || GP2_PORCENTAJE || ' ' || GP2_IMPORTE_PF FROM [DECLARACION 130]"),
              "1000 20.5 205");
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(trabajo), "ok");
}

// The largest amount a box keeps, thirteen whole digits with its sign, is typed as the box shows
// it, kept, and shown whole in every amount box, in both languages.
TEST_F(VentanaDeclaracion, TheLargestAmountIsKeptAndShownWhole) {
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        F_DECLARACION130* v = abrir(idioma);
        teclear(*v, 6, "-9.999.999.999.999,99", 7);
        EXPECT_EQ(v->txt[6]->Text(), "-9.999.999.999.999,99");
        for (int caja : {1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 15, 17, 18, 20, 21, 22, 23, 25, 26, 27, 28, 30, 36}) {
            SCOPED_TRACE(caja);
            v->txt[caja]->Text("-9.999.999.999.999,99");
            const QLineEdit* e = v->txt[caja]->txt();
            EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()) + 8, e->contentsRect().width());
        }
        EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
        marco->close();
    }
}

// A return without amounts is only warned of: it is saved, the warning's text shown.
TEST_F(VentanaDeclaracion, ANewReturnWithoutAmountsIsSavedWithItsWarningShown) {
    F_DECLARACION130* v = abrir();
    v->cmd_Click(0);
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::Information);
    EXPECT_EQ(rec.boxes()[0].text, "Aviso: La declaración no tiene ningún importe distinto de cero");
    EXPECT_TRUE(v->booAceptado);
    EXPECT_EQ(filas("[DECLARACION 130]"), 1);
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(trabajo), "ok");
}

// A percentage keeps three whole digits and two decimals, shown whole in its box; one above 100
// is refused on Accept with the rule's message naming the first such box, which gets the focus,
// and every typed value is kept.
TEST_F(VentanaDeclaracion, APercentageAboveAHundredIsShownWholeAndRefusedWithItsMessage) {
    F_DECLARACION130* v = abrir();
    teclear(*v, 6, "1000", 7);
    for (int caja : {2, 19, 7, 16, 24, 29}) {
        SCOPED_TRACE(caja);
        teclear(*v, caja, "202,5", 6);
        EXPECT_EQ(v->txt[caja]->Text(), "202,50");
        const QLineEdit* e = v->txt[caja]->txt();
        EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()) + 8, e->contentsRect().width());
    }
    QTest::mouseClick(v->cmd[0], Qt::LeftButton);
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(rec.boxes()[0].text, "Campo: Porcentaje, régimen general\rEl porcentaje no puede ser superior a 100");
    EXPECT_TRUE(v->booActivo);
    EXPECT_FALSE(v->booAceptado);
    EXPECT_EQ(QApplication::focusWidget(), v->txt[2]->txt());
    EXPECT_EQ(v->txt[7]->Text(), "202,50");
    EXPECT_EQ(v->txt[6]->Text(), "1.000,00");
    EXPECT_EQ(filas("[DECLARACION 130]"), 0);
}

// Every caption is whole inside its label and keeps clear of every box, in both languages, at
// the size the window opens and maximised in a main window of 1024 x 768 and of 1280 x 900.
TEST_F(VentanaDeclaracion, CaptionsAreWholeAndKeepClearOfTheBoxes) {
    for (const char* idioma : {"C", "E"}) {
        F_DECLARACION130* v = abrir(idioma);
        for (QSize area : {QSize(), QSize(1016, 690), QSize(1272, 820)}) {
            SCOPED_TRACE(std::string(idioma) + " " + std::to_string(area.width()));
            if (area.isValid()) {
                anfitrion->resize(area);
                marco->showMaximized();
                QApplication::processEvents();
            }
            QWidget* f = v->fra[0];
            std::vector<QRect> cajas;
            for (auto* w : f->findChildren<QWidget*>())
                if (w->isVisible() && (qobject_cast<common::ctlTextBox*>(w) || qobject_cast<QPushButton*>(w)))
                    cajas.push_back(QRect(w->mapTo(f, QPoint(0, 0)), w->size()).adjusted(-3, -3, 3, 3));
            for (auto* l : f->findChildren<QLabel*>()) {
                if (!l->isVisible() || l->text().isEmpty()) continue;
                const int banderas = int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
                const QRect texto = l->fontMetrics().boundingRect(l->contentsRect(), banderas, l->text());
                EXPECT_TRUE(l->contentsRect().contains(texto)) << l->text().toStdString();
                const QRect enMarco(l->mapTo(f, texto.topLeft()), texto.size());
                for (const QRect& c : cajas) EXPECT_FALSE(enMarco.intersects(c)) << l->text().toStdString();
            }
        }
        v->close();
        marco->close();
        anfitrion->resize(900, 640);
    }
}

TEST_F(VentanaDeclaracion, PrintThenAcceptUpdateTheSameRowAndTheColoursComeBack) {
    F_DECLARACION130* v = abrir();
    teclear(*v, 6, "1000", 7);
    const int32_t antes = v->txt[6]->lngBackColor(), protegido = v->txt[36]->lngBackColor();
    v->cmd_Click(2);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    EXPECT_TRUE(v->booActivo);
    EXPECT_FALSE(v->booAlta);
    ASSERT_EQ(Conductor::runs.size(), 1u);
    EXPECT_EQ(Conductor::runs[0].substr(0, 2), "P:");
    EXPECT_EQ(v->txt[6]->lngBackColor(), antes);
    EXPECT_EQ(v->txt[36]->lngBackColor(), protegido);
    EXPECT_TRUE(v->cmd[0]->isEnabled());
    teclear(*v, 9, "10", 15);
    v->cmd_Click(0);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    EXPECT_EQ(filas("[DECLARACION 130]"), 1);
    EXPECT_EQ(valor("SELECT GP10_TOTAL FROM [DECLARACION 130]"), "190");
    EXPECT_EQ("P:" + vb::CStr(v->DatosGrabados->Sub("DEC130").Item("CONTADOR")), Conductor::runs[0]);
}

}  // namespace
}  // namespace returns::testing
