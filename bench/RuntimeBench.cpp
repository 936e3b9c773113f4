// The run-time's collection and number conversions against the standard library.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BenchPair.h"
#include "runtime/Collection.h"
#include "runtime/Regional.h"
#include "runtime/Variant.h"

namespace {

std::vector<std::string> keys(long n) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) out.push_back("Casilla_" + std::to_string(i * 7919 % n));
    return out;
}

vb::Collection filled(const std::vector<std::string>& k) {
    vb::Collection c = vb::Collection::New();
    for (size_t i = 0; i < k.size(); ++i) c.Add(vb::Variant(static_cast<int32_t>(i)), k[i]);
    return c;
}

using PlainMap = std::unordered_map<std::string, vb::Variant>;

PlainMap plainFilled(const std::vector<std::string>& k) {
    PlainMap m;
    for (size_t i = 0; i < k.size(); ++i) m.emplace(k[i], vb::Variant(static_cast<int32_t>(i)));
    return m;
}

// The keys in another order than they were added in.
std::vector<std::string> shuffled(std::vector<std::string> k) {
    std::shuffle(k.begin(), k.end(), std::mt19937(18));
    return k;
}

// The same keys in another case, as callers write them.
std::vector<std::string> upper(std::vector<std::string> k) {
    for (std::string& s : k)
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

void registerFigures() {
    constexpr long n = 100000;
    static const std::vector<std::string> k = keys(n), ks = shuffled(k), ku = upper(ks);

    bench::pair(
        "collection Item(key) 100,000", 2,
        [](benchmark::State& s) {
            vb::Collection c = filled(k);
            size_t i = 0;
            for (auto _ : s) benchmark::DoNotOptimize(&c.Item(ku[i++ % ku.size()]));
        },
        [](benchmark::State& s) {
            // Keys compare without regard to case: the map holds them folded, and each key asked
            // for (the suite's, in another case) is folded (its ASCII letters) before the look-up.
            PlainMap m = plainFilled(upper(k));
            size_t i = 0;
            std::string folded;
            for (auto _ : s) {
                folded = ku[i++ % ku.size()];
                for (char& c : folded)
                    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
                benchmark::DoNotOptimize(&m.find(folded)->second);
            }
        });

    bench::pair(
        "collection Add(item, key) 100,000", 2,
        [](benchmark::State& s) {
            for (auto _ : s) {
                vb::Collection c = filled(k);
                benchmark::DoNotOptimize(c.Count());
            }
        },
        [](benchmark::State& s) {
            for (auto _ : s) {
                PlainMap m = plainFilled(k);
                std::vector<const std::string*> order;
                order.reserve(k.size());
                for (const std::string& key : k) order.push_back(&key);
                benchmark::DoNotOptimize(m.size());
            }
        });

    bench::pair(
        "collection Remove(key) 100,000", 2,
        [](benchmark::State& s) {
            for (auto _ : s) {
                s.PauseTiming();
                vb::Collection c = filled(k);
                s.ResumeTiming();
                for (const std::string& key : k) c.Remove(key);
            }
        },
        [](benchmark::State& s) {
            for (auto _ : s) {
                s.PauseTiming();
                PlainMap m = plainFilled(k);
                s.ResumeTiming();
                for (const std::string& key : k) m.erase(key);
            }
        });

    // Emptying by the first item, by the keys in order of addition, and at once: one collection of
    // 10n items against ten of n emptied in turn, an item of each at a time, so that both sides
    // hold and empty 10n items (a collection whose emptying grows faster than its items shows a
    // ratio over 1).
    using Vaciado = bool (*)(vb::Collection&, const std::vector<std::string>&, size_t);
    auto emptied = [](const char* figure, Vaciado step) {
        constexpr long kTrozo = 100000;
        bench::split(
            figure, 1.5,
            [step](benchmark::State& s) {
                const std::vector<std::string> kk = keys(10 * kTrozo);
                for (auto _ : s) {
                    s.PauseTiming();
                    vb::Collection c = filled(kk);
                    s.ResumeTiming();
                    for (size_t i = 0; step(c, kk, i); ++i) {}
                }
            },
            [step](benchmark::State& s) {
                const std::vector<std::string> kk = keys(kTrozo);
                for (auto _ : s) {
                    s.PauseTiming();
                    std::vector<vb::Collection> trozos;
                    for (int t = 0; t < 10; ++t) trozos.push_back(filled(kk));
                    s.ResumeTiming();
                    for (size_t i = 0, vivos = trozos.size(); vivos > 0; ++i) {
                        vivos = 0;
                        for (vb::Collection& c : trozos) vivos += step(c, kk, i);
                    }
                }
            });
    };
    // Each step removes what the emptying removes i-th and answers whether more is left to do.
    emptied("collection emptied by Remove(1)", [](vb::Collection& c, const std::vector<std::string>&, size_t) {
        if (c.Count()) c.Remove(1);
        return c.Count() > 0;
    });
    emptied("collection emptied by Remove(key)", [](vb::Collection& c, const std::vector<std::string>& kk, size_t i) {
        if (i < kk.size()) c.Remove(kk[i]);
        return i + 1 < kk.size();
    });
    emptied("collection Clear", [](vb::Collection& c, const std::vector<std::string>&, size_t) {
        c.Clear();
        return false;
    });

    static const std::vector<std::string> amounts = [] {
        std::vector<std::string> out;
        for (int i = 0; i < 1000; ++i)
            out.push_back(std::to_string(i * 37) + "." + std::to_string(100 + i % 900) + "," +
                          std::to_string(10 + i % 90));
        return out;
    }();
    bench::pair(
        "CCur(text)", 2,
        [](benchmark::State& s) {
            size_t i = 0;
            for (auto _ : s) benchmark::DoNotOptimize(vb::CCur(vb::Variant(amounts[i++ % amounts.size()])));
        },
        [](benchmark::State& s) {
            size_t i = 0;
            for (auto _ : s) {
                const std::string& t = amounts[i++ % amounts.size()];
                vb::Variant v(t);  // the same copy of the text into a variant
                // The same regional text: its thousands marks dropped, its decimal comma a point.
                char plano[64];
                size_t n = 0;
                for (char c : t)
                    if (c != '.' && n < sizeof plano) plano[n++] = c == ',' ? '.' : c;
                double d;
                std::from_chars(plano, plano + n, d);
                benchmark::DoNotOptimize(std::llround(d * 10000));
                benchmark::DoNotOptimize(v);
            }
        });

    static const std::vector<double> doubles = [] {
        std::vector<double> out;
        for (int i = 0; i < 1000; ++i) out.push_back((i * 7919 % 100003) / 7.0 - 5000);
        return out;
    }();
    bench::pair(
        "CStr(double)", 2,
        [](benchmark::State& s) {
            size_t i = 0;
            for (auto _ : s) benchmark::DoNotOptimize(vb::CStr(vb::Variant(doubles[i++ % doubles.size()])));
        },
        [](benchmark::State& s) {
            size_t i = 0;
            for (auto _ : s) {
                char buf[32];
                int len = std::snprintf(buf, sizeof buf, "%.15g", doubles[i++ % doubles.size()]);
                benchmark::DoNotOptimize(std::string(buf, static_cast<size_t>(len)));
            }
        });
}

}  // namespace

ZEPRA_BENCH_MAIN(registerFigures)
