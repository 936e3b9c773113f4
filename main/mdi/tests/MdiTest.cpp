// The main window offscreen over copies of the program database, the working template and the
// network database: the menus' language, closing with children open, the filing command under
// exclusive access, backup and restore with a taxpayer list open, and the splash and contact
// windows.
#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "backup/ConversorTrabajo.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "backup/ui/F_ELEGIR.h"
#include "backup/ui/F_GUARDAR.h"
#include "backup/ui/F_INFORME_CS.h"
#include "common/B_Utilidades_Comun.h"
#include "common/ui/ctlTextBox.h"
#include "filing/VentanasPresentacion.h"
#include "filing/ui/F_SELECCION.h"
#include "filing/ui/VentanasQt.h"
#include "help/ui/AyudaPrograma.h"
#include "help/ui/F_INTERNET.h"
#include "main/filing/ClsPresentacion.h"
#include "main/list/ui/ctrlLista.h"
#include "main/list/ui/frmListaBuscar.h"
#include "main/list/ui/frmListaOrdenar.h"
#include "main/mdi/ui/F_ATTCON.h"
#include "main/mdi/ui/F_ESCUDO.h"
#include "main/mdi/ui/Mdi.h"
#include "main/returns/Grabacion.h"
#include "main/returns/clsDeclaracion.h"
#include "main/returns/clsDeclarante.h"
#include "main/returns/tests/VentanasEntorno.h"
#include "main/returns/ui/F_DECLARACION130.h"
#include "main/returns/ui/F_DECLARACION_LISTA.h"
#include "main/returns/ui/F_DECLARANTE.h"
#include "main/returns/ui/F_DECLARANTE_LISTA.h"
#include "main/returns/ui/F_NIF.h"
#include "main/returns/ui/F_PERIODO.h"
#include "main/startup/clsGestorRed.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/Texts.h"
#include "platform/tests/AlAbrirse.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
#include "runtime/Currency.h"
#include "screens/ui/clsControladorGrid.h"

namespace mdi::testing {
namespace {

using mdi::ui::F_ATTCON;
using mdi::ui::F_ESCUDO;
using mdi::ui::Mdi;
using returns::testing::cajas;
using returns::ui::F_DECLARANTE_LISTA;
namespace Z = startup::ZEPRA_MAIN;

// The backup manager's file windows: the archive named by the test, chosen at once.
struct VentanasCopiaFijas : backup::VentanasCopia {
    std::string archivo;
    bool booElegirArchivo(const std::string&, const std::string&, const std::vector<backup::TipoArchivo>&,
                          std::string& p_strArchivo) override {
        p_strArchivo = archivo;
        return true;
    }
    bool booGuardarArchivo(const std::string&, const std::string&, const std::string&,
                           std::string& p_strArchivo) override {
        p_strArchivo = archivo;
        return true;
    }
};

// The contents report, accepted without being shown.
struct InformeAceptado : backup::LlamadaInforme {
    bool booAgregarConsultas(const std::string&) override { return true; }
    void MostrarFormularioInforme() override { booAceptar = true; }
};

// The filing manager's windows: the selection window records what it saw and closes at once.
struct SeleccionVista {
    int veces = 0;
    std::string gestor;  // language, caption, list, database and the driver's language
    bool principalHabilitada = true;
    bool otroPuestoEntra = true;
};
class VentanasFiling : public filing::VentanasPresentacion {
public:
    explicit VentanasFiling(std::function<void(filing::clsGesPresentacion&)> p_alMostrar)
        : m_alMostrar(std::move(p_alMostrar)) {}
    std::shared_ptr<filing::ParametrosImpresion> NuevaImpresora() override {
        return std::make_shared<filing::ParametrosImpresion>();
    }
    void MostrarFichero(const std::string&, const std::string&) override {}
    bool booConectarNortelo(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&) override {
        return false;
    }
    std::shared_ptr<filing::VentanaSeleccion> NuevaSeleccion(filing::clsGesPresentacion& p_Gestor) override {
        struct Ventana : filing::VentanaSeleccion {
            std::function<void()> alMostrar;
            void Mostrar() override { alMostrar(); }
            bool booActivo() const override { return false; }
            void Activar() override {}
        };
        auto v = std::make_shared<Ventana>();
        v->alMostrar = [this, &p_Gestor] { m_alMostrar(p_Gestor); };
        return v;
    }

private:
    std::function<void(filing::clsGesPresentacion&)> m_alMostrar;
};

class VentanaPrincipal : public returns::testing::EntornoVentanas {
protected:
    void SetUp() override {
        EntornoVentanas::SetUp();
        anfitrion->hide();
        carpetaPrograma();
        Z::gobjConversionBD = backup::objCrearConversorTrabajo();
        declarante("11111111H", "Etxeberria Lasa, Jon");
        declarante("22222222J", "Aguirre Zubia, Ane");
    }
    void TearDown() override {
        otro.reset();
        mdi.reset();
        EntornoVentanas::TearDown();
    }
    std::shared_ptr<startup::clsGestorRed> puesto() { return EntornoVentanas::puesto(red); }
    // The main window, shown, past its first activation (the splash recorded, not shown).
    Mdi& abrir(const std::string& idioma = "C") {
        mdi = std::make_unique<Mdi>();
        mdi->strIdioma(idioma);
        mdi->mostrarModal = [this](QWidget& w) {
            if (auto* e = qobject_cast<F_ESCUDO*>(&w)) escudos.push_back(e->strTituloCas + "|" + e->strTituloEus);
        };
        mdi->show();
        QApplication::processEvents();
        return *mdi;
    }
    F_DECLARANTE_LISTA* abrirLista() {
        mdi->MnuDec_Click(1);
        QApplication::processEvents();
        auto listas = mdi->area->findChildren<F_DECLARANTE_LISTA*>();
        return listas.isEmpty() ? nullptr : listas.back();
    }
    std::string idiomaINI() {
        return B_Utilidades_Comun::strLeerValorINI(carpeta, "ZEPRA_2011.ini", "Opciones", "Idioma", "<none>");
    }
    static std::string titulos(QMenuBar* barra) {
        std::string r;
        for (QAction* a : barra->actions()) r += a->text().toStdString() + "|";
        return r;
    }

