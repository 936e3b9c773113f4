// The collection against a plain model (a vector of key and value) under a long run of mixed
// additions and removals, so every path through its removed places is walked.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Strings.h"

using namespace vb;

namespace {

using Model = std::vector<std::pair<std::string, int32_t>>;

void expectSame(const Collection& c, const Model& m) {
    ASSERT_EQ(c.Count(), static_cast<long>(m.size()));
    size_t i = 0;
    for (const auto& e : c) {
        ASSERT_LT(i, m.size());
        EXPECT_EQ(e.key, m[i].first);
        EXPECT_EQ(e.value.asLong(), m[i].second);
        ++i;
    }
    EXPECT_EQ(i, m.size());
    for (size_t k = 0; k < m.size(); ++k) {
        EXPECT_EQ(c.Item(static_cast<long>(k) + 1).asLong(), m[k].second);
        if (m[k].first.empty()) continue;
        EXPECT_EQ(c.IndexOf(UCase(m[k].first)), static_cast<long>(k) + 1);
        EXPECT_EQ(c.Item(m[k].first).asLong(), m[k].second);
    }
}

}  // namespace

TEST(Collection, MatchesAPlainListUnderMixedAdditionsAndRemovals) {
    std::mt19937 rng(18);
    Collection c = Collection::New();
    Model m;
    int32_t next = 0;
    for (int step = 0; step < 6000; ++step) {
        int op = static_cast<int>(rng() % 10);
        ++next;
        std::string key = (next % 3 == 0) ? std::string() : "clave" + std::to_string(next);
        if (op < 4 || m.empty()) {
            c.Add(Variant(next), key);
            m.emplace_back(key, next);
        } else if (op == 4) {
            long at = static_cast<long>(rng() % m.size()) + 1;
            if (rng() % 2) {
                c.AddBefore(Variant(next), key, at);
                m.insert(m.begin() + (at - 1), {key, next});
            } else {
                c.AddAfter(Variant(next), key, at);
                m.insert(m.begin() + at, {key, next});
            }
        } else if (op == 5) {
            c.Remove(1);  // emptying from the front
            m.erase(m.begin());
        } else if (op == 6) {
            c.Remove(c.Count());
            m.pop_back();
        } else if (op == 7 && !m[rng() % m.size()].first.empty()) {
            // Rewriting a keyed item moves it to the end under the key as spelt now.
            size_t at = rng() % m.size();
            while (m[at].first.empty()) at = (at + 1) % m.size();
            std::string spelt = UCase(m[at].first);
            c.ReplaceAtEnd(spelt, Variant(next));
            m.erase(m.begin() + static_cast<long>(at));
            m.emplace_back(spelt, next);
        } else {
            size_t at = rng() % m.size();
            if (!m[at].first.empty() && rng() % 2)
                c.Remove(m[at].first);
            else
                c.Remove(static_cast<long>(at) + 1);
            m.erase(m.begin() + static_cast<long>(at));
        }
        if (step % 97 == 0) {
            SCOPED_TRACE(step);
            expectSame(c, m);
            // A copy holds the same items, order and keys, into a fresh collection or one that
            // held others, and goes its own way after.
            static Collection reused = Collection::New();
            for (Collection* copy : {&reused, new Collection(Collection::New())}) {
                copy->impl().CopyOf(c.impl());
                expectSame(*copy, m);
                copy->Add(Variant(int32_t(-1)), "solo en la copia");
                EXPECT_FALSE(c.Exists("solo en la copia"));
                if (copy != &reused) delete copy;
            }
        }
    }
    expectSame(c, m);
    while (c.Count()) c.Remove(1);
    EXPECT_TRUE(c.begin() == c.end());
    c.Add(Variant(int32_t(1)), "again");
    EXPECT_EQ(c.Item("AGAIN").asLong(), 1);
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_FALSE(c.Exists("again"));
}

// A look-up folds the text it is given exactly as the stored keys were folded, odd bytes too.
TEST(Collection, LookUpFoldsLikeTheStoredKey) {
    const std::vector<std::string> keys = {"año",      "ÑANDÚ",  "straße", "ÿ",  "\xC3", "a\xC3(b",
                                           "\xE2\x82", "x\xFFy", "µ",      "ıi", ""};
    for (const std::string& k : keys) {
        SCOPED_TRACE(k);
        EXPECT_EQ(foldedHash(k), foldedHash(foldKey(k)));
        if (foldKey(LCase(k)) == foldKey(k)) { EXPECT_EQ(foldedHash(LCase(k)), foldedHash(k)); }
        EXPECT_TRUE(foldedSame(k, foldKey(k)));
        EXPECT_TRUE(foldedSame(LCase(k), k) == (foldKey(LCase(k)) == foldKey(k)));
        EXPECT_FALSE(foldedSame(k, k + "a"));
    }
    Collection c = Collection::New();
    c.Add(Variant(int32_t(1)), "a\xC3(b");
    EXPECT_TRUE(c.Exists("A\xC3(B"));
    EXPECT_FALSE(c.Exists("a\xC3(c"));
    c.Add(Variant(int32_t(2)), "\xC4\xB1");  // dotless i folds to a plain I
    EXPECT_EQ(c.Item("i").asLong(), 2);
}

