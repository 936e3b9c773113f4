/*
 * Builds the main window and its menus, opens the taxpayer and returns lists as children of the
 * MDI area and carries out the menu commands. The first show loads captions and language marks,
 * and the first activation shows the notice and then any update offer. Backup, restore and filing
 * obtain exclusive access before their work and go back to shared access after it; backup and
 * restore also close the working database first and reopen it afterwards. Restore and filing then
 * have the open windows check their records. The commands rely on the start-up's global objects,
 * which are released after the window is destroyed.
 */
#include "main/mdi/ui/Mdi.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include "backup/clsGestorCopiaSeguridad.h"
#include "backup/ui/GestorCopiaPrograma.h"
#include "common/B_Utilidades_Comun.h"
#include "common/UTL_FIC.h"
#include "filing/clsGesPresentacion.h"
#include "help/ui/AyudaPrograma.h"
#include "import/clsGestorMarImpPA.h"
#include "main/filing/ClsPresentacion.h"
#include "main/list/ui/ctrlLista.h"
#include "main/mdi/ui/F_ATTCON.h"
#include "main/mdi/ui/F_ESCUDO.h"
#include "main/mdi/ui/TeclasDelMenu.h"
#include "main/returns/clsDeclarante.h"
#include "main/returns/ui/DocumentosAdjuntos.h"
#include "main/returns/ui/F_DECLARACION130.h"
#include "main/returns/ui/F_DECLARACION_LISTA.h"
#include "main/returns/ui/F_DECLARANTE.h"
#include "main/returns/ui/F_DECLARANTE_LISTA.h"
#include "main/startup/FicherosPrograma.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "main/startup/ui/Arranque.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/HijosMdi.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/QtControl.h"
#include "platform/ui/TextosQt.h"
#include "runtime/Strings.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "tools/ui/clsGesActualiz.h"
#include "tools/ui/clsGesParamApp.h"

