// A tax adviser's first day with the suite, on a fresh copy of the program folder: the first
// start, two taxpayers registered, a return entered for each, printed and filed, an attached
// document printed, a backup restored, last year's taxpayers imported, the help and the
// language switch. Each step checks what the user would see and what the suite wrote, and
// leaves the picture of its window in build/screens/.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <map>

#include "attached/ui/F_ALEG_DOCU.h"
#include "attached/ui/F_PERSONAS.h"
#include "attached/ui/VentanaCabecera.h"
#include "attached/ui/VentanaPrincipalDA.h"
#include "backup/ui/F_ELEGIR.h"
#include "backup/ui/F_GUARDAR.h"
#include "backup/ui/F_INFORME_CS.h"
#include "common/ui/ctlTextBox.h"
#include "e2e/Recorrido.h"
#include "filing/ui/F_AVISOFORMAPAGO.h"
#include "filing/ui/F_IMPRESORA.h"
#include "filing/ui/F_NORTELO.h"
#include "filing/ui/F_SELECCION.h"
#include "help/ui/F_INTERNET.h"
#include "main/list/ui/ctrlLista.h"
#include "main/mdi/ui/F_ESCUDO.h"
#include "main/mdi/ui/Mdi.h"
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
#include "platform/Process.h"
#include "platform/tests/AlAbrirse.h"
#include "platform/tests/IndependentDcl.h"
#include "platform/tests/StandardReader.h"
#include "printmodule/tests/SimbolosPagina.h"
#include "printx/clsOlmMD5.h"
#include "printx/tests/DigestoDeReferencia.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"
#include "screens/ui/clsControladorGrid.h"
#include "tools/clsConvAnagr.h"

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
// The name as the box keeps it: the apostrophe and the accented vowel (typed through the dead
// accent key) are refused as they are typed, and the text is reduced to the host's character
// set ("ñ" is "Ñ").
const char* const kNombre1Guardado = "IbÑez OConnor, IÑaki";
const char* const kNif2 = "87654321X";
const char* const kNombre2 = "Garate Uriarte, Miren";

class Recorrido : public ::testing::Test {
public:
    void TearDown() override {
        if (mdi) {
            for (QMdiSubWindow* m : mdi->area->subWindowList()) m->close();
            delete mdi.data();
        }
        Z::LiberarGlobales();
        // Every database of the day (working, network, program, attached documents, restored
        // backups), as the standard sqlite3 tool reads it.
        EXPECT_TRUE(platform::testing::databasesUnderSoundForAnyReader(e.dir.path()));
    }

    // The child window that is active now; null if none.
    QWidget* activa() const {
        QMdiSubWindow* m = mdi->area->activeSubWindow();
        return m ? m->widget() : nullptr;
    }
    // The child window of type W that a command opens: waited for until a new one is active.
    template <class W>
    W* hijoNuevo(QWidget* p_Anterior) {
        esperarA([&] { return activa() != p_Anterior && qobject_cast<W*>(activa()); });
        return hijo<W>();
    }
    // The child window of type W that the main window shows (the active one first); null if none.
    template <class W>
    W* hijo() const {
        if (auto* activa = mdi->area->activeSubWindow())
            if (auto* w = qobject_cast<W*>(activa->widget())) return w;
        for (QMdiSubWindow* m : mdi->area->subWindowList())
            if (auto* w = qobject_cast<W*>(m->widget())) return w;
        return nullptr;
    }
    // The main window's picture with its children.
    void fotoPrincipal(const std::string& p_strNombre) { Escenario::foto(*mdi, p_strNombre); }
    platform::DatabaseRef trabajo() { return platform::Database::open(e.programa + "/" + startup::kBDTrabajo); }
    std::string valor(const std::string& sql, const platform::Params& params = {}) {
        auto rs = trabajo()->query(sql, params);
        return rs->eof() ? std::string("<none>") : vb::CStr(rs->value(0));
    }

