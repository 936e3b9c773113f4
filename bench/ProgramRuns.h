#pragma once
// Figures of whole programs: a program run as a child process, its processor time (its own and
// that of the children it waited for, from the kernel's accounting at its end) and wall time,
// the two sides of a figure run in turn several times, and one line printed per figure with
// the medians, the ratio pair by pair and its spread, in the layout of scripts/bench.
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

// Counted runs of each side of a whole-program figure, after one run of each not counted.
constexpr int kRuns = 7;

struct Run {
    double cpuMs = 0;   // user and system time of the child and its waited-for children
    double wallMs = 0;  // from start to end (to its last work when it went idle)
    long peakKb = 0;    // the child's peak resident set
    int status = -1;    // exit status; -1 when it did not exit normally
    bool idle = false;  // still running when it went idle: measured up to then, then ended
};

// The processor time so far of a running process in nanoseconds: the scheduler's time of each of
// its threads, and the time of the children it has waited for (in clock ticks, which change only
// when a child ends); -1 once it cannot be read.
inline double processNs(pid_t pid) {
    const std::string base = "/proc/" + std::to_string(pid);
    DIR* tasks = ::opendir((base + "/task").c_str());
    if (!tasks) return -1;
    double ns = 0;
    while (dirent* e = ::readdir(tasks)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream in(base + "/task/" + e->d_name + "/schedstat");
        double onCpu = 0;
        if (in >> onCpu) ns += onCpu;
    }
    ::closedir(tasks);
    std::ifstream in(base + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string f;
    long ticks = 0;
    for (int i = 3; i <= 17 && fields >> f; ++i)
        if (i >= 16) ticks += std::atol(f.c_str());  // cutime, cstime
    return ns + ticks * 1e9 / ::sysconf(_SC_CLK_TCK);
}

// Runs argv[0] with the arguments in folder cwd, with the variables of env ("NAME=value") set.
// With idleMs, a program that stays running without working for that long (a window waiting for
// its user) is measured up to its last work and then killed; its processor time is the kernel's
// count at its end, as for a program that ends by itself. It is working while it used at least
// a twentieth of a processor over the last 10 ms.
inline Run runProgram(const std::vector<std::string>& argv, const std::string& cwd = "",
                      const std::vector<std::string>& env = {}, double idleMs = 0) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
        if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(127);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage use {};
    Run r;
    auto since = [&](std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double, std::milli>(t - start).count();
    };
    struct Sample {
        double atMs, ns;
    };
    std::vector<Sample> recent;
    double lastWorkMs = 0;
    bool ended = false;
    while (idleMs > 0) {
        if (::wait4(pid, &status, WNOHANG, &use) == pid) {
            ended = true;
            break;
        }
        const double now = since(std::chrono::steady_clock::now()), ns = processNs(pid);
        if (ns >= 0) {
            recent.push_back({now, ns});
            while (recent.size() > 2 && recent[1].atMs <= now - 10) recent.erase(recent.begin());
            if (recent.size() < 2 || ns - recent.front().ns >= 0.05e6 * (now - recent.front().atMs)) lastWorkMs = now;
        }
        if (now - lastWorkMs > idleMs) {
            r.idle = true;
            ::kill(pid, SIGKILL);
            break;
        }
        ::usleep(1000);
    }
    if (!ended) ::wait4(pid, &status, 0, &use);
    r.wallMs = r.idle ? lastWorkMs : since(std::chrono::steady_clock::now());
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    r.cpuMs = ms(use.ru_utime) + ms(use.ru_stime);
    r.peakKb = use.ru_maxrss;
    r.status = r.idle ? 0 : WIFEXITED(status) ? WEXITSTATUS(status) : -1;  // an idle one was ended here
    return r;
}

// The two sides of a figure run in turn, each pair starting with the other side than the pair
// before (A B, B A, A B ...), so that neither side always runs on what the other left in the
// caches, after one run of each not counted; prepare() runs before each run (outside the
// measure). Stops at the first run that fails.
struct Pair {
    std::vector<Run> a, b;
    int status = 0;  // the exit status of the first failed run, 0 when all ended well
};

