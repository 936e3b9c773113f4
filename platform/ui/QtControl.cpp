/*
 * Lets code read and write Qt widgets and menu actions through property names, with values carried
 * in variants. A call reduces the name to a key, gives a class with properties of its own the
 * first say, then tries the properties common to all objects and last those of widgets or actions.
 * The helpers answer false for a name they do not serve, which the public methods turn into an
 * error, while a bad value raises at once. State that Qt has no place for, such as tags, indexes
 * and exact twips, is kept in dynamic properties on the object itself.
 */
#include "platform/ui/QtControl.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPoint>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

#include "platform/ui/Twips.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace platform::ui {

namespace {

// These are dynamic property names on the QObject, so what they hold lives as long as the object
// and is shared by every QtControl made for it.
const char* const kIndex = "Index";
const char* const kTag = "Tag";
const char* const kCompuesto = "zCompuesto";
const char* const kFormulario = "zFormulario";
const char* const kMdiChild = "MDIChild";

QString qs(const vb::Variant& v) { return QString::fromStdString(vb::CStr(v)); }
std::string ss(const QString& s) { return s.toStdString(); }

// The widget whose geometry stands for the control: a window inside an MDI area moves and
// sizes its sub-window.
QWidget* geometryWidget(QWidget* w) {
    // A sub-window is the direct parent of the window it holds, so looking one level up is enough.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) return sub;
    return w;
}

// A form placed inside an MDI area is no longer a window to Qt, so the mark is asked for first.
bool isForm(const QWidget* w) { return w->property(kFormulario).toBool() || w->isWindow(); }

// A measure set in twips reads back as set while the widget keeps the pixels it was given, so
// that twips that fall between two pixels survive a round trip.
void rememberTwips(QWidget* w, const char* measure, int32_t twips, int px) {
    // The QPoint is only a pair here: x holds the twips and y the pixels they gave.
    w->setProperty((QByteArray("zTwips") + measure).constData(), QPoint(twips, px));
}

// If 100 twips were set and gave 7 pixels, 100 is answered while the widget still measures 7. Once
// a layout or the user makes it 8, the pair no longer matches and the 8 pixels are converted
// instead.
int32_t twipsOf(const QWidget* w, const char* measure, int px) {
    QVariant v = w->property((QByteArray("zTwips") + measure).constData());
    if (v.isValid() && v.toPoint().y() == px) return v.toPoint().x();
    return pixelsToTwips(px);
}

// Expects p as key() leaves it, and answers false when the property does not fit this kind of
// widget, so that the caller raises.
bool getWidget(QWidget* w, const std::string& p, vb::Variant& out) {
    if (p == "ENABLED") {
        // This is the widget's own setting; isEnabled() would also be false when only a parent is
        // disabled.
        out = !w->testAttribute(Qt::WA_ForceDisabled);
        return true;
    }
    if (p == "VISIBLE") {
        // isVisible() would be false for a child whose window is not shown yet, even if nobody hid
        // the child.
        out = !w->isHidden();
        return true;
    }
    // Pixels are measured on g, but the remembered twips are on w, in reading and in writing
    // alike.
    QWidget* g = geometryWidget(w);
    if (p == "LEFT") {
        out = twipsOf(w, "L", g->x());
        return true;
    }
    if (p == "TOP") {
        out = twipsOf(w, "T", g->y());
        return true;
    }
    if (p == "WIDTH") {
        out = twipsOf(w, "W", g->width());
        return true;
    }
    if (p == "HEIGHT") {
        out = twipsOf(w, "H", g->height());
        return true;
    }
    if (p == "TOOLTIPTEXT") {
        out = ss(w->toolTip());
        return true;
    }
    if (p == "TABSTOP") {
        out = (w->focusPolicy() & Qt::TabFocus) != 0;
        return true;
    }
    if (p == "CAPTION") {
        if (auto* l = qobject_cast<QLabel*>(w)) {
            out = ss(l->text());
            return true;
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            out = ss(b->text());
            return true;
        }
        if (auto* gb = qobject_cast<QGroupBox*>(w)) {
            out = ss(gb->title());
            return true;
        }
        if (isForm(w)) {
            out = ss(w->windowTitle());
            return true;
        }
        return false;
    }
    if (p == "TEXT") {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            out = ss(e->text());
            return true;
        }
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
            out = ss(e->toPlainText());
            return true;
        }
        if (auto* e = qobject_cast<QTextEdit*>(w)) {
            out = ss(e->toPlainText());
            return true;
        }
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            out = ss(c->currentText());
            return true;
        }
        if (auto* l = qobject_cast<QListWidget*>(w)) {
            // With no current row the answer is an empty text, not an error.
            out = l->currentItem() ? ss(l->currentItem()->text()) : std::string();
            return true;
        }
        return false;
    }
    if (p == "VALUE") {
        if (auto* c = qobject_cast<QCheckBox*>(w)) {
            // 0 clear, 1 ticked, 2 greyed.
            Qt::CheckState s = c->checkState();
            out = static_cast<int32_t>(s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0);
            return true;
        }
        if (auto* r = qobject_cast<QRadioButton*>(w)) {
            // An option button answers a boolean, where a check box answers a number from 0 to 2.
            out = r->isChecked();
            return true;
        }
        return false;
    }
    if (p == "LISTINDEX") {
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            out = static_cast<int32_t>(c->currentIndex());
            return true;
        }
        if (auto* l = qobject_cast<QListWidget*>(w)) {
            out = static_cast<int32_t>(l->currentRow());
            return true;
        }
        return false;
    }
    if (p == "LISTCOUNT") {
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            out = static_cast<int32_t>(c->count());
            return true;
        }
        if (auto* l = qobject_cast<QListWidget*>(w)) {
            out = static_cast<int32_t>(l->count());
            return true;
        }
        return false;
    }
    if (p == "MAXLENGTH") {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // 0 stands for no limit, which in a QLineEdit is its default of 32767; setting 0
            // stores 32767 and so reads back as 0.
            out = static_cast<int32_t>(e->maxLength() >= 32767 ? 0 : e->maxLength());
            return true;
        }
        return false;
    }
    if (p == "ALIGNMENT") {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            Qt::Alignment a = e->alignment();
            // The codes are 0 left, 1 right and 2 centred; alignmentOf() is the way back.
            out = static_cast<int32_t>(a & Qt::AlignRight ? 1 : a & Qt::AlignHCenter ? 2 : 0);
            return true;
        }
        return false;
    }
    if (p == "MDICHILD" && isForm(w)) {
        out = w->property(kMdiChild).toBool() || qobject_cast<QMdiSubWindow*>(w->parentWidget()) != nullptr;
        return true;
    }
    return false;
}

