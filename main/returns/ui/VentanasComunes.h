#pragma once
// What the taxpayer and return windows share: a child window shown in the MDI area of its
// opener, the window title's large face, and the closing of a child's frame with the child.
#include <string>

#include "runtime/Collection.h"

class QLabel;
class QMdiSubWindow;
class QWidget;

namespace returns::ui {

// Shows the window as a child of the MDI area that holds the opener (on its own without one).
// The frame is not deleted on closing, so the window's fields stay readable until the caller
// releases the frame (answered) or the window (none answered). While the window is open it
// stays in front of its opener: the opener, disabled meanwhile, never comes over it (a click on
// it, the end of a print run), the window is made the active child again instead.
QMdiSubWindow* mostrarHijo(QWidget* p_Abridor, QWidget* p_Ventana);
// Bold, three points above the default.
void tituloGrande(QLabel* p_Titulo);
// Makes the window the active one: its MDI frame the active child with the keyboard on the
// control that had it, its top window active.
void activarHijo(QWidget* p_Ventana);
// Closes the MDI frame that holds the window, if any.
void cerrarMarco(QWidget* p_Ventana);
// Before a window acts on a stored taxpayer (opens, adds, changes or deletes its data or its
// returns): the taxpayer's lock is taken again, or found this workstation's, so that two
// workstations never change one taxpayer at once. When another workstation holds it, message 19
// of "PAN" says so in a box under the title and the answer is False: the action is not done.
bool booBloquearDeclarante(const std::string& p_strNif, const std::string& p_strIdioma, const std::string& p_strTitulo);
// What a window found of its stored record after the working database was replaced or
// rewritten under it, told in a box with the window's title: it read the record again (what had
// not been saved is gone), or the record is gone and the window closes.
inline constexpr int kRegistroReleido = 72;
inline constexpr int kRegistroBorrado = 73;
// What a list says when the record chosen is no longer there (another workstation deleted it).
inline constexpr int kRegistroNoEncontrado = 21;
void AvisarRegistro(int p_intCodigo, const std::string& p_strIdioma, const std::string& p_strTitulo);
// Compares the window's stored record as it is now with the text of it as the window read it
// (both Grabacion::strHuella): True when it changed and is still there, so that the window reads
// it again; when it is gone the box says so and the window is closed.
bool booRegistroCambiado(QWidget& p_Ventana, const std::string& p_strAhora, const std::string& p_strLeida,
                         const std::string& p_strIdioma);
// After a taxpayer's identifier changed: when the taxpayer instance is of the old identifier it
// takes the new one; True when it is of the new one now (an instance that windows share may have
// taken it already).
bool booCambiarNifDeclarante(const vb::Collection& p_colDeclarante, const std::string& p_strNifAnterior,
                             const std::string& p_strNifNuevo);

}  // namespace returns::ui
