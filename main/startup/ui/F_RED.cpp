/*
 * Asks one either-or question and leaves the answer in booRed, which the caller reads after the
 * dialog closes. The answer is written only by the continue button, so closing the window in
 * another way keeps the initial false.
 */
#include "main/startup/ui/F_RED.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "main/startup/ui/BandaInstalacion.h"

namespace startup::ui {

F_RED::F_RED(QWidget* p_padre) : QDialog(p_padre) {
    setObjectName("F_RED");
    setWindowTitle(QString());
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(crearBandaInstalacion(this));
    auto* Frame1 = new QGroupBox(this);
    auto* dentro = new QVBoxLayout(Frame1);
    auto* Lbl = new QLabel("Seleccione el tipo de Instalación", Frame1);
    Lbl->setObjectName("Lbl");
    Lbl->setStyleSheet("font-weight: bold;");
    dentro->addWidget(Lbl);
    auto* Fra = new QGroupBox(Frame1);
    auto* opciones = new QVBoxLayout(Fra);
    // Both options need the same parent, Fra: Qt makes sibling radio buttons exclude each other.
    optRed[0] = new QRadioButton("Instalación &NO de Red", Fra);
    optRed[1] = new QRadioButton("Instalación en &Red", Fra);
    for (int i = 0; i < 2; ++i) {
        optRed[i]->setObjectName(QString("optRed_%1").arg(i));
        opciones->addWidget(optRed[i]);
    }
    // One option is checked from the start, so continuing without a choice means no network.
    optRed[0]->setChecked(true);
    dentro->addWidget(Fra);
    columna->addWidget(Frame1);
    auto* Cmd = new QPushButton("&Continuar", this);
    Cmd->setObjectName("Cmd");
    // Enter continues with the option currently checked.
    Cmd->setDefault(true);
    columna->addWidget(Cmd, 0, Qt::AlignRight);
    connect(Cmd, &QPushButton::clicked, this, &F_RED::Cmd_Click);
}

void F_RED::Cmd_Click() {
    booRed = optRed[1]->isChecked();
    accept();
}

}  // namespace startup::ui