    std::shared_ptr<startup::clsGestorRed> otro;
    std::unique_ptr<Mdi> mdi;
    std::vector<std::string> escudos;
    platform::ScopedMessageRecorder rec;
};

TEST_F(VentanaPrincipal, LanguageSwitchRecaptionsTheMenusAndIsKept) {
    Mdi& m = abrir();
    EXPECT_EQ(titulos(m.menuBar()), "D&eclarante|&Utilidades|O&tras Opciones|A&yuda|");
    EXPECT_EQ(m.MnuDec[1]->text().toStdString(), "&Abrir");
    EXPECT_EQ(m.windowTitle().toStdString(), "Pago Fraccionado - Modelo 130 - 2012 (v1.0)");
    EXPECT_TRUE(m.mnuIdCas->isChecked());
    EXPECT_FALSE(m.mnuIdEus->isChecked());
    F_DECLARANTE_LISTA* antes = abrirLista();
    ASSERT_NE(antes, nullptr);
    EXPECT_EQ(antes->strIdioma, "C");
    foto(m, "MDI.png");

    m.mnuIdEus->trigger();
    // The titles keep their keys; the Spanish list's Salir gives up the key of "Be&ste Aukerak".
    EXPECT_EQ(titulos(m.menuBar()), "Aitort&zailea|&Tresnak|Be&ste Aukerak|&Laguntza|");
    EXPECT_EQ(antes->cmd[4]->text().toStdString(), "Salir");
    EXPECT_EQ(m.MnuRecuperarCopia->text().toStdString(), "Segurtasun kopia &berreskuratu");
    EXPECT_EQ(m.windowTitle().toStdString(), "Zatikako Ordainketa - 130 Eredua - 2012 (v1.0)");
    EXPECT_TRUE(m.mnuIdEus->isChecked());
    EXPECT_FALSE(m.mnuIdCas->isChecked());
    EXPECT_EQ(idiomaINI(), "E");
    // The list opened before keeps its language; one opened now takes the new one.
    EXPECT_EQ(antes->lblTitulo->text().toStdString(), "Lista de Declarantes");
    F_DECLARANTE_LISTA* despues = abrirLista();
    EXPECT_EQ(despues->strIdioma, "E");
    EXPECT_EQ(despues->lblTitulo->text().toStdString(), "Aitortzaileen Zerrenda");
    QApplication::processEvents();
    EXPECT_EQ(titulos(m.menuBar()), "Aitort&zailea|&Tresnak|Be&ste Aukerak|&Laguntza|");
    EXPECT_EQ(despues->cmd[4]->text().toStdString(), "I&rten");
    // The Spanish list in front again: Alt+S opens the menu, and the list stays open.
    QPointer<F_DECLARANTE_LISTA> espanola(antes);
    m.area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(antes->parentWidget()));
    QApplication::processEvents();
    EXPECT_EQ(titulos(m.menuBar()), "Aitort&zailea|&Tresnak|Be&ste Aukerak|&Laguntza|");
    EXPECT_EQ(antes->cmd[4]->text().toStdString(), "Salir");
    antes->cmd[1]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.mnuOtrasOpciones->isVisible(); }, 3000));
    m.mnuOtrasOpciones->hide();
    QApplication::processEvents();
    EXPECT_TRUE(espanola && espanola->isVisible());
    espanola->cmd_Click(4);
    QApplication::processEvents();

    // The language in use again: nothing changes on screen, the INI file is written all the same.
    B_Utilidades_Comun::strEscribirValorINI(carpeta, "ZEPRA_2011.ini", "Opciones", "Idioma", "C");
    m.mnuIdEus->trigger();
    EXPECT_EQ(idiomaINI(), "E");
    EXPECT_TRUE(m.mnuIdEus->isChecked());
    EXPECT_EQ(m.MnuDec[1]->text().toStdString(), "&Ireki");
    m.mnuIdCas->trigger();
    EXPECT_EQ(idiomaINI(), "C");
    EXPECT_EQ(m.MnuDec[1]->text().toStdString(), "&Abrir");

    // The splash came once, with both titles, whatever the activations since.
    m.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(escudos, (std::vector<std::string>{"I.R.P.F. - PAGO FRACCIONADO MODELO 130|P.F.E.Z. 130 EREDUA "}));
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// A Basque taxpayer list left open over a switch to Spanish: Alt+E opens "D&eclarante" and never
// presses the list's "&Ezabatu"; after each switch, either way, no key of a menu title is a key
// of a command or caption of the list in front.
TEST_F(VentanaPrincipal, AfterASwitchNoMenuKeyReachesACommandOfAnOpenWindow) {
    Mdi& m = abrir("E");
    F_DECLARANTE_LISTA* lista = abrirLista();
    ASSERT_NE(lista, nullptr);
    auto choques = [&m, lista] {
        QSet<QKeySequence> delMenu;
        for (QAction* a : m.menuBar()->actions()) delMenu.insert(QKeySequence::mnemonic(a->text()));
        delMenu.remove(QKeySequence());
        std::string r;
        for (QAbstractButton* b : lista->findChildren<QAbstractButton*>())
            if (delMenu.contains(QKeySequence::mnemonic(b->text())) || delMenu.contains(b->shortcut()))
                r += b->text().toStdString() + " ";
        for (QLabel* l : lista->findChildren<QLabel*>())
            if (l->buddy() && delMenu.contains(QKeySequence::mnemonic(l->text()))) r += l->text().toStdString() + " ";
        return r;
    };
    m.mnuIdCas->trigger();
    QApplication::processEvents();
    EXPECT_EQ(titulos(m.menuBar()), "D&eclarante|&Utilidades|O&tras Opciones|A&yuda|");
    EXPECT_EQ(choques(), "");
    EXPECT_EQ(lista->cmd[2]->text().toStdString(), "Ezabatu");
    lista->cmd[1]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.MnuDeclarante->isVisible(); }, 3000));
    m.MnuDeclarante->hide();
    QApplication::processEvents();
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    EXPECT_EQ(filas("DECLARANTES"), 2);
    // Back to Basque: the list's commands have their keys again.
    m.mnuIdEus->trigger();
    QApplication::processEvents();
    EXPECT_EQ(choques(), "");
    EXPECT_EQ(lista->cmd[2]->text().toStdString(), "&Ezabatu");
    lista->cmd_Click(4);
    QApplication::processEvents();
}

TEST_F(VentanaPrincipal, NewVersionIsOfferedOnceAfterTheSplash) {
    mdi = std::make_unique<Mdi>();
    mdi->strMensajeActualizacion("Hay una nueva versión. ¿Desea instalarla?");
    mdi->booNuevaActualizacion(true);
    bool escudoAntes = false;
    mdi->mostrarModal = [&](QWidget& w) { escudoAntes = qobject_cast<F_ESCUDO*>(&w) && rec.boxes().empty(); };
    rec->script = {platform::Answer::No};
    mdi->show();
    QApplication::processEvents();
    mdi->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(escudoAntes);
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text, "Hay una nueva versión. ¿Desea instalarla?");
    EXPECT_EQ(rec.boxes()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(rec.boxes()[0].title, mdi->windowTitle().toStdString());
}

TEST_F(VentanaPrincipal, LanguageCodeIsNormalised) {
    Mdi m;
    const std::pair<const char*, const char*> casos[] = {{"e", "E"}, {" E ", "E"}, {"EUS", "C"}, {"", "C"}, {"C", "C"}};
    for (const auto& [dado, guardado] : casos) {
        m.strIdioma(dado);
        EXPECT_EQ(m.strIdioma(), guardado) << "'" << dado << "'";
    }
}

