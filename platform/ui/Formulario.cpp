/*
 * Implements the form wrapper, the windows' handling of Enter and Escape, and the modal loop. Keys
 * the focused control leaves unhandled climb to keyPressEvent, which tries Enter as Tab, then a
 * button for Enter, then the cancel button or closing for Escape, and hands the rest to QWidget.
 * mostrarModal() blocks in a local event loop that an event filter ends when the window hides.
 */
#include "platform/ui/Formulario.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>

#include "platform/ui/Delante.h"

namespace platform::ui {

bool QtForm::sameAs(const Control& other) const {
    // formOf() makes a new wrapper at each call, so two forms are the same when their widget is,
    // whatever the wrapper objects.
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
    // Shift is not counted, so Shift+Enter acts as Enter, while Ctrl or Alt sends the key on to
    // QWidget.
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
        // With the chosen button hidden or disabled nothing is pressed: a disabled button that has
        // the focus does not pass Enter to the default one.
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

}  // namespace

void mostrarModal(QWidget& window) {
    // The window may be destroyed while the loop runs, so the filter is removed at the end only if
    // it still exists.
    QPointer<QWidget> w(&window);
    QEventLoop loop;
    FinModal fin(loop);
    window.installEventFilter(&fin);
    window.setWindowModality(Qt::ApplicationModal);
    alMostrarVentana(window);
    prepararDelante(window);
    window.show();
    traerDelante(window);
    // Showing may run code that hides the window again. That quit() would come before exec() and
    // not stop it, so the loop is entered only while the window is visible.
    if (window.isVisible()) loop.exec();
    if (w) w->removeEventFilter(&fin);
}

void enviarTeclaTab() {
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    // sendEvent() delivers at once, so the event can live on the stack.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(target, &tab);
}

void ponerTag(QObject* object, const QString& tag) { object->setProperty("Tag", tag); }

}  // namespace platform::ui