Qt::Alignment alignmentOf(int32_t code) {
    // setAlignment() replaces all the flags, so the vertical centring has to be given again with
    // the horizontal one.
    return (code == 1 ? Qt::AlignRight : code == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

// Ranges are checked before the widget is touched, so a refused number leaves it as it was.
bool setWidget(QWidget* w, const std::string& p, const vb::Variant& v) {
    if (p == "ENABLED") {
        w->setEnabled(vb::CBool(v));
        return true;
    }
    if (p == "VISIBLE") {
        w->setVisible(vb::CBool(v));
        return true;
    }
    QWidget* g = geometryWidget(w);
    if (p == "LEFT" || p == "TOP") {
        int32_t twips = vb::CLng(v);
        int px = twipsToPixels(twips);
        if (p == "LEFT")
            g->move(px, g->y());
        else
            g->move(g->x(), px);
        // The pixels kept are those asked for. If the widget ends up elsewhere, the pair does not
        // match and the real place is read.
        rememberTwips(w, p == "LEFT" ? "L" : "T", twips, px);
        return true;
    }
    if (p == "WIDTH" || p == "HEIGHT") {
        int32_t twips = vb::CLng(v);
        // Only sizes refuse negative twips; a position may lie left of or above the origin.
        if (twips < 0) vb::raise(vb::errInvalidCall);
        int px = twipsToPixels(twips);
        if (p == "WIDTH")
            g->resize(px, g->height());
        else
            g->resize(g->width(), px);
        // A minimum or maximum size can make Qt keep another measure than px; a later read then
        // converts the real size instead of answering the twips set here.
        rememberTwips(w, p == "WIDTH" ? "W" : "H", twips, px);
        return true;
    }
    if (p == "TOOLTIPTEXT") {
        w->setToolTip(qs(v));
        return true;
    }
    if (p == "SETFOCUS") {
        // A method served as a write: the value is ignored, and getWidget() has no such property
        // to read.
        w->setFocus();
        return true;
    }
    if (p == "TABSTOP") {
        // Without the tab stop the widget can still take the focus by a click.
        w->setFocusPolicy(vb::CBool(v) ? Qt::StrongFocus : Qt::ClickFocus);
        return true;
    }
    if (p == "CAPTION") {
        if (auto* l = qobject_cast<QLabel*>(w)) {
            l->setText(qs(v));
            return true;
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->setText(qs(v));
            return true;
        }
        if (auto* gb = qobject_cast<QGroupBox*>(w)) {
            gb->setTitle(qs(v));
            return true;
        }
        if (isForm(w)) {
            w->setWindowTitle(qs(v));
            return true;
        }
        return false;
    }
    if (p == "TEXT") {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(qs(v));
            return true;
        }
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
            e->setPlainText(qs(v));
            return true;
        }
        if (auto* e = qobject_cast<QTextEdit*>(w)) {
            e->setPlainText(qs(v));
            return true;
        }
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // A combo that cannot be edited shows only its own items: for a text not among them
            // findText() gives -1, which leaves nothing selected.
            if (c->isEditable())
                c->setEditText(qs(v));
            else
                c->setCurrentIndex(c->findText(qs(v)));
            return true;
        }
        return false;
    }
    if (p == "VALUE") {
        if (auto* c = qobject_cast<QCheckBox*>(w)) {
            int32_t n = vb::CLng(v);
            if (n < 0 || n > 2) vb::raise(vb::errInvalidCall);
            // The box stays tristate afterwards, so the user's clicks can reach the greyed state
            // too.
            if (n == 2) c->setTristate(true);
            c->setCheckState(n == 1 ? Qt::Checked : n == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
            return true;
        }
        if (auto* r = qobject_cast<QRadioButton*>(w)) {
            r->setChecked(vb::CBool(v));
            return true;
        }
        return false;
    }
    if (p == "LISTINDEX") {
        int32_t n = vb::CLng(v);
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // -1 is valid and clears the selection; with 3 items the range is -1 to 2.
            if (n < -1 || n >= c->count()) vb::raise(vb::errInvalidCall);
            c->setCurrentIndex(n);
            return true;
        }
        if (auto* l = qobject_cast<QListWidget*>(w)) {
            if (n < -1 || n >= l->count()) vb::raise(vb::errInvalidCall);
            l->setCurrentRow(n);
            return true;
        }
        return false;
    }
    if (p == "MAXLENGTH") {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            int32_t n = vb::CLng(v);
            if (n < 0) vb::raise(vb::errInvalidCall);
            // Anything above 32767 is cut to it, and will therefore read back as 0.
            e->setMaxLength(n == 0 || n > 32767 ? 32767 : n);
            return true;
        }
        return false;
    }
    if (p == "ALIGNMENT") {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            int32_t n = vb::CLng(v);
            if (n < 0 || n > 2) vb::raise(vb::errInvalidCall);
            e->setAlignment(alignmentOf(n));
            return true;
        }
        return false;
    }
    // Raised here because answering false would report the property as missing, though it can be
    // read.
    if (p == "MDICHILD" && isForm(w)) vb::raise(vb::errPermissionDenied, "'MDIChild' property is read-only");
    return false;
}

