/*
 * Builds the sort window, fills its two lists and turns the chosen rows back into a stored order.
 * The constructor only lays out and connects the widgets; captions and rows arrive when the first
 * show calls Cargar, so the language and the collections have to be set before that. Cargar pairs
 * the label of each orderable column with its database field in m_colRegistrosCampo, which lets a
 * row carry nothing but a label and a mark. Buttons and drops move a field by creating a row in
 * one list and deleting it from the other. Accepting walks lvOrden from top to bottom, looks up
 * the field behind each label and refills m_colOrden.
 */
#include "main/list/ui/frmListaOrdenar.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <vector>

#include "main/list/TextosLista.h"
#include "main/list/clsControlLista.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/TeclaDeDibujo.h"
#include "platform/ui/Twips.h"

namespace list {

namespace {

using platform::ui::twipsToPixels;

QString qs(const std::string& s) { return QString::fromStdString(s); }

void geometria(QWidget* w, int32_t l, int32_t t, int32_t an, int32_t al) {
    platform::ui::colocarTwips(w, l, t, an, al);
}

// Item data role that holds a row's direction mark; it lies above Qt::UserRole, so it cannot
// collide with the roles Qt itself uses for text and icon.
constexpr int kRolMarca = Qt::UserRole + 1;

// A row of either list; the available fields sort by label without regard to letter case.
class Fila : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& otra) const override {
        return text(0).compare(otra.text(0), Qt::CaseInsensitive) < 0;
    }
};

// A list whose rows are dragged as their text and that hands drops and presses to the window.
class ListaArrastre : public QTreeWidget {
public:
    explicit ListaArrastre(QWidget* padre) : QTreeWidget(padre) {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        // A copy action keeps Qt from removing the dragged rows from the source list when the drag
        // ends; the window's drop handlers delete the source row themselves.
        setDefaultDropAction(Qt::CopyAction);
    }
    // Receives the dropped text and the row under the pointer, null when the drop falls below the
    // last row. Both callbacks may stay empty and are tested before use.
    std::function<void(const std::string&, QTreeWidgetItem*)> alSoltar;
    std::function<void(Qt::MouseButton)> alPulsar;

protected:
    QStringList mimeTypes() const override { return {"text/plain"}; }
    // Only one label travels, even when several rows are selected: the current row if it is
    // selected, otherwise the first of those dragged. Without a row the data has no text, and the
    // drag and drop handlers below then refuse it. Qt takes ownership of the returned object.
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& filas) const override {
        auto* datos = new QMimeData;
        QTreeWidgetItem* f = currentItem() && currentItem()->isSelected() ? currentItem()
                             : filas.isEmpty()                            ? nullptr
                                                                          : filas.first();
        if (f) datos->setText(f->text(0));
        return datos;
    }
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (e->mimeData()->hasText()) e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* e) override {
        if (e->mimeData()->hasText()) e->acceptProposedAction();
    }
    // The base handler is deliberately not called, as it would insert a row of its own beside the
    // one the window's handler creates.
    void dropEvent(QDropEvent* e) override {
        if (!e->mimeData()->hasText()) return;
        e->setDropAction(Qt::CopyAction);
        e->accept();
        std::string t = e->mimeData()->text().toStdString();
        QTreeWidgetItem* destino = itemAt(e->position().toPoint());
        if (alSoltar) platform::trapIgnore([&] { alSoltar(t, destino); });
    }
    void mousePressEvent(QMouseEvent* e) override {
        // The base class goes first so that the selection already reflects this press when
        // alPulsar runs; the right button's handler works on the selected rows.
        QTreeWidget::mousePressEvent(e);
        if (alPulsar) platform::trapIgnore([&] { alPulsar(e->button()); });
    }
};

