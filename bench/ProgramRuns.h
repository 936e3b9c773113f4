#pragma once
// Figures of whole programs: a program run as a child process, its processor time (its own and
// that of the children it waited for) and wall time read from the kernel, the best of a few
// runs kept, and one line printed per figure in the layout of scripts/bench.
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
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

struct Run {
    double cpuMs = 0;   // user and system time of the child and its waited-for children
    double wallMs = 0;  // from start to end
    long peakKb = 0;    // the child's peak resident set
    int status = -1;    // exit status; -1 when it did not exit normally
    bool idle = false;  // still running when it went idle: measured up to then, then ended
};

// The processor time so far of a running process and of the children it waited for, from
// /proc (in clock ticks); -1 when it cannot be read.
inline long processTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string f;
    long ticks = 0;
    for (int i = 3; i <= 17 && fields >> f; ++i)
        if (i >= 14) ticks += std::atol(f.c_str());  // utime, stime, cutime, cstime
    return ticks;
}

// Runs argv[0] with the arguments in folder cwd, with the variables of env ("NAME=value") set.
// With idleMs, a program that stays running without using the processor for that long (a
// window waiting for its user) is measured up to its last work and then ended by SIGTERM.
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
    long lastTicks = -1;
    auto lastWork = start;
    while (idleMs > 0) {
        if (::wait4(pid, &status, WNOHANG, &use) == pid) break;
        auto now = std::chrono::steady_clock::now();
        long ticks = processTicks(pid);
        if (ticks != lastTicks) {
            lastTicks = ticks;
            lastWork = now;
        } else if (since(now) - since(lastWork) > idleMs) {
            r.idle = true;
            ::kill(pid, SIGTERM);
            break;
        }
        ::usleep(2000);
    }
    if (idleMs <= 0 || r.idle) ::wait4(pid, &status, 0, &use);
    if (r.idle) status = 0;  // ended here, not by itself
    r.wallMs = since(r.idle ? lastWork : std::chrono::steady_clock::now());
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    r.cpuMs = r.idle ? lastTicks * 1000.0 / ::sysconf(_SC_CLK_TCK) : ms(use.ru_utime) + ms(use.ru_stime);
    r.peakKb = use.ru_maxrss;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The run of least processor time of n; prepare() runs before each (outside the measure).
template <typename Prepare, typename Body>
Run bestOf(int n, Prepare prepare, Body body) {
    Run best;
    for (int i = 0; i < n; ++i) {
        prepare();
        Run r = body();
        if (r.status != 0) return r;
        if (i == 0 || r.cpuMs < best.cpuMs) best = r;
    }
    return best;
}

// The median of n runs, of processor and of wall time apart; prepare() runs before each (outside
// the measure).
template <typename Prepare, typename Body>
Run medianOf(int n, Prepare prepare, Body body) {
    std::vector<Run> runs;
    for (int i = 0; i < n; ++i) {
        prepare();
        runs.push_back(body());
        if (runs.back().status != 0) return runs.back();
    }
    auto median = [&](double Run::*field) {
        std::vector<double> v;
        for (const Run& r : runs) v.push_back(r.*field);
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    Run r = runs.front();
    r.cpuMs = median(&Run::cpuMs);
    r.wallMs = median(&Run::wallMs);
    return r;
}

// One figure's line: the suite's and the plain side's value, the ratio and its bound (0: none).
// Answers whether the ratio keeps within the bound.
inline bool printFigure(const std::string& figure, double suite, double plain, double bound, const char* unit = "ms",
                        const char* labels[2] = nullptr) {
    static const char* standard[2] = {"suite", "plain"};
    if (!labels) labels = standard;
    // A plain side of no time (a difference of two runs lost in their noise) gives no ratio: the
    // figure is then not met rather than met.
    double ratio = plain > 0 ? suite / plain : 0;
    bool ok = bound <= 0 || (plain > 0 && ratio <= bound);
    std::string goal = bound > 0 ? "(at most " +
                                       [&] {
                                           std::ostringstream s;
                                           s << bound;
                                           return s.str();
                                       }() +
                                       ")  " +
                                       (ok          ? "ok"
                                        : plain > 0 ? "OVER"
                                                    : "UNMEASURED")
                                 : std::string("(no goal)");
    std::printf("%-45s %s %12.3f %s  %s %12.3f %s  ratio %6.2f %s\n", figure.c_str(), labels[0], suite, unit, labels[1],
                plain, unit, ratio, goal.c_str());
    std::fflush(stdout);
    return ok;
}

// A throw-away folder under the system's temporary folder, removed at the end (kept when
// ZEPRA_BENCH_KEEP is set, to profile a run again by hand).
class Scratch {
public:
    explicit Scratch(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~Scratch() {
        if (std::getenv("ZEPRA_BENCH_KEEP")) return;
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string operator/(const std::string& rel) const { return (m_path / rel).string(); }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace bench
