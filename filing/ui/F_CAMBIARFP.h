#pragma once
// The change of payment method: direct debit from an account typed as its four parts (entity
// 4 digits, branch 4, check digits 2, account 10), or payment letter. Accepting direct debit
// checks the account first; a failed check keeps the window open. Shown by the notice, the
// window stores nothing: the caller reads booAceptar and the values after it closes; shown as
// the filing manager's change window (Mostrar), it stores them itself. Out-values are the trimmed texts
// as typed (not padded); payment letter gives four empty fields. Every showing starts with
// booAceptar cleared, and closing the window by other means than its buttons is a cancel.
#include <cstdint>
#include <memory>
#include <string>

#include "filing/GestorPresentacion.h"
#include "filing/VentanasPresentacion.h"
#include "platform/ui/Formulario.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace filing::ui {

class F_CAMBIARFP : public platform::ui::Formulario, public filing::VentanaFormaPago {
    Q_OBJECT
public:
    explicit F_CAMBIARFP(QWidget* parent = nullptr);

    std::string strModelo;
    // Shows the window modally as the manager's change window: an accepted account is then stored
    // through the manager's bank-data object, and a change that cannot be stored is no accept.
    void Mostrar() override;
    // The manager's language; "C" without a usable manager.
    std::string strIdioma() const;

    void cmd_Click(int p_intIndice);
    void Opt_Click(int p_intIndice);

    QRadioButton* Opt(int i) const { return m_Opt[i]; }
    QLineEdit* Txt(int i) const { return m_Txt[i]; }
    QLabel* Lbl(int i) const { return m_Lbl[i]; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void Cargar();
    void MEM_PAN();
    void PAN_MEM();
    bool booValidarDatosBancarios();

    bool m_booPorBoton = false;
    QFrame* m_Fra = nullptr;
    QRadioButton* m_Opt[2] = {};
    QLabel* m_Lbl[4] = {};
    QLineEdit* m_Txt[4] = {};
    QPushButton* m_cmd[2] = {};
};

}  // namespace filing::ui
