#include "main/returns/ui/VentanasComunes.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace returns::ui {

QMdiSubWindow* mostrarHijo(QWidget* p_Abridor, QWidget* p_Ventana) {
    QMdiArea* area = nullptr;
    for (QWidget* w = p_Abridor; w && !area; w = w->parentWidget()) area = qobject_cast<QMdiArea*>(w);
    if (!area) {
        p_Ventana->show();
        return nullptr;
    }
    auto* marco = new QMdiSubWindow;
    marco->setAttribute(Qt::WA_DeleteOnClose, false);
    marco->setWidget(p_Ventana);
    area->addSubWindow(marco);
    marco->show();
    area->setActiveSubWindow(marco);
    return marco;
}

void tituloGrande(QLabel* p_Titulo) {
    QFont f = p_Titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    p_Titulo->setFont(f);
}

void cerrarMarco(QWidget* p_Ventana) {
    if (auto* marco = qobject_cast<QMdiSubWindow*>(p_Ventana->parentWidget())) marco->close();
}

}  // namespace returns::ui
