#pragma once
// The search window of last year's database: the user points at the file, whose name must be
// the one required.
#include <string>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace startup::ui {

class F_BUSCAR_BD : public QDialog {
    Q_OBJECT
public:
    explicit F_BUSCAR_BD(QWidget* p_padre = nullptr);
    std::string strAplicacion;
    // In: the suggested path, whose file name is the one required; out: the accepted path.
    std::string strBDE;
    bool booAceptado = false;
    std::string strFiltro = "Todos los archivos (*.*)|*.*|Archivos de Base de Datos |*.mdb";
    std::string strErrorNombreFichero = "Nombre de Fichero incorrecto.";
    std::string strErrorFicheroInexistente = "No existe el fichero.";

    int exec() override;

    QLineEdit* Txt;
    QPushButton* Cmd[3];
    QLabel* Lbl[2];

private:
    void Cmd_Click(int p_intIndex);
};

}  // namespace startup::ui
