#pragma once
// Registers a figure as two Google Benchmark cases run side by side: the suite's operation and
// its plain equivalent ("figure|suite", "figure|plain"), or a growth figure as the same
// operation on n and on 10n items ("figure|small", "figure|large") or on one whole of 10n items
// and on ten parts of n ("figure|whole", "figure|parts"). scripts/bench divides the
// two times and compares the ratio with the bound carried as a counter.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace bench {

using Body = std::function<void(benchmark::State&)>;

// A path of this process in the temporary folder (TMPDIR where it is set), for its scratch files.
inline std::string temporal(const std::string& nombre) {
    return (std::filesystem::temp_directory_path() / ("zepra-bench-" + std::to_string(::getpid()) + "-" + nombre))
        .string();
}

inline void side(const std::string& name, double bound, Body body) {
    benchmark::RegisterBenchmark(name.c_str(), [bound, body](benchmark::State& state) {
        body(state);
        state.counters["bound"] = bound;
    })->Unit(benchmark::kMicrosecond);
}

inline void pair(const std::string& figure, double bound, Body suite, Body plain) {
    side(figure + "|suite", bound, std::move(suite));
    side(figure + "|plain", bound, std::move(plain));
}

// A growth figure whose two sides hold and work on as many items: the body on one whole of 10n
// items ("figure|whole") and on ten parts of n items worked on in turn ("figure|parts"). The
// memory's caches then serve both sides alike, so a cost linear in the items gives a ratio of 1
// however much of the caches the machine's other work takes.
inline void split(const std::string& figure, double bound, std::function<void(benchmark::State&)> whole,
                  std::function<void(benchmark::State&)> parts) {
    side(figure + "|whole", bound, std::move(whole));
    side(figure + "|parts", bound, std::move(parts));
}

// The body is run once per iteration on n, then on 10n items.
inline void growth(const std::string& figure, double bound, long n, std::function<void(benchmark::State&, long)> body) {
    side(figure + "|small", bound, [=](benchmark::State& s) { body(s, n); });
    side(figure + "|large", bound, [=](benchmark::State& s) { body(s, n * 10); });
}

}  // namespace bench

// Each benchmark program registers its figures in a function run before the benchmarks.
#define ZEPRA_BENCH_MAIN(registerFigures)                                 \
    int main(int argc, char** argv) {                                     \
        registerFigures();                                                \
        benchmark::Initialize(&argc, argv);                               \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        benchmark::RunSpecifiedBenchmarks();                              \
        benchmark::Shutdown();                                            \
        return 0;                                                         \
    }
