#include "runtime/Collection.h"

#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace vb {

size_t CollectionImpl::checkedIndex(long index) const {
    if (index < 1 || index > Count()) raise(errSubscript);
    return static_cast<size_t>(index - 1);
}

size_t CollectionImpl::indexOfKey(const std::string& key) const {
    auto it = m_keys.find(foldKey(key));
    if (it == m_keys.end()) raise(errInvalidCall);
    return it->second;
}

void CollectionImpl::reindexFrom(size_t pos) {
    for (size_t i = pos; i < m_items.size(); ++i)
        if (!m_items[i].key.empty()) m_keys[foldKey(m_items[i].key)] = i;
}

void CollectionImpl::insertAt(size_t pos, const Variant& item, const std::string& key) {
    if (!key.empty()) {
        std::string folded = foldKey(key);
        if (m_keys.count(folded)) raise(errKeyExists);
        m_keys.emplace(folded, pos);
    }
    m_items.insert(m_items.begin() + static_cast<long>(pos), Entry{key, item});
    reindexFrom(pos + 1);
}

void CollectionImpl::Add(const Variant& item, const std::string& key, long before, long after) {
    if (before && after) raise(errInvalidCall);
    size_t pos = m_items.size();
    if (before) pos = checkedIndex(before);
    else if (after) pos = checkedIndex(after) + 1;
    insertAt(pos, item, key);
}

void CollectionImpl::AddBefore(const Variant& item, const std::string& key, const std::string& beforeKey) {
    insertAt(indexOfKey(beforeKey), item, key);
}

void CollectionImpl::AddAfter(const Variant& item, const std::string& key, const std::string& afterKey) {
    insertAt(indexOfKey(afterKey) + 1, item, key);
}

const Variant& CollectionImpl::Item(long index) const { return m_items[checkedIndex(index)].value; }
const Variant& CollectionImpl::Item(const std::string& key) const { return m_items[indexOfKey(key)].value; }
Variant& CollectionImpl::ItemRef(long index) { return m_items[checkedIndex(index)].value; }
Variant& CollectionImpl::ItemRef(const std::string& key) { return m_items[indexOfKey(key)].value; }

void CollectionImpl::Remove(long index) {
    size_t pos = checkedIndex(index);
    if (!m_items[pos].key.empty()) m_keys.erase(foldKey(m_items[pos].key));
    m_items.erase(m_items.begin() + static_cast<long>(pos));
    reindexFrom(pos);
}

void CollectionImpl::Remove(const std::string& key) { Remove(static_cast<long>(indexOfKey(key)) + 1); }

bool CollectionImpl::Exists(const std::string& key) const {
    return !key.empty() && m_keys.count(foldKey(key)) > 0;
}

long CollectionImpl::IndexOf(const std::string& key) const {
    auto it = m_keys.find(foldKey(key));
    return it == m_keys.end() ? 0 : static_cast<long>(it->second) + 1;
}

const std::string& CollectionImpl::KeyAt(long index) const { return m_items[checkedIndex(index)].key; }

void CollectionImpl::Clear() {
    m_items.clear();
    m_keys.clear();
}

Collection Collection::from(const Variant& v) {
    if (!v.isObject()) return Collection();
    return Collection(std::dynamic_pointer_cast<CollectionImpl>(v.asObject()));
}

CollectionImpl& Collection::impl() const {
    if (!m_p) raise(errObjectNotSet);
    return *m_p;
}

}  // namespace vb
