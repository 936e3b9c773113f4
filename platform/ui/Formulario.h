#pragma once
// The base of the suite's windows: a Qt widget that is also a platform::Form, so that the
// helpers that work on "a window" (control manager, message tables, control access by type)
// find its controls by name and index and use their properties by name. A window can ask for
// Enter to act as Tab, moving to the next field.
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "platform/Form.h"
#include "platform/ui/QtControl.h"

namespace platform::ui {

// A Qt widget seen as a window of the suite.
class QtForm : public Form {
public:
    explicit QtForm(QWidget* widget) : m_self(widget) {}

    bool has(const std::string& property) const override { return m_self.has(property); }
    vb::Variant get(const std::string& property) const override { return m_self.get(property); }
    void set(const std::string& property, const vb::Variant& value) override { m_self.set(property, value); }
    bool sameAs(const Control& other) const override;
    std::string defaultProperty() const override { return "Caption"; }
    std::vector<ControlRef> Controls() const override;

    QWidget* widget() const { return qobject_cast<QWidget*>(m_self.object()); }

private:
    QtControl m_self;
};

// Any widget as a window of the suite.
std::shared_ptr<QtForm> formOf(QWidget* widget);

class Formulario : public QWidget {
    Q_OBJECT
public:
    explicit Formulario(QWidget* parent = nullptr, bool mdiChild = false);

    platform::Form& form() { return *m_form; }
    const platform::Form& form() const { return *m_form; }
    std::shared_ptr<QtForm> formRef() const { return m_form; }

    bool MDIChild() const;
    // Enter (and the keypad's Enter) moves the focus on as Tab does.
    void EnterComoTab(bool on) { m_enterComoTab = on; }
    bool EnterComoTab() const { return m_enterComoTab; }
    // Enter (and the keypad's Enter) presses the button, as a dialog's default button does;
    // a button with the focus is pressed instead; not while Enter acts as Tab. Without one,
    // Enter presses the window's button marked default (QPushButton::setDefault), if any.
    void BotonPredeterminado(QPushButton* p_Boton);
    // Escape presses the button, as a dialog's cancel button does.
    void BotonCancelar(QPushButton* p_Boton) { m_cancelar = p_Boton; }
    // Escape closes the window, for a window whose close box is its only way out.
    void EscapeCierra(bool on) { m_escapeCierra = on; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::shared_ptr<QtForm> m_form;
    bool m_enterComoTab = false;
    QPointer<QPushButton> m_predeterminado;
    QPointer<QPushButton> m_cancelar;
    bool m_escapeCierra = false;
};

// Shows the window modal to the whole program and returns once it is hidden or closed (the
// window itself is neither deleted nor changed, so the caller reads its members afterwards).
void mostrarModal(QWidget& window);

// Sends one Tab key to the widget that has the focus, so that the focus moves to the next
// control in tab order.
void enviarTeclaTab();

// Helpers for building windows: names a control (an element of a control array with an index
// of 0 or more) and gives it a tag.
template <class W>
W* nombrar(W* object, const QString& name, int index = -1) {
    nombrarControl(object, name, index);
    return object;
}
void ponerTag(QObject* object, const QString& tag);

}  // namespace platform::ui
