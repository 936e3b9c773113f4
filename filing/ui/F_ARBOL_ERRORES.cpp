/*
 * Shows a collection of error groups as a tree and prints that tree as a paged listing. Cargar
 * turns colErrores into nodes, keeps them in the order of creation and indexes the groups by key,
 * so that later groups can hang from earlier ones; at its end it notes the measures that
 * resizeEvent works from. Printing goes back to the kept nodes, not to the collection:
 * LineasListado indents and wraps their texts, and cmdImprimir_Click adds the headings page by
 * page. Loading runs as separate trapped steps, so that one bad group or error need not stop the
 * rest.
 */
#include "filing/ui/F_ARBOL_ERRORES.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>

#include "common/UTL_STR.h"
#include "filing/clsGrupoErrores.h"
#include "filing/ui/ComunVentanas.h"
#include "filing/ui/F_AVANCE.h"
#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/LinePrinter.h"
#include "platform/Texts.h"
#include "platform/ui/DelegadoFila.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/TeclaDeDibujo.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"

namespace filing::ui {

using platform::ui::colocarTwips;
using platform::ui::nombrar;
using platform::ui::twipsToPixels;

namespace {

// Width of the listing and lines of listing per page (85 a page less 7).
constexpr int32_t kAnchoListado = 110;
constexpr size_t kLineasPagina = 78;
// The node limit cuts only the printed listing; the group limit cuts the tree itself, which then
// ends with a line telling how many groups were left out.
constexpr long kMaximoNodos = 5000;
constexpr long kMaximoGrupos = 1000;
const char* const kTruncado = "---------- Listado truncado por excesivo número de líneas -------------";

// The node pictures: 1 red circle with a white cross, 2 yellow folder, 3 blue circle with a
// white "i", 4 (a warning) yellow triangle with a black "!".
constexpr int kImagenAviso = 4;
// Any number other than 1, 2 and 4 comes out as the blue "i"; callers ask for a picture only when
// the number is above 0.
QIcon icono(int p_intImagen) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (p_intImagen == kImagenAviso) {
        p.setPen(QColor(150, 110, 0));
        p.setBrush(QColor(255, 200, 30));
        p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(15, 14), QPoint(1, 14)}));
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(8, 5, 8, 9);
        p.drawPoint(8, 12);
    } else if (p_intImagen == 2) {
        p.setPen(QColor(160, 120, 0));
        p.setBrush(QColor(255, 210, 60));
        p.drawRect(1, 4, 14, 10);
        p.drawRect(1, 2, 6, 3);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(p_intImagen == 1 ? QColor(210, 30, 30) : QColor(30, 80, 200));
        p.drawEllipse(1, 1, 14, 14);
        p.setPen(QPen(Qt::white, 2));
        if (p_intImagen == 1) {
            p.drawLine(5, 5, 11, 11);
            p.drawLine(11, 5, 5, 11);
        } else {
            p.drawPoint(8, 4);
            p.drawLine(8, 7, 8, 12);
        }
    }
    return QIcon(pixmap);
}

// Rows as high as their text wrapped to the width the tree leaves it (the tree's own measure
// takes every line as one).
class DelegadoLineasLargas : public platform::ui::DelegadoFila {
public:
    explicit DelegadoLineasLargas(QTreeWidget* p_arbol) : DelegadoFila(p_arbol), m_arbol(p_arbol) {}
    // Works out the width left for the text and measures the wrapped text in it. The depth starts
    // at 1 because top-level rows are indented one step too, so a child of a top-level node loses
    // two indentations, besides the icon and a margin of 12 pixels.
    QSize sizeHint(const QStyleOptionViewItem& p_opcion, const QModelIndex& p_indice) const override {
        QSize s = DelegadoFila::sizeHint(p_opcion, p_indice);
        int profundidad = 1;
        for (QModelIndex i = p_indice.parent(); i.isValid(); i = i.parent()) ++profundidad;
        const int ancho =
            m_arbol->viewport()->width() - profundidad * m_arbol->indentation() - m_arbol->iconSize().width() - 12;
        // A viewport too narrow to leave any room gives no width to wrap to, so the base height
        // stands.
        if (ancho <= 0) return s;
        QStyleOptionViewItem o = p_opcion;
        initStyleOption(&o, p_indice);
        // The height of 100000 is there only to leave the wrapping unlimited downwards; the
        // returned rectangle has the height really used.
        const QRect texto =
            QFontMetrics(o.font).boundingRect(QRect(0, 0, ancho, 100000), Qt::TextWordWrap | Qt::AlignLeft, o.text);
        // A short text keeps the base height; rows only ever grow.
        s.setHeight(std::max(s.height(), texto.height() + 4));
        return s;
    }

private:
    // Used to read the current widths; the delegate does not own it.
    QTreeWidget* m_arbol;
};

