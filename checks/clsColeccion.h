#pragma once
// A keyed collection that also answers the key at a place and the place of a key. Places follow
// the entries: after a removal they are the entries' current places.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Collection.h"

namespace checks {

class clsColeccion {
public:
    ~clsColeccion() { Clear(); }

    // A blank key adds the item without key; a key already present adds nothing.
    void Add(const vb::Variant& p_varItem, const std::string& p_strClave = {});
    // The items in order.
    std::vector<vb::Variant> NewEnum() const;
    // By key (a text) or by place (a number); a failure changes nothing.
    void Remove(const vb::Variant& p_varClave);
    // Empty when the key or place is not there.
    vb::Variant Item(const vb::Variant& p_varClave) const;
    // The key at a place; empty for an entry without key or a place that is not there.
    std::string strClave(int32_t p_lngIndice) const;
    // The place of a key; 0 when it is not there.
    int32_t lngIndice(const std::string& p_strClave) const;
    int32_t lngCount() const { return m_colItems.isNothing() ? 0 : static_cast<int32_t>(m_colItems.Count()); }
    void Clear();

private:
    vb::Collection& items();

    vb::Collection m_colItems;
};

}  // namespace checks
