/*
 * Renders the window into a pixmap and encodes it as PNG; false means the picture was not saved.
 */
#include "platform/ui/WindowShot.h"

#include <QPixmap>
#include <QWidget>

namespace platform::ui {

bool saveWindowPng(QWidget& window, const std::string& path) {
    if (!window.testAttribute(Qt::WA_WState_Polished)) window.ensurePolished();
    return window.grab().save(QString::fromStdString(path), "PNG");
}

}  // namespace platform::ui
