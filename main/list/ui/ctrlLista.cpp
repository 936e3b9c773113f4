/*
 * Shows a query result page by page in a grid, with buttons to search, sort, print and turn pages.
 * ConfigurarLista must read the columns first; CargarDatos then opens the result through Ordenar
 * or AbrirConsulta, and CargarElementos and RellenarLista fill the current page. The methods share
 * one cursor, m_rstDatos, whose positions count from 0, while m_lngPosicionSeleccion and the
 * K_CLAVE of a row count from 1. Search, sort and click lead to RellenarElemento, which loads the
 * selected record with its neighbours and emits ItemSelChange. Measures are kept in twips and
 * become pixels when a widget is placed.
 */
#include "main/list/ui/ctrlLista.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

#include "checks/FuncionesBasicas.h"
#include "common/UTL_IMP.h"
#include "common/UTL_STR.h"
#include "main/list/TextosLista.h"
#include "main/list/clsControlLista.h"
#include "main/list/colLeerRegistros.h"
#include "main/list/intBuscarCadena.h"
#include "main/list/pasosEn.h"
#include "main/list/strAjustar.h"
#include "main/list/ui/frmListaBuscar.h"
#include "main/list/ui/frmListaOrdenar.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/JetSql.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/QtControl.h"
#include "platform/ui/TeclaDeDibujo.h"
#include "platform/ui/Twips.h"
#include "runtime/Format.h"
#include "runtime/Regional.h"
#include "runtime/Strings.h"

namespace list {

namespace {

using platform::ui::twipsToPixels;

// The top bit of a colour value. When it is set, colorDe takes a palette colour instead of reading
// the value as a colour of its own, so 0x80000008 follows the palette and 0x000000FF does not.
constexpr int32_t kSistema = static_cast<int32_t>(0x80000000u);

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The pictures of the buttons and of the row marks, drawn at 16 x 16.
enum class Dibujo { Buscar, Ordenar, Imprimir, Primero, Anterior, Siguiente, Ultimo, MarcaNif, MarcaErr };

// Needs a running QGuiApplication, as a QPixmap cannot be made without one. The background stays
// transparent, so one picture suits a button and a row of the grid alike.
QIcon dibujo(Dibujo d) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen lapiz(QColor(30, 30, 30), 1.6);
    p.setPen(lapiz);
    // x is the left edge of a triangle 5 wide and 10 high. Primero puts its bar at 3 to 5 and the
    // triangle from 6, Ultimo the triangle at 5 to 10 and the bar from 11, so the two never
    // overlap.
    auto triangulo = [&](double x, bool izquierda) {
        QPainterPath t;
        if (izquierda) {
            t.moveTo(x + 5, 3);
            t.lineTo(x, 8);
            t.lineTo(x + 5, 13);
        } else {
            t.moveTo(x, 3);
            t.lineTo(x + 5, 8);
            t.lineTo(x, 13);
        }
        t.closeSubpath();
        p.fillPath(t, QColor(30, 30, 30));
    };
    switch (d) {
    case Dibujo::Buscar:
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.setPen(QPen(QColor(30, 30, 30), 2.4));
        p.drawLine(QPointF(9, 9), QPointF(14, 14));
        break;
    case Dibujo::Ordenar:
        p.drawLine(QPointF(4, 2), QPointF(4, 14));
        p.drawLine(QPointF(1, 5), QPointF(4, 2));
        p.drawLine(QPointF(7, 5), QPointF(4, 2));
        p.drawLine(QPointF(12, 2), QPointF(12, 14));
        p.drawLine(QPointF(9, 11), QPointF(12, 14));
        p.drawLine(QPointF(15, 11), QPointF(12, 14));
        break;
    case Dibujo::Imprimir:
        p.drawRect(QRectF(4, 1.5, 8, 4));
        p.fillRect(QRectF(1.5, 5.5, 13, 6), QColor(120, 120, 120));
        p.drawRect(QRectF(1.5, 5.5, 13, 6));
        p.fillRect(QRectF(4, 9.5, 8, 5), Qt::white);
        p.drawRect(QRectF(4, 9.5, 8, 5));
        break;
    case Dibujo::Primero:
        p.fillRect(QRectF(3, 3, 2, 10), QColor(30, 30, 30));
        triangulo(6, true);
        break;
    case Dibujo::Anterior: triangulo(5, true); break;
    case Dibujo::Siguiente: triangulo(6, false); break;
    case Dibujo::Ultimo:
        triangulo(5, false);
        p.fillRect(QRectF(11, 3, 2, 10), QColor(30, 30, 30));
        break;
    case Dibujo::MarcaNif:
        p.setPen(QPen(QColor(0, 128, 0), 2.4));
        p.drawLine(QPointF(2, 8), QPointF(6, 12));
        p.drawLine(QPointF(6, 12), QPointF(14, 3));
        break;
    case Dibujo::MarcaErr:
        p.setBrush(QColor(200, 0, 0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(8, 4), QPointF(8, 9));
        p.drawPoint(QPointF(8, 12));
        break;
    }
    return QIcon(pm);
}

// The parent widget owns the button and deletes it, so the members that hold these pointers must
// not. The object name makes the button reachable through findChild.
QPushButton* boton(QWidget* padre, const char* nombre, Dibujo d) {
    auto* b = new QPushButton(padre);
    b->setObjectName(nombre);
    b->setIcon(dibujo(d));
    b->setIconSize(QSize(16, 16));
    return b;
}

// The list's view: a click or a key brings the chosen row into view from top to bottom but
// never sideways, so that a wide cell clicked does not move the columns before it out of view.
class VistaLista : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    // The base class may scroll both ways, so the horizontal position is read before the call and
    // put back after it. Restoring it earlier would be undone by the base call.
    void scrollTo(const QModelIndex& p_indice, ScrollHint p_modo) override {
        const int lado = horizontalScrollBar()->value();
        QTreeWidget::scrollTo(p_indice, p_modo);
        horizontalScrollBar()->setValue(lado);
    }
};

// Packs the modifiers into one number: Shift 1, Ctrl 2, Alt 4. Shift and Ctrl together give 3.
int16_t mayusculas(Qt::KeyboardModifiers m) {
    return static_cast<int16_t>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                                (m & Qt::AltModifier ? 4 : 0));
}

// Buttons, shift and position of a mouse event as the host's events give them.
void argumentosRaton(const QMouseEvent& e, int16_t& boton, int16_t& mayus, float& x, float& y) {
    // In a move event Qt reports no single button, so the buttons held down are taken. For a press
    // or a release it is the one button that changed, whatever else is still held.
    Qt::MouseButtons b = e.type() == QEvent::MouseMove ? e.buttons() : Qt::MouseButtons(e.button());
    boton = static_cast<int16_t>((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
                                 (b & Qt::MiddleButton ? 4 : 0));
    mayus = mayusculas(e.modifiers());
    // The position is relative to the widget that got the event, here the grid's viewport.
    // Fractions of a pixel are cut off before the change to twips.
    x = static_cast<float>(platform::ui::pixelsToTwips(static_cast<int>(e.position().x())));
    y = static_cast<float>(platform::ui::pixelsToTwips(static_cast<int>(e.position().y())));
}

// The key code of the old platform for a Qt key: letters and digits are their capitals.
int16_t codigoTecla(int tecla) {
    // Qt gives digits and capital letters their ASCII numbers, so these pass through unchanged: A
    // is 65 whether or not Shift is down.
    if ((tecla >= Qt::Key_0 && tecla <= Qt::Key_9) || (tecla >= Qt::Key_A && tecla <= Qt::Key_Z))
        return static_cast<int16_t>(tecla);
    // F1 becomes 112 and F12 becomes 123. Function keys above F12 fall through to the switch and
    // give 0.
    if (tecla >= Qt::Key_F1 && tecla <= Qt::Key_F12) return static_cast<int16_t>(112 + tecla - Qt::Key_F1);
    switch (tecla) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

// The one character a key press types, or 0.
int16_t caracterTecla(const QKeyEvent& e) {
    // Return and Backspace are recognised by key, before the text is looked at: their text is a
    // control character below 32 and would be turned down by the test further on. Keys that type
    // nothing, or more than one UTF-16 unit, give 0, which eventFilter reads as no character.
    if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) return 13;
    if (e.key() == Qt::Key_Backspace) return 8;
    QString t = e.text();
    if (t.size() != 1 || t[0].unicode() < 32 || t[0].unicode() == 127) return 0;
    return static_cast<int16_t>(t[0].unicode());
}

// The caller chooses the palette role for a system colour. ForeColor passes Text and BackColor
// passes Button, so the low bits of a system value make no difference between one system colour
// and another.
QColor colorDe(int32_t valor, QPalette::ColorRole sistema, const QPalette& paleta) {
    if (valor & kSistema) return paleta.color(sistema);
    return platform::ui::longToColor(valor);
}

// Shows the window in front of the program's others, with the focus.
void traerAlFrente(QWidget* p_ventana) {
    platform::trapIgnore([&] {
        p_ventana->show();
        p_ventana->raise();
        p_ventana->activateWindow();
    });
}

}  // namespace

// ---- construction and end --------------------------------------------------------------------

