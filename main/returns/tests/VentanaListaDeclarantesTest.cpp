// The taxpayer list as an MDI child: New and Modify through the detail window, the network locks
// of a second workstation, a taxpayer deleted meanwhile, the identifier change under exclusive
// access, the Returns command, the print settings and the attached documents of the selection.
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "attached/VentanasDA.h"
#include "attached/clsDocumentoAdjunto.h"
#include "attached/clsRectificacion.h"
#include "attached/clsRecurso.h"
#include "attached/clsRequerimiento.h"
#include "common/ui/ctlTextBox.h"
#include "main/list/ui/ctrlLista.h"
#include "main/returns/tests/VentanasEntorno.h"
#include "main/returns/ui/F_DECLARANTE.h"
#include "main/returns/ui/F_DECLARANTE_LISTA.h"
#include "main/returns/ui/F_NIF.h"
#include "main/startup/clsGestorRed.h"
#include "platform/App.h"
#include "platform/FailureCause.h"
#include "platform/ui/QtLinePrinter.h"
#include "printx/tests/LecturaPdf.h"

namespace returns::testing {
namespace {

using returns::ui::F_DECLARANTE;
using returns::ui::F_DECLARANTE_LISTA;
using returns::ui::F_NIF;

class ListaDeclarantes : public EntornoVentanas {
protected:
    void SetUp() override {
        EntornoVentanas::SetUp();
        std::filesystem::create_directories(dir / "programa");
        anterior = platform::App::instance().path();
        platform::App::instance().path(dir / "programa");
        Z::gstrCarpetaTrabajo = dir.path();
        std::filesystem::copy_file(std::string(ZEPRA_APP_DIR) + "/VAVUZI11.DID", red);
        Z::gobjGestorRed = puesto();
        declarante("11111111H", "Etxeberria Lasa, Jon");
        declarante("22222222J", "Aguirre Zubia, Ane");
    }
    void TearDown() override {
        otro.reset();
        platform::App::instance().path(anterior);
        EntornoVentanas::TearDown();
    }
    std::shared_ptr<startup::clsGestorRed> puesto() { return EntornoVentanas::puesto(red); }
    F_DECLARANTE_LISTA* abrir() {
        auto* l = new F_DECLARANTE_LISTA;
        marco = hijo(l);
        return l;
    }
    static std::string seleccionado(F_DECLARANTE_LISTA& l) {
        const vb::Collection& sel = l.grdDeclarantes->colElementoSeleccionado();
        return sel && sel.Count() ? vb::CStr(sel.Item("C010_NIF")) : std::string("<none>");
    }
    static void seleccionar(F_DECLARANTE_LISTA& l, const std::string& nif) {
        vb::Collection s = vb::Collection::New();
        l.grdDeclarantes->InicializarColeccionSeleccion(s);
        l.grdDeclarantes->ModificarCampoElementoSel(s, "C010_NIF", nif);
        l.grdDeclarantes->Posicionar(s);
        ASSERT_EQ(seleccionado(l), nif);
    }
    // Answers the identifier change window, once it is up, with the identifier given.
    static void responderNif(const QString& nif) {
        QTimer::singleShot(50, [nif] {
            auto* w = qobject_cast<F_NIF*>(QApplication::activeModalWidget());
            if (!w) return;
            w->txt->setText(nif);
            w->Cmd_Click(0);
        });
    }

