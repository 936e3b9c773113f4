/*
 * Works on Qt's stack of override cursors: Hourglass(true) pushes one, Hourglass(false) pops one
 * if there is any, and without a QApplication both functions do nothing.
 */
#include "platform/ui/Hourglass.h"

#include <QApplication>
#include <QCursor>

namespace platform::ui {

void Hourglass(bool on) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (on)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void PunteroPorDefecto() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace platform::ui
