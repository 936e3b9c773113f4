// The main program's windows as a user sees them, in Spanish and in Basque, over a copy of the
// program folder with a taxpayer of long name and a filled return: each window is drawn
// offscreen into build/screens/ ("es-NAME.png", "eu-NAME.png") and checked for what can be told
// without looking: a visible caption or button with an empty or code-like text, a caption wider
// than its control, a control outside its window, a window without a title.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include "common/ui/ctlTextBox.h"

#include "attached/VentanasDA.h"
#include "attached/ui/F_ALEG_DOCU.h"
#include "attached/ui/F_LISTA.h"
#include "attached/ui/F_PERSONAS.h"
#include "attached/ui/F_SOL_SUSPENSION.h"
#include "attached/ui/VentanaCabecera.h"
#include "attached/ui/VentanaDA.h"
#include "attached/ui/VentanaPrincipalDA.h"
#include "attached/ui/VentanasQtDA.h"
#include "backup/ui/F_ELEGIR.h"
#include "backup/ui/F_GUARDAR.h"
#include "backup/ui/F_INFORME_CS.h"
#include "filing/clsArbolErrores.h"
#include "filing/clsGesPresentacion.h"
#include "filing/ui/F_ARBOL_ERRORES.h"
#include "filing/ui/F_IMPRESORA.h"
#include "filing/ui/F_MOSTRAR.h"
#include "filing/ui/F_NORTELO.h"
#include "filing/ui/F_ORDEN.h"
#include "filing/ui/F_SELECCION.h"
#include "filing/ui/VentanasArbolQt.h"
#include "filing/ui/VentanasQt.h"
#include "filing/ui/frmProgreso.h"
#include "help/clsGestorAyuda.h"
#include "help/ui/AyudaPrograma.h"
#include "help/ui/F_INTERNET.h"
#include "help/ui/SeleccionImpresora.h"
#include "main/list/ui/frmListaBuscar.h"
#include "main/list/ui/frmListaOrdenar.h"
#include "main/mdi/ui/Mdi.h"
#include "main/returns/ClsObjGrabarDatosBanco.h"
#include "main/returns/clsDeclarante.h"
#include "main/returns/tests/VentanasEntorno.h"
#include "main/returns/ui/F_DECLARACION130.h"
#include "main/returns/ui/F_DECLARACION_LISTA.h"
#include "main/returns/ui/F_DECLARANTE.h"
#include "main/returns/ui/F_DECLARANTE_LISTA.h"
#include "main/returns/ui/F_NIF.h"
#include "main/returns/ui/F_PERIODO.h"
#include "main/startup/DeclaracionesHuerfanas.h"
#include "main/startup/FicherosPrograma.h"
#include "main/startup/ui/F_BUSCAR_BD.h"
#include "main/startup/ui/F_RED.h"
#include "main/startup/ui/F_RUTA_BD.h"
#include "main/startup/ui/F_SELECDIRECT.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/FailureCause.h"
#include "platform/Texts.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/Iconos.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/QtMessageBox.h"
#include "platform/ui/TextosQt.h"
#include "runtime/Strings.h"
#include "screens/ui/F_INICIO.h"
#include "tools/clsInstalacionKPQ.h"
#include "tools/ui/F_APP_PARAM.h"
#include "tools/ui/F_ESC_CARPETA.h"
#include "tools/ui/F_OLM_FTP.h"
#include "tools/ui/clsGesActualiz.h"

namespace mdi::testing {
namespace {

using returns::testing::cajas;
namespace Z = startup::ZEPRA_MAIN;

// As long as the taxpayer's name may be.
const char* const kNombreLargo = "Etxeberria Lasa de Arrizabalaga y Goikoetxea, Jon Ander Mik";

// The room a button's caption leaves clear of its edges, on either side.
constexpr int kMargenBoton = 5;
// The least room between the letters of two captions side by side, and between a caption's
// letters and the window's edge.
constexpr int kHuecoRotulos = 3;

// The least room between a caption's letters and a box beside it.
constexpr int kHuecoCaja = 5;

// What a control shows as its caption, the mnemonic mark taken out.
QString rotulo(const QWidget* c) {
    QString t;
    if (auto* l = qobject_cast<const QLabel*>(c))
        t = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(c))
        t = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(c))
        t = g->title();
    return t.replace(QRegularExpression("&(?!&)"), "");
}

// A text that looks like a key or a designer's default rather than a caption: "M_SALIR",
// "lbl_titulo", "Label3", "Command1", "PAN 20".
bool esCodigo(const QString& t) {
    // The contact window's Basque caption of the e-mail address is written so.
    if (t == "e_mail") return false;
    static const QRegularExpression codigo(
        "^([A-Za-z]+_[A-Za-z0-9_]+|(Label|Command|Check|Option|Frame|Text|Combo)[0-9]+|(PAN|CLS|MSG) ?[0-9]+)$");
    return codigo.match(t.trimmed()).hasMatch();
}

// Controls drawn inside a list, a grid, a text box or an MDI area belong to that view.
bool dentroDeVista(const QWidget* c, const QWidget* ventana) {
    for (const QWidget* p = c->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

std::string nombreDe(const QWidget* c) {
    return std::string(c->metaObject()->className()) + " '" + c->objectName().toStdString() + "'";
}

int anchoLineas(const QFontMetrics& fm, const QString& t) {
    int ancho = 0;
    for (const QString& linea : t.split('\n')) ancho = std::max(ancho, fm.horizontalAdvance(linea));
    return ancho;
}

// A value shown whole wherever it stands: a text of up to 20 characters (codes, numbers, dates,
// short names), or an amount of any length.
bool deMostrarEntero(const QString& t) {
    static const QRegularExpression importe("^-?[0-9.]+(,[0-9]+)?$");
    return t.size() <= 20 || importe.match(t).hasMatch();
}

// The room a line edit gives its text: inside its frame, its text margins and Qt's own margin.
int espacioDeTexto(const QLineEdit& e) {
    const int marco = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &e) : 0;
    const QMargins m = e.textMargins();
    return e.width() - 2 * marco - m.left() - m.right() - 4;
}

// The value of a box, every entry of a list box and the text of a multi-line box that does
// not wrap, where they do not fit.
void valoresCortados(QWidget* c, std::vector<std::string>& r) {
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
        // Codes, numbers, amounts, dates and names up to 20 characters are shown whole, and
        // amounts of any length; longer free text scrolls in its box as the user types.
        const int necesita = e->fontMetrics().horizontalAdvance(e->text());
        if (e->echoMode() == QLineEdit::Normal && !e->text().isEmpty() && deMostrarEntero(e->text()) &&
            necesita > espacioDeTexto(*e))
            r.push_back(nombreDe(c) + " cuts its value: " + e->text().toStdString() + " (" + std::to_string(necesita) +
                        " in " + std::to_string(espacioDeTexto(*e)) + ")");
        if (!e->text().isEmpty() && e->fontMetrics().height() > e->height() - 2)
            r.push_back(nombreDe(c) + " is lower than its text");
        // A box the user types in shows where it begins and ends.
        if (!e->hasFrame() && !e->isReadOnly() && e->isEnabled())
            r.push_back(nombreDe(c) + " is a box without a frame");
    } else if (auto* b = qobject_cast<QComboBox*>(c)) {
        QStyleOptionComboBox o;
        o.initFrom(b);
        o.editable = b->isEditable();
        o.frame = b->hasFrame();
        const int espacio =
            b->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, b).width() - 2;
        // Entries that are paths of the system (its drives) are as long as the system has them.
        for (int i = 0; i < b->count(); ++i)
            if (!b->itemText(i).startsWith('/') && b->fontMetrics().horizontalAdvance(b->itemText(i)) > espacio)
                r.push_back(nombreDe(c) + " cuts its entry: " + b->itemText(i).toStdString());
    }
}

// Whether a line of text drawn centred in a row of that height loses the top of its capitals
// and accents (Ñ, Á) or the tails of g and j: its ink must lie inside the row, above the grid
// line on the row's last pixel.
bool glifosCortados(const QFontMetrics& fm, const QString& t, int alto) {
    const int base = (alto - fm.height()) / 2 + fm.ascent();
    const QRect tinta = fm.tightBoundingRect(t).translated(0, base);
    return tinta.top() < 0 || tinta.bottom() > alto - 2;
}

// The hidden or empty sections at the end of a header, after its last shown column.
int ocultasAlFinal(const QHeaderView& h) {
    int n = 0;
    for (int v = h.count() - 1; v >= 0; --v, ++n) {
        const int l = h.logicalIndex(v);
        if (!h.isSectionHidden(l) && h.sectionSize(l) > 0) break;
    }
    return n;
}

