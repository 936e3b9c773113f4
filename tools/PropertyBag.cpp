/*
 * A linear, case-blind search by name underlies every operation, so reading, writing and the
 * existence test agree on which entry a name means.
 */
#include "tools/PropertyBag.h"

#include "runtime/Strings.h"

namespace tools {

long PropertyBag::indexOf(const std::string& name) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (vb::textEquals(m_entries[i].name, name)) return static_cast<long>(i);
    return -1;
}

void PropertyBag::WriteProperty(const std::string& name, const vb::Variant& value, PropertyType type) {
    const long i = indexOf(name);
    // An overwrite keeps the entry's position and first spelling: writing "xsize" over "Xsize"
    // changes the value and type only.
    if (i < 0)
        m_entries.push_back(Entry{name, value, type});
    else
        m_entries[static_cast<size_t>(i)] = Entry{m_entries[static_cast<size_t>(i)].name, value, type};
}

vb::Variant PropertyBag::ReadProperty(const std::string& name, const vb::Variant& defaultValue) const {
    const long i = indexOf(name);
    return i < 0 ? defaultValue : m_entries[static_cast<size_t>(i)].value;
}

bool PropertyBag::Exists(const std::string& name) const { return indexOf(name) >= 0; }

}  // namespace tools
