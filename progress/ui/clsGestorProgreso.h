#pragma once
// The progress window manager of a filing run: one window of its own, written step by step
// (texts and a percentage) and polled for the user's confirmed cancel. A write is painted at once
// when the window was last painted a tenth of a second ago or more (or is not on screen yet); the
// window holds back the paints of a sooner one until the next such write, the end of the tenth of
// a second (once the caller lets events run) or Refrescar, which the caller calls before a step
// that may take long and at its end, so the window stays current while the caller is busy
// without a repaint per step. No member reports or raises an error: a step that fails (an icon
// that cannot be loaded) is skipped. The language must be set before any other member touches
// the window.
#include <QSize>
#include <QTimer>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "runtime/Currency.h"

namespace progress {

class frmProgreso;

class clsGestorProgreso {
public:
    // Width of the bar's track, in twips.
    static constexpr double kAnchoTotal = 4995;

    clsGestorProgreso();
    // Puts the default pointer back and unloads the window, asking nothing.
    ~clsGestorProgreso();
    clsGestorProgreso(const clsGestorProgreso&) = delete;
    clsGestorProgreso& operator=(const clsGestorProgreso&) = delete;

    void strIdioma(const std::string& p_strIdioma);
    // Shows the window, not modal, and the busy pointer over the application.
    void Mostrar();
    void strProcesoEnCurso(const std::string& p_strTexto);
    void strIconoAplicacion(const std::string& p_strFichero);
    // A percentage: 0 hides bar and text; up to 6 the text stands at the bar's left end on the
    // menu colour; from 100 the bar is full and reads "100%".
    void curProgreso(vb::Currency p_curValor);
    // The percentage the bar shows, rounded to a whole number (halves to even).
    vb::Currency curProgreso() const;
    void strTituloProceso(const std::string& p_strTitulo);
    void strProcesoGeneral(const std::string& p_strTexto);
    void strMensajeCancelacion(const std::string& p_strTexto);
    bool booCancelado() const;
    // Paints now what earlier writes changed and is not painted yet.
    void Refrescar();

    frmProgreso& ventana() const { return *m_frm; }

private:
    frmProgreso& cargada();
    // Paints the window when its last paint is old enough for a person to see a change.
    void pintar();

    std::unique_ptr<frmProgreso> m_frm;
    bool m_booPunteroOcupado = false;
    bool m_booPendiente = false;
    std::chrono::steady_clock::time_point m_ultimaPintura{};
    QTimer m_temporizador;                             // paints what is held back once events run again
    std::map<std::string, QSize> m_tamañosPorcentaje;  // each percentage text's size
};

}  // namespace progress
