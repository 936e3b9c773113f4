#pragma once
// The filing component's progress window: a bold title line, a message line, a Cancel button
// and a bar, optionally advanced by a timer. The caller sets texts and limits, shows it without
// waiting, steps it between pieces of its own work, reads whether Cancel was pressed, and closes
// it. Every step lets pending window events run. Steps on a window that is not loaded do
// nothing; texts set before loading are applied when it loads. Errors are ignored.
#include <cstdint>
#include <string>

#include "filing/clsAvance.h"
#include "platform/ui/Formulario.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace filing::ui {

class F_AVANCE : public platform::ui::Formulario, public filing::clsAvance {
    Q_OBJECT
public:
    explicit F_AVANCE(QWidget* parent = nullptr);

    int32_t lngMinimo() const { return m_lngMinimo; }
    void lngMinimo(int32_t p_lng) override { m_lngMinimo = p_lng; }
    int32_t lngMaximo() const { return m_lngMaximo; }
    void lngMaximo(int32_t p_lng) override { m_lngMaximo = p_lng; }
    int32_t lngIncremento() const { return m_lngIncremento; }
    void lngIncremento(int32_t p_lng) override { m_lngIncremento = p_lng; }
    bool booHabilitarCancelar() const { return m_booHabilitarCancelar; }
    void booHabilitarCancelar(bool p_boo) { m_booHabilitarCancelar = p_boo; }
    bool booVisibleCancelar() const { return m_booVisibleCancelar; }
    void booVisibleCancelar(bool p_boo) { m_booVisibleCancelar = p_boo; }
    bool booAutoReverse() const { return m_booAutoReverse; }
    void booAutoReverse(bool p_boo) override { m_booAutoReverse = p_boo; }
    bool booAutoIncremento() const { return m_booAutoIncremento; }
    void booAutoIncremento(bool p_boo) { m_booAutoIncremento = p_boo; }
    double dblSegundos() const { return m_dblSegundos; }
    void dblSegundos(double p_dbl) { m_dblSegundos = p_dbl; }
    bool booCancelarPulsado() const { return m_booCancelarPulsado; }
    void booCancelarPulsado(bool p_boo) { m_booCancelarPulsado = p_boo; }
    void strTitulo(const std::string& p_str) override;
    void strCancelar(const std::string& p_str) override;
    void strMensaje(const std::string& p_str);

    void Show() override;
    void Avanzar(const std::string& p_strMensaje) override;
    // One step of p_lngValor (kMensajeSinCambio keeps the message): a full bar goes back to its
    // minimum first when booAutoReverse is set; the value never passes the maximum.
    void Incrementar(int32_t p_lngValor, const std::string& p_strMensaje);
    // With True the Cancel button is disabled, the automatic modes end and the bar runs to its
    // maximum; then the window unloads.
    void Descargar(bool p_booAvanceRapido) override;
    // Every member back to its default; the window counts as not loaded (a shown window stays
    // on the screen as it is).
    void Clear();

    bool booCargado() const { return m_booCargado; }
    QLabel* lblTitulo() const { return m_lblTitulo; }
    QLabel* lblMensaje() const { return m_lblMensaje; }
    QPushButton* cmdCancelar() const { return m_cmdCancelar; }
    QProgressBar* Pgb() const { return m_Pgb; }
    QTimer* Timer() const { return m_Timer; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Cargar();

    int32_t m_lngMinimo = 1;
    int32_t m_lngMaximo = 100;
    int32_t m_lngIncremento = 1;
    bool m_booHabilitarCancelar = false;
    bool m_booVisibleCancelar = true;
    bool m_booAutoReverse = false;
    bool m_booAutoIncremento = false;
    double m_dblSegundos = 0.3;
    bool m_booCancelarPulsado = false;
    std::string m_strTitulo;
    std::string m_strCancelar;
    std::string m_strMensaje;
    bool m_booCargado = false;

    QLabel* m_lblTitulo = nullptr;
    QLabel* m_lblMensaje = nullptr;
    QPushButton* m_cmdCancelar = nullptr;
    QProgressBar* m_Pgb = nullptr;
    QTimer* m_Timer = nullptr;
};

}  // namespace filing::ui
