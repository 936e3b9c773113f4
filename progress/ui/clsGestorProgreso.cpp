#include "progress/ui/clsGestorProgreso.h"

#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QThread>
#include <QWindow>
#include <cmath>

#include "platform/ErrorTrap.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/QtApp.h"
#include "progress/ui/frmProgreso.h"
#include "runtime/Variant.h"

namespace progress {

namespace {

// The time between two paints of a run's changes: a few a second follow the run, and each paint
// costs the run its drawing.
constexpr std::chrono::milliseconds kIntervaloPintura{250};
// The longest wait for the window system to show the window.
constexpr std::chrono::milliseconds kEsperaVentana{200};

// Runs a step; a failing one is skipped.
template <class F>
void paso(F&& f) {
    platform::trapIgnore(std::forward<F>(f));
}

}  // namespace

clsGestorProgreso::clsGestorProgreso() {
    platform::ui::ensureApplication();
    m_frm = std::make_unique<frmProgreso>();
    m_frm->strMensajeCancelacion = "¿Está Vd. seguro que desea cancelar el proceso?";
    m_temporizador.setSingleShot(true);
    QObject::connect(&m_temporizador, &QTimer::timeout, [this] { Refrescar(); });
}

clsGestorProgreso::~clsGestorProgreso() {
    if (m_booPunteroOcupado) platform::ui::Hourglass(false);
    m_frm.reset();
}

frmProgreso& clsGestorProgreso::cargada() {
    m_frm->Cargar();
    return *m_frm;
}

void clsGestorProgreso::strIdioma(const std::string& p_strIdioma) { m_frm->strIdioma = p_strIdioma; }

void clsGestorProgreso::Mostrar() {
    paso([&] {
        frmProgreso& f = cargada();
        f.show();
        // The window system puts the window on screen a moment later: the caller, busy from
        // here, lets events run only now and then, so the window's first paint is waited for
        // (two tenths of a second at most).
        const auto hasta = std::chrono::steady_clock::now() + kEsperaVentana;
        while ((!f.windowHandle() || !f.windowHandle()->isExposed()) && std::chrono::steady_clock::now() < hasta) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(1);
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (!m_booPunteroOcupado) {
        platform::ui::Hourglass(true);
        m_booPunteroOcupado = true;
    }
}

void clsGestorProgreso::strProcesoEnCurso(const std::string& p_strTexto) {
    paso([&] {
        QLabel* l = cargada().lblProceso();
        l->setText(QString::fromStdString(p_strTexto));
        pintar();
    });
}

void clsGestorProgreso::strProcesoGeneral(const std::string& p_strTexto) {
    paso([&] {
        QLabel* l = cargada().lblProcesoGeneral();
        l->setText(QString::fromStdString(p_strTexto));
        pintar();
    });
}

void clsGestorProgreso::strTituloProceso(const std::string& p_strTitulo) {
    paso([&] {
        cargada().setWindowTitle(QString::fromStdString(p_strTitulo));
        pintar();
    });
}

void clsGestorProgreso::strIconoAplicacion(const std::string& p_strFichero) {
    paso([&] {
        frmProgreso& f = cargada();
        QString fichero = QString::fromStdString(p_strFichero);
        if (!QFile::exists(fichero)) return;
        QIcon icono(fichero);
        if (icono.isNull() || icono.availableSizes().isEmpty()) return;
        f.setWindowIcon(icono);
        pintar();
    });
}

void clsGestorProgreso::strMensajeCancelacion(const std::string& p_strTexto) {
    m_frm->strMensajeCancelacion = p_strTexto;
}

bool clsGestorProgreso::booCancelado() const { return m_frm->booCancelado; }

void clsGestorProgreso::curProgreso(vb::Currency p_curValor) {
    paso([&] {
        frmProgreso& f = cargada();
        QLabel* barra = f.lblProgreso();
        QLabel* texto = f.lblPorcentajeProgreso();
        const double p = p_curValor.toDouble();
        const double ancho = std::min(p, 100.0) * kAnchoTotal / 100;
        // A run writes the same figure again and again (past 100 the window shows 100): a
        // figure the window already shows changes nothing.
        const std::string cifra = p >= 100 ? std::string("100") : vb::CStr(vb::Variant(p_curValor));
        if (p > 0 && f.dblAnchoBarra() == ancho && !barra->isHidden() && !texto->isHidden() &&
            texto->text() == QString::fromStdString(cifra + "%"))
            return;
        if (p <= 0 && f.dblAnchoBarra() == 0 && barra->isHidden() && texto->isHidden() &&
            f.lngIzquierdaPorcentaje() == f.lngIzquierdaBarra())
            return;
        if (p <= 0) {
            // Below 0 is never written by a run: it shows as an empty track too.
            barra->hide();
            texto->hide();
            f.lngIzquierdaPorcentaje(f.lngIzquierdaBarra());
            f.dblAnchoBarra(0);
        } else {
            if (barra->isHidden()) barra->show();
            f.dblAnchoBarra(ancho);
            texto->setText(QString::fromStdString(cifra + "%"));
            // A run writes the same percentages again and again: each text is measured once.
            auto medida = m_tamañosPorcentaje.find(cifra);
            if (medida == m_tamañosPorcentaje.end())
                medida = m_tamañosPorcentaje.emplace(cifra, texto->sizeHint()).first;
            texto->resize(medida->second);
            const int32_t mitad = f.lngAnchoPorcentaje() / 2;
            if (p < 6) {
                // The bar is too short to carry the text: it stands at its left end.
                f.FondoPorcentaje(false);
                f.lngIzquierdaPorcentaje(f.lngIzquierdaBarra());
            } else {
                f.FondoPorcentaje(true);
                f.lngIzquierdaPorcentaje(static_cast<int32_t>(std::lround(f.lngIzquierdaBarra() + ancho / 2 - mitad)));
            }
            if (texto->isHidden()) {
                texto->show();
                texto->raise();
            }
        }
        pintar();
    });
}

void clsGestorProgreso::pintar() {
    m_booPendiente = true;
    const auto ahora = std::chrono::steady_clock::now();
    // Until the window system has shown the window, its own first paint must not be held.
    const QWindow* w = m_frm->windowHandle();
    if (ahora - m_ultimaPintura >= kIntervaloPintura || !w || !w->isExposed()) {
        Refrescar();
        return;
    }
    if (!m_frm->updatesEnabled()) return;
    // Qt would paint the changed labels at the next events: the window holds its paints until
    // the tenth of a second is over.
    m_frm->setUpdatesEnabled(false);
    m_temporizador.start(
        std::chrono::duration_cast<std::chrono::milliseconds>(kIntervaloPintura - (ahora - m_ultimaPintura)));
}

void clsGestorProgreso::Refrescar() {
    if (!m_booPendiente) return;
    paso([&] {
        m_temporizador.stop();
        m_frm->setUpdatesEnabled(true);
        m_frm->repaint();
        m_ultimaPintura = std::chrono::steady_clock::now();
        m_booPendiente = false;
    });
}

vb::Currency clsGestorProgreso::curProgreso() const {
    return vb::Currency::fromDouble(std::nearbyint(m_frm->dblAnchoBarra() * 100 / kAnchoTotal));
}

}  // namespace progress