    // The menu "Declarante", "Abrir".
    F_DECLARANTE_LISTA* abrirListaDeclarantes() {
        QWidget* anterior = activa();
        mdi->MnuDec[1]->trigger();
        return hijoNuevo<F_DECLARANTE_LISTA>(anterior);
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
    // Step 4: a print run of both returns.
    void PresentacionImpresa();
    // Step 5: an internet run of the first return.
    void PresentacionInternet();
    // Step 6: a reply to a request for the first taxpayer, printed.
    void DocumentoAdjunto();
    // Step 7: a backup, a taxpayer deleted, the backup restored.
    void CopiaSeguridad();
    // Step 8: last year's taxpayers.
    void ImportacionAnterior();
    // Step 9: the help window and the language switch.
    void Ayuda();
    void Idioma();
    // Last: what the day left of the taxpayers' data is no other user's.
    void Privacidad();

    // Every row of every table of the working database, as text, table by table.
    std::map<std::string, std::vector<std::string>> volcado() {
        std::map<std::string, std::vector<std::string>> r;
        auto db = trabajo();
        auto tablas = db->query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
        for (const auto& t : tablas->rows()) {
            const std::string tabla = vb::CStr(t[0]);
            auto filas = db->query("SELECT * FROM [" + tabla + "]");
            auto& v = r[tabla];
            for (const auto& f : filas->rows()) {
                std::string linea;
                for (const auto& c : f) linea += (c.isNull() ? std::string("<null>") : vb::CStr(c)) + "|";
                v.push_back(linea);
            }
            std::sort(v.begin(), v.end());
        }
        return r;
    }
    // The PDF files made since the list given.
    std::vector<std::string> pdfsNuevos(const std::vector<std::string>& p_antes) const {
        std::vector<std::string> r;
        for (const auto& f : pdfs())
            if (std::find(p_antes.begin(), p_antes.end(), f) == p_antes.end()) r.push_back(f);
        return r;
    }
    // Records the class of every modal window that comes up, for the failure messages.
    void vigilarModales() {
        auto* t = new QTimer(mdi);
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                const std::string clase = w->metaObject()->className();
                if (modales.empty() || modales.back() != clase) modales.push_back(clase);
            }
        });
        t->start();
    }
    std::vector<std::string> modales;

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
    QPointer<mdi::ui::Mdi> mdi;
};

void Recorrido::Arranque() {
    // The network question proposes a local installation: the user just goes on.
    bool preguntaRed = false;
    alAbrirse<startup::ui::F_RED>([&](startup::ui::F_RED& w) {
        preguntaRed = true;
        QTest::keyClick(&w, Qt::Key_Return);
    });
    // The notice of the main window's first activation, closed with its button.
    bool aviso = false;
    alAbrirse<mdi::ui::F_ESCUDO>([&](mdi::ui::F_ESCUDO& w) {
        Escenario::foto(w, "01-aviso");
        aviso = true;
        w.cmd->click();
    });
    // No last year's installation on this machine: the user does not look for one.
    e.cajasGrabadas->script = {Answer::No};
    ASSERT_TRUE(Z::Main()) << cajas(e.cajasNuevas());
    for (int i = 0; i < 250 && !aviso; ++i) esperar(20);
    EXPECT_TRUE(aviso);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<mdi::ui::Mdi*>(w)) mdi = m;
    ASSERT_TRUE(mdi);
    vigilarModales();
    const auto boxes = e.cajasNuevas();
    ASSERT_EQ(boxes.size(), 1u) << cajas(boxes);
    EXPECT_EQ(boxes[0].buttons, platform::Buttons::YesNo);
    EXPECT_TRUE(preguntaRed);
    EXPECT_EQ(mdi->strIdioma(), "C");
    EXPECT_NE(mdi->windowTitle().toStdString().find("Pago Fraccionado"), std::string::npos)
        << mdi->windowTitle().toStdString();
    EXPECT_EQ(mdi->MnuDeclarante->title().toStdString(), "D&eclarante");
    const std::string ini = e.programa + "/" + startup::kFicheroINI;
    EXPECT_EQ(platform::iniRead(ini, "Instalacion", "TipoInstalacion"), "LOCAL");
    EXPECT_EQ(platform::iniRead(ini, "Instalacion", "PrimeraVez"), "N");
    // The automatic backup ran as its own program: its archive is a database of the same tables.
    auto qsv = platform::Database::open(e.programa + "/ZEPRA_2011.qsv", false, true);
    EXPECT_EQ(vb::CLng(qsv->scalar("SELECT COUNT(*) FROM PERSONAS")), 0);
    fotoPrincipal("01-ventana-principal");
}

