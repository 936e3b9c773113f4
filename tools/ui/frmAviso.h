#pragma once
// The warning shown at start-up when the previous automatic update search never finished: the
// user retries the search or switches the automatic search off. intOpcion is 1 only when the
// user accepted with "switch off" selected; any other way out leaves 0 (retry).
#include <memory>

#include "platform/ui/Formulario.h"
#include "tools/clsGesMsgDll.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace tools::ui {

class frmAviso : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit frmAviso(QWidget* parent = nullptr);

    int intOpcion = 0;
    std::shared_ptr<clsGesMsgDll> objGesMsg;

    void Form_Load();
    void cmdAceptar_Click();

    QLabel* lblEstado[6] = {};
    QRadioButton* opt[2] = {};
    QLabel* lblAviso = nullptr;
    QPushButton* cmdAceptar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_booCargado = false;
};

}  // namespace tools::ui
