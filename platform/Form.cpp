/*
 * Gives controls typed accessors over the generic get and set that concrete classes supply, and
 * finds a window's controls by name. Each accessor passes a fixed property name and converts the
 * Variant it gets back, so an error raised by get, set or the conversion reaches the caller.
 * Membership of a control array rests on one convention: an empty "Index" means the control stands
 * alone.
 */
#include "platform/Form.h"

#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace platform {

void raiseNoProperty(const std::string& property) {
    vb::raise(errNoProperty, "Object doesn't support this property or method: " + property);
}

// A control without per-item properties inherits this pair, so indexed access raises 438 whatever
// the property name.
vb::Variant Control::get(const std::string& property, int32_t) const { raiseNoProperty(property); }

void Control::set(const std::string& property, int32_t, const vb::Variant&) { raiseNoProperty(property); }

std::string Control::Name() const { return vb::CStr(get("Name")); }

int32_t Control::Index() const {
    vb::Variant v = get("Index");
    if (v.isEmpty()) vb::raise(errNotAnArray, "Object not an array");
    return vb::CLng(v);
}

// get must answer empty, not raise, for a control outside an array: both find methods ask this
// while they walk the controls, and an error would end the search.
bool Control::hasIndex() const { return !get("Index").isEmpty(); }
bool Control::Enabled() const { return vb::CBool(get("Enabled")); }
void Control::Enabled(bool value) { set("Enabled", value); }
int32_t Control::Left() const { return vb::CLng(get("Left")); }
void Control::Left(int32_t twips) { set("Left", twips); }
int32_t Control::Top() const { return vb::CLng(get("Top")); }
void Control::Top(int32_t twips) { set("Top", twips); }
int32_t Control::Width() const { return vb::CLng(get("Width")); }
void Control::Width(int32_t twips) { set("Width", twips); }
int32_t Control::Height() const { return vb::CLng(get("Height")); }
void Control::Height(int32_t twips) { set("Height", twips); }
std::string Control::Caption() const { return vb::CStr(get("Caption")); }
void Control::Caption(const std::string& value) { set("Caption", value); }
std::string Control::Tag() const { return vb::CStr(get("Tag")); }
void Control::Tag(const std::string& value) { set("Tag", value); }

ControlRef Form::find(const std::string& name) const {
    for (auto& c : Controls())
        if (vb::textEquals(c->Name(), name) && !c->hasIndex()) return c;
    vb::raise(errNoControl, "Control '" + name + "' not found");
}

ControlRef Form::find(const std::string& name, int32_t index) const {
    // Remembers that some element bore the name: with elements 0 and 2, asking for 1 raises 340,
    // while a name that no array bears raises 730.
    bool array = false;
    for (auto& c : Controls()) {
        if (!vb::textEquals(c->Name(), name) || !c->hasIndex()) continue;
        array = true;
        if (c->Index() == index) return c;
    }
    if (array) vb::raise(errNoArrayElement, "Control array element '" + std::to_string(index) + "' doesn't exist");
    vb::raise(errNoControl, "Control '" + name + "' not found");
}

bool Form::MDIChild() const { return vb::CBool(get("MDIChild")); }

void nameAndIndex(const Control& control, std::string& name, int32_t& index) {
    name = control.Name();
    // The -1 leads findControl back to the search by name alone.
    index = control.hasIndex() ? control.Index() : -1;
}

ControlRef findControl(const Form& form, const std::string& name, int32_t index) {
    return index < 0 ? form.find(name) : form.find(name, index);
}

}  // namespace platform