// Number of ancestors: 0 for a top-level node, 1 for its children. The listing indents by it.
int nivel(const QTreeWidgetItem* p_nodo) {
    int n = 0;
    for (const QTreeWidgetItem* padre = p_nodo->parent(); padre; padre = padre->parent()) ++n;
    return n;
}

// Two digits for dates and times: 7 gives "07", 12 stays "12".
std::string dos(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string derecha6(const std::string& p_str) { return UTL_STR::strJustificar(p_str, 31, 10, 6); }

}  // namespace

// Builds and places the controls only. The messages, printers and nodes come with Cargar, which
// needs objGestorMensajes and colErrores set beforehand.
F_ARBOL_ERRORES::F_ARBOL_ERRORES(QWidget* parent) : Formulario(parent) {
    ventanaFija(this, 8640, 6585, true);
    m_Fra = nombrar(new QFrame(this), "Fra");
    fondoGris(m_Fra);
    colocarTwips(m_Fra, 0, 0, 8625, 5955);
    m_Arbol = nombrar(new QTreeWidget(m_Fra), "Arbol");
    m_Arbol->setHeaderHidden(true);
    m_Arbol->setColumnCount(1);
    m_Arbol->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A long line wraps within the window, as the printed list wraps it.
    m_Arbol->setWordWrap(true);
    // With uniform heights Qt would measure the first row and use it for all of them, and the
    // delegate's wrapped heights would be lost.
    m_Arbol->setUniformRowHeights(false);
    m_Arbol->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_Arbol->header()->setStretchLastSection(true);
    m_Arbol->setItemDelegate(new DelegadoLineasLargas(m_Arbol));
    colocarTwips(m_Arbol, 150, 180, 8295, 5235);
    m_cboImpresoras = nombrar(new QComboBox(m_Fra), "cboImpresoras");
    colocarTwips(m_cboImpresoras, 150, 5550, 7785, 315);
    m_cmdImprimir = nombrar(new QPushButton(m_Fra), "cmdImprimir");
    m_cmdImprimir->setIcon(iconoImpresora());
    colocarTwips(m_cmdImprimir, 8010, 5520, 435, 345);
    connect(m_cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    m_cmd = nombrar(new QPushButton(this), "cmd", 4);
    platform::ui::ponerTag(m_cmd, "M_SALIR");
    colocarTwips(m_cmd, 7470, 6060, 1125, 465);
    connect(m_cmd, &QPushButton::clicked, this, [this] { close(); });
    setTabOrder(m_cmd, m_Arbol);
    m_cmd->setFocus();
}

// Empty when there is no message manager; AgregarAvisos and cmdImprimir_Click then fall back on
// Spanish texts of their own.
std::string F_ARBOL_ERRORES::mensaje(const char* p_strCodigo) const {
    return objGestorMensajes ? objGestorMensajes->strMensaje(p_strCodigo) : std::string();
}

// The item belongs to its parent, or to the tree when there is none, so m_nodos holds plain
// pointers. Their order there is the order of the printed listing, and a node added elsewhere
// would be missing from it.
QTreeWidgetItem* F_ARBOL_ERRORES::AgregarNodo(QTreeWidgetItem* p_padre, const std::string& p_strTexto,
                                              int p_intImagen) {
    auto* nodo = p_padre ? new QTreeWidgetItem(p_padre) : new QTreeWidgetItem(m_Arbol);
    nodo->setText(0, q(p_strTexto));
    if (p_intImagen > 0) nodo->setIcon(0, icono(p_intImagen));
    m_nodos.push_back(nodo);
    return nodo;
}

// Failures are ignored, so the names read before one stay in the box. When no name matches the
// current printer, Qt leaves the first one selected; with no names at all, printing is disabled.
void F_ARBOL_ERRORES::CargarComboImpresoras() {
    platform::trapIgnore([&] {
        auto impresora = platform::linePrinter();
        const std::string actual = vb::trimKey(impresora->deviceName());
        for (const std::string& nombre : impresora->printers()) {
            m_cboImpresoras->addItem(q(nombre));
            if (vb::trimKey(nombre) == actual) m_cboImpresoras->setCurrentIndex(m_cboImpresoras->count() - 1);
        }
    });
    m_cmdImprimir->setEnabled(m_cboImpresoras->count() > 0);
}

void F_ARBOL_ERRORES::Cargar() {
    platform::TrapSteps paso("Form Load");
    paso([&] {
        if (objGestorMensajes) objGestorMensajes->CargarMensajes(form(), "M_LISTA_ERRORES");
    });
    paso([&] {
        // Anything but "E", and also a missing manager, gives the Spanish text and access key.
        const bool eus = objGestorMensajes && vb::trimKey(objGestorMensajes->strIdioma) == "E";
        platform::ui::teclaDeDibujo(*m_cmdImprimir, eus ? "Inprimatu" : "Imprimir", eus ? 'n' : 'i');
    });
    CargarComboImpresoras();

    F_AVANCE avance;
    paso([&] {
        // The maximum counts all the groups, including those past the limit; each pass of the loop
        // advances the bar by one.
        avance.lngMaximo(static_cast<int32_t>(colErrores.isNothing() ? 0 : colErrores.Count()));
        avance.lngMinimo(1);
        avance.lngIncremento(1);
        avance.strTitulo(mensaje("M_CARGA_ERRORES"));
        avance.strCancelar(mensaje("M_CANCELAR"));
        avance.Show();
    });
    const std::string espere = mensaje("M_ESPERE");
    int32_t gruposNoMostrados = 0;
    long cuenta = 0;
    if (!colErrores.isNothing())
        for (const auto& entrada : colErrores) {
            ++cuenta;
            paso([&] { avance.Avanzar(espere); });
            // The count already includes this group, so the 1001st ends the loop. With 1200
            // groups, 1000 are shown and 1200 - 1000 = 200 are reported at the end of the tree.
            if (cuenta > kMaximoGrupos) {
                gruposNoMostrados = static_cast<int32_t>(colErrores.Count() - kMaximoGrupos);
                break;
            }
            QApplication::processEvents();
            auto grupo = entrada.value.as<clsGrupoErrores>();
            QTreeWidgetItem* nodo = nullptr;
            paso([&] {
                const clsGrupoErrores& g = vb::existing(grupo);
                // A group without a parent key goes to the top level with no picture; one with a
                // parent gets the folder.
                if (g.strClavePadre().empty()) {
                    nodo = AgregarNodo(nullptr, g.strDescripcion(), 0);
                } else {
                    // A parent is found only if its group came earlier in the collection.
                    // Otherwise the step fails, the node stays null and the group's errors have
                    // nowhere to hang.
                    auto padre = m_grupos.find(g.strClavePadre());
                    if (padre == m_grupos.end())
                        vb::raise(35601, platform::text(platform::Txt::ElementoNoEncontrado, g.strClavePadre()));
                    nodo = AgregarNodo(padre->second, g.strDescripcion(), 2);
                }
                // A group with no key cannot be a parent. If a key is repeated, the later group
                // takes it over and the children that follow hang from that one.
                if (!g.strClave().empty()) m_grupos[g.strClave()] = nodo;
            });
            paso([&] {
                // The node is still null when the step above failed, and must not be dereferenced.
                if (!nodo) vb::raise(vb::errObjectNotSet);
                nodo->setExpanded(grupo->booDesplegado());
                // The group's own picture, when it has one, replaces the folder given above.
                if (grupo->intImagen() > 0) nodo->setIcon(0, icono(grupo->intImagen()));
            });
            if (!grupo) continue;
            for (const auto& e : grupo->colErrores()) {
                paso([&] {
                    // The items are text, field and value, in that order, but the line starts with
                    // the field: text "no válido", field "NIF" and value "123" give "NIF: no
                    // válido '123'". Empty parts are left out, and the trimming removes the blank
                    // that would otherwise lead the line.
                    vb::Collection error = vb::Collection::from(e.value);
                    const std::string texto = vb::CStr(error.Item(1)), campo = vb::CStr(error.Item(2)),
                                      valor = vb::CStr(error.Item(3));
                    std::string linea;
                    if (!campo.empty()) linea = campo + ":";
                    if (!texto.empty()) linea = vb::Trim(linea + " " + texto);
                    if (!valor.empty()) linea = vb::Trim(linea + " '" + valor + "'");
                    // An error with all three parts empty adds no node. This comes before the test
                    // for the group's node, so such an error never counts as a failure.
                    if (vb::Trim(linea).empty()) return;
                    if (!nodo) vb::raise(vb::errObjectNotSet);
                    // The fourth item is optional, so the count is checked before it is read;
                    // without it the error gets the red cross.
                    const bool aviso = error.Count() > 3 && vb::CStr(error.Item(4)) == kAviso;
                    AgregarNodo(nodo, linea, aviso ? kImagenAviso : 1);
                });
                QApplication::processEvents();
            }
        }
    // Comes after the loop, so that these lines close both the tree and the printed listing, which
    // follows the order of creation.
    paso([&] { AgregarAvisos(gruposNoMostrados); });
    paso([&] { avance.Descargar(true); });

    // The measures every later resize starts from. The flag is set last, because resizeEvent does
    // nothing until it is true and would otherwise work with measures not yet taken.
    m_ventana = size();
    m_arbol = m_Arbol->size();
    m_fra = m_Fra->size();
    m_cmdPos = m_cmd->pos();
    m_imprimirPos = m_cmdImprimir->pos();
    m_cboTop = m_cboImpresoras->y();
    m_cboAncho = m_cboImpresoras->width();
    m_booMedido = true;
}

void F_ARBOL_ERRORES::AgregarAvisos(int32_t p_lngGruposNoMostrados) {
    // What the tree or the window could not hold is said at the end of the tree, never dropped.
    auto aviso = [&](const char* p_strCodigo, const char* p_strDefecto, int32_t p_lngNumero, int32_t p_lngMaximo) {
        std::string texto = mensaje(p_strCodigo);
        if (texto.empty()) texto = p_strDefecto;
        // %1 is the number left out and %2 the limit, so 200 groups too many give "200 grupos de
        // errores más no se muestran: la ventana muestra 1000 grupos como máximo."
        texto = vb::Replace(vb::Replace(texto, "%1", std::to_string(p_lngNumero)), "%2", std::to_string(p_lngMaximo));
        AgregarNodo(nullptr, texto, 3);
    };
    if (lngErroresNoMostrados > 0)
        aviso("M_ERRORES_MAS", "%1 errores más no se muestran: la lista recoge %2 errores como máximo.",
              lngErroresNoMostrados, lngNumeroMaximoErrores);
    if (p_lngGruposNoMostrados > 0)
        aviso("M_GRUPOS_MAS", "%1 grupos de errores más no se muestran: la ventana muestra %2 grupos como máximo.",
              p_lngGruposNoMostrados, static_cast<int32_t>(kMaximoGrupos));
}

// Looks backwards from the width for a blank and returns its position, counted from 1, so the
// blank stays at the end of the left piece. "uno dos tres" at width 6 gives 4. With no blank
// within the width the cut falls at the width itself, in the middle of a word.
int32_t F_ARBOL_ERRORES::lngPosicionCorte(const std::string& p_strTexto, int32_t p_lngAncho) {
    return platform::trapShowOr("Calcular Posición corte", p_lngAncho, [&] {
        const long largo = vb::Len(p_strTexto);
        for (int32_t i = p_lngAncho; i >= 1; --i)
            if (i <= largo && vb::Mid(p_strTexto, i, 1) == " ") return i;
        return p_lngAncho;
    });
}

// Appends the pieces to p_Trozos without clearing it. "uno dos tres" at width 6 gives "uno ", "dos
// " and "tres"; the blanks at the cuts are kept, and LineasListado trims them. A cut is at least
// 1, so the rest gets shorter on each pass and the loop ends.
void F_ARBOL_ERRORES::SepararEnTrozos(const std::string& p_strTexto, int32_t p_lngAncho,
                                      std::vector<std::string>& p_Trozos) {
    platform::trapShow("Separar en Trozos", [&] {
        // A width below one character could never shorten the text.
        const int32_t ancho = std::max<int32_t>(p_lngAncho, 1);
        std::string resto = p_strTexto;
        while (vb::Len(resto) >= ancho) {
            int32_t corte = lngPosicionCorte(resto, ancho);
            p_Trozos.push_back(vb::Left(resto, corte));
            resto = vb::Mid(resto, corte + 1);
        }
        p_Trozos.push_back(resto);
    });
}

// Turns the nodes into lines of at most 110 columns, in order of creation, whether or not they are
// expanded in the window.
std::vector<std::string> F_ARBOL_ERRORES::LineasListado() const {
    std::vector<std::string> lineas;
    int previo = 0;
    long cuenta = 0;
    for (const QTreeWidgetItem* nodo : m_nodos) {
        // The 5001st node is replaced by the truncation line and ends the listing.
        if (++cuenta > kMaximoNodos) {
            lineas.push_back(kTruncado);
            break;
        }
        const int n = nivel(nodo);
        // A blank line separates a finished branch from the shallower node that follows it.
        if (n < previo) lineas.push_back(" ");
        previo = n;
        const std::string linea = std::string(2 * n, ' ') + nodo->text(0).toStdString();
        if (vb::Len(linea) <= kAnchoListado) {
            lineas.push_back(linea);
            continue;
        }
        // Continuation lines start two columns after the first colon, or under the node's text.
        long sangria = vb::InStr(linea, ":");
        // With "  NIF: texto" the colon is at 6 and the indent becomes 7, so the continuation
        // starts in column 8, right under the "t". Beyond 104, fewer than six of the 110 columns
        // would remain for the text, so the node's own indent is used instead.
        sangria = sangria ? sangria + 1 : 0;
        if (sangria == 0 || sangria > 104) sangria = 2 * n;
        const int32_t corte = lngPosicionCorte(linea, kAnchoListado);
        lineas.push_back(vb::Left(linea, corte));
        std::vector<std::string> trozos;
        // The indent is taken off the width, since it is put back in front of each piece below.
        SepararEnTrozos(vb::Mid(linea, corte + 1), kAnchoListado - static_cast<int32_t>(sangria), trozos);
        for (const std::string& trozo : trozos) lineas.push_back(std::string(sangria, ' ') + vb::Trim(trozo));
    }
    return lineas;
}

// A failure is shown and gives no lines, so the page is then printed without its heading. The
// labels are Spanish without a message manager or with "C", and Basque otherwise.
std::vector<std::string> F_ARBOL_ERRORES::ImprimirCabeceras(int32_t p_lngPagina, int32_t p_lngPaginas,
                                                            const std::string& p_strFecha,
                                                            const std::string& p_strHora) const {
    return platform::trapShowOr("Imprimir Cabeceras", std::vector<std::string>(), [&] {
        const bool cas = !objGestorMensajes || vb::trimKey(objGestorMensajes->strIdioma) == "C";
        // The right-hand labels start after 90 columns; in the title's line, 5 blanks, the 70 of
        // the title and 15 more blanks add up to the same 90.
        const std::string raya(125, '_'), blancos(125, ' '), margen(90, ' ');
        return std::vector<std::string>{raya,
                                        blancos,
                                        margen + derecha6(cas ? "Fecha" : "Data") + " " + p_strFecha,
                                        std::string(5, ' ') +
                                            UTL_STR::strJustificar(windowTitle().toStdString(), 31, 11, 70) +
                                            std::string(15, ' ') + derecha6(cas ? "Hora" : "Ordua") + " " + p_strHora,
                                        margen + derecha6(cas ? "Página" : "Orria") + " " +
                                            std::to_string(p_lngPagina) + "/" + std::to_string(p_lngPaginas),
                                        margen + derecha6(cas ? "Modelo" : "Eredua") + " " + vb::Trim(strModelo),
                                        raya,
                                        blancos};
    });
}

void F_ARBOL_ERRORES::cmdImprimir_Click() {
    platform::ui::ScopedHourglass reloj;
    if (m_cboImpresoras->count() == 0) return;
    std::string fallo;
    // Choosing the printer, building the lines and printing share one trap, so whatever fails ends
    // in the single box below, with its cause in fallo. Leaving early for want of lines counts as
    // success and shows nothing.
    bool impreso = platform::trapQuiet(
        [&] {
            auto impresora = platform::linePrinter();
            if (m_cboImpresoras->currentIndex() >= 0) {
                // Names are compared trimmed, but the printer is selected by the name exactly as
                // the service gives it.
                const std::string elegida = vb::trimKey(m_cboImpresoras->currentText().toStdString());
                for (const std::string& nombre : impresora->printers())
                    if (vb::trimKey(nombre) == elegida) impresora->selectPrinter(nombre);
            }
            impresora->setOrientation(platform::Orientation::Portrait);
            const std::vector<std::string> lineas = LineasListado();
            if (lineas.empty()) return;
            // Rounds up: 78 lines give 155 / 78 = 1 page, 79 lines give 156 / 78 = 2.
            const int32_t paginas = static_cast<int32_t>((lineas.size() + kLineasPagina - 1) / kLineasPagina);
            // Taken once, so that all the pages carry the same date and time.
            const vb::Date ahora = platform::Now();
            const std::string fecha = dos(ahora.day()) + "/" + dos(ahora.month()) + "/" + std::to_string(ahora.year());
            const std::string hora = dos(ahora.hour()) + ":" + dos(ahora.minute()) + ":" + dos(ahora.second());
            impresora->setJobName(windowTitle().toStdString());
            impresora->setFont({"Courier New", lngTamaLetraListado, false});
            for (size_t i = 0; i < lineas.size(); ++i) {
                if (i % kLineasPagina == 0) {
                    if (i > 0) impresora->newPage();
                    const int32_t pagina = static_cast<int32_t>(i / kLineasPagina) + 1;
                    for (const std::string& cabecera : ImprimirCabeceras(pagina, paginas, fecha, hora))
                        impresora->printLine(cabecera);
                }
                impresora->printLine(lineas[i]);
            }
            impresora->endDoc();
        },
        fallo);
    if (!impreso) {
        std::string texto = mensaje("M_ERROR_LISTADO");
        if (texto.empty()) texto = "No se ha podido imprimir la lista de errores.";
        platform::MsgBox(texto + vb::vbCrLf + vb::vbCrLf + fallo, platform::Buttons::OK, platform::Icon::Information,
                         windowTitle().toStdString());
    }
}

// Moves and sizes the controls by the difference from the measures kept by Cargar, not from the
// last size, so repeated resizing adds up no error. If the window was 576 wide and is now 500, dw
// is 76: the tree loses 76 pixels and the buttons move 76 to the left.
void F_ARBOL_ERRORES::resizeEvent(QResizeEvent* event) {
    Formulario::resizeEvent(event);
    if (!m_booMedido) return;
    const int dw = m_ventana.width() - width(), dh = m_ventana.height() - height();
    auto tamano = [](QWidget* w, int ancho, int alto) {
        // A window made very small would give a negative size; the control then keeps the last one
        // it had.
        if (ancho >= 0 && alto >= 0) w->resize(ancho, alto);
    };
    tamano(m_Arbol, m_arbol.width() - dw, m_arbol.height() - dh);
    tamano(m_Fra, m_fra.width() - dw, m_fra.height() - dh);
    m_cmd->move(m_cmdPos.x() - dw, m_cmdPos.y() - dh);
    m_cmdImprimir->move(m_imprimirPos.x() - dw, m_imprimirPos.y() - dh);
    if (m_cboAncho - dw >= 0) m_cboImpresoras->resize(m_cboAncho - dw, m_cboImpresoras->height());
    m_cboImpresoras->move(m_cboImpresoras->x(), m_cboTop - dh);
    // The long lines wrap anew at the new width.
    m_Arbol->doItemsLayout();
}

}  // namespace filing::ui
