#pragma once
// The appeal's request to suspend the contested act: the kinds of guarantee offered, bound to
// the appeal's marks by the screen interface "F_SOL_SUSPENSION"; on acceptance the appeal
// validates and stores them (connection "RECURSO_SOLICITUD"). The fourth mark, RECU_FIANZA,
// has no box and keeps its default.
#include <memory>
#include <string>

#include "attached/clsRecurso.h"
#include "attached/ui/VentanaDA.h"

namespace attached::ui {

class F_SOL_SUSPENSION : public VentanaDA {
    Q_OBJECT
public:
    explicit F_SOL_SUSPENSION(QWidget* parent = nullptr);

    void Inicializar(clsRecurso& p_objRecurso, const std::string& p_strIdioma, bool p_booAlta);
    bool booAceptar = false;

    QCheckBox* chk[4] = {};
    QPushButton* cmd[2];

protected:
    void Form_Load() override;

private:
    void cmd_Click(int p_intIndex);

    clsRecurso* m_objRecurso = nullptr;
    bool m_booAlta = true;
};

}  // namespace attached::ui