    std::string red = dir / "VAVUZI11.DID";
    std::string anterior;
    std::shared_ptr<startup::clsGestorRed> otro;
    QMdiSubWindow* marco = nullptr;
    platform::ScopedMessageRecorder rec;
};

TEST_F(ListaDeclarantes, NewTaxpayerIsSelectedAfterTheReload) {
    F_DECLARANTE_LISTA* l = abrir();
    EXPECT_EQ(l->grdDeclarantes->lngNumRegistros(), 2);
    EXPECT_EQ(l->lblTitulo->text().toStdString(), "Lista de Declarantes");
    foto(*marco, "F_DECLARANTE_LISTA.png");
    bool deshabilitados = false;
    l->alAbrirDetalle = [&](F_DECLARANTE& d) {
        deshabilitados = !l->cmd[0]->isEnabled() && !l->cmd[1]->isEnabled();
        teclear(d, 0, "12345678z", 1);
        EXPECT_EQ(d.txt[0]->Text(), "12345678Z");
        teclear(d, 1, "Garate Uriarte, Miren", 2);
        d.cmd_Click(0);
    };
    l->cmd_Click(0);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    EXPECT_TRUE(deshabilitados);
    EXPECT_TRUE(l->cmd[0]->isEnabled());
    EXPECT_EQ(l->grdDeclarantes->lngNumRegistros(), 3);
    EXPECT_EQ(seleccionado(*l), "12345678Z");
}

// A name typed as a Spanish keyboard types it: "Ñ" and "ñ" keys, accents through the dead key,
// an apostrophe. The box refuses the accented vowels and the apostrophe as they come and, on
// leaving, shows the host's form ("ñ" is "Ñ"); the record and the list's cell hold that form.
TEST_F(ListaDeclarantes, ANameTypedAsTheKeyboardGivesItIsKeptInTheHostsForm) {
    F_DECLARANTE_LISTA* l = abrir();
    std::string enCaja;
    l->alAbrirDetalle = [&](F_DECLARANTE& d) {
        teclear(d, 0, "12345678Z", 1);
        teclear(d, 1, QString::fromUtf8("Ñúñez O'Brien, Íñigo"), 2);
        enCaja = d.txt[1]->Text();
        d.cmd_Click(0);
    };
    l->cmd_Click(0);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    const std::string guardado = "ÑÑez OBrien, Ñigo";
    EXPECT_EQ(enCaja, guardado);
    EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '12345678Z'"), guardado);
    ASSERT_EQ(seleccionado(*l), "12345678Z");
    EXPECT_EQ(vb::CStr(l->grdDeclarantes->colElementoSeleccionado().Item("C020_NOMBRE")), guardado);
    QStringList celdas;
    for (QTreeWidget* arbol : l->findChildren<QTreeWidget*>())
        for (int i = 0; i < arbol->topLevelItemCount(); ++i)
            for (int c = 0; c < arbol->columnCount(); ++c) celdas << arbol->topLevelItem(i)->text(c);
    EXPECT_TRUE(celdas.contains(QString::fromStdString(guardado))) << celdas.join('|').toStdString();
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(trabajo), "ok");
}

// While the taxpayer window is open its disabled list never comes over it: a click on the
// list's title bar, or the list's frame made active, leaves the taxpayer window in front.
TEST_F(ListaDeclarantes, TheOpenTaxpayerWindowStaysInFrontOfItsList) {
    F_DECLARANTE_LISTA* l = abrir();
    QMdiSubWindow* delante = nullptr;
    QMdiSubWindow* suyo = nullptr;
    l->alAbrirDetalle = [&](F_DECLARANTE& d) {
        suyo = qobject_cast<QMdiSubWindow*>(d.parentWidget());
        QTest::mouseClick(marco, Qt::LeftButton, {}, QPoint(marco->width() / 2, 8));
        QApplication::processEvents();
        anfitrion->setActiveSubWindow(marco);
        QApplication::processEvents();
        delante = anfitrion->activeSubWindow();
        d.cmd_Click(1);
    };
    l->cmd_Click(0);
    ASSERT_NE(suyo, nullptr);
    EXPECT_EQ(delante, suyo);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// The list keeps its layout and order in the program's one INI file, never in a second file
// spelt another way beside it.
TEST_F(ListaDeclarantes, ItsSettingsGoToTheProgramsOneIniFile) {
    F_DECLARANTE_LISTA* l = abrir();
    const std::string carpeta = platform::App::instance().path();
    EXPECT_EQ(l->grdDeclarantes->FicheroINI(), carpeta + "/ZEPRA_2011.ini");
    l->grdDeclarantes->Terminar();
    EXPECT_TRUE(std::filesystem::exists(carpeta + "/ZEPRA_2011.ini"));
    EXPECT_FALSE(std::filesystem::exists(carpeta + "/ZEPRA_2011.INI"));
}

TEST_F(ListaDeclarantes, ModifyOfALockedOrDeletedTaxpayer) {
    F_DECLARANTE_LISTA* l = abrir();
    otro = puesto();
    ASSERT_TRUE(otro->booBloquear("DECLARANTE", "11111111H"));
    seleccionar(*l, "11111111H");
    bool abierto = false;
    l->alAbrirDetalle = [&](F_DECLARANTE& d) {
        abierto = true;
        d.cmd_Click(1);
    };
    l->cmd_Click(1);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, Z::varObtenerMensaje("PAN", 19, "C"));
    EXPECT_EQ(rec.boxes()[0].title, "Lista de Declarantes");
    EXPECT_FALSE(abierto);

    // Deleted by the other workstation meanwhile: the list says so and reloads.
    rec->boxes.clear();
    db->execute("DELETE FROM DECLARANTES WHERE NIF = '22222222J'");
    db->execute("DELETE FROM PERSONAS WHERE NIF = '22222222J'");
    seleccionar(*l, "22222222J");
    l->cmd_Click(1);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, Z::varObtenerMensaje("PAN", 21, "C"));
    EXPECT_FALSE(abierto);
    EXPECT_EQ(l->grdDeclarantes->lngNumRegistros(), 1);

