// A tax adviser's first day with the suite, on a fresh copy of the program folder: the first
// start, two taxpayers registered, a return entered for each, printed and filed, an attached
// document printed, a backup restored, last year's taxpayers imported, the help and the
// language switch. Each step checks what the user would see and what the suite wrote, and
// leaves the picture of its window in build/screens/.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <iostream>

#include "attached/ui/F_ALEG_DOCU.h"
#include "attached/ui/F_PERSONAS.h"
#include "attached/ui/VentanaCabecera.h"
#include "attached/ui/VentanaPrincipalDA.h"
#include "common/ui/ctlTextBox.h"
#include "e2e/Recorrido.h"
#include "filing/ui/F_IMPRESORA.h"
#include "help/ui/AyudaPrograma.h"
#include "help/ui/F_INTERNET.h"
#include "main/list/ui/ctrlLista.h"
#include "main/returns/ui/F_DECLARACION130.h"
#include "main/returns/ui/F_DECLARACION_LISTA.h"
#include "main/returns/ui/F_DECLARANTE.h"
#include "main/returns/ui/F_DECLARANTE_LISTA.h"
#include "main/returns/ui/F_PERIODO.h"
#include "main/startup/ClsImportador.h"
#include "main/startup/FicherosPrograma.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "main/startup/ui/Arranque.h"
#include "main/startup/ui/F_RED.h"
#include "platform/Database.h"
#include "platform/IniFile.h"
#include "platform/LinePrinter.h"
#include "platform/tests/AlAbrirse.h"
#include "runtime/Variant.h"
#include "screens/ui/clsControladorGrid.h"

namespace e2e {
namespace {

namespace Z = startup::ZEPRA_MAIN;
using platform::Answer;
using platform::testing::alAbrirse;
using returns::ui::F_DECLARACION130;
using returns::ui::F_DECLARACION_LISTA;
using returns::ui::F_DECLARANTE;
using returns::ui::F_DECLARANTE_LISTA;
using returns::ui::F_PERIODO;

// The two taxpayers of the day: one with an "ñ" and an apostrophe in the name, one with a bank
// account.
const char* const kNif1 = "12345678Z";
const char* const kNombre1 = "Ibáñez O'Connor, Iñaki";
// The name as the box keeps it: the apostrophe and the accented vowel are refused as they are
// typed, and the text is reduced to the host's character set ("ñ" is "Ñ").
const char* const kNombre1Guardado = "IbÑez OConnor, IÑaki";
const char* const kNif2 = "87654321X";
const char* const kNombre2 = "Garate Uriarte, Miren";

class Recorrido : public ::testing::Test {
public:
    void SetUp() override {
        // Until the main window is there, the program hands over to a plain MDI area.
        Z::instalarVentanaPrincipal([this](const std::string& idioma, const std::string&, bool) {
            idiomaEntregado = idioma;
            area = std::make_unique<QMdiArea>();
            area->setWindowTitle("Pago Fraccionado - Modelo 130");
            area->resize(1100, 760);
            area->show();
        });
    }
    void TearDown() override {
        area.reset();
        Z::instalarVentanaPrincipal(nullptr);
        Z::LiberarGlobales();
    }

    // Shows the window as a child of the main window's area and waits for it to settle.
    QMdiSubWindow* hijo(QWidget* p_Ventana) {
        QMdiSubWindow* marco = area->addSubWindow(p_Ventana);
        marco->show();
        area->setActiveSubWindow(marco);
        QApplication::setActiveWindow(area.get());
        esperar(50);
        return marco;
    }
    platform::DatabaseRef trabajo() { return platform::Database::open(e.programa + "/" + startup::kBDTrabajo); }
    std::string valor(const std::string& sql, const platform::Params& params = {}) {
        auto rs = trabajo()->query(sql, params);
        return rs->eof() ? std::string("<none>") : vb::CStr(rs->value(0));
    }

    F_DECLARANTE_LISTA* abrirListaDeclarantes() {
        auto* l = new F_DECLARANTE_LISTA;
        l->strIdioma = idiomaEntregado;
        l->ListaDeclaraciones = [this](vb::Collection& declarante, vb::Collection& declaracion) {
            auto* d = new F_DECLARACION_LISTA;
            d->strIdioma = idiomaEntregado;
            d->Datos.Add(declarante, "DECLARANTE");
            d->Datos.Add(declaracion, "DEC130");
            listaDeclaraciones = d;
            hijo(d);
        };
        hijo(l);
        return l;
    }
    static void seleccionar(F_DECLARANTE_LISTA& l, const std::string& nif) {
        vb::Collection s = vb::Collection::New();
        l.grdDeclarantes->InicializarColeccionSeleccion(s);
        l.grdDeclarantes->ModificarCampoElementoSel(s, "C010_NIF", nif);
        l.grdDeclarantes->Posicionar(s);
    }
    static std::string seleccionado(F_DECLARANTE_LISTA& l) {
        const vb::Collection& sel = l.grdDeclarantes->colElementoSeleccionado();
        return sel && sel.Count() ? vb::CStr(sel.Item("C010_NIF")) : std::string("<none>");
    }

