#pragma once
// Modal windows in front of the windows that stay on top of the others (the progress windows of
// a run): a box or window shown while one of them is up comes in front of it and takes the
// keyboard, instead of opening hidden behind it.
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

}  // namespace platform::ui
