#include "runtime/Collection.h"

#include <bit>

#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace vb {

size_t CollectionImpl::KeyHash::operator()(const std::string& folded) const { return bytesHash(folded); }
size_t CollectionImpl::KeyHash::operator()(std::string_view raw) const { return foldedHash(raw); }
bool CollectionImpl::KeyEqual::operator()(std::string_view raw, const std::string& folded) const {
    return foldedEquals(raw, folded);
}

// Fenwick tree over the slots, 1 for a live one: built when a removal first leaves a hole.
void CollectionImpl::buildCounts() {
    size_t n = m_slots.size();
    m_counts.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        m_counts[i] += m_slots[i - 1].live ? 1 : 0;
        size_t parent = i + (i & -i);
        if (parent <= n) m_counts[parent] += m_counts[i];
    }
}

size_t CollectionImpl::checkedIndex(long index) const {
    if (index < 1 || index > Count()) raise(errSubscript);
    if (m_holes == 0) return m_front + static_cast<size_t>(index - 1);
    // The slot holding the index-th live item: descend the tree.
    size_t pos = 0, left = static_cast<size_t>(index);
    for (size_t step = std::bit_floor(m_slots.size()); step; step >>= 1) {
        size_t next = pos + step;
        if (next <= m_slots.size() && m_counts[next] < left) {
            pos = next;
            left -= m_counts[next];
        }
    }
    return pos;
}

size_t CollectionImpl::positionOfSlot(size_t slot) const {
    if (m_holes == 0) return slot - m_front;
    size_t live = 0;
    for (size_t i = slot + 1; i > 0; i -= i & -i) live += m_counts[i];
    return live - 1;
}

size_t CollectionImpl::slotOfKey(std::string_view key) const {
    auto it = m_keys.find(key);
    if (it == m_keys.end()) raise(errInvalidCall);
    return it->second;
}

// Moves the live items to the front, so positions are slots again.
void CollectionImpl::compact() {
    if (m_front == 0 && m_holes == 0) return;
    size_t out = 0;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (!m_slots[i].live) continue;
        if (out != i) m_slots[out] = std::move(m_slots[i]);
        if (!m_slots[out].entry.key.empty()) m_keys.find(std::string_view(m_slots[out].entry.key))->second = out;
        ++out;
    }
    m_slots.resize(out);
    m_front = m_holes = 0;
    m_counts.clear();
}

void CollectionImpl::insertAt(size_t pos, const Variant& item, const std::string& key) {
    if (!key.empty() && m_keys.find(std::string_view(key)) != m_keys.end()) raise(errKeyExists);
    if (pos == m_live) {
        // At the end: the slots keep their places, and the tree gains one node.
        m_slots.push_back(Slot{Entry{key, item}});
        if (m_holes) {
            size_t i = m_slots.size();
            uint32_t c = 1;
            for (size_t j = i - 1; j > i - (i & -i); j -= j & -j) c += m_counts[j];
            m_counts.push_back(c);
        }
        if (!key.empty()) m_keys.emplace(foldKey(key), m_slots.size() - 1);
        ++m_live;
        return;
    }
    compact();
    m_slots.insert(m_slots.begin() + static_cast<long>(pos), Slot{Entry{key, item}});
    ++m_live;
    if (!key.empty()) m_keys.emplace(foldKey(key), pos);
    for (size_t i = pos + 1; i < m_slots.size(); ++i)
        if (!m_slots[i].entry.key.empty()) m_keys.find(std::string_view(m_slots[i].entry.key))->second = i;
}

void CollectionImpl::Add(const Variant& item, const std::string& key, long before, long after) {
    if (before && after) raise(errInvalidCall);
    size_t pos = m_live;
    if (before) pos = positionOfSlot(checkedIndex(before));
    else if (after) pos = positionOfSlot(checkedIndex(after)) + 1;
    insertAt(pos, item, key);
}

void CollectionImpl::AddBefore(const Variant& item, const std::string& key, const std::string& beforeKey) {
    insertAt(positionOfSlot(slotOfKey(beforeKey)), item, key);
}

void CollectionImpl::AddAfter(const Variant& item, const std::string& key, const std::string& afterKey) {
    insertAt(positionOfSlot(slotOfKey(afterKey)) + 1, item, key);
}

const Variant& CollectionImpl::Item(long index) const { return m_slots[checkedIndex(index)].entry.value; }
const Variant& CollectionImpl::Item(std::string_view key) const { return m_slots[slotOfKey(key)].entry.value; }
Variant& CollectionImpl::ItemRef(long index) { return m_slots[checkedIndex(index)].entry.value; }
Variant& CollectionImpl::ItemRef(std::string_view key) { return m_slots[slotOfKey(key)].entry.value; }

void CollectionImpl::removeSlot(size_t slot) {
    Slot& s = m_slots[slot];
    if (!s.entry.key.empty()) m_keys.erase(m_keys.find(std::string_view(s.entry.key)));
    --m_live;
    if (slot + 1 == m_slots.size()) {
        m_slots.pop_back();
        if (m_holes) m_counts.pop_back();
    } else {
        s.live = false;
        s.entry = Entry{};
        if (m_holes == 0 && slot == m_front) {
            ++m_front;
        } else {
            if (m_holes++ == 0) buildCounts();
            else for (size_t i = slot + 1; i < m_counts.size(); i += i & -i) --m_counts[i];
        }
    }
    // Trailing removed places go; the rest are reclaimed once they outnumber the items.
    while (!m_slots.empty() && !m_slots.back().live) {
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
        m_front = m_holes = 0;
    } else if (m_front + m_holes > 32 && m_front + m_holes > m_live) {
        compact();
    }
}

void CollectionImpl::Remove(long index) { removeSlot(checkedIndex(index)); }

void CollectionImpl::Remove(std::string_view key) { removeSlot(slotOfKey(key)); }

bool CollectionImpl::Exists(std::string_view key) const { return !key.empty() && m_keys.find(key) != m_keys.end(); }

long CollectionImpl::IndexOf(std::string_view key) const {
    auto it = m_keys.find(key);
    return it == m_keys.end() ? 0 : static_cast<long>(positionOfSlot(it->second)) + 1;
}

const std::string& CollectionImpl::KeyAt(long index) const { return m_slots[checkedIndex(index)].entry.key; }

void CollectionImpl::Clear() {
    std::vector<Slot>().swap(m_slots);
    m_keys = {};
    m_counts.clear();
    m_live = m_front = m_holes = 0;
}

CollectionImpl::const_iterator CollectionImpl::begin() const {
    return const_iterator(m_slots.data(), m_slots.data() + m_slots.size());
}
CollectionImpl::const_iterator CollectionImpl::end() const {
    const Slot* e = m_slots.data() + m_slots.size();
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
