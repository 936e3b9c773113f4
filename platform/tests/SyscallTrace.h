#pragma once
// What strace saw of a program's file calls: whether a file published under a name was synced
// before its rename (or link) and its folder after.
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/TestDir.h"

namespace platform::testing {

// Runs the command line under strace, the file calls written to the log (the leak checker of a
// sanitizer build cannot work under a tracer and is switched off for the traced run).
inline int traceFileCalls(const std::string& command, const std::string& log) {
    return std::system(("ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -f -qq -o '" + log +
                        "' -e trace=openat,fsync,fdatasync,rename,renameat,renameat2,link " + command +
                        " >/dev/null 2>&1")
                           .c_str());
}

// The result of a traced call ("... = 3" gives 3), -1 when it failed or is not there.
inline long traceResult(const std::string& line) {
    const size_t eq = line.rfind(" = ");
    if (eq == std::string::npos) return -1;
    const std::string r = line.substr(eq + 3, line.find(' ', eq + 3) - eq - 3);
    return !r.empty() && r.find_first_not_of("0123456789") == std::string::npos ? std::stol(r) : -1;
}

// The first quoted text of a traced call from `after` on.
inline std::string traceQuoted(const std::string& line, size_t after = 0) {
    const size_t q = line.find('"', after);
    return q == std::string::npos ? std::string() : line.substr(q + 1, line.find('"', q + 1) - q - 1);
}

// True when the log shows, for the rename or link that put a file under `target`: a sync of the
// file given as its first name before it, and a sync of `folder` after it.
inline bool syncedAroundRename(const std::string& log, const std::string& target, const std::string& folder) {
    std::vector<std::string> lines;
    std::istringstream in(readFile(log));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    size_t at = lines.size();
    for (size_t i = 0; i < lines.size(); ++i)
        if ((lines[i].find("rename") != std::string::npos || lines[i].find("link(") != std::string::npos) &&
            lines[i].find(", \"" + target + "\"") != std::string::npos && traceResult(lines[i]) == 0)
            at = i;
    if (at == lines.size()) return false;
    const std::string from = traceQuoted(lines[at]);
    std::string dir = folder;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::map<long, std::string> fds;  // descriptor -> the path it was last opened on
    bool before = false, after = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (const size_t o = l.find("openat(AT_FDCWD, "); o != std::string::npos && traceResult(l) >= 0)
            fds[traceResult(l)] = traceQuoted(l, o);
        const size_t f = l.find("sync(");
        if (f != std::string::npos && traceResult(l) == 0) {
            const std::string& path = fds[std::stol(l.substr(f + 5))];
            if (i < at && path == from) before = true;
            if (i > at && path == dir) after = true;
        }
    }
    return before && after;
}

}  // namespace platform::testing