TEST_F(VentanaPrincipal, ExitIsRefusedWhileAChildWindowIsOpen) {
    Mdi& m = abrir();
    F_DECLARANTE_LISTA* lista = abrirLista();
    ASSERT_NE(lista, nullptr);
    m.MnuDec_Click(3);
    EXPECT_TRUE(m.isVisible());
    EXPECT_FALSE(m.close());
    EXPECT_TRUE(m.isVisible());
    lista->cmd_Click(4);
    QApplication::processEvents();
    EXPECT_EQ(m.intHijosAbiertos(), 0);
    m.MnuDec_Click(3);
    EXPECT_FALSE(m.isVisible());
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// The taxpayer list closed with its close box while its search (or sort) window is open, then
// opened again: the window goes with the list, the dialogue ends without touching the list,
// and the new list works (its popup menu included). Run it under the sanitizer build.
TEST_F(VentanaPrincipal, ListClosedWithItsSearchOrSortWindowOpenAndOpenedAgain) {
    Mdi& m = abrir();
    for (const char* boton : {"cmdBuscar", "cmdOrden", "cmdBuscar"}) {
        SCOPED_TRACE(boton);
        F_DECLARANTE_LISTA* lista = abrirLista();
        ASSERT_NE(lista, nullptr);
        QPointer<QMdiSubWindow> marco = qobject_cast<QMdiSubWindow*>(lista->parentWidget());
        ASSERT_TRUE(marco);
        bool abierta = false;
        QTimer::singleShot(150, [&] {
            abierta = lista->findChild<list::frmListaBuscar*>() || lista->findChild<list::frmListaOrdenar*>();
            marco->close();
        });
        lista->grdDeclarantes->findChild<QPushButton*>(boton)->click();  // returns once the list is gone
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(abierta);
        EXPECT_TRUE(marco.isNull());
        EXPECT_EQ(m.intHijosAbiertos(), 0);
        lista = abrirLista();
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->grdDeclarantes->lngNumRegistros(), 2);
        QTimer::singleShot(100, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) menu->close();
        });
        lista->mnuOtrasOpciones->exec(QPoint(10, 10));
        lista->cmd_Click(4);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// A request of the system to end while the taxpayer list, its search window and the sort
// window over them are open: the sort window is cancelled and what the program holds is
// released at once (another workstation takes its lock, its marker file is gone), then the end
// comes (here recorded in place of the end of the process).
TEST_F(VentanaPrincipal, RequestToEndCancelsTheWindowsAndReleasesWhatTheProgramHolds) {
    abrir();
    F_DECLARANTE_LISTA* lista = abrirLista();
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(Z::gobjGestorRed->booBloquear("DECLARANTE", "11111111H"));
    const std::string marcador = Z::gobjGestorRed->strCarpetaUsuarios() + "/" + Z::gobjGestorRed->strFicheroUsuario();
    ASSERT_TRUE(platform::isFile(marcador));
    bool terminado = false, ordenCerrada = false;
    platform::ui::terminarAlPedirlo([] { Z::TerminarPorPeticion(); }, [&] { terminado = true; });
    QTimer::singleShot(150, [&] {
        QTimer::singleShot(150, [] { ::raise(SIGTERM); });
        lista->grdDeclarantes->findChild<QPushButton*>("cmdOrden")->click();  // returns once cancelled
        ordenCerrada = terminado;
        if (auto* buscar = lista->findChild<list::frmListaBuscar*>()) buscar->cmdBuscar(2)->click();
    });
    lista->grdDeclarantes->findChild<QPushButton*>("cmdBuscar")->click();
    platform::ui::terminarAlPedirlo({}, [] {});
    EXPECT_TRUE(terminado);
    EXPECT_TRUE(ordenCerrada);
    EXPECT_EQ(Z::gobjGestorRed, nullptr);
    EXPECT_EQ(Z::gobjBDEscritura, nullptr);
    EXPECT_FALSE(platform::isFile(marcador));
    otro = puesto();
    EXPECT_TRUE(otro->booBloquear("DECLARANTE", "11111111H"));
}

TEST_F(VentanaPrincipal, ReturnsAndBackToTheTaxpayerList) {
    Mdi& m = abrir();
    F_DECLARANTE_LISTA* lista = abrirLista();
    vb::Collection s = vb::Collection::New();
    lista->grdDeclarantes->InicializarColeccionSeleccion(s);
    lista->grdDeclarantes->ModificarCampoElementoSel(s, "C010_NIF", std::string("22222222J"));
    lista->grdDeclarantes->Posicionar(s);
    lista->cmd_Click(3);
    QApplication::processEvents();
    auto declaraciones = m.area->findChildren<returns::ui::F_DECLARACION_LISTA*>();
    ASSERT_EQ(declaraciones.size(), 1);
    EXPECT_EQ(m.intHijosAbiertos(), 1);
    // Back: a new taxpayer list selects the taxpayer, and the lock is released.
    declaraciones[0]->cmd_Click(4);
    QApplication::processEvents();
    auto listas = m.area->findChildren<F_DECLARANTE_LISTA*>();
    ASSERT_EQ(listas.size(), 1);
    EXPECT_TRUE(listas[0]->booSeleccionar);
    EXPECT_EQ(listas[0]->strNif, "22222222J");
    EXPECT_EQ(vb::CStr(listas[0]->grdDeclarantes->colElementoSeleccionado().Item("C010_NIF")), "22222222J");
    otro = puesto();
    EXPECT_TRUE(otro->booBloquear("DECLARANTE", "22222222J"));
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(VentanaPrincipal, FilingRunsUnderExclusiveAccessWithTheWindowDisabled) {
    Mdi& m = abrir("E");
    SeleccionVista vista;
    auto ventanas = std::make_shared<VentanasFiling>([&](filing::clsGesPresentacion& g) {
        ++vista.veces;
        auto* conductor = dynamic_cast<presentacion::ClsPresentacion*>(g.objPresentacion.get());
        vista.gestor = g.strIdioma + "|" + g.strCaption + "|" + g.strConsulta + "|" + g.strBD + "|" +
                       (conductor ? conductor->strIdioma : std::string("<none>"));
        vista.principalHabilitada = m.isEnabled();
        auto segundo = std::make_shared<startup::clsGestorRed>();
        std::string usuarios = dir / "_Usuarios";
        segundo->booInicializar(usuarios);
        segundo->strBD_RED(red);
        vista.otroPuestoEntra = segundo->booConectarAccesoCompartido();
    });
    auto previas = filing::setVentanasPresentacion(ventanas);

    // Another workstation connected: message 6, nothing opened.
    otro = puesto();
    m.mnuInternet->trigger();
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text, Z::varObtenerMensaje("PAN", 6, "E"));
    EXPECT_EQ(rec.boxes()[0].title, m.windowTitle().toStdString());
    EXPECT_EQ(vista.veces, 0);
    otro.reset();

    rec->boxes.clear();
    m.mnuInternet->trigger();
    filing::setVentanasPresentacion(previas);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
    EXPECT_EQ(vista.veces, 1);
    EXPECT_EQ(vista.gestor, "E|Aitorpenen aurkezpena|LST03|" + trabajo + "|E");
    EXPECT_FALSE(vista.principalHabilitada);
    EXPECT_FALSE(vista.otroPuestoEntra);
    EXPECT_TRUE(m.isEnabled());
    // Shared access again: another workstation connects.
    otro = puesto();
}

