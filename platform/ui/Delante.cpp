#include "platform/ui/Delante.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace platform::ui {

QWidget* ventanaEncima(const QWidget* p_Excepto) {
    QWidget* encima = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == p_Excepto || !w->isVisible() || !w->testAttribute(Qt::WA_WState_Created)) continue;
        if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) encima = w;
    }
    return encima;
}

namespace {
// Marks a window that stays on top only while it is shown in front of another.
constexpr const char* kEncimaPrestado = "zepraEncimaPrestado";
}  // namespace

void prepararDelante(QWidget& p_Modal) {
    if (!p_Modal.isWindow() || p_Modal.isVisible()) return;
    const bool propia =
        p_Modal.windowFlags().testFlag(Qt::WindowStaysOnTopHint) && !p_Modal.property(kEncimaPrestado).toBool();
    if (propia) return;
    const bool encima = ventanaEncima(&p_Modal) != nullptr;
    p_Modal.setProperty(kEncimaPrestado, encima);
    if (p_Modal.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != encima)
        p_Modal.setWindowFlag(Qt::WindowStaysOnTopHint, encima);
}

void traerDelante(QWidget& p_Modal) {
    if (!p_Modal.isVisible()) return;
    p_Modal.raise();
    p_Modal.activateWindow();
}

}  // namespace platform::ui
