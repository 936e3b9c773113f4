#include "runtime/Collection.h"

#include <sys/mman.h>

#include <bit>
#include <cstdlib>
#include <new>

#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace vb {

CollectionImpl::~CollectionImpl() { freeChunks(m_chunks, m_chunkCount); }

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

// Asks for huge pages under the whole ones a large block spans, before it is first written.
void adviseHugePages(void* p, size_t bytes) {
#ifdef MADV_HUGEPAGE
    if (bytes < 2 * kHugePage) return;
    uintptr_t from = (reinterpret_cast<uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
    uintptr_t to = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(kHugePage - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

}  // namespace

// Large chunks are laid on whole huge pages where the system offers them: the pool's pages are
// then few to fault in and to give back.
CollectionImpl::Node* CollectionImpl::newChunk(size_t nodes) {
    size_t bytes = nodes * sizeof(Node);
    void* p = bytes >= 2 * kHugePage ? std::aligned_alloc(kHugePage, (bytes + kHugePage - 1) / kHugePage * kHugePage)
                                     : std::malloc(bytes);
    if (!p) throw std::bad_alloc();
    adviseHugePages(p, bytes);
    Node* n = static_cast<Node*>(p);
    std::uninitialized_default_construct_n(n, nodes);
    return n;
}

void CollectionImpl::freeChunks(const Chunks& chunks, size_t count) {
    for (size_t c = 0; c < count; ++c) {
        std::destroy_n(chunks[c], chunkSize(c));
        std::free(chunks[c]);
    }
}

CollectionImpl::Node* CollectionImpl::newNode(const std::string& key, uint32_t tag) {
    uint32_t i;
    if (!m_free.empty()) {
        i = m_free.back();
        m_free.pop_back();
    } else {
        if (m_used == UINT32_MAX - kFirstChunk) raise(errOutOfMemory);
        i = m_used;
        // The chunks so far hold kFirstChunk * (2^chunks - 1) nodes.
        if (i == kFirstChunk * ((uint32_t{1} << m_chunkCount) - 1)) {
            m_chunks[m_chunkCount] = newChunk(chunkSize(m_chunkCount));
            ++m_chunkCount;
        }
        ++m_used;
    }
    Node* n = nodeAtIndex(i);
    if (!key.empty() || !n->entry.key.empty()) n->entry.key = key;
    n->tag = tag;
    n->index = i;
    return n;
}

CollectionImpl::Entry CollectionImpl::takeNode(const Node* n) {
    Node* node = nodeAtIndex(n->index);
    Entry out = std::move(node->entry);
    node->entry.key = std::string();
    node->entry.value = Variant();
    m_free.push_back(node->index);
    return out;
}

void CollectionImpl::release() {
    if (m_slots.capacity() > kKeptRoom)
        std::vector<const Node*>().swap(m_slots);
    else
        m_slots.clear();
    m_counts.clear();
    m_live = m_front = m_holes = m_base = 0;
    if (m_used > kKeptRoom) {
        freeChunks(m_chunks, m_chunkCount);
        m_chunks = {};
        m_chunkCount = 0;
        std::vector<uint32_t>().swap(m_free);
    } else {
        m_free.clear();
    }
    m_used = 0;
    if (m_table.size() > kKeptRoom)
        std::vector<KeySlot>().swap(m_table);
    else if (m_keyed)
        std::fill(m_table.begin(), m_table.end(), KeySlot{0, kNone});
    m_keyed = 0;
}

// The key test is inlined into the probe loop, short keys need no call.
[[gnu::flatten]] size_t CollectionImpl::findKey(std::string_view key, uint32_t tag) const {
    if (m_table.empty()) return kNotFound;
    size_t mask = m_table.size() - 1;
    for (size_t i = homeOf(tag);; i = (i + 1) & mask) {
        const KeySlot& s = m_table[i];
        if (s.node == kNone) return kNotFound;
        if (s.tag == tag && foldedSame(key, nodeAtIndex(s.node)->entry.key)) return i;
    }
}

size_t CollectionImpl::findNode(const Node& n) const {
    size_t mask = m_table.size() - 1;
    size_t i = homeOf(n.tag);
    while (m_table[i].node != n.index) i = (i + 1) & mask;
    return i;
}

void CollectionImpl::insertKey(uint32_t tag, uint32_t node) {
    if ((m_keyed + 1) * 2 > m_table.size()) resizeTable(m_table.empty() ? 16 : m_table.size() * 2);
    size_t mask = m_table.size() - 1;
    size_t i = homeOf(tag);
    while (m_table[i].node != kNone) i = (i + 1) & mask;
    m_table[i] = KeySlot{tag, node};
    ++m_keyed;
}

// Frees a place, moving back the later keys of its run that may take it, so no marks are left.
void CollectionImpl::eraseKeyAt(size_t place) {
    size_t mask = m_table.size() - 1;
    size_t hole = place;
    for (size_t i = (hole + 1) & mask; m_table[i].node != kNone; i = (i + 1) & mask) {
        size_t home = homeOf(m_table[i].tag);
        // The key at i may move to the hole when its home is not between the hole and i.
        if (((i - home) & mask) >= ((i - hole) & mask)) {
            m_table[hole] = m_table[i];
            hole = i;
        }
    }
    m_table[hole].node = kNone;
    --m_keyed;
    if (m_table.size() > 64 && m_keyed * 8 < m_table.size()) resizeTable(m_table.size() / 2);
}

void CollectionImpl::resizeTable(size_t places) {
    std::vector<KeySlot> old;
    old.reserve(places);
    adviseHugePages(old.data(), places * sizeof(KeySlot));
    old.assign(places, KeySlot{0, kNone});
    old.swap(m_table);
    size_t mask = places - 1;
    for (const KeySlot& s : old) {
        if (s.node == kNone) continue;
        size_t i = homeOf(s.tag);
        while (m_table[i].node != kNone) i = (i + 1) & mask;
        m_table[i] = s;
    }
}

// Fenwick tree over the slots, 1 for a live one: built when a removal first leaves a hole.
void CollectionImpl::buildCounts() {
    size_t n = m_slots.size();
    m_counts.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        m_counts[i] += m_slots[i - 1] ? 1 : 0;
        size_t parent = i + (i & -i);
        if (parent <= n) m_counts[parent] += m_counts[i];
    }
}

const CollectionImpl::Node& CollectionImpl::nodeAt(long index) const {
    if (index < 1 || index > Count()) raise(errSubscript);
    if (m_holes == 0) return *m_slots[m_front + static_cast<size_t>(index - 1)];
    // The slot holding the index-th live item: descend the tree.
    size_t pos = 0, left = static_cast<size_t>(index);
    for (size_t step = std::bit_floor(m_slots.size()); step; step >>= 1) {
        size_t next = pos + step;
        if (next <= m_slots.size() && m_counts[next] < left) {
            pos = next;
            left -= m_counts[next];
        }
    }
    return *m_slots[pos];
}

size_t CollectionImpl::positionOfSlot(size_t slot) const {
    if (m_holes == 0) return slot - m_front;
    size_t live = 0;
    for (size_t i = slot + 1; i > 0; i -= i & -i) live += m_counts[i];
    return live - 1;
}

const CollectionImpl::Node& CollectionImpl::nodeOfKey(std::string_view key) const {
    size_t at = findKey(key, tagOf(key));
    if (at == kNotFound) raise(errInvalidCall);
    return *nodeAtIndex(m_table[at].node);
}

// Moves the live items to the front, so positions are slots again.
void CollectionImpl::compact() {
    if (m_front == 0 && m_holes == 0) return;
    if (m_holes == 0) {
        // Only leading places: the ordinals stay right once the base moves past them.
        m_slots.erase(m_slots.begin(), m_slots.begin() + static_cast<long>(m_front));
        m_base += m_front;
        m_front = 0;
        return;
    }
    size_t out = 0;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (!m_slots[i]) continue;
        m_slots[out] = m_slots[i];
        m_slots[out]->ordinal = out + m_base;
        ++out;
    }
    m_slots.resize(out);
    m_front = m_holes = 0;
    m_counts.clear();
}