// Column headings and cells of a list or grid that do not fit their column.
void vistaCortada(QAbstractItemView* v, std::vector<std::string>& r) {
    QAbstractItemModel* m = v->model();
    if (!m) return;
    QHeaderView* cabecera = nullptr;
    if (auto* t = qobject_cast<QTableView*>(v)) cabecera = t->horizontalHeader();
    if (auto* t = qobject_cast<QTreeView*>(v)) cabecera = t->header();
    // The delegate's own margin and two pixels more on either side, so that no value fills its
    // cell edge to edge.
    const int margenCelda = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1) + 4;
    for (int col = 0; col < m->columnCount(); ++col) {
        if (cabecera && (cabecera->isSectionHidden(col) || cabecera->sectionSize(col) == 0)) continue;
        // A view whose columns all fit but its last, which it opens with cut at its right edge (to
        // be read only by scrolling sideways): a last column of codes, numbers, amounts or dates
        // (no text longer than 20 characters but amounts) is shown whole; one of longer free text
        // may run past the edge.
        if (cabecera && cabecera->isVisible() &&
            col == cabecera->logicalIndex(cabecera->count() - 1 - ocultasAlFinal(*cabecera))) {
            const int izquierda = cabecera->sectionViewportPosition(col);
            const int derecha = izquierda + cabecera->sectionSize(col), ancho = v->viewport()->width();
            bool corto = deMostrarEntero(m->headerData(col, Qt::Horizontal).toString());
            for (int fila = 0; corto && fila < std::min(m->rowCount(), 200); ++fila)
                corto = deMostrarEntero(m->data(m->index(fila, col), Qt::DisplayRole).toString());
            if (izquierda < ancho && derecha > ancho && corto)
                r.push_back(nombreDe(v) + " cuts column " + std::to_string(col) + " at its edge (" +
                            std::to_string(derecha) + " in " + std::to_string(ancho) +
                            "): " + m->headerData(col, Qt::Horizontal).toString().toStdString());
        }
        if (cabecera && cabecera->isVisible()) {
            const QString t = m->headerData(col, Qt::Horizontal).toString();
            // The header's own margin and two pixels more on either side: no heading fills its
            // column edge to edge.
            const int margen = 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera) + 4;
            if (anchoLineas(cabecera->fontMetrics(), t) + margen > cabecera->sectionSize(col))
                r.push_back(nombreDe(v) + " cuts its column heading: " + t.toStdString());
        }
        for (int fila = 0; fila < std::min(m->rowCount(), 200); ++fila) {
            const QModelIndex i = m->index(fila, col);
            const QString t = m->data(i, Qt::DisplayRole).toString();
            if (t.isEmpty()) continue;
            const QRect celda = v->visualRect(i);
            if (celda.isEmpty()) continue;
            if (anchoLineas(v->fontMetrics(), t) + margenCelda > celda.width())
                r.push_back(nombreDe(v) + " cuts a value of column " + std::to_string(col) + ": " + t.toStdString());
            if (!t.contains('\n') && glifosCortados(v->fontMetrics(), t, celda.height()))
                r.push_back(nombreDe(v) + " cuts the glyphs of a row (" + std::to_string(celda.height()) +
                            " pixels high): " + t.toStdString());
        }
    }
}

// Where a caption's letters stand in the window: a label's text as its alignment places it, a
// check box's or option's beside its indicator. Empty for a control without a caption.
QRect tintaDeRotulo(const QWidget* c, const QWidget* ventana) {
    const QString t = rotulo(c);
    if (t.trimmed().isEmpty()) return {};
    const QFontMetrics fm = c->fontMetrics();
    QRect zona;
    int alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    if (auto* l = qobject_cast<const QLabel*>(c)) {
        if (!l->pixmap().isNull() || Qt::mightBeRichText(t)) return {};
        zona = l->contentsRect();
        alineacion = static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    } else if (qobject_cast<const QCheckBox*>(c) || qobject_cast<const QRadioButton*>(c)) {
        QStyleOptionButton o;
        o.initFrom(c);
        const bool marca = qobject_cast<const QCheckBox*>(c) != nullptr;
        zona = c->style()->subElementRect(marca ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, c);
    } else {
        return {};
    }
    const QRect letras = fm.boundingRect(zona, alineacion, t).intersected(c->rect());
    return letras.translated(c->mapTo(ventana, QPoint(0, 0)));
}

// Captions whose letters touch or overlap those of another caption ("EntitateaBulegoa"), and
// captions drawn smaller than a caption beside them in the same row.
void rotulosJuntos(QWidget& ventana, std::vector<std::string>& r) {
    struct Rotulo {
        const QWidget* c;
        QRect tinta;
    };
    std::vector<Rotulo> rotulos;
    std::set<const QWidget*> menores;
    for (QWidget* c : ventana.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&ventana) || c->isWindow() || dentroDeVista(c, &ventana)) continue;
        const QRect tinta = tintaDeRotulo(c, &ventana);
        if (!tinta.isEmpty()) rotulos.push_back({c, tinta});
    }
    for (size_t i = 0; i < rotulos.size(); ++i)
        for (size_t j = i + 1; j < rotulos.size(); ++j) {
            const Rotulo &a = rotulos[i], &b = rotulos[j];
            // The lines' heights share more than their leading: side by side, two pixels apart at
            // least; one above the other, a line's spacing keeps them apart.
            const int comun = std::min(a.tinta.bottom(), b.tinta.bottom()) - std::max(a.tinta.top(), b.tinta.top());
            if (comun > 2 && a.tinta.adjusted(-kHuecoRotulos, 0, kHuecoRotulos, 0).intersects(b.tinta))
                r.push_back(nombreDe(a.c) + " and " + nombreDe(b.c) + " touch: " + rotulo(a.c).toStdString() + " | " +
                            rotulo(b.c).toStdString());
            // In one row: their letters share most of their height.
            if (comun < std::min(a.tinta.height(), b.tinta.height()) * 2 / 3) continue;
            const qreal pa = QFontInfo(a.c->font()).pointSizeF(), pb = QFontInfo(b.c->font()).pointSizeF();
            const QWidget* menor = pa < pb ? a.c : b.c;
            if (std::abs(pa - pb) >= 0.5 && a.c->font().bold() == b.c->font().bold() && menores.insert(menor).second)
                r.push_back(nombreDe(menor) + " is drawn smaller than " + nombreDe(menor == a.c ? b.c : a.c) +
                            " beside it: " + rotulo(menor).toStdString());
        }
}

// Captions whose letters touch a box beside them in the same row ("Hiruhilekoa" against the
// period's box): a few pixels apart at least.
void rotulosContraCajas(QWidget& ventana, std::vector<std::string>& r) {
    std::vector<std::pair<const QWidget*, QRect>> cajas;
    for (QWidget* c : ventana.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&ventana) || c->isWindow() || dentroDeVista(c, &ventana)) continue;
        auto* l = qobject_cast<QLabel*>(c);
        if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || (l && l->frameShape() != QFrame::NoFrame))
            cajas.push_back({c, QRect(c->mapTo(&ventana, QPoint(0, 0)), c->size())});
    }
    for (QWidget* c : ventana.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&ventana) || c->isWindow() || dentroDeVista(c, &ventana)) continue;
        const QRect tinta = tintaDeRotulo(c, &ventana);
        if (tinta.isEmpty()) continue;
        for (const auto& [caja, g] : cajas) {
            if (caja == c || caja->isAncestorOf(c) || c->isAncestorOf(caja)) continue;
            const int comun = std::min(tinta.bottom(), g.bottom()) - std::max(tinta.top(), g.top());
            if (comun > 2 && tinta.adjusted(-kHuecoCaja, 0, kHuecoCaja, 0).intersects(g))
                r.push_back(nombreDe(c) + " touches " + nombreDe(caja) + ": " + rotulo(c).toStdString());
        }
    }
}

// Buttons of one row: a few pixels apart at least, and their captions in one size.
void botonesJuntos(QWidget& ventana, std::vector<std::string>& r) {
    std::vector<std::pair<const QPushButton*, QRect>> botones;
    for (QPushButton* b : ventana.findChildren<QPushButton*>())
        if (b->isVisibleTo(&ventana) && !dentroDeVista(b, &ventana) && !b->text().trimmed().isEmpty())
            botones.push_back({b, QRect(b->mapTo(&ventana, QPoint(0, 0)), b->size())});
    for (size_t i = 0; i < botones.size(); ++i)
        for (size_t j = i + 1; j < botones.size(); ++j) {
            const auto& [a, ga] = botones[i];
            const auto& [b, gb] = botones[j];
            if (ga.top() != gb.top() || ga.height() != gb.height()) continue;
            const int hueco = std::max(ga.left(), gb.left()) - std::min(ga.right(), gb.right()) - 1;
            if (hueco >= 0 && hueco < kHuecoRotulos)
                r.push_back(nombreDe(a) + " and " + nombreDe(b) + " stand " + std::to_string(hueco) + " pixels apart");
            const qreal pa = QFontInfo(a->font()).pointSizeF(), pb = QFontInfo(b->font()).pointSizeF();
            if (std::abs(pa - pb) >= 0.5 && a->font().bold() == b->font().bold())
                r.push_back(nombreDe(pa < pb ? a : b) + " is drawn smaller than " + nombreDe(pa < pb ? b : a) +
                            " beside it");
        }
}

// Captions whose letters reach the window's left or right edge.
void rotulosAlBorde(QWidget& ventana, std::vector<std::string>& r) {
    for (QWidget* c : ventana.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&ventana) || c->isWindow() || dentroDeVista(c, &ventana)) continue;
        const QRect tinta = tintaDeRotulo(c, &ventana);
        if (!tinta.isEmpty() && (tinta.left() < kHuecoRotulos || tinta.right() >= ventana.width() - kHuecoRotulos))
            r.push_back(nombreDe(c) + " touches the window's edge: " + rotulo(c).toStdString());
    }
}

// Buttons whose caption (and picture) is wider than the room the style gives a button's contents:
// the caption is drawn centred and cut at both ends ("rdenar por nombr").
void botonesCortados(QWidget& ventana, std::vector<std::string>& r) {
    for (QPushButton* b : ventana.findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(&ventana) || dentroDeVista(b, &ventana)) continue;
        const QString t = rotulo(b);
        if (t.trimmed().isEmpty()) continue;
        QStyleOptionButton op;
        op.initFrom(b);
        op.text = b->text();
        op.icon = b->icon();
        op.iconSize = b->iconSize();
        const QRect contenido = b->style()->subElementRect(QStyle::SE_PushButtonContents, &op, b);
        const int ancho = anchoLineas(b->fontMetrics(), t) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
        if (ancho > contenido.width())
            r.push_back(nombreDe(b) + " cuts its caption at both ends: " + t.toStdString() + " (" +
                        std::to_string(ancho) + " in " + std::to_string(contenido.width()) + ")");
    }
}

