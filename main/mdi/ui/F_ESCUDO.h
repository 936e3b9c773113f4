#pragma once
// The notice shown once when the main window is first activated: the council's emblem above
// two notices, Basque on the left and Spanish on the right, whatever the user's language,
// closed with its one button. The opener sets the six texts before showing it.
#include <string>

#include "platform/ui/Formulario.h"

class QLabel;
class QPushButton;

namespace mdi::ui {

class F_ESCUDO : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit F_ESCUDO(QWidget* parent = nullptr);

    std::string strTituloEus = "Ereduaren Deskripzioa - XXX";
    std::string strMsgEus1 = "Programa hau, ... -ren aitorpena errazteko asmoz egina izan da.";
    std::string strMsgEus2 = "Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio.";
    std::string strTituloCas = "Descripción Modelo - XXX";
    std::string strMsgCas1 =
        "Este programa ha sido elaborado con la finalidad de facilitarle la confección de su declaración de .... - "
        "Modelo ....";
    std::string strMsgCas2 =
        "Conviene señalar que en el supuesto de diferencias con la normativa vigente, en todo caso, prevalecerá ésta.";

    QLabel* imgEscudo = nullptr;
    QLabel* lblTitulo[2] = {};
    QLabel* lblMsg[4] = {};
    QPushButton* cmd = nullptr;

    // The texts go in as the window is shown, before its layout is first worked out, so that
    // the wrapped texts are laid out once rather than again for each text set.
    void setVisible(bool visible) override;

private:
    void PonerTextos();
};

}  // namespace mdi::ui