    // Once the other workstation lets go, Modify opens the detail window and releases the lock.
    otro->Desbloquear("DECLARANTE", "");
    rec->boxes.clear();
    seleccionar(*l, "11111111H");
    l->cmd_Click(1);
    EXPECT_TRUE(abierto);
    EXPECT_TRUE(otro->booBloquear("DECLARANTE", "11111111H"));
}

// Delete asks first and, when the taxpayer has returns, says in the same box how many go with it,
// all of it in the list's language though the session switched to the other since; No is the
// default and keeps everything, Yes deletes the taxpayer and its returns.
TEST_F(ListaDeclarantes, DeleteSaysHowManyReturnsGoWithTheTaxpayer) {
    for (int c = 1; c <= 3; ++c)
        db->execute("INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('11111111H', 2012, '" +
                    std::to_string(c) + "T', " + std::to_string(c) + ")");
    db->execute(
        "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('22222222J', 2012, '1T', 4)");
    struct Desidioma {
        ~Desidioma() { platform::setCauseLanguage("C"); }
    } desidioma;
    struct Caso {
        const char* idioma;
        const char* nif;
        const char* anadido;
        platform::Answer respuesta;
        int declaraciones;
    };
    const Caso casos[] = {
        {"C", "11111111H", "Se borrarán también sus 3 declaraciones.", platform::Answer::No, 3},
        {"E", "11111111H", "Haren 3 aitorpenak ere ezabatu egingo dira.", platform::Answer::Yes, 0},
        {"C", "22222222J", "Se borrará también su declaración.", platform::Answer::No, 1},
        {"E", "22222222J", "Haren aitorpena ere ezabatu egingo da.", platform::Answer::Yes, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.idioma) + " " + c.nif);
        platform::setCauseLanguage(std::string(c.idioma) == "C" ? "E" : "C");
        auto* l = new F_DECLARANTE_LISTA;
        l->strIdioma = c.idioma;
        marco = hijo(l);
        rec->boxes.clear();
        rec->script = {c.respuesta};
        seleccionar(*l, c.nif);
        l->cmd_Click(2);
        ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
        EXPECT_EQ(rec.boxes()[0].text, Z::varObtenerMensaje("PAN", 2, c.idioma) + "\n" + c.anadido);
        EXPECT_EQ(rec.boxes()[0].title, Z::varObtenerMensaje("PAN", 10, c.idioma));
        EXPECT_EQ(rec.boxes()[0].defaultButton, 2);
        EXPECT_EQ(filas(std::string("[DECLARACION 130] WHERE NIF = '") + c.nif + "'"), c.declaraciones);
        EXPECT_EQ(filas(std::string("DECLARANTES WHERE NIF = '") + c.nif + "'"),
                  c.respuesta == platform::Answer::No ? 1 : 0);
        marco->close();
    }

    // A taxpayer without returns: the question alone.
    declarante("33333333P", "Arana Goiri, Itziar");
    auto* l = abrir();
    rec->boxes.clear();
    rec->script = {platform::Answer::Yes};
    seleccionar(*l, "33333333P");
    l->cmd_Click(2);
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text, Z::varObtenerMensaje("PAN", 2, "C"));
    EXPECT_EQ(filas("DECLARANTES"), 0);
}

TEST_F(ListaDeclarantes, ModifySavesAChangedPhoneAndKeepsTheBankAccount) {
    db->execute("UPDATE DECLARANTES SET SUCURSAL = '0001', DC = '16', CUENTA = '1234567890' WHERE NIF = '11111111H'");
    F_DECLARANTE_LISTA* l = abrir();
    seleccionar(*l, "11111111H");
    l->alAbrirDetalle = [&](F_DECLARANTE& d) {
        teclear(d, 6, "943000111", 14);
        d.cmd_Click(0);
    };
    l->cmd_Click(1);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    EXPECT_EQ(valor("SELECT TELEFONO FROM PERSONAS WHERE NIF = '11111111H'"), "943000111");
    EXPECT_EQ(valor("SELECT ENTIDAD || SUCURSAL || DC || CUENTA FROM DECLARANTES WHERE NIF = '11111111H'"),
              "20950001161234567890");
    EXPECT_EQ(seleccionado(*l), "11111111H");
}

