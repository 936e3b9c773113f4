#pragma once
// The ordering window: the list fields that may order the list of returns and are not used yet
// (left) and those that order it now, in sequence (right); four arrows move the chosen or all
// fields across. Every move changes the manager's colOrden at once; there is no cancel, and
// booDatosModificados tells the caller whether anything moved.
//
// Failures: a failing load step shows its description ("Form Load") and the load goes on; the
// moves and list fillers pass over failures.
#include "platform/ui/Formulario.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace filing {
class clsGesPresentacion;
}

namespace filing::ui {

class F_ORDEN : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit F_ORDEN(QWidget* parent = nullptr);

    // The manager whose fields and ordering the window shows and changes; not owned.
    clsGesPresentacion* objGesPresentacion = nullptr;
    bool booDatosModificados = false;

    // Captions and both lists, as at every load.
    void Form_Load();
    // One move: 0 ">" the chosen field, 1 ">>" every field, 2 "<" the chosen one back, 3 "<<"
    // every one back.
    void cmd_Click(int p_intIndice);
    // Loads the window and shows it modally.
    void Mostrar();

    QFrame* Fra = nullptr;
    QLabel* lbl[2] = {};
    QListWidget* lst[2] = {};
    QPushButton* cmd[4] = {};
    QPushButton* cmdSalir = nullptr;

private:
    void CargarListaDisponibles();
    void CargarListaOrdenacion();
    bool booCampoOrdenado(const std::string& p_strNombre) const;
};

}  // namespace filing::ui