void CollectionImpl::insertAt(size_t pos, const Variant& item, const std::string& key) {
    ++m_version;
    Node* node;
    if (key.empty()) {
        node = newNode(key, 0);
    } else {
        uint32_t tag = tagOf(key);
        if (findKey(key, tag) != kNotFound) raise(errKeyExists);
        node = newNode(key, tag);
        insertKey(tag, node->index);
    }
    node->entry.value = item;
    if (pos == m_live) {
        append(node);
        return;
    }
    ++m_live;
    compact();
    m_slots.insert(m_slots.begin() + static_cast<long>(pos), node);
    for (size_t i = pos; i < m_slots.size(); ++i) m_slots[i]->ordinal = i + m_base;
}

void CollectionImpl::Add(const Variant& item, const std::string& key, long before, long after) {
    if (before && after) raise(errInvalidCall);
    size_t pos = m_live;
    if (before)
        pos = positionOfSlot(slotOf(nodeAt(before)));
    else if (after)
        pos = positionOfSlot(slotOf(nodeAt(after))) + 1;
    insertAt(pos, item, key);
}

void CollectionImpl::Add(Variant&& item, const std::string& key) {
    ++m_version;
    Node* node;
    if (key.empty()) {
        node = newNode(key, 0);
    } else {
        uint32_t tag = tagOf(key);
        if (findKey(key, tag) != kNotFound) raise(errKeyExists);
        node = newNode(key, tag);
        insertKey(tag, node->index);
    }
    node->entry.value = std::move(item);
    append(node);
}

