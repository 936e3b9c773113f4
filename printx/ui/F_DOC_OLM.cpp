/*
 * A window that opens a document file, shows its pages one at a time and lets the user find, save
 * and print them. booAbrirDocumento fills m_colDocumentos and sets m_lngDocumento, the number of
 * the document on view; objDocOLM turns that number into the document that drawing, saving and
 * printing work on. The toolbar and the two buttons of the page viewer end in the same methods.
 * During loading, saving and printing the controls are disabled through m_objManejador and then
 * given back their earlier state. Closing releases the documents and that manager.
 */
#include "printx/ui/F_DOC_OLM.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/Twips.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/B_Impresion.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/clsDocOLM.h"
#include "printx/ui/F_LISTA_PAGINAS.h"
#include "printx/ui/F_OPCIMP.h"
#include "printx/ui/IconosImpresion.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx::ui {

namespace F = printx::B_FUN_IMAGEN;
using platform::ui::twipsToPixels;

namespace {

// Captions and keys match by position, and an empty key makes a separator. Each key also names the
// icon, the action's object name and its message codes, and is what Toolbar1_ButtonClick compares,
// so a change here must be made there too.
const char* const kBotones[] = {"ABRIR", "GUARDAR", "", "BUSCAR", "IMPRIMIR", "SALIR"};
const char* const kCaptions[] = {"&Abrir", "&Guardar", "", "&Buscar", "&Imprimir", "&Salir"};

}  // namespace

F_DOC_OLM::F_DOC_OLM(clsGesDocOLM& p_objGesDoc, QWidget* parent) : Formulario(parent), m_objGesDoc(p_objGesDoc) {
    setWindowFlags(Qt::Window);
    setWindowTitle(QString::fromUtf8("Visor de impresos"));
    Toolbar1 = platform::ui::nombrar(new QToolBar(this), "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (int i = 0; i < 6; ++i) {
        if (!*kBotones[i]) {
            Toolbar1->addSeparator();
            continue;
        }
        QAction* a = Toolbar1->addAction(QIcon(iconoBarra(kBotones[i])), QString::fromUtf8(kCaptions[i]));
        a->setObjectName(QString("Toolbar1_") + kBotones[i]);
        a->setData(QString(kBotones[i]));
        // Captured by value, because the click comes long after this loop has ended.
        const std::string clave = kBotones[i];
        connect(a, &QAction::triggered, this, [this, clave] { Toolbar1_ButtonClick(clave); });
    }
    // The toolbar takes its final height first: the window's height and the viewer's position are
    // both worked out from it.
    Toolbar1->adjustSize();
    resize(twipsToPixels(VisorPaginas::kAncho), twipsToPixels(VisorPaginas::kAlto) + Toolbar1->height());
    visor = new VisorPaginas(*this, this);
    visor->move(0, Toolbar1->height());
    connect(visor->cmd[0], &QPushButton::clicked, this, [this] { cmd_Click(0); });
    connect(visor->cmd[1], &QPushButton::clicked, this, [this] { cmd_Click(1); });
    visor->InstalarTeclas();
    // Asks for a file name, to save with true and to open with false, and gives an empty text when
    // the user cancels. It is a replaceable function, which its callers test before use. Qt's own
    // overwrite question is turned off because cmd_Click asks it.
    DialogoArchivo = [this](bool guardar) {
        const QString carpeta = QString::fromStdString(guardar ? strCarpetaGuardar() : strCarpetaAbrir());
        using platform::Txt;
        const QString todos = QString::fromStdString(";;" + platform::text(Txt::FiltroTodosLosArchivos));
        QString f =
            guardar
                ? QFileDialog::getSaveFileName(
                      this, {}, carpeta, QString::fromStdString(platform::text(Txt::FiltroArchivosImpresos)) + todos,
                      nullptr, QFileDialog::DontConfirmOverwrite)
                : QFileDialog::getOpenFileName(this, {}, carpeta,
                                               QString::fromStdString(platform::text(Txt::FiltroImpresos)) + todos);
        return f.toStdString();
    };
    // Loading happens at creation: the manager opens a container before showing the window.
    Form_Load();
}

