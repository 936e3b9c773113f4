#pragma once
// Windows and their controls reached by property name at run time, as the suite's forms are
// used: a window's controls in a stable order, found by name or by name and index (control
// arrays) without regard to case, and generic access to their properties. Geometry is in twips.
// A property that a control lacks raises run-time error 438; a control that is not on the
// window raises 730 (340 for a missing element of a control array).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Variant.h"

namespace platform {

inline constexpr long errNoProperty = 438;
inline constexpr long errNotAnArray = 343;
inline constexpr long errNoArrayElement = 340;
inline constexpr long errNoControl = 730;

[[noreturn]] void raiseNoProperty(const std::string& property);

class Control {
public:
    virtual ~Control() = default;

    // Whether the control has the property (names compare without regard to case).
    virtual bool has(const std::string& property) const = 0;
    virtual vb::Variant get(const std::string& property) const = 0;
    virtual void set(const std::string& property, const vb::Variant& value) = 0;
    // Properties of one item (a list's "ItemData" and "List"); none by default.
    virtual vb::Variant get(const std::string& property, int32_t item) const;
    virtual void set(const std::string& property, int32_t item, const vb::Variant& value);
    // Whether two handles stand for the same control.
    virtual bool sameAs(const Control& other) const = 0;

    // The property a control's value lives in ("Text" of a text box, "Value" of a check box).
    virtual std::string defaultProperty() const = 0;

    std::string Name() const;
    // Index in a control array; raises 343 for a control that is not part of one.
    int32_t Index() const;
    bool hasIndex() const;
    bool Enabled() const;
    void Enabled(bool value);
    int32_t Left() const;
    void Left(int32_t twips);
    int32_t Top() const;
    void Top(int32_t twips);
    int32_t Width() const;
    void Width(int32_t twips);
    int32_t Height() const;
    void Height(int32_t twips);
    std::string Caption() const;
    void Caption(const std::string& value);
    std::string Tag() const;
    void Tag(const std::string& value);
    vb::Variant value() const { return get(defaultProperty()); }
    void value(const vb::Variant& v) { set(defaultProperty(), v); }
};

using ControlRef = std::shared_ptr<Control>;

class Form : public Control {
public:
    // Every control of the window, in the window's own order.
    virtual std::vector<ControlRef> Controls() const = 0;
    // The control of that name that is not part of an array; raises 730 when there is none.
    virtual ControlRef find(const std::string& name) const;
    // Element index of the control array of that name; raises 730 or 340.
    virtual ControlRef find(const std::string& name, int32_t index) const;
    bool MDIChild() const;
};

// Name and index of a control: the index is -1 when it is not part of an array.
void nameAndIndex(const Control& control, std::string& name, int32_t& index);
// find(name) for an index below 0, find(name, index) otherwise.
ControlRef findControl(const Form& form, const std::string& name, int32_t index);

}  // namespace platform
