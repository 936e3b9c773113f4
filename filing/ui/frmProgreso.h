#pragma once
// The filing manager's second progress window: a message line, a bar drawn as a growing blue
// strip in its track, a process line and a Cancel button. lngTotal steps fill the bar; each step
// lets pending window events run. Steps on a window that is not loaded do nothing; the title
// and the message set before loading are applied when it loads. Errors are ignored.
#include <cstdint>
#include <string>

#include "platform/ui/Formulario.h"

class QFrame;
class QLabel;
class QPushButton;

namespace filing::ui {

class frmProgreso : public platform::ui::Formulario {
    Q_OBJECT
public:
    explicit frmProgreso(QWidget* parent = nullptr);

    bool booHabilitarCancelar() const { return m_booHabilitarCancelar; }
    void booHabilitarCancelar(bool p_boo) { m_booHabilitarCancelar = p_boo; }
    int32_t lngIncremento() const { return m_lngIncremento; }
    void lngIncremento(int32_t p_lng) { m_lngIncremento = p_lng; }
    bool booCancelarPulsado() const { return m_booCancelarPulsado; }
    void booCancelarPulsado(bool p_boo) { m_booCancelarPulsado = p_boo; }
    int32_t lngTotal() const { return m_lngTotal; }
    // Stores the total, sets the count back to 0 and empties the bar.
    void lngTotal(int32_t p_lng);
    void strTitulo(const std::string& p_str);
    // The process line, kept apart from the title and shown while the window is loaded.
    void strProceso(const std::string& p_str);
    void strCancelar(const std::string& p_str);
    void strMensaje(const std::string& p_str);

    void Show();
    void Avanzar(const std::string& p_strMensaje);
    // Adds p_lngValor (0 or more) to the count and widens the bar to (track width - 100) / total
    // x count twips (0 without a total), never wider than the track less 50.
    void Incrementar(int32_t p_lngValor, const std::string& p_strMensaje);
    void Descargar();
    // Members back to their defaults (lngIncremento and lngTotal kept); not loaded any more.
    void Clear();

    bool booCargado() const { return m_booCargado; }
    // The bar's width in twips, as computed.
    double dblAnchoBarra() const { return m_dblAnchoBarra; }
    QLabel* lblProceso() const { return m_lblProceso; }
    QLabel* lblProgreso() const { return m_lblProgreso; }
    QLabel* lblProcesoGeneral() const { return m_lblProcesoGeneral; }
    QFrame* fraEtiqueta() const { return m_fraEtiqueta; }
    QPushButton* cmdCancelar() const { return m_cmdCancelar; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Cargar();
    void AnchoBarra(double p_dblTwips);

    bool m_booHabilitarCancelar = false;
    int32_t m_lngIncremento = 0;
    bool m_booCancelarPulsado = false;
    int32_t m_lngTotal = 0;
    int32_t m_lngCuenta = 0;
    std::string m_strTitulo;
    std::string m_strProceso;
    std::string m_strCancelar;
    std::string m_strMensaje;
    bool m_booCargado = false;
    double m_dblAnchoBarra = 15;

    QFrame* m_Frame1 = nullptr;
    QLabel* m_lblProceso = nullptr;
    QFrame* m_fraEtiqueta = nullptr;
    QLabel* m_lblProgreso = nullptr;
    QLabel* m_lblProcesoGeneral = nullptr;
    QPushButton* m_cmdCancelar = nullptr;
};

}  // namespace filing::ui