F_DOC_OLM::~F_DOC_OLM() = default;

// Null while the document manager has no print processor; the users of this result have to allow
// for that.
std::shared_ptr<common::clsGesMSG> F_DOC_OLM::objMensajes() const {
    return m_objGesDoc.objPI ? m_objGesDoc.objPI->objGesMensajes() : nullptr;
}

// Without a message manager the code itself is returned, so the user still sees some text.
std::string F_DOC_OLM::strMensaje(const char* p_strCodigo) const {
    auto m = objMensajes();
    return m ? m->strMensaje(p_strCodigo) : p_strCodigo;
}

// The control manager is created in the first step because the third one uses it.
void F_DOC_OLM::Form_Load() {
    platform::TrapSteps paso("Form_Load");
    m_booActivo = true;
    paso([&] {
        m_objManejador =
            std::make_unique<common::clsManejadorControles>(common::clsManejadorControles::Opciones::Impresion());
    });
    paso([&] {
        visor->cmd[0]->setText(QString::fromStdString(strMensaje("GUARDAR")));
        visor->cmd[1]->setText(QString::fromStdString(strMensaje("CERRAR")));
    });
    paso([&] {
        m_objManejador->InicializarFormularioNormal(this);
        visor->RegistrarAdaptables(*m_objManejador);
    });
    paso([&] {
        for (QAction* a : Toolbar1->actions()) {
            const std::string clave = a->data().toString().toStdString();
            // Separators carry no data and are skipped. For "ABRIR" the tooltip is message
            // TLB_ABRIR and the caption is TLB_CAP_ABRIR, which replaces the one given in the
            // constructor.
            if (clave.empty()) continue;
            a->setToolTip(QString::fromStdString(strMensaje(("TLB_" + clave).c_str())));
            a->setText(QString::fromStdString(strMensaje(("TLB_CAP_" + clave).c_str())));
        }
    });
}

void F_DOC_OLM::showEvent(QShowEvent* event) {
    Formulario::showEvent(event);
    // Qt sends this event each time the window is shown; messages and first page are loaded only
    // the first time. The flag is set before the work, so a show event arriving during it does not
    // start it again.
    if (m_booCargado) return;
    m_booCargado = true;
    platform::TrapSteps paso("Form_Activate");
    paso([&] {
        if (auto m = objMensajes()) m->CargarMensajes(form(), "VISOR_IMPRESOS", true);
    });
    paso([&] { visor->CargarPagina(1, true); });
}

void F_DOC_OLM::resizeEvent(QResizeEvent* event) {
    Formulario::resizeEvent(event);
    platform::trapIgnore([&] {
        Toolbar1->resize(width(), Toolbar1->height());
        visor->setGeometry(0, Toolbar1->height(), width(), height() - Toolbar1->height());
        // The manager does not exist after closeEvent has released it, hence the test.
        if (m_objManejador) m_objManejador->Resize(this);
        visor->CentrarBotones(platform::ui::pixelsToTwips(width()));
    });
}

// Document numbers start at 1 and 0 means none: with three documents, 3 gives the element at index
// 2 and 4 gives null. The collection keeps ownership, so the pointer must not be used after
// another document is opened or the window is closed.
clsDocOLM* F_DOC_OLM::objDocOLM() const {
    if (m_lngDocumento < 1 || m_lngDocumento > static_cast<int32_t>(m_colDocumentos.size())) return nullptr;
    return m_colDocumentos[static_cast<size_t>(m_lngDocumento - 1)].get();
}

// Gives 0 when there is no document, which is also the value handed to the trap as its fallback.
int32_t F_DOC_OLM::lngNumPaginas() const {
    return platform::trapQuietOr(0, [&] {
        clsDocOLM* d = objDocOLM();
        return d ? static_cast<int32_t>(d->colPaginas.Count()) : 0;
    });
}

