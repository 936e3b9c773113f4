/*
 * Shows the progress of a long task and moves its bar while the caller's work runs. The setters
 * store texts and figures, Show loads the window from them, and Incrementar turns the running
 * count into a bar width in twips. m_booCargado tells whether the window is loaded, so texts can
 * be given before Show. Since a step pumps pending events, a Cancel click or a close gets through
 * in the middle of the work, and the caller has to read booCancelarPulsado itself.
 */
#include "filing/ui/frmProgreso.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "filing/clsAvance.h"
#include "filing/ui/ComunVentanas.h"
#include "platform/ErrorTrap.h"
#include "platform/ui/Twips.h"

namespace filing::ui {

using platform::ui::colocarTwips;
using platform::ui::nombrar;
using platform::ui::twipsToPixels;

namespace {

// Track of the bar, in twips, as laid out.
constexpr int32_t kAnchoPista = 4995;

}  // namespace

frmProgreso::frmProgreso(QWidget* parent) : Formulario(parent) {
    ventanaFija(this, 5235, 1860);
    m_Frame1 = nombrar(new QFrame(this), "Frame1");
    fondoGris(m_Frame1);
    colocarTwips(m_Frame1, 0, 0, 5265, 1245);
    m_lblProceso = nombrar(new QLabel(m_Frame1), "lblProceso");
    colocarTwips(m_lblProceso, 240, 180, 4875, 345);
    m_fraEtiqueta = nombrar(new QFrame(m_Frame1), "fraEtiqueta");
    m_fraEtiqueta->setFrameShape(QFrame::Box);
    fondoGris(m_fraEtiqueta);
    colocarTwips(m_fraEtiqueta, 150, 660, kAnchoPista, 540);
    m_lblProgreso = nombrar(new QLabel(m_fraEtiqueta), "lblProgreso");
    fondo(m_lblProgreso, QColor(0, 0, 255));
    colocarTwips(m_lblProgreso, 15, 165, 15, 315);
    m_lblProcesoGeneral = nombrar(new QLabel(this), "lblProcesoGeneral");
    m_lblProcesoGeneral->setWordWrap(true);
    colocarTwips(m_lblProcesoGeneral, 180, 1380, 3315, 405);
    m_cmdCancelar = nombrar(new QPushButton(this), "cmdCancelar");
    colocarTwips(m_cmdCancelar, 3660, 1380, 1485, 435);
    // The click only sets a flag, which stays set until Clear or the setter resets it; a reused
    // window needs one of the two.
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] { m_booCancelarPulsado = true; });
}

void frmProgreso::lngTotal(int32_t p_lng) {
    m_lngCuenta = 0;
    m_lngTotal = p_lng;
    AnchoBarra(0);
}

void frmProgreso::strTitulo(const std::string& p_str) {
    m_strTitulo = p_str;
    if (!m_booCargado) return;
    setWindowTitle(q(p_str));
    QApplication::processEvents();
}

void frmProgreso::strProceso(const std::string& p_str) {
    ponerTexto(m_strProceso, p_str, m_booCargado, m_lblProcesoGeneral);
}

void frmProgreso::strCancelar(const std::string& p_str) {
    ponerTexto(m_strCancelar, p_str, m_booCargado, m_cmdCancelar);
}

void frmProgreso::strMensaje(const std::string& p_str) { ponerTexto(m_strMensaje, p_str, m_booCargado, m_lblProceso); }

void frmProgreso::AnchoBarra(double p_dblTwips) {
    m_dblAnchoBarra = p_dblTwips;
    int32_t ancho = static_cast<int32_t>(p_dblTwips);
    // The x position is read back from the label so that only the width changes; a width of 1468.5
    // is drawn as 1468.
    colocarTwips(m_lblProgreso, platform::ui::pixelsToTwips(m_lblProgreso->x()), 165, ancho, 315);
    m_lblProgreso->repaint();
}

void frmProgreso::Cargar() {
    m_booCargado = true;
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_lblProceso->setText(q(m_strMensaje));
    setWindowTitle(q(m_strTitulo));
    m_cmdCancelar->setText(q(m_strCancelar));
    // Read only here: changing booHabilitarCancelar on a loaded window has no effect until the
    // next load.
    m_cmdCancelar->setEnabled(m_booHabilitarCancelar);
    colocarSobreCentro(this);
    colocarTwips(m_lblProgreso, 10, 165, static_cast<int32_t>(m_dblAnchoBarra), 315);
    m_lblProgreso->hide();
}

void frmProgreso::Show() {
    platform::trapIgnore([&] {
        if (!m_booCargado) Cargar();
        show();
        repaint();
        QApplication::processEvents();
    });
}

void frmProgreso::Avanzar(const std::string& p_strMensaje) { Incrementar(m_lngIncremento, p_strMensaje); }

void frmProgreso::Incrementar(int32_t p_lngValor, const std::string& p_strMensaje) {
    if (!m_booCargado) return;
    platform::trapIgnore([&] {
        if (m_lblProgreso->isHidden()) m_lblProgreso->show();
        if (p_strMensaje != kMensajeSinCambio) strMensaje(p_strMensaje);
        // A negative value updates the message alone and leaves count and bar as they are.
        if (p_lngValor >= 0) {
            m_lngCuenta += p_lngValor;
            // With a total of 10, a count of 3 gives 4895 / 10 x 3 = 1468.5 twips; a count of 11
            // gives 5384.5, past the track, and becomes 4945.
            double ancho = m_lngTotal > 0 ? double(kAnchoPista - 100) / m_lngTotal * m_lngCuenta : 0.0;
            if (ancho > kAnchoPista) ancho = kAnchoPista - 50;
            AnchoBarra(ancho);
        }
        QApplication::processEvents();
    });
}

// Keeps the texts and the count, so a later Show loads them again; Clear is what empties them.
void frmProgreso::Descargar() {
    m_booCargado = false;
    hide();
    QApplication::processEvents();
}

void frmProgreso::Clear() {
    m_booHabilitarCancelar = false;
    m_booCancelarPulsado = false;
    m_lngCuenta = 0;
    m_strTitulo.clear();
    m_strProceso.clear();
    m_strCancelar.clear();
    m_strMensaje.clear();
    m_booCargado = false;
}

void frmProgreso::closeEvent(QCloseEvent* event) {
    // After the user closes the window, further steps return at once until Show loads it again.
    m_booCargado = false;
    Formulario::closeEvent(event);
}

}  // namespace filing::ui
