#pragma once
// Where a window opens: centred on its owner or on the screen, and always wholly on the screen
// (its frame included), whatever size it has and wherever it was asked to go. One helper for
// every window of the suite; a program installs the application-wide placement once, so a
// window that does not place itself is centred on its owner window (or, without one, on the
// screen) and any window is kept on the screen when it is shown; the lists it shows get rows
// as high as their text needs (DelegadoFila).
class QMargins;
class QPoint;
class QRect;
class QWidget;

namespace platform::ui {

// The part of the screen windows may use: the screen of the window (or of its owner), else
// the primary screen; an empty rectangle without any screen.
QRect areaPantalla(const QWidget* p_ventana);

// The frame the window manager puts round the window: its own once shown, else an estimate
// (none where windows get no frames).
QMargins margenesMarco(const QWidget* p_ventana);

// Centres the window on the screen's usable area, p_desplazamientoY pixels lower (negative:
// higher), then keeps it on the screen.
void centrarEnPantalla(QWidget* p_ventana, int p_desplazamientoY = 0);

// Centres the window on its owner's frame (the owner's window, or the MDI child the owner lies
// in), then keeps it on the screen; without a visible owner it is centred on the screen.
void centrarSobre(QWidget* p_ventana, const QWidget* p_propietario);

// The window the user works in: the MDI child of the active window that holds the focus, else
// the active window; null when none is active.
QWidget* ventanaActual();

// When it is next shown without a place of its own, the window opens centred on p_sobre
// rather than on its owner; p_sobre must outlive that.
void centrarAlMostrarSobre(QWidget* p_ventana, QWidget* p_sobre);

// Moves the window, frame included, the least that puts it wholly on the screen; a window
// larger than the screen is made to fit where it can be resized, and otherwise keeps its top
// left corner (and so its title bar) on it.
void dentroDePantalla(QWidget* p_ventana);

// Where the window's top left corner (client area) must go for the frame to lie within the
// area; the estimate of the frame is used while the window has none yet.
QPoint posicionDentro(const QRect& p_area, const QRect& p_cliente, const QRect& p_marco);

// Installs the application-wide placement for every top-level window shown from now on. Call
// once, with the application made.
void instalarColocacion();

}  // namespace platform::ui
