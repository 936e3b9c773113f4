/*
 * Builds the title strip and the accept/cancel row of the installation dialogs for the caller to
 * place. The strip belongs to its parent widget at once, while the row is a layout without a
 * parent until the caller adds it to its own. The button array is shared with the caller, which
 * must fill slot 0 first.
 */
#include "main/startup/ui/BandaInstalacion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/Iconos.h"

namespace startup::ui {

QWidget* crearBandaInstalacion(QWidget* p_padre) {
    auto* banda = new QWidget(p_padre);
    banda->setAutoFillBackground(true);
    banda->setStyleSheet("background-color: #000080;");
    auto* fila = new QHBoxLayout(banda);
    fila->setContentsMargins(6, 6, 6, 6);
    auto* Label2 = new QLabel(banda);
    Label2->setObjectName("Label2");
    Label2->setFixedSize(36, 36);
    Label2->setStyleSheet("background-color: white;");
    auto* Image1 = new QLabel(Label2);
    Image1->setObjectName("Image1");
    Image1->setGeometry(4, 4, 28, 28);
    Image1->setPixmap(platform::ui::imagenSuite(28));
    auto* Label1 = new QLabel("Instalación en Red", banda);
    Label1->setObjectName("Label1_0");
    Label1->setStyleSheet("color: white; font-weight: bold; font-size: 12pt;");
    fila->addWidget(Label2);
    fila->addWidget(Label1, 1);
    return banda;
}

QHBoxLayout* crearBotonesAceptarCancelar(QWidget* p_padre, QPushButton* (&p_Cmd)[3], std::function<void(int)> p_click) {
    auto* botones = new QHBoxLayout;
    p_Cmd[1] = new QPushButton("&Aceptar", p_padre);
    p_Cmd[2] = new QPushButton("&Cancelar", p_padre);
    botones->addStretch(1);
    botones->addWidget(p_Cmd[1]);
    botones->addWidget(p_Cmd[2]);
    // Starts at 0 on purpose: the caller's own button is named and wired here too, so an unset
    // p_Cmd[0] would be dereferenced. A click on p_Cmd[2] ends in p_click(2).
    for (int i = 0; i < 3; ++i) {
        p_Cmd[i]->setObjectName(QString("Cmd_%1").arg(i));
        // Without this, Enter pressed in a text field of the dialog could press one of these
        // buttons.
        p_Cmd[i]->setAutoDefault(false);
        QObject::connect(p_Cmd[i], &QPushButton::clicked, p_padre, [p_click, i] { p_click(i); });
    }
    return botones;
}

}  // namespace startup::ui