TEST_F(ListaDeclarantes, IdentifierChangeUnderExclusiveAccess) {
    db->execute(
        "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('11111111H', 2012, '1T', 1)");
    F_DECLARANTE_LISTA* l = abrir();

    // Another workstation connected: exclusive access is refused and nothing changes.
    otro = puesto();
    seleccionar(*l, "11111111H");
    l->cmd_Click(5);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, Z::varObtenerMensaje("PAN", 6, "C"));
    EXPECT_EQ(filas("DECLARANTES WHERE NIF = '11111111H'"), 1);
    otro.reset();

    rec->boxes.clear();
    seleccionar(*l, "11111111H");
    responderNif("33333333p");
    l->cmd_Click(5);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    EXPECT_EQ(seleccionado(*l), "33333333P");
    EXPECT_EQ(valor("SELECT NIF FROM [DECLARACION 130] WHERE CONTADOR = 1"), "33333333P");
    EXPECT_EQ(filas("DECLARANTES WHERE NIF = '11111111H'"), 0);

    // A new identifier that a taxpayer has already is refused in the change window.
    seleccionar(*l, "22222222J");
    QTimer::singleShot(50, [] {
        auto* w = qobject_cast<F_NIF*>(QApplication::activeModalWidget());
        if (!w) return;
        w->txt->setText("33333333P");
        w->Cmd_Click(0);
        w->Cmd_Click(1);
    });
    l->cmd_Click(5);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, Z::varObtenerMensaje("CLS", 3, "C"));
    EXPECT_EQ(filas("DECLARANTES WHERE NIF = '22222222J'"), 1);
}

TEST_F(ListaDeclarantes, ReturnsCommandHandsTheTaxpayerOverAndKeepsItsLock) {
    F_DECLARANTE_LISTA* l = abrir();
    seleccionar(*l, "22222222J");
    std::string nif, periodo = "<none>";
    l->ListaDeclaraciones = [&](vb::Collection& declarante, vb::Collection& declaracion) {
        nif = vb::CStr(declarante.Item("NIF"));
        periodo = vb::CStr(declaracion.Item("PERIODO"));
    };
    l->cmd_Click(3);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    EXPECT_EQ(nif, "22222222J");
    EXPECT_EQ(periodo, "");  // an empty return
    EXPECT_FALSE(marco->isVisible());
    EXPECT_FALSE(l->booActivo);
    // The returns list holds the taxpayer: another workstation cannot lock it.
    otro = puesto();
    EXPECT_FALSE(otro->booBloquear("DECLARANTE", "22222222J"));
    EXPECT_TRUE(otro->booBloquear("DECLARANTE", "11111111H"));
}

// The list's print button takes the window's title in its language, the model and the font size;
// answering No to the confirmation prints nothing.
TEST_F(ListaDeclarantes, PrintSettingsFollowTheWindowsLanguage) {
    for (const char* idioma : {"C", "E"}) {
        rec->boxes.clear();
        auto* l = new F_DECLARANTE_LISTA;
        l->strIdioma = idioma;
        marco = hijo(l);
        auto* imprimir = l->grdDeclarantes->findChild<QPushButton*>("cmdImprimirLista");
        ASSERT_NE(imprimir, nullptr);
        rec->script = {platform::Answer::No};
        imprimir->click();
        const std::string titulo = std::string(idioma) == "E" ? "Aitortzaileen Zerrenda" : "Lista de Declarantes";
        EXPECT_EQ(l->grdDeclarantes->TipoImpresion(), 1);
        EXPECT_EQ(l->grdDeclarantes->strTituloImpresion(), titulo);
        EXPECT_EQ(l->grdDeclarantes->strTituloModelo(), "130");
        EXPECT_EQ(l->grdDeclarantes->intTamañoFuenteImpresion(), 9);
        ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
        EXPECT_EQ(rec.boxes()[0].title, titulo);
        marco->close();
    }
}

// The printed list on the PDF printer: its rules and rows whole inside the page, 5 mm clear of
// every edge, at the size that fits the portrait page (the rule at 9 points would not), each name
// apart from its neighbours.
TEST_F(ListaDeclarantes, PrintedListFitsThePortraitPage) {
    const std::string pdf = dir / "lista.pdf";
    auto previa = platform::ui::installQtLinePrinter(pdf);
    auto* l = abrir();
    auto* imprimir = l->grdDeclarantes->findChild<QPushButton*>("cmdImprimirLista");
    ASSERT_NE(imprimir, nullptr);
    rec->script = {platform::Answer::Yes};
    imprimir->click();
    platform::setLinePrinter(previa);
    marco->close();
    std::filesystem::create_directories(dir / "lista");
    printx::testing::PdfLeido leido = printx::testing::leerPdf(pdf, dir / "lista", false, 100);
    ASSERT_EQ(leido.paginas, 1);
    EXPECT_EQ(leido.pagina[0].pixelesOscurosEnMargen, 0);
    EXPECT_EQ(printx::testing::valoresNoApartados(leido.texto, {"11111111H", "22222222J"}), std::vector<std::string>{})
        << leido.texto;
    EXPECT_NE(vb::UCase(leido.texto).find("ETXEBERRIA LASA, JON"), std::string::npos) << leido.texto;
    EXPECT_EQ(printx::testing::marcadoresEn(leido.texto), std::vector<std::string>{});
    const std::filesystem::path fotos = std::filesystem::path(ZEPRA_APP_DIR).parent_path() / "screens";
    std::filesystem::create_directories(fotos);
    platform::testing::capture("pdftoppm -r 100 -png -singlefile '" + pdf + "' '" +
                               (fotos / "impreso-C-lista-declarantes").string() + "'");
}

