#pragma once
// The folder chooser: a drive list (the mounted file systems) over a folder tree. The caller
// sets strIdioma and strCarpeta, shows it modally, then reads booAceptar and, when it is true,
// strCarpeta, the folder chosen in the tree. Cancelling or closing leaves strCarpeta as the
// caller set it. A starting folder that is empty or missing opens on the process's current
// folder; nothing here shows a box.
#include <string>

#include "platform/ui/Formulario.h"

class QComboBox;
class QFileSystemModel;
class QFrame;
class QPushButton;
class QTreeView;

namespace tools::ui {

class F_ESC_CARPETA : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit F_ESC_CARPETA(QWidget* parent = nullptr);

    // "E" (exactly) gives the Basque captions; any other code the Spanish ones.
    std::string strIdioma;
    std::string strCarpeta;
    bool booAceptar = false;

    // Shows the window modally; returns when it has closed.
    void Mostrar();

    QComboBox* Drive = nullptr;
    QTreeView* Folder = nullptr;
    QPushButton* cmd[2] = {nullptr, nullptr};

    // The folder the tree has open (selected), as it shows it.
    std::string strCarpetaLista() const;
    // Moves the tree to the drive chosen in the drive list.
    void Drive_Change();
    void cmd_Click(int p_intIndex);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void abrirCarpeta(const QString& p_carpeta);

    QFrame* fra = nullptr;
    QFileSystemModel* m_modelo = nullptr;
    bool m_cargado = false;
};

}  // namespace tools::ui