bool getAction(QAction* a, const std::string& p, vb::Variant& out) {
    if (p == "CAPTION") {
        out = ss(a->text());
        return true;
    }
    if (p == "ENABLED") {
        out = a->isEnabled();
        return true;
    }
    if (p == "VISIBLE") {
        out = a->isVisible();
        return true;
    }
    if (p == "CHECKED") {
        out = a->isChecked();
        return true;
    }
    return false;
}

bool setAction(QAction* a, const std::string& p, const vb::Variant& v) {
    if (p == "CAPTION") {
        a->setText(qs(v));
        return true;
    }
    if (p == "ENABLED") {
        a->setEnabled(vb::CBool(v));
        return true;
    }
    if (p == "VISIBLE") {
        a->setVisible(vb::CBool(v));
        return true;
    }
    if (p == "CHECKED") {
        // An action shows a tick only while it is checkable, so it is made so even when the value
        // is false.
        a->setCheckable(true);
        a->setChecked(vb::CBool(v));
        return true;
    }
    return false;
}

// The class name the old platform gave the control a widget stands for; a class of the suite's
// own answers its own name, without its namespace.
std::string typeName(const QObject* o) {
    // A text widget with properties of its own is not called TextBox; it falls through to its
    // class name at the end.
    if (qobject_cast<const QLineEdit*>(o) || qobject_cast<const QPlainTextEdit*>(o) ||
        qobject_cast<const QTextEdit*>(o))
        if (!dynamic_cast<const PropiedadesControl*>(o)) return "TextBox";
    if (qobject_cast<const QLabel*>(o)) return "Label";
    // Check boxes and radio buttons are QAbstractButtons as well, so they must be tested before
    // CommandButton.
    if (qobject_cast<const QCheckBox*>(o)) return "CheckBox";
    if (qobject_cast<const QRadioButton*>(o)) return "OptionButton";
    if (qobject_cast<const QComboBox*>(o)) return "ComboBox";
    if (qobject_cast<const QListWidget*>(o)) return "ListBox";
    if (qobject_cast<const QAbstractButton*>(o)) return "CommandButton";
    if (qobject_cast<const QGroupBox*>(o)) return "Frame";
    if (qobject_cast<const QAction*>(o)) return "Menu";
    // In "platform::ui::Campo" the last "::" is at 12, so the name from 14 on, "Campo", is
    // answered. A class without Q_OBJECT gives the name of its nearest base that has it.
    std::string name = o->metaObject()->className();
    size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

bool tryGet(QObject* o, const std::string& p, vb::Variant& out) {
    // Asked first, so a class can replace any property below, NAME and TAG included.
    if (auto* own = dynamic_cast<const PropiedadesControl*>(o))
        if (own->leerPropiedad(p, out)) return true;
    if (p == "NAME") {
        out = ss(o->objectName());
        return true;
    }
    if (p == "INDEX") {
        QVariant ix = o->property(kIndex);
        // Without an index the answer is an empty variant, which a caller can tell from index 0.
        out = ix.isValid() ? vb::Variant(static_cast<int32_t>(ix.toInt())) : vb::Variant();
        return true;
    }
    if (p == "TAG") {
        out = ss(o->property(kTag).toString());
        return true;
    }
    if (p == "TYPENAME") {
        out = typeName(o);
        return true;
    }
    if (auto* w = qobject_cast<QWidget*>(o)) return getWidget(w, p, out);
    if (auto* a = qobject_cast<QAction*>(o)) return getAction(a, p, out);
    return false;
}

// NAME, INDEX and TYPENAME have no branch here: unless the object's own class accepts them,
// writing them ends as a property the control lacks.
bool trySet(QObject* o, const std::string& p, const vb::Variant& v) {
    if (auto* own = dynamic_cast<PropiedadesControl*>(o))
        if (own->escribirPropiedad(p, v)) return true;
    if (p == "TAG") {
        o->setProperty(kTag, qs(v));
        return true;
    }
    if (auto* w = qobject_cast<QWidget*>(o)) return setWidget(w, p, v);
    if (auto* a = qobject_cast<QAction*>(o)) return setAction(a, p, v);
    return false;
}

// Names given by callers must pass through here, as the comparisons are with exact upper-case
// words.
std::string key(const std::string& property) { return vb::trimKey(property); }

}  // namespace

