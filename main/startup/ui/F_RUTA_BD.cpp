/*
 * Obtains a shared folder, typed or picked in F_SELECDIRECT, and creates it before accepting. One
 * handler receives the clicks of the three buttons by index. The result is the pair booAceptado
 * and strRuta, set together just before the dialog closes, so strRuta is meaningful only when the
 * flag is true.
 */
#include "main/startup/ui/F_RUTA_BD.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "main/startup/ui/BandaInstalacion.h"
#include "main/startup/ui/F_SELECDIRECT.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "runtime/Strings.h"

namespace startup::ui {

F_RUTA_BD::F_RUTA_BD(QWidget* p_padre) : QDialog(p_padre) {
    setObjectName("F_RUTA_BD");
    setWindowTitle(QString());
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(crearBandaInstalacion(this));
    auto* Fra = new QGroupBox(this);
    auto* dentro = new QVBoxLayout(Fra);
    auto* Lbl1 = new QLabel("Indique la Carpeta de Red donde el programa ubicará los datos compartidos", Fra);
    Lbl1->setObjectName("Lbl_1");
    Lbl1->setWordWrap(true);
    Lbl1->setStyleSheet("font-weight: bold; font-size: 8pt;");
    dentro->addWidget(Lbl1);
    auto* fila = new QHBoxLayout;
    Txt0 = new QLineEdit(Fra);
    Txt0->setObjectName("Txt_0");
    Txt0->setMinimumWidth(300);
    Cmd[0] = new QPushButton("&Examinar", Fra);
    fila->addWidget(Txt0, 1);
    fila->addWidget(Cmd[0]);
    dentro->addLayout(fila);
    columna->addWidget(Fra);
    columna->addLayout(crearBotonesAceptarCancelar(this, Cmd, [this](int i) { Cmd_Click(i); }));
}

void F_RUTA_BD::Cmd_Click(int p_intIndex) {
    booAceptado = false;
    // The returns inside the lambda leave only the lambda. An error raised in a branch is handled
    // by this trap under the given title.
    platform::trapShow("Buscar Base de Datos", [&] {
        switch (p_intIndex) {
        case 0: {
            F_SELECDIRECT selector(this);
            selector.exec();
            // A cancelled chooser leaves the typed path as it was.
            if (selector.booAceptado) Txt0->setText(QString::fromStdString(vb::Trim(selector.strPath)));
            break;
        }
        case 1: {
            std::string ruta = vb::Trim(Txt0->text().toStdString());
            // Tested after trimming, so a path of blanks counts as missing. The window stays open
            // with the focus on the field.
            if (ruta.empty()) {
                platform::MsgBox("Debe especificar la ruta.", platform::Buttons::OK, platform::Icon::Information);
                Txt0->setFocus();
                return;
            }
            // Removes one final separator, so /red/datos/ becomes /red/datos. The size test keeps
            // a lone / intact, which would otherwise become an empty path.
            if (ruta.size() > 1 && (ruta.back() == '\\' || ruta.back() == '/')) ruta.pop_back();
            // The folder is the office's: what is made of it, its colleagues of its group reach.
            if (platform::trapQuiet([&] { platform::createSharedWorkingFolder(ruta); })) {
                booAceptado = true;
                strRuta = ruta;
                accept();
            } else {
                // The dialog is not closed here: the user can correct the path and try again, or
                // cancel.
                platform::MsgBox("No se ha podido crear la carpeta " + ruta, platform::Buttons::OK,
                                 platform::Icon::Information, "Buscar Base de Datos");
            }
            break;
        }
        default: reject();
        }
    });
}

}  // namespace startup::ui