void Recorrido::Declarantes() {
    F_DECLARANTE_LISTA* l = abrirListaDeclarantes();
    ASSERT_TRUE(l);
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
        fotoPrincipal("02-nif-erroneo");
        teclear(d.txt[0], "12345678z", d.txt[1]);
        EXPECT_EQ(d.txt[0]->Text(), kNif1);
        d.cmd_Click(0);
    };
    l->cmd_Click(0);
    ASSERT_FALSE(rechazo.empty());
    EXPECT_EQ(rechazo[0].text, "Campo: NIF\rEl NIF no es correcto") << cajas(rechazo);
    EXPECT_EQ(rechazo[0].icon, platform::Icon::Exclamation);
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
        fotoPrincipal("02-declarante");
        d.cmd_Click(0);
    };
    l->cmd_Click(0);
    EXPECT_TRUE(e.cajasNuevas().empty());
    EXPECT_EQ(l->grdDeclarantes->lngNumRegistros(), 2);
    EXPECT_EQ(seleccionado(*l), kNif2);
    EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?", {std::string(kNif1)}), kNombre1Guardado);
    EXPECT_EQ(valor("SELECT ENTIDAD || SUCURSAL || DC || CUENTA FROM DECLARANTES WHERE NIF = ?", {std::string(kNif2)}),
              "20950001161234567890");
    fotoPrincipal("02-declarantes");
    l->close();
}

void Recorrido::Declaraciones() {
    // Each taxpayer's returns list opens from the taxpayer list ("Declaraciones").
    // The first return's percentage typed with "." as the decimal mark: the box hands on 20,5.
    struct Caso {
        const char* nif;
        const char* rendimiento;
        const char* porcentaje;
        const char* retencion;
        const char* total;
    };
    for (const Caso& c : {Caso{kNif1, "1000", "20.5", "50", "155,00"}, Caso{kNif2, "12.345,67", "", "", "2.469,13"}}) {
        SCOPED_TRACE(c.nif);
        F_DECLARANTE_LISTA* l = abrirListaDeclarantes();
        ASSERT_TRUE(l);
        seleccionar(*l, c.nif);
        ASSERT_EQ(seleccionado(*l), c.nif);
        QWidget* anterior = activa();
        l->cmd_Click(3);
        F_DECLARACION_LISTA* d = hijoNuevo<F_DECLARACION_LISTA>(anterior);
        ASSERT_TRUE(d);
        d->alAbrirPeriodo = [&](F_PERIODO& p) {
            p.CboPeriodo->setCurrentIndex(0);
            p.cmd_Click(0);
        };
        std::string total;
        d->alAbrirDeclaracion = [&](F_DECLARACION130& v) {
            EXPECT_EQ(v.LblDato[2]->text().toStdString(), c.nif);
            teclear(v.txt[6], c.rendimiento, v.txt[9]);
            if (*c.porcentaje) {
                teclear(v.txt[7], c.porcentaje, v.txt[9]);
                EXPECT_EQ(v.txt[7]->Text(), "20,50");
                EXPECT_EQ(v.txt[8]->Text(), "205,00");
            }
            if (*c.retencion) teclear(v.txt[9], c.retencion, v.txt[15]);
            total = v.txt[36]->Text();
            fotoPrincipal(std::string("03-declaracion-") + c.nif);
            v.cmd_Click(0);
        };
        d->cmd_Click(0);
        EXPECT_TRUE(e.cajasNuevas().empty());
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(d->ControlGrid().lngFilas(), 1);
        fotoPrincipal(std::string("03-declaraciones-") + c.nif);
        d->close();
    }
    // The stored totals, in cents.
    const char* centimos = "SELECT CAST(ROUND(GP10_TOTAL * 100) AS INTEGER) FROM [DECLARACION 130] WHERE NIF = ?";
    EXPECT_EQ(valor(centimos, {std::string(kNif1)}), "15500");
    EXPECT_EQ(valor(centimos, {std::string(kNif2)}), "246913");
}