namespace mdi::ui {

namespace {

namespace Z = startup::ZEPRA_MAIN;
using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
using platform::ui::nombrar;
using returns::ui::F_DECLARACION_LISTA;
using returns::ui::F_DECLARANTE_LISTA;

// Used both as the lock name released in ListaDeclarantes and as the key under which the two lists
// receive the taxpayer in Datos, so a change here reaches both uses.
constexpr const char* kDeclarante = "DECLARANTE";
constexpr const char* kModelo = "130";
// The backup key: a prefix, the model, a separator and the year, the same in the backup and the
// restore and in every build that must read the archives.
constexpr const char* kPrefijoClave = "ZEPR";
constexpr const char* kSeparadorClave = "-";

// Backup and restore both take the key from here, so the two cannot drift apart. A different model
// or year text gives a different key from the one earlier archives were made with.
std::string strClaveCopia() {
    return std::string(kPrefijoClave) + kModelo + kSeparadorClave + platform::suite::kYearText;
}

// For files in the program's own folder: the INI file, the program database, the network database
// and the executable.
std::string strPrograma(const char* p_strFichero) {
    return UTL_FIC::strComponerRuta(platform::App::instance().path(), p_strFichero);
}
// For files in the user's working folder. The folder is read from the start-up's global at each
// call, so it must be set before a command runs.
std::string strTrabajo(const char* p_strFichero) {
    return UTL_FIC::strComponerRuta(Z::gstrCarpetaTrabajo, p_strFichero);
}

// Through a command that disables the main window or opens windows of its own, the keyboard
// leaves the child windows; once the command ends, on every path, the child that was active gets
// it back on the control that had it (the active one of the moment, when that child closed).
class TecladoAlHijo {
public:
    // The active child is noted at construction, so the object has to be created before the
    // command disables the window, opens anything or shows a message.
    explicit TecladoAlHijo(QMainWindow& p_Ventana, QMdiArea& p_Area)
        : m_ventana(&p_Ventana), m_area(&p_Area), m_hijo(p_Area.activeSubWindow()) {}
    // The work is trapped because an exception leaving a destructor would end the program. Nothing
    // is activated when the main window is gone or hidden, as after a command that closed it.
    ~TecladoAlHijo() {
        platform::trapQuiet([&] {
            if (!m_ventana || !m_area || !m_ventana->isVisible()) return;
            m_ventana->activateWindow();
            const bool sigue = m_hijo && m_hijo->isVisible();
            platform::ui::activarHijo(sigue ? m_hijo.data() : m_area->activeSubWindow());
        });
    }
    TecladoAlHijo(const TecladoAlHijo&) = delete;
    TecladoAlHijo& operator=(const TecladoAlHijo&) = delete;

private:
    // Guarded pointers, since a command may run event loops in which a child closes and is
    // deleted; the pointer then reads null instead of dangling.
    QPointer<QMainWindow> m_ventana;
    QPointer<QMdiArea> m_area;
    QPointer<QMdiSubWindow> m_hijo;
};

// The index tells apart entries that share one name, as the MnuDec ones do; -1 is passed for an
// entry that stands alone.
QAction* accion(QMenu* p_Menu, const char* p_strNombre, const char* p_strCaption, int p_intIndice = -1) {
    return nombrar(p_Menu->addAction(QString::fromUtf8(p_strCaption)), p_strNombre, p_intIndice);
}
// p_Padre owns the menu, because Qt's addMenu does not take ownership of a menu handed to it.
// p_Dentro decides the place: inside that menu when given, on the bar when null.
QMenu* menu(QWidget* p_Padre, QMenuBar* p_Barra, QMenu* p_Dentro, const char* p_strNombre, const char* p_strCaption) {
    auto* m = new QMenu(QString::fromUtf8(p_strCaption), p_Padre);
    // The menu's title is its action, which the screen definition captions by the menu's name.
    nombrar(m->menuAction(), p_strNombre);
    if (p_Dentro)
        p_Dentro->addMenu(m);
    else
        p_Barra->addMenu(m);
    return m;
}

}  // namespace

// Only builds widgets and connections; the start-up's globals are not touched until the window is
// first shown. That leaves the caller room to set the language and the update result in between.
Mdi::Mdi(QWidget* parent) : QMainWindow(parent), m_form(platform::ui::formOf(this)) {
    setObjectName("MDI");
    setWindowTitle("ZEPRA_2011");
    resize(1024, 720);
    // The three hooks get their working defaults here and are called only when a command or the
    // first activation needs them, so a replacement set before then takes effect.
    mostrarModal = [](QWidget& w) { platform::ui::mostrarModal(w); };
    crearGestorCopia = [] { return backup::ui::objCrearGestorCopiaSeguridad(); };
    crearPresentacion = [](const std::string& p_strIdioma) -> std::shared_ptr<filing::Presentacion> {
        auto conductor = std::make_shared<presentacion::ClsPresentacion>();
        conductor->strIdioma = p_strIdioma;
        return conductor;
    };

    area = new QMdiArea(this);
    // The children are windows of their own: the screen definition captions only this one.
    platform::ui::marcarControlCompuesto(area);
    area->setBackground(QColor(0xC8, 0xC8, 0xC8));
    setCentralWidget(area);
    // Again once the child has run its load, which captions its commands.
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* p_hijo) {
        teclasDelMenuSinChoque(*menuBar(), p_hijo);
        // The zero delay queues the second pass behind the events already pending. It asks the
        // area for its active child again, because p_hijo may by then have been replaced or
        // deleted.
        QTimer::singleShot(0, this, [this] { teclasDelMenuSinChoque(*menuBar(), area->activeSubWindow()); });
    });

    // Built-in captions end in "_": the screen definition "MDI" replaces them at load.
    QMenuBar* barra = menuBar();
    MnuDeclarante = menu(this, barra, nullptr, "MnuDeclarante", "Declarante_");
    // The array positions match the command numbers given to MnuDec_Click: 1 opens the list, 2 is
    // the separator and 3 exits. Position 0 stays null.
    MnuDec[1] = accion(MnuDeclarante, "MnuDec", "&Abrir_", 1);
    MnuDec[2] = nombrar(MnuDeclarante->addSeparator(), "MnuDec", 2);
    MnuDec[3] = accion(MnuDeclarante, "MnuDec", "&Salir_", 3);
    mnuUtil = menu(this, barra, nullptr, "mnuUtil", "Utilidades_");
    MnuHacerCopia = accion(mnuUtil, "MnuHacerCopia", "Hacer Copias de Seguridad_");
    MnuRecuperarCopia = accion(mnuUtil, "MnuRecuperarCopia", "Recuperar Copia de Seguridad_");
    mnuIdioma = menu(this, barra, mnuUtil, "mnuIdioma", "Idioma_");
    mnuIdCas = accion(mnuIdioma, "mnuIdCas", "Castellano_");
    mnuIdEus = accion(mnuIdioma, "mnuIdEus", "Euskera_");
    mnuIdCas->setCheckable(true);
    mnuIdEus->setCheckable(true);
    mnuInternet = accion(mnuUtil, "mnuInternet", "Impresión/Internet_");
    mnuOtrasOpciones = menu(this, barra, nullptr, "mnuOtrasOpciones", "Otras Opciones_");
    mnuEscrito = accion(mnuOtrasOpciones, "mnuEscrito", "Escrito de Rectificación_");
    mnuContestacion = accion(mnuOtrasOpciones, "mnuContestacion", "Contestación a Requerimiento_");
    mnuRecurso = accion(mnuOtrasOpciones, "mnuRecurso", "Recurso de Reposición_");
    mnuAyuda = menu(this, barra, nullptr, "mnuAyuda", "Ayuda_");
    mnuAyInd = accion(mnuAyuda, "mnuAyInd", "Instrucciones_");
    mnuAyCons = accion(mnuAyuda, "mnuAyCons", "Atención a consultas_");
    mnuSeparador2 = nombrar(mnuAyuda->addSeparator(), "mnuSeparador2");
    mnuBuscarActualizaciones = accion(mnuAyuda, "mnuBuscarActualizaciones", "Buscar actualizaciones_");
    mnuConfiguracion = accion(mnuAyuda, "mnuConfiguracion", "Configuración_");

    // Connects an entry to a command without arguments, dropping the checked flag that triggered
    // carries. The MnuDec entries need their index and are connected by hand.
    auto al = [this](QAction* a, void (Mdi::*orden)()) {
        connect(a, &QAction::triggered, this, [this, orden] { (this->*orden)(); });
    };
    connect(MnuDec[1], &QAction::triggered, this, [this] { MnuDec_Click(1); });
    connect(MnuDec[3], &QAction::triggered, this, [this] { MnuDec_Click(3); });
    al(MnuHacerCopia, &Mdi::MnuHacerCopia_Click);
    al(MnuRecuperarCopia, &Mdi::MnuRecuperarCopia_Click);
    al(mnuIdCas, &Mdi::mnuIdCas_Click);
    al(mnuIdEus, &Mdi::mnuIdEus_Click);
    al(mnuInternet, &Mdi::mnuInternet_Click);
    al(mnuEscrito, &Mdi::mnuEscrito_Click);
    al(mnuContestacion, &Mdi::mnuContestacion_Click);
    al(mnuRecurso, &Mdi::mnuRecurso_Click);
    al(mnuAyInd, &Mdi::mnuAyInd_Click);
    al(mnuAyCons, &Mdi::mnuAyCons_Click);
    al(mnuBuscarActualizaciones, &Mdi::mnuBuscarActualizaciones_Click);
    al(mnuConfiguracion, &Mdi::mnuConfiguracion_Click);
}

