/*
 * Asks for the database file to import and closes with acceptance only when the file exists and
 * bears the required name. The caller sets strAplicacion and strBDE, then runs exec(), which turns
 * them into the texts and the starting path. Button clicks arrive through one handler by index,
 * and on acceptance strBDE is replaced by the chosen path.
 */
#include "main/startup/ui/F_BUSCAR_BD.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/UTL_FIC.h"
#include "main/startup/ui/BandaInstalacion.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"

namespace startup::ui {

F_BUSCAR_BD::F_BUSCAR_BD(QWidget* p_padre) : QDialog(p_padre) {
    setObjectName("F_BUSCAR_BD");
    auto* columna = new QVBoxLayout(this);
    auto* Fra = new QGroupBox(this);
    auto* dentro = new QVBoxLayout(Fra);
    Lbl[0] = new QLabel(Fra);
    Lbl[0]->setWordWrap(true);
    Lbl[1] = new QLabel("Nota: sólo podrá ejecutar este proceso en este momento.", Fra);
    auto* fila = new QHBoxLayout;
    Txt = new QLineEdit(Fra);
    Txt->setObjectName("Txt");
    Txt->setMinimumWidth(360);
    // Must exist before crearBotonesAceptarCancelar, which names and connects the whole array.
    Cmd[0] = new QPushButton("&Examinar", Fra);
    fila->addWidget(Txt, 1);
    fila->addWidget(Cmd[0]);
    dentro->addWidget(Lbl[0]);
    dentro->addLayout(fila);
    dentro->addWidget(Lbl[1]);
    columna->addWidget(Fra);
    columna->addLayout(crearBotonesAceptarCancelar(this, Cmd, [this](int i) { Cmd_Click(i); }));
    for (int i = 0; i < 2; ++i) Lbl[i]->setObjectName(QString("Lbl_%1").arg(i));
}

// The texts are filled here and not in the constructor because the caller sets the public fields
// after construction. The flag is cleared so that an earlier acceptance does not survive into a
// new run.
int F_BUSCAR_BD::exec() {
    booAceptado = false;
    Lbl[0]->setText(QString::fromStdString("Indique la ubicación del archivo " +
                                           UTL_FIC::strExtraerNombreFichero(strBDE) +
                                           " si desea importar los datos que tenía grabados en la versión anterior."));
    setWindowTitle(QString::fromStdString(strAplicacion + " - Recuperación de datos de la versión anterior."));
    Txt->setText(QString::fromStdString(strBDE));
    return QDialog::exec();
}

void F_BUSCAR_BD::Cmd_Click(int p_intIndex) {
    const std::string titulo = windowTitle().toStdString();
    switch (p_intIndex) {
    case 0:
        platform::trapShow("Buscar Base de Datos", [&] {
            // Passed by address as the initial filter: the dialog opens on the database filter
            // although the all-files filter is listed first.
            QString seleccionado = QString::fromStdString(platform::text(platform::Txt::FiltroBasesDatos));
            const QString filtros =
                QString::fromStdString(platform::text(platform::Txt::FiltroTodosLosArchivos)) + ";;" + seleccionado;
            const QString elegido =
                QFileDialog::getOpenFileName(this, windowTitle(), Txt->text(), filtros, &seleccionado);
            // A cancelled file dialog gives an empty string, and the path already typed is then
            // kept.
            if (!elegido.isEmpty()) Txt->setText(elegido);
        });
        break;
    case 1: {
        const std::string ruta = Txt->text().toStdString();
        // Existence is tested before the name, so a missing file with a wrong name gets only the
        // first message. Both failures return with the window still open and strBDE untouched.
        if (!UTL_FIC::booExisteFichero(ruta)) {
            platform::MsgBox(strErrorFicheroInexistente, platform::Buttons::OK, platform::Icon::Information, titulo);
            Txt->setFocus();
            return;
        }
        // The required name comes from strBDE, not from the text field, and case is ignored: with
        // /datos/Previo.mdb suggested, /copia/PREVIO.MDB is accepted and /datos/otro.mdb is not.
        const std::string requerido = vb::UCase(vb::Trim(UTL_FIC::strExtraerNombreFichero(strBDE)));
        if (vb::UCase(vb::Trim(UTL_FIC::strExtraerNombreFichero(ruta))) != requerido) {
            platform::MsgBox(strErrorNombreFichero + " '" + requerido + "'", platform::Buttons::OK,
                             platform::Icon::Information, titulo);
            Txt->setFocus();
            return;
        }
        strBDE = ruta;
        booAceptado = true;
        accept();
        break;
    }
    default: reject();
    }
}

}  // namespace startup::ui