// The printed copies of a return: the administration copy carries the three barcodes and the
// PDF417 symbol, whose payload explodes to the control record and the "PDF130" record.
void comprobarCopias(const std::vector<std::string>& p_pdfs, const std::string& p_strNif,
                     const std::string& p_strNombre, const std::string& p_strTotal, const std::string& p_strCarpeta) {
    SCOPED_TRACE(p_strNif);
    std::vector<std::string> suyos;
    for (const auto& pdf : p_pdfs) {
        const std::string texto = platform::testing::capture("pdftotext -layout '" + pdf + "' -");
        if (texto.find(p_strNif) == std::string::npos) continue;
        suyos.push_back(pdf);
        EXPECT_NE(texto.find(vb::UCase(p_strNombre)), std::string::npos) << pdf << "\n" << texto;
        EXPECT_NE(texto.find(p_strTotal), std::string::npos) << pdf << "\n" << texto;
    }
    ASSERT_EQ(suyos.size(), 2u) << ::testing::PrintToString(p_pdfs);
    const auto administracion = std::find_if(suyos.begin(), suyos.end(),
                                             [](const std::string& f) { return f.find("_A_") != std::string::npos; });
    ASSERT_NE(administracion, suyos.end()) << ::testing::PrintToString(suyos);
    fs::create_directories(p_strCarpeta);
    const auto simbolos = printmodule::testing::leerSimbolos(*administracion, p_strCarpeta);
    // The identification record: issuer, identifier and the name's anagram, where a "Ñ" is "#".
    std::string anagrama;
    tools::clsConvAnagr().booGenerarAnagrama(p_strNombre, anagrama);
    anagrama = vb::Replace(vb::Left(anagrama + "    ", 4), "Ñ", "#");
    const std::string identificacion = "9001675024" + p_strNif + anagrama;
    std::string centimos;
    for (char c : p_strTotal)
        if (std::isdigit(static_cast<unsigned char>(c))) centimos += c;
    centimos = std::string(12 - centimos.size(), '0') + centimos;
    bool hayIdentificacion = false, hayJustificante = false, hayContables = false;
    for (const auto& t : simbolos.textos) {
        hayIdentificacion = hayIdentificacion || t == identificacion;
        hayJustificante = hayJustificante || (t.size() == 24 && t.starts_with("900177502401303"));
        hayContables = hayContables || (t.size() == 55 && t.starts_with("9053975024") &&
                                        t.substr(23) == centimos + "13012" + p_strNif + "1T" + anagrama);
    }
    EXPECT_TRUE(hayIdentificacion) << identificacion << " in " << ::testing::PrintToString(simbolos.textos);
    EXPECT_TRUE(hayJustificante) << ::testing::PrintToString(simbolos.textos);
    EXPECT_TRUE(hayContables) << centimos << " in " << ::testing::PrintToString(simbolos.textos);
    if (simbolos.bloquesPdf417.empty())  // kept for a person to look at
        fs::copy_file(*administracion, Escenario::carpetaFotos() / ("sin-pdf417-" + p_strNif + ".pdf"),
                      fs::copy_options::overwrite_existing);
    ASSERT_EQ(simbolos.bloquesPdf417.size(), 1u);
    std::vector<uint8_t> carga;
    const std::string& b = simbolos.bloquesPdf417[0];
    ASSERT_TRUE(platform::testing::IndependentDcl::get().explode(std::vector<uint8_t>(b.begin(), b.end()), carga));
    const std::string texto(carga.begin(), carga.end());
    EXPECT_EQ(texto.substr(0, 9), "OLMVARMEK") << texto.substr(0, 120);
    EXPECT_NE(texto.find("PDF13013020121T" + p_strNif), std::string::npos) << texto.substr(0, 200);
}