// The area changes its active child as the window's parts go: the menu bar no longer follows.
Mdi::~Mdi() {
    if (area) area->disconnect(this);
}

// Meant for use before the window is shown: it sets the language and Qt's own texts but neither
// captions the window again nor writes the INI file, as CambiarIdioma does. For example " e "
// gives "E", while "EUS" gives "C".
void Mdi::strIdioma(const std::string& p_strIdioma) {
    m_strIdioma = vb::UCase(vb::Trim(p_strIdioma)) == "E" ? "E" : "C";
    platform::ui::idiomaTextosQt(m_strIdioma);
}

std::string Mdi::strTitulo() const { return windowTitle().toStdString(); }

// A pointer to an empty string would still add the blank or the line break, so a caller without a
// file name passes null, as the restore does.
void Mdi::Mensaje(int32_t p_lngCodigo, const std::string* p_strFichero, bool p_booLineaPropia) {
    std::string texto = Z::varObtenerMensaje("PAN", p_lngCodigo, m_strIdioma);
    if (p_strFichero) texto += (p_booLineaPropia ? vb::vbCrLf : std::string(" ")) + *p_strFichero;
    MsgBox(texto, Buttons::OK, Icon::Information, strTitulo());
}

// Visibility is tested because a closed frame is hidden at once but deleted later, and would
// otherwise still count and block the closing of the main window.
int Mdi::intHijosAbiertos() const {
    int n = 0;
    for (QMdiSubWindow* marco : area->subWindowList())
        if (marco->isVisible()) ++n;
    return n;
}

void Mdi::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events come again whenever the window is hidden and shown, so the flag limits the load
    // to the first. It is set before the call so that a show event arriving during the load cannot
    // start another.
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
    }
    // The first activation runs once the window is up.
    if (!m_booActivado) QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void Mdi::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Activations before the load are ignored. Afterwards either this or the timer set in
    // showEvent may come first; Form_Activate does its work for the first and returns at once for
    // the other.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_booCargada) Form_Activate();
}

