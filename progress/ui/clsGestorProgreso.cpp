#include "progress/ui/clsGestorProgreso.h"

#include <QFile>
#include <QIcon>
#include <QLabel>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/ErrorTrap.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/QtApp.h"
#include "progress/ui/frmProgreso.h"
#include "runtime/Variant.h"

namespace progress {

namespace {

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
}

clsGestorProgreso::~clsGestorProgreso() {
    if (m_booPunteroOcupado) platform::ui::Hourglass(false);
    m_frm.reset();
}

void clsGestorProgreso::Refrescar(std::initializer_list<QWidget*> p_Controles) {
    for (QWidget* w : p_Controles)
        if (std::find(m_Pendientes.begin(), m_Pendientes.end(), w) == m_Pendientes.end()) m_Pendientes.push_back(w);
    const auto ahora = std::chrono::steady_clock::now();
    if (ahora - m_ultimoPintado < std::chrono::milliseconds(100)) {
        for (QWidget* w : p_Controles) w->update();
        return;
    }
    // Every control changed since the last painting is painted now, not only this write's.
    m_ultimoPintado = ahora;
    for (const QPointer<QWidget>& w : m_Pendientes)
        if (w) w->repaint();
    m_Pendientes.clear();
}

frmProgreso& clsGestorProgreso::cargada() {
    m_frm->Cargar();
    return *m_frm;
}

void clsGestorProgreso::strIdioma(const std::string& p_strIdioma) { m_frm->strIdioma = p_strIdioma; }

void clsGestorProgreso::Mostrar() {
    paso([&] { cargada().show(); });
    if (!m_booPunteroOcupado) {
        platform::ui::Hourglass(true);
        m_booPunteroOcupado = true;
    }
}

void clsGestorProgreso::strProcesoEnCurso(const std::string& p_strTexto) {
    paso([&] {
        QLabel* l = cargada().lblProceso();
        l->setText(QString::fromStdString(p_strTexto));
        Refrescar({l});
    });
}

void clsGestorProgreso::strProcesoGeneral(const std::string& p_strTexto) {
    paso([&] {
        QLabel* l = cargada().lblProcesoGeneral();
        l->setText(QString::fromStdString(p_strTexto));
        Refrescar({l});
    });
}

void clsGestorProgreso::strTituloProceso(const std::string& p_strTitulo) {
    paso([&] {
        cargada().setWindowTitle(QString::fromStdString(p_strTitulo));
        m_frm->repaint();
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
        f.repaint();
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
        if (p <= 0) {
            // Below 0 is never written by a run: it shows as an empty track too.
            barra->hide();
            texto->hide();
            f.lngIzquierdaPorcentaje(f.lngIzquierdaBarra());
            f.dblAnchoBarra(0);
        } else {
            barra->show();
            f.dblAnchoBarra(ancho);
            const std::string cifra = p >= 100 ? std::string("100") : vb::CStr(vb::Variant(p_curValor));
            texto->setText(QString::fromStdString(cifra + "%"));
            texto->adjustSize();
            const int32_t mitad = f.lngAnchoPorcentaje() / 2;
            if (p < 6) {
                // The bar is too short to carry the text: it stands at its left end.
                f.FondoPorcentaje(false);
                f.lngIzquierdaPorcentaje(f.lngIzquierdaBarra());
            } else {
                f.FondoPorcentaje(true);
                f.lngIzquierdaPorcentaje(static_cast<int32_t>(std::lround(f.lngIzquierdaBarra() + ancho / 2 - mitad)));
            }
            texto->show();
            texto->raise();
        }
        Refrescar({barra, texto});
    });
}

vb::Currency clsGestorProgreso::curProgreso() const {
    return vb::Currency::fromDouble(std::nearbyint(m_frm->dblAnchoBarra() * 100 / kAnchoTotal));
}

}  // namespace progress