TEST_F(VentanaPrincipal, BackupAndRestoreWithATaxpayerListOpen) {
    Mdi& m = abrir();
    F_DECLARANTE_LISTA* lista = abrirLista();
    ASSERT_EQ(lista->grdDeclarantes->lngNumRegistros(), 2);
    const std::string archivo = dir / "copia.OLM";
    auto ventanas = std::make_shared<VentanasCopiaFijas>();
    ventanas->archivo = archivo;
    m.crearGestorCopia = [&] {
        auto g = std::make_unique<backup::clsGestorCopiaSeguridad>();
        g->objVentanas(ventanas);
        g->fabricaInforme([] { return std::make_unique<InformeAceptado>(); });
        return g;
    };

    // Refused while another workstation is connected: nothing written, the list reads on.
    otro = puesto();
    m.MnuHacerCopia->trigger();
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text, Z::varObtenerMensaje("PAN", 6, "C"));
    EXPECT_FALSE(platform::isFile(archivo));
    lista->grdDeclarantes->CargarDatos(true, true);
    EXPECT_EQ(lista->grdDeclarantes->lngNumRegistros(), 2);
    otro.reset();

    rec->boxes.clear();
    m.MnuHacerCopia->trigger();
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text, Z::varObtenerMensaje("PAN", 15, "C") + " " + archivo);
    EXPECT_TRUE(platform::isFile(archivo));
    // The list reads the reopened database.
    db = Z::gobjBDEscritura->Dtb();
    declarante("33333333P", "Zubizarreta Olano, Miren");
    lista->grdDeclarantes->CargarDatos(true, true);
    EXPECT_EQ(lista->grdDeclarantes->lngNumRegistros(), 3);

    // The archive holds both taxpayers of the moment: restoring it brings them back.
    rec->boxes.clear();
    m.MnuRecuperarCopia->trigger();
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text, Z::varObtenerMensaje("PAN", 16, "C"));
    EXPECT_TRUE(m.isEnabled());
    db = Z::gobjBDEscritura->Dtb();
    EXPECT_EQ(filas("DECLARANTES"), 2);
    EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '22222222J'"), "Aguirre Zubia, Ane");
    // The open list shows the restored taxpayers by itself.
    EXPECT_EQ(lista->grdDeclarantes->lngNumRegistros(), 2);
    EXPECT_EQ(lista->grdDeclarantes->lsvLista()->topLevelItemCount(), 2);
    lista->grdDeclarantes->CargarDatos(true, true);
    EXPECT_EQ(lista->grdDeclarantes->lngNumRegistros(), 2);
    EXPECT_TRUE(db->tableExists("MARCAS_IMPORTACION"));

    // An archive cut short: the manager's box and the main window's keep their texts and name the
    // archive on a line of its own; the working database stays.
    platform::testing::writeFile(archivo, platform::testing::readFile(archivo).substr(0, 150));
    rec->boxes.clear();
    m.MnuRecuperarCopia->trigger();
    ASSERT_EQ(rec.boxes().size(), 2u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text, platform::text(platform::Txt::CopiaNoValida) + "\r\n" + archivo);
    EXPECT_EQ(rec.boxes()[1].text, Z::varObtenerMensaje("PAN", 18, "C") + "\r\n" + archivo);
    db = Z::gobjBDEscritura->Dtb();
    EXPECT_EQ(filas("DECLARANTES"), 2);
    // Shared access again.
    otro = puesto();
}

// The workstation's commands that take the network database for themselves, with the backup
// manager's file windows answered by the archive and the filing run's selection closed at once.
class MandosExclusivos : public VentanaPrincipal {
protected:
    void SetUp() override {
        VentanaPrincipal::SetUp();
        ASSERT_TRUE(Z::booCargarListas());
        ventanas->archivo = dir / "copia.OLM";
        previas = filing::setVentanasPresentacion(std::make_shared<VentanasFiling>([](filing::clsGesPresentacion&) {}));
    }
    void TearDown() override {
        filing::setVentanasPresentacion(previas);
        VentanaPrincipal::TearDown();
    }
    Mdi& abrirConCopia() {
        Mdi& m = abrir();
        m.crearGestorCopia = [this] {
            auto g = std::make_unique<backup::clsGestorCopiaSeguridad>();
            g->objVentanas(ventanas);
            g->fabricaInforme([] { return std::make_unique<InformeAceptado>(); });
            return g;
        };
        return m;
    }
    // The taxpayer selected in the list.
    static void seleccionar(F_DECLARANTE_LISTA& lista, const std::string& nif) {
        vb::Collection s = vb::Collection::New();
        lista.grdDeclarantes->InicializarColeccionSeleccion(s);
        lista.grdDeclarantes->ModificarCampoElementoSel(s, "C010_NIF", nif);
        lista.grdDeclarantes->Posicionar(s);
    }
    // The messages shown since the last call, and none more.
    std::vector<std::string> textos() {
        std::vector<std::string> t;
        for (const auto& caja : rec.boxes()) t.push_back(caja.text);
        rec->boxes.clear();
        return t;
    }
    std::string pan(int codigo, const std::string& idioma = "C") { return Z::varObtenerMensaje("PAN", codigo, idioma); }
    // Another workstation that starts now asks for the taxpayer, as its list does before opening it.
    bool otroPuestoLoObtiene(const std::string& nif) {
        auto segundo = puesto();
        const bool obtenido = segundo->booBloquear("DECLARANTE", nif);
        EXPECT_EQ(segundo->strUsuarioenLinea(), obtenido ? "" : Z::gobjGestorRed->strFicheroUsuario());
        return obtenido;
    }

    std::shared_ptr<VentanasCopiaFijas> ventanas = std::make_shared<VentanasCopiaFijas>();
    std::shared_ptr<filing::VentanasPresentacion> previas;
};