// What is wrong with the window as drawn, one line per fault; texts collects its captions.
std::vector<std::string> defectos(QWidget& ventana, std::set<std::string>* textos, bool conTitulo) {
    std::vector<std::string> r;
    auto nombre = nombreDe;
    if (conTitulo && ventana.windowTitle().trimmed().isEmpty()) r.push_back("the window has no title");
    if (conTitulo && ventana.isWindow() && ventana.width() < platform::ui::anchoParaTitulo(ventana.windowTitle()))
        r.push_back("the window is too narrow for its title: " + ventana.windowTitle().toStdString() + " (" +
                    std::to_string(platform::ui::anchoParaTitulo(ventana.windowTitle())) + " in " +
                    std::to_string(ventana.width()) + ")");
    const QRect marco = ventana.rect();
    for (QWidget* c : ventana.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&ventana) || c->isWindow()) continue;
        if (auto* v = qobject_cast<QAbstractItemView*>(c)) vistaCortada(v, r);
        if (dentroDeVista(c, &ventana)) continue;
        valoresCortados(c, r);
        // A plain frame is a background that may run past the edge; a control a pixel or two past
        // it only hides its border.
        const QRect g(c->mapTo(&ventana, QPoint(0, 0)), c->size());
        const bool fondo = std::string(c->metaObject()->className()) == "QFrame";
        if (!fondo && !marco.adjusted(-2, -2, 2, 2).contains(g) && g.width() > 0 && g.height() > 0)
            r.push_back(nombre(c) + " lies outside the window: " + std::to_string(g.right()) + "," +
                        std::to_string(g.bottom()) + " in " + std::to_string(marco.right()) + "," +
                        std::to_string(marco.bottom()));
        const QString t = rotulo(c);
        if (esCodigo(t)) r.push_back(nombre(c) + " shows a code: " + t.toStdString());
        if (textos && !t.trimmed().isEmpty()) textos->insert(t.trimmed().toStdString());
        const int ancho = anchoLineas(c->fontMetrics(), t);
        const int lineas = static_cast<int>(t.count('\n')) + 1;
        const bool bajo = !t.trimmed().isEmpty() && c->fontMetrics().height() * lineas > c->height();
        if (auto* b = qobject_cast<QPushButton*>(c)) {
            if (t.trimmed().isEmpty() && b->icon().isNull()) r.push_back(nombre(c) + " is a button without caption");
            // The caption keeps a few pixels clear of the button's edges on either side, unless the
            // button is as wide as the style asks for its caption (a layout gives it that).
            if (ancho + 6 > b->width() || (ancho + 2 * kMargenBoton > b->width() && b->width() < b->sizeHint().width()))
                r.push_back(nombre(c) + " cuts its caption or fills it edge to edge: " + t.toStdString());
            if (bajo) r.push_back(nombre(c) + " is lower than its caption: " + t.toStdString());
        } else if (auto* l = qobject_cast<QLabel*>(c)) {
            if (!l->pixmap().isNull() || t.trimmed().isEmpty()) continue;
            if (l->wordWrap() || Qt::mightBeRichText(t)) {
                // A wrapped caption needs the height its lines take at the label's width.
                if (l->heightForWidth(l->width()) > l->height())
                    r.push_back(nombre(c) + " cuts its caption at the top or bottom: " + t.toStdString());
            } else {
                if (ancho > l->contentsRect().width()) r.push_back(nombre(c) + " cuts its caption: " + t.toStdString());
                if (bajo) r.push_back(nombre(c) + " is lower than its caption: " + t.toStdString());
            }
        } else if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
            if (!t.isEmpty() && ancho + 18 > c->width())
                r.push_back(nombre(c) + " cuts its caption: " + t.toStdString());
            if (bajo) r.push_back(nombre(c) + " is lower than its caption: " + t.toStdString());
        } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
            if (!t.isEmpty() && ancho + 16 > g->width()) r.push_back(nombre(c) + " cuts its title: " + t.toStdString());
        }
    }
    rotulosJuntos(ventana, r);
    rotulosContraCajas(ventana, r);
    botonesJuntos(ventana, r);
    botonesCortados(ventana, r);
    if (ventana.isWindow()) rotulosAlBorde(ventana, r);
    return r;
}

// Every text of the databases' tables kept in both languages (a column "...CAS" beside its
// "...EUS"), Spanish to Basque, where the two differ; a text some table gives as Basque is left
// out, as it is both.
std::map<std::string, std::string> textosTraducidos(const std::vector<std::string>& p_bases) {
    std::map<std::string, std::string> r;
    std::set<std::string> vascos;
    for (const std::string& ruta : p_bases) {
        if (!std::filesystem::exists(ruta)) continue;
        auto bd = platform::Database::open(ruta, false, true);
        std::vector<std::string> tablas;
        for (auto rs = bd->query("SELECT name FROM sqlite_master WHERE type = 'table'"); !rs->eof(); rs->moveNext())
            tablas.push_back(vb::CStr(rs->value(0)));
        for (const std::string& tabla : tablas) {
            std::set<std::string> columnas;
            for (auto rs = bd->query("PRAGMA table_info([" + tabla + "])"); !rs->eof(); rs->moveNext())
                columnas.insert(vb::UCase(vb::CStr(rs->value(1))));
            for (const std::string& cas : columnas) {
                if (cas.size() < 4 || cas.substr(cas.size() - 3) != "CAS") continue;
                const std::string eus = cas.substr(0, cas.size() - 3) + "EUS";
                if (!columnas.count(eus)) continue;
                for (auto rs = bd->query("SELECT DISTINCT [" + cas + "], [" + eus + "] FROM [" + tabla + "]");
                     !rs->eof(); rs->moveNext()) {
                    if (rs->value(0).isNull() || rs->value(1).isNull()) continue;
                    const std::string es = vb::Trim(vb::CStr(rs->value(0))), eu = vb::Trim(vb::CStr(rs->value(1)));
                    vascos.insert(eu);
                    if (es != eu && QString::fromStdString(es).contains(QRegularExpression("[a-z]{4}"))) r[es] = eu;
                }
            }
        }
    }
    for (const std::string& eu : vascos) r.erase(eu);
    return r;
}

// What a window shows of texts, captions and values: its captions, its boxes' and lists' texts,
// and the headings and cells of its lists and grids.
std::set<std::string> textosMostrados(QWidget& ventana) {
    std::set<std::string> r;
    auto anotar = [&r](const QString& t) {
        if (!t.trimmed().isEmpty()) r.insert(t.trimmed().toStdString());
    };
    if (ventana.isWindow()) anotar(ventana.windowTitle());
    for (QWidget* c : ventana.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&ventana)) continue;
        anotar(rotulo(c));
        if (auto* e = qobject_cast<QLineEdit*>(c)) anotar(e->text());
        if (auto* b = qobject_cast<QComboBox*>(c)) anotar(b->currentText());
        // A header shows its view's model: the view itself tells which columns are shown.
        auto* v = qobject_cast<QHeaderView*>(c) ? nullptr : qobject_cast<QAbstractItemView*>(c);
        QAbstractItemModel* m = v ? v->model() : nullptr;
        if (!m) continue;
        for (int col = 0; col < m->columnCount(); ++col) {
            auto* tabla = qobject_cast<QTableView*>(v);
            auto* arbol = qobject_cast<QTreeView*>(v);
            if ((tabla && tabla->isColumnHidden(col)) || (arbol && arbol->isColumnHidden(col))) continue;
            if (tabla && tabla->columnWidth(col) == 0) continue;
            anotar(m->headerData(col, Qt::Horizontal).toString());
            for (int fila = 0; fila < std::min(m->rowCount(), 200); ++fila)
                anotar(m->data(m->index(fila, col)).toString());
        }
    }
    return r;
}

// The access key a caption gives its command ("&Nuevo" gives n), or none.
QChar teclaDe(const QString& t) {
    static const QRegularExpression marca("&([^&])");
    for (auto m = marca.globalMatch(t); m.hasNext();) {
        const auto r = m.next();
        // "&&" is an ampersand shown as such.
        if (r.capturedStart() > 0 && t.at(r.capturedStart() - 1) == '&') continue;
        return r.captured(1).at(0).toLower();
    }
    return {};
}

// The access key of a button without a caption: the letter of its Alt shortcut, or none.
QChar teclaDeAtajo(const QAbstractButton& b) {
    const QKeySequence k = b.shortcut();
    if (k.count() != 1 || k[0].keyboardModifiers() != Qt::AltModifier) return {};
    const int tecla = k[0].key();
    if (tecla < Qt::Key_A || tecla > Qt::Key_Z) return {};
    return QChar(u'a' + (tecla - Qt::Key_A));
}

// The menu bar a window's keys share theirs with: its own, or that of the main window it is a
// child of (a window of its own, a dialogue, shares none).
QMenuBar* barraDe(QWidget& ventana) {
    if (auto* principal = qobject_cast<QMainWindow*>(&ventana)) return principal->menuBar();
    if (ventana.isWindow()) return nullptr;
    for (QWidget* w = ventana.parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w))
            if (auto* principal = qobject_cast<QMainWindow*>(ventana.window())) return principal->menuBar();
    return nullptr;
}

// Access keys used twice among the window's commands (its buttons, labels of boxes, group
// titles, tabs) and the titles of the menu bar given: a second use makes the key only move the
// focus between them.
std::vector<std::string> teclasRepetidas(QWidget& ventana, const std::vector<QString>& menus) {
    std::vector<std::string> r;
    std::map<QChar, QString> usadas;
    auto usar = [&](const QString& t, const QString& quien) {
        const QChar k = teclaDe(t);
        if (k.isNull()) return;
        if (usadas.count(k))
            r.push_back("Alt+" + QString(k).toUpper().toStdString() + " is both " + usadas[k].toStdString() + " and " +
                        quien.toStdString());
        else
            usadas[k] = quien;
    };
    for (const QString& m : menus) usar(m, "the menu \"" + m + "\"");
    for (QWidget* c : ventana.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&ventana) || c->isWindow() || qobject_cast<QMenuBar*>(c)) continue;
        QString t;
        if (auto* b = qobject_cast<QAbstractButton*>(c); b && !teclaDeAtajo(*b).isNull())
            t = QString("&") + teclaDeAtajo(*b);
        else if (b)
            t = b->text();
        else if (auto* l = qobject_cast<QLabel*>(c); l && l->buddy())
            t = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(c))
            t = g->title();
        else if (auto* tb = qobject_cast<QTabBar*>(c)) {
            for (int i = 0; i < tb->count(); ++i) usar(tb->tabText(i), "the tab \"" + tb->tabText(i) + "\"");
            continue;
        }
        usar(t, "\"" + t + "\" (" + c->objectName() + ")");
    }
    return r;
}

