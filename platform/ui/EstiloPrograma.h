#pragma once
// The style of the program's windows: the platform's own, whose standard pictures (the menu
// bar's extension arrow, the message boxes' icons, the MDI title buttons) are read when a window
// first draws them rather than when it is built. Reading the first of them makes Qt load every
// image plugin; a window that never shows one (the main window's hidden extension arrow) no
// longer costs that at the start.
class QStyle;

namespace platform::ui {

// Installs the style on the running application (once; the application owns it).
void ponerEstiloPrograma();

}  // namespace platform::ui
