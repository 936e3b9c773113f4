#include "filing/ui/ComunVentanas.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include "platform/ErrorTrap.h"
#include "platform/ui/Twips.h"

namespace filing::ui {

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
    p_control->setAutoFillBackground(true);
    QPalette p = p_control->palette();
    p.setColor(QPalette::Window, p_color);
    p_control->setPalette(p);
}

void fondoGris(QWidget* p_control) { fondo(p_control, QColor(224, 224, 224)); }

void colocarSobreCentro(QWidget* p_ventana) {
    QScreen* pantalla = p_ventana->screen() ? p_ventana->screen() : QApplication::primaryScreen();
    if (!pantalla) return;
    const QRect r = pantalla->geometry();
    p_ventana->move((r.width() - p_ventana->width()) / 2, (r.height() - p_ventana->height()) / 2 - p_ventana->height());
}

std::string idiomaDe(const std::shared_ptr<filing::GestorPresentacion>& p_objGesPresentacion) {
    return platform::trapQuietOr(
        std::string("C"), [&] { return p_objGesPresentacion ? p_objGesPresentacion->strIdioma() : std::string("C"); });
}

}  // namespace filing::ui
