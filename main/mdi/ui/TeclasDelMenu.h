#pragma once
// The access keys of the main window's menu bar beside those of its active child. A child left
// in the other language after a language switch may use the letter of a menu title ("&Ezabatu"
// of a Basque list under the Spanish "D&eclarante"): the menu bar keeps its key, and while that
// child is the active one its command or caption gives the key up, so that a key the user
// meant for a menu never presses a command (a delete) of the window. The command gets its key
// back when the titles no longer use it.
class QMenuBar;
class QMdiSubWindow;

namespace mdi::ui {

// To be called after the menu bar's titles were captioned anew and whenever the active child
// changes.
void teclasDelMenuSinChoque(QMenuBar& p_barra, QMdiSubWindow* p_activo);

}  // namespace mdi::ui
