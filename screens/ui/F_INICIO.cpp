/*
 * Builds, paints and updates the window shown while the program starts. The setters only store
 * texts; the first Show copies them into the labels through Form_Load, so they must be set before
 * it. From then on strMensaje alone changes what is seen, and it processes events itself because
 * start-up work keeps the event loop from running. Descargar closes the window.
 */
#include "screens/ui/F_INICIO.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "platform/ErrorTrap.h"
#include "platform/SuiteTitle.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/Twips.h"

namespace screens {

namespace {

using platform::ui::twipsToPixels;

// Takes position and size in twips and converts them to pixels. The parent owns the label, and the
// translucent background lets the gradient drawn by paintEvent show through.
QLabel* etiqueta(QWidget* padre, const char* nombre, const char* texto, int32_t l, int32_t t, int32_t w, int32_t h,
                 Qt::Alignment alineacion) {
    QLabel* l_ = platform::ui::nombrar(new QLabel(QString::fromUtf8(texto), padre), nombre);
    l_->setGeometry(twipsToPixels(l), twipsToPixels(t), twipsToPixels(w), twipsToPixels(h));
    l_->setAlignment(alineacion);
    l_->setAttribute(Qt::WA_TranslucentBackground);
    return l_;
}

// The stand-ins for the window's fonts are wider than the originals: a one-line text is drawn
// smaller until it fits its label.
void ajustarAlAncho(QLabel* l) {
    QFont f = l->font();
    // Goes down half a point at a time and stops once the size is 6 or less: 18 can fall to 6, and
    // 14.25 to 5.75. Text that is still too wide at that size is left so.
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(l->text()) > l->width())
        f.setPointSizeF(f.pointSizeF() - 0.5);
    l->setFont(f);
}

}  // namespace

F_INICIO::F_INICIO(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName("F_INICIO");
    setFixedSize(twipsToPixels(4320), twipsToPixels(5565));
    setWindowIcon(QApplication::windowIcon());
    lblCaption = etiqueta(this, "lblCaption", platform::kSuiteTitle, 90, 0, 4035, 450, Qt::AlignCenter);
    lblCaption->setFont(QFont("MS Sans Serif", 18));
    lblAplicacion = etiqueta(this, "lblAplicacion", "APLICACION", 105, 480, 4035, 1830, Qt::AlignCenter);
    lblAplicacion->setFont(QFont("Arial", 14.25));
    lblAplicacion->setWordWrap(true);
    lblEjercicio = etiqueta(this, "lblEjercicio", "Ejercicio", 90, 2310, 4035, 330, Qt::AlignCenter);
    lblEjercicio->setFont(QFont("Arial", 14.25));
    lblMensaje = etiqueta(this, "lblMensaje", "Mensaje ...", 15, 5265, 4245, 285, Qt::AlignLeft | Qt::AlignVCenter);
    // The status line stands a few pixels clear of the splash's edges.
    lblMensaje->setContentsMargins(5, 0, 5, 0);
}

void F_INICIO::paintEvent(QPaintEvent*) {
    // The program's own background: the window colour shading into the council's blue, framed.
    QPainter p(this);
    QLinearGradient fondo(0, 0, 0, height());
    fondo.setColorAt(0, palette().color(QPalette::Window));
    fondo.setColorAt(0.55, QColor(214, 228, 242));
    fondo.setColorAt(1, QColor(160, 190, 222));
    p.fillRect(rect(), fondo);
    p.setPen(QColor(40, 70, 120));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so without
    // the -1 the right and bottom edges would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawLine(twipsToPixels(300), twipsToPixels(2800), width() - twipsToPixels(300), twipsToPixels(2800));
}

// Centring has its own trap, so a failure there does not keep the texts from being set.
void F_INICIO::Form_Load() {
    platform::trapIgnore([&] { platform::ui::centrarEnPantalla(this); });
    platform::trapIgnore([&] {
        lblCaption->setText(QString::fromStdString(m_strCaption));
        lblAplicacion->setText(QString::fromStdString(m_strAplicacion));
        lblEjercicio->setText(QString::fromStdString(m_strEjercicio));
        // Fitting measures the label's text, so it has to follow setText. lblAplicacion is not
        // fitted because it wraps over several lines.
        ajustarAlAncho(lblCaption);
        ajustarAlAncho(lblEjercicio);
    });
    strMensaje("Iniciando Aplicación");
}

void F_INICIO::Show() {
    platform::trapIgnore([&] {
        if (!m_booCargada) {
            // Set before loading, so a load that fails is not tried again by the next Show.
            m_booCargada = true;
            Form_Load();
        }
        show();
        QCoreApplication::processEvents();
    });
}

void F_INICIO::strMensaje(const std::string& p_str) {
    platform::trapIgnore([&] {
        lblMensaje->setText(QString::fromStdString(p_str + " ..."));
        // Repaints at once, so the message is visible before the caller goes on with its next
        // piece of work.
        lblMensaje->repaint();
        QCoreApplication::processEvents();
    });
}

void F_INICIO::Descargar() {
    platform::trapIgnore([&] { close(); });
}

}  // namespace screens
