#pragma once
// The access keys of the main window's menu bar beside those of its active child. A child left
// in the other language after a language switch may use the letter of a menu title ("&Salir"
// of a Spanish list under the Basque "Be&ste Aukerak"); while that child is the active one the
// title gives its key up, so that the key presses the child's command rather than only moving
// the focus between the two. The title gets it back when another child, or none, is active.
class QMenuBar;
class QMdiSubWindow;

namespace mdi::ui {

// To be called after the menu bar's titles were captioned anew and whenever the active child
// changes.
void teclasDelMenuSinChoque(QMenuBar& p_barra, QMdiSubWindow* p_activo);

}  // namespace mdi::ui
