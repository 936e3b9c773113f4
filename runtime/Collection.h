#pragma once
// The run-time's collection: ordered items, 1-based, with optional text keys that compare
// without regard to case. A Collection is a shared reference; a default one is Nothing.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Variant.h"

namespace vb {

class CollectionImpl : public Object {
public:
    struct Entry {
        std::string key;  // as given; empty when the item has no key
        Variant value;
    };

    long Count() const { return static_cast<long>(m_items.size()); }
    // Adds at the end, or before/after the item at a 1-based position.
    void Add(const Variant& item, const std::string& key = {}, long before = 0, long after = 0);
    void AddBefore(const Variant& item, const std::string& key, const std::string& beforeKey);
    void AddAfter(const Variant& item, const std::string& key, const std::string& afterKey);
    const Variant& Item(long index) const;
    const Variant& Item(const std::string& key) const;
    Variant& ItemRef(long index);
    Variant& ItemRef(const std::string& key);
    void Remove(long index);
    void Remove(const std::string& key);
    bool Exists(const std::string& key) const;
    // 1-based position of a key, 0 when absent.
    long IndexOf(const std::string& key) const;
    const std::string& KeyAt(long index) const;
    void Clear();

    const std::vector<Entry>& entries() const { return m_items; }

private:
    void insertAt(size_t pos, const Variant& item, const std::string& key);
    size_t checkedIndex(long index) const;
    size_t indexOfKey(const std::string& key) const;
    void reindexFrom(size_t pos);

    std::vector<Entry> m_items;
    std::unordered_map<std::string, size_t> m_keys;  // folded key -> position
};

class Collection {
public:
    Collection() = default;  // Nothing
    explicit Collection(std::shared_ptr<CollectionImpl> p) : m_p(std::move(p)) {}
    static Collection New() { return Collection(std::make_shared<CollectionImpl>()); }
    // The collection a variant holds, or Nothing when it holds none.
    static Collection from(const Variant& v);

    bool isNothing() const { return !m_p; }
    explicit operator bool() const { return static_cast<bool>(m_p); }
    bool sameAs(const Collection& o) const { return m_p == o.m_p; }
    operator Variant() const { return m_p ? Variant(ObjectRef(m_p)) : Variant(); }
    Variant toVariant() const { return *this; }

    long Count() const { return impl().Count(); }
    void Add(const Variant& item, const std::string& key = {}) { impl().Add(item, key); }
    void AddBefore(const Variant& item, const std::string& key, long before) { impl().Add(item, key, before, 0); }
    void AddAfter(const Variant& item, const std::string& key, long after) { impl().Add(item, key, 0, after); }
    void AddBefore(const Variant& item, const std::string& key, const std::string& beforeKey) { impl().AddBefore(item, key, beforeKey); }
    void AddAfter(const Variant& item, const std::string& key, const std::string& afterKey) { impl().AddAfter(item, key, afterKey); }
    const Variant& Item(long index) const { return impl().Item(index); }
    const Variant& Item(const std::string& key) const { return impl().Item(key); }
    const Variant& Item(const char* key) const { return impl().Item(std::string(key)); }
    const Variant& operator[](long index) const { return Item(index); }
    const Variant& operator[](const std::string& key) const { return Item(key); }
    Variant& ItemRef(long index) { return impl().ItemRef(index); }
    Variant& ItemRef(const std::string& key) { return impl().ItemRef(key); }
    // The item, as a collection (Nothing when it holds none).
    Collection Sub(long index) const { return from(Item(index)); }
    Collection Sub(const std::string& key) const { return from(Item(key)); }
    void Remove(long index) { impl().Remove(index); }
    void Remove(const std::string& key) { impl().Remove(key); }
    void Remove(const char* key) { impl().Remove(std::string(key)); }
    bool Exists(const std::string& key) const { return impl().Exists(key); }
    long IndexOf(const std::string& key) const { return impl().IndexOf(key); }
    const std::string& KeyAt(long index) const { return impl().KeyAt(index); }
    void Clear() { impl().Clear(); }

    auto begin() const { return impl().entries().begin(); }
    auto end() const { return impl().entries().end(); }

    CollectionImpl& impl() const;
    std::shared_ptr<CollectionImpl> ptr() const { return m_p; }

private:
    std::shared_ptr<CollectionImpl> m_p;
};

}  // namespace vb