// ImgLst: 1 ascending mark, 2 descending mark, 3 header of a descending sort, 4 of an ascending.
QIcon imagen(int n) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tinta(30, 30, 30);
    // The numbers 1 and 2 equal Ascendente and Descendente, so PonerMarca passes a mark straight
    // in as the picture number.
    bool arriba = n == 1 || n == 4;
    if (n <= 2) {
        p.setPen(QPen(tinta, 1));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(tinta, 1.6));
        p.drawLine(QPointF(8, 4), QPointF(8, 12));
        // Y grows downwards. Picture 1 has its tip at y 4 with the barbs starting at 7.5, picture
        // 2 its tip at 12 with the barbs at 8.5; the shaft from 4 to 12 serves both.
        double punta = arriba ? 4 : 12, base = arriba ? 7.5 : 8.5;
        p.drawLine(QPointF(5, base), QPointF(8, punta));
        p.drawLine(QPointF(11, base), QPointF(8, punta));
    } else {
        QPainterPath t;
        t.moveTo(4, arriba ? 11 : 5);
        t.lineTo(12, arriba ? 11 : 5);
        t.lineTo(8, arriba ? 5 : 11);
        t.closeSubpath();
        p.fillPath(t, QColor(110, 110, 110));
    }
    return QIcon(pm);
}

// The arrow buttons' pictures: one or two chevrons pointing right or left.
QIcon chevrones(bool derecha, bool dobles) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 30), 2));
    // x is the chevron's left edge and the shape is 4 wide. Pointing right with x = 3 it runs
    // (3,3), (7,8), (3,13); pointing left the tip is at 3 and the open ends at 7. A pair starts at
    // 3 and 9, a single one at 6, which centres either in the 16 pixels.
    auto chevron = [&](double x) {
        double punta = derecha ? x + 4 : x, base = derecha ? x : x + 4;
        p.drawLine(QPointF(base, 3), QPointF(punta, 8));
        p.drawLine(QPointF(punta, 8), QPointF(base, 13));
    };
    if (dobles) {
        chevron(3);
        chevron(9);
    } else {
        chevron(6);
    }
    return QIcon(pm);
}

}  // namespace

