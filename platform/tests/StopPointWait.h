#pragma once
// Tests' side of the stop-point seam (platform/StopPoint.h): the environment that makes a program
// stop at a moment, and the wait for it to have stopped there. The notice file stays once written,
// so the wait cannot miss the moment however loaded the machine is.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing {

// The variables that make a program stop itself (SIGSTOP) at the moment and write its process
// number into the notice file.
inline std::vector<std::string> stopAtEnvironment(const std::string& moment, const std::string& notice) {
    return {"ZEPRA_PARADA=" + moment, "ZEPRA_PARADA_ACCION=stop", "ZEPRA_PARADA_AVISO=" + notice};
}

// The same variables set in this process (a child the test forked), so that it stops itself there.
inline void stopAtInThisProcess(const std::string& moment, const std::string& notice) {
    for (const std::string& v : stopAtEnvironment(moment, notice)) {
        const size_t equals = v.find('=');
        ::setenv(v.substr(0, equals).c_str(), v.substr(equals + 1).c_str(), 1);
    }
}

// Whether the process is stopped (state T in /proc).
inline bool isStopped(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'T';
}

// Waits until a program stopped at its moment (its notice written and the process stopped) and
// gives its process number; 0 when the child the test started ended first or the time ran out.
// The child may be the stopped program itself or one that started it.
inline pid_t waitForStopPoint(const std::string& notice, pid_t child, int seconds = 120) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < limit) {
        std::ifstream in(notice);
        pid_t pid = 0;
        if (in >> pid && pid > 0 && isStopped(pid)) return pid;
        int status = 0;
        if (child > 0 && ::waitpid(child, &status, WNOHANG | WUNTRACED) == child && !WIFSTOPPED(status)) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
}

// Ends a stopped program as kill -9 would, and reaps it when it is the test's own child.
inline void killStopped(pid_t pid, pid_t child) {
    ::kill(pid, SIGKILL);
    if (pid == child) {
        int status = 0;
        ::waitpid(child, &status, 0);
    }
}

}  // namespace platform::testing
