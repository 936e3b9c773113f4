#pragma once
// The run-time's collection: ordered items, 1-based, with optional text keys that compare
// without regard to case. A Collection is a shared reference; a default one is Nothing.
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace vb {

class CollectionImpl : public Object {
public:
    struct Entry {
        std::string key;  // as given; empty when the item has no key
        Variant value;
    };

private:
    // An item: in the key set's node when it has a key, on its own otherwise. ordinal is its
    // slot plus m_base. The key set hashes and compares nodes by their keys only, so the rest
    // may change in place.
    struct Node {
        mutable Entry entry;
        mutable size_t ordinal = 0;
    };

public:
    // Walks the items in order, passing over the places of removed ones.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;
        const_iterator() = default;
        reference operator*() const { return (*m_p)->entry; }
        pointer operator->() const { return &(*m_p)->entry; }
        const_iterator& operator++() {
            ++m_p;
            skip();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator t = *this;
            ++*this;
            return t;
        }
        bool operator==(const const_iterator& o) const { return m_p == o.m_p; }

    private:
        friend class CollectionImpl;
        const_iterator(const Node* const* p, const Node* const* end) : m_p(p), m_end(end) { skip(); }
        void skip() {
            while (m_p != m_end && !*m_p) ++m_p;
        }
        const Node* const* m_p = nullptr;
        const Node* const* m_end = nullptr;
    };

    CollectionImpl() = default;
    ~CollectionImpl() override;
    CollectionImpl(const CollectionImpl&) = delete;
    CollectionImpl& operator=(const CollectionImpl&) = delete;

    long Count() const { return static_cast<long>(m_live); }
    // Changes with every change of the items, their order or their keys (and with every
    // writable access to an item): a caller may keep what it found while it stays the same.
    uint64_t version() const { return m_version; }
    // Adds at the end, or before/after the item at a 1-based position.
    void Add(const Variant& item, const std::string& key = {}, long before = 0, long after = 0);
    // Adds at the end, taking the item over.
    void Add(Variant&& item, const std::string& key = {});
    void AddBefore(const Variant& item, const std::string& key, const std::string& beforeKey);
    void AddAfter(const Variant& item, const std::string& key, const std::string& afterKey);
    const Variant& Item(long index) const;
    const Variant& Item(std::string_view key) const;
    Variant& ItemRef(long index);
    Variant& ItemRef(std::string_view key);
    void Remove(long index);
    void Remove(std::string_view key);
    // Remove(key) then Add(item, key) in one step: the item goes to the end under the key as now
    // spelt, without leaving and re-entering the key set.
    void ReplaceAtEnd(const std::string& key, const Variant& item);
    bool Exists(std::string_view key) const;
    // The item under the key, or nullptr when there is none (no error raised).
    const Variant* Find(std::string_view key) const;
    // 1-based position of a key, 0 when absent.
    long IndexOf(std::string_view key) const;
    const std::string& KeyAt(long index) const;
    void Clear();

    const_iterator begin() const;
    const_iterator end() const;

private:
    // Keys compare as their folded forms, which are never made for plain-ASCII keys.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const Node& n) const { return foldedHash(n.entry.key); }
        size_t operator()(std::string_view key) const { return foldedHash(key); }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const Node& a, const Node& b) const { return foldedSame(a.entry.key, b.entry.key); }
        bool operator()(std::string_view k, const Node& n) const { return foldedSame(k, n.entry.key); }
        bool operator()(const Node& n, std::string_view k) const { return foldedSame(k, n.entry.key); }
    };

    void insertAt(size_t pos, const Variant& item, const std::string& key);
    const Node& nodeAt(long index) const;
    const Node& nodeOfKey(std::string_view key) const;
    size_t slotOf(const Node& n) const { return n.ordinal - m_base; }
    size_t positionOfSlot(size_t slot) const;  // 0-based position of a live slot
    void removeSlot(size_t slot);
    void vacateSlot(size_t slot);
    void append(const Node* node);  // the slot's bookkeeping; the node is the caller's
    void compact();
    void buildCounts();
    void freeUnkeyed();

    std::vector<const Node*> m_slots;  // in order; nullptr for a removed place
    size_t m_live = 0;
    uint64_t m_version = 0;
    // Removed places: m_front of them lead the slots; m_holes more lie between live ones, and
    // only then m_counts (a Fenwick tree of live slots) maps positions to slots.
    size_t m_front = 0;
    size_t m_holes = 0;
    std::vector<uint32_t> m_counts;
    size_t m_base = 0;                                   // leading places dropped since the collection was last empty
    std::unordered_set<Node, KeyHash, KeyEqual> m_keys;  // the items with a key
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
    void Add(Variant&& item, const std::string& key = {}) { impl().Add(std::move(item), key); }
    void AddBefore(const Variant& item, const std::string& key, long before) { impl().Add(item, key, before, 0); }
    void AddAfter(const Variant& item, const std::string& key, long after) { impl().Add(item, key, 0, after); }
    void AddBefore(const Variant& item, const std::string& key, const std::string& beforeKey) {
        impl().AddBefore(item, key, beforeKey);
    }
    void AddAfter(const Variant& item, const std::string& key, const std::string& afterKey) {
        impl().AddAfter(item, key, afterKey);
    }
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
    void ReplaceAtEnd(const std::string& key, const Variant& item) { impl().ReplaceAtEnd(key, item); }
    bool Exists(const std::string& key) const { return impl().Exists(key); }
    long IndexOf(const std::string& key) const { return impl().IndexOf(key); }
    const std::string& KeyAt(long index) const { return impl().KeyAt(index); }
    void Clear() { impl().Clear(); }

    auto begin() const { return impl().begin(); }
    auto end() const { return impl().end(); }

    CollectionImpl& impl() const;
    std::shared_ptr<CollectionImpl> ptr() const { return m_p; }

private:
    std::shared_ptr<CollectionImpl> m_p;
};

}  // namespace vb