// Many items: removed by key in random order, by position, then added again; items keep their
// places in memory while others come and go, and every value is given up when its item goes.
TEST(Collection, ManyItemsComeAndGoByKeyAndPosition) {
    constexpr int n = 20000;
    struct Held : Object {};
    std::vector<std::weak_ptr<Held>> held;
    Collection c = Collection::New();
    auto keyOf = [](int i) { return i % 3 ? "k" + std::to_string(i) : std::string(); };
    const Variant* kept = nullptr;  // the item under "k5", an object
    for (int i = 0; i < 2 * n; ++i) {
        if (i == 6) kept = &c.Item("K5");
        if (i % 5 == 0 && i < n) {
            auto h = std::make_shared<Held>();
            held.push_back(h);
            c.Add(Variant(h), keyOf(i));
        } else {
            c.Add(Variant(int32_t(i)), keyOf(i));
        }
    }

    // Every keyed item that holds no object goes, in random order.
    std::vector<int> order;
    for (int i = 0; i < 2 * n; ++i)
        if (i % 3 && !(i % 5 == 0 && i < n)) order.push_back(i);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (size_t j = 0; j < order.size(); ++j) {
        c.Remove("K" + std::to_string(order[j]));
        if (j % 4999 == 0) {
            EXPECT_FALSE(c.Exists(keyOf(order[j])));
            if (j + 1 < order.size()) { EXPECT_EQ(c.Item(keyOf(order[j + 1])).asLong(), order[j + 1]); }
        }
    }
    EXPECT_EQ(kept, &c.Item("k5"));
    EXPECT_TRUE(kept->isObject());
    Model m;
    for (int i = 0; i < 2 * n; ++i)
        if (i % 3 == 0 && !(i % 5 == 0 && i < n)) m.emplace_back(std::string(), i);
    long objects = 0;
    for (const auto& e : c) objects += e.value.isObject();
    EXPECT_EQ(objects, n / 5);
    // The objects go by position, from the front and from the back.
    while (c.Item(1).isObject()) c.Remove(1);
    for (long i = c.Count(); i >= 1; --i)
        if (c.Item(i).isObject()) c.Remove(i);
    for (const auto& w : held) EXPECT_TRUE(w.expired());
    expectSame(c, m);

    // The keys taken are free again.
    for (int i : order) c.Add(Variant(int32_t(i)), keyOf(i));
    EXPECT_EQ(c.Item("K" + std::to_string(order.front())).asLong(), order.front());
    EXPECT_EQ(c.IndexOf(keyOf(order.back())), c.Count());
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_FALSE(c.Exists("k1"));
    c.Add(Variant(int32_t(5)), "k1");
    EXPECT_EQ(c.Item("K1").asLong(), 5);
}

// Clear and the last removal give up every value at once, small and large collections alike.
TEST(Collection, ClearAndLastRemovalGiveUpTheValues) {
    struct Held : Object {};
    for (int items : {3, 5000}) {
        SCOPED_TRACE(items);
        for (bool clear : {true, false}) {
            Collection c = Collection::New();
            std::vector<std::weak_ptr<Held>> held;
            for (int i = 0; i < items; ++i) {
                auto h = std::make_shared<Held>();
                held.push_back(h);
                c.Add(Variant(h), i % 2 ? "clave" + std::to_string(i) : std::string());
            }
            if (clear) {
                c.Clear();
            } else {
                while (c.Count()) c.Remove(c.Count());
            }
            for (const auto& w : held) EXPECT_TRUE(w.expired());
            c.Add(Variant("otra"), "clave1");
            EXPECT_EQ(c.Item(1).asString(), "otra");
            EXPECT_EQ(c.IndexOf("CLAVE1"), 1);
        }
    }
}

// A cleared collection's texts keep their room for the next filling: the texts written into it
// are the new ones whatever the lengths, and an item of any other type takes a kept place.
TEST(Collection, TextsWrittenAfterAClearAreTheNewOnes) {
    const std::vector<std::string> first = {"", "corto", std::string(64, 'a'), std::string(65, 'b'),
                                            std::string(3000, 'c')};
    const std::vector<std::string> second = {std::string(70, 'x'), "", "dos", std::string(64, 'y'), "tres"};
    Collection c = Collection::New();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        c.Clear();
        const auto& texts = round % 2 ? second : first;
        for (const std::string& t : texts) c.impl().AddText(t);
        c.Add(Variant(int32_t(round)));
        ASSERT_EQ(c.Count(), static_cast<long>(texts.size()) + 1);
        for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(c.Item(static_cast<long>(i) + 1).asString(), texts[i]);
        EXPECT_EQ(c.Item(c.Count()).asLong(), round);
    }
    c.Clear();
    c.Add(Variant(int32_t(7)));
    c.Add(Variant(std::string("tras vaciar")), "k");
    EXPECT_EQ(c.Item(1).asLong(), 7);
    EXPECT_EQ(c.Item("K").asString(), "tras vaciar");
}