template <typename Prepare, typename BodyA, typename BodyB>
Pair interleaved(int n, Prepare prepare, BodyA a, BodyB b) {
    Pair p;
    for (int i = 0; i <= n; ++i) {
        Run ra, rb;
        if (i % 2 == 0) {
            prepare();
            ra = a();
            prepare();
            rb = b();
        } else {
            prepare();
            rb = b();
            prepare();
            ra = a();
        }
        if (ra.status != 0 || rb.status != 0) {
            p.status = ra.status != 0 ? ra.status : rb.status;
            return p;
        }
        if (i == 0) continue;
        p.a.push_back(ra);
        p.b.push_back(rb);
    }
    return p;
}

inline std::vector<double> values(const std::vector<Run>& runs, double Run::*field) {
    std::vector<double> v;
    for (const Run& r : runs) v.push_back(r.*field);
    return v;
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// One figure's line: the median of each side, the median of the ratios pair by pair with their
// smallest and largest and how many pairs, and the bound (0: none). Answers whether the median
// ratio keeps within the bound. Pairs whose plain side took no time give no ratio; with fewer than
// half of the pairs left the figure is not measured.
inline bool printFigure(const std::string& figure, const std::vector<double>& suite, const std::vector<double>& plain,
                        double bound, const char* unit = "ms", const char* labels[2] = nullptr) {
    static const char* standard[2] = {"suite", "plain"};
    if (!labels) labels = standard;
    // A plain side of no time (a difference of two runs lost in their noise) gives no ratio: the
    // figure is then not met rather than met.
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(suite.size(), plain.size()); ++i)
        if (plain[i] > 0) ratios.push_back(suite[i] / plain[i]);
    const double ratio = !ratios.empty() && 2 * ratios.size() >= suite.size() ? median(ratios) : 0;
    const bool measured = ratio > 0 || (!suite.empty() && median(suite) == 0);
    const bool ok = bound <= 0 || (measured && ratio <= bound);
    std::ostringstream goal;
    if (bound > 0)
        goal << "(at most " << bound << ")  " << (ok ? "ok" : measured ? "OVER" : "UNMEASURED");
    else
        goal << "(no goal)";
    double low = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
    double high = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
    std::printf("%-45s %s %12.3f %s  %s %12.3f %s  ratio %6.2f [%.2f-%.2f, %zu pairs] %s\n", figure.c_str(), labels[0],
                median(suite), unit, labels[1], median(plain), unit, ratio, low, high, suite.size(),
                goal.str().c_str());
    std::fflush(stdout);
    return ok;
}

// The machine the figures were taken on: its processors and load.
inline void printMachine() {
    double load[3] = {0, 0, 0};
    ::getloadavg(load, 3);
    std::printf(
        "# %ld processors, load %.2f %.2f %.2f; each figure the median of the ratios of %d pairs of runs, "
        "one of each side in turn, each pair's first side the other than the pair before's\n",
        ::sysconf(_SC_NPROCESSORS_ONLN), load[0], load[1], load[2], kRuns);
    std::fflush(stdout);
}

// A throw-away folder under the system's temporary folder, removed at the end (kept when
// ZEPRA_BENCH_KEEP is set, to profile a run again by hand).
class Scratch {
public:
    // A folder of its own (mkdtemp), so nothing of anyone else's is ever removed with it. While it
    // lives, programs started without a runtime folder get one inside it: Qt would otherwise make
    // one in the temporary folder and leave it there.
    explicit Scratch(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed: " + pattern);
        m_path = pattern;
        if (!std::getenv("XDG_RUNTIME_DIR")) {
            std::filesystem::path runtime = m_path / "runtime";
            std::filesystem::create_directory(runtime);
            std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            m_ownsRuntime = true;
        }
    }
    ~Scratch() {
        if (m_ownsRuntime) ::unsetenv("XDG_RUNTIME_DIR");
        if (std::getenv("ZEPRA_BENCH_KEEP")) return;
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string operator/(const std::string& rel) const { return (m_path / rel).string(); }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
    bool m_ownsRuntime = false;
};

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace bench
