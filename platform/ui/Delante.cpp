#include "platform/ui/Delante.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <vector>

namespace platform::ui {

QWidget* ventanaEncima(const QWidget* p_Excepto) {
    QWidget* encima = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == p_Excepto || !w->isVisible() || !w->testAttribute(Qt::WA_WState_Created)) continue;
        if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) encima = w;
    }
    return encima;
}

namespace {
// Marks a window that stays on top only while it is shown in front of another.
constexpr const char* kEncimaPrestado = "zepraEncimaPrestado";
}  // namespace

void prepararDelante(QWidget& p_Modal) {
    if (!p_Modal.isWindow() || p_Modal.isVisible()) return;
    const bool propia =
        p_Modal.windowFlags().testFlag(Qt::WindowStaysOnTopHint) && !p_Modal.property(kEncimaPrestado).toBool();
    if (propia) return;
    const bool encima = ventanaEncima(&p_Modal) != nullptr;
    p_Modal.setProperty(kEncimaPrestado, encima);
    if (p_Modal.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != encima)
        p_Modal.setWindowFlag(Qt::WindowStaysOnTopHint, encima);
}

void traerDelante(QWidget& p_Modal) {
    if (!p_Modal.isVisible()) return;
    p_Modal.raise();
    p_Modal.activateWindow();
}

void pedirTeclado(QWidget& p_Ventana) {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !p_Ventana.windowHandle()) return;
    xcb_connection_t* c = x11->connection();
    const xcb_intern_atom_cookie_t pedido = xcb_intern_atom(c, 0, 18, "_NET_ACTIVE_WINDOW");
    xcb_intern_atom_reply_t* atomo = xcb_intern_atom_reply(c, pedido, nullptr);
    if (!atomo) return;
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = static_cast<xcb_window_t>(p_Ventana.winId());
    m.type = atomo->atom;
    m.data.data32[0] = 2;  // the user's request
    m.data.data32[1] = XCB_CURRENT_TIME;
    free(atomo);
    const xcb_screen_t* pantalla = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_send_event(c, 0, pantalla->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}

namespace {

// The window a window stands over: its owner's window.
QWidget* debajoDe(const QWidget& p_Ventana) {
    return p_Ventana.parentWidget() ? p_Ventana.parentWidget()->window() : nullptr;
}

bool booPuedeTenerTeclado(const QWidget* p_Ventana) {
    return p_Ventana && p_Ventana->isVisible() && !p_Ventana->isMinimized() &&
           !p_Ventana->testAttribute(Qt::WA_ShowWithoutActivating) &&
           !p_Ventana->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) &&
           p_Ventana->windowType() != Qt::SplashScreen;
}

// In front with the keyboard, by the program's request and by the user's.
void darTeclado(QWidget& p_Ventana) {
    if (!booPuedeTenerTeclado(&p_Ventana)) return;
    p_Ventana.raise();
    p_Ventana.activateWindow();
    pedirTeclado(p_Ventana);
}

// The keyboard once the window manager shows the window (its native window exposed), when it does
// not have it by then. A modal window gives it back, as it closes, to the modal window still open
// or else to the window under it.
class TecladoDeVentana : public QObject {
public:
    explicit TecladoDeVentana(QWidget& p_Ventana) : QObject(&p_Ventana), m_ventana(p_Ventana) {
        p_Ventana.installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == &m_ventana && e->type() == QEvent::Show && !e->spontaneous()) {
            m_pendiente = true;
            if (QWindow* nativa = m_ventana.windowHandle(); nativa && nativa != m_nativa) {
                if (m_nativa) m_nativa->removeEventFilter(this);
                m_nativa = nativa;
                nativa->installEventFilter(this);
            }
        } else if (o == m_nativa && e->type() == QEvent::Expose && m_pendiente && m_nativa->isExposed()) {
            m_pendiente = false;
            QTimer::singleShot(0, this, [this] {
                if (!m_ventana.isActiveWindow()) darTeclado(m_ventana);
            });
        } else if (o == &m_ventana && e->type() == QEvent::Hide && !e->spontaneous()) {
            m_pendiente = false;
            if (m_ventana.isModal() && !QCoreApplication::closingDown()) devolver();
        }
        return false;
    }

private:
    // Once the closing has run its course.
    void devolver() {
        QPointer<QWidget> debajo = debajoDe(m_ventana);
        QTimer::singleShot(0, qApp, [debajo] {
            QWidget* modal = QApplication::activeModalWidget();
            QWidget* siguiente = modal ? modal : debajo.data();
            if (siguiente) darTeclado(*siguiente);
        });
    }

    QWidget& m_ventana;
    QPointer<QWindow> m_nativa;
    bool m_pendiente = false;
};

// A modal window is never left minimized: with no icon to bring it back, the windows it blocks
// would take no click or key. The window manager minimizes the windows under it along with it (or
// it along with them): it comes straight back (the manager brings those back with it), and the
// windows under it still minimized then come back too, under it, which takes the keyboard with
// what was typed in it.
class SinMinimizar : public QObject {
public:
    explicit SinMinimizar(QWidget& p_Ventana) : QObject(&p_Ventana), m_ventana(p_Ventana) {
        p_Ventana.installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != &m_ventana) return false;
        if (e->type() == QEvent::WindowStateChange && m_ventana.isMinimized()) {
            QTimer::singleShot(0, this, [this] {
                if (!m_ventana.isMinimized() || !m_ventana.isVisible() || !m_ventana.isModal()) return;
                m_volviendo = true;
                m_ventana.setWindowState(m_ventana.windowState() & ~Qt::WindowMinimized);
            });
        } else if (m_volviendo && !m_ventana.isMinimized() &&
                   (e->type() == QEvent::WindowStateChange || (e->type() == QEvent::Show && e->spontaneous()))) {
            // Once the window manager shows it again.
            QTimer::singleShot(0, this, [this] {
                m_volviendo = false;
                // The lowest first, each at the state it had (a maximized main window so again).
                std::vector<QWidget*> debajo;
                for (QWidget* w = debajoDe(m_ventana); w; w = debajoDe(*w)) debajo.insert(debajo.begin(), w);
                for (QWidget* w : debajo)
                    if (w->isVisible() && w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                darTeclado(m_ventana);
            });
        }
        return false;
    }

private:
    QWidget& m_ventana;
    bool m_volviendo = false;
};

}  // namespace

namespace {

// Whether the window has its helper of that kind (without a meta-object of its own, found by its
// C++ type).
template <class T>
bool booTiene(const QWidget& p_Ventana) {
    for (QObject* o : p_Ventana.children())
        if (dynamic_cast<T*>(o)) return true;
    return false;
}

}  // namespace

void alMostrarVentana(QWidget& p_Ventana) {
    if (!p_Ventana.isWindow()) return;
    if (!booTiene<TecladoDeVentana>(p_Ventana)) new TecladoDeVentana(p_Ventana);
    if (p_Ventana.isModal() && !booTiene<SinMinimizar>(p_Ventana)) new SinMinimizar(p_Ventana);
}

}  // namespace platform::ui