void Recorrido::PresentacionImpresa() {
    const auto antes = pdfs();
    int filas = -1;
    std::vector<platform::Box> cajasRun;
    alAbrirse<filing::ui::F_SELECCION>([&](filing::ui::F_SELECCION& w) {
        filas = w.lstPresentacion->topLevelItemCount();
        Escenario::foto(w, "04-seleccion");
        w.cmdSelAll_Click();
        alAbrirse<filing::ui::F_IMPRESORA>([](filing::ui::F_IMPRESORA& o) {
            o.Txt[0]->setText("Bilbao");
            o.cboImpresoras->setCurrentIndex(o.cboImpresoras->findText(platform::kPdfPrinterName));
            Escenario::foto(o, "04-opciones-impresion");
            o.cmd_Click(0);
        });
        w.cmd_Click(1);
        cajasRun = e.cajasNuevas();
        Escenario::foto(w, "04-seleccion-presentada");
        w.cmd_Click(4);
    });
    mdi->mnuInternet->trigger();
    EXPECT_EQ(filas, 2);
    EXPECT_TRUE(e.cajasNuevas().empty());
    const auto nuevos = pdfsNuevos(antes);
    EXPECT_EQ(nuevos.size(), 4u) << ::testing::PrintToString(nuevos) << cajas(cajasRun)
                                 << ::testing::PrintToString(modales);
    comprobarCopias(nuevos, kNif1, kNombre1Guardado, "155,00", e.dir / "simbolos1");
    comprobarCopias(nuevos, kNif2, kNombre2, "2.469,13", e.dir / "simbolos2");
    // Both returns are marked as filed on paper.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM [DECLARACION 130] WHERE DESTINO = 'P' AND FECHA IS NOT NULL"), "2");
}

void Recorrido::PresentacionInternet() {
    std::vector<std::string> abiertos;
    auto opener = platform::setAssociatedOpener([&](const std::string& destino, std::string*) {
        abiertos.push_back(destino);
        return true;
    });
    std::string fichero;
    alAbrirse<filing::ui::F_SELECCION>([&](filing::ui::F_SELECCION& w) {
        w.lstPresentacion->clearSelection();
        for (int i = 0; i < w.lstPresentacion->topLevelItemCount(); ++i) {
            QTreeWidgetItem* f = w.lstPresentacion->topLevelItem(i);
            for (int c = 0; c < f->columnCount(); ++c)
                if (f->text(c).toStdString() == kNif1) f->setSelected(true);
        }
        alAbrirse<filing::ui::F_IMPRESORA>([&](filing::ui::F_IMPRESORA& o) {
            fichero = o.txtFichero->text().toStdString();
            Escenario::foto(o, "05-opciones-internet");
            o.cmd_Click(0);
        });
        // The payment notice: a payment letter, as the taxpayer has no bank account.
        alAbrirse<filing::ui::F_AVISOFORMAPAGO>([](filing::ui::F_AVISOFORMAPAGO& a) {
            Escenario::foto(a, "05-forma-de-pago");
            a.Cmd(0)->click();
        });
        alAbrirse<filing::ui::F_NORTELO>([](filing::ui::F_NORTELO& n) {
            Escenario::foto(n, "05-servicio-en-linea");
            n.cmd_Click(0);
        });
        w.cmd_Click(2);
        Escenario::foto(w, "05-seleccion-internet");
        w.cmd_Click(4);
    });
    mdi->mnuInternet->trigger();
    platform::setAssociatedOpener(opener);
    const auto boxes = e.cajasNuevas();
    ASSERT_FALSE(fichero.empty()) << cajas(boxes) << ::testing::PrintToString(modales);
    ASSERT_TRUE(fs::exists(fichero)) << fichero << "\n" << cajas(boxes);
    // The filing file is a zip of one entry that the system's unzip reads back whole.
    const std::string prueba = platform::testing::capture("unzip -t '" + fichero + "' 2>&1");
    EXPECT_NE(prueba.find("No errors detected"), std::string::npos) << prueba;
    const std::string lista = platform::testing::capture("unzip -Z1 '" + fichero + "'");
    EXPECT_EQ(std::count(lista.begin(), lista.end(), '\n'), 1) << lista;
    // The NET text beside the print module: well-formed XML once in UTF-8, and its HASH the MD5 of
    // the body as the treasury computes it.
    const std::string net = e.programa + "/ModImp/OLMNET.TXT";
    ASSERT_TRUE(fs::exists(net));
    const std::string xml =
        platform::testing::capture("iconv -f CP1252 -t UTF-8 '" + net + "' | xmllint --noout - 2>&1; echo rc=$?");
    EXPECT_NE(xml.find("rc=0"), std::string::npos) << xml;
    // The first taxpayer's record carries the name as the box kept it, in the file's upper case.
    const std::string enUtf8 = platform::testing::capture("iconv -f CP1252 -t UTF-8 '" + net + "'");
    EXPECT_NE(enUtf8.find(vb::UCase(kNombre1Guardado)), std::string::npos) << enUtf8;
    // Its HASH: the keyed digest of the body, read by the second digest.
    const std::string texto = platform::testing::readFile(net);
    const size_t h = texto.find("<HASH>"), inicio = texto.find("</RC>\r\n"), fin = texto.rfind("\r\n</ENVIO>");
    ASSERT_TRUE(h != std::string::npos && inicio != std::string::npos && fin != std::string::npos) << texto;
    EXPECT_EQ(texto.substr(h + 6, 32),
              printx::testing::DigestoDeReferencia::fichero(texto.substr(inicio + 7, fin - inicio - 7),
                                                            printx::clsOlmMD5::strClavePorDefecto()));
    EXPECT_EQ(valor("SELECT DESTINO FROM [DECLARACION 130] WHERE NIF = ?", {std::string(kNif1)}), "I");
    ASSERT_FALSE(abiertos.empty()) << cajas(boxes);
    EXPECT_EQ(abiertos[0].rfind("http", 0), 0u) << abiertos[0];
}

