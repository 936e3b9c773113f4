/*
 * Runs a small progress window that the caller shows, steps between pieces of its work and
 * unloads. The methods share m_booCargado: Cargar sets it, while Descargar, Clear and a close by
 * the user drop it, and Incrementar checks it before touching the bar. While the caller works no
 * event loop turns, so Show and Incrementar process pending events themselves, which lets a Cancel
 * click or a timer tick arrive.
 */
#include "filing/ui/F_AVANCE.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cmath>

#include "filing/ui/ComunVentanas.h"
#include "platform/ErrorTrap.h"
#include "platform/SuiteTitle.h"
#include "platform/ui/Twips.h"

namespace filing::ui {

using platform::ui::colocarTwips;
using platform::ui::nombrar;
using platform::ui::twipsToPixels;

F_AVANCE::F_AVANCE(QWidget* parent) : Formulario(parent) {
    ventanaFija(this, 4740, 1545);
    setWindowTitle(platform::kSuiteTitle);
    setCursor(Qt::BusyCursor);
    m_lblTitulo = nombrar(new QLabel(this), "lblTitulo");
    QFont negrita = m_lblTitulo->font();
    negrita.setBold(true);
    m_lblTitulo->setFont(negrita);
    colocarTwips(m_lblTitulo, 90, 150, 4485, 255);
    m_lblMensaje = nombrar(new QLabel(this), "lblMensaje");
    m_lblMensaje->setWordWrap(true);
    // Two lines: a taxpayer's name may run to 60 characters.
    colocarTwips(m_lblMensaje, 180, 540, 3015, 540);
    m_cmdCancelar = nombrar(new QPushButton(this), "cmdCancelar");
    m_cmdCancelar->setCursor(Qt::ArrowCursor);
    colocarTwips(m_cmdCancelar, 3360, 570, 1125, 435);
    // Nothing is stopped here: the caller has to poll the flag, which stays set until the caller
    // resets it or Clear runs.
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] { m_booCancelarPulsado = true; });
    m_Pgb = nombrar(new QProgressBar(this), "Pgb");
    m_Pgb->setRange(0, 100);
    m_Pgb->setTextVisible(false);
    colocarTwips(m_Pgb, 0, 1170, 4740, 375);
    m_Timer = new QTimer(this);
    m_Timer->setObjectName("Timer");
    m_Timer->setInterval(1000);
    connect(m_Timer, &QTimer::timeout, this, [this] {
        if (m_booAutoIncremento) Avanzar(kMensajeSinCambio);
    });
}

void F_AVANCE::strTitulo(const std::string& p_str) { ponerTexto(m_strTitulo, p_str, m_booCargado, m_lblTitulo); }

void F_AVANCE::strCancelar(const std::string& p_str) { ponerTexto(m_strCancelar, p_str, m_booCargado, m_cmdCancelar); }

void F_AVANCE::strMensaje(const std::string& p_str) { ponerTexto(m_strMensaje, p_str, m_booCargado, m_lblMensaje); }

void F_AVANCE::Cargar() {
    m_booCargado = true;
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_lblMensaje->setText(q(m_strMensaje));
    m_lblTitulo->setText(q(m_strTitulo));
    m_cmdCancelar->setText(q(m_strCancelar));
    m_cmdCancelar->setEnabled(m_booHabilitarCancelar);
    m_cmdCancelar->setVisible(m_booVisibleCancelar);
    // A range the bar cannot take (a maximum not above the minimum) leaves the bar as it was.
    if (m_lngMaximo > m_lngMinimo) m_Pgb->setRange(m_lngMinimo, m_lngMaximo);
    // setRange keeps an old value that still fits the new limits, so without this a reload could
    // start with the bar part full.
    m_Pgb->setValue(m_Pgb->minimum());
    if (m_booAutoIncremento) {
        // Whole milliseconds: the default 0.3 seconds gives 300.
        m_Timer->setInterval(static_cast<int>(std::floor(m_dblSegundos * 1000)));
        m_Timer->start();
    }
    colocarSobreCentro(this);
}

void F_AVANCE::Show() {
    platform::trapIgnore([&] {
        if (!m_booCargado) Cargar();
        show();
        repaint();
        QApplication::processEvents();
    });
}

void F_AVANCE::Avanzar(const std::string& p_strMensaje) { Incrementar(m_lngIncremento, p_strMensaje); }

void F_AVANCE::Incrementar(int32_t p_lngValor, const std::string& p_strMensaje) {
    if (!m_booCargado) return;
    platform::trapIgnore([&] {
        if (p_strMensaje != kMensajeSinCambio) strMensaje(p_strMensaje);
        int valor = m_Pgb->value();
        const int maximo = m_Pgb->maximum();
        if (valor >= maximo && m_booAutoReverse) {
            valor = m_Pgb->minimum();
            m_Pgb->setValue(valor);
        }
        // Added in 64 bits so that a large step cannot overflow before it is cut to the maximum:
        // at 95 of 100, a step of 10 makes 105 and gives 100. After a reverse the same call still
        // steps on, from 1 to 2 with the default limits and step.
        if (valor < maximo) m_Pgb->setValue(static_cast<int>(std::min<int64_t>(int64_t(valor) + p_lngValor, maximo)));
        QApplication::processEvents();
    });
}

void F_AVANCE::Descargar(bool p_booAvanceRapido) {
    platform::trapIgnore([&] {
        // The automatic modes end first, since a timer tick during the run could send a full bar
        // back to its minimum. The loop tests m_booCargado at each turn because the events a step
        // lets run may close the window.
        if (p_booAvanceRapido) {
            m_cmdCancelar->setEnabled(false);
            m_booAutoReverse = false;
            m_booAutoIncremento = false;
            m_Timer->stop();
            // A step that cannot move the bar ends the run at once.
            while (m_booCargado && m_lngIncremento > 0 && m_Pgb->maximum() > m_Pgb->value()) Avanzar(kMensajeSinCambio);
        }
    });
    // Outside the trap, so the window unloads even when the run to the end failed. hide raises no
    // close event, hence the timer and the flag are handled here.
    m_Timer->stop();
    m_booCargado = false;
    hide();
}

void F_AVANCE::Clear() {
    m_lngMinimo = 1;
    m_lngMaximo = 100;
    m_lngIncremento = 1;
    m_booHabilitarCancelar = false;
    m_booVisibleCancelar = true;
    m_booAutoReverse = false;
    m_booAutoIncremento = false;
    m_dblSegundos = 0.3;
    m_booCancelarPulsado = false;
    m_strTitulo.clear();
    m_strCancelar.clear();
    m_strMensaje.clear();
    m_booCargado = false;
}

// A close by the user counts as unloading: the caller's later steps do nothing and a new Show
// loads again.
void F_AVANCE::closeEvent(QCloseEvent* event) {
    m_Timer->stop();
    m_booCargado = false;
    Formulario::closeEvent(event);
}

void F_AVANCE::keyPressEvent(QKeyEvent* event) {
    // Esc presses the Cancel button, as the window's cancel button.
    if (event->key() == Qt::Key_Escape) {
        if (m_cmdCancelar->isEnabled() && m_cmdCancelar->isVisible()) m_cmdCancelar->click();
        // The key is consumed even when the button is disabled or hidden, so it does not reach the
        // base class.
        event->accept();
        return;
    }
    Formulario::keyPressEvent(event);
}

}  // namespace filing::ui