// Workstation B holds a taxpayer's returns while it makes a backup, restores it and files:
// another workstation never gets the taxpayer, and no save writes over a change it did not read
// (the other workstation's, or the restored data).
TEST_F(MandosExclusivos, LocksAndChangesOutliveBackupRestoreAndFiling) {
    {
        vb::Collection declarante, nueva;
        returns::clsDeclarante().booBAS_MEM(declarante, "11111111H");
        returns::clsDeclaracion().booNueva(nueva);
        Z::gobjGestorObjetos->AsignarValor("DEC130", "EJERCICIO", int32_t(2012), nueva);
        Z::gobjGestorObjetos->AsignarValor("DEC130", "PERIODO", std::string("1T"), nueva);
        vb::Collection conjunto = returns::Grabacion::colConjunto({{"DEC130", nueva}, {"DECLARANTE", declarante}});
        ASSERT_TRUE(returns::clsDeclaracion().booMEM_BAS(conjunto, true, "C")) << cajas(rec);
    }
    Mdi& m = abrirConCopia();
    F_DECLARANTE_LISTA* lista = abrirLista();
    seleccionar(*lista, "11111111H");
    lista->cmd_Click(3);
    QApplication::processEvents();
    auto declaraciones = m.area->findChildren<returns::ui::F_DECLARACION_LISTA*>();
    ASSERT_EQ(declaraciones.size(), 1);
    returns::ui::F_DECLARACION_LISTA& devoluciones = *declaraciones[0];
    ASSERT_FALSE(otroPuestoLoObtiene("11111111H"));

    m.MnuHacerCopia->trigger();
    EXPECT_EQ(textos(), std::vector<std::string>{pan(15) + " " + ventanas->archivo});
    EXPECT_FALSE(otroPuestoLoObtiene("11111111H"));
    m.MnuRecuperarCopia->trigger();
    EXPECT_EQ(textos(), std::vector<std::string>{pan(16)});
    EXPECT_FALSE(otroPuestoLoObtiene("11111111H"));
    m.mnuInternet->trigger();
    EXPECT_EQ(textos(), std::vector<std::string>{});
    EXPECT_FALSE(otroPuestoLoObtiene("11111111H"));
    // The other taxpayer was never held.
    EXPECT_TRUE(otroPuestoLoObtiene("22222222J"));

    // Return 1 open on both: A's window from a returns list of its own, B's from the first.
    vb::Collection declaranteA, vacia;
    returns::clsDeclarante().booBAS_MEM(declaranteA, "11111111H");
    returns::clsDeclaracion().booNueva(vacia);
    returns::ui::F_DECLARACION_LISTA* deA = m.ListaDeclaraciones(declaranteA, vacia);
    ASSERT_TRUE(deA);
    QApplication::processEvents();
    screens::clsControladorGrid::SeleccionarFilaGrid(*deA->grdDEclaraciones, 1);
    auto casilla = [this](const std::string& columna) {
        db = Z::gobjBDEscritura->Dtb();  // a backup or restore reopens the working database
        return valor("SELECT " + columna + " FROM [DECLARACION 130] WHERE NIF = '11111111H' AND CONTADOR = 1");
    };
    bool vista = false;
    devoluciones.alAbrirDeclaracion = [&](returns::ui::F_DECLARACION130& b) {
        vista = true;
        // A saves 2000 in the first box; B's save of another box is refused and loses nothing.
        deA->alAbrirDeclaracion = [&](returns::ui::F_DECLARACION130& a) {
            teclear(a, 1, "2000", 6);
            a.cmd_Click(0);
            EXPECT_EQ(textos(), std::vector<std::string>{});
            if (a.booActivo) a.cmd_Click(1);
        };
        deA->cmd_Click(1);
        EXPECT_EQ(casilla("GP1_RENDIMIENTO"), "2000");
        teclear(b, 6, "500", 1);
        b.cmd_Click(0);
        EXPECT_EQ(textos(), std::vector<std::string>{pan(71)});
        EXPECT_TRUE(b.booActivo);
        EXPECT_EQ(casilla("GP1_RENDIMIENTO"), "2000");
        EXPECT_EQ(casilla("GP2_RENDIMIENTO"), "");

        // The filing run leaves B's window showing what is stored: A's 2000.
        m.mnuInternet->trigger();
        EXPECT_EQ(textos(), std::vector<std::string>{pan(72)});
        EXPECT_EQ(b.txt[1]->Text(), "2.000,00");
        EXPECT_FALSE(otroPuestoLoObtiene("11111111H"));
        // The restore brings back the return as the archive holds it (nothing in the first box):
        // B shows it again.
        m.MnuRecuperarCopia->trigger();
        EXPECT_EQ(textos(), (std::vector<std::string>{pan(16), pan(72)}));
        // The list reloaded behind the open return keeps its buttons disabled.
        for (QPushButton* c : devoluciones.cmd) EXPECT_FALSE(c->isEnabled()) << c->text().toStdString();
        EXPECT_EQ(casilla("GP1_RENDIMIENTO"), "");
        EXPECT_EQ(b.txt[1]->Text(), "");
        EXPECT_FALSE(otroPuestoLoObtiene("11111111H"));
        teclear(b, 6, "500", 1);
        b.cmd_Click(0);
        EXPECT_EQ(textos(), std::vector<std::string>{});
        if (b.booActivo) b.cmd_Click(1);
    };
    screens::clsControladorGrid::SeleccionarFilaGrid(*devoluciones.grdDEclaraciones, 1);
    devoluciones.cmd_Click(1);
    ASSERT_TRUE(vista);
    EXPECT_EQ(casilla("GP1_RENDIMIENTO"), "");
    EXPECT_EQ(casilla("GP2_RENDIMIENTO"), "500");
    EXPECT_FALSE(otroPuestoLoObtiene("11111111H"));
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(trabajo), "ok");
}

// A restore whose archive does not hold the taxpayer of an open returns list: the list says the
// taxpayer is gone and closes, as the taxpayer's own window does, so no return is added to a
// taxpayer that is not there.
TEST_F(MandosExclusivos, ARestoreWithoutTheTaxpayerClosesItsReturnsList) {
    Mdi& m = abrirConCopia();
    m.MnuHacerCopia->trigger();
    EXPECT_EQ(textos(), std::vector<std::string>{pan(15) + " " + ventanas->archivo});
    db = Z::gobjBDEscritura->Dtb();  // the backup reopened the working database
    declarante("44444444A", "Nuevo Tras La Copia", "");
    vb::Collection declarante, vacia;
    returns::clsDeclarante().booBAS_MEM(declarante, "44444444A");
    returns::clsDeclaracion().booNueva(vacia);
    ASSERT_TRUE(m.ListaDeclaraciones(declarante, vacia));
    QApplication::processEvents();
    m.MnuRecuperarCopia->trigger();
    QApplication::processEvents();
    EXPECT_EQ(textos(), (std::vector<std::string>{pan(16), pan(73)}));
    for (auto* lista : m.area->findChildren<returns::ui::F_DECLARACION_LISTA*>()) EXPECT_FALSE(lista->isVisible());
}