void Recorrido::CopiaSeguridad() {
    const auto antes = volcado();
    ASSERT_GT(antes.at("DECLARANTES").size(), 0u);
    alAbrirse<backup::ui::F_GUARDAR>([](backup::ui::F_GUARDAR& w) {
        Escenario::foto(w, "07-guardar-copia");
        w.cmd_Click(0);
    });
    mdi->MnuHacerCopia->trigger();
    const auto guardada = e.cajasNuevas();
    std::string archivo;
    for (const auto& f : fs::recursive_directory_iterator(e.dir.path()))
        if (f.path().extension() == ".OLM") archivo = f.path().string();
    ASSERT_FALSE(archivo.empty()) << cajas(guardada);

    // A taxpayer deleted by mistake.
    F_DECLARANTE_LISTA* l = abrirListaDeclarantes();
    ASSERT_TRUE(l);
    seleccionar(*l, kNif2);
    e.cajasGrabadas->script = {Answer::Yes};
    l->cmd_Click(2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM DECLARANTES WHERE NIF = ?", {std::string(kNif2)}), "0");
    e.cajasNuevas();

    // The backup brings every row back, with the list still open.
    const QString nombre = QString::fromStdString(fs::path(archivo).filename().string());
    alAbrirse<backup::ui::F_ELEGIR>([nombre](backup::ui::F_ELEGIR& w) {
        auto items = w.Archivo->findItems(nombre, Qt::MatchExactly);
        if (!items.isEmpty()) {
            w.Archivo->setCurrentItem(items[0]);
            emit w.Archivo->itemClicked(items[0]);
        }
        Escenario::foto(w, "07-elegir-copia");
        alAbrirse<backup::ui::F_INFORME_CS>([](backup::ui::F_INFORME_CS& i) {
            Escenario::foto(i, "07-contenido-copia");
            i.Cmd_Click(0);
        });
        w.cmd_Click(0);
    });
    e.cajasGrabadas->script = {Answer::Yes, Answer::Yes, Answer::Yes};
    mdi->MnuRecuperarCopia->trigger();
    const auto restaurada = e.cajasNuevas();
    EXPECT_EQ(volcado(), antes) << cajas(restaurada);
    l = hijo<F_DECLARANTE_LISTA>();
    ASSERT_TRUE(l);
    l->grdDeclarantes->CargarDatos(true, true);
    EXPECT_EQ(l->grdDeclarantes->lngNumRegistros(), 2);
    fotoPrincipal("07-restaurada");
    l->close();
}

void Recorrido::DocumentoAdjunto() {
    F_DECLARANTE_LISTA* l = abrirListaDeclarantes();
    ASSERT_TRUE(l);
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
    std::vector<std::string> nuevos;
    for (const auto& f : pdfs())
        if (std::find(antes.begin(), antes.end(), f) == antes.end()) nuevos.push_back(f);
    ASSERT_FALSE(nuevos.empty());
    // The one box says where the PDF went.
    ASSERT_EQ(boxes.size(), 1u) << cajas(boxes);
    EXPECT_EQ(boxes[0].title, "Contestación a requerimiento");
    EXPECT_EQ(boxes[0].text, "El documento se ha guardado en el fichero '" + nuevos[0] + "'.");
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
            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'O''Donnell Zubia, Ane');"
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
    ASSERT_TRUE(l);
    EXPECT_EQ(l->grdDeclarantes->lngNumRegistros(), 4);
    // A name with an apostrophe comes across as it was.
    EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '22222222J'"), "O'Donnell Zubia, Ane");
    for (const char* nif : {"11111111H", "22222222J", kNif1, kNif2}) {
        seleccionar(*l, nif);
        EXPECT_EQ(seleccionado(*l), nif);
    }
    fotoPrincipal("08-importacion");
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
    mdi->mnuAyInd->trigger();
    EXPECT_NE(pagina.find("Ax00"), std::string::npos) << pagina;
    EXPECT_NE(titulo, "Ayuda");
    EXPECT_TRUE(e.cajasNuevas().empty());
}