QtControl::QtControl(QObject* object) : m_object(object) {}

// The public methods that need the object get it through here, so a missing one raises instead of
// being dereferenced.
QObject* QtControl::checked() const {
    if (!m_object) vb::raise(vb::errObjectNotSet);
    return m_object.data();
}

bool QtControl::has(const std::string& property) const {
    if (!m_object) return false;
    vb::Variant v;
    try {
        // A read that raises still means that the property was recognized, so it counts as
        // present. Since the test is a read, a write-only name such as SETFOCUS is not found by
        // the common code.
        return tryGet(m_object.data(), key(property), v);
    } catch (const std::exception&) { return true; }
}

vb::Variant QtControl::get(const std::string& property) const {
    vb::Variant v;
    if (!tryGet(checked(), key(property), v)) raiseNoProperty(property);
    return v;
}

void QtControl::set(const std::string& property, const vb::Variant& value) {
    if (!trySet(checked(), key(property), value)) raiseNoProperty(property);
}

namespace {

// The item of a combo or list, by position from 0; raises 5 out of range and 438 on other controls.
struct Item {
    // Once itemOf() returns, exactly one of combo and row is set, and callers choose by testing
    // combo.
    QComboBox* combo = nullptr;
    QListWidgetItem* row = nullptr;
    int index = 0;
};

Item itemOf(QObject* o, const std::string& property, int32_t item) {
    Item it;
    it.index = item;
    // -1 marks a control with no items at all, which lacks the property; an empty list has 0 and
    // fails on the range instead.
    int count = -1;
    if ((it.combo = qobject_cast<QComboBox*>(o))) count = it.combo->count();
    auto* list = qobject_cast<QListWidget*>(o);
    if (list) count = list->count();
    std::string p = key(property);
    if (count < 0 || (p != "ITEMDATA" && p != "LIST")) raiseNoProperty(property);
    if (item < 0 || item >= count) vb::raise(vb::errInvalidCall);
    if (list) it.row = list->item(item);
    return it;
}

}  // namespace