// A taxpayer's window stays open while the main window restores a backup, makes one and runs
// the filing, each through its real windows answered as a user does: once they have closed, the
// taxpayer's window is active again with the keyboard on the box that had it, the identifier box
// is still locked, yellow, out of the tab order and without the focus, the list behind stays
// disabled until the window closes, and the window saves.
TEST_F(MandosExclusivos, TaxpayerWindowKeepsItsLockedIdentifierAcrossRestoreAndFiling) {
    declarante("33333333P", "Zubizarreta Olano, Miren", "");
    filing::setVentanasPresentacion(std::make_shared<filing::ui::VentanasQt>());
    Mdi& m = abrir();
    // A backup of what is stored now, named in the save window.
    auto copiar = [&](const std::string& nombre) {
        platform::testing::alAbrirse<backup::ui::F_GUARDAR>([nombre](backup::ui::F_GUARDAR& w) {
            w.txtArchivo->setText(QString::fromStdString(nombre));
            w.cmd_Click(0);
        });
        m.MnuHacerCopia->trigger();
        EXPECT_EQ(textos(), std::vector<std::string>{pan(15) + " " + std::string(dir / (nombre + ".OLM"))});
    };
    // The restore: the archive clicked in the file window, the contents report accepted, the
    // question before it answered yes.
    auto restaurar = [&](const std::string& nombre) {
        platform::testing::alAbrirse<backup::ui::F_ELEGIR>([nombre](backup::ui::F_ELEGIR& w) {
            auto encontrados = w.Archivo->findItems(QString::fromStdString(nombre + ".OLM"), Qt::MatchExactly);
            ASSERT_EQ(encontrados.size(), 1);
            QTest::mouseClick(w.Archivo->viewport(), Qt::LeftButton, {},
                              w.Archivo->visualItemRect(encontrados[0]).center());
            w.cmd_Click(0);
        });
        platform::testing::alAbrirse<backup::ui::F_INFORME_CS>([](backup::ui::F_INFORME_CS& w) { w.Cmd_Click(0); });
        rec->script = {platform::Answer::Yes};
        m.MnuRecuperarCopia->trigger();
    };
    auto presentar = [&] {
        platform::testing::alAbrirse<filing::ui::F_SELECCION>([](filing::ui::F_SELECCION& w) { w.close(); });
        m.mnuInternet->trigger();
    };
    auto esperar = [] {
        for (int i = 0; i < 10; ++i) {
            QApplication::processEvents();
            QTest::qWait(10);
        }
    };
    for (const bool maximizada : {false, true}) {
        SCOPED_TRACE(maximizada ? "maximized" : "normal");
        const std::string copia = maximizada ? "Copia maximizada" : "Copia";
        copiar(copia);
        F_DECLARANTE_LISTA* lista = abrirLista();
        ASSERT_TRUE(lista);
        seleccionar(*lista, "33333333P");
        textos();
        bool visto = false;
        std::string domicilio;
        lista->alAbrirDetalle = [&](returns::ui::F_DECLARANTE& d) {
            visto = true;
            if (maximizada) {
                if (auto* marco = qobject_cast<QMdiSubWindow*>(d.parentWidget())) marco->showMaximized();
                esperar();
            }
            const int32_t amarillo = d.txt[0]->lngBackColor();
            auto bloqueada = [&](const char* tras) {
                EXPECT_FALSE(d.txt[0]->Enabled()) << tras;
                EXPECT_FALSE(d.txt[0]->booTabStop()) << tras;
                EXPECT_EQ(d.txt[0]->lngBackColor(), amarillo) << tras;
                EXPECT_EQ(d.txt[0]->Text(), "33333333P") << tras;
                EXPECT_FALSE(d.txt[0]->txt()->hasFocus()) << tras;
                EXPECT_FALSE(d.txt[0]->isAncestorOf(QApplication::focusWidget())) << tras;
            };
            bloqueada("at opening");
            EXPECT_NE(amarillo, d.txt[1]->lngBackColor());
            teclear(d, 2, maximizada ? "Kale Nagusia 2" : "Kale Nagusia 1", 3);
            domicilio = d.txt[2]->Text();
            QLineEdit* telefono = d.txt[3]->txt();
            ASSERT_EQ(QApplication::focusWidget(), telefono);
            // Once a command has ended, the keyboard is back in the window on the box that had
            // it: keys typed to the main window reach that box. The list behind keeps every
            // button and its grid disabled, whatever the command reloaded.
            auto alTeclado = [&](const char* tras) {
                EXPECT_EQ(m.area->activeSubWindow(), d.parentWidget()) << tras;
                EXPECT_EQ(QApplication::activeWindow(), &m) << tras;
                EXPECT_EQ(QApplication::focusWidget(), telefono) << tras;
                const QString antes = telefono->text();
                QTest::keyClick(m.windowHandle(), Qt::Key_End);
                QTest::keyClick(m.windowHandle(), Qt::Key_7);
                EXPECT_EQ(telefono->text(), antes + "7") << tras;
                QTest::keyClick(m.windowHandle(), Qt::Key_Backspace);
                EXPECT_EQ(telefono->text(), antes) << tras;
                for (QPushButton* b : lista->cmd)
                    EXPECT_FALSE(b->isEnabled()) << tras << " " << b->text().toStdString();
                EXPECT_FALSE(lista->grdDeclarantes->isEnabled()) << tras;
            };
            restaurar(copia);
            esperar();
            const std::vector<std::string> restaurada = textos();
            ASSERT_EQ(restaurada.size(), 2u);
            EXPECT_EQ(restaurada[1], pan(16));
            bloqueada("after the restore");
            alTeclado("after the restore");
            copiar(copia + " 2");
            esperar();
            alTeclado("after the backup");
            presentar();
            esperar();
            bloqueada("after the filing");
            alTeclado("after the filing");
            EXPECT_EQ(d.txt[2]->Text(), domicilio);
            // Aceptar clicked: the focus leaves whatever box had it.
            QTest::mouseClick(d.cmd[0], Qt::LeftButton);
            EXPECT_EQ(textos(), std::vector<std::string>{});
            EXPECT_FALSE(d.booActivo);
            if (d.booActivo) d.cmd_Click(1);
        };
        lista->cmd_Click(1);
        ASSERT_TRUE(visto);
        for (QPushButton* b : lista->cmd) EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
        EXPECT_TRUE(lista->grdDeclarantes->isEnabled());
        db = Z::gobjBDEscritura->Dtb();
        EXPECT_FALSE(domicilio.empty());
        EXPECT_EQ(valor("SELECT DOMICILIO FROM PERSONAS WHERE NIF = '33333333P'"), domicilio);
        EXPECT_EQ(filas("DECLARANTES"), 3);
        lista->close();
        esperar();
    }
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(trabajo), "ok");
}

TEST_F(VentanaPrincipal, FailedSaveIsReportedAndTheDatabaseReopened) {
    Mdi& m = abrir();
    auto ventanas = std::make_shared<VentanasCopiaFijas>();
    ventanas->archivo = dir / "no-existe/copia.OLM";
    m.crearGestorCopia = [&] {
        auto g = std::make_unique<backup::clsGestorCopiaSeguridad>();
        g->objVentanas(ventanas);
        return g;
    };
    m.MnuHacerCopia->trigger();
    ASSERT_FALSE(rec.boxes().empty());
    EXPECT_EQ(rec.boxes().back().text.rfind(Z::varObtenerMensaje("PAN", 17, "C") + " ", 0), 0u) << cajas(rec);
    ASSERT_TRUE(Z::gobjBDEscritura->Dtb());
    EXPECT_EQ(vb::CLng(Z::gobjBDEscritura->Dtb()->scalar("SELECT COUNT(*) FROM DECLARANTES")), 2);
    otro = puesto();
}