// One entry per page in page order, so an entry's position is its page number; empty without a
// document.
vb::Collection F_DOC_OLM::colPropiedadesPaginas() const {
    vb::Collection c = vb::Collection::New();
    if (clsDocOLM* d = objDocOLM())
        for (const auto& e : d->colPaginas) c.Add(vb::Collection::from(e.value).Item("PROPIEDADES"));
    return c;
}

void F_DOC_OLM::AlEmpezarCarga() {
    if (clsDocOLM* d = objDocOLM()) setWindowTitle(QString::fromStdString(d->strArchivo));
}

// A page is a collection of its own whose "PROPIEDADES" entry holds the sheet number and
// description shown in the labels. The whole page is then passed on to be drawn on the viewer's
// surface.
void F_DOC_OLM::DibujarPagina(int32_t p_lngPagina) {
    clsDocOLM* d = objDocOLM();
    if (!d) return;
    vb::Collection pagina = vb::Collection::from(d->colPaginas.Item(p_lngPagina));
    vb::Collection propiedades = vb::Collection::from(pagina.Item("PROPIEDADES"));
    visor->lblNumHoja->setText(QString::fromStdString(F::strPropiedadObjeto(propiedades, "NUM_HOJA")));
    visor->lblDescripcionHoja->setText(QString::fromStdString(F::strPropiedadObjeto(propiedades, "DESCRIPCION")));
    platform::ui::ScopedHourglass reloj;
    F::booCargarImpresoEnPictureBox(visor->Superficie(), d->colPropiedades, "", pagina, m_objGesDoc.strBiblioteca, "",
                                    false);
}

// Falls back to the user's home folder when the stored one is not there, for example after it was
// deleted.
std::string F_DOC_OLM::strLeerCarpeta(const char* p_strClave) const {
    std::string c = UTL_FINI::strLeerINI(m_objGesDoc.strArchivoINI, "Opciones", p_strClave, "");
    return UTL_FIC::booExisteCarpeta(c) ? c : QDir::homePath().toStdString();
}

void F_DOC_OLM::EscribirCarpeta(const char* p_strClave, const std::string& p_strCarpeta) {
    // A folder that does not exist is not written, so the last good one stays stored.
    if (UTL_FIC::booExisteCarpeta(p_strCarpeta))
        UTL_FINI::EscribirINI(m_objGesDoc.strArchivoINI, "Opciones", p_strClave, p_strCarpeta);
}

// In each pair the form without argument reads and the other writes; the folders for opening and
// saving are remembered separately.
std::string F_DOC_OLM::strCarpetaAbrir() const { return strLeerCarpeta("CarpetaAbrir"); }
void F_DOC_OLM::strCarpetaAbrir(const std::string& c) { EscribirCarpeta("CarpetaAbrir", c); }
std::string F_DOC_OLM::strCarpetaGuardar() const { return strLeerCarpeta("CarpetaGuardar"); }
void F_DOC_OLM::strCarpetaGuardar(const std::string& c) { EscribirCarpeta("CarpetaGuardar", c); }

