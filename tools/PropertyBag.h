#pragma once
// The store in which a container keeps a control's settings between sessions: named values in the
// order written, each with its stored type. Names match without regard to case.
#include <string>
#include <vector>

#include "runtime/Variant.h"

namespace tools {

enum class PropertyType { Text, Integer, Long, Colour, Font, Boolean, Double };

class PropertyBag {
public:
    struct Entry {
        std::string name;
        vb::Variant value;
        PropertyType type;
    };

    virtual ~PropertyBag() = default;

    // Stores a value under a name, replacing one already stored under that name.
    virtual void WriteProperty(const std::string& name, const vb::Variant& value, PropertyType type);
    // The value stored under the name, or the default when there is none.
    virtual vb::Variant ReadProperty(const std::string& name, const vb::Variant& defaultValue = vb::Variant()) const;

    bool Exists(const std::string& name) const;
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    long indexOf(const std::string& name) const;  // -1 when absent
    std::vector<Entry> m_entries;
};

}  // namespace tools
