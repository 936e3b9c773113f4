#pragma once
// The run-time's collection: ordered items, 1-based, with optional text keys that compare
// without regard to case. A Collection is a shared reference; a default one is Nothing.
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Error.h"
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
    // An item, in the collection's pool of nodes, which never move while the item lives. ordinal
    // is its slot plus m_base (for a free node, nothing); tag is the upper half of its key's
    // folded hash; index is its place in the pool.
    struct Node {
        mutable Entry entry;
        mutable size_t ordinal = 0;
        uint32_t tag = 0;
        uint32_t index = 0;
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
    // Becomes a copy of another collection: its items in its order under its keys, each value
    // copied as Add copies it (an object is shared).
    void CopyOf(const CollectionImpl& other);
    // Adds a text at the end without a key, written into the room a cleared item left.
    void AddText(std::string_view text);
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
    // A key with its folded hash worked out once, for several look-ups of one name (in this
    // collection or others).
    struct HashedKey {
        explicit HashedKey(std::string_view k) : key(k), tag(tagOf(k)) {}
        std::string_view key;
        uint32_t tag;
    };
    void ReplaceAtEnd(const HashedKey& key, const Variant& item);
    bool Exists(std::string_view key) const;
    // The item under the key, or nullptr when there is none (no error raised).
    const Variant* Find(std::string_view key) const;
    const Variant* Find(const HashedKey& key) const;
    // The item at a 1-based position, or nullptr past the ends (no error raised).
    const Variant* Find(long index) const {
        if (index < 1 || index > Count()) return nullptr;
        if (m_holes == 0) return &m_slots[m_front + static_cast<size_t>(index - 1)]->entry.value;
        return &nodeAt(index).entry.value;
    }
    // 1-based position of a key, 0 when absent.
    long IndexOf(std::string_view key) const;
    const std::string& KeyAt(long index) const;
    void Clear();

    const_iterator begin() const;
    const_iterator end() const;

private:
    // A place in the key table: the tag of the key and the pool index of its node (kNone when free).
    struct KeySlot {
        uint32_t tag;
        uint32_t node;
    };
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr size_t kNotFound = SIZE_MAX;

    void insertAt(size_t pos, const Variant& item, const std::string& key);
    const Node& nodeAt(long index) const;
    const Node& nodeOfKey(std::string_view key) const;
    size_t slotOf(const Node& n) const { return n.ordinal - m_base; }
    size_t positionOfSlot(size_t slot) const;  // 0-based position of a live slot
    void removeSlot(size_t slot);
    void prefetchAfter(size_t slot) const;
    void vacateSlot(size_t slot);
    void append(const Node* node);  // the slot's bookkeeping; the node is the caller's
    void compact();
    void buildCounts();

    // The node pool: chunk c holds kFirstChunk << c nodes, so an index finds its chunk by its bits.
    static constexpr uint32_t kFirstChunk = 8;
    static constexpr size_t kMaxChunks = 30;  // room for every 32-bit index
    using Chunks = std::array<Node*, kMaxChunks>;
    static size_t chunkSize(size_t c) { return size_t{kFirstChunk} << c; }
    static Node* newChunk(size_t nodes);
    static void freeChunks(const Chunks& chunks, size_t count);
    Node* nodeAtIndex(uint32_t i) const {
        uint32_t j = i + kFirstChunk;
        unsigned chunk = static_cast<unsigned>(std::bit_width(j) - std::bit_width(kFirstChunk));
        return &m_chunks[chunk][j - (kFirstChunk << chunk)];
    }
    Node* newNode(const std::string& key, uint32_t tag);
    // Gives the node back to the pool, handing over its key and value.
    Entry takeNode(const Node* n);
    // Once there are no items: gives the pool, slots and key table back, keeping the room of a
    // small collection for the items that usually follow.
    static constexpr size_t kKeptRoom = 4096;
    // A cleared item's text keeps its room up to this size, for the texts of the next filling.
    static constexpr size_t kKeptText = 64;
    void release();

    // The key table: open addressing with linear probing, at most half full.
    static uint32_t tagOf(std::string_view key) { return static_cast<uint32_t>(foldedHash(key) >> 32); }
    size_t homeOf(uint32_t tag) const { return static_cast<size_t>((uint64_t{tag} * m_table.size()) >> 32); }
    size_t findKey(std::string_view key, uint32_t tag) const;  // its table place, or kNotFound
    size_t findNode(const Node& n) const;
    void insertKey(uint32_t tag, uint32_t node);
    void eraseKeyAt(size_t place);
    void resizeTable(size_t places);

    std::vector<const Node*> m_slots;  // in order; nullptr for a removed place
    size_t m_live = 0;
    uint64_t m_version = 0;
    // Removed places: m_front of them lead the slots; m_holes more lie between live ones, and
    // only then m_counts (a Fenwick tree of live slots) maps positions to slots.
    size_t m_front = 0;
    size_t m_holes = 0;
    std::vector<uint32_t> m_counts;
    size_t m_base = 0;  // leading places dropped since the collection was last empty
    Chunks m_chunks{};
    size_t m_chunkCount = 0;
    uint32_t m_used = 0;           // nodes handed out of the chunks since the pool was last emptied
    std::vector<uint32_t> m_free;  // nodes given back, for reuse
    std::vector<KeySlot> m_table;
    size_t m_keyed = 0;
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

    CollectionImpl& impl() const { return existing(m_p); }
    std::shared_ptr<CollectionImpl> ptr() const { return m_p; }

private:
    std::shared_ptr<CollectionImpl> m_p;
};

}  // namespace vb