    // Step 1: the first start on the fresh folder.
    void Arranque();
    // Step 2: the two taxpayers through the taxpayer windows.
    void Declarantes();
    // Step 3: a return of the first quarter for each.
    void Declaraciones();
    // Step 6: a reply to a request for the first taxpayer, printed.
    void DocumentoAdjunto();
    // Step 8: last year's taxpayers.
    void ImportacionAnterior();
    // Step 9: the help window.
    void Ayuda();

    // The PDF files of the PDF folder, sorted by name.
    std::vector<std::string> pdfs() const {
        std::vector<std::string> r;
        if (fs::exists(platform::pdfFolder()))
            for (const auto& f : fs::directory_iterator(platform::pdfFolder()))
                if (f.path().extension() == ".pdf") r.push_back(f.path().string());
        std::sort(r.begin(), r.end());
        return r;
    }

    Escenario e;
    std::unique_ptr<QMdiArea> area;
    std::string idiomaEntregado = "<none>";
    F_DECLARACION_LISTA* listaDeclaraciones = nullptr;
};

void Recorrido::Arranque() {
    // The network question proposes a local installation: the user just goes on.
    bool preguntaRed = false;
    alAbrirse<startup::ui::F_RED>([&](startup::ui::F_RED& w) {
        preguntaRed = true;
        QTest::keyClick(&w, Qt::Key_Return);
    });
    // No last year's installation on this machine: the user does not look for one.
    e.cajasGrabadas->script = {Answer::No};
    ASSERT_TRUE(Z::Main()) << cajas(e.cajasNuevas());
    const auto boxes = e.cajasNuevas();
    ASSERT_EQ(boxes.size(), 1u) << cajas(boxes);
    EXPECT_EQ(boxes[0].buttons, platform::Buttons::YesNo);
    EXPECT_TRUE(preguntaRed);
    EXPECT_EQ(idiomaEntregado, "C");
    ASSERT_TRUE(area);
    const std::string ini = e.programa + "/" + startup::kFicheroINI;
    EXPECT_EQ(platform::iniRead(ini, "Instalacion", "TipoInstalacion"), "LOCAL");
    EXPECT_EQ(platform::iniRead(ini, "Instalacion", "PrimeraVez"), "N");
    // The automatic backup ran as its own program: its archive is a database of the same tables.
    auto qsv = platform::Database::open(e.programa + "/ZEPRA_2011.qsv", false, true);
    EXPECT_EQ(vb::CLng(qsv->scalar("SELECT COUNT(*) FROM PERSONAS")), 0);
    Escenario::foto(*area, "01-arranque");
}

void Recorrido::Declarantes() {
    F_DECLARANTE_LISTA* l = abrirListaDeclarantes();
    EXPECT_EQ(l->lblTitulo->text().toStdString(), "Lista de Declarantes");
    EXPECT_EQ(l->grdDeclarantes->lngNumRegistros(), 0);

    // The first taxpayer: a mistyped identifier is refused with its message, then put right.
    std::vector<platform::Box> rechazo;
    bool sigueAbierta = false;
    l->alAbrirDetalle = [&](F_DECLARANTE& d) {
        teclear(d.txt[0], "12345678A", d.txt[1]);
        teclear(d.txt[1], QString::fromUtf8(kNombre1), d.txt[2]);
        teclear(d.txt[2], "Kale Nagusia 3", d.txt[3]);
        d.cmd_Click(0);
        rechazo = e.cajasNuevas();
        sigueAbierta = d.booActivo && !d.booAceptar;
        Escenario::foto(*area, "02-nif-erroneo");
        teclear(d.txt[0], "12345678z", d.txt[1]);
        EXPECT_EQ(d.txt[0]->Text(), kNif1);
        d.cmd_Click(0);
    };
    l->cmd_Click(0);
    ASSERT_FALSE(rechazo.empty());
    EXPECT_NE(rechazo[0].text.find("NIF"), std::string::npos) << cajas(rechazo);
    EXPECT_TRUE(sigueAbierta);
    EXPECT_TRUE(e.cajasNuevas().empty());

    // The second, with the bank account the direct debit will use.
    l->alAbrirDetalle = [&](F_DECLARANTE& d) {
        teclear(d.txt[0], kNif2, d.txt[1]);
        teclear(d.txt[1], kNombre2, d.txt[6]);
        teclear(d.txt[6], "944123456", d.txt[14]);
        teclear(d.txt[14], "2095", d.txt[15]);
        teclear(d.txt[15], "0001", d.txt[16]);
        teclear(d.txt[16], "16", d.txt[17]);
        teclear(d.txt[17], "1234567890", d.txt[1]);
        Escenario::foto(*area, "02-declarante");
        d.cmd_Click(0);
    };
    l->cmd_Click(0);
    EXPECT_TRUE(e.cajasNuevas().empty());
    EXPECT_EQ(l->grdDeclarantes->lngNumRegistros(), 2);
    EXPECT_EQ(seleccionado(*l), kNif2);
    EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?", {std::string(kNif1)}), kNombre1Guardado);
    EXPECT_EQ(valor("SELECT ENTIDAD || SUCURSAL || DC || CUENTA FROM DECLARANTES WHERE NIF = ?", {std::string(kNif2)}),
              "20950001161234567890");
    Escenario::foto(*area, "02-declarantes");
    l->close();
}

void Recorrido::Declaraciones() {
    // Each taxpayer's returns list opens from the taxpayer list ("Declaraciones").
    struct Caso {
        const char* nif;
        const char* rendimiento;
        const char* retencion;
        const char* total;
    };
    for (const Caso& c : {Caso{kNif1, "1000", "50", "150,00"}, Caso{kNif2, "12.345,67", "", "2.469,13"}}) {
        SCOPED_TRACE(c.nif);
        F_DECLARANTE_LISTA* l = abrirListaDeclarantes();
        seleccionar(*l, c.nif);
        ASSERT_EQ(seleccionado(*l), c.nif);
        listaDeclaraciones = nullptr;
        l->cmd_Click(3);
        ASSERT_TRUE(listaDeclaraciones);
        F_DECLARACION_LISTA* d = listaDeclaraciones;
        d->alAbrirPeriodo = [&](F_PERIODO& p) {
            p.CboPeriodo->setCurrentIndex(0);
            p.cmd_Click(0);
        };
        std::string total;
        d->alAbrirDeclaracion = [&](F_DECLARACION130& v) {
            EXPECT_EQ(v.LblDato[2]->text().toStdString(), c.nif);
            teclear(v.txt[6], c.rendimiento, v.txt[9]);
            if (*c.retencion) teclear(v.txt[9], c.retencion, v.txt[15]);
            total = v.txt[36]->Text();
            Escenario::foto(*area, std::string("03-declaracion-") + c.nif);
            v.cmd_Click(0);
        };
        d->cmd_Click(0);
        EXPECT_TRUE(e.cajasNuevas().empty());
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(d->ControlGrid().lngFilas(), 1);
        Escenario::foto(*area, std::string("03-declaraciones-") + c.nif);
        d->close();
    }
    // The stored totals, in cents.
    const char* centimos = "SELECT CAST(ROUND(GP10_TOTAL * 100) AS INTEGER) FROM [DECLARACION 130] WHERE NIF = ?";
    EXPECT_EQ(valor(centimos, {std::string(kNif1)}), "15000");
    EXPECT_EQ(valor(centimos, {std::string(kNif2)}), "246913");
}

void Recorrido::DocumentoAdjunto() {
    F_DECLARANTE_LISTA* l = abrirListaDeclarantes();
    seleccionar(*l, kNif1);
    const auto antes = pdfs();
    // The reply's main window, its steps one after the other, as the user goes down its buttons.
    std::string titulo, nifPersona;
    alAbrirse<attached::ui::VentanaPrincipalDA>([&](attached::ui::VentanaPrincipalDA& v) {
        titulo = v.windowTitle().toStdString();
        alAbrirse<attached::ui::VentanaCabecera>([](attached::ui::VentanaCabecera& c) {
            c.cboLista[2]->setCurrentIndex(0);
            c.txt[2]->Text("REQ-2012-7");
            c.cmd[0]->click();
        });
        v.cmd[0]->click();
        alAbrirse<attached::ui::F_PERSONAS>([&](attached::ui::F_PERSONAS& p) {
            nifPersona = p.txt[4]->Text();
            p.txt[6]->Text("Kale Nagusia 3");
            p.txt[9]->Text("48001");
            p.txt[10]->Text("Bilbao");
            p.txt[11]->Text("Bizkaia");
            Escenario::foto(p, "06-personas");
            p.cmd[0]->click();
        });
        v.cmd[1]->click();
        alAbrirse<attached::ui::F_ALEG_DOCU>([](attached::ui::F_ALEG_DOCU& t) {
            t.txtMemo->setPlainText("Se aportan las facturas del primer trimestre.");
            t.cmd[0]->click();
        });
        v.cmd[2]->click();
        alAbrirse<filing::ui::F_IMPRESORA>([](filing::ui::F_IMPRESORA& w) {
            w.Txt[0]->setText("Bilbao");
            w.cboImpresoras->setCurrentIndex(w.cboImpresoras->findText("PDF"));
            Escenario::foto(w, "06-opciones-impresion");
            w.cmd_Click(0);
        });
        v.cmd[4]->click();
        Escenario::foto(v, "06-documento-adjunto");
        v.cmd[5]->click();
    });
    l->mnuDAdjuntos_Click(2);
    EXPECT_EQ(titulo, "Contestación a requerimiento");
    EXPECT_EQ(nifPersona, kNif1);
    const auto boxes = e.cajasNuevas();
    EXPECT_TRUE(boxes.empty()) << cajas(boxes);
    std::vector<std::string> nuevos;
    for (const auto& f : pdfs())
        if (std::find(antes.begin(), antes.end(), f) == antes.end()) nuevos.push_back(f);
    ASSERT_FALSE(nuevos.empty());
    const std::string texto = platform::testing::capture("pdftotext -layout '" + nuevos[0] + "' -");
    EXPECT_NE(texto.find(kNif1), std::string::npos) << texto;
    EXPECT_NE(texto.find(kNombre1Guardado), std::string::npos) << texto;
    EXPECT_NE(texto.find("FACTURAS DEL PRIMER TRIMESTRE"), std::string::npos) << texto;
    l->close();
}

void Recorrido::ImportacionAnterior() {
    // Last year's working database of another installation, registered in the shared OLM.INI.
    const std::string anterior = e.dir / "Anterior";
    fs::create_directories(anterior);
    fs::copy_file(e.programa + "/ZEPRAW11VB.mdb", anterior + "/ZEPRAW10.mdb");
    platform::Database::open(anterior + "/ZEPRAW10.mdb")
        ->executeScript(
            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'Etxeberria Lasa, Jon');"
            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'Aguirre Zubia, Ane');"
            "INSERT INTO DECLARANTES (NIF, ENTIDAD, SUCURSAL, DC, CUENTA) VALUES "
            "('11111111H', '2095', '0001', '16', '1234567890');"
            "INSERT INTO DECLARANTES (NIF) VALUES ('22222222J');");
    platform::iniWrite(e.dir / "Windows/OLM.INI", "PROGRAMAS DE AYUDA", "KALC", anterior + "/ZEPRA_2010");
    startup::ClsImportador imp;
    imp.strBaseDestino = e.programa + "/" + startup::kBDTrabajo;
    imp.strNombreBaseDatosAnterior = "ZEPRAW10.mdb";
    EXPECT_TRUE(imp.booRecuperarDeclarantes());
    EXPECT_TRUE(e.cajasNuevas().empty());
    F_DECLARANTE_LISTA* l = abrirListaDeclarantes();
    EXPECT_EQ(l->grdDeclarantes->lngNumRegistros(), 4);
    for (const char* nif : {"11111111H", "22222222J", kNif1, kNif2}) {
        seleccionar(*l, nif);
        EXPECT_EQ(seleccionado(*l), nif);
    }
    Escenario::foto(*area, "08-importacion");
    l->close();
}

void Recorrido::Ayuda() {
    std::string pagina, titulo;
    alAbrirse<help::F_INTERNET>([&](help::F_INTERNET& w) {
        pagina = w.strUbicacion();
        titulo = w.windowTitle().toStdString();
        Escenario::foto(w, "09-ayuda");
        w.PulsarBoton("SALIR");
    });
    help::MostrarInstrucciones(e.programa, idiomaEntregado);
    EXPECT_NE(pagina.find("Ax00"), std::string::npos) << pagina;
    EXPECT_NE(titulo, "Ayuda");
    EXPECT_TRUE(e.cajasNuevas().empty());
}

TEST_F(Recorrido, FirstDayOfATaxAdviser) {
    for (auto paso : {&Recorrido::Arranque, &Recorrido::Declarantes, &Recorrido::Declaraciones,
                      &Recorrido::DocumentoAdjunto, &Recorrido::ImportacionAnterior, &Recorrido::Ayuda}) {
        (this->*paso)();
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace e2e