TEST_F(VentanaPrincipal, ContactWindowInBothLanguagesAndItsLinks) {
    std::vector<std::string> abiertos;
    auto previo = platform::setAssociatedOpener([&](const std::string& destino, std::string*) {
        abiertos.push_back(destino);
        return true;
    });
    for (const char* idioma : {"E", "C", "X"}) {
        SCOPED_TRACE(idioma);
        F_ATTCON w;
        w.strIdioma = idioma;
        w.show();
        QApplication::processEvents();
        const bool eus = std::string(idioma) == "E";
        EXPECT_EQ(w.windowTitle().toStdString(), eus ? "Kontsulten argibideak" : "Atención a consultas");
        EXPECT_EQ(w.Lbl[3]->text().toStdString(),
                  eus ? "Kontsultak, kexak eta iradokizunak" : "Consultas, quejas y sugerencias");
        EXPECT_EQ(w.LblDat[7]->text().toStdString(),
                  eus ? "laguntza@tirvala.example (gomendatua)" : "laguntza@tirvala.example (recomendado)");
        if (eus) foto(w, "F_ATTCON.png");
        abiertos.clear();
        for (QLabel* l : {w.LblDat[7], w.LblDat[10], w.Lbl[3], w.LblDat[3], w.LblDat[12], w.LblDat[2]})
            QTest::mouseClick(l, Qt::LeftButton);
        const std::string formulario =
            eus ? "http://www.tirvala.example/ogasuna/kontsultak" : "http://www.tirvala.example/ogasuna/consultas";
        EXPECT_EQ(abiertos,
                  (std::vector<std::string>{"mailto:laguntza@tirvala.example", "http://www.tirvala.example/ogasuna",
                                            formulario, formulario, "http://" + w.LblDat[12]->text().toStdString()}));
        // Its close box and Esc close it.
        EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    }
    platform::setAssociatedOpener(previo);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(VentanaPrincipal, InstructionsOpenTheStartPageOfTheInstalledHelp) {
    std::filesystem::copy_file(std::string(ZEPRA_APP_DIR) + "/_HTML.KPQ", carpeta + "/_HTML.KPQ");
    help::InstalarAyuda(carpeta);
    Mdi& m = abrir();
    std::string pagina, titulo;
    platform::testing::alAbrirse<help::F_INTERNET>([&](help::F_INTERNET& w) {
        pagina = w.strUbicacion();
        titulo = w.windowTitle().toStdString();
        w.PulsarBoton("SALIR");
    });
    m.mnuAyInd->trigger();
    EXPECT_EQ(pagina.rfind(carpeta + "/_HTML/", 0), 0u) << pagina;
    EXPECT_NE(pagina.find("Ax00"), std::string::npos) << pagina;
    EXPECT_NE(titulo, "Ayuda");  // a page that loaded has its own title
}

TEST_F(VentanaPrincipal, SplashShowsBothLanguages) {
    F_ESCUDO w;
    w.strTituloCas = "TITULO";
    w.strTituloEus = "IZENBURUA";
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.lblTitulo[0]->text().toStdString(), "IZENBURUA");
    EXPECT_EQ(w.lblTitulo[1]->text().toStdString(), "TITULO");
    EXPECT_EQ(w.lblMsg[3]->text().toStdString(), w.strMsgCas2);
    EXPECT_EQ(w.lblMsg[1]->text().toStdString(), w.strMsgEus2);
    foto(w, "F_ESCUDO.png");
    w.cmd->click();
    EXPECT_FALSE(w.isVisible());
}

// One workstation's main window with a taxpayer's returns list opened from the taxpayer list, and
// a return of it stored beforehand.
class DeclaracionesAbiertas : public MandosExclusivos {
protected:
    // A new return of the taxpayer as the program saves it.
    void declaracionDe(const std::string& nif) {
        vb::Collection declarante, nueva;
        returns::clsDeclarante().booBAS_MEM(declarante, nif);
        returns::clsDeclaracion().booNueva(nueva);
        Z::gobjGestorObjetos->AsignarValor("DEC130", "EJERCICIO", int32_t(2012), nueva);
        Z::gobjGestorObjetos->AsignarValor("DEC130", "PERIODO", std::string("1T"), nueva);
        Z::gobjGestorObjetos->AsignarValor("DEC130", "GP1_RENDIMIENTO", vb::Currency::fromDecimalText("5000"), nueva);
        vb::Collection conjunto = returns::Grabacion::colConjunto({{"DEC130", nueva}, {"DECLARANTE", declarante}});
        ASSERT_TRUE(returns::clsDeclaracion().booMEM_BAS(conjunto, true, "C"));
    }
    // The taxpayer's returns list in a main window of that language, the stored return in it.
    returns::ui::F_DECLARACION_LISTA* abrirDeclaraciones(const std::string& idioma, const std::string& nif) {
        platform::setCauseLanguage(idioma);
        declaracionDe(nif);
        Mdi& m = abrir(idioma);
        F_DECLARANTE_LISTA* lista = abrirLista();
        seleccionar(*lista, nif);
        lista->cmd_Click(3);
        QApplication::processEvents();
        auto declaraciones = m.area->findChildren<returns::ui::F_DECLARACION_LISTA*>();
        EXPECT_EQ(declaraciones.size(), 1);
        return declaraciones.size() == 1 ? declaraciones[0] : nullptr;
    }
    // Opens the list's first return and runs the steps on its window.
    static void enLaPrimera(returns::ui::F_DECLARACION_LISTA& l,
                            const std::function<void(returns::ui::F_DECLARACION130&)>& pasos) {
        bool vista = false;
        l.alAbrirDeclaracion = [&](returns::ui::F_DECLARACION130& entrada) {
            vista = true;
            pasos(entrada);
        };
        screens::clsControladorGrid::SeleccionarFilaGrid(*l.grdDEclaraciones, 1);
        l.cmd_Click(1);
        EXPECT_TRUE(vista);
    }
    // The identifier changed with "Modificar Nif" of a taxpayer list opened from the menu.
    void cambiarNif(const std::string& viejo, const std::string& nuevo) {
        F_DECLARANTE_LISTA* otra = abrirLista();
        seleccionar(*otra, viejo);
        QTimer::singleShot(50, [nuevo] {
            auto* w = qobject_cast<returns::ui::F_NIF*>(QApplication::activeModalWidget());
            if (!w) return;
            w->txt->setText(QString::fromStdString(nuevo));
            w->Cmd_Click(0);
        });
        otra->cmd_Click(5);
    }
    std::string huerfanas() {
        db = Z::gobjBDEscritura->Dtb();
        return valor("SELECT COUNT(*) FROM [DECLARACION 130] WHERE NIF NOT IN (SELECT NIF FROM DECLARANTES)");
    }
    void TearDown() override {
        platform::setCauseLanguage("C");
        MandosExclusivos::TearDown();
    }
};

