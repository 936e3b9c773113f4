#pragma once
// The child windows of an MDI area: where a new child opens, which child comes back to the
// front when one closes, and where the keyboard goes then. A child opens centred on the area
// and wholly within it, at the same place however many children were opened and closed before
// (one larger than the area at its top left, the area scrolled to reach all of it and to show
// the control with the keyboard), maximized where the child it opens over is
// maximized; when it closes, the child that opened it comes to the front again, once,
// whatever state either was in, with the keyboard on the control that had it.
class QMdiArea;
class QMdiSubWindow;

namespace platform::ui {

// Adds the frame to the area centred on it, shows it and makes it the active
// child. p_abridor is the child it was opened from (without one, the active child); once the
// frame closes, that child, if still open, becomes the active one again.
void abrirHijo(QMdiArea& p_area, QMdiSubWindow* p_marco, QMdiSubWindow* p_abridor = nullptr);

// Makes the frame its area's active child and gives it the keyboard on the control that had it
// when the keyboard last left the frame; a control its window disabled meanwhile gets it as
// soon as it is enabled again, while the frame is still the active child.
void activarHijo(QMdiSubWindow* p_marco);

// Brings a child back from its minimized state as the area shows its children at that moment
// (maximized where another child is maximized, else at its own size) and makes it the active
// child with the keyboard. A child the user restores himself is brought back so too.
void restaurarHijo(QMdiSubWindow* p_marco);

}  // namespace platform::ui
