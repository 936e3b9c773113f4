#pragma once
// The progress window of a filing run: the current step, a bar with its percentage, the
// overall process and a Cancel button. Cancel, and closing the window from its title bar, ask
// the cancellation question first; Yes records the request in booCancelado, which the window
// never clears. Geometry in twips; colours as the suite gives them (&H00BBGGRR).
#include <QWidget>
#include <string>

class QFrame;
class QLabel;
class QPushButton;

namespace progress {

class frmProgreso : public QWidget {
    Q_OBJECT
public:
    explicit frmProgreso(QWidget* parent = nullptr);

    bool booCancelado = false;
    std::string strMensajeCancelacion;
    // "C" (trimmed, any case) is Spanish; every other code Basque.
    std::string strIdioma;

    // Loads the window the first time: the Cancel button's caption by language, the window
    // centred, title and current step cleared, an empty bar. Later calls do nothing.
    void Cargar();
    bool booCargado() const { return m_booCargado; }

    QLabel* lblProceso() const { return m_lblProceso; }
    QLabel* lblProcesoGeneral() const { return m_lblProcesoGeneral; }
    QLabel* lblProgreso() const { return m_lblProgreso; }
    QLabel* lblPorcentajeProgreso() const { return m_lblPorcentaje; }
    QFrame* fraEtiqueta() const { return m_fraEtiqueta; }
    QPushButton* cmdCancelar() const { return m_cmdCancelar; }

    // Bar and percentage text geometry in twips, inside the track.
    double dblAnchoBarra() const { return m_dblAnchoBarra; }
    void dblAnchoBarra(double p_dblTwips);
    int32_t lngIzquierdaBarra() const { return 60; }
    int32_t lngIzquierdaPorcentaje() const { return m_lngIzqPorcentaje; }
    void lngIzquierdaPorcentaje(int32_t p_lngTwips);
    // The percentage text on the bar's colour (true) or on the menu colour (false).
    void FondoPorcentaje(bool p_booEnBarra);
    bool booPorcentajeEnBarra() const { return m_booPorcentajeEnBarra; }
    // The percentage label's width in twips once sized to its text.
    int32_t lngAnchoPorcentaje() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    bool booConfirmarCancelacion();

    bool m_booCargado = false;
    double m_dblAnchoBarra = 0;
    int32_t m_lngIzqPorcentaje = 60;
    bool m_booPorcentajeEnBarra = true;
    bool m_booFondoPuesto = false;  // the percentage's colours were set by FondoPorcentaje
    QFrame* m_frame1 = nullptr;
    QFrame* m_fraEtiqueta = nullptr;
    QLabel* m_lblProceso = nullptr;
    QLabel* m_lblProgreso = nullptr;
    QLabel* m_lblPorcentaje = nullptr;
    QLabel* m_lblProcesoGeneral = nullptr;
    QPushButton* m_cmdCancelar = nullptr;
};

}  // namespace progress
