/*
 * Shows a stored print document page by page and prints draft copies of it. The first show
 * prepares the window, reads the page index and asks the viewer for page 1; the viewer calls back
 * into DibujarPagina, which looks the page up in that index and draws it. Printing and the page
 * list work from the same index, so a page number is a position in it, starting at 1. Closing
 * releases the data and clears m_booActivo, while m_booImprimir keeps the user's answer.
 */
#include "printx/ui/F_PREVIEW.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "platform/ErrorTrap.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/B_Impresion.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/ui/F_LISTA_PAGINAS.h"
#include "printx/ui/F_OPCIMP.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx::ui {

namespace F = printx::B_FUN_IMAGEN;
using platform::ui::twipsToPixels;

// The viewer receives this window twice: as the host it calls for pages and printing, and as its
// Qt parent, which owns it.
F_PREVIEW::F_PREVIEW(QWidget* parent) : Formulario(parent) {
    setWindowFlags(Qt::Window);
    setWindowTitle(QString::fromUtf8("Vista previa"));
    resize(twipsToPixels(VisorPaginas::kAncho), twipsToPixels(VisorPaginas::kAlto));
    visor = new VisorPaginas(*this, this);
    connect(visor->cmd[0], &QPushButton::clicked, this, [this] { cmd_Click(0); });
    connect(visor->cmd[1], &QPushButton::clicked, this, [this] { cmd_Click(1); });
    visor->InstalarTeclas();
}

F_PREVIEW::~F_PREVIEW() = default;

// Null when no print processor is set, so callers have to test the result.
std::shared_ptr<common::clsGesMSG> F_PREVIEW::objMensajes() const {
    return m_objPI ? m_objPI->objGesMensajes() : nullptr;
}

std::string F_PREVIEW::strMensaje(const char* p_strCodigo) const {
    auto mensajes = objMensajes();
    return mensajes ? mensajes->strMensaje(p_strCodigo) : p_strCodigo;
}

void F_PREVIEW::Mostrar() { show(); }

// Loading and activation run in this order on the first show only; Form_Activate depends on the
// flag that Form_Load sets at its end.
void F_PREVIEW::showEvent(QShowEvent* event) {
    Formulario::showEvent(event);
    if (m_booCargado) return;
    m_booCargado = true;
    Form_Load();
    Form_Activate();
}

void F_PREVIEW::Form_Load() {
    platform::TrapSteps paso("Form_Load");
    m_booActivo = true;
    m_booImprimir = false;
    paso([&] {
        m_objManejador =
            std::make_unique<common::clsManejadorControles>(common::clsManejadorControles::Opciones::Impresion());
    });
    paso([&] {
        QPushButton* const* cmd = visor->cmd;
        // Type 1 only offers closing. Type 2 asks for a decision, so button 0 obtains the
        // declaration, button 1 cancels and one paging button is hidden. Any other value gives
        // print and close.
        switch (m_lngTipoPreview) {
        case 1:
            cmd[0]->hide();
            cmd[1]->setText(QString::fromStdString(strMensaje("CERRAR")));
            break;
        case 2:
            cmd[0]->setText(QString::fromStdString(strMensaje("OBTENER_DECLARACION")));
            cmd[1]->setText(QString::fromStdString(strMensaje("CANCELAR")));
            visor->cmdPaginacion[4]->hide();
            break;
        default:
            cmd[0]->setText(QString::fromStdString(strMensaje("IMPRIMIR")));
            cmd[1]->setText(QString::fromStdString(strMensaje("CERRAR")));
            break;
        }
    });
    paso([&] {
        m_objManejador->InicializarFormularioNormal(this);
        visor->RegistrarAdaptables(*m_objManejador);
    });
    m_booPrimeraVez = true;
}

void F_PREVIEW::Form_Activate() {
    if (!m_booPrimeraVez) return;
    m_booPrimeraVez = false;
    platform::TrapSteps paso("Form_Activate");
    paso([&] {
        if (auto mensajes = objMensajes()) mensajes->CargarMensajes(form(), "PREVISUALIZACION", true);
    });
    // The index must be in place before page 1 is requested, because DibujarPagina takes the entry
    // from it.
    paso([&] { m_colPaginas = F::colCargarIndicePaginas(m_strFichero, m_colDOC); });
    paso([&] { visor->CargarPagina(1, true); });
}

void F_PREVIEW::resizeEvent(QResizeEvent* event) {
    Formulario::resizeEvent(event);
    platform::trapIgnore([&] {
        // The viewer is fitted to the window before its controls are adapted, and the buttons are
        // centred last, on the new width converted to twips.
        visor->setGeometry(rect());
        if (m_objManejador) m_objManejador->Resize(this);
        visor->CentrarBotones(platform::ui::pixelsToTwips(width()));
    });
}

int32_t F_PREVIEW::lngNumPaginas() const { return m_colPaginas.isNothing() ? 0 : m_colPaginas.Count(); }

// Reads one page through its index entry, shows its sheet number and description, and draws it
// over its background. If reading those properties fails, drawing is still tried with whatever
// background name was obtained, but the page is not kept as the current one.
void F_PREVIEW::DibujarPagina(int32_t p_lngPagina) {
    vb::Collection pagina =
        F::colCargarPagina_PorIndice(m_strFichero, vb::Collection::from(m_colPaginas.Item(p_lngPagina)));
    if (pagina.isNothing()) return;
    std::string fondo;
    const bool leida = platform::trapShow("CargarPagina", [&] {
        vb::Collection propiedades = vb::Collection::from(pagina.Item("PROPIEDADES"));
        fondo = F::strPropiedadObjeto(propiedades, "PREIMPRESO_WMF");
        visor->lblNumHoja->setText(QString::fromStdString(F::strPropiedadObjeto(propiedades, "NUM_HOJA")));
        visor->lblDescripcionHoja->setText(QString::fromStdString(F::strPropiedadObjeto(propiedades, "DESCRIPCION")));
    });
    bool dibujada = false;
    {
        platform::ui::ScopedHourglass reloj;
        dibujada = F::booCargarImpresoEnPictureBox(visor->Superficie(), m_colDOC, fondo, pagina, "", "", false);
    }
    // Draft printing needs a page drawn without error.
    if (dibujada && leida) m_colPaginaActual = pagina;
}