void CollectionImpl::CopyOf(const CollectionImpl& o) {
    if (&o == this) return;
    Clear();
    ++m_version;
    // The pool holds the other's nodes at the same indices, so its slots and key table hold here.
    while (size_t{kFirstChunk} * ((size_t{1} << m_chunkCount) - 1) < o.m_used) {
        m_chunks[m_chunkCount] = newChunk(chunkSize(m_chunkCount));
        ++m_chunkCount;
    }
    for (uint32_t i = 0; i < o.m_used; ++i) {
        const Node* from = o.nodeAtIndex(i);
        Node* to = nodeAtIndex(i);
        to->entry.key = from->entry.key;
        to->entry.value = from->entry.value;
        to->ordinal = from->ordinal;
        to->tag = from->tag;
        to->index = i;
    }
    m_used = o.m_used;
    m_free = o.m_free;
    m_slots.resize(o.m_slots.size());
    for (size_t k = 0; k < o.m_slots.size(); ++k)
        m_slots[k] = o.m_slots[k] ? nodeAtIndex(o.m_slots[k]->index) : nullptr;
    m_live = o.m_live;
    m_front = o.m_front;
    m_holes = o.m_holes;
    m_counts = o.m_counts;
    m_base = o.m_base;
    m_table = o.m_table;
    m_keyed = o.m_keyed;
}

void CollectionImpl::AddText(std::string_view text) {
    ++m_version;
    Node* node = newNode(std::string(), 0);
    if (std::string* s = node->entry.value.stringPtr())
        s->assign(text);
    else
        node->entry.value = std::string(text);
    append(node);
}

void CollectionImpl::AddBefore(const Variant& item, const std::string& key, const std::string& beforeKey) {
    insertAt(positionOfSlot(slotOf(nodeOfKey(beforeKey))), item, key);
}

void CollectionImpl::AddAfter(const Variant& item, const std::string& key, const std::string& afterKey) {
    insertAt(positionOfSlot(slotOf(nodeOfKey(afterKey))) + 1, item, key);
}

const Variant& CollectionImpl::Item(long index) const { return nodeAt(index).entry.value; }
const Variant& CollectionImpl::Item(std::string_view key) const { return nodeOfKey(key).entry.value; }
Variant& CollectionImpl::ItemRef(long index) {
    ++m_version;
    return nodeAt(index).entry.value;
}
Variant& CollectionImpl::ItemRef(std::string_view key) {
    ++m_version;
    return nodeOfKey(key).entry.value;
}

// Items are mostly removed in their order: the key table places of the items a few slots on are
// asked for early, so a large table's reads overlap instead of each waiting its turn.
void CollectionImpl::prefetchAfter(size_t slot) const {
    constexpr size_t kAhead = 8;
    if (m_table.empty() || slot + kAhead >= m_slots.size()) return;
    const Node* next = m_slots[slot + kAhead];
    if (next && !next->entry.key.empty()) __builtin_prefetch(&m_table[homeOf(next->tag)]);
}

void CollectionImpl::removeSlot(size_t slot) {
    ++m_version;
    const Node* node = m_slots[slot];
    prefetchAfter(slot);
    if (!node->entry.key.empty()) eraseKeyAt(findNode(*node));
    vacateSlot(slot);
    // The value goes last: it may hold the last reference to an object.
    Entry gone = takeNode(node);
    if (m_live == 0) release();
}

void CollectionImpl::ReplaceAtEnd(const std::string& key, const Variant& item) { ReplaceAtEnd(HashedKey(key), item); }

void CollectionImpl::ReplaceAtEnd(const HashedKey& key, const Variant& item) {
    size_t at = findKey(key.key, key.tag);
    if (at == kNotFound) raise(errInvalidCall);
    ++m_version;
    const Node& node = *nodeAtIndex(m_table[at].node);
    Variant value = item;
    size_t slot = slotOf(node);
    if (slot + 1 != m_slots.size()) {
        vacateSlot(slot);
        append(&node);
    }
    // The new spelling folds as the old one did, so the key table holds.
    node.entry.key = key.key;
    node.entry.value = std::move(value);
}