// The window's commands that give no access key: a button, check box or radio button without a
// key of its own nor a label with one that leads to it. Exceptions, each with its reason:
bool sinTeclaPermitido(QAbstractButton& b) {
    // Qt's own parts of a composite control (the tab bar's arrows, a box's clear button): no caption.
    if (b.objectName().startsWith("qt_") || !b.parentWidget() || qobject_cast<QTabBar*>(b.parentWidget())) return true;
    // A standard button that accepts or rejects its box: Enter and Escape answer it.
    if (auto* caja = qobject_cast<QDialogButtonBox*>(b.parentWidget())) {
        const auto papel = caja->buttonRole(&b);
        if (papel == QDialogButtonBox::AcceptRole || papel == QDialogButtonBox::RejectRole) return true;
    }
    // A picture button without a caption gives its key through an Alt shortcut (its tooltip
    // names it); an arrow button ("...", ">>") has no letter to underline, and Tab reaches it.
    if (b.text().isEmpty() && !b.icon().isNull()) return !teclaDeAtajo(b).isNull();
    return !b.text().contains(QRegularExpression("\\w"));
}

std::vector<std::string> sinTecla(QWidget& ventana) {
    std::set<QWidget*> guiadas;
    for (QLabel* l : ventana.findChildren<QLabel*>())
        if (l->buddy() && !teclaDe(l->text()).isNull()) guiadas.insert(l->buddy());
    std::vector<std::string> r;
    for (QAbstractButton* b : ventana.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&ventana) || b->window() != ventana.window() || guiadas.count(b)) continue;
        if (!teclaDe(b->text()).isNull() || sinTeclaPermitido(*b)) continue;
        r.push_back("\"" + b->text().toStdString() + "\" (" + b->objectName().toStdString() + ") has no access key");
    }
    return r;
}

// What a message box does not show of its text: lines its label has no room for at its width
// (words wrapped where they end), a word wider than the label, so cut within its letters (a path
// or a name may wrap after a slash or a hyphen, unless it is kept whole), or the label outside
// the box; on a real X server also a window of another size than the box was made.
std::vector<std::string> textoCortado(QMessageBox& mb) {
    std::vector<std::string> r;
    auto* l = mb.findChild<QLabel*>("qt_msgbox_label");
    if (!l) return {"the box has no label for its text"};
    const QFontMetrics fm = l->fontMetrics();
    const QRect zona = l->contentsRect();
    const int alto = fm.boundingRect(QRect(0, 0, zona.width(), 100000), Qt::TextWordWrap, l->text()).height();
    if (alto > zona.height())
        r.push_back("the text needs " + std::to_string(alto) + " pixels in height, the box gives it " +
                    std::to_string(zona.height()) + " at " + std::to_string(zona.width()) + " in width");
    static const QRegularExpression trasBarra("(?<=[/-])(?!\u2060)");
    for (const QString& linea : l->text().split('\n'))
        for (const QString& palabra : linea.split(' ', Qt::SkipEmptyParts))
            for (const QString& parte : palabra.split(trasBarra, Qt::SkipEmptyParts))
                if (fm.horizontalAdvance(parte) > zona.width())
                    r.push_back(
                        "a word is cut within its letters: " + QString(parte).remove(QChar(0x2060)).toStdString() +
                        " (" + std::to_string(fm.horizontalAdvance(parte)) + " in " + std::to_string(zona.width()) +
                        ")");
    if (!mb.rect().contains(QRect(l->mapTo(&mb, QPoint(0, 0)), l->size())))
        r.push_back("the text lies outside the box");
    if (QGuiApplication::platformName() == "xcb" && mb.windowHandle() &&
        mb.windowHandle()->geometry().size() != mb.size())
        r.push_back("the window is " + std::to_string(mb.windowHandle()->width()) + "x" +
                    std::to_string(mb.windowHandle()->height()) + ", the box " + std::to_string(mb.width()) + "x" +
                    std::to_string(mb.height()));
    return r;
}

std::string lineas(const std::vector<std::string>& v) {
    std::string r;
    for (const auto& s : v) r += "  " + s + "\n";
    return r;
}

class Capturas : public returns::testing::EntornoVentanas {
protected:
    void SetUp() override {
        EntornoVentanas::SetUp();
        anfitrion->resize(1000, 720);
        carpetaPrograma();
        ASSERT_TRUE(Z::booCargarListas());
        // The main window's menu titles in each language.
        for (const char* idioma : {"C", "E"}) {
            mdi::ui::Mdi m;
            m.strIdioma(idioma);
            m.mostrarModal = [](QWidget&) {};
            m.show();
            QApplication::processEvents();
            for (QAction* a : m.menuBar()->actions())
                if (a->isVisible() && !a->isSeparator()) menusPrincipal[idioma].push_back(a->text());
            m.hide();
        }
        platform::setClock([] { return vb::Date::fromParts(2012, 7, 10, 10, 30, 0); });
        declarante("11111111H", kNombreLargo);
        declarante("22222222J", "Aguirre Zubia, Ane");
        declarante("33333333P", "Ñúñez Agirre, Begoña");
        db->execute("UPDATE PERSONAS SET TELEFONO = '944123456' WHERE NIF = '11111111H'");
        db->execute(
            "UPDATE DECLARANTES SET SUCURSAL = '0001', DC = '38', CUENTA = '1234567890' WHERE NIF = '11111111H'");
        db->execute(
            "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, DES_PERIODO, GP1_RENDIMIENTO, "
            "GP1_PORCENTAJE, GP1_IMPORTE_PF) VALUES ('11111111H', 2012, '1T', 1, '1T', 17000, 20, 3400)");
        // A return of thirteen-digit amounts, as large as the boxes and the lists take.
        db->execute(
            "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, DES_PERIODO, GP1_RENDIMIENTO, "
            "GP1_PORCENTAJE, GP1_IMPORTE_PF, GP10_TOTAL) VALUES ('11111111H', 2012, '2T', 2, '2T', 9999999999999.99, "
            "20, "
            "1999999999999.99, -9999999999999.99)");
        // The third and fourth quarters, whose names are the longest in Basque.
        db->execute(
            "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, DES_PERIODO) VALUES ('11111111H', "
            "2012, '3T', 3, '3T'), ('11111111H', 2012, '4T', 4, '4T')");
    }
    void TearDown() override {
        platform::setClock(nullptr);
        EntornoVentanas::TearDown();
    }

    // Draws the window into build/screens/ under the language's prefix and checks it.
    // The installation's network windows and the splash carry no title.
    void revisar(QWidget& ventana, const std::string& idioma, const std::string& nombre) {
        const bool sinTitulo = nombre == "F_RED" || nombre == "F_RUTA_BD" || nombre == "F_ESCUDO";
        const std::string prefijo = idioma == "E" ? "eu-" : "es-";
        foto(ventana, prefijo + nombre + ".png");
        std::set<std::string> textos;
        const auto d = defectos(ventana, &textos, !sinTitulo);
        EXPECT_TRUE(d.empty()) << prefijo << nombre << ":\n" << lineas(d);
        const auto t = teclasRepetidas(ventana, titulosMenu(ventana, idioma));
        EXPECT_TRUE(t.empty()) << prefijo << nombre << ":\n" << lineas(t);
        const auto n = sinTecla(ventana);
        EXPECT_TRUE(n.empty()) << prefijo << nombre << ":\n" << lineas(n);
        // The network-folder window is Spanish only.
        if (idioma == "E" && nombre != "F_RUTA_BD") {
            const auto s = enCastellano(ventana);
            EXPECT_TRUE(s.empty()) << prefijo << nombre << ":\n" << lineas(s);
        }
        (idioma == "E" ? eus : cas)[nombre] = textos;
    }
    // The Spanish texts a Basque window shows where the tables give their Basque: a stored text
    // (a concept, a period) shown as it was stored rather than in the window's language.
    std::vector<std::string> enCastellano(QWidget& ventana) {
        if (traducidos.empty()) traducidos = textosTraducidos({carpeta + "/ZEPRAR11.MDB", carpeta + "/_DA/DAR11.MDB"});
        std::vector<std::string> r;
        for (const std::string& t : textosMostrados(ventana))
            if (auto i = traducidos.find(t); i != traducidos.end())
                r.push_back("shows the Spanish '" + t + "' in place of '" + i->second + "'");
        return r;
    }
    // The titles of the menu bar the window shares its access keys with. A child shown in the
    // plain host shares them with the main window's, which it is a child of in the program.
    std::vector<QString> titulosMenu(QWidget& ventana, const std::string& idioma) {
        QMenuBar* barra = barraDe(ventana);
        std::vector<QString> r;
        if (barra) {
            for (QAction* a : barra->actions())
                if (a->isVisible() && !a->isSeparator()) r.push_back(a->text());
            return r;
        }
        for (QWidget* w = ventana.parentWidget(); w && !ventana.isWindow(); w = w->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(w)) return menusPrincipal[idioma];
        return r;
    }

    // Captions the Basque window shows exactly as the Spanish one, for words a translation should
    // change; names, numbers and the suite's own terms are the same in both.
    void comparar(const std::string& nombre, const std::set<std::string>& iguales = {}) {
        std::vector<std::string> mismos;
        for (const auto& t : eus[nombre])
            if (cas[nombre].count(t) && !iguales.count(t) && t != kNombreLargo && t.find('/') == std::string::npos &&
                QString::fromStdString(t).contains(QRegularExpression("[a-z]{4}")))
                mismos.push_back(t);
        EXPECT_TRUE(mismos.empty()) << nombre << " left in Spanish in Basque:\n" << lineas(mismos);
    }

