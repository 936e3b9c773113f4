// The entry window's Print with the main program's filing driver, the filing windows on Qt and
// the real print module beside a test program folder: the return's PDF, the same row after a
// later Accept, and the boxes' colours after the run.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "common/ui/ctlTextBox.h"
#include "filing/VentanasArbol.h"
#include "filing/VentanasPresentacion.h"
#include "filing/ui/F_AVISOFORMAPAGO.h"
#include "filing/ui/F_IMPRESORA.h"
#include "filing/ui/F_NORTELO.h"
#include "filing/ui/VentanasArbolQt.h"
#include "filing/ui/VentanasQt.h"
#include "main/filing/tests/ProgramaPrueba.h"
#include "main/returns/clsDeclarante.h"
#include "main/returns/tests/VentanasEntorno.h"
#include "main/returns/ui/F_DECLARACION130.h"
#include "platform/App.h"
#include "platform/LinePrinter.h"
#include "platform/Process.h"

namespace returns::testing {
namespace {

namespace fs = std::filesystem;
using returns::ui::F_DECLARACION130;

// Answers the options window of the run once it shows: locality, one copy of each, the PDF
// printer, Accept. The window is photographed first. A window that stays open after the answer
// (a refused value) is closed, so the test cannot hang on it.
void responderOpciones(const std::string& p_strFoto) {
    auto* temporizador = new QTimer;
    temporizador->setInterval(50);
    auto intentos = std::make_shared<int>(0);
    QObject::connect(temporizador, &QTimer::timeout, [temporizador, p_strFoto, intentos] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* f = qobject_cast<filing::ui::F_IMPRESORA*>(w);
            if (!f || !f->isVisible()) continue;
            if (++*intentos > 1) {
                ADD_FAILURE() << "the options window did not accept the answer";
                temporizador->stop();
                temporizador->deleteLater();
                f->cmd[1]->click();
                return;
            }
            f->Txt[0]->setText("Gasteiz");
            f->Txt[1]->setText("1");
            f->Txt[2]->setText("1");
            f->cboImpresoras->setCurrentIndex(f->cboImpresoras->findText(platform::kPdfPrinterName));
            platform::ui::saveWindowPng(*f, p_strFoto);
            f->cmd[0]->click();
            return;
        }
        if (*intentos > 0) {
            temporizador->stop();
            temporizador->deleteLater();
        }
    });
    temporizador->start();
}

// Runs the action on the first shown window of the class, once, when the event loop of a modal
// window runs; the timer belongs to p_dueno.
template <class Ventana, class Accion>
void alMostrarse(QObject& p_dueno, Accion p_accion) {
    auto* temporizador = new QTimer(&p_dueno);
    temporizador->setInterval(50);
    QObject::connect(temporizador, &QTimer::timeout, [temporizador, p_accion] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* v = qobject_cast<Ventana*>(w);
            if (!v || !v->isVisible()) continue;
            temporizador->stop();
            p_accion(*v);
            return;
        }
    });
    temporizador->start();
}

class VentanaDeclaracionPresentacion : public EntornoVentanas {
protected:
    void SetUp() override {
        EntornoVentanas::SetUp();
        programa_ = std::make_unique<presentacion::testing::ProgramaPrueba>(dir);
        programa_->moduloReal();
        ventanas = filing::setVentanasPresentacion(std::make_shared<filing::ui::VentanasQt>());
        arbol = filing::ventanasArbol(std::make_shared<filing::ui::VentanasArbolQt>());
        declarante("12345678Z", "GARCIA LOPEZ, ANA", "");
        // The printers the options window lists: the print module prints on the PDF one.
        impresora->installed = {"Laser", platform::kPdfPrinterName};
        impresora->defaultName = "Laser";
    }
    void TearDown() override {
        respondedores.reset();
        filing::setVentanasPresentacion(ventanas);
        filing::ventanasArbol(arbol);
        programa_.reset();
        EntornoVentanas::TearDown();
    }
    // A new return of the taxpayer for the second quarter, as the returns list opens it.
    F_DECLARACION130* abrir() {
        auto* v = new F_DECLARACION130;
        vb::Collection taxpayer;
        clsDeclarante().booBAS_MEM(taxpayer, "12345678Z");
        v->Datos.Add(taxpayer, "DECLARANTE");
        v->Datos.Add(instancia("DEC130", {{"EJERCICIO", 2012}, {"PERIODO", "2T"}}), "DEC130");
        v->booAlta = true;
        marco = hijo(v);
        marco->resize(v->size() + QSize(8, 30));
        return v;
    }
    std::string textoPdfs() {
        std::string t;
        if (!fs::exists(dir / "PDF")) return t;
        for (const auto& e : fs::directory_iterator(dir / "PDF"))
            t += platform::testing::capture("pdftotext -layout '" + e.path().string() + "' -");
        return t;
    }

    std::unique_ptr<presentacion::testing::ProgramaPrueba> programa_;
    std::unique_ptr<QObject> respondedores = std::make_unique<QObject>();
    std::shared_ptr<filing::VentanasPresentacion> ventanas;
    std::shared_ptr<filing::VentanasArbol> arbol;
    QMdiSubWindow* marco = nullptr;
    platform::ScopedLinePrinter impresora;
    platform::ScopedMessageRecorder rec;
};