// The file is loaded into a local collection that replaces the current one only after a document
// has been chosen. A cancelled dialog, a failed load or a number out of range therefore returns
// false with the present document untouched. An empty path asks the user for one. With
// p_booMostrar false no page is drawn and the controls are left alone, though messages can still
// appear.
bool F_DOC_OLM::booAbrirDocumento(const std::string& p_strArchivo, bool p_booMostrar) {
    bool ok = false;
    platform::trapQuiet([&] {
        std::string archivo = p_strArchivo;
        if (archivo.empty()) archivo = DialogoArchivo ? DialogoArchivo(false) : std::string();
        if (archivo.empty()) return;
        strCarpetaAbrir(UTL_FIC::strExtraerRuta(archivo, true));
        ColDocumentos nuevos;
        bool cargado = false;
        {
            platform::ui::ScopedHourglass reloj;
            if (p_booMostrar && m_objManejador) {
                // The state is saved before disabling, so that the restore gives back each control
                // as it was instead of enabling them all.
                m_objManejador->GuardarEstadoControles(this);
                m_objManejador->DeshabilitarControles(this);
            }
            cargado = m_objGesDoc.booCargar(archivo, nuevos);
            if (!cargado)
                platform::MsgBox(strMensaje("ERROR_CARGA") + "\r\n" + archivo, platform::Buttons::OK,
                                 platform::Icon::Information);
            // Done before the failure is acted on, so the controls come back after a failed load
            // too.
            if (p_booMostrar && m_objManejador) m_objManejador->RecuperarEstadoControles(this);
        }
        if (!cargado) return;
        const int32_t n = static_cast<int32_t>(nuevos.size());
        int32_t elegido = 0;
        if (n == 0) {
            platform::MsgBox("No se pudo cargar ningún documento del archivo.", platform::Buttons::OK,
                             platform::Icon::Information);
            return;
        }
        if (n == 1) {
            elegido = 1;
        } else {
            const std::string respuesta = platform::ui::InputBox(
                "El archivo contiene " + std::to_string(n) + " documentos.\r\n" +
                    "Indique el número del documento que desea visualizar (1-" + std::to_string(n) + ")",
                "Abrir Documento");
            elegido = vb::CLng(vb::Variant(vb::Val(respuesta)));
        }
        // With three documents, an answer of 0 or 4 ends here and nothing changes.
        if (elegido < 1 || elegido > n) return;
        // From here the previous documents are gone, and so is any pointer obtained from objDocOLM
        // before.
        m_colDocumentos = std::move(nuevos);
        m_lngDocumento = elegido;
        // The collection and the number must both be in place, since objDocOLM finds the document
        // through them.
        objDocOLM()->strArchivo = archivo;
        if (p_booMostrar) visor->CargarPagina(1, true);
        // Set last, so an error while showing the first page is reported as false.
        ok = true;
    });
    return ok;
}

// Index 1 closes the window and any other value saves the document. The close request goes through
// closeEvent, which can refuse it.
void F_DOC_OLM::cmd_Click(int p_intIndex) {
    if (p_intIndex == 1) {
        platform::trapIgnore([&] {
            if (m_objManejador) m_objManejador->DeshabilitarControles(this);
        });
        close();
        return;
    }
    platform::trapQuiet([&] {
        clsDocOLM* d = objDocOLM();
        const std::string archivo = DialogoArchivo ? DialogoArchivo(true) : std::string();
        if (archivo.empty() || !d) return;
        // Any answer but Yes leaves the existing file as it is and ends the save.
        if (UTL_FIC::booExisteFichero(archivo) &&
            platform::MsgBox(strMensaje("ARCHIVO_EXISTENTE"), platform::Buttons::YesNo, platform::Icon::Question) !=
                platform::Answer::Yes)
            return;
        strCarpetaGuardar(UTL_FIC::strExtraerRuta(archivo, true));
        bool guardado = false;
        {
            // The inner block ends the hourglass before a message is shown or the file is
            // reopened.
            platform::ui::ScopedHourglass reloj;
            m_objManejador->GuardarEstadoControles(this);
            m_objManejador->DeshabilitarControles(this);
            guardado = d->booGuardar(archivo, m_objGesDoc);
            m_objManejador->RecuperarEstadoControles(this);
        }
        // A save that did not happen is told, so the user does not take the file for written.
        if (!guardado) {
            platform::MsgBox(strMensaje("ERROR_GUARDAR") + "\r\n" + archivo, platform::Buttons::OK,
                             platform::Icon::Information);
            return;
        }
        // Reopening the saved file puts on view what was really written, under its new path. It
        // replaces the collection that owns d, so d must not be used after this call.
        booAbrirDocumento(archivo, true);
    });
}