// Runs at the load and again at each change of language. Without a definition for "MDI" the
// built-in captions stay.
void Mdi::InicializarPantalla() {
    auto def = Z::gobjGestorPantallas->Definiciones().Item("MDI").as<screens::clsDefinicionPantalla>();
    if (def) def->booInicializarPantalla(m_form, m_strIdioma, false);
    // Has to follow the captioning above, which may have changed the menu's shortcut letters.
    teclasDelMenuSinChoque(*menuBar(), area->activeSubWindow());
    // The title is read back only now, since the definition may just have replaced it; the version
    // is then added to that text.
    std::string titulo = strTitulo();
    B_Utilidades_Comun::AgregarVersionTitulo(titulo);
    setWindowTitle(QString::fromStdString(titulo));
}

void Mdi::Form_Load() {
    platform::TrapSteps paso("MDI:Load");
    paso([&] { InicializarPantalla(); });
    paso([&] {
        mnuIdCas->setChecked(m_strIdioma == "C");
        // Derived from the other mark, so that exactly one of the two languages is checked.
        mnuIdEus->setChecked(!mnuIdCas->isChecked());
    });
    m_booActivado = false;
}

void Mdi::Form_Activate() {
    if (m_booActivado) return;
    // Set before the notice opens: closing a modal window activates this one again, which leads
    // back here through changeEvent, and with the flag still clear the notice would open a second
    // time.
    m_booActivado = true;
    platform::trapQuiet([&] {
        // Lives on the stack, so mostrarModal must return only once the window is closed. The
        // contact window relies on the same rule.
        F_ESCUDO escudo;
        escudo.strMsgCas1 = std::string("Este programa ha sido elaborado con la finalidad de facilitarle") +
                            " la confección de su declaración del I.R.P.F. - Pago Fracccionado modelo 130";
        escudo.strMsgEus1 = std::string("Programa hau 130 ereduko aitorpena egiten ") + "laguntzeko prestatu dugu";
        escudo.strTituloCas = "I.R.P.F. - PAGO FRACCIONADO MODELO 130";
        escudo.strTituloEus = "P.F.E.Z. 130 EREDUA ";
        if (mostrarModal) mostrarModal(escudo);
        // Lets pending events, such as the repaint of what the notice covered, be handled before
        // the update question appears.
        QApplication::processEvents();
    });
    // Trapped apart from the notice, so that a failure to show the notice does not suppress the
    // update offer.
    platform::trapQuiet([&] {
        if (!m_booNuevaActualizacion) return;
        QApplication::processEvents();
        if (MsgBox(m_strMensajeActualizacion, Buttons::YesNo, Icon::Question, strTitulo()) == platform::Answer::Yes)
            mnuBuscarActualizaciones_Click();
    });
}

