#pragma once
// What the two backup file choice windows share: the drive list over the folder tree, the accept
// and cancel buttons, the caller's fields, the first folder shown, the drive list that follows
// the folder, and the captions of either language.
#include <string>

#include "platform/ui/Formulario.h"

class QComboBox;
class QPushButton;

namespace backup::ui {

class ListaCarpetas;

class VentanaArchivo : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit VentanaArchivo(QWidget* parent = nullptr);

    bool booAceptar = false;
    std::string strPathDefecto;
    std::string strIdioma = "C";

    // Shows the window modally; returns when it has closed.
    void Mostrar();

    QComboBox* Unidad = nullptr;
    ListaCarpetas* Carpeta = nullptr;
    QPushButton* cmd[2] = {nullptr, nullptr};

    virtual void cmd_Click(int p_intIndex) = 0;

protected:
    void showEvent(QShowEvent* event) override;
    virtual void Form_Load() = 0;
    // Opens strPathDefecto (the current folder when it is empty); a folder that cannot be read
    // opens the current folder and shows its box under "Form Load".
    void AbrirCarpetaInicial();
    // Selects the drive of the folder shown, without reacting to it.
    void SeguirUnidad();
    // The window's caption and the buttons' in the language ("E" exactly: Basque).
    void PonerTextos(const char* p_strTituloCas, const char* p_strTituloEus);
    // The folder with one final "/" (an empty folder stays empty).
    static std::string strConBarra(const std::string& p_strCarpeta);

    std::string strCarpeta;
    std::string strArchivo;
    bool m_cargado = false;
};

}  // namespace backup::ui