TEST_F(VentanaDeclaracionPresentacion, PrintWritesTheReturnsPdfAndALaterAcceptUpdatesTheSameRow) {
    F_DECLARACION130* v = abrir();
    teclear(*v, 6, "1000", 7);
    ASSERT_EQ(v->txt[36]->Text(), "200,00");
    std::map<int, int32_t> colores;
    for (int i = 0; i < F_DECLARACION130::kCajas; ++i)
        if (v->txt[i]) colores[i] = v->txt[i]->lngBackColor();

    responderOpciones("/tmp/F_IMPRESORA_declaracion.png");
    v->cmd_Click(2);
    // The run to the PDF printer says it is done and where its files went.
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_NE(rec.boxes()[0].text.find("La impresión ha terminado: sus ficheros PDF están en la carpeta '" +
                                       platform::pdfFolder() + "'."),
              std::string::npos)
        << cajas(rec);
    rec->boxes.clear();
    EXPECT_TRUE(v->booActivo);
    EXPECT_FALSE(v->booAlta);
    // The return's PDF: its taxpayer and its total.
    const std::string pdf = textoPdfs();
    EXPECT_NE(pdf.find("12345678Z"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("200,00"), std::string::npos) << pdf;
    EXPECT_EQ(valor("SELECT DESTINO || DOMICILIACION FROM [DECLARACION 130] WHERE NIF = '12345678Z'"), "PN");
    // Every box has its colour back, protected ones included.
    for (const auto& [i, color] : colores) EXPECT_EQ(v->txt[i]->lngBackColor(), color) << "box " << i;
    EXPECT_TRUE(v->cmd[0]->isEnabled());
    foto(*marco, "F_DECLARACION130_impresa.png");

    // Accept after the print updates the row the print inserted.
    const std::string contador = vb::CStr(v->DatosGrabados->Sub("DEC130").Item("CONTADOR"));
    teclear(*v, 9, "10", 15);
    v->cmd_Click(0);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    EXPECT_TRUE(v->booAceptado);
    EXPECT_EQ(filas("[DECLARACION 130]"), 1);
    EXPECT_EQ(valor("SELECT GP10_TOTAL FROM [DECLARACION 130]"), "190");
    EXPECT_EQ(valor("SELECT CONTADOR FROM [DECLARACION 130]"), contador);
    EXPECT_EQ(valor("SELECT DESTINO FROM [DECLARACION 130]"), "P");
}

TEST_F(VentanaDeclaracionPresentacion, InternetWritesTheFilingFileAndOffersTheOnlineService) {
    db->execute(
        "UPDATE DECLARANTES SET ENTIDAD = '2095', SUCURSAL = '0001', DC = '10', CUENTA = '3333333333' "
        "WHERE NIF = '12345678Z'");
    std::vector<std::string> abiertas;
    auto abridor = platform::setAssociatedOpener([&](const std::string& p_strDireccion, std::string*) {
        abiertas.push_back(p_strDireccion);
        return true;
    });
    F_DECLARACION130* v = abrir();
    teclear(*v, 6, "1000", 7);
    std::string fichero;
    alMostrarse<filing::ui::F_IMPRESORA>(*respondedores, [&](filing::ui::F_IMPRESORA& f) {
        fichero = f.txtFichero->text().toStdString();
        f.cboImpresoras->setCurrentIndex(f.cboImpresoras->findText(platform::kPdfPrinterName));
        platform::ui::saveWindowPng(f, "/tmp/F_IMPRESORA_internet.png");
        f.cmd[0]->click();
    });
    // The notice offers the taxpayer's account for the direct debit; accepted as it is.
    std::string ofrecida;
    alMostrarse<filing::ui::F_AVISOFORMAPAGO>(*respondedores, [&](filing::ui::F_AVISOFORMAPAGO& a) {
        ofrecida = a.Lbl(2)->text().toStdString();
        platform::ui::saveWindowPng(a, "/tmp/F_AVISOFORMAPAGO_internet.png");
        a.Cmd(0)->click();
    });
    alMostrarse<filing::ui::F_NORTELO>(*respondedores, [](filing::ui::F_NORTELO& n) { n.cmd[0]->click(); });
    v->cmd_Click(3);
    platform::setAssociatedOpener(abridor);
    // The name offered is the file written, the name the run's summary gives and the name the
    // filing sheet prints.
    EXPECT_EQ(fichero, dir / "NorteLo/2012T02i12345678.130");
    EXPECT_TRUE(fs::exists(dir / "NorteLo/2012T02i12345678.130"));
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text, "Se ha escrito el fichero para Internet '" + fichero +
                                       "' con las declaraciones:\r\n12345678Z 2012 2T (1)\r\nLa hoja de "
                                       "presentación por Internet está en la carpeta '" +
                                       dir / "PDF" + "'.");
    EXPECT_NE(textoPdfs().find(fichero), std::string::npos) << textoPdfs();
    EXPECT_EQ(ofrecida, "2095-0001-10-3333333333");
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0].rfind("https://", 0), 0u) << abiertas[0];
    EXPECT_EQ(valor("SELECT DESTINO || DOMICILIACION || '|' || ENTIDAD || '-' || SUCURSAL || '-' || DC || '-' || "
                    "CUENTA FROM [DECLARACION 130] WHERE NIF = '12345678Z'"),
              "IS|2095-0001-10-3333333333");
}

}  // namespace
}  // namespace returns::testing
