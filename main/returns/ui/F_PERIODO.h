#pragma once
// The period choice of a return: the year (2012) and one of the periods of the code list
// "PERIODOS". For a new return (booAlta) it only answers the choice; for a stored one it moves
// the return's row to the chosen period and year. Either way it asks before choosing a period
// in which the taxpayer already has a return. Shown modally; the caller reads booAceptar,
// lngEjercicio (0: nothing chosen) and strPeriodo afterwards.
#include <cstdint>
#include <string>

#include "platform/ui/Formulario.h"
#include "runtime/Collection.h"

class QComboBox;
class QPushButton;

namespace returns::ui {

class F_PERIODO : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit F_PERIODO(QWidget* parent = nullptr);
    ~F_PERIODO() override;

    bool booAlta = false;
    int32_t lngEjercicio = 0;
    std::string strNif;
    std::string strPeriodo;
    std::string strIdioma = "C";
    std::string strNombre = "F_PERIODO";
    bool booAceptar = false;
    int32_t lngContador = 0;

    // The years offered.
    static constexpr int32_t kPrimerEjercicio = 2012;
    static constexpr int32_t kUltimoEjercicio = 2012;

    QComboBox* CboEjercicio = nullptr;
    QComboBox* CboPeriodo = nullptr;
    QPushButton* Cmd[2] = {};

    // Accept (0) or Cancel (1).
    void cmd_Click(int p_intIndex);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    bool booActualizarPeriodo(const std::string& p_strPeriodoNuevo, const std::string& p_strPeriodoAnterior,
                              int32_t p_lngEjercicioNuevo, int32_t p_lngEjercicioAnterior, const std::string& p_strNif,
                              int32_t p_lngContador);

    int32_t m_lngEjercicioAnterior = 0;
    std::string m_strPeriodoAnterior;
    int32_t m_lngContadorAnterior = 0;
    vb::Collection m_colPeriodos;
    bool m_booCargada = false;
};

}  // namespace returns::ui
