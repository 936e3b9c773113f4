#pragma once
// The suite's control model on Qt objects. A control is a widget (or a menu action) with an
// object name; an element of a control array also carries the dynamic property "Index". The
// properties the forms use map onto the widgets that stand for the old controls:
//   text box       QLineEdit, QPlainTextEdit, QTextEdit   Text, MaxLength, Alignment
//   label          QLabel                                  Caption
//   button, check, option  QPushButton, QCheckBox, QRadioButton   Caption, Value
//   combo / list   QComboBox, QListWidget                  Text, ListIndex, ListCount, ItemData(i), List(i)
//   frame          QGroupBox (QFrame: no caption)          Caption
//   menu           QAction                                 Caption, Checked
//   the window     its widget                              Caption (title), MDIChild
// and, on every widget, Name, Index, Enabled, Visible, Left, Top, Width, Height (twips), Tag,
// ToolTipText, TabStop, the read-only TypeName (the old platform's class name: "TextBox",
// "Label", "CheckBox", ...; a class of the suite's own answers its name) and the write-only
// SetFocus (any value gives the widget the focus). A control class of the suite's own (a user
// control) answers for its properties itself through PropiedadesControl, ahead of these.
#include <QColor>
#include <QPointer>

#include "platform/Form.h"

class QObject;
class QWidget;

namespace platform::ui {

// Implemented by the suite's own control classes; names arrive upper-cased. false: no such property.
class PropiedadesControl {
public:
    virtual ~PropiedadesControl() = default;
    virtual bool leerPropiedad(const std::string& nombre, vb::Variant& valor) const = 0;
    virtual bool escribirPropiedad(const std::string& nombre, const vb::Variant& valor) = 0;
    // The property that holds the control's value.
    virtual std::string propiedadPorDefecto() const = 0;
};

class QtControl : public Control {
public:
    explicit QtControl(QObject* object);

    bool has(const std::string& property) const override;
    vb::Variant get(const std::string& property) const override;
    void set(const std::string& property, const vb::Variant& value) override;
    vb::Variant get(const std::string& property, int32_t item) const override;
    void set(const std::string& property, int32_t item, const vb::Variant& value) override;
    bool sameAs(const Control& other) const override;
    std::string defaultProperty() const override;

    QObject* object() const { return m_object.data(); }

protected:
    QObject* checked() const;
    QPointer<QObject> m_object;
};

// A handle on a Qt object as a control.
ControlRef controlOf(QObject* object);

// Names an object as a control, or as element index of a control array.
void nombrarControl(QObject* object, const QString& name, int index = -1);
// Marks a widget whose inner widgets are its own, not controls of the window (a user control).
void marcarControlCompuesto(QWidget* widget);
// The controls of a window, in their order of creation under it.
std::vector<ControlRef> controlsOf(QWidget* window);

// Colours of the old platform: low byte red, then green, then blue.
int32_t colorToLong(const QColor& c);
QColor longToColor(int32_t value);

}  // namespace platform::ui
