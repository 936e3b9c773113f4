/*
 * Builds a fixed-size progress window from nested frames and labels, and keeps the bar's and the
 * percentage text's places in twips while the widgets get rounded pixels. The manager calls Cargar
 * before it writes, then moves and colours the widgets through the setters here. A click on Cancel
 * and a close of the window lead to the same question, and a Yes only raises booCancelado: nothing
 * is stopped here, the run has to poll the flag. Both arrive as events, so they are noticed only
 * while the caller lets events run.
 */
#include "progress/ui/frmProgreso.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "platform/MessageBox.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"

namespace progress {

using platform::ui::colocarTwips;
using platform::ui::pixelsToTwips;
using platform::ui::twipsToPixels;

namespace {

// A child label lets its parent show through unless it fills its own background, so the colour
// needs both the flag and the palette. The palette is copied first so that its other roles stay.
void fondo(QWidget* w, const QColor& color) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
}

const QColor kGris(0xE0, 0xE0, 0xE0);
// The suite's notation has blue in the high byte, so its FF becomes QColor's last argument.
const QColor kAzul(0x00, 0x00, 0xFF);  // &H00FF0000

}  // namespace

frmProgreso::frmProgreso(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QString::fromUtf8("Nombre de la aplicación"));
    setFixedSize(twipsToPixels(5235), twipsToPixels(2190));

    m_frame1 = new QFrame(this);
    m_frame1->setObjectName("Frame1");
    colocarTwips(m_frame1, 0, 0, 5265, 1575);
    fondo(m_frame1, kGris);
    m_lblProceso = new QLabel(m_frame1);
    m_lblProceso->setObjectName("lblProceso");
    m_lblProceso->setWordWrap(true);
    m_lblProceso->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    colocarTwips(m_lblProceso, 210, 270, 4875, 555);
    m_fraEtiqueta = new QFrame(m_frame1);
    m_fraEtiqueta->setObjectName("fraEtiqueta");
    m_fraEtiqueta->setFrameShape(QFrame::Panel);
    m_fraEtiqueta->setFrameShadow(QFrame::Sunken);
    colocarTwips(m_fraEtiqueta, 150, 930, 4995, 540);
    fondo(m_fraEtiqueta, kGris);
    m_lblProgreso = new QLabel(m_fraEtiqueta);
    m_lblProgreso->setObjectName("lblProgreso");
    fondo(m_lblProgreso, kAzul);
    // Zero width is an empty bar; the left edge, 60, must stay equal to lngIzquierdaBarra, from
    // which the text's place is worked out.
    colocarTwips(m_lblProgreso, 60, 160, 0, 315);
    // Made after the bar under the same parent, so it is stacked above it and the figure shows
    // over the blue.
    m_lblPorcentaje = new QLabel(m_fraEtiqueta);
    m_lblPorcentaje->setObjectName("lblPorcentajeProgreso");
    fondo(m_lblPorcentaje, kAzul);
    {
        QPalette p = m_lblPorcentaje->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        m_lblPorcentaje->setPalette(p);
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSizeF(8.25);
        f.setBold(true);
        m_lblPorcentaje->setFont(f);
    }
    colocarTwips(m_lblPorcentaje, 60, 210, 105, 195);
    m_lblProcesoGeneral = new QLabel(this);
    m_lblProcesoGeneral->setObjectName("lblProcesoGeneral");
    // Two lines beside the button: the return's number stays whole in either language.
    m_lblProcesoGeneral->setWordWrap(true);
    m_lblProcesoGeneral->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    colocarTwips(m_lblProcesoGeneral, 180, 1635, 3420, 525);
    m_cmdCancelar = new QPushButton(this);
    m_cmdCancelar->setObjectName("cmdCancelar");
    colocarTwips(m_cmdCancelar, 3660, 1680, 1485, 435);
    m_cmdCancelar->installEventFilter(this);
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] {
        if (booConfirmarCancelacion()) booCancelado = true;
    });
}

void frmProgreso::Cargar() {
    // The manager comes through here before each write to the window: without this guard every
    // write would clear the title and the current step again.
    if (m_booCargado) return;
    m_booCargado = true;
    // The language is read only here, so a later change of strIdioma leaves the caption as it is.
    m_cmdCancelar->setText(vb::trimKey(strIdioma) == "C" ? QStringLiteral("&Cancelar") : QStringLiteral("&Ezeztatu"));
    platform::ui::centrarEnPantalla(this);
    setWindowTitle(QString());
    m_lblProceso->clear();
    dblAnchoBarra(0);
    repaint();
}

void frmProgreso::dblAnchoBarra(double p_dblTwips) {
    // The unrounded width is kept because the manager works the percentage back from it: 50 % is
    // 2497.5 twips, and 2497.5 * 100 / 4995 gives 50 again.
    m_dblAnchoBarra = p_dblTwips;
    QRect g = m_lblProgreso->geometry();
    m_lblProgreso->setGeometry(g.x(), g.y(), static_cast<int>(std::lround(p_dblTwips / platform::ui::kTwipsPorPixel)),
                               g.height());
}

void frmProgreso::lngIzquierdaPorcentaje(int32_t p_lngTwips) {
    m_lngIzqPorcentaje = p_lngTwips;
    m_lblPorcentaje->move(twipsToPixels(p_lngTwips), m_lblPorcentaje->y());
}

void frmProgreso::FondoPorcentaje(bool p_booEnBarra) {
    // A run writes the same place many times: the palette is set when it changes.
    if (m_booFondoPuesto && m_booPorcentajeEnBarra == p_booEnBarra) return;
    // m_booPorcentajeEnBarra starts true, so this second flag is what lets a first call with true
    // through.
    m_booFondoPuesto = true;
    m_booPorcentajeEnBarra = p_booEnBarra;
    // The menu colour of the system stands for &H80000004.
    fondo(m_lblPorcentaje, p_booEnBarra ? kAzul : QApplication::palette().color(QPalette::Window));
    // White stays on the bar; on the menu colour the menu's own text colour keeps it readable.
    QPalette p = m_lblPorcentaje->palette();
    // The palette is read after fondo has set the background; a copy taken earlier would put the
    // old background back.
    p.setColor(QPalette::WindowText,
               p_booEnBarra ? QColor(Qt::white) : QApplication::palette().color(QPalette::WindowText));
    m_lblPorcentaje->setPalette(p);
}

// Measured from the label as it stands, so it must be resized to its text first. A width of 600 at
// 50 % centres the text at 60 + 1248.75 - 300, rounded to 1009.
int32_t frmProgreso::lngAnchoPorcentaje() const { return pixelsToTwips(m_lblPorcentaje->width()); }

bool frmProgreso::booConfirmarCancelacion() {
    return platform::MsgBox(strMensajeCancelacion, platform::Buttons::YesNo, platform::Icon::Question,
                            windowTitle().toStdString()) == platform::Answer::Yes;
}

void frmProgreso::closeEvent(QCloseEvent* event) {
    // Only the user closes the window this way; the manager unloads it without asking.
    if (booConfirmarCancelacion()) {
        booCancelado = true;
        // Accepting hides the window but does not delete it, so the manager can still read
        // booCancelado.
        event->accept();
    } else {
        event->ignore();
    }
}

bool frmProgreso::eventFilter(QObject* object, QEvent* event) {
    if (object == m_cmdCancelar && event->type() == QEvent::Enter) setCursor(Qt::ArrowCursor);
    // The base class filters nothing out, so the button still receives the event.
    return QWidget::eventFilter(object, event);
}

}  // namespace progress