    // Opens a window modally and draws it as soon as it is shown, then closes it.
    template <class V>
    void modal(const std::function<void()>& abrir, const std::string& idioma, const std::string& nombre,
               const std::function<void(V&)>& ver = {}, const std::function<void(V&)>& preparar = {}) {
        bool vista = false;
        QTimer t;
        t.setInterval(20);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto* w = qobject_cast<V*>(QApplication::activeModalWidget());
            for (QWidget* t : QApplication::topLevelWidgets())
                if (!w && t->isVisible()) w = qobject_cast<V*>(t);
            if (!w) return;
            t.stop();
            vista = true;
            QApplication::processEvents();
            if (preparar) {
                preparar(*w);
                QApplication::processEvents();
            }
            revisar(*w, idioma, nombre);
            // What the step does may end the window itself.
            QPointer<V> guarda(w);
            if (ver) ver(*w);
            if (!guarda) return;
            w->close();
            w->hide();
        });
        t.start();
        abrir();
        t.stop();
        EXPECT_TRUE(vista) << nombre;
    }

    // Opens a step of a document's main window and draws it.
    template <class V>
    void paso(attached::ui::VentanaPrincipalDA& v, int i, const std::string& idioma, const std::string& nombre,
              const std::function<void(V&)>& preparar = {}) {
        v.cmd[i]->setEnabled(true);
        modal<V>([&] { v.cmd[i]->click(); }, idioma, nombre, {}, preparar);
    }
    // Every step window of the documents, opened from their main windows as the user does.
    void pasosDocumento(attached::ui::VentanaPrincipalDA& v, const std::string& idioma) {
        namespace A = attached::ui;
        const std::string doc = v.objectName().toStdString();
        auto persona = [](A::F_PERSONAS& p) {
            p.txt[4]->Text("11111111H");
            p.txt[5]->Text(kNombreLargo);
            p.txt[6]->Text("Avenida de los Derechos Humanos de Vitoria-Gasteiz");
            p.txt[9]->Text("01010");
            p.txt[10]->Text("Vitoria-Gasteiz");
            p.txt[11]->Text("Araba/Álava");
            p.txt[12]->Text("945123456");
            p.txt[13]->Text("etxeberria.lasa@example.com");
            // The captions over the boxes fit in the window's face: none is drawn smaller than
            // the rows above and below it.
            std::set<qreal> tamanos;
            for (QLabel* l : p.findChildren<QLabel*>())
                if (l->isVisibleTo(&p) && !l->font().bold() && !l->text().trimmed().isEmpty())
                    tamanos.insert(QFontInfo(l->font()).pointSizeF());
            EXPECT_EQ(tamanos.size(), 1u) << p.objectName().toStdString();
        };
        if (doc == "F_RECURSO") {
            paso<A::F_PERSONAS>(v, 0, idioma, doc + "-F_PERSONAS", persona);
            paso<A::VentanaCabecera>(v, 1, idioma, "F_IDENTIFICACION");
            paso<A::F_SOL_SUSPENSION>(v, 4, idioma, "F_SOL_SUSPENSION");
        } else {
            paso<A::VentanaCabecera>(v, 0, idioma, doc == "F_REQUER" ? "F_CAB_REQ" : "F_CAB_REC");
            paso<A::F_PERSONAS>(v, 1, idioma, doc + "-F_PERSONAS", persona);
        }
        paso<A::F_ALEG_DOCU>(v, 2, idioma, doc + "-ALEGACIONES");
        paso<A::F_ALEG_DOCU>(v, 3, idioma, doc + "-DOCUMENTACION");
        paso<A::F_LISTA>(v, doc == "F_RECURSO" ? 7 : 6, idioma, doc + "-F_LISTA");
    }

    // Runs the flow and draws every message box it shows, in turn, as MSG-NAME-1, MSG-NAME-2...;
    // each is checked for a cut text, then answered with its Escape button. The boxes' texts.
    std::vector<std::string> cajasDe(const std::function<void()>& flujo, const std::string& idioma,
                                     const std::string& nombre) {
        std::vector<std::string> textos;
        QTimer t;
        t.setInterval(20);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!mb || !mb->isVisible() || mb->property("zepraDibujada").toBool()) return;
            mb->setProperty("zepraDibujada", true);
            QApplication::processEvents();
            textos.push_back(mb->text().remove(QChar(0x2060)).toStdString());
            const std::string cual = nombre + "-" + std::to_string(textos.size());
            revisar(*mb, idioma, "MSG-" + cual);
            const auto c = textoCortado(*mb);
            EXPECT_TRUE(c.empty()) << (idioma == "E" ? "eu-" : "es-") << cual << ":\n" << lineas(c);
            if (QAbstractButton* b = mb->escapeButton() ? mb->escapeButton() : mb->defaultButton()) b->click();
        });
        t.start();
        flujo();
        t.stop();
        return textos;
    }

    vb::Collection registroDeclarante(const std::string& nif = "11111111H") {
        vb::Collection d;
        EXPECT_TRUE(returns::clsDeclarante().booBAS_MEM(d, nif));
        return d;
    }

    std::map<std::string, std::set<std::string>> cas, eus;
    std::map<std::string, std::string> traducidos;
    std::map<std::string, std::vector<QString>> menusPrincipal;
    platform::ScopedMessageRecorder rec;
};

// Within a menu and each of its submenus every item has an access key of its own.
void revisarMenu(QMenu& menu) {
    std::map<QChar, QString> teclas;
    for (QAction* s : menu.actions()) {
        if (s->isSeparator() || !s->isVisible()) continue;
        EXPECT_FALSE(s->text().trimmed().isEmpty()) << menu.title().toStdString();
        EXPECT_FALSE(esCodigo(QString(s->text()).remove('&'))) << s->text().toStdString();
        const QChar tecla = teclaDe(s->text());
        EXPECT_FALSE(tecla.isNull()) << s->text().toStdString() << " has no access key";
        if (s->menu()) revisarMenu(*s->menu());
        if (tecla.isNull()) continue;
        EXPECT_FALSE(teclas.count(tecla))
            << s->text().toStdString() << " and " << teclas[tecla].toStdString() << " share an access key";
        teclas[tecla] = s->text();
    }
}

const char* const kIdiomas[] = {"C", "E"};

