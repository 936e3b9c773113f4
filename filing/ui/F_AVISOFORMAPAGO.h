#pragma once
// The payment method notice shown before a return is filed online: how it will be paid (direct
// debit from the account shown, or payment letter with the note that it cannot be cancelled once
// sent), with accept, change of payment method and cancel. Accepting stores the return's bank
// data through the manager's bank-data object; only when they were stored does the window close
// with booAceptar True (otherwise it says so and stays open). A change accepted in F_CAMBIARFP
// sets booModificado and shows the new method. Every showing starts with booAceptar and
// booModificado cleared; closing the window by other means than its buttons is a cancel.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "filing/GestorPresentacion.h"
#include "filing/VentanasPresentacion.h"
#include "platform/ui/Formulario.h"

class QFrame;
class QLabel;
class QPushButton;

namespace filing::ui {

class F_CAMBIARFP;

class F_AVISOFORMAPAGO : public platform::ui::Formulario, public filing::VentanaFormaPago {
    Q_OBJECT
public:
    explicit F_AVISOFORMAPAGO(QWidget* parent = nullptr);

    std::string strModelo;
    // Shows the notice modally.
    void Mostrar() override;
    // The manager's language; "C" without a usable manager.
    std::string strIdioma() const;
    // How the change window is shown: modally by default.
    std::function<void(F_CAMBIARFP&)> fnMostrarCambio;

    void Cmd_Click(int p_intIndice);

    QLabel* Lbl(int i) const { return m_Lbl[i]; }
    QPushButton* Cmd(int i) const { return m_Cmd[i]; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Cargar();
    void MEM_PAN();
    bool booGrabarDatosBanco();

    bool m_booPorBoton = false;
    QFrame* m_Frame1 = nullptr;
    QLabel* m_Lbl[4] = {};
    QPushButton* m_Cmd[3] = {};
};

}  // namespace filing::ui
