/*
 * Gives the filing windows their common size, font, colours and icons, and reads the manager's
 * language for them. Measures come in twips and become pixels here; the two icons are painted in
 * code on transparent pixmaps, so no picture files are needed. No state is kept between calls.
 */
#include "filing/ui/ComunVentanas.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "platform/ErrorTrap.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/Twips.h"

namespace filing::ui {

// CustomizeWindowHint turns off the default title bar buttons, so the close box appears only when
// its flag is added.
void ventanaFija(QWidget* p_ventana, int32_t p_lngAncho, int32_t p_lngAlto, bool p_booCierre) {
    Qt::WindowFlags banderas = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (p_booCierre) banderas |= Qt::WindowCloseButtonHint;
    p_ventana->setWindowFlags(banderas);
    p_ventana->setFixedSize(platform::ui::twipsToPixels(p_lngAncho), platform::ui::twipsToPixels(p_lngAlto));
    QFont letra(QStringLiteral("Liberation Sans"));
    letra.setPointSize(8);
    p_ventana->setFont(letra);
}

void fondo(QWidget* p_control, const QColor& p_color) {
    // A plain child widget does not paint its palette's background by itself; without this the
    // colour would not show.
    p_control->setAutoFillBackground(true);
    QPalette p = p_control->palette();
    p.setColor(QPalette::Window, p_color);
    p_control->setPalette(p);
}

void fondoGris(QWidget* p_control) { fondo(p_control, QColor(224, 224, 224)); }

// The offset is negative, which moves the window up from the centre by its own height.
void colocarSobreCentro(QWidget* p_ventana) { platform::ui::centrarEnPantalla(p_ventana, -p_ventana->height()); }

QIcon iconoImpresora() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 8, 5);
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(1, 6, 14, 6);
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 8, 5);
    p.drawPoint(13, 8);
    return QIcon(pixmap);
}

QIcon iconoInternet() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The diskette, lower right.
    p.setPen(QColor(40, 40, 40));
    p.setBrush(QColor(60, 60, 140));
    p.drawRect(6, 6, 9, 9);
    p.setBrush(Qt::white);
    p.drawRect(8, 6, 5, 3);
    // The globe, upper left, over it.
    p.setPen(QColor(0, 90, 40));
    p.setBrush(QColor(70, 150, 230));
    p.drawEllipse(0, 0, 10, 10);
    p.setBrush(Qt::NoBrush);
    p.drawLine(0, 5, 10, 5);
    p.drawEllipse(3, 0, 4, 10);
    return QIcon(pixmap);
}

// A failure while reading the language is swallowed, so a window can still be laid out, in "C".
std::string idiomaDe(const std::shared_ptr<filing::GestorPresentacion>& p_objGesPresentacion) {
    return platform::trapQuietOr(
        std::string("C"), [&] { return p_objGesPresentacion ? p_objGesPresentacion->strIdioma() : std::string("C"); });
}

}  // namespace filing::ui