TEST_F(Capturas, MainWindowWithTheTaxpayerList) {
    for (const char* idioma : kIdiomas) {
        SCOPED_TRACE(idioma);
        mdi::ui::Mdi m;
        m.strIdioma(idioma);
        m.mostrarModal = [](QWidget&) {};
        // At the size it opens with, which must fit the screen.
        m.show();
        QApplication::processEvents();
        m.MnuDec_Click(1);
        QApplication::processEvents();
        for (QAction* a : m.menuBar()->actions()) {
            EXPECT_FALSE(a->text().trimmed().isEmpty());
            EXPECT_FALSE(esCodigo(a->text().remove('&'))) << a->text().toStdString();
            EXPECT_FALSE(teclaDe(a->text()).isNull()) << a->text().toStdString() << " has no access key";
            if (a->menu()) revisarMenu(*a->menu());
        }
        foto(m, std::string(idioma[0] == 'E' ? "eu-" : "es-") + "MDI.png");
        auto listas = m.area->findChildren<returns::ui::F_DECLARANTE_LISTA*>();
        ASSERT_EQ(listas.size(), 1);
        // The suite's icon on the main window and on its children's frames.
        EXPECT_EQ(m.windowIcon().cacheKey(), platform::ui::iconoSuite().cacheKey());
        EXPECT_EQ(listas[0]->parentWidget()->windowIcon().cacheKey(), platform::ui::iconoSuite().cacheKey());
        revisar(*listas[0], idioma, "F_DECLARANTE_LISTA");
        // A maximised child shares the main window's title bar.
        listas[0]->parentWidget()->showMaximized();
        QApplication::processEvents();
        foto(m, std::string(idioma[0] == 'E' ? "eu-" : "es-") + "MDI-hijo-maximizado.png");
        listas[0]->parentWidget()->showNormal();
        QApplication::processEvents();
        // The list's search and sort windows.
        modal<list::frmListaBuscar>([&] { listas[0]->findChild<QPushButton*>("cmdBuscar")->click(); }, idioma,
                                    "frmListaBuscar", [](list::frmListaBuscar& w) { w.cmdBuscar(2)->click(); });
        modal<list::frmListaOrdenar>([&] { listas[0]->findChild<QPushButton*>("cmdOrden")->click(); }, idioma,
                                     "frmListaOrdenar");
        listas[0]->cmd_Click(4);
        QApplication::processEvents();
    }
    comparar("F_DECLARANTE_LISTA");
    comparar("frmListaBuscar", {"NIF"});
    comparar("frmListaOrdenar");
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(Capturas, TaxpayerReturnAndPeriodWindows) {
    for (const char* idioma : kIdiomas) {
        SCOPED_TRACE(idioma);
        auto* d = new returns::ui::F_DECLARANTE;
        d->strIdioma = idioma;
        d->Datos.Add(registroDeclarante(), "DECLARANTE");
        QMdiSubWindow* marco = hijo(d);
        revisar(*d, idioma, "F_DECLARANTE");
        marco->close();

        auto* l = new returns::ui::F_DECLARACION_LISTA;
        l->strIdioma = idioma;
        l->Datos.Add(registroDeclarante(), "DECLARANTE");
        l->Datos.Add(instancia("DEC130"), "DEC130");
        marco = hijo(l);
        revisar(*l, idioma, "F_DECLARACION_LISTA");
        marco->close();

        auto* v = new returns::ui::F_DECLARACION130;
        v->strIdioma = idioma;
        v->Datos.Add(registroDeclarante(), "DECLARANTE");
        v->Datos.Add(instancia("DEC130", {{"EJERCICIO", 2012}, {"PERIODO", "2T"}}), "DEC130");
        v->booAlta = true;
        marco = hijo(v);
        marco->resize(v->size() + QSize(8, 30));
        teclear(*v, 6, "-9999999999999,99", 9);
        teclear(*v, 9, "150", 15);
        // The largest quota: a base of -999.999.999.999,99 at 5 % less the largest withholding.
        teclear(*v, 1, "-999999999999,99", 2);
        teclear(*v, 2, "5", 4);
        teclear(*v, 4, "9999999999999,99", 18);
        revisar(*v, idioma, "F_DECLARACION130");
        marco->close();

        returns::ui::F_PERIODO p;
        p.strIdioma = idioma;
        p.booAlta = true;
        p.strNif = "11111111H";
        p.show();
        QApplication::processEvents();
        revisar(p, idioma, "F_PERIODO");
        p.close();

        returns::ui::F_NIF n;
        n.strIdioma = idioma;
        n.strNif = "11111111H";
        n.strBaseDatos = trabajo;
        n.show();
        QApplication::processEvents();
        revisar(n, idioma, "F_NIF");
        n.close();
    }
    for (const char* w : {"F_DECLARANTE", "F_DECLARACION_LISTA", "F_DECLARACION130", "F_PERIODO", "F_NIF"}) comparar(w);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(Capturas, FilingWindows) {
    auto previas = filing::setVentanasPresentacion(std::make_shared<filing::ui::VentanasQt>());
    filing::ui::instalarVentanasArbol();
    for (const char* idioma : kIdiomas) {
        SCOPED_TRACE(idioma);
        filing::clsGesPresentacion g;
        g.strIdioma = idioma;
        g.strBD = trabajo;
        g.strCaption = Z::varObtenerMensaje("PAN", 20, idioma);
        g.strConsulta = "LST03";
        g.strFicConfiguracion = carpeta + "/ZEPRA_2011.ini";
        g.objGrabDatosBanco = std::make_shared<returns::ClsObjGrabarDatosBanco>();
        ASSERT_TRUE(g.booCargarConfiguracion(carpeta + "/ZEPRAR11.MDB"));

        filing::ui::F_SELECCION s;
        s.objGesPresentacion = &g;
        s.Mostrar();
        QApplication::processEvents();
        revisar(s, idioma, "F_SELECCION");

        filing::ui::F_ORDEN o;
        o.objGesPresentacion = &g;
        modal<filing::ui::F_ORDEN>([&] { o.Mostrar(); }, idioma, "F_ORDEN");
        s.close();

        auto* imp = dynamic_cast<filing::ui::F_IMPRESORA*>(g.frmImpresora.get());
        ASSERT_NE(imp, nullptr);
        imp->strIdioma = idioma;
        modal<filing::ui::F_IMPRESORA>([&] { imp->Mostrar(); }, idioma, "F_IMPRESORA");
        // The same window for the internet file, with its longer title.
        imp->booImpresion = false;
        modal<filing::ui::F_IMPRESORA>([&] { imp->Mostrar(); }, idioma, "F_IMPRESORA-internet");
        imp->booImpresion = true;
        // With every strip of options shown, their check boxes' access keys among the window's.
        imp->booHabilImpHojasInternas = imp->booHabilDeudaAplaza = imp->booHabilCompleSustit = true;
        modal<filing::ui::F_IMPRESORA>([&] { imp->Mostrar(); }, idioma, "F_IMPRESORA-opciones");
        imp->booHabilImpHojasInternas = imp->booHabilDeudaAplaza = imp->booHabilCompleSustit = false;

        g.frmProgreso->lngTotal = 4;
        g.frmProgreso->lngIncremento = 1;
        g.MostrarFormularioProgreso();
        g.frmProgreso->Avanzar(kNombreLargo);
        QWidget* progreso = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<filing::ui::frmProgreso*>(w) && w->isVisible()) progreso = w;
        ASSERT_NE(progreso, nullptr);
        revisar(*progreso, idioma, "frmProgreso");
        g.frmProgreso->Descargar();

        g.MostrarFormularioAvance();
        auto* avance = dynamic_cast<QWidget*>(g.frmAvance.get());
        ASSERT_NE(avance, nullptr);
        g.frmAvance->Avanzar(kNombreLargo);
        revisar(*avance, idioma, "F_AVANCE");
        g.frmAvance->Descargar(false);

        for (auto [ventana, nombre] :
             {std::pair{g.frmCambiarFP, "F_CAMBIARFP"}, std::pair{g.frmAvisoCartaPago, "F_AVISOFORMAPAGO"}}) {
            ventana->objGesPresentacion = g.objGestorVentanas();
            ventana->strNif = "11111111H";
            ventana->lngEjercicio = 2012;
            ventana->strPeriodo = "1T";
            ventana->lngContador = 1;
            ventana->booDomiciliacion = true;
            ventana->strEntidad = "2095";
            ventana->strSucursal = "0001";
            ventana->strDC = "38";
            ventana->strCuenta = "1234567890";
            auto* w = dynamic_cast<platform::ui::Formulario*>(ventana.get());
            ASSERT_NE(w, nullptr) << nombre;
            modal<platform::ui::Formulario>([&] { ventana->Mostrar(); }, idioma, nombre);
        }

        const std::string errores = dir / "errores.txt";
        platform::testing::writeFile(
            errores, std::string(kNombreLargo) + "\r\n  Casilla 01: el importe no puede ser negativo\r\n");
        modal<filing::ui::F_MOSTRAR>([&] { g.booMostrarFichero(errores); }, idioma, "F_MOSTRAR");

        filing::clsArbolErrores arbol;
        arbol.AgregarGrupo(std::string("11111111H ") + kNombreLargo, "K_1", "", true, "INFORMATIVO");
        arbol.booAgregarError("K_1", "El importe no puede ser negativo", "Rendimiento neto", "-1.500,00");
        arbol.AgregarGrupo("Declaración 1T 2012", "K_1_1", "K_1", true, "GRUPO");
        arbol.booAgregarError("K_1_1", "Falta la cuenta de domiciliación", "Cuenta", "");
        filing::ui::F_ARBOL_ERRORES arbolVentana;
        arbolVentana.objGestorMensajes = g.objGestorMensajes;
        arbolVentana.colErrores = arbol.colErrores();
        arbolVentana.strModelo = "130";
        arbolVentana.lngNumeroMaximoErrores = arbol.lngNumeroMaximoErrores();
        arbolVentana.Cargar();
        arbolVentana.show();
        QApplication::processEvents();
        revisar(arbolVentana, idioma, "F_ARBOL_ERRORES");
        arbolVentana.close();

        filing::ui::F_NORTELO nortelo;
        modal<filing::ui::F_NORTELO>(
            [&] {
                nortelo.booConectarNortelo(idioma, g.objGestorMensajes->strMensaje("M_NORTELO_PREGUNTA"),
                                           g.objGestorMensajes->strMensaje("M_NORTELO_CHECK"),
                                           g.objGestorMensajes->strMensaje("M_NORTELO_AVISO"),
                                           carpeta + "/NORTELO.INI");
            },
            idioma, "F_NORTELO");
        g.Cerrar();
    }
    filing::setVentanasPresentacion(previas);
    for (const char* w : {"F_SELECCION", "F_ORDEN", "F_IMPRESORA", "F_ARBOL_ERRORES", "frmProgreso", "F_AVANCE",
                          "F_CAMBIARFP", "F_AVISOFORMAPAGO", "F_MOSTRAR", "F_NORTELO"})
        comparar(w);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// The boxes a user meets on a first day, through the Qt service in both languages: wide enough
// for their titles, their buttons in the program's language. Then the splash and the contact
// window the main window opens.
TEST_F(Capturas, MessageBoxesSplashAndContactWindow) {
    using platform::Buttons;
    using platform::Icon;
    auto previo = platform::ui::installQtMessageBox();
    struct Caja {
        std::string nombre, texto, titulo;
        Buttons botones;
        Icon icono;
    };
    for (const char* idioma : kIdiomas) {
        SCOPED_TRACE(idioma);
        const bool eus = idioma[0] == 'E';
        platform::ui::idiomaTextosQt(idioma);
        const std::set<QString> botones = eus ? std::set<QString>{"Bai", "Ez", "Ados", "Utzi", "Saiatu berriro"}
                                              : std::set<QString>{"Sí", "No", "Aceptar", "Cancelar", "Reintentar"};
        const std::vector<Caja> cajas = {
            {"BORRAR_DECLARANTE", Z::varObtenerMensaje("PAN", 2, idioma), Z::varObtenerMensaje("PAN", 10, idioma),
             Buttons::YesNo, Icon::Question},
            {"BORRAR_DECLARACION", Z::varObtenerMensaje("PAN", 1, idioma), Z::varObtenerMensaje("PAN", 11, idioma),
             Buttons::YesNo, Icon::Question},
            {"PERIODO_REPETIDO", Z::varObtenerMensaje("CLS", 9, idioma), "PERIODO DE LA DECLARACIÓN", Buttons::YesNo,
             Icon::None},
            {"SOBREESCRIBIR",
             eus ? "Fitxategi hau badago. Gainean idatzi nahi duzu?" : "El Fichero ya existe ¿Desea sobreescribirlo?",
             "Tirvalako Foru Aldundia", Buttons::YesNo, Icon::Question},
            {"CONFIGURACION_REGIONAL", "Error al comprobar la configuración regional.\r\n\r\nError 5",
             "Tirvalako Foru Aldundia", Buttons::OK, Icon::Critical},
            {"CONSULTA", "no such table: X", "Consulta Base Datos", Buttons::OK, Icon::Information},
            {"INTERNET", "Error 53",
             eus ? "INTERNET bidez aurkezteko fitxategia lortu" : "Obtener fichero para presentar por Internet",
             Buttons::OKCancel, Icon::Information},
            {"UNIDAD", "Error 68", "Unidad Change", Buttons::RetryCancel, Icon::Critical},
        };
        for (const Caja& c : cajas)
            modal<QMessageBox>([&] { platform::MsgBox(c.texto, c.botones, c.icono, c.titulo); }, idioma,
                               "MSG-" + c.nombre,
                               [&](QMessageBox& mb) {
                                   EXPECT_EQ(mb.windowTitle().toStdString(), c.titulo);
                                   for (QAbstractButton* b : mb.buttons())
                                       EXPECT_TRUE(botones.count(b->text().remove('&')))
                                           << c.nombre << ": " << b->text().toStdString();
                               });

        mdi::ui::Mdi m;
        m.strIdioma(idioma);
        m.mostrarModal = [&](QWidget& w) {
            w.show();
            QApplication::processEvents();
            revisar(w, idioma, w.objectName().toStdString());
            w.close();
        };
        m.show();
        QApplication::setActiveWindow(&m);
        QApplication::processEvents();
        m.mnuAyCons_Click();
    }
    platform::setMessageBoxService(previo);
    platform::ui::idiomaTextosQt("C");
    comparar("F_ATTCON");
}

// The boxes of a working database that cannot be upgraded while another workstation runs, the
// start that then fails, backups and restores that fail, the help package, the update wizard and
// a printer that does not print: through the Qt service, in both languages, at the size of the
// screen, each shows its whole text (a long path wrapped at its slashes, no word cut) and lies
// on the screen as large as it was made.
TEST_F(Capturas, FailureBoxesShowTheirWholeText) {
    using platform::Buttons;
    using platform::Icon;
    using platform::Txt;
    auto previo = platform::ui::installQtMessageBox();
    // A shared folder some levels deep, and one deeper than the screen is wide.
    const std::string compartida = "/srv/oficina/asesoria-fiscal-etxeberria-lasa/datos-compartidos-del-ejercicio";
    const std::string profunda = compartida +
                                 "/puesto-de-trabajo-principal-de-la-planta-baja/copias-de-seguridad-"
                                 "trimestrales/segundo-trimestre-del-ejercicio-2012";
    for (const char* idioma : kIdiomas) {
        SCOPED_TRACE(idioma);
        platform::ui::idiomaTextosQt(idioma);
        auto caja = [](const std::string& texto, Buttons botones, Icon icono, const std::string& titulo) {
            return [=] { platform::MsgBox(texto, botones, icono, titulo); };
        };
        const std::string arranque =
            "No se pudo iniciar correctamente la carga de la aplicación 'Pago Fraccionado-2012'.";
        cajasDe(
            [&] {
                // A working folder of a short name, and one deep in a share.
                for (const std::string& carpeta : {std::string("/srv/zepra"), compartida})
                    platform::MsgBox(platform::text(Txt::BdTrabajoSinActualizar, carpeta + "/ZEPRAW11.MDB"),
                                     Buttons::OK, Icon::Exclamation, startup::kTituloAplicacion);
                platform::MsgBox(arranque, Buttons::OK, Icon::Critical, startup::kTituloAplicacion);
            },
            idioma, "ACTUALIZAR_BD");
        // An earlier design's working database with returns whose taxpayer is gone and taxpayers
        // whose person is gone: the box that names the rows given back.
        {
            const std::string bd = dir / ("huerfanas-" + std::string(idioma) + ".db");
            auto db = platform::Database::create(bd);
            db->executeScript(
                "CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY, NOMBRE TEXT);"
                "CREATE TABLE DECLARANTES (NIF TEXT PRIMARY KEY);"
                "CREATE TABLE [DECLARACION 130] (NIF TEXT, EJERCICIO INTEGER, PERIODO TEXT, CONTADOR INTEGER);"
                "INSERT INTO DECLARANTES (NIF) VALUES ('44444444A'), ('77777777B');"
                "INSERT INTO [DECLARACION 130] VALUES ('44444444A', 2012, '2T', 2), ('55555555K', 2012, '3T', 3),"
                " ('55555555K', 2012, '4T', 4), ('66666666Q', 2011, '1T', 5);");
            const std::string aviso = startup::strAmpararFilasHuerfanas(*db);
            db.reset();
            ASSERT_FALSE(aviso.empty());
            cajasDe(caja(aviso, Buttons::OK, Icon::Information, startup::kTituloAplicacion), idioma, "FILAS_AMPARADAS");
            EXPECT_EQ(platform::testing::sqliteIntegrityCheck(bd), "ok");
        }
        const std::string copia = profunda + "/ZEPRA_2011-copia-de-seguridad-del-segundo-trimestre.OLM";
        cajasDe(caja(platform::text(Txt::CopiaNoSeHace, platform::describeErrno(EROFS)) + "\r\n\r\n" + copia,
                     Buttons::OK, Icon::Information, "OLM"),
                idioma, "COPIA_NO_SE_HACE");
        // A restore's failures name the archive on a line of their own.
        cajasDe(caja(platform::text(Txt::CopiaNoValida) + "\r\n" + copia + "\r\n\r\n" +
                         platform::text(Txt::BdFaltaTabla, "PERSONAS", copia),
                     Buttons::OK, Icon::Information, "OLM"),
                idioma, "COPIA_NO_VALIDA");
        cajasDe(caja(platform::text(Txt::CopiaClaveNoCoincide, "ZEPR130-2012") + "\r\n" + copia, Buttons::OK,
                     Icon::Information, "Restaurar copia de seguridad"),
                idioma, "COPIA_CLAVE");
        cajasDe(
            caja(platform::text(Txt::CopiaNoSeLeeIgual, copia) + "\r\n" + platform::text(Txt::CopiaSeConservaAnterior),
                 Buttons::OK, Icon::Information, "Comprobar Copia Seguridad"),
            idioma, "COPIA_NO_SE_LEE_IGUAL");
        // The help package missing from a deep program folder: the two boxes of the installation.
        const auto ayuda = cajasDe([&] { tools::clsInstalacionKPQ().booInstalarPaquete_KPQ(profunda + "/_HTML.KPQ"); },
                                   idioma, "PAQUETE_AYUDA");
        ASSERT_EQ(ayuda.size(), 2u);
        EXPECT_EQ(ayuda[1], platform::text(Txt::PaqueteNoSeInstala, profunda + "/_HTML.KPQ"));
        cajasDe(caja(platform::textIn(idioma[0] == 'E', Txt::ActualizacionIniciar, "2.1") + "\r\n\r\n" +
                         platform::textIn(idioma[0] == 'E', Txt::ActualizacionFueraDelServidor,
                                          "https://actualizaciones.example.com/" + profunda + "/ZEPRA_2011.run"),
                     Buttons::YesNo, Icon::Question, "Tirvalako Foru Aldundia"),
                idioma, "ACTUALIZACION");
        cajasDe(
            caja(platform::text(Txt::ImpresoraRetieneTrabajo, "Impresora-de-la-planta-baja-junto-a-recepcion", 1234) +
                     ": " + platform::textOf(Txt::MotivoRetenido) + "." + platform::text(Txt::ImpresoraLiberar),
                 Buttons::OK, Icon::Information, "Impresora_FinDocumento"),
            idioma, "IMPRESORA_RETIENE");
        cajasDe(caja("Imprimir Preimpreso: No se encuentra: '" + profunda + "/ModImp/fondos/130-administracion.wmf'.",
                     Buttons::OK, Icon::Information, "Impresora_ImprimirPreimpreso"),
                idioma, "IMPRESORA_SIN_FONDO");
    }
    platform::setMessageBoxService(previo);
    platform::ui::idiomaTextosQt("C");
}

TEST_F(Capturas, SettingsUpdatesBackupDocumentsAndInstallationWindows) {
    std::filesystem::copy(std::string(ZEPRA_APP_DIR) + "/_DA", carpeta + "/_DA",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(std::string(ZEPRA_APP_DIR) + "/_HTML.KPQ", carpeta + "/_HTML.KPQ");
    help::InstalarAyuda(carpeta);
    auto ayudaAnterior = help::setMostradorAyuda({});
    help::InstalarVentanaAyuda();
    const attached::VentanasDA previas = attached::ventanasDA();
    attached::ui::instalarVentanasDAQt();
    for (const char* idioma : kIdiomas) {
        SCOPED_TRACE(idioma);
        mdi::ui::Mdi m;
        m.strIdioma(idioma);
        m.mostrarModal = [](QWidget&) {};
        m.show();
        QApplication::processEvents();
        modal<tools::ui::F_APP_PARAM>([&] { m.mnuConfiguracion_Click(); }, idioma, "F_APP_PARAM");
        // Its other pages of options: the kind of installation and the automatic backup.
        for (int pagina : {1, 2})
            modal<tools::ui::F_APP_PARAM>([&] { m.mnuConfiguracion_Click(); }, idioma,
                                          "F_APP_PARAM-" + std::to_string(pagina), {},
                                          [pagina](tools::ui::F_APP_PARAM& w) { w.MostrarOpcion(pagina); });
        modal<backup::ui::F_GUARDAR>([&] { m.MnuHacerCopia->trigger(); }, idioma, "F_GUARDAR");
        modal<backup::ui::F_ELEGIR>([&] { m.MnuRecuperarCopia->trigger(); }, idioma, "F_ELEGIR");
        // The help index of the menu opens the installed start page.
        modal<help::F_INTERNET>([&] { m.mnuAyInd_Click(); }, idioma, "F_INTERNET",
                                [&](help::F_INTERNET& w) {
                                    EXPECT_EQ(w.strUbicacion(), carpeta + "/_HTML/Ax00_" + idioma + ".HTML");
                                    // Its print dialog, closed without printing.
                                    modal<help::SeleccionImpresora>([&] { w.PulsarBoton("IMPRIMIR"); }, idioma,
                                                                    "F_INTERNET-imprimir");
                                });
        for (auto [abrir, nombre] : {std::pair{&mdi::ui::Mdi::mnuEscrito_Click, "F_RECTIFICACION"},
                                     std::pair{&mdi::ui::Mdi::mnuContestacion_Click, "F_REQUER"},
                                     std::pair{&mdi::ui::Mdi::mnuRecurso_Click, "F_RECURSO"}})
            modal<attached::ui::VentanaPrincipalDA>(
                [&] { (m.*abrir)(); }, idioma, nombre,
                [&](attached::ui::VentanaPrincipalDA& v) {
                    pasosDocumento(v, idioma);
                    EXPECT_FALSE(v.cmd[v.objectName() == "F_RECURSO" ? 5 : 4]->toolTip().isEmpty());
                });
        rec->boxes.clear();

        tools::ui::clsGesActualiz actualizaciones;
        actualizaciones.mostrarModal = [&](QWidget& w) {
            w.show();
            QApplication::processEvents();
            revisar(w, idioma, "F_OLM_FTP");
        };
        bool terminar = false, copia = false;
        rec->script = {platform::Answer::OK, platform::Answer::Yes};
        actualizaciones.GestionarActualizaciones(true, idioma, carpeta + "/ZEPRA_2011.ini", 1, 0, 1, dir.path(),
                                                 terminar, copia);
        rec->boxes.clear();

        // The report a restore shows before it replaces the data, of more taxpayers than it
        // shows at once, with the largest amounts.
        if (idioma == std::string("C")) {
            auto w = platform::Database::open(trabajo);
            for (int i = 1; i <= 25; ++i) {
                const std::string nif = std::to_string(50000000 + i) + "T";
                w->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)",
                           {nif, "Contribuyente de prueba " + std::to_string(i)});
                w->execute("INSERT INTO DECLARANTES (NIF) VALUES (?)", {nif});
                w->execute(
                    "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, DES_PERIODO, "
                    "GP10_TOTAL) VALUES (?, 2012, '1T', ?, '1T', -9999999999999.99)",
                    {nif, 100 + i});
            }
        }
        // An archive deep in the user's folders, its name with the letters of the language.
        const std::string archivo = dir / "home/usuario/copias de seguridad/Copia Peña año.OLM";
        std::filesystem::create_directories(dir / "home/usuario/copias de seguridad");
        platform::testing::writeFile(archivo, "x");
        backup::ui::F_INFORME_CS informe;
        informe.strBDE = trabajo;
        informe.strBDL = carpeta + "/ZEPRAR11.MDB";
        informe.strConfiguracion = carpeta + "/ZEPRA_2011.ini";
        informe.strRutaCs = archivo;
        informe.strIdioma(idioma);
        informe.colConsultas.Add(std::string("RESUMEN_DECLARANTES"), "RESUMEN_DECLARANTES");
        informe.show();
        QApplication::processEvents();
        revisar(informe, idioma, "F_INFORME_CS");
        informe.close();

        // The folder choice of the settings window.
        tools::ui::F_ESC_CARPETA carpetaRed;
        carpetaRed.strIdioma = idioma;
        carpetaRed.strCarpeta = dir.path();
        carpetaRed.show();
        QApplication::processEvents();
        revisar(carpetaRed, idioma, "F_ESC_CARPETA");
        carpetaRed.close();

        startup::ui::F_RUTA_BD ruta;
        ruta.strIdioma = idioma;
        modal<startup::ui::F_RUTA_BD>([&] { ruta.exec(); }, idioma, "F_RUTA_BD");
        startup::ui::F_SELECDIRECT carpetas;
        carpetas.strIdioma = idioma;
        carpetas.strArchivoDefecto = dir.path();
        modal<startup::ui::F_SELECDIRECT>([&] { carpetas.exec(); }, idioma, "F_SELECDIRECT");
    }
    // The start screen, the network question and the search of last year's database show both
    // languages at once.
    {
        screens::F_INICIO inicio;
        inicio.strAplicacion("Pago Fraccionado\r\n\r\nModelo 130\r\n");
        inicio.strEjercicio("2012");
        inicio.Show();
        inicio.strMensaje("Abriendo el Interfaz de Red");
        QApplication::processEvents();
        foto(inicio, "es-F_INICIO.png");
        const auto d = defectos(inicio, nullptr, false);
        EXPECT_TRUE(d.empty()) << "F_INICIO:\n" << lineas(d);
        inicio.Descargar();
    }
    startup::ui::F_RED pregunta;
    modal<startup::ui::F_RED>([&] { pregunta.exec(); }, "C", "F_RED",
                              [](startup::ui::F_RED& w) {
                                  // The band's emblem is the suite's picture.
                                  auto* emblema = w.findChild<QLabel*>("Image1");
                                  ASSERT_NE(emblema, nullptr);
                                  EXPECT_EQ(emblema->pixmap().toImage(), platform::ui::imagenSuite(28).toImage());
                              });
    startup::ui::F_BUSCAR_BD buscar;
    buscar.strAplicacion = "Modelo 130";
    buscar.strBDE = dir / "ZEPRAW10.mdb";
    modal<startup::ui::F_BUSCAR_BD>([&] { buscar.exec(); }, "C", "F_BUSCAR_BD");
    attached::instalarVentanasDA(previas);
    help::setMostradorAyuda(ayudaAnterior);
    // The network-folder window is Spanish only.
    for (const char* w :
         {"F_APP_PARAM", "F_INTERNET", "F_INTERNET-imprimir", "F_GUARDAR", "F_ELEGIR", "F_INFORME_CS", "F_ESC_CARPETA",
          "F_RECTIFICACION", "F_RECURSO", "F_REQUER", "F_OLM_FTP", "F_SELECDIRECT", "F_CAB_REQ", "F_CAB_REC",
          "F_IDENTIFICACION", "F_SOL_SUSPENSION", "F_REQUER-F_PERSONAS", "F_RECURSO-ALEGACIONES", "F_REQUER-F_LISTA"})
        comparar(w);
}

// A reply stored in Spanish, listed in the documents' list of each language: the concept in the
// list's language, no stored Spanish text the tables translate in the Basque list, and the order
// button's caption whole in either order.
TEST_F(Capturas, SavedDocumentsListedInTheirLanguage) {
    std::filesystem::copy(std::string(ZEPRA_APP_DIR) + "/_DA", carpeta + "/_DA",
                          std::filesystem::copy_options::recursive);
    {
        auto w = platform::Database::open(trabajo);
        w->execute("INSERT INTO DA_PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'Aguirre Zubia, Ane')");
        w->execute(
            "INSERT INTO DA_REQUERIMIENTO (SECUENCIA, MODELO, EJERCICIO, PERIODO, PER_DES, CONC_IMP, "
            "NUM_REQUERIMIENTO, CON_NIF) VALUES (1, '130', 2012, '1', 'Primer trimestre', 'IRPF - Pago fraccionado', "
            "'REQ-1', '11111111H')");
    }
    const attached::VentanasDA previas = attached::ventanasDA();
    attached::ui::instalarVentanasDAQt();
    namespace A = attached::ui;
    for (const char* idioma : kIdiomas) {
        SCOPED_TRACE(idioma);
        const std::string prefijo = std::string(idioma) == "E" ? "eu-" : "es-";
        mdi::ui::Mdi m;
        m.strIdioma(idioma);
        m.mostrarModal = [](QWidget&) {};
        m.show();
        QApplication::processEvents();
        std::string concepto;
        // The list as opened, and ordered the other way: its buttons whole, and in the
        // Basque list nothing Spanish the tables translate.
        auto verLista = [&](A::F_LISTA& l, const std::string& nombre) {
            foto(l, prefijo + nombre + ".png");
            std::vector<std::string> d;
            botonesCortados(l, d);
            EXPECT_TRUE(d.empty()) << prefijo << nombre << ":\n" << lineas(d);
            if (std::string(idioma) == "E") {
                const auto s = enCastellano(l);
                EXPECT_TRUE(s.empty()) << prefijo << nombre << ":\n" << lineas(s);
            }
        };
        modal<A::VentanaPrincipalDA>([&] { m.mnuContestacion_Click(); }, idioma, "F_REQUER-con-documento",
                                     [&](A::VentanaPrincipalDA& v) {
                                         v.cmd[6]->setEnabled(true);
                                         QTimer t;
                                         t.setInterval(20);
                                         QObject::connect(&t, &QTimer::timeout, [&] {
                                             auto* l = qobject_cast<A::F_LISTA*>(QApplication::activeModalWidget());
                                             if (!l) return;
                                             t.stop();
                                             QApplication::processEvents();
                                             concepto = l->grdLista->TextMatrix(1, 2);
                                             verLista(*l, "F_REQUER-F_LISTA-guardados");
                                             l->cmd[1]->click();
                                             QApplication::processEvents();
                                             verLista(*l, "F_REQUER-F_LISTA-por-NIF");
                                             l->close();
                                         });
                                         t.start();
                                         v.cmd[6]->click();
                                     });
        EXPECT_EQ(concepto, std::string(idioma) == "E" ? "PFEZ - Zatikako ordainketa" : "IRPF - Pago fraccionado");
        rec->boxes.clear();
    }
    attached::instalarVentanasDA(previas);
}

}  // namespace
}  // namespace mdi::testing