// Workstation B has a taxpayer's return open and opens the taxpayer list from the menu, which
// frees its lock; workstation A takes the taxpayer and deletes it. B's save is refused, saying
// why in B's language, and nothing is stored for the taxpayer that is gone.
TEST_F(DeclaracionesAbiertas, ASaveForATaxpayerAnotherWorkstationDeletedIsRefused) {
    const struct {
        const char* idioma;
        const char* nif;
        const char* texto;
    } casos[] = {
        {"C", "22222222J",
         "No existe en la base de datos el declarante de esta declaración, con NIF '22222222J': otro usuario lo ha "
         "borrado o le ha cambiado el NIF. La declaración no se ha guardado."},
        {"E", "11111111H",
         "Aitorpen honen aitortzailea, '11111111H' IFZ duena, ez dago datu-basean: beste erabiltzaile batek ezabatu du "
         "edo IFZa aldatu dio. Aitorpena ez da gorde."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.idioma);
        returns::ui::F_DECLARACION_LISTA* b = abrirDeclaraciones(caso.idioma, caso.nif);
        ASSERT_TRUE(b);
        enLaPrimera(*b, [&](returns::ui::F_DECLARACION130& entrada) {
            abrirLista();
            auto a = puesto();
            ASSERT_TRUE(a->booBloquear("DECLARANTE", caso.nif));
            {
                // A's delete, through its own connection to the shared file: the person row first.
                auto deA = platform::Database::open(trabajo);
                deA->execute("DELETE FROM PERSONAS WHERE NIF = ?", {std::string(caso.nif)});
                deA->execute("DELETE FROM DECLARANTES WHERE NIF = ?", {std::string(caso.nif)});
            }
            a.reset();
            teclear(entrada, 6, "500", 1);
            entrada.cmd_Click(0);
            EXPECT_EQ(textos(), std::vector<std::string>{caso.texto});
            EXPECT_TRUE(entrada.booActivo);
            if (entrada.booActivo) entrada.cmd_Click(1);
        });
        EXPECT_EQ(huerfanas(), "0");
        EXPECT_EQ(valor("SELECT COUNT(*) FROM [DECLARACION 130] WHERE NIF = ?", {std::string(caso.nif)}), "0");
        mdi.reset();
    }
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(trabajo), "ok");
}

// With a taxpayer's returns list and one of its returns open, the user changes the taxpayer's
// identifier in a taxpayer list opened from the menu: both windows go on under the new one, as a
// box says in the user's language; the return saves, and a new return of the list is the new
// identifier's. Nothing is left under the old one.
TEST_F(DeclaracionesAbiertas, AfterAnIdentifierChangeTheOpenWindowsGoOnUnderTheNewOne) {
    platform::setClock([] { return vb::Date::fromParts(2012, 5, 15); });
    const struct {
        const char *idioma, *viejo, *nuevo, *texto;
    } casos[] = {
        {"C", "11111111H", "33333333P",
         "El NIF del declarante '11111111H' ha cambiado a '33333333P'. Las ventanas abiertas de sus declaraciones "
         "siguen con el NIF nuevo."},
        {"E", "22222222J", "44444444A",
         "'22222222J' aitortzailearen IFZa aldatu da, eta orain '44444444A' da. Haren aitorpenen leiho irekiek IFZ "
         "berriarekin jarraitzen dute."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.idioma);
        returns::ui::F_DECLARACION_LISTA* l = abrirDeclaraciones(caso.idioma, caso.viejo);
        ASSERT_TRUE(l);
        enLaPrimera(*l, [&](returns::ui::F_DECLARACION130& entrada) {
            cambiarNif(caso.viejo, caso.nuevo);
            EXPECT_EQ(textos(), std::vector<std::string>{caso.texto});
            EXPECT_EQ(entrada.LblDato[2]->text().toStdString(), caso.nuevo);
            EXPECT_EQ(l->ControlGrid().lngFilas(), 1);
            teclear(entrada, 6, "500", 1);
            entrada.cmd_Click(0);
            EXPECT_EQ(textos(), std::vector<std::string>{});
            if (entrada.booActivo) entrada.cmd_Click(1);
        });
        db = Z::gobjBDEscritura->Dtb();
        EXPECT_EQ(valor("SELECT GP2_RENDIMIENTO FROM [DECLARACION 130] WHERE NIF = ?", {std::string(caso.nuevo)}),
                  "500");

        // New in the list: the return is the new identifier's.
        l->alAbrirPeriodo = [](returns::ui::F_PERIODO& p) { p.cmd_Click(0); };
        l->alAbrirDeclaracion = [](returns::ui::F_DECLARACION130& entrada) {
            entrada.txt[6]->Text("1000");
            entrada.cmd_Click(0);
        };
        l->cmd_Click(0);
        EXPECT_EQ(textos(), std::vector<std::string>{});
        EXPECT_EQ(l->ControlGrid().lngFilas(), 2);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM [DECLARACION 130] WHERE NIF = ?", {std::string(caso.nuevo)}), "2");
        EXPECT_EQ(huerfanas(), "0");
        mdi.reset();
    }
    platform::setClock(nullptr);
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(trabajo), "ok");
}

// A taxpayer's window open on the old identifier (from another taxpayer list) reads the taxpayer
// again under the new one, saying so, and its save goes to the new identifier.
TEST_F(DeclaracionesAbiertas, ATaxpayerWindowOnTheOldIdentifierReadsItUnderTheNewOne) {
    declarante("44444444A", "Goikoetxea Arana, Itziar", "");
    abrir();
    F_DECLARANTE_LISTA* lista = abrirLista();
    seleccionar(*lista, "44444444A");
    bool visto = false;
    lista->alAbrirDetalle = [&](returns::ui::F_DECLARANTE& d) {
        visto = true;
        cambiarNif("44444444A", "33333333P");
        EXPECT_EQ(textos(), std::vector<std::string>{pan(72)});
        EXPECT_EQ(d.txt[0]->Text(), "33333333P");
        teclear(d, 6, "945000000", 2);
        d.cmd_Click(0);
        EXPECT_EQ(textos(), std::vector<std::string>{});
        if (d.booActivo) d.cmd_Click(1);
    };
    lista->cmd_Click(1);
    ASSERT_TRUE(visto);
    db = Z::gobjBDEscritura->Dtb();
    EXPECT_EQ(valor("SELECT TELEFONO FROM PERSONAS WHERE NIF = '33333333P'"), "945000000");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM DECLARANTES WHERE NIF = '44444444A'"), "0");
}

}  // namespace
}  // namespace mdi::testing