void Mdi::closeEvent(QCloseEvent* event) {
    // No closing while a child window is open; no question otherwise.
    bool hijos = true;
    // The flag starts as true, so if counting the children throws, the window stays open rather
    // than closing over unsaved work.
    platform::trapQuiet([&] { hijos = intHijosAbiertos() > 0; });
    if (hijos) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// The frame takes ownership of the window and deletes itself on closing, so both go together and a
// caller must not keep its pointer beyond that. The value returned is the frame, not the window
// passed in.
QWidget* Mdi::MostrarHijo(QWidget* p_Ventana) {
    auto* marco = new QMdiSubWindow;
    marco->setAttribute(Qt::WA_DeleteOnClose, true);
    marco->setWidget(p_Ventana);
    platform::ui::abrirHijo(*area, marco);
    return marco;
}

void Mdi::MnuDec_Click(int p_intIndex) {
    platform::trapQuiet([&] {
        if (p_intIndex == 1) {
            // The record goes through booNuevo before the list opens, because ListaDeclarantes
            // reads its "NIF" item.
            vb::Collection declarante = vb::Collection::New();
            returns::clsDeclarante().booNuevo(declarante);
            ListaDeclarantes(declarante, false);
        } else if (p_intIndex == 3) {
            // Goes through closeEvent like any other closing, so exit is refused while a child
            // window is open.
            close();
        }
    });
}

// Returns null when the list could not be created. Locks are released before the new list exists,
// so it starts without one left from earlier work.
F_DECLARANTE_LISTA* Mdi::ListaDeclarantes(const vb::Collection& p_colDeclarante, bool p_booSeleccionar) {
    F_DECLARANTE_LISTA* lista = nullptr;
    platform::TrapSteps paso("Lista declarantes");
    paso([&] {
        if (Z::gobjGestorRed) Z::gobjGestorRed->Desbloquear(kDeclarante, "");
    });
    paso([&] {
        lista = new F_DECLARANTE_LISTA;
        // The two kinds of list open each other through these callbacks: this one asks for a
        // returns list, which in turn asks for a taxpayer list. The main window stays the one
        // place that creates them and hands them their data.
        lista->ListaDeclaraciones = [this](vb::Collection& declarante, vb::Collection& declaracion) {
            ListaDeclaraciones(declarante, declaracion);
        };
        lista->NifCambiado = [this](const std::string& anterior, const std::string& nuevo) {
            NifCambiado(anterior, nuevo);
        };
    });
    if (!lista) return nullptr;
    // Data, language, identifier and selection flag are all set before MostrarHijo, because
    // showing the list is what sets its loading going.
    paso([&] { lista->Datos.Add(p_colDeclarante, kDeclarante); });
    paso([&] {
        lista->strIdioma = m_strIdioma;
        lista->strNif = vb::CStr(p_colDeclarante.Item("NIF"));
    });
    lista->booSeleccionar = p_booSeleccionar;
    paso([&] { MostrarHijo(lista); });
    return lista;
}

// Counterpart of ListaDeclarantes, with two records in Datos: the taxpayer under the same key as
// there, and the return under "DEC130". It also returns null when the list could not be created.
F_DECLARACION_LISTA* Mdi::ListaDeclaraciones(const vb::Collection& p_colDeclarante,
                                             const vb::Collection& p_colDeclaracion) {
    F_DECLARACION_LISTA* lista = nullptr;
    platform::TrapSteps paso("Lista Declaraciones");
    paso([&] {
        lista = new F_DECLARACION_LISTA;
        lista->ListaDeclarantes = [this](const vb::Collection& declarante, bool seleccionar) {
            ListaDeclarantes(declarante, seleccionar);
        };
    });
    if (!lista) return nullptr;
    paso([&] { lista->Datos.Add(p_colDeclarante, kDeclarante); });
    paso([&] { lista->Datos.Add(p_colDeclaracion, "DEC130"); });
    lista->strIdioma = m_strIdioma;
    paso([&] { MostrarHijo(lista); });
    return lista;
}

void Mdi::CambiarIdioma(const std::string& p_strIdioma) {
    platform::trapQuiet([&] {
        // Both marks are set on each call because a click toggles a checkable entry by itself:
        // choosing the language already in use would otherwise leave neither entry checked.
        mnuIdCas->setChecked(p_strIdioma == "C");
        mnuIdEus->setChecked(p_strIdioma == "E");
    });
    platform::trapQuiet([&] {
        // This return leaves only the lambda, so the INI value below is still written.
        if (m_strIdioma == p_strIdioma) return;
        m_strIdioma = p_strIdioma;
        platform::ui::idiomaTextosQt(m_strIdioma);
        InicializarPantalla();
    });
    // Written also when the language was already in use: the next start reads it.
    platform::trapQuiet([&] {
        B_Utilidades_Comun::strEscribirValorINI(platform::App::instance().path(), startup::kFicheroINI, "Opciones",
                                                "Idioma", m_strIdioma);
    });
}

void Mdi::mnuIdCas_Click() { CambiarIdioma("C"); }
void Mdi::mnuIdEus_Click() { CambiarIdioma("E"); }

// True means the command may go on, which includes running without a network manager, where there
// is nobody to ask. On a refusal the user has already been told here, so callers simply leave.
// After true, the caller has to finish with AccesoCompartido.
bool Mdi::booAccesoExclusivo() {
    if (!Z::gobjGestorRed || Z::gobjGestorRed->booConectarAccesoExclusivo()) return true;
    Mensaje(6);
    return false;
}

void Mdi::AccesoCompartido() {
    if (Z::gobjGestorRed) Z::gobjGestorRed->booConectarAccesoCompartido();
}

// findChildren searches at every depth, so it reaches the lists inside their frames. Each list is
// trapped separately, and a failure in one does not keep the others from letting go of the file.
void Mdi::CerrarBaseTrabajo() {
    // The taxpayer lists read through a handle of their own: it goes with the storage
    // interface's, so no connection holds the file while the backup manager works on it.
    for (auto* lista : area->findChildren<F_DECLARANTE_LISTA*>())
        platform::trapIgnore([&] { lista->grdDeclarantes->BDWrite(nullptr); });
    // Only the connection is closed; the storage object stays and ReabrirBaseTrabajo connects the
    // same one again.
    if (Z::gobjBDEscritura) Z::gobjBDEscritura->CerrarBD();
}

void Mdi::ReabrirBaseTrabajo() {
    if (!Z::gobjBDEscritura) return;
    Z::gobjBDEscritura->booConectar(strTrabajo(startup::kBDTrabajo), false, false);
    // Open lists show what the reopened database holds (a restore may have changed it all),
    // the row selected before staying selected when it is still there.
    for (auto* lista : area->findChildren<F_DECLARANTE_LISTA*>())
        platform::trapIgnore([&] {
            list::ctrlLista& grd = *lista->grdDeclarantes;
            // The order matters: the new handle goes in before anything is read, the selection is
            // taken before CargarDatos replaces the rows, and Posicionar can look for it only once
            // they are loaded.
            grd.BDWrite(Z::gobjBDEscritura->Dtb());
            vb::Collection seleccion = grd.colElementoSeleccionado();
            grd.CargarDatos(true, true);
            grd.Posicionar(seleccion);
        });
    for (auto* lista : area->findChildren<returns::ui::F_DECLARACION_LISTA*>())
        platform::trapIgnore([&] { lista->Recargar(); });
}

// Called after a restore and after filing, but not after a backup, which only reads the data. Each
// window is trapped separately, so one failure does not leave the rest unchecked.
void Mdi::ComprobarVentanas() {
    for (auto* detalle : area->findChildren<returns::ui::F_DECLARANTE*>())
        platform::trapIgnore([&] { detalle->ComprobarRegistro(); });
    for (auto* entrada : area->findChildren<returns::ui::F_DECLARACION130*>())
        platform::trapIgnore([&] { entrada->ComprobarRegistro(); });
    for (auto* lista : area->findChildren<returns::ui::F_DECLARACION_LISTA*>())
        platform::trapIgnore([&] { lista->ComprobarDeclarante(); });
}

void Mdi::NifCambiado(const std::string& p_strNifAnterior, const std::string& p_strNifNuevo) {
    bool declaraciones = false;
    // The call stands to the left of || so that it runs for every window. With the flag first, a
    // true from the first of two open returns would short-circuit and leave the second on the old
    // identifier.
    for (auto* entrada : area->findChildren<returns::ui::F_DECLARACION130*>())
        platform::trapIgnore(
            [&] { declaraciones = entrada->booCambiarNif(p_strNifAnterior, p_strNifNuevo) || declaraciones; });
    for (auto* lista : area->findChildren<returns::ui::F_DECLARACION_LISTA*>())
        platform::trapIgnore(
            [&] { declaraciones = lista->booCambiarNif(p_strNifAnterior, p_strNifNuevo) || declaraciones; });
    // One box covers however many returns windows and lists were changed, and none appears when no
    // window was on the old identifier.
    if (declaraciones)
        platform::MsgBox(platform::text(platform::Txt::NifCambiado, p_strNifAnterior, p_strNifNuevo),
                         platform::Buttons::OK, platform::Icon::Information, startup::kTituloAplicacion);
    // A taxpayer's own window reads it again, with its own box.
    for (auto* detalle : area->findChildren<returns::ui::F_DECLARANTE*>())
        platform::trapIgnore([&] { detalle->booCambiarNif(p_strNifAnterior, p_strNifNuevo); });
}

void Mdi::MnuHacerCopia_Click() {
    TecladoAlHijo teclado(*this, *area);
    bool exclusivo = false;
    // If the request itself throws, exclusivo stays false and the command ends before anything has
    // been closed.
    platform::trapShow("Hacer Copia", [&] { exclusivo = booAccesoExclusivo(); });
    if (!exclusivo) return;
    platform::TrapSteps paso("Hacer Copia");
    paso([&] { CerrarBaseTrabajo(); });
    paso([&] {
        std::unique_ptr<backup::clsGestorCopiaSeguridad> gestor = crearGestorCopia();
        gestor->strIdioma(m_strIdioma);
        gestor->strClave(strClaveCopia());
        gestor->strModelo(kModelo);
        // The year is the program's own, not the one on the calendar. A year text that is not a
        // number makes stoi throw, which ends this step before any archive is written.
        gestor->intEjercicio(static_cast<int16_t>(std::stoi(platform::suite::kYearText)));
        gestor->strCarpetaTrabajo(Z::gstrCarpetaTrabajo);
        gestor->strCarpetaSeleccionArchivos(Z::gstrCarpetaTrabajo);
        // The working database is saved only when it passes the check of its tables.
        gestor->objConversorBD(Z::gobjConversionBD);
        // Leaves this step only; the reopening and the return to shared access below still run.
        if (!gestor->booAgregarFichero("", startup::kBDTrabajo)) return;
        std::string archivo;
        bool cancelado = false;
        // Three outcomes: false reports message 17 with the archive, true without cancelling
        // reports 15 with the archive, and a cancelled backup ends without a message.
        if (!gestor->booSalvar(archivo, cancelado))
            Mensaje(17, &archivo);
        else if (!cancelado)
            Mensaje(15, &archivo);
    });
    // Reopened and shared again on every path, also after a failure of the manager.
    paso([&] { ReabrirBaseTrabajo(); });
    paso([&] { AccesoCompartido(); });
}

void Mdi::MnuRecuperarCopia_Click() {
    TecladoAlHijo teclado(*this, *area);
    bool exclusivo = false;
    platform::trapShow("Recuperar Copia", [&] { exclusivo = booAccesoExclusivo(); });
    if (!exclusivo) return;
    platform::TrapSteps paso("Recuperar Copia");
    paso([&] { CerrarBaseTrabajo(); });
    // Declared outside the steps because several of them use it and it has to be destroyed at a
    // set point, before the database is reopened.
    std::unique_ptr<backup::clsGestorCopiaSeguridad> gestor;
    paso([&] { gestor = crearGestorCopia(); });
    // The restore is attempted only when the database was closed without failure and a manager
    // exists. Otherwise control goes straight to the reopening.
    if (paso.ok() && gestor) {
        paso([&] {
            gestor->strIdioma(m_strIdioma);
            gestor->strClave(strClaveCopia());
            gestor->strCarpetaTrabajo(Z::gstrCarpetaTrabajo);
            gestor->strCarpetaSeleccionArchivos(Z::gstrCarpetaTrabajo);
            gestor->strBDLectura(strPrograma(startup::kBDPrograma));
            gestor->strFIni(strPrograma(startup::kFicheroINI));
            gestor->colConsultas().Add(std::string("RESUMEN_DECLARANTES"));
            gestor->objConversorBD(Z::gobjConversionBD);
            gestor->strBDTrabajo(startup::kBDTrabajo);
        });
        // The window is disabled and enabled outside the trapped steps, so a restore that throws
        // still leaves it usable.
        setEnabled(false);
        paso([&] {
            bool cancelado = false;
            if (!gestor->booRestaurar(cancelado, true)) {
                // Marks the sequence as failed although nothing was thrown, so that the check of
                // the restored database at the end is skipped.
                paso.fail();
                // The archive, when one was chosen, on a line of its own.
                const std::string archivo = gestor->strArchivoRestaurado();
                Mensaje(18, archivo.empty() ? nullptr : &archivo, true);
            } else if (!cancelado) {
                Mensaje(16);
            }
        });
        setEnabled(true);
    }
    // The manager goes first, so that nothing it may still hold on the file is in the way when the
    // database is opened again.
    gestor.reset();
    paso([&] { ReabrirBaseTrabajo(); });
    paso([&] { AccesoCompartido(); });
    // The restored data are what the open windows show and save from now on.
    paso([&] { ComprobarVentanas(); });
    // A restore that returned false or a step that threw stops here. A cancelled restore is no
    // failure, so the check below still runs on the reopened database.
    if (!paso.ok()) return;
    paso([&] { import::clsGestorMarImpPA().booComprobarBD(Z::gobjBDEscritura->Dtb()); });
}

// Unlike backup and restore, this leaves the program's connection to the working database open and
// hands the filing manager the file's path.
void Mdi::mnuInternet_Click() {
    const char* titulo = "Menu Impresión/Internet";
    TecladoAlHijo teclado(*this, *area);
    bool exclusivo = false;
    platform::trapShow(titulo, [&] { exclusivo = booAccesoExclusivo(); });
    if (!exclusivo) return;
    platform::TrapSteps paso(titulo);
    auto gestor = std::make_unique<filing::clsGesPresentacion>();
    std::shared_ptr<filing::Presentacion> conductor;
    paso([&] {
        if (crearPresentacion) conductor = crearPresentacion(m_strIdioma);
    });
    paso([&] {
        gestor->strIdioma = m_strIdioma;
        gestor->strBD = strTrabajo(startup::kBDTrabajo);
        gestor->strCaption = Z::varObtenerMensaje("PAN", 20, m_strIdioma);
        gestor->strConsulta = "LST03";
        gestor->strFicConfiguracion = strPrograma(startup::kFicheroINI);
        gestor->booExclusivo = false;
        gestor->objPresentacion = conductor;
    });
    // Stays false when loading throws, so the selection window opens only on a configuration that
    // was loaded.
    bool cargada = false;
    paso([&] { cargada = gestor->booCargarConfiguracion(strPrograma(startup::kBDPrograma)); });
    if (cargada) {
        setEnabled(false);
        paso([&] { gestor->booMostrarPantallaSeleccion(); });
        setEnabled(true);
        // Comes after the window is enabled again, since a disabled window takes no keyboard
        // input.
        activateWindow();
    }
    // Runs whether or not the configuration was loaded, and before shared access returns.
    paso([&] { gestor->Cerrar(); });
    // The manager is released before the driver it was given, so the driver is still there while
    // the manager is being destroyed.
    gestor.reset();
    conductor.reset();
    paso([&] { AccesoCompartido(); });
    paso([&] { ComprobarVentanas(); });
}

// The three commands differ only in the number that picks the document and in the name of the menu
// entry passed along with it.
void Mdi::mnuEscrito_Click() { returns::ui::MostrarDocumentoAdjunto(1, m_strIdioma, "mnuEscrito"); }
void Mdi::mnuContestacion_Click() { returns::ui::MostrarDocumentoAdjunto(2, m_strIdioma, "mnuContestacion"); }
void Mdi::mnuRecurso_Click() { returns::ui::MostrarDocumentoAdjunto(3, m_strIdioma, "mnuRecurso"); }

void Mdi::mnuAyInd_Click() {
    // The start page in the help folder the package installs into, spelt as it is on disk.
    help::MostrarInstrucciones(platform::App::instance().path(), m_strIdioma);
}

void Mdi::mnuAyCons_Click() {
    platform::trapQuiet([&] {
        F_ATTCON contacto;
        contacto.strIdioma = m_strIdioma;
        if (mostrarModal) mostrarModal(contacto);
    });
}

void Mdi::mnuBuscarActualizaciones_Click() {
    const auto& app = platform::App::instance();
    // The wizard answers through these two flags. They are acted on after its block, when the
    // wizard object is already destroyed, so neither the backup nor the closing runs inside it.
    bool terminar = false, copia = false;
    platform::trapShow("mnuBuscarActualizaciones_Click", [&] {
        tools::ui::clsGesActualiz actualizaciones;
        actualizaciones.GestionarActualizaciones(app.revision() > 0, m_strIdioma, strPrograma(startup::kFicheroINI),
                                                 app.major(), app.minor(), app.revision(), Z::gstrCarpetaTrabajo,
                                                 terminar, copia);
    });
    // The backup the wizard asks for comes first, then the end of the program.
    if (copia) MnuHacerCopia_Click();
    // Uses the exit command, so the program stays open if a child window still is.
    if (terminar) MnuDec_Click(3);
}

void Mdi::mnuConfiguracion_Click() {
    const auto& app = platform::App::instance();
    platform::trapShow("mnuConfiguracion_Click", [&] {
        bool qsv = true;
        // The files come from two folders: the working database from the user's, and the INI file,
        // the network database and the executable from the program's.
        tools::ui::clsGesParamApp().Gestionar(m_strIdioma, strPrograma(startup::kFicheroINI),
                                              strTrabajo(startup::kBDTrabajo), strPrograma(startup::kBDRed),
                                              strPrograma(app.exeName().c_str()), app.major(), app.minor(),
                                              app.revision(), qsv);
    });
}

// Only registers the function; the window is created when the start-up calls it with the language
// and the result of the update check. These are set before show(), because the first show captions
// the window in that language and the first activation reads the update flag.
void InstalarVentanaPrincipal() {
    Z::instalarVentanaPrincipal(
        [](const std::string& p_strIdioma, const std::string& p_strMensajeActualizacion, bool p_booNuevaActualizacion) {
            auto* ventana = new Mdi;
            ventana->strIdioma(p_strIdioma);
            ventana->strMensajeActualizacion(p_strMensajeActualizacion);
            ventana->booNuevaActualizacion(p_booNuevaActualizacion);
            // Closing the main window ends the message loops, whatever other window is left; the
            // window goes, and the program's components with it, once no handler of it is running.
            platform::ui::terminarAlCerrarse(*ventana);
            // The window has no parent, so it is deleted here when the application is about to
            // quit. The guarded pointer makes this harmless if it has already gone, since deleting
            // null does nothing.
            QPointer<Mdi> guardada(ventana);
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [guardada] { delete guardada.data(); });
            // The globals are tied to the window's destruction rather than its closing, because
            // its commands use them and one may still be running when it closes.
            QObject::connect(ventana, &QObject::destroyed, [] { Z::LiberarGlobales(); });
            ventana->show();
        });
}

}  // namespace mdi::ui
