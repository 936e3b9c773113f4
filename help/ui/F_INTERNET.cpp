/*
 * Shows help pages in a text browser and keeps its own back and forward lists around it. Every
 * page goes through Navegar, called by the first show event, a followed link, a toolbar button or
 * a pick from a drop-down list. Followed links and history moves push the page being left onto a
 * list through AgregarLista, which also rebuilds that button's menu. m_strURLActual names the page
 * shown but stays empty until the first link is followed. m_booNavegandoHistorial marks a move
 * that is not a link, and Navegar clears it. The address must be set before the window is shown.
 */
#include "help/ui/F_INTERNET.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

#include "help/clsGestorAyuda.h"
#include "help/ui/SeleccionImpresora.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/Texts.h"
#include "platform/ui/DocumentPrint.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"

namespace help {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A page address is a file path, then "#" and a bookmark when there is one.
QUrl urlDeDireccion(const std::string& p_strURL) {
    // Cuts at the first "#": "/prog/_HTML/Ax00_C.HTML#" gives the file with no bookmark, and
    // "#alta" at the end gives the bookmark "alta". Without a "#", find returns npos and substr
    // takes the whole text as the file.
    const size_t almohadilla = p_strURL.find('#');
    const std::string fichero = p_strURL.substr(0, almohadilla);
    // No file gives an empty URL, which Navegar answers with the window's own page.
    if (fichero.empty()) return {};
    QUrl url = QUrl::fromLocalFile(QFileInfo(q(fichero)).absoluteFilePath());
    if (almohadilla != std::string::npos && almohadilla + 1 < p_strURL.size())
        url.setFragment(q(p_strURL.substr(almohadilla + 1)));
    return url;
}

// The reverse of urlDeDireccion for local files. The bookmark is added only when there is one, so
// an address that went through both has lost a bare trailing "#".
std::string direccionDeUrl(const QUrl& p_url) {
    std::string dir =
        p_url.isLocalFile() ? p_url.toLocalFile().toStdString() : p_url.toString(QUrl::RemoveFragment).toStdString();
    if (!p_url.fragment().isEmpty()) dir += "#" + p_url.fragment().toStdString();
    return dir;
}

// Looks at the first letter only: "E" and "EUS" are Basque; "C" and an empty code are not.
bool esVasco(const std::string& p_strIdioma) { return !p_strIdioma.empty() && p_strIdioma[0] == 'E'; }

}  // namespace