// At the end: the slots keep their places, and the tree gains one node.
void CollectionImpl::append(const Node* node) {
    ++m_live;
    if (m_slots.capacity() == 0) m_slots.reserve(kFirstChunk);
    m_slots.push_back(node);
    node->ordinal = m_slots.size() - 1 + m_base;
    if (m_holes) {
        size_t i = m_slots.size();
        uint32_t c = 1;
        for (size_t j = i - 1; j > i - (i & -i); j -= j & -j) c += m_counts[j];
        m_counts.push_back(c);
    }
}

void CollectionImpl::vacateSlot(size_t slot) {
    --m_live;
    if (slot + 1 == m_slots.size()) {
        m_slots.pop_back();
        if (m_holes) m_counts.pop_back();
    } else {
        m_slots[slot] = nullptr;
        if (m_holes == 0 && slot == m_front) {
            ++m_front;
        } else if (m_holes++ == 0) {
            buildCounts();
        } else {
            for (size_t i = slot + 1; i < m_counts.size(); i += i & -i) --m_counts[i];
        }
    }
    // Trailing removed places go; the rest are reclaimed once they outnumber the items.
    while (!m_slots.empty() && !m_slots.back()) {
        m_slots.pop_back();
        if (m_holes) {
            m_counts.pop_back();
            --m_holes;
        } else {
            --m_front;
        }
    }
    if (m_holes == 0) m_counts.clear();
    if (m_live == 0) {
        m_slots.clear();
        m_front = m_holes = m_base = 0;
    } else if (m_front + m_holes > 32 && m_front + m_holes > m_live) {
        compact();
    }
}

void CollectionImpl::Remove(long index) {
    const Node& n = nodeAt(index);
    removeSlot(slotOf(n));
}

void CollectionImpl::Remove(std::string_view key) {
    // One look-up: the node found is the one erased.
    size_t at = findKey(key, tagOf(key));
    if (at == kNotFound) raise(errInvalidCall);
    ++m_version;
    const Node* node = nodeAtIndex(m_table[at].node);
    size_t slot = slotOf(*node);
    prefetchAfter(slot);
    eraseKeyAt(at);
    vacateSlot(slot);
    Entry gone = takeNode(node);
    if (m_live == 0) release();
}

bool CollectionImpl::Exists(std::string_view key) const {
    return !key.empty() && findKey(key, tagOf(key)) != kNotFound;
}

const Variant* CollectionImpl::Find(std::string_view key) const { return Find(HashedKey(key)); }

const Variant* CollectionImpl::Find(const HashedKey& key) const {
    size_t at = findKey(key.key, key.tag);
    return at == kNotFound ? nullptr : &nodeAtIndex(m_table[at].node)->entry.value;
}

long CollectionImpl::IndexOf(std::string_view key) const {
    size_t at = findKey(key, tagOf(key));
    return at == kNotFound ? 0 : static_cast<long>(positionOfSlot(slotOf(*nodeAtIndex(m_table[at].node)))) + 1;
}

const std::string& CollectionImpl::KeyAt(long index) const { return nodeAt(index).entry.key; }

void CollectionImpl::Clear() {
    ++m_version;
    // A large pool goes whole once the collection is empty again; a small one is emptied in place.
    Chunks gone{};
    size_t goneCount = 0;
    if (m_used > kKeptRoom) {
        gone.swap(m_chunks);
        std::swap(goneCount, m_chunkCount);
    } else {
        for (uint32_t i = 0; i < m_used; ++i) {
            Entry& e = nodeAtIndex(i)->entry;
            if (!e.key.empty()) e.key = std::string();
            std::string* s = e.value.stringPtr();
            if (s && s->capacity() <= kKeptText)
                s->clear();
            else
                e.value = Variant();
        }
    }
    release();
    freeChunks(gone, goneCount);
}

CollectionImpl::const_iterator CollectionImpl::begin() const {
    return const_iterator(m_slots.data(), m_slots.data() + m_slots.size());
}
CollectionImpl::const_iterator CollectionImpl::end() const {
    const Node* const* e = m_slots.data() + m_slots.size();
    return const_iterator(e, e);
}

Collection Collection::from(const Variant& v) {
    if (!v.isObject()) return Collection();
    return Collection(std::dynamic_pointer_cast<CollectionImpl>(v.asObject()));
}

}  // namespace vb