// Replaces the value of fields that hold the document reference with the draft text. The trimmed
// key of the field is compared with m_strReferencia as it stands, so the reference must already be
// in that form. An empty reference marks nothing; otherwise blank fields could match it.
void F_PREVIEW::MarcarBorrador(vb::Collection& p_colCampos) const {
    if (m_strReferencia.empty()) return;
    const std::string borrador = strMensaje("BORRADOR");
    for (const auto& e : p_colCampos) {
        vb::Collection campo = vb::Collection::from(e.value);
        if (vb::trimKey(F::strPropiedadObjeto(campo, "VALOR")) == m_strReferencia)
            F::strPropiedadObjeto(campo, "VALOR", borrador);
    }
}

void F_PREVIEW::ImprimirPaginas() {
    // Without a page drawn, an index or a print processor there is nothing to print, so the
    // options dialog is not opened.
    if (m_colPaginaActual.isNothing() || lngNumPaginas() == 0 || !m_objPI) return;
    F_OPCIMP opciones;
    opciones.objGestorMensajes = objMensajes();
    opciones.lngPaginaMin = 1;
    opciones.lngPaginaMax = lngNumPaginas();
    opciones.lngPaginaActual = visor->lngPaginaActual();
    opciones.strImpresora = m_strImpresora;
    opciones.colPaginasDocumento = m_colPaginas;
    opciones.Mostrar();
    if (!opciones.booAceptar) return;
    platform::ui::ScopedHourglass reloj;
    // The state is saved before disabling; the other way round, the final restore would bring the
    // controls back disabled.
    m_objManejador->GuardarEstadoControles(this);
    m_objManejador->DeshabilitarControles(this);
    bool seguir = true;
    // Copies are the outer loop, so sets come out collated: two copies of pages 1 and 3 print as
    // 1, 3, 1, 3. The page is read again for each copy, and the draft marking is applied to that
    // reading before it is printed.
    for (int32_t copia = 1; seguir && copia <= opciones.lngCopias; ++copia) {
        for (const auto& e : opciones.colPaginas) {
            // A page that cannot be read, or the first failure, ends both loops.
            vb::Collection pagina;
            seguir = platform::trapShow("", [&] {
                pagina = F::colCargarPagina_PorIndice(m_strFichero,
                                                      vb::Collection::from(m_colPaginas.Item(vb::CLng(e.value))));
            });
            if (!seguir || pagina.isNothing()) {
                seguir = false;
                break;
            }
            seguir = platform::trapShow("", [&] {
                vb::Collection campos = vb::Collection::from(pagina.Item("CAMPOS"));
                MarcarBorrador(campos);
                std::string carpeta;
                B_Impresion::ImprimirPaginaMemorizadaEnImpresora(*m_objPI, m_colDOC, pagina, opciones.strImpresora,
                                                                 m_booMostrarEjemplarNoValido, carpeta);
            });
            if (!seguir) break;
        }
    }
    // Failures leave the loops with break rather than return, so the controls are restored after
    // an incomplete run too.
    m_objManejador->RecuperarEstadoControles(this);
}

// The list proposes the page on display and returns a position in the same index, which can go
// straight to the viewer. Cancelling keeps the current page.
void F_PREVIEW::MostrarListaPaginas() {
    F_LISTA_PAGINAS lista;
    lista.objGesMensajes = objMensajes();
    lista.lngPaginaSeleccionada = visor->lngPaginaActual();
    lista.colPaginas = m_colPaginas;
    lista.Mostrar();
    if (lista.booAceptar) visor->CargarPagina(lista.lngPaginaSeleccionada, false);
}

// The answer is stored before closing, since closeEvent drops the data but leaves this flag for
// whoever waits on the window.
void F_PREVIEW::cmd_Click(int p_intIndex) {
    m_booImprimir = p_intIndex == 0;
    platform::trapIgnore([&] {
        if (m_objManejador) m_objManejador->DeshabilitarControles(this);
    });
    close();
}

void F_PREVIEW::closeEvent(QCloseEvent* event) {
    // A page being drawn keeps the window open.
    if (visor->booCargandoPagina()) {
        event->ignore();
        return;
    }
    // Dropping the index makes lngNumPaginas return 0, and the reset manager is tested for null in
    // resizeEvent, so late calls to either find a valid state.
    m_colPaginaActual = vb::Collection();
    m_colPaginas = vb::Collection();
    m_objManejador.reset();
    m_objPI = nullptr;
    m_booActivo = false;
    event->accept();
}

// Registers the factory that supplies preview windows. Each window is created without a parent, so
// the shared handle is its owner, and the custom deleter needs a running event loop to destroy it.
void InstalarVistaPreviaQt() {
    // The engine drops its handle once it has read the result: the window goes with the next
    // turn of the event loop, never inside one of its own handlers.
    EstablecerFabricaVistaPrevia([] {
        return std::shared_ptr<VistaPreviaDOC>(new F_PREVIEW,
                                               [](VistaPreviaDOC* v) { static_cast<F_PREVIEW*>(v)->deleteLater(); });
    });
}

}  // namespace printx::ui