frmListaOrdenar::frmListaOrdenar(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("frmListaOrdenar");
    setModal(true);
    setFixedSize(twipsToPixels(7575), twipsToPixels(3630));
    QFont letra("Liberation Sans");
    letra.setPointSize(8);
    setFont(letra);
    m_fra = new QFrame(this);
    m_fra->setObjectName("fra");
    m_fra->setFrameShape(QFrame::Box);
    m_fra->setFrameShadow(QFrame::Sunken);
    geometria(m_fra, -15, -15, 6240, 3630);
    QFont negrita = letra;
    negrita.setBold(true);
    const int32_t izquierdaEtiqueta[2] = {150, 3390}, anchoEtiqueta[2] = {2685, 2730};
    for (int i = 0; i < 2; ++i) {
        m_lblOrdenar[i] = new QLabel(m_fra);
        m_lblOrdenar[i]->setFont(negrita);
        m_lblOrdenar[i]->setWordWrap(true);
        m_lblOrdenar[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        geometria(m_lblOrdenar[i], izquierdaEtiqueta[i], 165, anchoEtiqueta[i], 435);
    }
    auto* campos = new ListaArrastre(m_fra);
    auto* orden = new ListaArrastre(m_fra);
    m_lvCampos = campos;
    m_lvOrden = orden;
    m_lvCampos->setObjectName("lvCampos");
    m_lvOrden->setObjectName("lvOrden");
    geometria(m_lvCampos, 150, 615, 2685, 2880);
    geometria(m_lvOrden, 3390, 615, 2730, 2880);
    for (QTreeWidget* l : {m_lvCampos, m_lvOrden}) {
        l->setColumnCount(1);
        l->setRootIsDecorated(false);
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        // The one column as wide as the list, with no scrolling sideways.
        l->header()->setStretchLastSection(true);
        // The header emits sectionClicked only while its sections are clickable. Qt's automatic
        // sorting is never turned on, so lvOrden keeps the order the user gives it and lvCampos
        // has to be sorted by OrdenarCampos.
        l->header()->setSectionsClickable(true);
        l->setIconSize(QSize(16, 16));
    }
    // The slots run inside trapIgnore because Qt does not support exceptions that leave a slot and
    // pass through its event loop.
    connect(m_lvCampos->header(), &QHeaderView::sectionClicked, this,
            [this] { platform::trapIgnore([&] { lvCampos_ColumnClick(); }); });
    connect(m_lvOrden, &QTreeWidget::itemDoubleClicked, this,
            [this] { platform::trapIgnore([&] { lvOrden_DblClick(); }); });
    // The target row is dropped here, since the position in lvCampos follows from its sort and not
    // from where the user lets go.
    campos->alSoltar = [this](const std::string& t, QTreeWidgetItem*) { SoltarEnCampos(t); };
    orden->alSoltar = [this](const std::string& t, QTreeWidgetItem* destino) { SoltarEnOrden(t, destino); };
    // A press in one list clears the selection of the other, so the user never has rows selected
    // on both sides. The right button's menu comes after this clearing.
    campos->alPulsar = [this](Qt::MouseButton) {
        if (booHaySeleccion(m_lvOrden)) EliminarSeleccion(m_lvOrden);
    };
    orden->alPulsar = [this](Qt::MouseButton boton) {
        if (booHaySeleccion(m_lvCampos)) EliminarSeleccion(m_lvCampos);
        if (boton == Qt::RightButton) lvOrden_BotonDerecho();
    };
    const int32_t arribaFlecha[4] = {1245, 1650, 2055, 2460};
    const char* nombres[4] = {"cmdOrden0", "cmdOrden1", "cmdOrden2", "cmdOrden3"};
    for (int i = 0; i < 4; ++i) {
        m_cmdOrden[i] = new QPushButton(m_fra);
        m_cmdOrden[i]->setObjectName(nombres[i]);
        // Index 0 shows a double chevron to the right, 1 a single one to the right, 2 a single one
        // to the left and 3 a double one to the left, matching the cases of cmdOrden_Click.
        m_cmdOrden[i]->setIcon(chevrones(i < 2, i == 0 || i == 3));
        m_cmdOrden[i]->setIconSize(QSize(16, 16));
        m_cmdOrden[i]->setAutoDefault(false);
        geometria(m_cmdOrden[i], 2910, arribaFlecha[i], 405, 330);
        connect(m_cmdOrden[i], &QPushButton::clicked, this, [this, i] { cmdOrden_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        m_cmdOrdenar[i] = new QPushButton(this);
        m_cmdOrdenar[i]->setObjectName(i == 0 ? "cmdOrdenar0" : "cmdOrdenar1");
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one of them. With this off here and on the arrows, Enter does not accept the
        // window by accident.
        m_cmdOrdenar[i]->setAutoDefault(false);
        geometria(m_cmdOrdenar[i], 6360, i == 0 ? 120 : 555, 1155, 375);
        connect(m_cmdOrdenar[i], &QPushButton::clicked, this, [this, i] { cmdOrdenar_Click(i); });
    }
    QWidget* orden_tab[] = {m_lvCampos,    m_cmdOrden[0], m_cmdOrden[1],   m_cmdOrden[2],
                            m_cmdOrden[3], m_lvOrden,     m_cmdOrdenar[0], m_cmdOrdenar[1]};
    // Links neighbouring pairs, so the loop stops one short of the end: eight widgets give seven
    // links.
    for (size_t i = 0; i + 1 < std::size(orden_tab); ++i) setTabOrder(orden_tab[i], orden_tab[i + 1]);
    m_mnuOrden = new QMenu(this);
    m_mnuOrden->setObjectName("mnuOrden");
    // The default way to ask for a direction. exec returns null when the menu is closed without a
    // choice, reported as 0; otherwise the number is the one Cargar stored in the action, which
    // must stay equal to the Marca values.
    m_fnMenu = [](QMenu& menu) -> int16_t {
        QAction* elegida = menu.exec(QCursor::pos());
        if (!elegida) return 0;
        return static_cast<int16_t>(elegida->data().toInt());
    };
}

// Nothing is freed by hand: the widgets and the menu have this window or its frame as ancestor,
// and Qt deletes children with their parent.
frmListaOrdenar::~frmListaOrdenar() = default;

// The language is an offset added to the text's number: with m_intIdioma 0, id 110 asks for text
// 110 itself.
std::string frmListaOrdenar::texto(int32_t p_lngId) const { return strTextoLista(p_lngId + m_intIdioma); }

void frmListaOrdenar::showEvent(QShowEvent* event) {
    // Loading happens once, before the base class handles the event, so a window that is hidden
    // and shown again keeps the rows as the user left them.
    if (!m_booCargada) Cargar();
    QDialog::showEvent(event);
}

void frmListaOrdenar::Cargar() {
    // Raised before any work because the load appends rows: a later show must not run it a second
    // time, not even after a step that failed.
    m_booCargada = true;
    platform::TrapSteps paso("Carga de Pantalla");
    paso([&] { platform::ui::centrarEnPantalla(this, twipsToPixels(150)); });
    paso([&] {
        setWindowTitle(qs(texto(110)));
        m_cmdOrdenar[0]->setText(qs(texto(108)));
        m_cmdOrdenar[1]->setText(qs(texto(109)));
        m_lblOrdenar[0]->setText(qs(texto(111)));
        m_lblOrdenar[1]->setText(qs(texto(112)));
        m_mnuOrden->clear();
        // The data values are what m_fnMenu returns, 1 for Ascendente and 2 for Descendente.
        m_mnuOrden->addAction(qs(texto(114)))->setData(1);
        m_mnuOrden->addSeparator();
        m_mnuOrden->addAction(qs(texto(115)))->setData(2);
        // The arrows' keys: add all, add the chosen, take the chosen away, take all away.
        const bool eus = m_intIdioma != 0;
        using platform::Txt;
        const std::string nombres[4] = {platform::textIn(eus, Txt::ListaOrdenarAnadirTodos),
                                        platform::textIn(eus, Txt::ListaOrdenarAnadirElegidos),
                                        platform::textIn(eus, Txt::ListaOrdenarQuitarElegidos),
                                        platform::textIn(eus, Txt::ListaOrdenarQuitarTodos)};
        // One pair of keys for each arrow, indexed by the bool eus: false picks the first letter,
        // true the second. The row order must follow the button indexes.
        const char teclas[4][2] = {{'t', 'g'}, {'d', 'e'}, {'q', 'k'}, {'o', 'z'}};
        for (int i = 0; i < 4; ++i) platform::ui::teclaDeDibujo(*m_cmdOrden[i], qs(nombres[i]), teclas[i][eus]);
    });
    paso([&] {
        for (QTreeWidget* l : {m_lvCampos, m_lvOrden}) l->headerItem()->setText(0, qs(texto(113)));
        m_booCamposAscendente = true;
        m_lvCampos->headerItem()->setIcon(0, imagen(4));
    });
    // Registers the orderable columns. Without an established order their labels also go straight
    // into lvCampos; with one, the rows wait until the order has been read, because only then is
    // it known which fields remain on the left.
    for (const auto& e : m_colDefinicion) {
        auto col = e.value.as<clsControlLista>();
        const std::string etiqueta = col->strEtiqueta();
        if (!booCampoOrdenable(etiqueta)) continue;
        paso([&] {
            if (!m_booOrdenEstablecido && !etiqueta.empty()) AgregarCampo(etiqueta);
        });
        paso([&] {
            // Filled in both cases, since accepting needs it to get from a row's label back to
            // CAMPO_BD.
            vb::Collection registro = vb::Collection::New();
            registro.Add(etiqueta, "DESCRIPCION");
            registro.Add(col->strOrigenDato(), "CAMPO_BD");
            m_colRegistrosCampo.Add(registro, etiqueta);
        });
    }
    if (!m_booOrdenEstablecido) return;
    // The stored order names database fields, so each entry is looked up by CAMPO_BD and shown
    // under its label. An entry whose field is not among the registered columns gets no row. Entry
    // order becomes row order, and a TIPO_ORDEN other than ASC or DESC yields a row without a
    // mark.
    for (const auto& e : m_colOrden) {
        paso([&] {
            vb::Collection entrada = vb::Collection::from(e.value);
            const std::string campo = vb::CStr(entrada.Item("CAMPO"));
            const std::string tipo = vb::CStr(entrada.Item("TIPO_ORDEN"));
            for (const auto& r : m_colRegistrosCampo) {
                vb::Collection registro = vb::Collection::from(r.value);
                if (vb::CStr(registro.Item("CAMPO_BD")) != campo) continue;
                std::string descripcion = vb::CStr(registro.Item("DESCRIPCION"));
                if (!descripcion.empty())
                    AgregarOrden(descripcion, tipo == "ASC" ? Ascendente : tipo == "DESC" ? Descendente : SinMarca);
                break;
            }
        });
    }
    // Has to follow the loop above: a field counts as available when its label is not in lvOrden.
    paso([&] {
        for (const auto& r : m_colRegistrosCampo) {
            std::string descripcion = vb::CStr(vb::Collection::from(r.value).Item("DESCRIPCION"));
            if (!descripcion.empty() && !filaPorTexto(m_lvOrden, descripcion)) AgregarCampo(descripcion);
        }
    });
}

// ---- helpers -------------------------------------------------------------------------------------

bool frmListaOrdenar::booCampoOrdenable(const std::string& p_strEtiqueta) {
    // Starts as false and changes only on an exact match of the label, so an empty collection, or
    // an error before a match, leaves the column out. The return further down ends just the
    // lambda.
    bool ordenable = false;
    platform::trapShow("Campo Ordenable", [&] {
        for (const auto& e : m_colCamposOrdenables)
            if (vb::CStr(e.value) == p_strEtiqueta) {
                ordenable = true;
                return;
            }
    });
    return ordenable;
}

bool frmListaOrdenar::booHaySeleccion(QTreeWidget* p_lista) { return !p_lista->selectedItems().isEmpty(); }

// Only unselects; the rows stay in the list. selectedItems returns a list of its own, so changing
// the selection while looping does not disturb the iteration.
void frmListaOrdenar::EliminarSeleccion(QTreeWidget* p_lista) {
    for (QTreeWidgetItem* f : p_lista->selectedItems()) f->setSelected(false);
}

// Gives the first row whose label is equal, letter case included, or null. The drop handlers rely
// on the null to tell which list a text belongs to.
QTreeWidgetItem* frmListaOrdenar::filaPorTexto(QTreeWidget* p_lista, const std::string& p_strTexto) {
    const QString buscado = qs(p_strTexto);
    for (int i = 0; i < p_lista->topLevelItemCount(); ++i)
        if (p_lista->topLevelItem(i)->text(0) == buscado) return p_lista->topLevelItem(i);
    return nullptr;
}

void frmListaOrdenar::AgregarCampo(const std::string& p_strTexto) {
    // Constructing the item with the list as parent appends it and makes the list its owner. The
    // new row lands at the end, hence the sort that follows.
    new Fila(m_lvCampos, QStringList{qs(p_strTexto)});
    OrdenarCampos();
}

void frmListaOrdenar::AgregarOrden(const std::string& p_strTexto, int16_t p_intMarca) {
    PonerMarca(new Fila(m_lvOrden, QStringList{qs(p_strTexto)}), p_intMarca);
}

void frmListaOrdenar::PonerMarca(QTreeWidgetItem* p_fila, int16_t p_intMarca) {
    // The mark is kept twice: as data, which Marca reads and the logic relies on, and as an icon,
    // which is only for show. Going through this method keeps the two in step.
    p_fila->setData(0, kRolMarca, static_cast<int>(p_intMarca));
    p_fila->setIcon(0, p_intMarca == SinMarca ? QIcon() : imagen(p_intMarca));
}

int16_t frmListaOrdenar::Marca(const QTreeWidgetItem* p_fila) {
    // A row whose mark was never set gives an invalid value, which toInt turns into 0, the same as
    // SinMarca.
    return static_cast<int16_t>(p_fila->data(0, kRolMarca).toInt());
}

void frmListaOrdenar::OrdenarCampos() {
    m_lvCampos->sortItems(0, m_booCamposAscendente ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Asks for a direction and tells whether there is one to use. Closing the menu does not cancel
// once a direction has been chosen before: m_intSentidoElegido keeps its last value and the result
// is still true. For example, after an earlier choice of 2, a closed menu returns true and the
// rows become descending. False comes only while nothing has been chosen yet.
bool frmListaOrdenar::booElegirSentido() {
    int16_t elegido = 0;
    platform::trapIgnore([&] { elegido = m_fnMenu ? m_fnMenu(*m_mnuOrden) : 0; });
    if (elegido == Ascendente || elegido == Descendente) m_intSentidoElegido = elegido;
    return m_intSentidoElegido >= 1;
}

// ---- the user's actions --------------------------------------------------------------------------

void frmListaOrdenar::cmdOrden_Click(int p_intIndex) {
    // Each case checks that there is something to move before it opens the menu. Rows are copied
    // to the other list first and removed afterwards. Fields entering the order are appended in
    // the sequence lvCampos shows them, so its present sort decides their rank.
    platform::trapIgnore([&] {
        switch (p_intIndex) {
        case 0:
            if (m_lvCampos->topLevelItemCount() == 0 || !booElegirSentido()) break;
            for (int i = 0; i < m_lvCampos->topLevelItemCount(); ++i)
                AgregarOrden(m_lvCampos->topLevelItem(i)->text(0).toStdString(), m_intSentidoElegido);
            m_lvCampos->clear();
            break;
        case 1:
            if (!booHaySeleccion(m_lvCampos) || !booElegirSentido()) break;
            for (int i = 0; i < m_lvCampos->topLevelItemCount();) {
                QTreeWidgetItem* f = m_lvCampos->topLevelItem(i);
                if (!f->isSelected()) {
                    ++i;
                    continue;
                }
                AgregarOrden(f->text(0).toStdString(), m_intSentidoElegido);
                // Deleting an item takes it out of its list, so i stays put and now points at the
                // next row. With A and B selected in A, B, C: A goes at 0, B slides to 0 and goes
                // too, then C is skipped and the loop ends.
                delete f;
            }
            break;
        case 2:
            if (!booHaySeleccion(m_lvOrden)) break;
            for (int i = 0; i < m_lvOrden->topLevelItemCount();) {
                QTreeWidgetItem* f = m_lvOrden->topLevelItem(i);
                if (!f->isSelected()) {
                    ++i;
                    continue;
                }
                // No direction is asked on the way back; the new row has no mark, and AgregarCampo
                // sorts it into place.
                AgregarCampo(f->text(0).toStdString());
                delete f;
            }
            break;
        case 3:
            if (m_lvOrden->topLevelItemCount() == 0) break;
            for (int i = 0; i < m_lvOrden->topLevelItemCount(); ++i)
                AgregarCampo(m_lvOrden->topLevelItem(i)->text(0).toStdString());
            m_lvOrden->clear();
            break;
        }
    });
    // Runs after every case, including those that left early, so a click on an arrow always ends
    // by trying to clear both selections.
    platform::trapShow("Eliminar Seleccion", [&] {
        EliminarSeleccion(m_lvCampos);
        EliminarSeleccion(m_lvOrden);
    });
}

void frmListaOrdenar::lvCampos_ColumnClick() {
    // The flag changes before the sort that reads it. The header then shows picture 4 for
    // ascending and 3 for descending.
    m_booCamposAscendente = !m_booCamposAscendente;
    OrdenarCampos();
    m_lvCampos->headerItem()->setIcon(0, imagen(m_booCamposAscendente ? 4 : 3));
}

void frmListaOrdenar::lvOrden_DblClick() {
    for (QTreeWidgetItem* f : m_lvOrden->selectedItems()) {
        int16_t m = Marca(f);
        // A row without a mark keeps none here; it can get one through the right button's menu,
        // which sets the chosen direction on each selected row whatever it had.
        if (m != SinMarca) PonerMarca(f, m == Ascendente ? Descendente : Ascendente);
    }
}

void frmListaOrdenar::lvOrden_BotonDerecho() {
    // The selection is tested first, so the menu does not open when no chosen row is selected.
    if (!booHaySeleccion(m_lvOrden) || !booElegirSentido()) return;
    for (QTreeWidgetItem* f : m_lvOrden->selectedItems()) PonerMarca(f, m_intSentidoElegido);
}

void frmListaOrdenar::SoltarEnCampos(const std::string& p_strTexto) {
    // Accepts only a label that now stands in the order. Text from another program, or a row
    // dropped back on its own list, is not found there and changes nothing.
    QTreeWidgetItem* encontrada = filaPorTexto(m_lvOrden, p_strTexto);
    if (!encontrada) return;
    AgregarCampo(p_strTexto);
    delete encontrada;
}

void frmListaOrdenar::SoltarEnOrden(const std::string& p_strTexto, QTreeWidgetItem* p_destino) {
    // A label already in the order means a move within the list, and a drop on empty space then
    // leaves it where it is. The + 1 turns Qt's positions from 0 into the positions from 1 that
    // ReordenarLista takes.
    if (QTreeWidgetItem* encontrada = filaPorTexto(m_lvOrden, p_strTexto)) {
        if (!p_destino) return;
        ReordenarLista(m_lvOrden->indexOfTopLevelItem(encontrada) + 1, m_lvOrden->indexOfTopLevelItem(p_destino) + 1,
                       m_lvOrden);
        return;
    }
    QTreeWidgetItem* encontrada = filaPorTexto(m_lvCampos, p_strTexto);
    if (!encontrada) return;
    // A field coming from the left is appended at the end as ascending, without asking for a
    // direction and without regard to the row it was dropped on.
    AgregarOrden(p_strTexto, Ascendente);
    delete encontrada;
}

void frmListaOrdenar::ReordenarLista(int p_intOrigen, int p_intDestino, QTreeWidget* p_lista) {
    platform::trapShow("Reordenar Lista", [&] {
        const int n = p_lista->topLevelItemCount();
        if (p_intOrigen == p_intDestino || p_intOrigen < 1 || p_intDestino < 1 || p_intOrigen > n || p_intDestino > n)
            return;
        // Taking the row out and putting it in at the target moves every row between by one.
        QTreeWidgetItem* fila = p_lista->takeTopLevelItem(p_intOrigen - 1);
        // The row ends at exactly the target position in both directions. With A, B, C, D, moving
        // 1 to 3 gives B, C, A, D, and moving 3 to 1 gives C, A, B, D. The item itself is moved,
        // so its mark goes with it.
        p_lista->insertTopLevelItem(p_intDestino - 1, fila);
    });
}

void frmListaOrdenar::cmdOrdenar_Click(int p_intIndex) {
    QCoreApplication::processEvents();
    // Reset before anything else, so that cancelling or a failed accept leaves booAceptar false;
    // it turns true only at the very end. Index 0 accepts, any other cancels.
    m_booAceptar = false;
    if (p_intIndex != 0) {
        reject();
        return;
    }
    // The new order is built apart and put into the caller's collection only once it is whole.
    platform::TrapSteps paso("Acción");
    vb::Collection nueva = vb::Collection::New();
    // Row order is the rank of the sort keys. Each label is matched to its record to get the
    // database field, and the first match is used. With no rows at all nueva stays empty, and
    // accepting then empties the caller's order.
    for (int i = 0; i < m_lvOrden->topLevelItemCount(); ++i) {
        paso([&] {
            QTreeWidgetItem* f = m_lvOrden->topLevelItem(i);
            const std::string etiqueta = f->text(0).toStdString();
            for (const auto& r : m_colRegistrosCampo) {
                vb::Collection registro = vb::Collection::from(r.value);
                if (vb::CStr(registro.Item("DESCRIPCION")) != etiqueta) continue;
                // A row without a mark (an order handed in with another direction) sorts ascending.
                const std::string tipo = Marca(f) == Descendente ? "DESC" : "ASC";
                clsControlLista().booEstablecerOrden(vb::CStr(registro.Item("CAMPO_BD")), nueva, tipo);
                break;
            }
        });
    }
    if (paso.ok())
        paso([&] {
            // The collection is emptied and refilled rather than replaced by nueva, so the one
            // handed in through Orden is the one that receives the result.
            m_colOrden.Clear();
            for (const auto& e : nueva) m_colOrden.Add(e.value);
        });
    // After a failure the window stays open with the rows as they are, so the user can try again
    // or cancel.
    if (!paso.ok()) return;
    m_booAceptar = true;
    accept();
}

}  // namespace list
