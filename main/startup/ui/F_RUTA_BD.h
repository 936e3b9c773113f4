#pragma once
// The network-folder window: the folder of the network that holds the shared data. "&Aceptar"
// creates every missing folder of the path before it closes.
#include <string>

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace startup::ui {

class F_RUTA_BD : public QDialog {
    Q_OBJECT
public:
    explicit F_RUTA_BD(QWidget* p_padre = nullptr);
    bool booAceptado = false;
    std::string strIdioma = "C";
    // The accepted folder, trimmed, without a final separator.
    std::string strRuta;

    QLineEdit* Txt0;
    QPushButton* Cmd[3];

private:
    void Cmd_Click(int p_intIndex);
};

}  // namespace startup::ui