// Each item of the popup opens its own document for the selected taxpayer, with the program
// database of the program folder and the working database of the working folder.
TEST_F(ListaDeclarantes, AttachedDocumentsOpenForTheSelectedTaxpayer) {
    const std::filesystem::path carpeta = platform::App::instance().path();
    std::filesystem::create_directories(carpeta / "_DA/_WMF");
    std::filesystem::copy_file(std::string(ZEPRA_APP_DIR) + "/_DA/DAR11.MDB", carpeta / "_DA/DAR11.MDB");
    std::filesystem::copy_file(programa, carpeta / "ZEPRAR11.MDB");
    struct Abierto {
        std::string clase, nif, nombre, idioma, modelo, programa, trabajo;
    };
    std::vector<Abierto> abiertos;
    attached::VentanasDA dobles;
    dobles.mostrarDocumento = [&](attached::clsDocumentoAdjunto& d, const vb::Collection& contribuyente,
                                  const vb::Collection&, const std::string& idioma, const std::string& modelo) {
        const char* clase = dynamic_cast<attached::clsRectificacion*>(&d)   ? "rectificacion"
                            : dynamic_cast<attached::clsRequerimiento*>(&d) ? "requerimiento"
                            : dynamic_cast<attached::clsRecurso*>(&d)       ? "recurso"
                                                                            : "?";
        abiertos.push_back({clase, vb::CStr(contribuyente.Item("NIF")), vb::CStr(contribuyente.Item("NOM")), idioma,
                            modelo, d.strBDProgramaAyuda(), d.strBDEscrituraPA()});
    };
    const attached::VentanasDA anteriores = attached::instalarVentanasDA(dobles);

    auto* l = new F_DECLARANTE_LISTA;
    l->strIdioma = "E";
    marco = hijo(l);
    EXPECT_EQ(l->mnuDAdjuntos[1]->text().toStdString(), "&Zuzentzeko idazkia");
    seleccionar(*l, "22222222J");
    // The menu opens under its button, wherever the mouse pointer is (its access key pressed).
    QCursor::setPos(l->cmd[0]->mapToGlobal(QPoint(2, 2)));
    QTest::keyClick(l->cmd[6], Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return l->mnuOtrasOpciones->isVisible(); }, 2000));
    EXPECT_EQ(l->mnuOtrasOpciones->geometry().topLeft(), l->cmd[6]->mapToGlobal(QPoint(0, l->cmd[6]->height())));
    l->mnuOtrasOpciones->hide();
    for (int i = 1; i <= 3; ++i) l->mnuDAdjuntos[i]->trigger();
    attached::instalarVentanasDA(anteriores);

    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    ASSERT_EQ(abiertos.size(), 3u);
    const char* clases[3] = {"rectificacion", "requerimiento", "recurso"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(abiertos[i].clase, clases[i]);
        EXPECT_EQ(abiertos[i].nif, "22222222J");
        EXPECT_EQ(abiertos[i].nombre, "Aguirre Zubia, Ane");
        EXPECT_EQ(abiertos[i].idioma, "E");
        EXPECT_EQ(abiertos[i].modelo, "130");
        EXPECT_EQ(abiertos[i].programa, (carpeta / "ZEPRAR11.MDB").string());
        EXPECT_EQ(abiertos[i].trabajo, trabajo);
    }

    // An empty list opens nothing.
    abiertos.clear();
    db->execute("DELETE FROM DECLARANTES");
    l->grdDeclarantes->CargarDatos(true, true);
    attached::instalarVentanasDA(dobles);
    l->mnuDAdjuntos[1]->trigger();
    attached::instalarVentanasDA(anteriores);
    EXPECT_TRUE(abiertos.empty());
}

}  // namespace
}  // namespace returns::testing