vb::Variant QtControl::get(const std::string& property, int32_t item) const {
    Item it = itemOf(checked(), property, item);
    // Data never set on an item reads as 0, since toInt() of an invalid QVariant is 0.
    if (key(property) == "ITEMDATA")
        return static_cast<int32_t>(it.combo ? it.combo->itemData(it.index).toInt()
                                             : it.row->data(Qt::UserRole).toInt());
    return ss(it.combo ? it.combo->itemText(it.index) : it.row->text());
}

void QtControl::set(const std::string& property, int32_t item, const vb::Variant& value) {
    Item it = itemOf(checked(), property, item);
    if (key(property) == "ITEMDATA") {
        // A combo's item data uses Qt::UserRole by default, the role named openly for list rows.
        if (it.combo)
            it.combo->setItemData(it.index, vb::CLng(value));
        else
            it.row->setData(Qt::UserRole, vb::CLng(value));
    } else {
        if (it.combo)
            it.combo->setItemText(it.index, qs(value));
        else
            it.row->setText(qs(value));
    }
}

bool QtControl::sameAs(const Control& other) const {
    auto* o = dynamic_cast<const QtControl*>(&other);
    // Two wrappers of one object are the same control; a wrapper without an object equals nothing,
    // not even itself.
    return o && o->m_object && o->m_object == m_object;
}

std::string QtControl::defaultProperty() const {
    QObject* o = checked();
    if (auto* own = dynamic_cast<const PropiedadesControl*>(o)) return own->propiedadPorDefecto();
    // These two come before the QAbstractButton test below, which would otherwise answer Caption
    // for them.
    if (qobject_cast<QCheckBox*>(o) || qobject_cast<QRadioButton*>(o)) return "Value";
    if (qobject_cast<QLineEdit*>(o) || qobject_cast<QPlainTextEdit*>(o) || qobject_cast<QTextEdit*>(o) ||
        qobject_cast<QComboBox*>(o) || qobject_cast<QListWidget*>(o))
        return "Text";
    if (qobject_cast<QLabel*>(o) || qobject_cast<QAbstractButton*>(o) || qobject_cast<QGroupBox*>(o) ||
        qobject_cast<QAction*>(o))
        return "Caption";
    // A plain form or any other object has no default property, told by the empty text.
    return {};
}

// Each call makes a new wrapper, so compare controls with sameAs(), not by pointer.
ControlRef controlOf(QObject* object) { return std::make_shared<QtControl>(object); }

void nombrarControl(QObject* object, const QString& name, int index) {
    object->setObjectName(name);
    // An invalid QVariant removes a dynamic property, so a negative index takes away one given
    // earlier.
    object->setProperty(kIndex, index >= 0 ? QVariant(index) : QVariant());
}

// controlsOf() still lists a widget marked so, but none of the widgets inside it.
void marcarControlCompuesto(QWidget* widget) { widget->setProperty(kCompuesto, true); }

namespace {

// Qt names some of its inner widgets with "qt_"; those and unnamed objects are left out.
bool isControl(const QObject* o) {
    const QString& n = o->objectName();
    return !n.isEmpty() && !n.startsWith(QLatin1String("qt_")) &&
           (o->isWidgetType() || qobject_cast<const QAction*>(o));
}

void collect(const QObject* parent, std::vector<ControlRef>& out) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Another window is not part of this one; a menu's actions are.
        if (w && w->isWindow() && !qobject_cast<QMenu*>(w)) continue;
        // The parent goes before its children, in the order of children(). An unnamed container is
        // not listed, yet its children are still visited.
        if (isControl(child)) out.push_back(controlOf(child));
        if (!child->property(kCompuesto).toBool()) collect(child, out);
    }
}

}  // namespace

std::vector<ControlRef> controlsOf(QWidget* window) {
    std::vector<ControlRef> out;
    // The window itself is not in the list, and a null window gives an empty one.
    if (window) collect(window, out);
    return out;
}

// Red is the lowest byte: red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023. The alpha is
// dropped.
int32_t colorToLong(const QColor& c) { return static_cast<int32_t>(c.red() | (c.green() << 8) | (c.blue() << 16)); }

// 33023 gives back 255, 128 and 0; the top byte is ignored and the colour is opaque.
QColor longToColor(int32_t value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

}  // namespace platform::ui
