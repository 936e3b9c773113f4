/*
 * Drives a QTreeWidget as a flat report list: it declares columns, adds keyed rows, sorts,
 * selects, stores widths and order in an INI file and prints the rows as text. Conectar comes
 * first, then booAgregarColumna, then booAgregarFila, because a row's values are matched against
 * the columns already recorded. Column and row numbers count from 1 in the public methods and from
 * 0 inside. The column records hold hidden columns too, while the widget holds the visible ones,
 * so the two numberings can differ. The key map holds persistent indexes, which follow their rows
 * through sorts and insertions. Most work runs inside traps, so a raised error ends that step and
 * not the program.
 */
#include "common/ui/clsListView.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>
#include <memory>

#include "common/UTL_FINI.h"
#include "common/UTL_IMP.h"
#include "common/UTL_STR.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/LinePrinter.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "platform/ui/DelegadoFila.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"

namespace common {

namespace {

// What the wrapper keeps on headers and rows.
constexpr int kRolClave = Qt::UserRole;
// On a row it sits in column 0 and is what strTagFila returns. On a header it doubles as the
// printing width in characters when Imprimir is given no widths.
constexpr int kRolTag = Qt::UserRole + 1;
constexpr int kRolAlineacion = Qt::UserRole + 2;   // headers only
constexpr int kRolAnchoTwips = Qt::UserRole + 3;   // headers only: the width last set, in twips
constexpr int kRolAnchoFijado = Qt::UserRole + 4;  // headers only: the user set the width (here or stored)
// The INI key beside a column's width: "S" when the user set it, "N" when it was fitted.
constexpr const char* kClaveAnchoFijado = "Usuario";

constexpr int kRolAnchoDeclarado = Qt::UserRole + 5;  // headers only: the width the list gave it

// The widest column a screen shows: the window system's coordinates end at 32767 pixels.
constexpr double kAnchoMaximoTwips = 32767.0 * platform::ui::kTwipsPorPixel;

// A column's width as the settings give it, in whole twips; 0 for a text that gives no width the
// screen can show (no number, not above 0, not finite, wider than any screen).
int32_t anchoGuardado(const std::string& p_strTexto) {
    const double ancho = vb::Val(p_strTexto);
    // The condition is written as a negated range so that NaN, which fails every comparison, is
    // refused too. The lower bound is the smallest value that rounds to 1: "0.4" gives 0 and "0.5"
    // gives 1, which keeps 0 free to mean that there is no usable width.
    if (!(ancho >= 0.5 && ancho <= kAnchoMaximoTwips)) return 0;
    return static_cast<int32_t>(std::lround(ancho));
}

// Sets a column's width in twips and remembers the twips, which pixels cannot all hold.
void ponerAncho(QTreeWidget& lsv, int columna, int32_t twips) {
    lsv.setColumnWidth(columna, platform::ui::twipsToPixels(twips));
    lsv.headerItem()->setData(columna, kRolAnchoTwips, twips);
}

// A column's width in twips: the one set when the column still has its pixels.
int32_t anchoTwips(const QTreeWidget& lsv, int columna) {
    const QVariant puesto = lsv.headerItem()->data(columna, kRolAnchoTwips);
    const int pixeles = lsv.columnWidth(columna);
    // The stored twips count while they still convert to the pixels on screen. After a drag or a
    // fit they no longer match, and the pixels are converted instead. Without this check, saving
    // and loading an untouched width could shift it by the rounding.
    if (puesto.isValid() && platform::ui::twipsToPixels(puesto.toInt()) == pixeles) return puesto.toInt();
    return platform::ui::pixelsToTwips(pixeles);
}

// Marks a column whose width the user drags in the header as his: no fitting to the content
// changes it afterwards.
constexpr const char* kAnchosDelUsuario = "zAnchosDelUsuario";
// Tells the user's resizes from the program's by whether a mouse button is down on the header. It
// is a child of the header, so it is deleted with it, and its object name lets Conectar see that
// one is already installed.
class AnchosDelUsuario : public QObject {
public:
    explicit AnchosDelUsuario(QTreeWidget& p_lsv) : QObject(p_lsv.header()), m_lsv(p_lsv) {
        setObjectName(kAnchosDelUsuario);
        p_lsv.header()->viewport()->installEventFilter(this);
        // The header emits this signal for widths set by code as well, so the flag decides.
        // Without it, ponerAncho and AnchosAlContenido would mark columns as the user's and later
        // fits would skip them.
        connect(p_lsv.header(), &QHeaderView::sectionResized, this, [this](int p_seccion, int, int) {
            if (m_arrastrando) m_lsv.headerItem()->setData(p_seccion, kRolAnchoFijado, true);
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* p_evento) override {
        // Qt sends a double click in place of the second press, so both have to raise the flag. A
        // fit made by double-clicking the header's edge therefore also counts as the user's width.
        if (p_evento->type() == QEvent::MouseButtonPress || p_evento->type() == QEvent::MouseButtonDblClick)
            m_arrastrando = true;
        if (p_evento->type() == QEvent::MouseButtonRelease) m_arrastrando = false;
        // The event is watched and passed on; returning true would keep the header from handling
        // the drag at all.
        return false;
    }

private:
    QTreeWidget& m_lsv;
    bool m_arrastrando = false;
};

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

// Rows compare by the text of the sort column, without regard to case.
bool menor(const QTreeWidgetItem& a, const QTreeWidgetItem& b, int columna) {
    return QString::compare(a.text(columna), b.text(columna), Qt::CaseInsensitive) < 0;
}

// Gives sortItems the same comparison that posicionOrdenada uses. The two must agree, or a new row
// would be placed by one order among rows sorted by another. An item that is in no list yet
// compares by column 0.
class ItemFila : public QTreeWidgetItem {
public:
    ItemFila() : QTreeWidgetItem(QTreeWidgetItem::UserType) {}
    bool operator<(const QTreeWidgetItem& otra) const override {
        return menor(*this, otra, treeWidget() ? treeWidget()->sortColumn() : 0);
    }
};

// Grid lines between rows and columns, as the report view draws them.
class DelegadoCuadricula : public platform::ui::DelegadoFila {
public:
    using platform::ui::DelegadoFila::DelegadoFila;
    // The cell is painted first and the lines go over its right and bottom edges, so neighbouring
    // cells share one line. The painter goes on to other cells, hence the save and restore around
    // the changed pen.
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
        platform::ui::DelegadoFila::paint(pintor, opcion, indice);
        pintor->save();
        pintor->setPen(opcion.palette.color(QPalette::Midlight));
        pintor->drawLine(opcion.rect.topRight(), opcion.rect.bottomRight());
        pintor->drawLine(opcion.rect.bottomLeft(), opcion.rect.bottomRight());
        pintor->restore();
    }
};

// Codes are 0 for left, 1 for right and 2 for centre; another value raises an error, so callers
// run it inside a trap.
Qt::Alignment alineacionQt(int32_t codigo) {
    switch (codigo) {
    case 0: return Qt::AlignLeft | Qt::AlignVCenter;
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: vb::raise(vb::errInvalidCall, platform::text(platform::Txt::ErrValorPropiedad));
    }
}

// A colour given as 0xBBGGRR.
QColor colorRgb(int32_t color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

// The pointer turns null by itself when the widget is destroyed. Raising here lets a trapped
// caller report or ignore that case instead of dereferencing null.
QTreeWidget& vista(const QPointer<QTreeWidget>& lsv) {
    if (!lsv) vb::raise(vb::errObjectNotSet);
    return *lsv;
}

// Turns a column number counted from 1 into the widget's index: with three columns, 1 to 3 give 0
// to 2, while 0 and 4 raise a subscript error.
int cabecera(QTreeWidget& lsv, int32_t p_lngColumna) {
    if (p_lngColumna < 1 || p_lngColumna > lsv.columnCount()) vb::raise(vb::errSubscript);
    return p_lngColumna - 1;
}

// The text with amount detection: a regional number whose leading number is not 0.
std::string conFormatoNumerico(const std::string& texto) {
    // Both tests are needed. "12 uds" starts with a number but is not numeric as a whole, and "0"
    // is numeric but has the value 0; both come back unchanged. A text that passes is rewritten
    // with grouping and two decimals.
    if (std::fabs(vb::Val(texto)) > 0 && vb::IsNumeric(vb::Variant(texto)))
        return vb::Format(vb::CDbl(vb::Variant(texto)), "##,##0.00");
    return texto;
}

}  // namespace

clsListView::clsListView() : m_colColumnas(vb::Collection::New()) {}

clsListView::~clsListView() = default;

// Prefixes the section with the list's name, so several lists can share one INI file: "Columna1"
// becomes the name, " - " and "Columna1".
std::string clsListView::strSeccion(const std::string& p_strBase) const {
    return m_strNombre.empty() ? p_strBase : m_strNombre + " - " + p_strBase;
}

// Turning sorting on sorts the rows at once by the column and direction already held. Turning it
// off leaves them in their present order, and later rows go to the end.
void clsListView::booPermitirOrdenar(bool p_booValor) {
    m_booOrdenado = p_booValor;
    platform::trapIgnore([&] { ordenarFilas(); });
}

void clsListView::ordenarFilas() {
    if (!m_booOrdenado || !m_lsv) return;
    m_lsv->sortItems(m_lngColumnaOrden, m_booDescendente ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void clsListView::Conectar(QTreeWidget* p_Control, bool p_booInicializar, bool p_booPermitirOrdenar,
                           bool p_booMultiSelect) {
    const std::string titulo = "Conectar";
    m_lsv = p_Control;
    m_claves.clear();
    platform::trapShow(titulo, [&] {
        QTreeWidget& lsv = vista(m_lsv);
        // Rows already in the list keep being found by their keys.
        for (int i = 0; i < lsv.topLevelItemCount(); ++i) {
            QString clave = lsv.topLevelItem(i)->data(0, kRolClave).toString();
            if (!clave.isEmpty()) m_claves[vb::foldKey(ss(clave))] = QPersistentModelIndex(lsv.model()->index(i, 0));
        }
        // booAgregarColumna puts a key on each header it makes. A list with no such header still
        // has the columns the widget came with, so they are dropped and the first declared column
        // gets index 0. A list connected again keeps its declared columns.
        bool declaradas = false;
        for (int c = 0; c < lsv.columnCount(); ++c)
            declaradas = declaradas || lsv.headerItem()->data(c, kRolClave).isValid();
        if (!declaradas) lsv.setColumnCount(0);
    });
    // The look and the sorting are set in separate traps, so a failure in one does not keep the
    // other from running. Without this flag the list keeps the settings it came with and
    // p_booPermitirOrdenar is not applied.
    if (p_booInicializar) {
        platform::trapShow(titulo, [&] {
            QTreeWidget& lsv = vista(m_lsv);
            // The selection keeps its colours when the list loses the focus.
            QPalette paleta = lsv.palette();
            paleta.setColor(QPalette::Inactive, QPalette::Highlight,
                            paleta.color(QPalette::Active, QPalette::Highlight));
            paleta.setColor(QPalette::Inactive, QPalette::HighlightedText,
                            paleta.color(QPalette::Active, QPalette::HighlightedText));
            lsv.setPalette(paleta);
            // The delegate is replaced just when it is not yet the grid one, so connecting again
            // does not pile up delegates. The list is its parent because setItemDelegate does not
            // take ownership.
            if (!dynamic_cast<DelegadoCuadricula*>(lsv.itemDelegate()))
                lsv.setItemDelegate(new DelegadoCuadricula(&lsv));
            lsv.setSelectionMode(p_booMultiSelect ? QAbstractItemView::ExtendedSelection
                                                  : QAbstractItemView::SingleSelection);
            lsv.setSelectionBehavior(QAbstractItemView::SelectRows);
            lsv.setAllColumnsShowFocus(true);
            lsv.setRootIsDecorated(false);
            lsv.setItemsExpandable(false);
            lsv.setUniformRowHeights(true);
            // The view moves by pixels, as far as its scroll bar says.
            lsv.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
            lsv.header()->setVisible(true);
            lsv.header()->setSectionsMovable(false);
            lsv.header()->setSectionsClickable(true);
            lsv.header()->setStretchLastSection(false);
            lsv.header()->setSortIndicatorShown(false);
            lsv.setEditTriggers(QAbstractItemView::NoEditTriggers);
            if (!lsv.header()->findChild<QObject*>(kAnchosDelUsuario, Qt::FindDirectChildrenOnly))
                new AnchosDelUsuario(lsv);
        });
        platform::trapShow(titulo, [&] {
            vista(m_lsv);
            booPermitirOrdenar(p_booPermitirOrdenar);
        });
    }
    // A file name set earlier wins. Otherwise it is built from the widget's object name, which
    // therefore has to be set before connecting.
    if (m_strFicheroConfiguracion.empty()) {
        platform::trapShow(titulo, [&] {
            m_strFicheroConfiguracion = platform::App::instance().path() + "/" + ss(vista(m_lsv).objectName()) + ".INI";
        });
    }
}

// The order of the calls matters: an image's place, counted from 1, is the number by which columns
// and rows ask for it. Images go in before the columns or rows that use them.
void clsListView::AgregarImagen(const std::string& p_strClave, const QIcon& p_icono) {
    m_imagenes.emplace_back(p_strClave, p_icono);
}

// The setting is kept for rows added later and applied to those already present. A row that
// already has a check state keeps it when boxes are turned on again.
void clsListView::Checkboxes(bool p_booValor) {
    m_booCasillas = p_booValor;
    if (!m_lsv) return;
    for (int i = 0; i < m_lsv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* fila = m_lsv->topLevelItem(i);
        if (p_booValor) {
            fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
            if (!fila->data(0, Qt::CheckStateRole).isValid()) fila->setCheckState(0, Qt::Unchecked);
        } else {
            fila->setFlags(fila->flags() & ~Qt::ItemIsUserCheckable);
            // Clearing the flag alone would leave the box drawn, since the view shows one as long
            // as the role holds a value. An invalid variant removes it, and with it the row's
            // mark.
            fila->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
}

// A numeric text is taken as a position from 1, and other text as a key compared through
// textEquals. An image whose key is itself a number, such as "7", is thus not found by that key.
// Both an index out of range and an unknown key raise an error.
QIcon clsListView::imagen(const std::string& p_strIcono) const {
    if (vb::IsNumeric(vb::Variant(p_strIcono))) {
        int32_t indice = vb::CLng(vb::Variant(p_strIcono));
        if (indice < 1 || indice > static_cast<int32_t>(m_imagenes.size()))
            vb::raise(vb::errInvalidCall, platform::text(platform::Txt::ErrSubindice));
        return m_imagenes[static_cast<size_t>(indice - 1)].second;
    }
    for (const auto& [clave, icono] : m_imagenes)
        if (vb::textEquals(clave, p_strIcono)) return icono;
    vb::raise(35601, "Elemento no encontrado");
}

// Binary search, which relies on the rows already being in the current order. Adding "c" to a, c,
// c, e in ascending order: the middle is row 2, not greater, so the low end moves to 3; row 3 is
// "e", so the high end moves to 3. The result is 3, after both equal rows. Descending order swaps
// the two sides of the comparison. Without sorting the row goes last.
int clsListView::posicionOrdenada(QTreeWidgetItem* p_fila) const {
    int bajo = 0, alto = m_lsv->topLevelItemCount();
    if (!m_booOrdenado) return alto;
    // After the rows that compare equal, as a stable sort would leave it.
    while (bajo < alto) {
        int medio = (bajo + alto) / 2;
        const QTreeWidgetItem& otra = *m_lsv->topLevelItem(medio);
        bool antes =
            m_booDescendente ? menor(otra, *p_fila, m_lngColumnaOrden) : menor(*p_fila, otra, m_lngColumnaOrden);
        if (antes)
            alto = medio;
        else
            bajo = medio + 1;
    }
    return bajo;
}

bool clsListView::booAgregarFila(const vb::Collection& p_colFila, const std::string& p_strkey,
                                 const std::string& p_strIcono, bool p_booBold, const std::string& p_strTag,
                                 bool p_booDetectarFtoNumerico, int32_t p_lngForeColor) {
    const std::string titulo = "Agregar Fila";
    long valores = 0;
    if (!platform::trapShow(titulo, [&] { valores = p_colFila.Count(); })) return false;

    // A failed step leaves the row's later cells unwritten; the values are still all read.
    platform::TrapSteps paso(titulo);
    std::unique_ptr<QTreeWidgetItem> nueva;
    int visibles = 0;
    QFont letra;
    for (long i = 1; i <= valores; ++i) {
        std::string texto;
        bool visible = true;
        bool leido = paso([&] {
            const vb::Variant& valor = p_colFila.Item(i);
            texto = valor.isNull() ? std::string() : vb::CStr(valor);
        });
        if (!leido) continue;
        // A null or empty value is stored as one space, and that space is also what sorting
        // compares.
        if (texto.empty()) texto = " ";
        paso([&] {
            // Values are matched to the recorded columns, hidden ones included, while visibles
            // counts the widget's columns. With A, a hidden B and C, the third value has i = 3 but
            // visibles = 2 and lands in widget column 1. A value beyond the recorded columns
            // raises an error, which stops the writing of later cells.
            if (i > m_colColumnas.Count()) vb::raise(vb::errSubscript);
            visible = vb::CBool(m_colColumnas.Sub(i)["VISIBLE"]);
        });
        if (!visible) continue;
        if (p_booDetectarFtoNumerico) texto = conFormatoNumerico(texto);
        ++visibles;

        if (visibles == 1) {
            // The first visible value creates the row. The key and the icon are checked before the
            // item is built, so a duplicate key or an unknown image ends the loop with no row at
            // all.
            bool creada = paso([&] {
                QTreeWidget& lsv = vista(m_lsv);
                std::string clave = vb::foldKey(p_strkey);
                if (!p_strkey.empty()) {
                    auto encontrada = m_claves.find(clave);
                    // An index whose row has gone is invalid, so the key of a removed row can be
                    // used again.
                    if (encontrada != m_claves.end() && encontrada->second.isValid())
                        vb::raise(35602, platform::text(platform::Txt::ListaClaveNoUnica));
                }
                QIcon icono = p_strIcono.empty() ? QIcon() : imagen(p_strIcono);
                nueva = std::make_unique<ItemFila>();
                nueva->setText(0, qs(texto));
                if (!icono.isNull()) nueva->setIcon(0, icono);
                if (!p_strkey.empty()) nueva->setData(0, kRolClave, qs(p_strkey));
                if (lsv.columnCount() > 0) nueva->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
                if (m_booCasillas) {
                    nueva->setFlags(nueva->flags() | Qt::ItemIsUserCheckable);
                    nueva->setCheckState(0, Qt::Unchecked);
                }
                letra = lsv.font();
            });
            if (!creada) break;
            if (paso.ok()) {
                paso([&] {
                    nueva->setSelected(false);
                    nueva->setData(0, kRolTag, qs(p_strTag));
                    letra.setBold(p_booBold);
                    nueva->setFont(0, letra);
                    if (p_lngForeColor != -1) nueva->setForeground(0, colorRgb(p_lngForeColor));
                });
            }
        } else if (paso.ok()) {
            // Hidden columns have been skipped by now, so this is the cell's place among the
            // widget's columns. The alignment comes from the header, which is why a column should
            // be aligned before or by AlineacionColumna, which also updates existing rows.
            int columna = visibles - 1;
            paso([&] {
                nueva->setText(columna, qs(texto));
                if (columna < m_lsv->columnCount()) {
                    QVariant alineacion = m_lsv->headerItem()->data(columna, kRolAlineacion);
                    if (alineacion.isValid()) nueva->setTextAlignment(columna, alineacionQt(alineacion.toInt()));
                }
                nueva->setFont(columna, letra);
                if (p_lngForeColor != -1) nueva->setForeground(columna, colorRgb(p_lngForeColor));
            });
        }
    }
    // The row is inserted once its cells are written, because the position search reads the text
    // of the sort column. A row with a failed later cell is still inserted, though the method
    // returns false.
    if (nueva) {
        platform::trapShow(titulo, [&] {
            QTreeWidget& lsv = vista(m_lsv);
            int posicion = posicionOrdenada(nueva.get());
            // From here the widget owns the item. Until this line the unique pointer does, so a
            // failure in the steps before it frees the row.
            QTreeWidgetItem* fila = nueva.release();
            lsv.insertTopLevelItem(posicion, fila);
            if (!p_strkey.empty())
                m_claves[vb::foldKey(p_strkey)] = QPersistentModelIndex(lsv.model()->index(posicion, 0));
        });
    }
    return paso.ok();
}

void clsListView::AlineacionColumna(int32_t p_lngColumna, int32_t p_lngAlineacion) {
    platform::trapShow("Alineacion Columna", [&] {
        QTreeWidget& lsv = vista(m_lsv);
        int c = cabecera(lsv, p_lngColumna);
        // The list keeps its first column left-aligned.
        int32_t codigo = c == 0 ? 0 : p_lngAlineacion;
        Qt::Alignment alineacion = alineacionQt(codigo);
        lsv.headerItem()->setTextAlignment(c, alineacion);
        lsv.headerItem()->setData(c, kRolAlineacion, codigo);
        for (int i = 0; i < lsv.topLevelItemCount(); ++i) lsv.topLevelItem(i)->setTextAlignment(c, alineacion);
    });
}

void clsListView::AnchoColumna(int32_t p_lngColumna, int32_t p_lngAncho) {
    platform::trapShow("Alineacion Columna", [&] {
        QTreeWidget& lsv = vista(m_lsv);
        // The column is not marked as the user's, so AnchosAlContenido may still widen it
        // afterwards.
        ponerAncho(lsv, cabecera(lsv, p_lngColumna), p_lngAncho);
    });
}

bool clsListView::booAgregarColumna(const std::string& p_strTitulo, int32_t p_lngAncho, int32_t p_lngAlineacion,
                                    bool p_booVisible, int32_t p_lngIcono, const std::string& p_strTag) {
    const std::string titulo = "Agregar Columna";
    // The same key goes on the header and on the column's record, and marcarCabeceras uses it to
    // get from one to the other. The counter moves on for hidden columns too, so keys do not
    // repeat within this object.
    std::string clave = "K_" + std::to_string(m_lngContadorClaves++);
    bool ok = true;
    // A hidden column gets no header in the widget, just the record below. That record is what
    // makes booAgregarFila skip its values.
    if (p_booVisible) {
        ok = platform::trapShow(titulo, [&] {
            QTreeWidget& lsv = vista(m_lsv);
            int c = lsv.columnCount();
            lsv.setColumnCount(c + 1);
            QTreeWidgetItem* cabeceras = lsv.headerItem();
            cabeceras->setText(c, qs(p_strTitulo));
            cabeceras->setData(c, kRolClave, qs(clave));
            cabeceras->setData(c, kRolTag, qs(p_strTag));
            cabeceras->setTextAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
            cabeceras->setData(c, kRolAlineacion, 0);
            if (p_lngAlineacion != -1) AlineacionColumna(c + 1, p_lngAlineacion);
            if (p_lngAncho != -1) ponerAncho(lsv, c, p_lngAncho);
            // Read after the width has been set, or left at the widget's default for -1.
            // CargarConfiguracion returns to this value when the stored width is unusable.
            cabeceras->setData(c, kRolAnchoDeclarado, anchoTwips(lsv, c));
            // 0 means no icon. A wrong number raises an error when the column already exists, so
            // the column stays without an icon and the method returns false.
            if (p_lngIcono != 0) {
                if (p_lngIcono < 1 || p_lngIcono > static_cast<int32_t>(m_imagenes.size()))
                    vb::raise(vb::errInvalidCall, platform::text(platform::Txt::ErrSubindice));
                cabeceras->setIcon(c, m_imagenes[static_cast<size_t>(p_lngIcono - 1)].second);
            }
        });
    }
    // The trap stands before the "&& ok" so that it runs even if the header failed; the other way
    // round, the record would be skipped and later values would match the wrong columns.
    ok = platform::trapShow(titulo,
                            [&] {
                                vb::Collection registro = vb::Collection::New();
                                registro.Add(p_strTitulo, "TITULO");
                                registro.Add(p_booVisible, "VISIBLE");
                                registro.Add(clave, "KEY");
                                m_colColumnas.Add(registro, clave);
                            }) &&
         ok;
    return ok;
}

// Translates the header's section into a position from 1. An unknown section has visual index -1,
// gives 0 and is ignored.
void clsListView::ColumnClick(int p_intSeccion) {
    int32_t posicion = 0;
    if (!platform::trapQuiet([&] { posicion = vista(m_lsv).header()->visualIndex(p_intSeccion) + 1; })) return;
    if (posicion > 0) OrdenarPorColumna(posicion, true);
}

// Starting from sort column 0, a click on column 1 reverses the direction, while a click on column
// 3 makes the sort column 2 and keeps the direction. Both are stored even when sorting is off, so
// they apply once booPermitirOrdenar turns it on.
void clsListView::OrdenarPorColumna(int32_t p_lngColumna, bool p_booInvertirOrden) {
    if (p_lngColumna == m_lngColumnaOrden + 1) {
        if (p_booInvertirOrden) m_booDescendente = !m_booDescendente;
    } else if (p_lngColumna >= 1) {
        m_lngColumnaOrden = p_lngColumna - 1;
    }
    if (!m_booOrdenado) return;
    platform::trapIgnore([&] { marcarCabeceras(p_lngColumna, m_booDescendente); });
    platform::trapIgnore([&] { ordenarFilas(); });
}

// Changes the header texts and nothing else: the rows and the stored sort column stay as they are,
// and it works with sorting turned off.
void clsListView::MostrarOrden(int32_t p_lngColumna, bool p_booDescendente) {
    platform::trapIgnore([&] { marcarCabeceras(p_lngColumna, p_booDescendente); });
}

void clsListView::marcarCabeceras(int32_t p_lngColumna, bool p_booDescendente) {
    QTreeWidget& lsv = vista(m_lsv);
    for (int c = 0; c < lsv.columnCount(); ++c) {
        QTreeWidgetItem* cabeceras = lsv.headerItem();
        std::string clave = ss(cabeceras->data(c, kRolClave).toString());
        // The text is rebuilt from the recorded title each time, so marks do not accumulate and
        // the former sort column loses its own. Ascending shows " +" and descending " -".
        std::string texto = vb::CStr(m_colColumnas.Sub(clave)["TITULO"]);
        if (c + 1 == p_lngColumna) texto += p_booDescendente ? " -" : " +";
        cabeceras->setText(c, qs(texto));
    }
}

// Adds the numbers of the selected rows, counted from 1 and in list order, to what the collection
// already holds. The list and the collection are tried once beforehand, so a failure there is
// shown once and not for each row.
bool clsListView::booElementosSeleccionados(vb::Collection& p_colElementos) {
    bool ok = true;
    if (!platform::trapShow("Elementos seleccionados", [&] {
            vista(m_lsv);
            p_colElementos.Count();
        }))
        return false;
    for (int i = 0; i < m_lsv->topLevelItemCount(); ++i) {
        ok = platform::trapShow("Elementos seleccionados",
                                [&] {
                                    if (m_lsv->topLevelItem(i)->isSelected())
                                        p_colElementos.Add(static_cast<int32_t>(i + 1));
                                }) &&
             ok;
    }
    return ok;
}

bool clsListView::booElementosCheckeados(vb::Collection& p_colElementos) {
    const std::string titulo = "Elementos booElementosCheckeados";
    bool ok = true;
    if (!platform::trapShow(titulo, [&] {
            vista(m_lsv);
            p_colElementos.Count();
        }))
        return false;
    for (int i = 0; i < m_lsv->topLevelItemCount(); ++i) {
        ok = platform::trapShow(titulo,
                                [&] {
                                    if (m_lsv->topLevelItem(i)->checkState(0) == Qt::Checked)
                                        p_colElementos.Add(static_cast<int32_t>(i + 1));
                                }) &&
             ok;
    }
    return ok;
}

void clsListView::seleccionar(QTreeWidgetItem* p_fila) {
    QTreeWidget& lsv = vista(m_lsv);
    if (lsv.selectionMode() == QAbstractItemView::SingleSelection) {
        lsv.setCurrentItem(p_fila);  // replaces the selection
        p_fila->setSelected(true);
    } else {
        p_fila->setSelected(true);
        // In multiple selection the current row moves without touching the selection. A plain
        // change of the current item would drop the rows selected before, and SeleccionarTodos,
        // which comes here row by row, would end with just the last one.
        lsv.selectionModel()->setCurrentIndex(lsv.model()->index(lsv.indexOfTopLevelItem(p_fila), 0),
                                              QItemSelectionModel::NoUpdate);
    }
}

void clsListView::SeleccionarTodos() {
    if (!platform::trapShow("Seleccionar Todos", [&] { vista(m_lsv); })) return;
    for (int i = 0; i < m_lsv->topLevelItemCount(); ++i)
        platform::trapShow("Seleccionar Todos", [&] { seleccionar(m_lsv->topLevelItem(i)); });
}

// Sections are numbered by the widget's columns, so hidden ones take no number. The order is
// written when m_booGuardarOrden is set, with the sort column counted from 0 and "1" for
// descending. If the widget no longer exists nothing is written.
void clsListView::GuardarConfiguracion(const std::string& p_strFichero) {
    const std::string fichero = p_strFichero.empty() ? m_strFicheroConfiguracion : p_strFichero;
    const std::string configuracion = strSeccion("Configuracion");
    if (!m_lsv) return;
    if (m_booGuardarOrden) UTL_FINI::EscribirINI(fichero, configuracion, "Sorted", m_booOrdenado ? "S" : "N");
    if (m_booGuardarOrden && m_booOrdenado) {
        UTL_FINI::EscribirINI(fichero, configuracion, "SortKey", std::to_string(m_lngColumnaOrden));
        UTL_FINI::EscribirINI(fichero, configuracion, "SortOrder", m_booDescendente ? "1" : "0");
    }
    UTL_FINI::EscribirINI(fichero, configuracion, "Columnas", std::to_string(m_lsv->columnCount()));
    for (int c = 0; c < m_lsv->columnCount(); ++c) {
        const std::string seccion = strSeccion("Columna" + std::to_string(c + 1));
        UTL_FINI::EscribirINI(fichero, seccion, "Ancho", std::to_string(anchoTwips(*m_lsv, c)));
        // Whether the user set the width: a width fitted to the content is fitted again.
        UTL_FINI::EscribirINI(fichero, seccion, kClaveAnchoFijado,
                              m_lsv->headerItem()->data(c, kRolAnchoFijado).toBool() ? "S" : "N");
    }
}

void clsListView::CargarConfiguracion(const std::string& p_strFichero) {
    const std::string fichero = p_strFichero.empty() ? m_strFicheroConfiguracion : p_strFichero;
    const std::string configuracion = strSeccion("Configuracion");
    platform::trapIgnore([&] {
        // A missing or empty file leaves the widths alone. The return leaves just this step; the
        // reading of the order below still runs.
        if (!platform::isFile(fichero) || platform::fileLength(fichero) == 0) return;
        QTreeWidget& lsv = vista(m_lsv);
        for (int c = 0; c < lsv.columnCount(); ++c) {
            const int32_t ancho = anchoGuardado(
                UTL_FINI::strLeerINI(fichero, strSeccion("Columna" + std::to_string(c + 1)), "Ancho", ""));
            // A width the screen cannot show leaves the column the width its list gives it.
            if (ancho == 0) {
                const QVariant declarado = lsv.headerItem()->data(c, kRolAnchoDeclarado);
                if (declarado.isValid()) ponerAncho(lsv, c, declarado.toInt());
                continue;
            }
            ponerAncho(lsv, c, ancho);
            const std::string fijado =
                UTL_FINI::strLeerINI(fichero, strSeccion("Columna" + std::to_string(c + 1)), kClaveAnchoFijado, "S");
            // A file without this entry reads as "S", so a stored width with no mark is treated as
            // the user's and is not fitted again.
            lsv.headerItem()->setData(c, kRolAnchoFijado, vb::trimKey(fijado) != "N");
        }
    });
    if (!m_booGuardarOrden || vb::trimKey(UTL_FINI::strLeerINI(fichero, configuracion, "Sorted", "N")) != "S") return;
    if (!m_booOrdenado) m_booOrdenado = true;
    // The direction is read before the column because OrdenarPorColumna sorts with it. Numbers
    // other than 0 and 1 keep the present direction.
    platform::trapIgnore([&] {
        std::string orden = UTL_FINI::strLeerINI(fichero, configuracion, "SortOrder", "");
        int32_t direccion = vb::CLng(vb::Variant(orden));
        if (direccion == 0 || direccion == 1) m_booDescendente = direccion == 1;
    });
    platform::trapIgnore([&] {
        double clave = vb::Val(UTL_FINI::strLeerINI(fichero, configuracion, "SortKey", ""));
        // The file counts columns from 0 and the method from 1, so a stored 2 is passed as 3 and
        // becomes sort column 2 again. Passing false matters when that column is already the
        // current one: otherwise loading would reverse the direction just read.
        OrdenarPorColumna(vb::CLng(vb::Variant(clave + 1)), false);
    });
}

// Widens columns and does not narrow them. At 100 pixels, contents that need 120 give 128, while
// contents that need 60 leave 100. Hidden columns, those of width 0 and those the user set are
// left out. A widened column no longer matches its stored twips, so anchoTwips then goes by its
// pixels.
void clsListView::AnchosAlContenido() {
    if (!m_lsv) return;
    for (int c = 0; c < m_lsv->columnCount(); ++c) {
        const int ancho = m_lsv->columnWidth(c);
        if (m_lsv->isColumnHidden(c) || ancho == 0 || m_lsv->headerItem()->data(c, kRolAnchoFijado).toBool()) continue;
        // The widest value keeps a few pixels clear of the column's edges.
        m_lsv->resizeColumnToContents(c);
        m_lsv->setColumnWidth(c, std::max(ancho, m_lsv->columnWidth(c) + 8));
    }
}

// Tells how many pixels the visible columns exceed the view by: columns adding up to 500 in a view
// of 420 give 80, and columns that fit give 0.
int clsListView::AnchoQueFalta() const {
    if (!m_lsv) return 0;
    int total = 0;
    for (int c = 0; c < m_lsv->columnCount(); ++c)
        if (!m_lsv->isColumnHidden(c)) total += m_lsv->columnWidth(c);
    return std::max(0, total - m_lsv->viewport()->width());
}

// The headers and the column records stay, so rows can be added again at once.
void clsListView::Clear() {
    m_claves.clear();
    if (m_lsv) m_lsv->clear();
}

// The range check for the methods that take a row number: counted from 1, and null for a number
// outside the list or when there is no list.
QTreeWidgetItem* clsListView::Fila(int32_t p_lngFila) const {
    if (!m_lsv || p_lngFila < 1 || p_lngFila > m_lsv->topLevelItemCount()) return nullptr;
    return m_lsv->topLevelItem(p_lngFila - 1);
}

void clsListView::SeleccionarFila(int32_t p_lngFila) {
    platform::trapIgnore([&] {
        QTreeWidgetItem* fila = Fila(p_lngFila);
        if (!fila) vb::raise(vb::errInvalidCall);
        seleccionar(fila);
        m_lsv->scrollToItem(fila);
    });
}

int32_t clsListView::lngFilaPorKey(const std::string& p_strkey) const {
    if (!m_lsv || p_strkey.empty()) return 0;
    auto encontrada = m_claves.find(vb::foldKey(p_strkey));
    // The persistent index keeps up with sorting and turns invalid when its row is removed, so a
    // stale key gives 0 and not another row's number.
    if (encontrada == m_claves.end() || !encontrada->second.isValid()) return 0;
    return encontrada->second.row() + 1;
}

std::string clsListView::strKeyFila(int32_t p_lngFila) const {
    QTreeWidgetItem* fila = Fila(p_lngFila);
    return fila ? ss(fila->data(0, kRolClave).toString()) : std::string();
}

std::string clsListView::strTagFila(int32_t p_lngFila) const {
    QTreeWidgetItem* fila = Fila(p_lngFila);
    return fila ? ss(fila->data(0, kRolTag).toString()) : std::string();
}

void clsListView::SeleccionarFilaPorKey(const std::string& p_strkey, bool p_booSeleccionarSiempreAlgo) {
    std::string clave = vb::trimKey(p_strkey);
    int32_t fila = clave.empty() ? 0 : lngFilaPorKey(clave);
    if (fila > 0)
        SeleccionarFila(fila);
    else if (p_booSeleccionarSiempreAlgo && lngElementos() > 0)
        SeleccionarFila(1);
}

// In a multiple selection the current row can be one that is not selected. It is preferred when
// selected; otherwise the first selected row counts, and 0 means that none is.
int32_t clsListView::lngFilaActual() const {
    if (!m_lsv) return 0;
    QTreeWidgetItem* actual = m_lsv->currentItem();
    if (actual && actual->isSelected()) return m_lsv->indexOfTopLevelItem(actual) + 1;
    for (int i = 0; i < m_lsv->topLevelItemCount(); ++i)
        if (m_lsv->topLevelItem(i)->isSelected()) return i + 1;
    return 0;
}

std::string clsListView::strKeyElementoSeleccionado() const { return strKeyFila(lngFilaActual()); }

// Returns the topmost selected row, which can differ from lngFilaActual: with rows 2 and 5
// selected and 5 current, this gives 2 and the other gives 5.
int32_t clsListView::lngElementoSeleccionado() {
    if (!m_lsv) return 0;
    vb::Collection seleccionadas = vb::Collection::New();
    booElementosSeleccionados(seleccionadas);
    return seleccionadas.Count() > 0 ? seleccionadas[1].asLong() : 0;
}

int32_t clsListView::lngElementos() const { return m_lsv ? m_lsv->topLevelItemCount() : 0; }

// To be asked before the deletion, as the number refers to the list with the row still in it. Of
// five rows, row 3 gives 4 and row 5 gives 4. After deleting row 3 that row has become number 3,
// which is why strSigKey_AlBorrar returns its key instead.
int32_t clsListView::lngSigSel_AlBorrar() {
    int32_t n = lngElementos();
    int32_t s = lngFilaActual();
    if (n < 2 || s == 0) return 0;
    return s < n ? s + 1 : s - 1;
}

std::string clsListView::strSigKey_AlBorrar() { return strKeyFila(lngSigSel_AlBorrar()); }

// ---- Printing the list as text ----

void clsListView::Imprimir(const std::string& p_strTitulo, const vb::Collection& p_colAnchos, int32_t p_lngOrientacion,
                           const std::string& p_strFont, int32_t p_lngTama, const vb::Collection& p_colTitulos,
                           const std::string& p_strFichero) {
    const std::string titulo = "Imprimir";
    platform::ui::ScopedHourglass reloj;

    // Steps that must run through before anything is written.
    vb::Collection anchos = p_colAnchos;
    const bool impresora = p_strFichero.empty();
    std::shared_ptr<platform::LinePrinter> printer;
    platform::TextFileWriter fichero;
    bool preparado = platform::trapShow(titulo, [&] {
        QTreeWidget& lsv = vista(m_lsv);
        // Without widths from the caller, each header's tag is read as its width in characters. A
        // tag that holds no number gives 0, and the column is then left out of the listing.
        if (anchos.isNothing()) {
            anchos = vb::Collection::New();
            for (int c = 0; c < lsv.columnCount(); ++c)
                anchos.Add(vb::Val(ss(lsv.headerItem()->data(c, kRolTag).toString())));
        }
        if (impresora) {
            printer = platform::linePrinter();
        } else if (!fichero.open(p_strFichero)) {
            std::string carpeta = platform::nativePath(p_strFichero);
            size_t barra = carpeta.rfind('/');
            carpeta = barra == std::string::npos ? "." : carpeta.substr(0, barra + 1);
            // The cause is worked out from the folder: if it exists, the file itself could not be
            // opened; if not, the path is wrong. A name without a slash refers to the current
            // folder.
            vb::raise(platform::isFolder(carpeta) ? vb::errPathFileAccess : vb::errPathNotFound);
        }
    });
    if (!preparado) return;
    QTreeWidget& lsv = *m_lsv;

    platform::PrintFont letra{p_strFont, p_lngTama, false};
    if (impresora) {
        platform::trapShow(titulo, [&] {
            if (p_lngOrientacion != 1 && p_lngOrientacion != 2)
                vb::raise(vb::errInvalidCall, platform::text(platform::Txt::ErrValorPropiedad));
            printer->setOrientation(static_cast<platform::Orientation>(p_lngOrientacion));
        });
        platform::trapShow(titulo, [&] {
            printer->setJobName(p_strTitulo);
            printer->setFont(letra);
        });
    }

    // The width of a column in characters; false (after the box) when there is none for it.
    auto ancho = [&](int columna, double& w) {
        return platform::trapShow(titulo, [&] { w = vb::CDbl(anchos.Item(columna + 1)); });
    };
    // Cuts or pads a text to its column and adds one space as separator. Headers and cells both go
    // through here, with the same widths, which keeps them lined up.
    auto ajustar = [](const QString& texto, int16_t codigo, double w) {
        return UTL_STR::strAjustarTexto(ss(texto), codigo, vb::CLng(vb::Variant(w))) + " ";
    };
    // Maps the list's alignment to the codes strAjustarTexto takes: right to 10, centre to 12, and
    // left or a cell beyond the last header to 11.
    auto codigoAlineacion = [&](int columna) -> int16_t {
        if (columna >= lsv.columnCount()) return 11;
        switch (lsv.headerItem()->data(columna, kRolAlineacion).toInt()) {
        case 1: return 10;
        case 2: return 12;
        default: return 11;
        }
    };

    UTL_IMP::Listado listado;
    for (int c = 0; c < lsv.columnCount(); ++c) {
        double w = 0;
        // Columns without a positive width are left out here and, by the same test, in the rows
        // below; the two tests have to stay equal or the cells would shift under the headers.
        if (ancho(c, w) && w > 0) listado.cabecera += ajustar(lsv.headerItem()->text(c), 11, w);
    }
    listado.sangria = std::string(5, ' ');
    listado.numerada = false;
    listado.margenDerecho = true;
    listado.cierre = true;
    listado.salida = [&](bool, const std::string& texto) {
        if (impresora)
            printer->printLine(texto);
        else
            fichero.writeLine(texto);
    };
    auto negrita = [&](bool on) {
        platform::trapShow(titulo, [&] {
            // Copies letra at the time of the call, so the heading uses the size reduced further
            // down and not the one first asked for.
            platform::PrintFont f = letra;
            f.bold = on;
            printer->setFont(f);
        });
    };
    listado.titulo = [&](const std::string& regla) {
        listado.salida(false, "");
        if (impresora) negrita(true);
        if (!p_colTitulos.isNothing())
            for (const auto& entrada : p_colTitulos)
                listado.salida(false, std::string(10, ' ') + vb::CStr(entrada.value));
        // Taken once for both lines, so the date and the time belong to the same moment even
        // around midnight.
        vb::Date ahora = platform::Now();
        auto etiqueta = [&](const std::string& p_strEtiqueta) {
            return std::string(10, ' ') + UTL_STR::strAjustarTexto(p_strEtiqueta, 11, m_lngAnchoEtiquetas) + ": ";
        };
        listado.salida(false, etiqueta("Listado") + p_strTitulo);
        listado.salida(false, etiqueta("Fecha") + vb::Format(ahora, "dd/mm/yyyy"));
        listado.salida(false, etiqueta("Hora") + vb::Format(ahora, "hh:mm:ss"));
        if (impresora) negrita(false);
        listado.salida(false, "");
        listado.salida(false, regla);
    };

    // A line that the printer refuses ends the listing: what follows would not line up.
    bool escrito = platform::trapShow(titulo, [&] {
        for (int i = 0; i < lsv.topLevelItemCount(); ++i) {
            QTreeWidgetItem* fila = lsv.topLevelItem(i);
            std::string texto;
            for (int c = 0; c < std::max(fila->columnCount(), 1); ++c) {
                double w = 0;
                if (ancho(c, w) && w > 0) texto += ajustar(fila->text(c), codigoAlineacion(c), w);
            }
            listado.filas.emplace_back(std::move(texto));
        }
        // A listing too wide for the page prints smaller.
        if (impresora) {
            // The size is worked out from the finished rows, so it has to follow the loop, and it
            // is set before ImprimirListado writes the first line. A listing to a file keeps
            // p_lngTama.
            letra.points = UTL_IMP::lngTamanoQueCabe(listado, p_lngTama);
            printer->setFont(letra);
        }
        int32_t tama = letra.points;
        UTL_IMP::ImprimirListado(listado, tama);
    });

    if (impresora) {
        // A refused listing is still ended, so that the next one starts a document of its own.
        if (escrito)
            platform::trapShow(titulo, [&] { printer->endDoc(); });
        else
            platform::trapIgnore([&] { printer->endDoc(); });
    } else if (escrito) {
        // The file is written whole on close, or left as it was.
        if (!fichero.close()) {
            platform::trapShow(titulo, [] { vb::raise(vb::errPathFileAccess); });
        } else if (fichero.lossy()) {
            platform::MsgBox(platform::text(platform::Txt::CaracteresSustituidos), platform::Buttons::OK,
                             platform::Icon::Information, titulo);
        }
    }
}

}  // namespace common