// Saving and closing share the code of the viewer's buttons, so they behave alike from either
// place. An unknown key does nothing.
void F_DOC_OLM::Toolbar1_ButtonClick(const std::string& p_strClave) {
    platform::trapShow("Toolbar1_ButtonClick", [&] {
        if (p_strClave == "ABRIR")
            booAbrirDocumento("", true);
        else if (p_strClave == "GUARDAR")
            cmd_Click(0);
        else if (p_strClave == "SALIR")
            cmd_Click(1);
        else if (p_strClave == "BUSCAR")
            MostrarListaPaginas();
        else if (p_strClave == "IMPRIMIR")
            ImprimirPaginas();
    });
}

void F_DOC_OLM::MostrarListaPaginas() {
    F_LISTA_PAGINAS lista;
    lista.objGesMensajes = objMensajes();
    // The same field carries the current page into the list and the chosen one out; it is used
    // afterwards only if the user accepted.
    lista.lngPaginaSeleccionada = visor->lngPaginaActual();
    lista.colPaginas = colPropiedadesPaginas();
    lista.strTituloAlternativo = strMensaje("SELECCIONAR_PAG");
    lista.Mostrar();
    if (lista.booAceptar) visor->CargarPagina(lista.lngPaginaSeleccionada, false);
}

void F_DOC_OLM::ImprimirPaginas() {
    F_OPCIMP opciones;
    opciones.objGestorMensajes = objMensajes();
    opciones.lngPaginaMin = 1;
    opciones.lngPaginaMax = lngNumPaginas();
    opciones.strImpresora = strImpresora;
    opciones.lngPaginaActual = visor->lngPaginaActual();
    opciones.colPaginasDocumento = colPropiedadesPaginas();
    opciones.Mostrar();
    // Taken once the dialog has ended, so it is the document on view at that moment.
    clsDocOLM* d = objDocOLM();
    if (!opciones.booAceptar || !d || !m_objGesDoc.objPI) return;
    platform::ui::ScopedHourglass reloj;
    m_objManejador->GuardarEstadoControles(this);
    m_objManejador->DeshabilitarControles(this);
    bool seguir = true;
    // Copies are the outer loop, so two copies of pages 1 and 2 come out as 1, 2, 1, 2. colPaginas
    // holds page numbers, each used to look up its page in the document.
    for (int32_t copia = 1; seguir && copia <= opciones.lngCopias; ++copia)
        for (const auto& e : opciones.colPaginas) {
            seguir = platform::trapShow("", [&] {
                vb::Collection pagina = vb::Collection::from(d->colPaginas.Item(vb::CLng(e.value)));
                std::string carpeta = m_objGesDoc.strBiblioteca;
                B_Impresion::ImprimirPaginaMemorizadaEnImpresora(*m_objGesDoc.objPI, d->colPropiedades, pagina,
                                                                 opciones.strImpresora, false, carpeta);
            });
            // Leaves the page loop, and the outer condition then stops the remaining copies, so
            // one failed page ends the whole printing. The controls are still restored below.
            if (!seguir) break;
        }
    m_objManejador->RecuperarEstadoControles(this);
}

void F_DOC_OLM::closeEvent(QCloseEvent* event) {
    // Closing is refused while a page is being loaded, because the loading still uses the
    // documents released below.
    if (visor->booCargandoPagina()) {
        event->ignore();
        return;
    }
    m_colDocumentos.clear();
    m_lngDocumento = 0;
    m_objManejador.reset();
    m_booActivo = false;
    event->accept();
}

// Registers the function that creates this window as the document viewer. The shared pointer's
// deleter calls deleteLater, so the window is destroyed from the event loop and not in the middle
// of one of its own handlers. The cast is needed because the interface type does not offer
// deleteLater.
void InstalarVisorDocumentosQt() {
    EstablecerFabricaVisorDocumentos([](clsGesDocOLM& g) {
        return std::shared_ptr<VisorDocumentosOLM>(
            new F_DOC_OLM(g), [](VisorDocumentosOLM* v) { static_cast<F_DOC_OLM*>(v)->deleteLater(); });
    });
}

}  // namespace printx::ui
