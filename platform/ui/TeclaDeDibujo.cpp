/*
 * Builds one Alt key sequence and uses it for both the button's shortcut and its tooltip.
 */
#include "platform/ui/TeclaDeDibujo.h"

#include <QAbstractButton>
#include <QKeySequence>

namespace platform::ui {

void teclaDeDibujo(QAbstractButton& p_boton, const QString& p_strNombre, char p_letra) {
    // 'B' | 0x20 is 'b', so either case gives Key_B.
    const QKeySequence tecla(Qt::ALT | static_cast<Qt::Key>(Qt::Key_A + (p_letra | 0x20) - 'a'));
    p_boton.setShortcut(tecla);
    p_boton.setToolTip(p_strNombre + " (" + tecla.toString(QKeySequence::NativeText) + ")");
}

}  // namespace platform::ui