// A text taller than the screen (a filing run's result of 120 returns): the box lies on the
// screen, its buttons shown and the keyboard on the default one, and every line of the text is
// reached by scrolling it.
TEST(CapturasCajaLarga, UnTextoMasAltoQueLaPantallaSeDesplaza) {
    platform::ui::ensureApplication();
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "the box is placed by a window manager on X only";
    auto previo = platform::ui::installQtMessageBox();
    std::string texto = "Presentación realizada:";
    for (int i = 1; i <= 120; ++i) texto += "\r\n" + std::to_string(i) + ". 11111111H Etxeberria Lasa, Miren 2012 2T";
    texto += "\r\n\r\nEl fichero de la presentación se ha guardado en /srv/zepra/ZEPRA_2012T02.130";
    bool vista = false;
    QTimer t;
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!mb || !mb->isVisible() || vista) return;
        vista = true;
        QApplication::processEvents();
        const QRect pantalla = mb->screen()->availableGeometry();
        EXPECT_TRUE(pantalla.contains(mb->frameGeometry()))
            << mb->frameGeometry().width() << "x" << mb->frameGeometry().height() << " on " << pantalla.width() << "x"
            << pantalla.height();
        if (QGuiApplication::platformName() == "xcb") { EXPECT_EQ(mb->windowHandle()->geometry().size(), mb->size()); }
        ASSERT_EQ(mb->buttons().size(), 1);
        for (QAbstractButton* b : mb->buttons())
            EXPECT_TRUE(b->isVisible() && mb->rect().contains(QRect(b->mapTo(mb, QPoint(0, 0)), b->size())));
        EXPECT_EQ(QApplication::focusWidget(), mb->defaultButton());
        auto* area = mb->findChild<QScrollArea*>();
        auto* l = mb->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_TRUE(area && l);
        EXPECT_TRUE(mb->rect().contains(QRect(area->mapTo(mb, QPoint(0, 0)), area->size())));
        // The label holds the whole text, no line wider than it.
        const QFontMetrics fm = l->fontMetrics();
        const QRect zona = l->contentsRect();
        EXPECT_LE(fm.boundingRect(QRect(0, 0, zona.width(), 100000), Qt::TextWordWrap, l->text()).height(),
                  zona.height());
        for (const QString& linea : l->text().split('\n')) EXPECT_LE(fm.horizontalAdvance(linea), zona.width());
        // Its first line in view, and after scrolling to the end its last.
        EXPECT_EQ(l->mapTo(area->viewport(), QPoint(0, 0)).y(), 0);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QApplication::processEvents();
        EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(l->mapTo(area->viewport(), QPoint(0, l->height())).y(), area->viewport()->height());
        mb->defaultButton()->click();
    });
    t.start();
    platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::Information, "Presentación");
    t.stop();
    EXPECT_TRUE(vista);
    platform::setMessageBoxService(previo);
}
