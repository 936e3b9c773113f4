#pragma once
// The save window: a drive list over a folder tree and the archive's name. The caller sets
// strIdioma ("E" exactly: Basque), strPathDefecto and strArchivoDefecto, shows it modally, then
// reads booAceptar and strArchivoEscogido: the folder and the name cut before its first "." with
// ".OLM" after it (empty after a cancel); a name typed as a path ("/media/usb/copia", "sub/copia")
// gives its own folder, a full one as it stands, a relative one under the folder chosen. Accept is enabled only while
// the name holds more than blanks, so no empty name is ever accepted.
#include <string>

#include "backup/ui/VentanaArchivo.h"

class QFrame;
class QLineEdit;

namespace backup::ui {

class F_GUARDAR : public VentanaArchivo {
    Q_OBJECT
public:
    explicit F_GUARDAR(QWidget* parent = nullptr);

    std::string strArchivoDefecto;

    std::string strArchivoEscogido() const;

    QFrame* Frame1 = nullptr;
    QLineEdit* txtArchivo = nullptr;

    void Unidad_Change();
    void cmd_Click(int p_intIndex) override;

protected:
    void Form_Load() override;
};

}  // namespace backup::ui
