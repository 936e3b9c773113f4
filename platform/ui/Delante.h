#pragma once
// Windows in front with the keyboard. Modal windows come in front of the windows that stay on top
// of the others (the progress windows of a run): a box or window shown while one of them is up
// comes in front of it and takes the keyboard, instead of opening hidden behind it. Every window
// the program opens is given the keyboard once the window manager shows it, and the window under
// a modal window gets it back when that closes, whatever the manager's own choice. A modal window
// is never left minimized.
class QWidget;

namespace platform::ui {

// A shown top-level window, other than p_Excepto, that stays on top of the others; null when
// there is none.
QWidget* ventanaEncima(const QWidget* p_Excepto = nullptr);
// Before a modal window is shown: it stays on top too while such a window is up (and, when it
// was made so here, no longer once none is).
void prepararDelante(QWidget& p_Modal);
// Once it is shown: raised over the others and given the keyboard.
void traerDelante(QWidget& p_Modal);

// Asks the window manager to bring the window to the front with the keyboard, as the user's own
// request: the manager may refuse the program's own (older than its last change of the focus) and
// keep the keyboard itself. Nothing without an X server.
void pedirTeclado(QWidget& p_Ventana);

// As a top-level window is being shown (once per window, however often it is shown): it takes
// the keyboard once the window manager shows it. A modal window also gives the keyboard back to
// the window under it when it closes, and, minimized by the window manager (which takes the
// windows under it along), comes straight back with them, in front with the keyboard and what was
// typed in it.
void alMostrarVentana(QWidget& p_Ventana);

}  // namespace platform::ui