ctrlLista::ctrlLista(QWidget* parent) : QWidget(parent) {
    // The construction runs in separate steps, and their order matters: widgets first, then the
    // collections, then the button places read from the widgets. The property sets come last
    // because they move widgets and use those places.
    platform::ui::marcarControlCompuesto(this);
    platform::TrapSteps paso = pasosEn("ctrlLista.UserControl_Initialize");
    paso([&] {
        m_cmdOrden = boton(this, "cmdOrden", Dibujo::Ordenar);
        m_cmdImprimirLista = boton(this, "cmdImprimirLista", Dibujo::Imprimir);
        m_cmdBuscar = boton(this, "cmdBuscar", Dibujo::Buscar);
        m_lsvLista = new VistaLista(this);
        m_lsvLista->setObjectName("lsvLista");
        m_lsvLista->header()->setStretchLastSection(false);
        m_fraBotonera = new QFrame(this);
        m_fraBotonera->setObjectName("fraBotonera");
        m_fraBotonera->setFrameShape(QFrame::StyledPanel);
        m_cmdPrimero = boton(m_fraBotonera, "cmdPrimero", Dibujo::Primero);
        m_cmdAnterior = boton(m_fraBotonera, "cmdAnterior", Dibujo::Anterior);
        m_txtPag = new QLineEdit(m_fraBotonera);
        m_txtPag->setObjectName("txtPag");
        m_txtPag->setAlignment(Qt::AlignCenter);
        m_cmdSiguiente = boton(m_fraBotonera, "cmdSiguiente", Dibujo::Siguiente);
        m_cmdUltimo = boton(m_fraBotonera, "cmdUltimo", Dibujo::Ultimo);
        m_franumreg = new QFrame(this);
        m_franumreg->setObjectName("franumreg");
        // Label 0 carries the caption and label 1 the number of records. They are handled apart
        // later: an empty result hides the caption but only blanks the number.
        for (int i = 0; i < 2; ++i) {
            m_lblNReg[i] = new QLabel(m_franumreg);
            m_lblNReg[i]->setObjectName(i == 0 ? "lblNReg0" : "lblNReg1");
        }
        m_lblNReg[0]->setText(qs(strTextoLista(101)));

        // The design measures, in twips. PosicionarBotones reads the left edges of the three
        // buttons back after this, and WidthLista shifts them from here, so a button must be
        // placed before either of them runs.
        geometria(m_cmdOrden, 4605, 15, 405, 315);
        geometria(m_cmdImprimirLista, 5115, 15, 405, 315);
        geometria(m_cmdBuscar, 4095, 15, 405, 315);
        geometria(m_lsvLista, 30, 330, 5535, 2235);
        geometria(m_fraBotonera, 720, 2565, 4110, 390);
        geometria(m_cmdPrimero, 75, 45, 540, 285);
        geometria(m_cmdAnterior, 742, 45, 540, 285);
        geometria(m_cmdSiguiente, 2826, 45, 540, 285);
        geometria(m_cmdUltimo, 3510, 45, 540, 285);
        geometria(m_txtPag, 1424, 45, 1260, 285);
        geometria(m_franumreg, 45, 15, 4005, 285);
        // As high as their line of text, inside the frame.
        geometria(m_lblNReg[0], 45, 15, 1425, 255);
        geometria(m_lblNReg[1], 1665, 15, 1005, 255);
        setTabOrder(m_cmdOrden, m_cmdImprimirLista);
        setTabOrder(m_cmdImprimirLista, m_cmdBuscar);
        setTabOrder(m_cmdBuscar, m_lsvLista);
        setTabOrder(m_lsvLista, m_cmdPrimero);
        setTabOrder(m_cmdPrimero, m_cmdAnterior);
        setTabOrder(m_cmdAnterior, m_cmdSiguiente);
        setTabOrder(m_cmdSiguiente, m_cmdUltimo);
        setTabOrder(m_cmdUltimo, m_txtPag);
        resize(twipsToPixels(5610), twipsToPixels(2970));

        // The lambdas read the current page and the page count at the moment of the click, not
        // now. Going below page 1 or past the last page is allowed here, because
        // ActualizarContadorPaginas ignores a page out of range.
        connect(m_cmdPrimero, &QPushButton::clicked, this, [this] { IrAPagina(1, "cmdPrimero_Click"); });
        connect(m_cmdAnterior, &QPushButton::clicked, this,
                [this] { IrAPagina(m_lngPaginaActual - 1, "cmdAnterior_Click"); });
        connect(m_cmdSiguiente, &QPushButton::clicked, this,
                [this] { IrAPagina(m_lngPaginaActual + 1, "cmdSiguiente_Click"); });
        connect(m_cmdUltimo, &QPushButton::clicked, this, [this] { IrAPagina(m_lngNumPaginas, "cmdUltimo_Click"); });
        connect(m_cmdBuscar, &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
        connect(m_cmdOrden, &QPushButton::clicked, this, [this] { cmdOrden_Click(); });
        connect(m_cmdImprimirLista, &QPushButton::clicked, this, [this] { cmdImprimirLista_Click(); });
        connect(m_lsvLista, &QTreeWidget::itemClicked, this,
                [this](QTreeWidgetItem* item, int) { lsvLista_ItemClick(item); });
        // Two filters are needed for the grid: a scroll area gets its mouse events on the viewport
        // and its keys on the widget itself. eventFilter tells the two apart by the watched
        // object.
        m_lsvLista->installEventFilter(this);
        m_lsvLista->viewport()->installEventFilter(this);
        m_txtPag->installEventFilter(this);
    });
    paso([&] {
        m_colClaves = vb::Collection::New();
        m_colElementoAnterior = vb::Collection::New();
        m_colElementoSeleccionado = vb::Collection::New();
        m_colElementoSiguiente = vb::Collection::New();
        m_colControlesDependientes = vb::Collection::New();
        m_colPosBotones = vb::Collection::New();
        m_objListView = std::make_unique<common::clsListView>();
    });
    // Must follow both steps above: it reads the positions of the placed buttons and writes them
    // into m_colPosBotones, which has only just been created.
    paso([&] { PosicionarBotones(true, 0); });

    // A new control: the defaults of the stored properties, through their property sets.
    platform::trapIgnore([&] { MousePointer(0); });
    // Each default is set in a trap of its own, so one that fails does not keep the rest from
    // being applied. The values have to agree with the defaults in AplicarPropiedades and
    // colGuardarPropiedades, since a property left out of the stored ones is taken to have them.
    platform::trapIgnore([&] { Index(0); });
    platform::trapIgnore([&] { ForeColor(static_cast<int32_t>(0x80000008u)); });
    platform::trapIgnore([&] { Enabled(true); });
    platform::trapIgnore([&] { WidthLista(7000); });
    platform::trapIgnore([&] { HeightLista(1700); });
    platform::trapIgnore([&] { BackColor(static_cast<int32_t>(0x8000000Fu)); });
    platform::trapIgnore([&] { strSQLSelect(""); });
    platform::trapIgnore([&] { VisibleBuscar(true); });
    platform::trapIgnore([&] { VisibleOrdenar(true); });
    platform::trapIgnore([&] { VisibleImprimir(true); });
    m_lngFilasPagina = 0;
    platform::trapIgnore([&] { VisibleNReg(true); });
    // The height a new control keeps with its window sizes its pages until stored ones apply.
    m_lngAltoInicial = m_lngHeightLista;
}

// A host may have called Terminar already; the flag keeps the settings from being saved a second
// time. Nothing may leave a destructor as an exception, so whatever Terminar throws stops here.
ctrlLista::~ctrlLista() {
    if (!m_booTerminado) {
        try {
            Terminar();
        } catch (...) {}
    }
}

// Releases what the control holds, in an order that matters. The grid's settings are saved first,
// while the grid still has its columns. The flag itself is tested by the destructor and by the
// search dialogue, not here.
void ctrlLista::Terminar() {
    platform::trapIgnore([&] {
        if (m_objListView && !booVacio(m_strFicheroINI)) m_objListView->GuardarConfiguracion(m_strFicheroINI);
    });
    platform::trapIgnore([&] {
        // State 6 ends the wait in cmdBuscar_Click, which then deletes the window. By the time
        // that loop runs again m_booTerminado is set, so it does not go on to load a row from the
        // released collections.
        if (m_frmBuscar) m_frmBuscar->Estado(6);
    });
    m_booTerminado = true;
    m_colClaves = {};
    m_colElementoAnterior = {};
    m_colElementoSeleccionado = {};
    m_colElementoSiguiente = {};
    m_objFormulario.reset();
    m_colControlesDependientes = {};
    m_colPosBotones = {};
    platform::trapIgnore([&] {
        if (m_rstDatos) m_rstDatos->close();
    });
    // Stands outside the trap so that the result is let go even when closing it fails.
    m_rstDatos.reset();
}

// ---- geometry helpers -------------------------------------------------------------------------

int32_t ctrlLista::tw(int p_pixels) { return platform::ui::pixelsToTwips(p_pixels); }

// All four measures are in twips and relative to the parent widget, so the paging buttons are
// placed inside their frame and not inside the control.
void ctrlLista::geometria(QWidget* p_w, int32_t l, int32_t t, int32_t w, int32_t h) {
    p_w->setGeometry(twipsToPixels(l), twipsToPixels(t), twipsToPixels(w), twipsToPixels(h));
}
void ctrlLista::izquierda(QWidget* p_w, int32_t l) { p_w->move(twipsToPixels(l), p_w->y()); }
void ctrlLista::arriba(QWidget* p_w, int32_t t) { p_w->move(p_w->x(), twipsToPixels(t)); }
// A negative width becomes 0. A host that makes the control very small can lead to one, as
// AjustarTamano subtracts fixed parts from the size it gets.
void ctrlLista::ancho(QWidget* p_w, int32_t w) { p_w->resize(std::max(0, twipsToPixels(w)), p_w->height()); }
void ctrlLista::alto(QWidget* p_w, int32_t h) { p_w->resize(p_w->width(), std::max(0, twipsToPixels(h))); }
void ctrlLista::altoControl(int32_t h) { resize(width(), std::max(0, twipsToPixels(h))); }

// ---- properties ---------------------------------------------------------------------------------

void ctrlLista::VisibleNReg(bool p_booVisibleNReg) {
    m_booVisibleNReg = p_booVisibleNReg;
    m_franumreg->setVisible(p_booVisibleNReg);
    m_lblNReg[0]->setVisible(p_booVisibleNReg);
    m_lblNReg[1]->setVisible(p_booVisibleNReg);
    EncuadrarControlLista();
}

// Number 0 drops the control's own cursor, so the parent's shows. A number not in the switch gives
// the arrow, yet m_intMousePointer keeps it as set, and colGuardarPropiedades stores that number.
void ctrlLista::MousePointer(int16_t New_MousePointer) {
    m_intMousePointer = New_MousePointer;
    switch (New_MousePointer) {
    case 0: unsetCursor(); break;
    case 2: setCursor(Qt::CrossCursor); break;
    case 3: setCursor(Qt::IBeamCursor); break;
    case 11: setCursor(Qt::WaitCursor); break;
    case 12: setCursor(Qt::ForbiddenCursor); break;
    case 13: setCursor(Qt::BusyCursor); break;
    case 15: setCursor(Qt::SizeAllCursor); break;
    default: setCursor(Qt::ArrowCursor); break;
    }
}

void ctrlLista::Index(int16_t New_index) { m_intIndex = New_index; }

// Changes only the Text role, starting from the grid's present palette so that its other colours
// stay. A system colour is looked up in the default palette, not in the one changed here before.
void ctrlLista::ForeColor(int32_t New_ForeColor) {
    m_lngForeColor = New_ForeColor;
    QPalette p = m_lsvLista->palette();
    p.setColor(QPalette::Text, colorDe(New_ForeColor, QPalette::Text, QPalette()));
    m_lsvLista->setPalette(p);
}

void ctrlLista::Enabled(bool New_Enabled) {
    m_booEnabled = New_Enabled;
    setEnabled(New_Enabled);
}

void ctrlLista::BackColor(int32_t New_BackColor) {
    m_lngBackColor = New_BackColor;
    for (QWidget* marco : {static_cast<QWidget*>(m_franumreg), static_cast<QWidget*>(m_fraBotonera)}) {
        QPalette p = marco->palette();
        p.setColor(QPalette::Window, colorDe(New_BackColor, QPalette::Button, QPalette()));
        marco->setPalette(p);
        // A child widget normally lets its parent's background through. Without this the Window
        // colour just set would not be painted.
        marco->setAutoFillBackground(true);
    }
}

// These setters only store the value. What they change shows after the next CargarDatos that
// renews the query.
void ctrlLista::Definicion(const vb::Collection& New_Definicion) { m_colDefinicion = New_Definicion; }
void ctrlLista::BDRead(const platform::DatabaseRef& New_BDRead) { m_dtbRead = New_BDRead; }
void ctrlLista::BDWrite(const platform::DatabaseRef& New_BDWrite) { m_dtbWrite = New_BDWrite; }
void ctrlLista::strSQLSelect(const std::string& New_strSQLSelect) { m_strSQLSelect = New_strSQLSelect; }
// The condition is given without the word where, which CargarDatos and Ordenar put in front of it.
// A blank one means no condition at all.
void ctrlLista::strSQLWhere(const std::string& New_strSQLWhere) { m_strSQLWhere = New_strSQLWhere; }
// With 0 the page size is worked out from the height the list started with, in lngFilasPorPagina.
void ctrlLista::FilasPagina(int32_t p_lngFilasPagina) { m_lngFilasPagina = p_lngFilasPagina; }

// Accepts the long or the short code in either letter case; an unknown one leaves the language as
// it was. m_intIdioma is an offset added to text numbers, while m_strCodIdioma goes to the column
// definitions when they are read. So the language has to be set before ConfigurarLista, or the
// column labels stay in the earlier one.
void ctrlLista::Idioma(const std::string& p_strIdioma) {
    m_strIdioma = p_strIdioma;
    std::string codigo = vb::UCase(p_strIdioma);
    if (codigo == "EUS" || codigo == "E") {
        m_intIdioma = kIdiomaEuskera;
        m_strCodIdioma = "EUS";
    } else if (codigo == "CAS" || codigo == "C") {
        m_intIdioma = kIdiomaCastellano;
        m_strCodIdioma = "CAS";
    }
    m_lblNReg[0]->setText(qs(strTextoLista(101 + m_intIdioma)));
    // The picture buttons' keys, clear of the host window's and the main window's menus.
    const bool eus = m_intIdioma == kIdiomaEuskera;
    platform::ui::teclaDeDibujo(*m_cmdBuscar, eus ? "Bilatu" : "Buscar", eus ? 'u' : 'c');
    platform::ui::teclaDeDibujo(*m_cmdOrden, eus ? "Ordenatu" : "Ordenar", eus ? 'o' : 'r');
    platform::ui::teclaDeDibujo(*m_cmdImprimirLista, eus ? "Inprimatu" : "Imprimir", eus ? 'n' : 'p');
}

// Counterpart of colGuardarPropiedades: a name missing from the collection, or a Nothing
// collection, gives the default. Each property is applied in its own trap, so one value that
// cannot be converted leaves only that property unset.
void ctrlLista::AplicarPropiedades(const vb::Collection& p_colPropiedades) {
    platform::TrapSteps paso = pasosEn("ctrlLista.EncuadrarControlLista");
    auto valor = [&](const char* nombre, const vb::Variant& defecto) -> vb::Variant {
        if (!p_colPropiedades.isNothing() && p_colPropiedades.Exists(nombre)) return p_colPropiedades[nombre];
        return defecto;
    };
    platform::trapIgnore([&] { MousePointer(vb::CInt(valor("MousePointer", 0))); });
    platform::trapIgnore([&] { Index(vb::CInt(valor("index", 0))); });
    platform::trapIgnore([&] { ForeColor(vb::CLng(valor("ForeColor", vb::Variant(0.0 + 0x80000008u)))); });
    platform::trapIgnore([&] { Enabled(vb::CBool(valor("Enabled", true))); });
    platform::trapIgnore([&] { WidthLista(vb::CLng(valor("WidthLista", 7000))); });
    platform::trapIgnore([&] { HeightLista(vb::CLng(valor("HeightLista", 1700))); });
    platform::trapIgnore([&] { FilasPagina(vb::CLng(valor("FilasPagina", 0))); });
    // Taken after HeightLista and before anything shows or hides the paging bar, since page size
    // is worked out from this height and should not follow later changes of it.
    m_lngAltoInicial = m_lngHeightLista;
    platform::trapIgnore([&] { BackColor(vb::CLng(valor("BackColor", vb::Variant(0.0 + 0x8000000Fu)))); });
    platform::trapIgnore([&] { Definicion(vb::Collection::from(valor("Definicion", {}))); });
    platform::trapIgnore(
        [&] { BDRead(valor("BDRead", {}).isObject() ? valor("BDRead", {}).as<platform::Database>() : nullptr); });
    platform::trapIgnore(
        [&] { BDWrite(valor("BDWrite", {}).isObject() ? valor("BDWrite", {}).as<platform::Database>() : nullptr); });
    platform::trapIgnore([&] { strSQLSelect(vb::CStr(valor("strSQLSelect", ""))); });
    platform::trapIgnore([&] { VisibleBuscar(vb::CBool(valor("VisibleBuscar", true))); });
    platform::trapIgnore([&] { VisibleOrdenar(vb::CBool(valor("VisibleOrdenar", true))); });
    platform::trapIgnore([&] { VisibleImprimir(vb::CBool(valor("VisibleImprimir", true))); });
    platform::trapIgnore([&] { VisibleNReg(vb::CBool(valor("VisibleNReg", true))); });
    paso([&] { EncuadrarControlLista(); });
}

// Only values that differ from their default are stored: a WidthLista of 7000 is left out, one of
// 8000 goes in. A default changed here must change in AplicarPropiedades too, or a saved control
// would come back different. strSQLWhere is not among the stored properties, so the host sets it
// again.
vb::Collection ctrlLista::colGuardarPropiedades() const {
    vb::Collection bolsa = vb::Collection::New();
    auto poner = [&](const char* nombre, const vb::Variant& v, bool porDefecto) {
        if (!porDefecto) bolsa.Add(v, nombre);
    };
    poner("MousePointer", vb::Variant(static_cast<int32_t>(m_intMousePointer)), m_intMousePointer == 0);
    poner("index", vb::Variant(static_cast<int32_t>(m_intIndex)), m_intIndex == 0);
    poner("ForeColor", m_lngForeColor, m_lngForeColor == static_cast<int32_t>(0x80000008u));
    poner("Enabled", m_booEnabled, m_booEnabled);
    poner("WidthLista", m_lngWidthLista, m_lngWidthLista == 7000);
    poner("HeightLista", m_lngHeightLista, m_lngHeightLista == 1700);
    poner("FilasPagina", m_lngFilasPagina, m_lngFilasPagina == 0);
    poner("BackColor", m_lngBackColor, m_lngBackColor == static_cast<int32_t>(0x8000000Fu));
    poner("Definicion", m_colDefinicion, m_colDefinicion.isNothing());
    poner("BDRead", vb::Variant(m_dtbRead), !m_dtbRead);
    poner("BDWrite", vb::Variant(m_dtbWrite), !m_dtbWrite);
    poner("strSQLSelect", m_strSQLSelect, m_strSQLSelect.empty());
    poner("VisibleBuscar", m_booVisibleBuscar, m_booVisibleBuscar);
    poner("VisibleOrdenar", m_booVisibleOrdenar, m_booVisibleOrdenar);
    poner("VisibleImprimir", m_booVisibleImprimir, m_booVisibleImprimir);
    poner("VisibleNReg", m_booVisibleNReg, m_booVisibleNReg);
    return bolsa;
}

// ---- definition ---------------------------------------------------------------------------------

void ctrlLista::ConfigurarLista(const std::string& p_strNombre, const std::string& p_strDefGListasTabla) {
    platform::TrapSteps paso("", platform::Icon::None, platform::AfterFailure::GoOn, [&](long, const std::string&) {
        return "Error en la configuración de la lista: " + p_strNombre;
    });
    paso([&] {
        vb::Collection colDef = colObtenerDefinicion(p_strNombre, p_strDefGListasTabla);
        m_objListView->strNombre(p_strNombre);
        m_objListView->Conectar(m_lsvLista, true, false, false);
        m_strNombreLista = p_strNombre;
        m_lngAnchoTotal = 0;
        // A read that failed comes back as Nothing. Raising here sends it through the step's own
        // message and leaves the previous definition in place.
        if (colDef.isNothing()) vb::raise(vb::errObjectNotSet);
        for (const auto& entrada : colDef) {
            auto col = entrada.value.as<clsControlLista>();
            // A column with a negative width is read but gets no column of the list view.
            if (col->lngAncho() < 0) continue;
            // A column of width 0 is still added, because its value is still a cell of the row:
            // colFilaVista takes out only the negative ones. Leaving it out would put the cells
            // after it under the wrong headings.
            m_objListView->booAgregarColumna(col->strEtiqueta(), col->lngAncho(),
                                             lngAlinearColumna(col->strAlineacion()), col->lngAncho() != 0, 0, "");
            m_lngAnchoTotal += col->lngAncho();
        }
        Definicion(colDef);
        // Has to be the last column. Rows carry their K_CLAVE as the last cell, and
        // lsvLista_ItemClick reads the record number from there.
        m_objListView->booAgregarColumna("CLAVE", 0, 0, true, 0, "");
    });
}

// Reads the rows of one list from the definition table, ordered by dgPosicion. That order is
// binding: other methods pair field i of the query with item i + 1 of this collection. The fields
// marked as key are added to m_colClaves on the way. A failure gives Nothing.
vb::Collection ctrlLista::colObtenerDefinicion(const std::string& p_strNombre, const std::string& p_strTabla) {
    return platform::trapShowOr(
        "", vb::Collection(),
        [&] {
            if (!m_dtbRead) vb::raise(vb::errObjectNotSet, platform::text(platform::Txt::ListaSinBdDefiniciones));
            // The table name is the host's own; anything but a plain name is refused.
            bool simple = !p_strTabla.empty() && std::all_of(p_strTabla.begin(), p_strTabla.end(), [](char c) {
                // The cast keeps a byte above 127 from reaching isalnum as a negative number,
                // which the C library does not allow. A table name cannot be bound as a parameter,
                // which is why it is tested, while the list name goes in through the placeholder.
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
            });
            if (!simple) vb::raise(vb::errInvalidCall, platform::text(platform::Txt::NombreTablaNoValido, p_strTabla));
            auto rst = m_dtbRead->query("SELECT * FROM " + p_strTabla + " WHERE dgNombre = ? ORDER BY dgPosicion",
                                        platform::Params{vb::Variant(p_strNombre)});
            vb::Collection filas = colLeerRegistros(rst.get(), -1);
            vb::Collection colDef = vb::Collection::New();
            if (!filas.isNothing()) {
                for (const auto& entrada : filas) {
                    vb::Collection fila = vb::Collection::from(entrada.value);
                    auto col =
                        std::make_shared<clsControlLista>(clsControlLista::DesdeDefinicion(fila, m_strCodIdioma));
                    const vb::Variant& clave = fila.Exists("dgClave") ? fila["dgClave"] : vb::Variant();
                    // A field counts as part of the key when dgClave holds X or x; a null, an
                    // empty value or a missing column does not. Posicionar finds records again by
                    // these fields, and AbrirConsulta gives them to the paged result.
                    if (!clave.isNull() && !clave.isEmpty() && vb::UCase(vb::CStr(clave)) == "X")
                        m_colClaves.Add(col->strOrigenDato());
                    colDef.Add(col, vb::Trim(col->strOrigenDato()).empty() ? std::string() : col->strOrigenDato());
                }
            }
            rst->close();
            return colDef;
        },
        platform::Icon::None);
}

int32_t ctrlLista::lngAlinearColumna(const std::string& p_strAlineacion) {
    if (p_strAlineacion == "I") return 0;
    if (p_strAlineacion == "D") return 1;
    return 2;
}

// Despite its prefix it returns a number: 1 numeric, 2 date, 3 amount, 4 percentage, and 0 for the
// rest or for a field not in the definition. The name must match in letter case, and the first
// column that does decides.
int32_t ctrlLista::booTipo(const std::string& p_strCampo) {
    platform::TrapSteps paso = pasosEn("ctrlLista.booTipo");
    int32_t tipo = 0;
    paso([&] {
        if (m_colDefinicion.isNothing()) return;
        for (const auto& entrada : m_colDefinicion) {
            auto col = entrada.value.as<clsControlLista>();
            if (!col || col->strOrigenDato() != p_strCampo) continue;
            clsControlLista tipoDato;
            tipoDato.strTipoDato(col->strTipoDato());
            // The order of the tests sets the priority. A type that answers yes to both amount and
            // numeric counts as an amount, and only what is left over after the first three can be
            // plain numeric.
            tipo = tipoDato.booFecha()        ? 2
                   : tipoDato.booImporte()    ? 3
                   : tipoDato.booPorcentaje() ? 4
                   : tipoDato.booNumerico()   ? 1
                                              : 0;
            return;
        }
    });
    return tipo;
}

// Appends the labels of columns with a width above 0 to the caller's collection without emptying
// it first.
bool ctrlLista::booObtenerCamposVisibles(vb::Collection& p_colCampos) {
    return platform::trapShow("Obtener Campos Visibles", [&] {
        for (const auto& entrada : m_colDefinicion) {
            auto col = entrada.value.as<clsControlLista>();
            if (col->lngAncho() > 0) p_colCampos.Add(col->strEtiqueta());
        }
    });
}

// Makes new collections instead of clearing the old ones. cmdOrden_Click keeps hold of the
// selected element across a reload, and clearing would empty the very collection it is holding.
void ctrlLista::InicializarColecciones() {
    m_colElementoAnterior = vb::Collection::New();
    m_colElementoSeleccionado = vb::Collection::New();
    m_colElementoSiguiente = vb::Collection::New();
}

// ---- loading and paging -------------------------------------------------------------------------

bool ctrlLista::booVacio(const std::string& p_strTexto) { return vb::Trim(p_strTexto).empty(); }

bool ctrlLista::booHayRegistros() const { return m_rstDatos && m_rstDatos->recordCount() != 0; }

int32_t ctrlLista::lngNumRegistros() const {
    return booHayRegistros() ? static_cast<int32_t>(m_rstDatos->recordCount()) : 0;
}

// Works from the height the list started with, not the present one: hiding the paging bar makes
// the list taller, and the page size must not change with that. With 1700 twips a page has 1700 /
// 225 = 7 rows, or (1700 - 250) / 225 = 6 when the columns are wider than the list.
int32_t ctrlLista::lngFilasPorPagina() const {
    int32_t filas = m_lngFilasPagina;
    if (filas == 0) {
        int32_t h = m_lngAltoInicial;
        filas = tw(m_lsvLista->width()) < m_lngAnchoTotal ? (h - 250) / 225 : h / 225;
    }
    // At least 1, as CargarDatos and SeleccionarFilaLista divide by the result.
    return std::max(1, filas);
}

std::string ctrlLista::strNumRegistros() const { return m_lblNReg[0]->text().toStdString(); }

void ctrlLista::strNumRegistros(const std::string& p_strNumRegistros) {
    platform::trapIgnore([&] {
        m_lblNReg[0]->setText(qs(p_strNumRegistros));
        // The caption grows to its text, so a longer one is never cut; the count follows it.
        QLabel* etiqueta = m_lblNReg[0];
        etiqueta->resize(std::max(etiqueta->width(), etiqueta->sizeHint().width()), etiqueta->height());
        izquierda(m_lblNReg[1], tw(m_lblNReg[0]->x()) + tw(m_lblNReg[0]->width()) + 50);
    });
}

// Takes the rows off the screen only. The result, the page and the selected position stay, so a
// later CargarElementos brings the same page back.
void ctrlLista::Clear() {
    pasosEn("lsvLista.Clear")([&] { m_lsvLista->clear(); });
}

// Builds the query from the definition when the host gave none. Columns A and B of table T and C
// of table U give Select T.A,T.B,U.C from T,U. The tables are listed without a join, so whatever
// links them has to come in strSQLWhere. Hidden columns are selected too, which keeps the fields
// in step with the definition.
std::string ctrlLista::strConstruirSelect() {
    std::string campos;
    std::vector<std::string> tablas;
    for (const auto& entrada : m_colDefinicion) {
        auto col = entrada.value.as<clsControlLista>();
        campos += col->strTabla() + "." + col->strOrigenDato() + ",";
        tablas.push_back(col->strTabla());
    }
    if (!campos.empty()) campos.pop_back();
    // Each table once, compared as whole names.
    std::vector<std::string> unicas;
    for (const auto& t : tablas)
        if (std::find(unicas.begin(), unicas.end(), t) == unicas.end()) unicas.push_back(t);
    std::string desde;
    for (const auto& t : unicas) desde += t + ",";
    if (!desde.empty()) desde.pop_back();
    return "Select " + campos + " from " + desde;
}

// Opens the result that paging, search and printing then read. The condition and the order are
// already settled by the caller; the procedure name only serves the message shown on failure.
void ctrlLista::AbrirConsulta(const std::string& p_strSQL, std::vector<platform::OrderTerm> p_orden,
                              const std::string& p_strProcedimiento) {
    platform::TrapSteps paso = pasosEn("ctrlLista." + p_strProcedimiento);
    if (!paso([&] {
            if (!m_dtbWrite) vb::raise(vb::errObjectNotSet, platform::text(platform::Txt::ListaSinBdTrabajo));
            // The key fields tell the records apart, so a page is read after or before its neighbour.
            std::vector<std::string> claves;
            for (const auto& e : m_colClaves) claves.push_back(vb::CStr(e.value));
            // The counting statement is passed on as it stands, with no condition added to it. It
            // is therefore used only when the query has no condition either; otherwise an empty
            // text goes in its place.
            const std::string contar = booVacio(m_strSQLWhere) ? m_strSQLContar : std::string();
            // The old result is released before the new one is built, so the two are never open
            // together and a failed opening leaves none behind.
            m_rstDatos.reset();
            m_rstDatos = std::make_unique<platform::PagedResult>(m_dtbWrite, p_strSQL, std::move(p_orden), claves,
                                                                 lngFilasPorPagina(), contar);
        })) {
        // The rows of the previous result never stand for the refused one.
        m_rstDatos.reset();
        m_colDatos = {};
    }
}

// With p_booActualizarConsulta false it only refills the current page from the open result.
// Otherwise it opens the query again, works out the pages, adapts the height and selects a record.
// p_booActualizarContador sends the list back to page 1; without it the page is kept where the new
// result still has it.
void ctrlLista::CargarDatos(bool p_booActualizarConsulta, bool p_booActualizarContador) {
    platform::ui::ScopedHourglass reloj;
    platform::trapIgnore([&] {
        if (!booVacio(m_strFicheroINI)) m_objListView->CargarConfiguracion(m_strFicheroINI);
    });
    // Hidden while it is filled, and shown again on the last lines. Hiding takes the keyboard
    // focus away, which is why the focus is set again at the end.
    m_lsvLista->hide();
    if (!p_booActualizarConsulta) {
        platform::trapIgnore([&] { CargarElementos(); });
    } else {
        platform::trapIgnore([&] {
            if (booVacio(m_strSQLSelect)) m_strSQLSelect = strConstruirSelect();
        });
        vb::Collection orden;
        platform::trapIgnore([&] { orden = Orden(); });
        // Ordenar opens the result itself when at least one entry of the order is usable. It also
        // returns true when that opening failed, so a refused query is not tried again without
        // order; the list then ends up disabled.
        bool ordenado = !orden.isNothing() && Ordenar(orden, true);
        // An order without a usable key leaves a loaded result as it is, and a first load
        // unordered.
        if (!ordenado && (orden.isNothing() || !m_rstDatos)) {
            std::string sql = booVacio(m_strSQLWhere) ? m_strSQLSelect : m_strSQLSelect + " where " + m_strSQLWhere;
            AbrirConsulta(sql, {}, "CargarDatos");
            platform::trapIgnore([&] { m_objListView->MostrarOrden(0, false); });
            if (m_rstDatos) m_colDatos = colLeerRegistros(m_rstDatos.get(), lngFilasPorPagina());
        }
        // An empty or refused result greys the control and stops there: no record is selected and
        // ItemSelChange is not emitted.
        if (!booHayRegistros()) {
            DeshabilitarControlLista();
        } else {
            // Undoes what an earlier empty or one-page result changed, including the extra height.
            // It runs before the new page count is looked at, so the branches below start from the
            // normal layout.
            if (m_booDeshabilitada) {
                HabilitarControlLista();
                m_booDeshabilitada = false;
            }
            int32_t n = static_cast<int32_t>(m_rstDatos->recordCount());
            int32_t s = lngFilasPorPagina();
            // Two records more than a page still go on one page, in the room left by the hidden
            // paging bar. With 7 rows a page, 9 records need no paging, while 10 records make two
            // pages. RellenarLista and SeleccionarFilaLista use the same s + 2 and must change
            // together with this.
            if (n <= s + 2) {
                // The buttons stay usable here in spite of the flag. It is set so that the next
                // reload goes through HabilitarControlLista, which takes the extra height off
                // again.
                m_booDeshabilitada = true;
                // Guards the height change. Without the flag a second reload would add the height
                // of the bar once more.
                if (!m_booAlturaAmpliada) {
                    m_fraBotonera->hide();
                    HeightLista(m_lngHeightLista + tw(m_fraBotonera->height()));
                    m_booAlturaAmpliada = true;
                }
                m_lngNumPaginas = 1;
                m_lngPaginaActual = 1;
            } else {
                if (m_booAlturaAmpliada) {
                    HeightLista(m_lngHeightLista - tw(m_fraBotonera->height()));
                    m_booAlturaAmpliada = false;
                }
                // Rounds up: 23 records at 7 a page give 3 full pages and one of 2 records, so 4.
                m_lngNumPaginas = n / s + (n % s ? 1 : 0);
                // Asks whether the bar was hidden before it is shown below: coming from a single
                // page, the counter text is out of date. isHidden tells the bar's own state, where
                // isVisible would also be false while the window itself is not on screen. The page
                // count has to be set already, as the counter refuses pages beyond it.
                if (p_booActualizarContador || m_fraBotonera->isHidden()) ActualizarContadorPaginas(1);
                // A page kept from before that the new result no longer has becomes its last.
                if (m_lngPaginaActual > m_lngNumPaginas) ActualizarContadorPaginas(m_lngNumPaginas);
                m_fraBotonera->show();
            }
            m_lblNReg[1]->setText(QString::number(n));
            platform::trapIgnore([&] { CargarElementos(); });
            // A first load selects the first record. Later loads keep the position number, which
            // may by then belong to another record; callers that want the same record again use
            // Posicionar afterwards.
            if (m_lngPosicionSeleccion == 0) m_lngPosicionSeleccion = 1;
            RellenarElemento(m_lngPosicionSeleccion);
        }
    }
    m_lsvLista->show();
    m_lsvLista->setFocus();
}

// A page outside 1 to m_lngNumPaginas is ignored without a message, so Previous on page 1 stays on
// page 1. The text has the form 3 / 12, and txtPag_KeyPress reads the part before the slash back.
void ctrlLista::ActualizarContadorPaginas(int32_t p_lngPagina) {
    platform::TrapSteps paso = pasosEn("ctrlLista.ActualizarContadorPaginas");
    paso([&] {
        if (p_lngPagina < 1 || p_lngPagina > m_lngNumPaginas) return;
        m_lngPaginaActual = p_lngPagina;
        m_txtPag->setText(QString::number(p_lngPagina) + " / " + QString::number(m_lngNumPaginas));
    });
}

void ctrlLista::CargarElementos() {
    platform::TrapSteps paso = pasosEn("ctrlLista.CargarElementos");
    if (!paso([&] {
            if (!m_rstDatos) return;
            m_rstDatos->moveFirst();
            if (m_lngPaginaActual > 0) {
                // Positions count from 0, so page 3 with 7 rows skips 14 records and starts at the
                // fifteenth. A start beyond the end is held at the record count, which leaves the
                // cursor past the last record and the page empty.
                long saltar = static_cast<long>(m_lngPaginaActual - 1) * lngFilasPorPagina();
                m_rstDatos->absolutePosition(std::min(saltar, m_rstDatos->recordCount()));
            }
            RellenarLista();
        }))
        platform::ui::Hourglass(false);
}

// Fills the grid from the cursor's present position, so CargarElementos has to place the cursor
// first. m_colDatos is rebuilt along with the rows and ends up holding the records of this page
// only; lngBuscarClave looks clicked rows up in it.
void ctrlLista::RellenarLista() {
    platform::TrapSteps paso = pasosEn("ctrlLista.RellenarLista");
    paso([&] {
        m_colDatos = vb::Collection::New();
        m_objListView->Clear();
        int32_t s = lngFilasPorPagina();
        // A result that fits on one page is read whole, up to two rows more than usual. The loop
        // also stops at the last record, so a short last page simply has fewer rows.
        int32_t k = m_rstDatos->recordCount() <= s + 2 ? s + 2 : s;
        for (int32_t i = 0; i < k && !m_rstDatos->eof(); ++i) {
            // The key is the record's place in the whole result, not on the page: the first row of
            // page 3 with 7 rows has K_CLAVE 15.
            vb::Collection fila = colDatos(static_cast<int32_t>(m_rstDatos->absolutePosition() + 1));
            if (!fila.isNothing()) {
                // Each row starts without a mark: a mark is the host's word on one row.
                std::string marca;
                // The host may change the cells here, set a mark, or empty the row to keep it off
                // the screen. It must leave K_CLAVE as the last item, since a click reads the
                // record number from the last cell.
                emit BeforeShow(fila, marca);
                if (!fila.isNothing() && fila.Count() > 0) {
                    std::string imagen;
                    // The mark * shows the tick and @ the red sign; any other text shows no
                    // picture, though the printed list does print it.
                    if (marca == "*" || marca == "@") {
                        // The two pictures are handed over when the first marked row turns up, and
                        // only once for the life of the control.
                        if (!m_booImagenesLista) {
                            m_objListView->AgregarImagen("MARCA_ERR", dibujo(Dibujo::MarcaErr));
                            m_objListView->AgregarImagen("MARCA_NIF", dibujo(Dibujo::MarcaNif));
                            m_booImagenesLista = true;
                        }
                        imagen = marca == "*" ? "MARCA_NIF" : "MARCA_ERR";
                    }
                    m_objListView->booAgregarFila(colFilaVista(fila), "", imagen, false, "", false, -1);
                }
            }
            // Also runs for a row the host emptied. Skipping it would read the same record again
            // until the count ran out.
            m_rstDatos->moveNext();
        }
    });
}

// Builds the row for display and also appends it to m_colDatos, so one call means one more row
// kept there. Fields are read in separate steps: one that fails shows its message and the others
// are still read.
vb::Collection ctrlLista::colDatos(int32_t p_lngPosicion) {
    platform::TrapSteps paso = pasosEn("ctrlLista.colDatos");
    vb::Collection fila = vb::Collection::New();
    for (int i = 0; i < m_rstDatos->fieldCount(); ++i)
        paso([&] { fila.Add(valorMostrado(i, m_rstDatos->value(i)), m_rstDatos->fieldName(i)); });
    paso([&] { fila.Add(p_lngPosicion, "K_CLAVE"); });
    m_colDatos.Add(fila);
    return fila;
}

// Leaves out the cells whose definition has a negative width, because ConfigurarLista made no
// column for them. With widths 100, -1 and 50 the row A, B, C, K_CLAVE becomes A, C, K_CLAVE,
// which fits the two columns and the key column. K_CLAVE lies beyond the definition and is
// therefore kept.
vb::Collection ctrlLista::colFilaVista(const vb::Collection& p_colFila) const {
    auto fuera = [&](long i) {
        return !m_colDefinicion.isNothing() && i <= m_colDefinicion.Count() &&
               m_colDefinicion.Item(i).as<clsControlLista>()->lngAncho() < 0;
    };
    bool alguna = false;
    for (long i = 1; i <= p_colFila.Count() && !alguna; ++i) alguna = fuera(i);
    // With nothing to leave out the row itself goes back, not a copy.
    if (!alguna) return p_colFila;
    vb::Collection vista = vb::Collection::New();
    for (long i = 1; i <= p_colFila.Count(); ++i)
        if (!fuera(i)) vista.Add(p_colFila.Item(i), p_colFila.KeyAt(i));
    return vista;
}

// p_intCampo counts from 0 and the definition from 1. Amounts get a thousands separator and two
// decimals, percentages as many decimals as their type says. A null in either shows as 0 and
// elsewhere as empty text; other values pass unchanged.
vb::Variant ctrlLista::valorMostrado(int p_intCampo, const vb::Variant& p_valor) {
    std::shared_ptr<clsControlLista> col;
    if (!m_colDefinicion.isNothing() && p_intCampo < m_colDefinicion.Count())
        col = m_colDefinicion.Item(p_intCampo + 1).as<clsControlLista>();
    int32_t tipo = col ? booTipo(col->strOrigenDato()) : 0;
    if (tipo == 3) return p_valor.isNull() ? vb::Variant(0) : vb::Variant(vb::Format(p_valor, "##,##0.00"));
    if (tipo == 4) {
        if (p_valor.isNull()) return vb::Variant(0);
        // The last character of the type code gives the decimals: a final 3 leads to ##,##0.000, a
        // final 0 or a letter to no decimals. An empty code is read as the letter x, so it has
        // none either.
        std::string ultimo = vb::Right(col->strTipoDato(), 1);
        int decimales =
            std::isdigit(static_cast<unsigned char>(ultimo.empty() ? 'x' : ultimo[0])) ? ultimo[0] - '0' : 0;
        return vb::Format(p_valor,
                          decimales > 0 ? "##,##0." + std::string(static_cast<size_t>(decimales), '0') : "##,##0");
    }
    return p_valor.isNull() ? vb::Variant(std::string()) : p_valor;
}

// Shared by the four paging buttons. A refused page still reloads the current one, and the
// selected record is not touched by turning pages.
void ctrlLista::IrAPagina(int32_t p_lngPagina, const std::string& p_strBoton) {
    pasosEn("ctrlLista." + p_strBoton)([&] {
        ActualizarContadorPaginas(p_lngPagina);
        CargarElementos();
    });
}

// The argument works both ways: setting it to 0 tells eventFilter to swallow the key. Enter goes
// to the page typed, anything else is only checked for what may stand in the box.
void ctrlLista::txtPag_KeyPress(int16_t& KeyAscii) {
    platform::trapIgnore([&] {
        if (KeyAscii == 13) {
            std::string texto = m_txtPag->text().toStdString();
            size_t barra = texto.find('/');
            // The box normally holds both numbers, so with 3 / 12 only the 3 is read. A number
            // above the last page goes to the last page; 0 or no number does nothing.
            if (barra != std::string::npos) texto = texto.substr(0, barra);
            int32_t n = vb::CLng(vb::Val(texto));
            if (n > 0) {
                ActualizarContadorPaginas(n < m_lngNumPaginas ? n : m_lngNumPaginas);
                CargarElementos();
            }
            return;
        }
        bool cifra = KeyAscii >= '0' && KeyAscii <= '9';
        // One slash is allowed because the text has one; a second is refused. Backspace, 8, has to
        // pass or the box could not be corrected.
        bool barra = KeyAscii == '/' && !m_txtPag->text().contains('/');
        if (!cifra && !barra && KeyAscii != 8) KeyAscii = 0;
    });
}

// ---- ordering -------------------------------------------------------------------------------------

void ctrlLista::AvisoFicheroINI() {
    platform::MsgBox("Debe indicar primero el Fichero INI del programa.", platform::Buttons::OK,
                     platform::Icon::Exclamation, "CtrlLista");
}

std::string ctrlLista::INI_strLeerString(const std::string& p_fichero, const std::string& p_seccion,
                                         const std::string& p_entrada, const std::string& p_defecto) {
    return checks::FuncionesBasicas::INI_strLeerString(p_fichero, p_seccion, p_entrada, p_defecto);
}

int16_t ctrlLista::INI_intEscribirString(const std::string& p_fichero, const std::string& p_seccion,
                                         const std::string& p_entrada, const std::string& p_valor) {
    return checks::FuncionesBasicas::INI_intEscribirString(p_fichero, p_seccion, p_entrada, p_valor);
}

// The order saved in the INI file goes before the one the host set, which is returned only while
// the file counts no fields. Without a file name a notice is shown and the result is Nothing,
// which CargarDatos takes as no order.
vb::Collection ctrlLista::Orden() {
    if (booVacio(m_strFicheroINI)) {
        AvisoFicheroINI();
        return {};
    }
    std::string numero = INI_strLeerString(m_strFicheroINI, "CONF_" + m_strNombreLista, "NUMEROCAMPOS", "0");
    if (numero == "0") return m_colOrden;
    return ObtenerColeccionINI(vb::CInt(vb::Val(numero)));
}

// The order is always remembered, but it reaches the file only once the user has opened the sort
// window. An order the host sets at start therefore does not overwrite the saved one.
void ctrlLista::Orden(const vb::Collection& p_colOrden) {
    m_colOrden = p_colOrden;
    if (booVacio(m_strFicheroINI)) {
        AvisoFicheroINI();
        return;
    }
    if (!m_booOrdenUsuario) return;
    const std::string seccion = "CONF_" + m_strNombreLista;
    platform::trapIgnore([&] {
        if (p_colOrden.isNothing() || p_colOrden.Count() == 0) {
            // A count of 0 is enough to drop the saved order: the entries stay in the file, but
            // Orden reads none of them and goes back to m_colOrden.
            INI_intEscribirString(m_strFicheroINI, seccion, "NUMEROCAMPOS", "0");
            return;
        }
        INI_intEscribirString(m_strFicheroINI, seccion, "NUMEROCAMPOS", std::to_string(p_colOrden.Count()));
        for (long n = 1; n <= p_colOrden.Count(); ++n) {
            // Entries are read by place, the field first and the direction second, so whoever
            // builds one must add them in that order, as ObtenerColeccionINI does.
            vb::Collection entrada = p_colOrden.Sub(n);
            INI_intEscribirString(m_strFicheroINI, seccion, "CAMPO_" + std::to_string(n), vb::CStr(entrada.Item(1)));
            INI_intEscribirString(m_strFicheroINI, seccion, "ORDEN_" + std::to_string(n), vb::CStr(entrada.Item(2)));
        }
    });
}

// Reads entries 1 to p_intNumero, each in its own step. A blank field is skipped and a blank
// direction becomes ASC. An entry missing from the file comes back as 0, which is not blank; it
// stays in the collection and Ordenar drops it later.
vb::Collection ctrlLista::ObtenerColeccionINI(int16_t p_intNumero) {
    platform::TrapSteps paso = pasosEn("ctrlLista.ObtenerColeccionINI");
    vb::Collection orden = vb::Collection::New();
    const std::string seccion = "CONF_" + m_strNombreLista;
    for (int n = 1; n <= p_intNumero; ++n) {
        paso([&] {
            std::string campo = INI_strLeerString(m_strFicheroINI, seccion, "CAMPO_" + std::to_string(n), "0");
            if (booVacio(campo)) return;
            std::string tipo = INI_strLeerString(m_strFicheroINI, seccion, "ORDEN_" + std::to_string(n), "0");
            if (booVacio(tipo)) tipo = "ASC";
            vb::Collection entrada = vb::Collection::New();
            entrada.Add(campo, "CAMPO");
            entrada.Add(tipo, "TIPO_ORDEN");
            orden.Add(entrada);
        });
    }
    return orden;
}

// Adds a field to an order and sets the result as the list's order, but only while the
// CONFIGURACIONLISTAS section has nothing under this list's name. A Nothing collection starts a
// new order.
bool ctrlLista::booEstablecerOrden(const std::string& p_strCampo, vb::Collection p_colOrden,
                                   const std::string& p_strTipoOrden) {
    platform::TrapSteps paso = pasosEn("ctrlLista.booEstablecerOrden");
    if (booVacio(m_strFicheroINI)) {
        AvisoFicheroINI();
        return false;
    }
    paso([&] {
        if (!booVacio(INI_strLeerString(m_strFicheroINI, "CONFIGURACIONLISTAS", m_strNombreLista, ""))) return;
        if (p_colOrden.isNothing()) p_colOrden = vb::Collection::New();
        if (clsControlLista().booEstablecerOrden(p_strCampo, p_colOrden, p_strTipoOrden)) Orden(p_colOrden);
    });
    return false;
}

// Returns whether any entry was usable. With none it leaves at once without touching the open
// result, and CargarDatos counts on that. With p_booAbrir false only the headings and m_colDatos
// are renewed.
bool ctrlLista::Ordenar(const vb::Collection& p_colOrden, bool p_booAbrir) {
    platform::TrapSteps paso = pasosEn("ctrlLista.Ordenar");
    if (p_colOrden.isNothing()) return false;
    platform::ui::ScopedHourglass reloj;
    std::vector<platform::OrderTerm> orden;
    std::string primero;  // the field the rows are ordered by first
    for (const auto& e : p_colOrden) {
        paso([&] {
            vb::Collection entrada = vb::Collection::from(e.value);
            std::string campo = vb::CStr(entrada.Item(1));
            std::string tipo = vb::trimKey(vb::CStr(entrada.Item(2)));
            // The order comes from a file the user can edit: only the list's own fields and the
            // two directions reach the query; any other entry is dropped.
            bool columna = !m_colDefinicion.isNothing() && !booVacio(campo) && m_colDefinicion.Exists(campo);
            if (columna && (tipo == "ASC" || tipo == "DESC")) {
                // The heading can mark one column, so the first usable entry is remembered under
                // its own name. The query may get another name, as strCampoOrden can replace it
                // with the column's sort key.
                if (orden.empty()) primero = campo;
                orden.push_back({strCampoOrden(campo), tipo == "DESC"});
            }
        });
    }
    if (orden.empty()) return false;
    // Has to be read here: the next lines move the vector into AbrirConsulta and leave it without
    // its entries.
    const bool descendente = orden.front().descending;
    std::string condicion = booVacio(m_strSQLWhere) ? m_strSQLWhere : " where " + m_strSQLWhere;
    if (p_booAbrir) AbrirConsulta(m_strSQLSelect + condicion, std::move(orden), "Ordenar");
    // The headings show the order, whether the user chose it now or it was saved.
    paso([&] { m_objListView->MostrarOrden(lngColumnaDeCampo(primero), descendente); });
    m_colDatos = {};
    if (m_rstDatos) m_colDatos = colLeerRegistros(m_rstDatos.get(), lngFilasPorPagina());
    return true;
}

// Counts from 1 and gives 0 when the field is not shown, the same 0 CargarDatos passes to take the
// mark off. With widths 100, 0 and 50 the third field has heading 2.
int32_t ctrlLista::lngColumnaDeCampo(const std::string& p_strCampo) const {
    // The headers are the shown columns (a width above 0), in the definition's order.
    int32_t columna = 0;
    for (const auto& e : m_colDefinicion) {
        auto col = e.value.as<clsControlLista>();
        if (col->lngAncho() <= 0) continue;
        ++columna;
        if (vb::trimKey(col->strOrigenDato()) == vb::trimKey(p_strCampo)) return columna;
    }
    return 0;
}

// Runs the sort window as a modal dialogue, saves the accepted order, reloads and goes back to the
// record that was selected. The events handled while the dialogue is open may delete the control
// or the window, so both are watched and checked before they are used again.
void ctrlLista::cmdOrden_Click() {
    // The window is the control's child: it goes with the control should the host close it
    // meanwhile, and the dialogue then ends without touching either.
    QPointer<ctrlLista> yo(this);
    QPointer<frmListaOrdenar> ventana = new frmListaOrdenar(this);
    // The window has to outlive its own closing, because the answer and the order are read from it
    // after exec. It is deleted by hand once that is done.
    ventana->setAttribute(Qt::WA_DeleteOnClose, false);
    platform::trapIgnore([&] {
        m_colCamposVisibles = vb::Collection::New();
        // From now on every order set is the user's and is saved.
        m_booOrdenUsuario = true;
        ventana->strIdioma(m_strCodIdioma);
        ventana->intIdioma(m_intIdioma);
        ventana->colDefinicion(m_colDefinicion);
        ventana->CamposOrdenables(m_colCamposVisibles);
    });
    // The window gets an order only when there is one with entries. Otherwise it opens with
    // booOrdenEstablecido unset.
    platform::trapIgnore([&] {
        vb::Collection orden = Orden();
        if (!orden.isNothing() && orden.Count() > 0) {
            ventana->Orden(orden);
            ventana->booOrdenEstablecido(true);
        }
    });
    // The same collection was given to the window above while still empty. Filling it now depends
    // on the window holding that collection and not a copy, and it has to happen before exec.
    platform::trapIgnore([&] { booObtenerCamposVisibles(m_colCamposVisibles); });
    platform::trapIgnore([&] {
        ventana->exec();
        if (ventana) QCoreApplication::processEvents();
    });
    // Comes before any use of a member: if the control is gone, even reading m_frmBuscar would
    // touch freed memory.
    if (!yo || !ventana) return;
    // The search window of a dialogue still running comes back in front of the program.
    if (m_frmBuscar) traerAlFrente(m_frmBuscar);
    // Both answers are copied out before the window is deleted on the next line but one.
    const bool aceptada = ventana->booAceptar();
    const vb::Collection elegido = ventana->Orden();
    delete ventana.data();
    if (!aceptada) return;
    // m_booOrdenUsuario was set above, so this also writes the order to the INI file, from where
    // CargarDatos reads it back.
    platform::trapIgnore([&] { Orden(elegido); });
    platform::trapIgnore([&] {
        if (m_rstDatos) m_rstDatos->moveFirst();
    });
    // The reload selects by position number, and after a new order that position holds another
    // record. The element is kept here and put back afterwards, so that Posicionar can look for
    // the same record by its key values.
    vb::Collection elemento = m_colElementoSeleccionado;
    platform::trapIgnore([&] { CargarDatos(true, false); });
    platform::trapIgnore([&] {
        m_colElementoSeleccionado = elemento;
        Posicionar(elemento);
    });
}

// ---- printing -------------------------------------------------------------------------------------

void ctrlLista::cmdImprimirLista_Click() {
    platform::TrapSteps paso = pasosEn("ctrlLista.cmdImprimirLista_Click");
    emit BeforePrint();
    if (!m_rstDatos) return;
    paso([&] { QCoreApplication::processEvents(); });
    // A box that cannot be shown counts as No.
    platform::Answer respuesta = platform::Answer::No;
    platform::trapIgnore([&] {
        respuesta = platform::MsgBox(strTextoLista(119 + m_intIdioma), platform::Buttons::YesNo, platform::Icon::None,
                                     m_strTituloImpresion);
    });
    if (respuesta != platform::Answer::Yes) return;
    vb::Collection filas;
    paso([&] { filas = colLeerRegistros(m_rstDatos.get(), -1); });
    platform::App& app = platform::App::instance();
    // The program's title is lent to the print job as its name and given back on the last line.
    // That line stands outside the steps, so it also runs after a step that failed.
    const std::string tituloAplicacion = app.title();
    paso([&] {
        if (!booVacio(m_strTituloImpresion))
            app.title(m_strTituloImpresion);
        else if (!booVacio(m_strSubTituloImpresion))
            app.title(m_strSubTituloImpresion);
        platform::linePrinter()->setJobName(app.title());
    });
    // A copy, because printing takes the size by reference and may change it. The stored size
    // stays as the host set it for the next print.
    int32_t tamano = m_intTamañoFuenteImpresion;
    paso([&] {
        ImprimirListView(m_strTituloImpresion, m_strSubTituloImpresion, m_strTituloModelo, filas, m_colDefinicion,
                         m_lngTipoImpresion == 0, tamano, m_colTotalesImpresion);
    });
    app.title(tituloAplicacion);
}

// Works in passes: columns, then rows with cells and sums, then widths, then the finished text
// lines, and only then the printer. The widths must be final before any line is built, since
// header, rows and totals are all padded to them. A failed part shows a message and the print goes
// on with what there is.
void ctrlLista::ImprimirListView(const std::string& p_strTitulo, const std::string& p_strSubTitulo,
                                 const std::string& p_strTituloModelo, const vb::Collection& p_colFilas,
                                 const vb::Collection& p_colDefinicion, bool p_booApaisado, int32_t& p_lngTamano,
                                 const vb::Collection& p_colTotales) {
    auto caja = [](auto&& f) { return platform::trapShow("Imprimir ListView", f); };
    platform::ui::ScopedHourglass reloj;
    std::shared_ptr<platform::LinePrinter> impresora = platform::linePrinter();
    caja([&] {
        impresora->setOrientation(p_booApaisado ? platform::Orientation::Landscape : platform::Orientation::Portrait);
    });

    struct Columna {
        std::shared_ptr<clsControlLista> def;
        int32_t ancho = 0;
        int16_t alineacion = 0;
        int32_t tipo = 0;
        std::string patron;  // the number pattern of an amount or a percentage
        bool totalizar = false;
        int64_t centimos = 0;
    };
    std::vector<Columna> columnas;
    std::vector<std::string> etiquetas;
    caja([&] {
        for (const auto& e : p_colDefinicion) {
            Columna c;
            c.def = e.value.as<clsControlLista>();
            // The defined length is only the starting width. It grows with the longest cell and
            // the total, and it never shrinks.
            c.ancho = c.def->intMaxLong();
            c.alineacion = static_cast<int16_t>(lngAlinearColumna(c.def->strAlineacion()));
            c.tipo = booTipo(c.def->strOrigenDato());
            if (c.tipo == 3) c.patron = "##,##0.00";
            if (c.tipo == 4) {
                const std::string& codigo = c.def->strTipoDato();
                char ultimo = codigo.empty() ? '0' : codigo.back();
                // The last digit of the type code gives the number of decimals, so a code ending
                // in 2 leads to ##,##0.00.
                c.patron = "##,##0." + std::string(ultimo >= '0' && ultimo <= '9' ? ultimo - '0' : 0, '0');
            }
            // A data source named more than once is still added once.
            if (!p_colTotales.isNothing())
                for (const auto& t : p_colTotales)
                    if (vb::trimKey(vb::CStr(t.value)) == vb::trimKey(c.def->strOrigenDato())) c.totalizar = true;
            etiquetas.push_back(c.def->strEtiqueta());
            columnas.push_back(std::move(c));
        }
    });
    // A null or empty value prints as blank, where the screen shows 0 for an amount or a
    // percentage.
    auto celda = [&](const Columna& c, const vb::Variant& v) -> std::string {
        if (v.isNull() || v.isEmpty()) return {};
        return c.patron.empty() ? vb::CStr(v) : vb::Format(v, c.patron);
    };

    // The rows with their marks and cells; widths take in every printed cell and the totals,
    // so that no amount is ever printed cut.
    struct Linea {
        std::string marca;
        std::vector<std::string> celdas;
    };
    std::vector<Linea> lineas;
    caja([&] {
        // Without rows to read a message appears and the list of lines stays empty, so the heading
        // is still printed.
        if (p_colFilas.isNothing()) vb::raise(vb::errObjectNotSet, platform::text(platform::Txt::ListaSinRegistros));
        for (const auto& e : p_colFilas) {
            vb::Collection fila = vb::Collection::from(e.value);
            Linea linea;
            // Each row's mark is its own: the host sets it or leaves it empty.
            emit BeforeShow(fila, linea.marca);
            for (size_t c = 0; c < columnas.size(); ++c) {
                Columna& col = columnas[c];
                vb::Variant valor;
                caja([&] { valor = fila.Item(static_cast<long>(c) + 1); });
                std::string texto = valor.isNull() || valor.isEmpty() ? std::string() : vb::CStr(valor);
                std::string mostrado = celda(col, valor);
                // Takes the longer of the plain and the formatted text. 1234567,5 has 9
                // characters, but with separators and two decimals it needs 12.
                col.ancho = std::max<int32_t>(
                    {col.ancho, static_cast<int32_t>(vb::Len(texto)), static_cast<int32_t>(vb::Len(mostrado))});
                // Sums in whole hundredths, so rounding errors do not build up: 0.1 and 0.2 are
                // added as 10 and 20 and print as 0.30. Blank cells are skipped; a value that is
                // no number shows a message and is left out of the sum.
                if (col.totalizar && !booVacio(texto))
                    caja([&] { col.centimos += std::llround(vb::CDbl(valor) * 100.0); });
                linea.celdas.push_back(std::move(mostrado));
            }
            lineas.push_back(std::move(linea));
        }
    });
    // A total of exactly zero prints as blank, and so does the place of a column that is not
    // summed, whose counter never left 0.
    auto textoTotal = [](const Columna& c) {
        return c.centimos == 0 ? std::string() : vb::Format(static_cast<double>(c.centimos) / 100.0, "##,##0.00");
    };
    // Comes after the rows because a sum can be longer than any amount in it: ten times 900,00
    // gives 9.000,00, two characters more.
    for (Columna& c : columnas) c.ancho = std::max<int32_t>(c.ancho, static_cast<int32_t>(vb::Len(textoTotal(c))));

    UTL_IMP::Listado listado;
    caja([&] {
        for (size_t c = 0; c < columnas.size(); ++c) {
            // Columns of width 0 or less are not printed. Header, rows and totals all test this in
            // the same way, and they have to, or the columns would no longer stand under each
            // other.
            if (columnas[c].def->lngAncho() <= 0) continue;
            std::string etiqueta =
                columnas[c].patron.empty() ? etiquetas[c] : vb::Format(etiquetas[c], columnas[c].patron);
            listado.cabecera +=
                " " + strAjustar(etiqueta, UTL_STR::kTipoTexto, columnas[c].alineacion, columnas[c].ancho);
        }
    });
    // Without a title there is no heading block, and the subtitle and model text are left out with
    // it. The function keeps references to the arguments, so it can only be called while this
    // method is running, as ImprimirListado does below.
    if (!p_strTitulo.empty())
        listado.titulo = [&](const std::string& regla) {
            ImprimirTitulo(p_strTitulo, p_strSubTitulo, p_strTituloModelo, true, regla, p_lngTamano);
            UTL_IMP::ImprimirCadena(true, "", p_lngTamano);
            UTL_IMP::ImprimirCadena(true, regla, p_lngTamano);
        };
    for (const Linea& linea : lineas) {
        // The entry is made before its text is built. If that step fails the row stays in the list
        // without a value instead of vanishing, and later rows keep their number.
        std::optional<std::string>& fila = listado.filas.emplace_back();
        caja([&] {
            std::string texto = strAjustar(linea.marca, UTL_STR::kTipoTexto, 0, 1);
            for (size_t c = 0; c < columnas.size(); ++c) {
                if (columnas[c].def->lngAncho() <= 0) continue;
                texto +=
                    " " + strAjustar(linea.celdas[c], UTL_STR::kTipoTexto, columnas[c].alineacion, columnas[c].ancho);
            }
            fila = std::move(texto);
        });
    }
    // The totals line needs both rows and at least one column to sum. Totals are right-aligned
    // whatever the alignment of their column.
    listado.conTotales = !p_colTotales.isNothing() && p_colTotales.Count() > 0;
    if (!lineas.empty() && listado.conTotales)
        caja([&] {
            for (const Columna& c : columnas)
                if (c.def->lngAncho() > 0)
                    listado.totales += " " + strAjustar(textoTotal(c), UTL_STR::kTipoTexto,
                                                        static_cast<int16_t>(lngAlinearColumna("D")), c.ancho);
        });
    UTL_IMP::ImprimirListado(listado, p_lngTamano);
    caja([&] { impresora->endDoc(); });
}

// Prints the heading lines. The length of the separator is the width of the page in characters.
// Date, time and model text stand at the right edge with their values in a common width v, so that
// the labels line up; the title goes on the time line and the subtitle on one of its own.
void ctrlLista::ImprimirTitulo(const std::string& p_strTitulo, const std::string& p_strSubTitulo,
                               const std::string& p_strTituloModelo, bool p_booNegrita,
                               const std::string& p_strSeparador, int32_t& p_lngTamano) {
    platform::TrapSteps paso = pasosEn("ctrlLista.ImprimirTitulo");
    auto pasoTitulo = [&](auto&& f) { paso(f); };
    const int32_t w = static_cast<int32_t>(vb::Len(p_strSeparador));
    std::string fecha, hora;
    long v = 0;
    pasoTitulo([&] {
        fecha = vb::Format(platform::Today(), vb::regional().shortDate);
        hora = vb::Format(platform::Now(), "hh:nn:ss");
        v = vb::Len(fecha);
        if (vb::Len(p_strTituloModelo) > v) v = vb::Len(vb::Trim(p_strTituloModelo));
    });
    // "@" patterns: the value right-aligned in v places, the label left-aligned in 6; a longer
    // text is kept whole.
    auto valor = [&](const std::string& s) {
        return vb::Len(s) >= v ? s : std::string(static_cast<size_t>(v - vb::Len(s)), ' ') + s;
    };
    auto etiqueta = [](const std::string& s) {
        return vb::Len(s) >= 6 ? s : s + std::string(static_cast<size_t>(6 - vb::Len(s)), ' ');
    };
    auto linea = [&](int32_t id, const std::string& s) {
        return strAjustar(etiqueta(strTextoLista(id + m_intIdioma)) + ": " + valor(s), UTL_STR::kTipoTexto, 1, w);
    };
    // The label is padded to 6 characters and followed by a colon and the value. A date of 10
    // characters with v = 10 makes 6 + 2 + 10 = 18 characters, set against the right edge.
    pasoTitulo([&] { UTL_IMP::ImprimirCadena(p_booNegrita, linea(120, fecha), p_lngTamano); });
    // Declared outside the step because the next step uses it. If building it fails it stays
    // empty, and the title is still printed.
    std::string lineaHora;
    pasoTitulo([&] { lineaHora = linea(121, hora); });
    pasoTitulo([&] {
        // The title takes the place of the left part of the right-aligned time line.
        std::string t = vb::trimKey(p_strTitulo);
        // The line keeps its width w. With w = 80 and a title of 20, 10 blanks and the title take
        // 30 places and the time line goes on from its character 31, so the time stays where it
        // was. A title of 75 does not fit with the indent: it starts at the left edge and covers
        // all but the last 5 characters.
        long n = vb::Len(t);
        std::string texto =
            n + 10 <= w ? std::string(10, ' ') + t + vb::Mid(lineaHora, n + 11) : t + vb::Mid(lineaHora, n + 1);
        UTL_IMP::ImprimirCadena(p_booNegrita, texto, p_lngTamano);
    });
    pasoTitulo([&] { UTL_IMP::ImprimirCadena(p_booNegrita, linea(122, p_strTituloModelo), p_lngTamano); });
    pasoTitulo([&] {
        // A blank subtitle prints no line at all. Otherwise it is indented by 10, like the title,
        // when it fits that way.
        if (booVacio(p_strSubTitulo)) return;
        std::string s = strAjustar(vb::trimKey(p_strSubTitulo), UTL_STR::kTipoTexto, 0, w);
        std::string texto = vb::Len(vb::Trim(s)) + 10 <= w ? std::string(10, ' ') + vb::Left(s, w) : s;
        UTL_IMP::ImprimirCadena(p_booNegrita, texto, p_lngTamano);
    });
}

// ---- search ---------------------------------------------------------------------------------------

void ctrlLista::cmdBuscar_Click() {
    // The window of a dialogue still running comes back to the front.
    if (m_frmBuscar) {
        traerAlFrente(m_frmBuscar);
        return;
    }
    // The host may close (and so delete) the control while the window waits for the user: the
    // dialogue then ends without touching the control again.
    QPointer<ctrlLista> yo(this);
    QPointer<frmListaBuscar> ventana = new frmListaBuscar(this);
    m_frmBuscar = ventana;
    platform::trapIgnore([&] {
        ventana->strTextoBusqueda(m_strTextoBusqueda);
        ventana->intIndexCampo(m_intIndexCampo);
        ventana->intIndexCoincidir(m_intIndexCoincidir);
        ventana->colCampos(m_colDefinicion);
        ventana->intIdioma(m_intIdioma);
        ventana->Cargar();
        ventana->show();
    });
    while (ventana) {
        // Returns when the state is no longer 4 or the window is gone. Since other events ran
        // meanwhile, the control is checked next, before any member is used, and the window after
        // it.
        EsperaActiva(ventana, 4);
        if (!yo) return;
        if (!ventana) break;
        int16_t estado = ventana->Estado();
        // Taken over after each wait, so that the next search window opens with the text, field
        // and match type last used.
        m_strTextoBusqueda = ventana->strTextoBusqueda();
        m_intIndexCampo = ventana->intIndexCampo();
        m_intIndexCoincidir = ventana->intIndexCoincidir();
        // The window only asks to be closed and is deleted here. Afterwards the highlighted row is
        // loaded again as if clicked, so the host's selected record agrees with what the grid
        // shows. After Terminar this is skipped, as the collections are released.
        if (estado == 6) {
            delete ventana.data();
            m_frmBuscar = nullptr;
            platform::trapIgnore([&] {
                if (!m_booTerminado && m_lsvLista->currentItem() && m_lsvLista->currentItem()->isSelected())
                    lsvLista_ItemClick(m_lsvLista->currentItem());
            });
            return;
        }
        // Any other state ends this loop but leaves the window alone: it is not deleted, and
        // m_frmBuscar still points to it.
        if (estado != 5 && estado != 8) return;
        platform::trapIgnore([&] {
            // The window counts its fields from 0, the definition from 1.
            std::string campo = m_colDefinicion.Item(m_intIndexCampo + 1).as<clsControlLista>()->strOrigenDato();
            Buscar(m_strTextoBusqueda, campo, m_intIndexCoincidir, estado == 8);
        });
        if (!yo) return;
        if (!ventana) break;
        // Puts the window back to waiting. Without this the next wait would return at once and the
        // same search would run again and again.
        ventana->Estado(4);
        ventana->activateWindow();
    }
    m_frmBuscar = nullptr;
}

// Finds the next record that matches and makes it the selected one. When nothing matches,
// selection and page stay as they were and no message is shown.
void ctrlLista::Buscar(const std::string& p_strTexto, const std::string& p_strCampo, int16_t p_intTipo,
                       bool p_booSiguiente) {
    platform::TrapSteps paso = pasosEn("ctrlLista.Buscar");
    // Without a result, or past its last record, there is nothing to find.
    if (!m_rstDatos) return;
    // The selected position counts from 1 and the search from 0, so the same number already means
    // the following record: with record 5 selected, the search starts at index 5, the sixth. A new
    // search starts at the first record.
    long desde = p_booSiguiente ? m_lngPosicionSeleccion : 0;
    if (desde < 0 || desde >= m_rstDatos->recordCount()) return;
    // The position within the result is also used to find the column's definition, so an unknown
    // name, which gives a negative number, must stop here.
    int campo = m_rstDatos->fieldIndex(p_strCampo);
    if (!paso([&] {
            if (campo < 0) vb::raise(vb::errInvalidCall, "Campo desconocido: " + p_strCampo);
        }))
        return;
    long hallada = -1;
    paso([&] { hallada = lngBuscarDesde(desde, p_strTexto, campo, p_intTipo); });
    if (hallada < 0) return;
    m_lngPosicionSeleccion = static_cast<int32_t>(hallada + 1);
    // Searching has moved the shared cursor. The page is filled again from its proper start, and
    // SeleccionarFilaLista then turns to the page that holds the record.
    paso([&] { CargarElementos(); });
    SeleccionarFilaLista(m_lsvLista, m_lngPosicionSeleccion);
    // The host always knows which record the list shows selected.
    RellenarElemento(m_lngPosicionSeleccion);
}

// A column NOMBRE with a second column NOMBRE_ORDEN in the definition is sorted and searched by
// the second. Without one it is its own key.
std::string ctrlLista::strCampoOrden(const std::string& p_strCampo) const {
    const std::string clave = p_strCampo + "_ORDEN";
    return !m_colDefinicion.isNothing() && m_colDefinicion.Exists(clave) ? clave : p_strCampo;
}

// Returns the index of the first match at or after p_lngDesde, counted from 0, or a negative
// number. It may leave the cursor anywhere, so callers have to place it again.
long ctrlLista::lngBuscarDesde(long p_lngDesde, const std::string& p_strTexto, int p_intCampo, int16_t p_intTipo) {
    // A text column is searched by the engine; a value of another kind matches as its text
    // reads here (dates, decimals in the regional form), record by record.
    auto col = m_colDefinicion.Item(p_intCampo + 1).as<clsControlLista>();
    if (col && col->booTexto()) {
        platform::Params valores;
        const std::string campo = m_rstDatos->fieldName(p_intCampo), clave = strCampoOrden(campo);
        if (clave == campo)
            return m_rstDatos->findWhere(p_lngDesde, strCondicionBusqueda(p_strTexto, campo, p_intTipo, valores),
                                         valores);
        // A column with a key of its own is searched on the key, the text keyed alike. An Ñ of the
        // key begins with an N: a text that ends in N is checked against the column too.
        const std::string texto = platform::JetSql::foldNoCase(vb::Trim(p_strTexto));
        // Each call appends its values to the same list. The column's condition below is joined on
        // behind this one and its values follow in the same order, so the placeholders and the
        // values keep matching.
        std::string condicion = strCondicionBusqueda(texto, clave, p_intTipo, valores);
        if (texto.ends_with('N'))
            condicion = "(" + condicion + ") AND (" + strCondicionBusqueda(p_strTexto, campo, p_intTipo, valores) + ")";
        return m_rstDatos->findWhere(p_lngDesde, condicion, valores);
    }
    // Reads record by record to the end, so on a large result it is much slower than the search
    // above. A null is compared as empty text.
    for (long r = p_lngDesde; r < m_rstDatos->recordCount(); ++r) {
        m_rstDatos->absolutePosition(r);
        const vb::Variant& v = m_rstDatos->value(p_intCampo);
        if (intBuscarCadena(p_strTexto, v.isNull() || v.isEmpty() ? std::string() : vb::CStr(v), p_intTipo) > 0)
            return r;
    }
    return -1;
}

// ---- selection and positioning ----------------------------------------------------------------

void ctrlLista::RellenarElemento(int32_t p_lngPosicion) {
    platform::TrapSteps paso = pasosEn("ctrlLista.RellenarElemento");
    paso([&] {
        InicializarColecciones();
        if (p_lngPosicion > 0 && booCargarElemento(m_colElementoAnterior, p_lngPosicion - 1) &&
            booCargarElemento(m_colElementoSiguiente, p_lngPosicion + 1))
            booCargarElemento(m_colElementoSeleccionado, p_lngPosicion);
    });
    // Stands outside the step, so the host hears of the change even when loading failed.
    emit ItemSelChange();
}

// Takes a position counted from 1. One outside the result sets the element to Nothing and still
// returns true, because a missing neighbour is a normal case and must not stop RellenarElemento.
bool ctrlLista::booCargarElemento(vb::Collection& p_colElemento, int32_t p_lngPosicion) {
    if (!m_rstDatos || p_lngPosicion <= 0 || p_lngPosicion > m_rstDatos->recordCount()) {
        p_colElemento = {};
        return true;
    }
    platform::trapIgnore([&] { m_rstDatos->absolutePosition(p_lngPosicion - 1); });
    for (int i = 0; i < m_rstDatos->fieldCount(); ++i) {
        platform::trapIgnore([&] {
            auto col = m_colDefinicion.Item(i + 1).as<clsControlLista>();
            const vb::Variant& v = m_rstDatos->value(i);
            int32_t tipo = booTipo(col->strOrigenDato());
            vb::Variant valor = v;
            // Nulls become empty text for text and dates and 0 for the numeric kinds. Otherwise
            // values stay as they were read, without the display formats of valorMostrado, so they
            // can be used as keys.
            if (v.isNull()) valor = (tipo == 0 || tipo == 2) ? vb::Variant(std::string()) : vb::Variant("0");
            p_colElemento.Add(valor, vb::Trim(col->strOrigenDato()).empty() ? std::string() : col->strOrigenDato());
        });
    }
    return true;
}

// Returns the key itself when a row of the current page has it, and 0 otherwise. RellenarElemento
// takes the 0 as no selection.
int32_t ctrlLista::lngBuscarClave(int32_t p_lngClave) {
    platform::TrapSteps paso = pasosEn("ctrlLista.lngBuscarClave");
    int32_t resultado = 0;
    paso([&] {
        if (m_colDatos.isNothing()) return;
        for (const auto& e : m_colDatos) {
            if (vb::CLng(vb::Collection::from(e.value)["K_CLAVE"]) == p_lngClave) {
                resultado = p_lngClave;
                return;
            }
        }
    });
    return resultado;
}

// Also called for rows reached with the keyboard and when the search window closes. The record
// number comes from the last cell, so the row's place on the page does not matter.
void ctrlLista::lsvLista_ItemClick(QTreeWidgetItem* p_item) {
    platform::TrapSteps paso = pasosEn("ctrlLista.lsvLista_ItemClick");
    paso([&] {
        int32_t k = vb::CLng(vb::Val(p_item->text(p_item->columnCount() - 1).toStdString()));
        m_lngPosicionSeleccion = lngBuscarClave(k);
        RellenarElemento(m_lngPosicionSeleccion);
    });
}

// Turns a record number, counted from 1, into page and row, changes the page if needed and
// highlights the row. With 7 rows, record 15 is 2 pages and 1 over: page 3, row 1. Record 14
// leaves no rest, so it is the last row of page 2.
void ctrlLista::SeleccionarFilaLista(QObject* /*p_objLista*/, int32_t p_lngNum) {
    int32_t f = 1;
    int32_t fila = 0;
    platform::trapIgnore([&] {
        f = lngFilasPorPagina();
        // A result shown on one page has up to two rows more. Without this, record 8 of 9 at 7
        // rows would be looked for on a second page that does not exist.
        if (m_rstDatos && m_rstDatos->recordCount() <= f + 2) f += 2;
    });
    int32_t pagina = p_lngNum / f;
    fila = p_lngNum % f;
    if (fila != 0)
        ++pagina;
    else
        fila = f;
    if (pagina != m_lngPaginaActual) {
        platform::trapIgnore([&] { ActualizarContadorPaginas(pagina); });
        platform::trapIgnore([&] { CargarElementos(); });
    }
    // The grid takes the focus before the row is selected, so that the arrow keys go on from that
    // row.
    platform::trapIgnore([&] { m_lsvLista->setFocus(); });
    platform::trapIgnore([&] { m_objListView->SeleccionarFila(fila); });
}

bool ctrlLista::booColeccionVacia(const vb::Collection& p_col) {
    bool vacia = true;
    platform::trapIgnore([&] { vacia = p_col.isNothing() || p_col.Count() == 0; });
    return vacia;
}

// Chooses the record to go back to: the given values if there are some, then the selected element,
// then the next, then the previous. After the selected record is gone, a neighbour can take its
// place.
vb::Collection ctrlLista::colElementoReferencia(const vb::Collection& p_colValores) {
    if (!booColeccionVacia(p_colValores)) return p_colValores;
    for (const vb::Collection* c : {&m_colElementoSeleccionado, &m_colElementoSiguiente, &m_colElementoAnterior})
        if (!booColeccionVacia(*c)) return *c;
    return {};
}

// Finds a record again by its key fields after the result or the order has changed. If it is no
// longer there, the old position number is selected instead.
void ctrlLista::Posicionar(const vb::Collection& p_colValores) {
    vb::Collection c = colElementoReferencia(p_colValores);
    if (booColeccionVacia(c) || !booHayRegistros()) return;
    // The record is found by its key values in the result itself: no value is written into
    // a condition text, so any character in a key finds its record.
    std::vector<std::pair<std::string, vb::Variant>> criterios;
    bool claves = false;
    pasosEn("ctrlLista.Posicionar")([&] {
        for (const auto& e : m_colClaves) {
            std::string nombre = vb::CStr(e.value);
            // A trap of its own for each key field: one missing from the element shows a message
            // and the search goes on with the others. A null key value is left out of the search
            // as well.
            pasosEn("ctrlLista.Posicionar")([&] {
                const vb::Variant& v = c[nombre];
                if (!v.isNull()) criterios.emplace_back(nombre, v);
            });
        }
        claves = m_colClaves.Count() > 0;
    });
    // A list without key fields cannot find a record again, so the selection is left alone.
    if (!claves) return;
    if (!criterios.empty()) {
        pasosEn("ctrlLista.BuscarPosicion")([&] {
            if (!booHayRegistros() || !m_rstDatos->findFirst(criterios)) return;
            m_lngPosBusqueda = static_cast<int32_t>(m_rstDatos->absolutePosition());
            // The cursor counts from 0 and the selection from 1. Both are taken before
            // CargarElementos, which moves the cursor.
            m_lngPosicionSeleccion = m_lngPosBusqueda + 1;
            CargarElementos();
        });
    }
    SeleccionarFilaLista(m_lsvLista, m_lngPosicionSeleccion);
    RellenarElemento(m_lngPosicionSeleccion);
}

// Puts in the names of the key fields, not their values; ModificarCampoElementoSel is the one that
// stores a value under a name.
void ctrlLista::InicializarColeccionSeleccion(vb::Collection& p_colSeleccion) {
    platform::trapIgnore([&] {
        for (const auto& e : m_colClaves) p_colSeleccion.Add(e.value);
    });
}

// Any old value is removed first, so the new one never meets an entry with the same key. The field
// moves to the end of the collection by this.
void ctrlLista::ModificarCampoElementoSel(vb::Collection& p_colSeleccion, const std::string& p_strClave,
                                          const std::string& p_strValor) {
    platform::trapIgnore([&] {
        if (p_colSeleccion.Exists(p_strClave)) p_colSeleccion.Remove(p_strClave);
    });
    platform::trapIgnore([&] { p_colSeleccion.Add(p_strValor, p_strClave); });
}

// Waits until the window's Estado property differs from p_intEstado, or the window is deleted or
// has no such property. It looks ten times a second and handles pending events in between, so
// anything may happen during the wait, even the end of the control. For that reason the loop uses
// no member.
void ctrlLista::EsperaActiva(QWidget* p_frmVentana, int16_t p_intEstado) {
    QPointer<QWidget> ventana(p_frmVentana);
    pasosEn("ctrlLista.EsperaActiva")([&] {
        while (ventana) {
            QVariant estado = ventana->property("Estado");
            if (!estado.isValid() || estado.toInt() != p_intEstado) break;
            QThread::msleep(100);
            QCoreApplication::processEvents();
        }
    });
}

// ---- forwarded events ---------------------------------------------------------------------------

bool ctrlLista::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtPag && event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        int16_t caracter = caracterTecla(*tecla);
        // Keys without a character, such as the arrows, go straight to the box. They must leave
        // here, because 0 after the check below means refused.
        if (caracter == 0) return false;
        txtPag_KeyPress(caracter);
        return caracter == 0 || caracter == 13;
    }
    if (m_lsvLista && watched == m_lsvLista->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            auto* raton = static_cast<QMouseEvent*>(event);
            int16_t b = 0, s = 0;
            float x = 0, y = 0;
            argumentosRaton(*raton, b, s, x, y);
            if (event->type() == QEvent::MouseButtonPress) {
                pasosEn("ctrlLista.lsvLista_MouseDown")([&] { emit MouseDown(b, s, x, y); });
            } else if (event->type() == QEvent::MouseMove) {
                pasosEn("ctrlLista.lsvLista_MouseMove")([&] { emit MouseMove(b, s, x, y); });
            } else {
                // MouseUp comes first and Click right after it, for any button and also over empty
                // space. itemClicked, which loads the record, is a separate signal of the grid.
                pasosEn("ctrlLista.lsvLista_MouseUp")([&] { emit MouseUp(b, s, x, y); });
                pasosEn("ctrlLista.lsvLista_Click")([&] { emit Click(); });
            }
            return false;
        }
        case QEvent::MouseButtonDblClick:
            pasosEn("ctrlLista.lsvLista_DblClick")([&] { emit DblClick(); });
            return false;
        default: return false;
        }
    }
    if (watched == m_lsvLista && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        int16_t codigo = codigoTecla(tecla->key());
        int16_t s = mayusculas(tecla->modifiers());
        if (event->type() == QEvent::KeyRelease) {
            pasosEn("ctrlLista.lsvLista_KeyUp")([&] { emit KeyUp(codigo, s); });
            // A row reached with the keyboard is a selection as a clicked one is.
            bool movimiento =
                codigo == 33 || codigo == 34 || codigo == 35 || codigo == 36 || codigo == 38 || codigo == 40;
            // The grid has moved its current row by the time the key is released. Comparing it
            // with the row noted at the press keeps a key that changed nothing, such as Up on the
            // first row, from loading the record again. Left and Right are not in the list because
            // they stay on the row.
            if (movimiento && m_lsvLista->currentItem() && m_lsvLista->currentItem() != m_filaAnterior)
                lsvLista_ItemClick(m_lsvLista->currentItem());
            return false;
        }
        // Has to be noted before the event goes on to the grid, which then moves the current row.
        m_filaAnterior = m_lsvLista->currentItem();
        pasosEn("ctrlLista.lsvLista_KeyDown")([&] { emit KeyDown(codigo, s); });
        int16_t caracter = caracterTecla(*tecla);
        if (caracter != 0) {
            pasosEn("ctrlLista.lsvLista_KeyPress")([&] { emit KeyPress(caracter); });
            if (caracter == 0) return true;
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- layout -------------------------------------------------------------------------------------

int32_t ctrlLista::slot(const char* p_strClave) const { return vb::CLng(m_colPosBotones[p_strClave]); }

// Keeps the left edges of the three button places. The first call takes them from the placed
// buttons, later ones shift them by the same distance as the buttons. The names mean places, not
// buttons: ColocarBotones may put search in the place called ORDENAR.
void ctrlLista::PosicionarBotones(bool p_booPrimeraVez, int32_t p_lngDesplazamiento) {
    if (p_booPrimeraVez) {
        m_colPosBotones.Add(std::to_string(tw(m_cmdBuscar->x())), "BUSCAR");
        m_colPosBotones.Add(std::to_string(tw(m_cmdOrden->x())), "ORDENAR");
        m_colPosBotones.Add(std::to_string(tw(m_cmdImprimirLista->x())), "IMPRIMIR");
        return;
    }
    int32_t b = slot("BUSCAR") + p_lngDesplazamiento;
    int32_t o = slot("ORDENAR") + p_lngDesplazamiento;
    int32_t i = slot("IMPRIMIR") + p_lngDesplazamiento;
    // Emptied only after all three have been read, as the new values go in under the same names.
    m_colPosBotones.Clear();
    m_colPosBotones.Add(std::to_string(b), "BUSCAR");
    m_colPosBotones.Add(std::to_string(o), "ORDENAR");
    m_colPosBotones.Add(std::to_string(i), "IMPRIMIR");
}

// The shown buttons packed to the right, in the order search, sort, print.
void ctrlLista::ColocarBotones() {
    // With print hidden, sort moves to the place of print and search to the place of sort. With
    // both hidden, search takes the rightmost place.
    bool o = m_booVisibleOrdenar, i = m_booVisibleImprimir;
    platform::trapIgnore([&] { izquierda(m_cmdBuscar, slot(o && i ? "BUSCAR" : (o || i) ? "ORDENAR" : "IMPRIMIR")); });
    if (o) platform::trapIgnore([&] { izquierda(m_cmdOrden, slot(i ? "ORDENAR" : "IMPRIMIR")); });
    if (i) platform::trapIgnore([&] { izquierda(m_cmdImprimirLista, slot("IMPRIMIR")); });
}

// Search stands leftmost, so hiding it leaves no gap and the other two stay put. That is why
// ColocarBotones is not called here as it is for the other two.
void ctrlLista::VisibleBuscar(bool p_booVisibleBuscar) {
    platform::TrapSteps paso = pasosEn("ctrlLista.EncuadrarControlLista");
    m_booVisibleBuscar = p_booVisibleBuscar;
    platform::trapIgnore([&] { m_cmdBuscar->setVisible(p_booVisibleBuscar); });
    paso([&] { EncuadrarControlLista(); });
}

void ctrlLista::VisibleOrdenar(bool p_booVisibleOrdenar) {
    platform::TrapSteps paso = pasosEn("ctrlLista.EncuadrarControlLista");
    m_booVisibleOrdenar = p_booVisibleOrdenar;
    platform::trapIgnore([&] { m_cmdOrden->setVisible(p_booVisibleOrdenar); });
    ColocarBotones();
    paso([&] { EncuadrarControlLista(); });
}

void ctrlLista::VisibleImprimir(bool p_booVisibleImprimir) {
    platform::TrapSteps paso = pasosEn("ctrlLista.EncuadrarControlLista");
    m_booVisibleImprimir = p_booVisibleImprimir;
    platform::trapIgnore([&] { m_cmdImprimirLista->setVisible(p_booVisibleImprimir); });
    ColocarBotones();
    paso([&] { EncuadrarControlLista(); });
}

// Closes the header row when the three buttons and the count are all hidden, moving the grid and
// the paging bar up by the height of a button, and opens it again when one of them comes back.
// m_booCabeceraOculta makes sure each move is made once, however often this is called.
void ctrlLista::EncuadrarControlLista() {
    platform::TrapSteps paso = pasosEn("ctrlLista.EncuadrarControlLista");
    // Resizing the control may run AjustarTamano before this method has finished. While this is
    // false that method leaves the width alone.
    m_booEncuadrado = false;
    int32_t h = tw(m_cmdBuscar->height());
    bool alguno = m_booVisibleBuscar || m_booVisibleOrdenar || m_booVisibleImprimir || m_booVisibleNReg;
    if (!alguno && !m_booCabeceraOculta) {
        m_booCabeceraOculta = true;
        paso([&] {
            arriba(m_lsvLista, tw(m_lsvLista->y()) - h);
            arriba(m_fraBotonera, tw(m_fraBotonera->y()) - h);
            m_lngAltoAnterior = 0;
            // The control's height changes only because the header goes, so the list must keep its
            // own height. Clearing the earlier height as well makes the next real resize count as
            // a change.
            m_booAjustarAltura = false;
            if (altoControl() - h > 0) altoControl(altoControl() - h);
        });
        m_booAjustarAltura = true;
    }
    if (alguno && m_booCabeceraOculta) {
        paso([&] {
            arriba(m_lsvLista, tw(m_lsvLista->y()) + h);
            arriba(m_fraBotonera, tw(m_fraBotonera->y()) + h);
            m_lngAltoAnterior = 0;
            m_booAjustarAltura = false;
            altoControl(altoControl() + h + 100);
        });
        m_booAjustarAltura = true;
    }
    if (alguno) m_booCabeceraOculta = false;
    m_booEncuadrado = true;
}

// Moves the buttons and their stored places by the difference to the grid's actual width, so they
// keep their distance to its right edge: from 5535 to 7000 that is 1465 to the right. The
// difference has to be taken before the grid is resized on the last line.
void ctrlLista::WidthLista(int32_t New_WidthLista) {
    m_lngWidthLista = New_WidthLista;
    platform::trapIgnore([&] {
        int32_t d = New_WidthLista - tw(m_lsvLista->width());
        izquierda(m_cmdOrden, tw(m_cmdOrden->x()) + d);
        izquierda(m_cmdImprimirLista, tw(m_cmdImprimirLista->x()) + d);
        izquierda(m_cmdBuscar, tw(m_cmdBuscar->x()) + d);
        PosicionarBotones(false, d);
        ancho(m_lsvLista, New_WidthLista);
    });
}

// The paging bar follows 30 twips below the grid. The page size does not change with this, as it
// comes from m_lngAltoInicial.
void ctrlLista::HeightLista(int32_t New_HeightLista) {
    m_lngHeightLista = New_HeightLista;
    platform::trapIgnore([&] {
        alto(m_lsvLista, New_HeightLista);
        arriba(m_fraBotonera, tw(m_lsvLista->y()) + New_HeightLista + 30);
    });
}

// Fits the grid to the control's new size. The width follows at once and the paging bar is centred
// under it; the height only when it really changed and EncuadrarControlLista is not at work.
void ctrlLista::AjustarTamano() {
    if (m_booEncuadrado) {
        platform::trapIgnore([&] { WidthLista(tw(width())); });
        platform::trapIgnore([&] {
            izquierda(m_fraBotonera,
                      (tw(m_lsvLista->width()) + tw(m_lsvLista->x())) / 2 - tw(m_fraBotonera->width()) / 2);
        });
    }
    if (altoControl() != m_lngAltoAnterior && m_booAjustarAltura) {
        platform::trapIgnore([&] {
            m_lngAltoAnterior = altoControl();
            // The header row, the paging bar and the 30 twips between grid and bar come off the
            // height. With the design measures that is 2970 - 315 - 390 - 30 = 2235, the height
            // the grid was placed with.
            int32_t t =
                (m_booVisibleBuscar || m_booVisibleOrdenar || m_booVisibleImprimir) ? tw(m_cmdBuscar->height()) : 0;
            t += tw(m_fraBotonera->height());
            HeightLista(altoControl() - t - 30);
        });
    }
}

void ctrlLista::resizeEvent(QResizeEvent* event) {
    platform::TrapSteps paso = pasosEn("ctrlLista.UserControl_Resize");
    QWidget::resizeEvent(event);
    // A resize can arrive before the grid has been created, and there is nothing to fit then.
    if (m_lsvLista) paso([&] { AjustarTamano(); });
}

// Puts the control into the state for an empty result. The paging bar goes and the grid takes over
// its height, once only. The flag tells CargarDatos to undo this when records come back.
void ctrlLista::DeshabilitarControlLista() {
    platform::TrapSteps paso = pasosEn("ctrlLista.DeshabilitarControlLista");
    paso([&] {
        m_booDeshabilitada = true;
        m_lsvLista->setEnabled(false);
        m_objListView->Clear();
        m_cmdBuscar->setEnabled(false);
        m_cmdOrden->setEnabled(false);
        m_cmdImprimirLista->setEnabled(false);
        HabilitarControlesDependientes(false);
        m_fraBotonera->hide();
        m_lblNReg[0]->hide();
        m_lblNReg[1]->setText(QString());
        if (!m_booAlturaAmpliada) {
            HeightLista(m_lngHeightLista + tw(m_fraBotonera->height()));
            m_booAlturaAmpliada = true;
        }
    });
}

// Gives back what DeshabilitarControlLista took, also after a one-page result. The paging bar
// stays hidden here; CargarDatos shows it once it knows there is more than one page. The caption
// returns only if the host wants the count shown.
void ctrlLista::HabilitarControlLista() {
    platform::TrapSteps paso = pasosEn("ctrlLista.HabilitarControlLista");
    paso([&] {
        m_lsvLista->setEnabled(true);
        m_cmdBuscar->setEnabled(true);
        m_cmdOrden->setEnabled(true);
        m_cmdImprimirLista->setEnabled(true);
        m_lblNReg[0]->setVisible(m_booVisibleNReg);
        HabilitarControlesDependientes(true);
        if (m_booAlturaAmpliada) {
            HeightLista(m_lngHeightLista - tw(m_fraBotonera->height()));
            m_booAlturaAmpliada = false;
        }
    });
}

// Stores the name and the index, not the control. It is looked up on the host's form each time it
// is switched, so it need not exist yet when it is added.
void ctrlLista::AddControlDependiente(const std::string& p_strNombre, int16_t p_intIndex) {
    platform::trapIgnore([&] {
        vb::Collection entrada = vb::Collection::New();
        entrada.Add(p_strNombre, "NOMBRE");
        entrada.Add(static_cast<int32_t>(p_intIndex), "INDEX");
        m_colControlesDependientes.Add(entrada);
    });
}

void ctrlLista::HabilitarControlesDependientes(bool p_booValor) {
    if (m_colControlesDependientes.isNothing()) return;
    // A list its window disabled (while a window opened from it is open) leaves the controls
    // that depend on it as the window set them: a reload does not give them back.
    if (p_booValor && !isEnabledTo(window())) return;
    for (const auto& e : m_colControlesDependientes) {
        platform::trapIgnore([&] {
            // Leaves only this entry's step, so without a form the loop runs through and nothing
            // is switched. A control that cannot be found is passed over in the same way, and the
            // ones after it are still reached.
            if (!m_objFormulario) return;
            vb::Collection entrada = vb::Collection::from(e.value);
            platform::ControlRef control =
                platform::findControl(*m_objFormulario, vb::CStr(entrada["NOMBRE"]), vb::CLng(entrada["INDEX"]));
            control->set("Enabled", p_booValor);
        });
    }
}

}  // namespace list