F_INTERNET::F_INTERNET(QWidget* p_padre) : QDialog(p_padre) {
    platform::ui::ScopedHourglass reloj;
    setObjectName("F_INTERNET");
    setWindowTitle(QStringLiteral("Conexión a Internet +"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(platform::ui::twipsToPixels(7755), platform::ui::twipsToPixels(6285));

    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->setSpacing(0);

    m_tlbBotonera = new QToolBar(this);
    m_tlbBotonera->setObjectName("tlbBotonera");
    m_tlbBotonera->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_tlbBotonera->setMovable(false);
    // Makes a button whose object name is its key. The click hands the same key to PulsarBoton,
    // Boton searches for it and AgregarLista passes it on to the menu items, so the texts must
    // agree everywhere. The drop-down menu is made only when a place for it is given.
    auto boton = [&](const char* clave, QStyle::StandardPixmap dibujo, QMenu** menu) {
        auto* b = new QToolButton(m_tlbBotonera);
        b->setObjectName(clave);
        b->setIcon(style()->standardIcon(dibujo));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        const std::string k = clave;
        connect(b, &QToolButton::clicked, this, [this, k] { PulsarBoton(k); });
        if (menu) {
            *menu = new QMenu(b);
            b->setMenu(*menu);
            b->setPopupMode(QToolButton::MenuButtonPopup);
        }
        m_tlbBotonera->addWidget(b);
        return b;
    };
    m_btnAtras = boton("ATRAS", QStyle::SP_ArrowBack, &m_mnuAtras);
    m_btnAdelante = boton("ADELANTE", QStyle::SP_ArrowForward, &m_mnuAdelante);
    m_tlbBotonera->addSeparator();
    m_btnImprimir = boton("IMPRIMIR", QStyle::SP_FileDialogContentsView, nullptr);
    m_tlbBotonera->addSeparator();
    m_btnActualizar = boton("ACTUALIZAR", QStyle::SP_BrowserReload, nullptr);
    auto* hueco = new QWidget(m_tlbBotonera);
    hueco->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_tlbBotonera->addWidget(hueco);
    m_btnSalir = boton("SALIR", QStyle::SP_DialogCloseButton, nullptr);
    disposicion->addWidget(m_tlbBotonera);

    m_explorador = new QTextBrowser(this);
    m_explorador->setObjectName("Explorador");
    // Links are followed here, so that the window records them and keeps its own history.
    m_explorador->setOpenLinks(false);
    connect(m_explorador, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { EnlacePulsado(url); });
    // The URL is empty when the pointer leaves a link, which blanks the panel. m_panel1 is created
    // further down, but the lambda reads it only when the signal arrives.
    connect(m_explorador, qOverload<const QUrl&>(&QTextBrowser::highlighted), this,
            [this](const QUrl& url) { m_panel1->setText(url.isEmpty() ? QString() : url.toString()); });
    disposicion->addWidget(m_explorador, 1);

    m_stbBarra = new QStatusBar(this);
    m_stbBarra->setObjectName("stbBarra");
    m_stbBarra->setSizeGripEnabled(false);
    m_panel1 = new QLabel(m_stbBarra);
    m_stbBarra->addWidget(m_panel1, 1);
    // The pages load at once: the progress bar stays hidden.
    m_pgb = new QProgressBar(m_stbBarra);
    m_pgb->setObjectName("pgb");
    m_pgb->setFixedWidth(platform::ui::twipsToPixels(1440));
    m_pgb->hide();
    m_stbBarra->addPermanentWidget(m_pgb);
    disposicion->addWidget(m_stbBarra);

    m_btnAtras->setEnabled(false);
    m_btnAdelante->setEnabled(false);
    strIdioma(m_strIdioma);
}

void F_INTERNET::strIdioma(const std::string& p_strIdioma) {
    m_strIdioma = p_strIdioma;
    const bool eus = esVasco(p_strIdioma);
    m_btnAtras->setText(eus ? "&Aurrekoa" : "&Atrás");
    m_btnAdelante->setText(eus ? "&Hurrengoa" : "A&delante");
    m_btnImprimir->setText(eus ? "I&nprimatu" : "Im&primir");
    m_btnActualizar->setText(eus ? "&Oraingotu" : "A&ctualizar");
    m_btnSalir->setText(eus ? "I&rten" : "&Salir");
}

QToolButton* F_INTERNET::Boton(const std::string& p_strClave) const { return findChild<QToolButton*>(q(p_strClave)); }

QMenu* F_INTERNET::ListaBoton(const std::string& p_strClave) const {
    if (p_strClave == "ATRAS") return m_mnuAtras;
    if (p_strClave == "ADELANTE") return m_mnuAdelante;
    return nullptr;
}

void F_INTERNET::MostrarModal() {
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

// A window gets a show event each time it is shown again. The flag lets only the first one load
// the start page, so a later one does not replace the page being read.
void F_INTERNET::showEvent(QShowEvent* p_evento) {
    QDialog::showEvent(p_evento);
    if (!m_booPrimeraActivacion) return;
    m_booPrimeraActivacion = false;
    Navegar(m_strURL, "");
}

void F_INTERNET::closeEvent(QCloseEvent* p_evento) {
    m_colAtras.clear();
    m_colAdelante.clear();
    p_evento->accept();
    QDialog::closeEvent(p_evento);
}

std::string F_INTERNET::strFormatearURL(const std::string& p_strURL) {
    if (!p_strURL.empty() && p_strURL.back() == '#') return p_strURL.substr(0, p_strURL.size() - 1);
    return p_strURL;
}

std::string F_INTERNET::strTituloDocumento() const { return vb::Trim(m_explorador->documentTitle().toStdString()); }

// The text of the page's link to the address, as the list shows a page reached by it.
std::string F_INTERNET::strTextoEnlace(const QUrl& p_url) const {
    // The address must equal the link's href as text; with no match the result is empty and
    // EnlacePulsado falls back on the loaded page's title. A link whose format changes partway is
    // split into several fragments, and the first with visible text is returned, not the whole
    // link.
    const QString destino = p_url.toString();
    for (QTextBlock bloque = m_explorador->document()->begin(); bloque.isValid(); bloque = bloque.next()) {
        for (auto it = bloque.begin(); !it.atEnd(); ++it) {
            const QTextFragment trozo = it.fragment();
            if (trozo.isValid() && trozo.charFormat().isAnchor() && trozo.charFormat().anchorHref() == destino) {
                const std::string texto = vb::Trim(trozo.text().toStdString());
                if (!texto.empty()) return texto;
            }
        }
    }
    return {};
}

void F_INTERNET::Navegar(const std::string& p_strURL, const std::string& /*p_strMarco*/) {
    // The pages have no frames: every page is shown in the whole window.
    const QUrl url = urlDeDireccion(p_strURL);
    m_strUbicacion = direccionDeUrl(url);
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) {
        m_explorador->setSource(url);
    } else {
        const bool eus = esVasco(m_strIdioma);
        m_explorador->setSource(QUrl());
        // Passing both texts to one arg call fills the two marks in a single pass, so a "%2"
        // inside the first text is not replaced. Escaping keeps "<" or "&" in the address from
        // being read as markup.
        m_explorador->setHtml(
            QStringLiteral("<html><body><h3>%1</h3><p>%2</p></body></html>")
                .arg(q(platform::textIn(eus, platform::Txt::PaginaNoSeMuestra)), q(p_strURL).toHtmlEscaped()));
    }
    ActualizarTitulo();
    // The page has loaded: the navigation is complete.
    m_booNavegandoHistorial = false;
    m_strNombreActual = strTituloDocumento();
}

void F_INTERNET::ActualizarTitulo() {
    const std::string titulo = strTituloDocumento();
    setWindowTitle(q(titulo.empty() ? "Ayuda" : titulo));
}

// Follows a link and records the page left. From start page S, a link to A puts S in the Back list
// and makes A current; a link from A to B then puts A in front, giving Back [A, S] with B current.
// Links that are not local files return before any of this, so the history stays as it was.
void F_INTERNET::EnlacePulsado(const QUrl& p_url) {
    const QUrl base = urlDeDireccion(m_strUbicacion);
    const QUrl destino = base.isValid() ? base.resolved(p_url) : p_url;
    if (!destino.isLocalFile()) {
        // A web address leaves the help pages: the desktop's browser shows it.
        if (destino.scheme() == "http" || destino.scheme() == "https")
            platform::openWithAssociatedProgram(destino.toString().toStdString());
        return;
    }
    const std::string nueva = direccionDeUrl(destino);
    if (!m_booNavegandoHistorial) {
        m_btnAtras->setEnabled(true);
        // On the first link no title has been recorded yet, so the page's own serves both for its
        // Back entry and for a later return to the start page.
        if (m_strTituloActual.empty()) m_strTituloActual = m_strTituloInicio = strTituloDocumento();
        std::string pagina;
        if (vb::Trim(m_strURLActual).empty()) {
            // The first link followed from the start page: remember the start page.
            m_strURLInicio = m_strUbicacion;
            m_strNombreInicio = strTituloDocumento();
            m_strMarcoInicio.clear();
            pagina = m_strUbicacion;
        } else {
            pagina = m_strURLActual;
        }
        AgregarAtras(pagina, m_strTituloActual, m_strMarcoActual);
        m_strURLActual = nueva;
        m_strMarcoActual.clear();
        // Read before Navegar replaces the document that holds the link.
        m_strTituloActual = strTextoEnlace(p_url);
    }
    m_strNombreActual = strTituloDocumento();
    Navegar(nueva, "");
    if (m_strTituloActual.empty()) m_strTituloActual = strTituloDocumento();
}

void F_INTERNET::AgregarAtras(const std::string& p_strURL, const std::string& p_strTitulo,
                              const std::string& p_strMarco) {
    AgregarLista(m_colAtras, m_btnAtras, m_mnuAtras, p_strURL, p_strTitulo, p_strMarco);
}

void F_INTERNET::AgregarAdelante(const std::string& p_strURL, const std::string& p_strTitulo,
                                 const std::string& p_strMarco) {
    AgregarLista(m_colAdelante, m_btnAdelante, m_mnuAdelante, p_strURL, p_strTitulo, p_strMarco);
}

void F_INTERNET::AgregarLista(std::deque<EntradaHistorial>& p_lista, QToolButton* p_boton, QMenu* p_menu,
                              const std::string& p_strURL, const std::string& p_strTitulo,
                              const std::string& p_strMarco) {
    p_boton->setEnabled(true);
    if (p_strURL.empty()) return;
    // A page already newest (its address contained in the newest entry's) is not added again.
    if (!p_lista.empty() && p_lista.front().TAG.find(p_strURL) != std::string::npos) return;
    while (p_lista.size() > 8) p_lista.pop_back();
    // At most eight entries are left at this point, so a list never passes nine: when it holds
    // nine, the oldest, at the back, has just been dropped to make room.
    p_lista.push_front({p_strTitulo, p_strURL, p_strMarco});
    RellenarMenu(p_lista, p_menu, p_boton->objectName().toStdString());
}

void F_INTERNET::RellenarMenu(const std::deque<EntradaHistorial>& p_lista, QMenu* p_menu,
                              const std::string& p_strClave) {
    // Rebuilt whole, because each item carries its position and a push or a removal shifts them
    // all. Position 1 is the front of the list, the newest.
    p_menu->clear();
    int n = 0;
    for (const EntradaHistorial& e : p_lista) {
        ++n;
        QAction* accion = p_menu->addAction(q(e.TITULO.empty() ? e.TAG : e.TITULO));
        accion->setData(q(e.TAG));
        connect(accion, &QAction::triggered, this, [this, p_strClave, n] { ElegirHistorial(p_strClave, n); });
    }
}

void F_INTERNET::QuitarRecientes(std::deque<EntradaHistorial>& p_lista, QToolButton* p_boton, QMenu* p_menu,
                                 const std::string& p_strClave, size_t p_lngCuantas) {
    // Stops when the list runs out, so a count larger than the list just empties it.
    for (size_t i = 0; i < p_lngCuantas && !p_lista.empty(); ++i) p_lista.pop_front();
    RellenarMenu(p_lista, p_menu, p_strClave);
    if (p_lista.empty()) p_boton->setEnabled(false);
}

void F_INTERNET::InicializarBotonera() {
    m_colAtras.clear();
    m_colAdelante.clear();
    m_mnuAtras->clear();
    m_mnuAdelante->clear();
    m_btnAtras->setEnabled(false);
    m_btnAdelante->setEnabled(false);
}

// Back and Forward mirror each other: the page shown goes onto the other list, the front entry of
// this one is shown and then removed. With C shown, Back [B, A] and Forward empty, "ATRAS" shows B
// and leaves Back [A] and Forward [C].
void F_INTERNET::PulsarBoton(const std::string& p_strClave) {
    if (p_strClave == "ATRAS") {
        m_booNavegandoHistorial = true;
        m_btnAdelante->setEnabled(true);
        AgregarAdelante(m_strURLActual, m_strTituloActual, m_strMarcoActual);
        if (m_colAtras.empty()) {
            // Navegar, which otherwise clears the flag, is not reached here; left set, it would
            // keep the next link out of the history.
            m_booNavegandoHistorial = false;
            return;
        }
        const EntradaHistorial e = m_colAtras.front();
        Navegar(strFormatearURL(e.TAG), e.FRAME);
        m_strURLActual = e.TAG;
        m_strTituloActual = e.TITULO;
        m_strMarcoActual = e.FRAME;
        m_strNombreActual = strTituloDocumento();
        QuitarRecientes(m_colAtras, m_btnAtras, m_mnuAtras, "ATRAS", 1);
    } else if (p_strClave == "ADELANTE") {
        m_booNavegandoHistorial = true;
        m_btnAtras->setEnabled(true);
        AgregarAtras(strFormatearURL(m_strURLActual), m_strTituloActual, m_strMarcoActual);
        if (m_colAdelante.empty()) {
            m_booNavegandoHistorial = false;
            return;
        }
        const EntradaHistorial e = m_colAdelante.front();
        Navegar(e.TAG, e.FRAME);
        m_strURLActual = e.TAG;
        m_strTituloActual = e.TITULO;
        m_strMarcoActual = e.FRAME;
        QuitarRecientes(m_colAdelante, m_btnAdelante, m_mnuAdelante, "ADELANTE", 1);
    } else if (p_strClave == "IMPRIMIR") {
        // The suite's own printers, in the window's language.
        const std::optional<std::string> impresora = SeleccionImpresora::Elegir(esVasco(m_strIdioma), this);
        if (impresora) ImprimirEn(*impresora);
    } else if (p_strClave == "ACTUALIZAR") {
        m_booNavegandoHistorial = true;
        // When the start page is already current this only scrolls to the top: the address is
        // blank before the first link and equals m_strURLInicio after going back to it. Otherwise,
        // with no frame recorded, the page left goes onto the Back list, so "ATRAS" can return to
        // it.
        if (!vb::Trim(m_strURLActual).empty() && m_strURLActual != m_strURLInicio) {
            if (!m_strMarcoActual.empty())
                InicializarBotonera();
            else
                AgregarAtras(m_strURLActual, m_strTituloActual, m_strMarcoActual);
            m_strTituloActual = m_strTituloInicio;
            m_strURLActual = m_strURLInicio;
            m_strNombreActual = m_strNombreInicio;
            m_strMarcoActual = m_strMarcoInicio;
            Navegar(strFormatearURL(m_strURLActual), m_strMarcoActual);
        }
        m_explorador->verticalScrollBar()->setValue(0);
        m_booNavegandoHistorial = false;
    } else if (p_strClave == "SALIR") {
        close();
    }
}

// Jumps several pages in one step. With D shown, Back [C, B, A] and Forward empty, picking
// position 3 shows A and pushes D, C and B in that order, so Forward becomes [B, C, D] and Back is
// emptied; "ADELANTE" would then show B.
void F_INTERNET::ElegirHistorial(const std::string& p_strClave, int p_lngPosicion) {
    const bool atras = p_strClave == "ATRAS";
    if (!atras && p_strClave != "ADELANTE") return;
    auto& origen = atras ? m_colAtras : m_colAdelante;
    if (p_lngPosicion < 1 || static_cast<size_t>(p_lngPosicion) > origen.size()) return;
    m_booNavegandoHistorial = true;
    const EntradaHistorial elegida = origen[p_lngPosicion - 1];
    Navegar(elegida.TAG, elegida.FRAME);
    // The page shown, then the entries newer than the one picked from the newest down, go to
    // the front of the other list: the entry just above the one picked ends up newest there.
    auto agregarOtra = [&](const EntradaHistorial& e) {
        if (atras)
            AgregarAdelante(e.TAG, e.TITULO, e.FRAME);
        else
            AgregarAtras(e.TAG, e.TITULO, e.FRAME);
    };
    // The three current fields still describe the page being left, since Navegar does not change
    // them; they must be pushed before they are overwritten below.
    agregarOtra({m_strTituloActual, m_strURLActual, m_strMarcoActual});
    for (int i = 1; i < p_lngPosicion; ++i) agregarOtra(origen[i - 1]);
    m_strURLActual = elegida.TAG;
    m_strTituloActual = elegida.TITULO;
    m_strMarcoActual = elegida.FRAME;
    if (atras)
        QuitarRecientes(m_colAtras, m_btnAtras, m_mnuAtras, "ATRAS", p_lngPosicion);
    else
        QuitarRecientes(m_colAdelante, m_btnAdelante, m_mnuAdelante, "ADELANTE", p_lngPosicion);
}

void F_INTERNET::ImprimirEn(const std::string& p_strImpresora) {
    const bool eus = esVasco(m_strIdioma);
    const std::string trabajo = windowTitle().toStdString();
    std::string fichero;
    bool impresa = false;
    {
        // This inner block ends the hourglass before the message box below can open.
        platform::ui::ScopedHourglass reloj;
        impresa = platform::trapShow(trabajo, [&] {
            fichero = platform::ui::printDocument(*m_explorador->document(), p_strImpresora, trabajo);
        });
    }
    // The user learns where the PDF printer's file went.
    if (impresa && !fichero.empty())
        platform::MsgBox(platform::textIn(eus, platform::Txt::PaginaGuardada, fichero), platform::Buttons::OK,
                         platform::Icon::Information, trabajo);
}

// Each request gets a window of its own, so its history starts empty and goes with it when the
// call ends. Address and language are set before MostrarModal, because the first show event
// already loads the page.
void InstalarVentanaAyuda() {
    setMostradorAyuda([](const std::string& p_strURL, const std::string& p_strIdioma) {
        F_INTERNET ventana;
        ventana.strIdioma(p_strIdioma);
        ventana.strURL(p_strURL);
        ventana.MostrarModal();
    });
}

}  // namespace help
