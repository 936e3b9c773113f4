#include "runtime/Collection.h"

#include <bit>

#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace vb {

CollectionImpl::~CollectionImpl() { freeUnkeyed(); }

void CollectionImpl::freeUnkeyed() {
    for (const Node* n : m_slots)
        if (n && n->entry.key.empty()) delete n;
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
    auto it = m_keys.find(key);
    if (it == m_keys.end()) raise(errInvalidCall);
    return *it;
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
    const Node* node;
    if (key.empty()) {
        node = new Node{Entry{key, item}};
    } else {
        auto [at, added] = m_keys.insert(Node{Entry{key, item}});
        if (!added) raise(errKeyExists);
        node = &*at;
    }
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
    const Node* node;
    if (key.empty()) {
        node = new Node{Entry{std::string(), std::move(item)}};
    } else {
        if (m_keys.find(std::string_view(key)) != m_keys.end()) raise(errKeyExists);
        node = &*m_keys.insert(Node{Entry{key, std::move(item)}}).first;
    }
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

void CollectionImpl::removeSlot(size_t slot) {
    ++m_version;
    const Node* node = m_slots[slot];
    vacateSlot(slot);
    if (node->entry.key.empty())
        delete node;
    else
        m_keys.erase(m_keys.find(std::string_view(node->entry.key)));
}

void CollectionImpl::ReplaceAtEnd(const std::string& key, const Variant& item) {
    ++m_version;
    const Node& node = nodeOfKey(key);
    Variant value = item;
    vacateSlot(slotOf(node));
    // The new spelling folds as the old one did, so the node's place in the key set holds.
    node.entry.key = key;
    node.entry.value = std::move(value);
    append(&node);
}

// At the end: the slots keep their places, and the tree gains one node.
void CollectionImpl::append(const Node* node) {
    ++m_live;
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
    auto it = m_keys.find(key);
    if (it == m_keys.end()) raise(errInvalidCall);
    ++m_version;
    vacateSlot(slotOf(*it));
    m_keys.erase(it);
}

bool CollectionImpl::Exists(std::string_view key) const { return !key.empty() && m_keys.find(key) != m_keys.end(); }

const Variant* CollectionImpl::Find(std::string_view key) const {
    auto it = m_keys.find(key);
    return it == m_keys.end() ? nullptr : &it->entry.value;
}

long CollectionImpl::IndexOf(std::string_view key) const {
    auto it = m_keys.find(key);
    return it == m_keys.end() ? 0 : static_cast<long>(positionOfSlot(slotOf(*it))) + 1;
}

const std::string& CollectionImpl::KeyAt(long index) const { return nodeAt(index).entry.key; }

void CollectionImpl::Clear() {
    ++m_version;
    freeUnkeyed();
    // A small collection keeps its room for the items that usually follow; a large one gives it back.
    if (m_slots.capacity() > 4096)
        std::vector<const Node*>().swap(m_slots);
    else
        m_slots.clear();
    m_keys = {};
    m_counts.clear();
    m_live = m_front = m_holes = m_base = 0;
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

CollectionImpl& Collection::impl() const {
    if (!m_p) raise(errObjectNotSet);
    return *m_p;
}

}  // namespace vb
