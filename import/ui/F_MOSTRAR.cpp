/*
 * Mostrar runs the whole load, pointer reset included, before exec blocks in the modal loop.
 */
#include "import/ui/F_MOSTRAR.h"

#include "platform/ui/Hourglass.h"

namespace import::ui {

F_MOSTRAR::F_MOSTRAR(QWidget* parent) : filing::ui::F_MOSTRAR(parent) {}

void F_MOSTRAR::Form_Load() {
    filing::ui::F_MOSTRAR::Form_Load();
    platform::ui::PunteroPorDefecto();
}

void F_MOSTRAR::Mostrar() {
    Form_Load();
    // The OR keeps the window's other state flags.
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

}  // namespace import::ui
