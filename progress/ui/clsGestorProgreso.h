#pragma once
// The progress window manager of a filing run: one window of its own, written step by step
// (texts and a percentage) and polled for the user's confirmed cancel. A write repaints what it
// changed at once, at most ten times a second: a quicker change is painted when the caller lets
// events run or with the next write that paints, so the window stays current while the caller
// is busy. No member reports or raises an error: a step that fails (an icon that cannot be
// loaded) is skipped.
// The language must be set before any other member touches the window.
#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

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

    frmProgreso& ventana() const { return *m_frm; }

private:
    frmProgreso& cargada();
    // Shows the changed controls at once, unless the window was painted less than a tenth of a
    // second ago: the change then waits for the event loop, which a run serves between its
    // steps, so a run of quick steps does not spend its time painting.
    void Refrescar(std::initializer_list<QWidget*> p_Controles);

    std::unique_ptr<frmProgreso> m_frm;
    bool m_booPunteroOcupado = false;
    std::chrono::steady_clock::time_point m_ultimoPintado;
    std::vector<QPointer<QWidget>> m_Pendientes;  // changed, not painted yet
};

}  // namespace progress
