#include "platform/ui/Formulario.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "platform/ui/Delante.h"

namespace platform::ui {

bool QtForm::sameAs(const Control& other) const {
    if (auto* f = dynamic_cast<const QtForm*>(&other)) return f->widget() == widget();
    return m_self.sameAs(other);
}

std::vector<ControlRef> QtForm::Controls() const { return controlsOf(widget()); }

std::shared_ptr<QtForm> formOf(QWidget* widget) { return std::make_shared<QtForm>(widget); }

Formulario::Formulario(QWidget* parent, bool mdiChild) : QWidget(parent), m_form(formOf(this)) {
    setProperty("zFormulario", true);
    setProperty("MDIChild", mdiChild);
}

bool Formulario::MDIChild() const { return m_form->MDIChild(); }

void Formulario::BotonPredeterminado(QPushButton* p_Boton) {
    m_predeterminado = p_Boton;
    if (p_Boton) p_Boton->setDefault(true);
}

namespace {

bool booPulsable(const QPushButton* b) { return b && b->isVisible() && b->isEnabled(); }

// The window's own button marked default, shown and enabled.
QPushButton* botonMarcado(QWidget* p_ventana) {
    for (QPushButton* b : p_ventana->findChildren<QPushButton*>())
        if (b->isDefault() && b->window() == p_ventana->window() && booPulsable(b)) return b;
    return nullptr;
}

}  // namespace

void Formulario::keyPressEvent(QKeyEvent* event) {
    const bool sinModificador = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && sinModificador;
    if (enter && m_enterComoTab) {
        focusNextChild();
        event->accept();
        return;
    }
    QPushButton* predeterminado = !enter ? nullptr : m_predeterminado ? m_predeterminado.data() : botonMarcado(this);
    if (predeterminado) {
        // A button with the focus is the one Enter presses.
        QPushButton* boton = qobject_cast<QPushButton*>(focusWidget());
        if (!boton || boton->window() != window()) boton = predeterminado;
        if (booPulsable(boton)) {
            event->accept();
            boton->click();
            return;
        }
    }
    if (event->key() == Qt::Key_Escape && sinModificador) {
        if (booPulsable(m_cancelar)) {
            event->accept();
            m_cancelar->click();
            return;
        }
        if (m_escapeCierra && isWindow()) {
            event->accept();
            close();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

namespace {

// Ends a modal loop when the window hides (closing hides it too). A window the window system
// hides (minimized by the window manager) stays open with what was typed in it.
class FinModal : public QObject {
public:
    explicit FinModal(QEventLoop& loop) : m_loop(loop) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide && !e->spontaneous()) m_loop.quit();
        return false;
    }

private:
    QEventLoop& m_loop;
};

// Asks the window manager to bring the window to the front with the keyboard, as the user's
// own request: the manager may refuse the program's (its time older than the manager's last
// focus change, which gave the keyboard to the window below as the other went to its icon).
void pedirDelante(QWidget& p_ventana) {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !p_ventana.windowHandle()) return;
    xcb_connection_t* c = x11->connection();
    const xcb_intern_atom_cookie_t pedido = xcb_intern_atom(c, 0, 18, "_NET_ACTIVE_WINDOW");
    xcb_intern_atom_reply_t* atomo = xcb_intern_atom_reply(c, pedido, nullptr);
    if (!atomo) return;
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = static_cast<xcb_window_t>(p_ventana.winId());
    m.type = atomo->atom;
    m.data.data32[0] = 2;  // the user's request
    m.data.data32[1] = XCB_CURRENT_TIME;
    free(atomo);
    const xcb_screen_t* pantalla = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_send_event(c, 0, pantalla->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}

// A modal window is never left minimized: with no icon to bring it back, the windows it blocks
// would take no click or key. Minimized anyway (by the window manager), it comes straight back
// with what was typed in it; not while the window it stands over is minimized too (the whole
// program iconified), which brings it back along with itself.
class SinMinimizar : public QObject {
public:
    explicit SinMinimizar(QWidget& window) : QObject(&window), m_window(window) { window.installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != &m_window) return false;
        if (e->type() == QEvent::WindowStateChange && m_window.isMinimized()) {
            QTimer::singleShot(0, this, [this] {
                const QWidget* debajo = m_window.parentWidget() ? m_window.parentWidget()->window() : nullptr;
                if (!m_window.isMinimized() || !m_window.isVisible() || (debajo && debajo->isMinimized())) return;
                m_volviendo = true;
                m_window.showNormal();
            });
        } else if (m_volviendo && !m_window.isMinimized() &&
                   (e->type() == QEvent::WindowStateChange || (e->type() == QEvent::Show && e->spontaneous()))) {
            // Once the window manager shows it again: in front, with the keyboard.
            QTimer::singleShot(0, this, [this] {
                m_volviendo = false;
                m_window.raise();
                m_window.activateWindow();
                pedirDelante(m_window);
            });
        }
        return false;
    }

private:
    QWidget& m_window;
    bool m_volviendo = false;
};

}  // namespace

void mostrarModal(QWidget& window) {
    QPointer<QWidget> w(&window);
    QEventLoop loop;
    FinModal fin(loop);
    window.installEventFilter(&fin);
    // Once per window, however often it is shown (found by its C++ type: it has no meta-object).
    const QObjectList& hijos = window.children();
    if (std::none_of(hijos.begin(), hijos.end(), [](QObject* o) { return dynamic_cast<SinMinimizar*>(o); }))
        new SinMinimizar(window);
    window.setWindowModality(Qt::ApplicationModal);
    prepararDelante(window);
    window.show();
    traerDelante(window);
    if (window.isVisible()) loop.exec();
    if (w) w->removeEventFilter(&fin);
}

void enviarTeclaTab() {
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(target, &tab);
}

void ponerTag(QObject* object, const QString& tag) { object->setProperty("Tag", tag); }

}  // namespace platform::ui
