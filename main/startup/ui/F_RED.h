#pragma once
// The network question of the first start: a network installation or not.
#include <QDialog>

class QRadioButton;

namespace startup::ui {

class F_RED : public QDialog {
    Q_OBJECT
public:
    explicit F_RED(QWidget* p_padre = nullptr);
    // The user continued with the network option selected.
    bool booRed = false;

    QRadioButton* optRed[2];

private:
    void Cmd_Click();
};

}  // namespace startup::ui
