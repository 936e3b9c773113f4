#pragma once
// What the filing windows share: a fixed window laid out in twips for an 8-point sans serif, the
// light grey of their frames, the place of the progress windows, the texts that a loaded window
// shows at once, and the filing manager's language.
#include <QApplication>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "filing/GestorPresentacion.h"

class QColor;
class QIcon;
class QWidget;

namespace filing::ui {

inline QString q(const std::string& p_str) { return QString::fromStdString(p_str); }

// A fixed-size dialog of that client area in twips, in the 8-point sans serif; with the close
// box only when asked.
void ventanaFija(QWidget* p_ventana, int32_t p_lngAncho, int32_t p_lngAlto, bool p_booCierre = false);
// Fills the widget's background with the colour (the frames' grey when none is given).
void fondo(QWidget* p_control, const QColor& p_color);
void fondoGris(QWidget* p_control);
// Puts the window one window height above the centre of its screen.
void colocarSobreCentro(QWidget* p_ventana);
// The 16 x 16 pictures of the print buttons (a small printer) and of the internet file button (a
// globe over a diskette).
QIcon iconoImpresora();
QIcon iconoInternet();
// The manager's language; "C" when there is none or it cannot be read.
std::string idiomaDe(const std::shared_ptr<filing::GestorPresentacion>& p_objGesPresentacion);

// Keeps the text and, when the window is loaded, shows it at once and lets pending events run.
template <class Control>
void ponerTexto(std::string& p_strGuardado, const std::string& p_strTexto, bool p_booCargado, Control* p_control) {
    p_strGuardado = p_strTexto;
    if (!p_booCargado) return;
    p_control->setText(q(p_strTexto));
    QApplication::processEvents();
}

}  // namespace filing::ui
