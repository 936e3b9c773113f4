#pragma once
// The payment letter warning: the returns that have no direct-debit bank data, one line each
// (description on the left, identifier on the right), the warning that they will be filed with
// a payment letter that cannot be cancelled, and the question: yes, no, or yes to all. The
// caller sets strIdioma, booSiUnica and colMensajes, shows the window modally and reads
// intBoton: 0 yes, 1 no, 2 yes to all. Closing it by other means than its buttons is a no.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Formulario.h"
#include "runtime/Collection.h"

class QFrame;
class QLabel;
class QPushButton;

namespace filing::ui {

class F_CARTAPAGO : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit F_CARTAPAGO(QWidget* parent = nullptr);

    std::string strIdioma;
    // Only one return: no yes-to-all button.
    bool booSiUnica = false;
    // One item per return: a collection of its description and its identifier.
    vb::Collection colMensajes;
    int16_t intBoton() const { return m_intBoton; }

    void Cmd_Click(int p_intIndice);

    QLabel* LblDescripcion(size_t i) const { return m_LblDescripcion.at(i); }
    QLabel* LblIdentificativo(size_t i) const { return m_LblIdentificativo.at(i); }
    size_t lngLineas() const { return m_LblDescripcion.size(); }
    QFrame* Fra(int i) const { return m_Fra[i]; }
    QLabel* Lbl(int i) const { return m_Lbl[i]; }
    QPushButton* Cmd(int i) const { return m_Cmd[i]; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Cargar();

    int16_t m_intBoton = 0;
    bool m_booPorBoton = false;
    QFrame* m_Fra[2] = {};
    QLabel* m_Lbl[3] = {};
    QPushButton* m_Cmd[3] = {};
    std::vector<QLabel*> m_LblDescripcion;
    std::vector<QLabel*> m_LblIdentificativo;
};

}  // namespace filing::ui