void Recorrido::Idioma() {
    F_DECLARANTE_LISTA* l = abrirListaDeclarantes();
    ASSERT_TRUE(l);
    const std::string menuCas = mdi->MnuDeclarante->title().toStdString();
    mdi->mnuIdEus->trigger();
    esperarA([&] { return mdi->strIdioma() == "E"; });
    EXPECT_EQ(mdi->strIdioma(), "E");
    EXPECT_NE(mdi->MnuDeclarante->title().toStdString(), menuCas);
    EXPECT_EQ(platform::iniRead(e.programa + "/" + startup::kFicheroINI, "Opciones", "Idioma"), "E");
    // A list opened now speaks Basque; the one open before keeps its language.
    F_DECLARANTE_LISTA* eus = abrirListaDeclarantes();
    ASSERT_TRUE(eus);
    EXPECT_NE(eus->lblTitulo->text(), l->lblTitulo->text());
    fotoPrincipal("09-euskera");
    EXPECT_TRUE(e.cajasNuevas().empty());
    eus->close();
    l->close();
}

// The day ran under the usual umask 022 (the program folder copied under it, as a user copies
// it): the working database and its engine files, the automatic backup, the saved backup, the
// database a restore kept, every PDF, the internet filing file, the run's files beside the print
// module and their folders give no permission to another user, nor to the group of a local
// installation.
void Recorrido::Privacidad() {
    auto esDato = [](const fs::path& p) {
        const std::string nombre = p.filename().string(), ext = p.extension().string();
        for (const char* carpeta : {"PDF", "NorteLo", "_bak"})
            if (nombre == carpeta || p.parent_path().filename() == carpeta) return true;
        if (nombre.rfind(startup::kBDTrabajo, 0) == 0 || nombre == "ZEPRA_2011.qsv") return true;
        if (ext == ".OLM" || ext == ".pdf" || ext == ".130" || ext == ".TMP") return true;
        return nombre.rfind("OLM", 0) == 0 && ext == ".TXT";
    };
    std::map<std::string, int> vistos;
    for (const auto& f : fs::recursive_directory_iterator(e.dir.path())) {
        if (!esDato(f.path())) continue;
        ++vistos[f.is_directory() ? f.path().filename().string() : f.path().extension().string()];
        const auto permisos = static_cast<unsigned>(fs::symlink_status(f.path()).permissions());
        EXPECT_EQ(permisos & 077, 0u) << f.path() << " " << std::oct << permisos;
    }
    for (const char* clase : {"PDF", "NorteLo", "_bak", ".pdf", ".130", ".OLM", ".TXT", ".qsv", ".MDB"})
        EXPECT_GT(vistos[clase], 0) << clase << " " << ::testing::PrintToString(vistos);
}

TEST_F(Recorrido, FirstDayOfATaxAdviser) {
    for (auto paso :
         {&Recorrido::Arranque, &Recorrido::Declarantes, &Recorrido::Declaraciones, &Recorrido::PresentacionImpresa,
          &Recorrido::PresentacionInternet, &Recorrido::DocumentoAdjunto, &Recorrido::CopiaSeguridad,
          &Recorrido::ImportacionAnterior, &Recorrido::Ayuda, &Recorrido::Idioma, &Recorrido::Privacidad}) {
        (this->*paso)();
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace e2e
