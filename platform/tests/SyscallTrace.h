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
                        "' -e trace=openat,fsync,fdatasync,rename,renameat,renameat2,link,linkat " + command +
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

// The descriptor a traced call takes first ("renameat(4, ..." gives 4), -1 for AT_FDCWD.
inline long traceFirstFd(const std::string& line) {
    const size_t p = line.find('(');
    if (p == std::string::npos) return -1;
    const std::string n = line.substr(p + 1, line.find(',', p) - p - 1);
    return !n.empty() && n.find_first_not_of("0123456789") == std::string::npos ? std::stol(n) : -1;
}

// The path a name of a traced call stands for: the name itself, or, given relative to a
// descriptor of a folder opened by path, that folder's path and the name.
inline std::string traceResolved(const std::map<long, std::string>& fds, long fd, const std::string& name) {
    if (fd < 0 || name.starts_with("/")) return name;
    const auto it = fds.find(fd);
    return it == fds.end() ? name : it->second + "/" + name;
}

// True when the log shows, for the rename or link that put a file under `target`: a sync of the
// file given as its first name (or of the nameless file later linked under it) before it, and a
// sync of `folder` after it.
inline bool syncedAroundRename(const std::string& log, const std::string& target, const std::string& folder) {
    std::vector<std::string> lines;
    std::istringstream in(readFile(log));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // Descriptors by the path they were opened on, as of each line; nameless files by the path
    // they were linked under.
    std::vector<std::map<long, std::string>> fdsAt(lines.size());
    std::map<long, std::string> fds, linkedAs;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (const size_t o = l.find("openat(AT_FDCWD, "); o != std::string::npos && traceResult(l) >= 0)
            fds[traceResult(l)] = traceQuoted(l, o);
        if (const size_t o = l.find("linkat(AT_FDCWD, \"/proc/self/fd/");
            o != std::string::npos && traceResult(l) == 0) {
            const long file = std::atol(l.c_str() + o + 32);
            const size_t second = l.find(", ", l.find('"', o + 18));
            const long dirFd = std::atol(l.c_str() + second + 2);
            linkedAs[file] = traceResolved(fds, dirFd, traceQuoted(l, second));
        }
        fdsAt[i] = fds;
    }
    size_t at = lines.size();
    std::string from;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (traceResult(l) != 0) continue;
        if (l.find("rename") == std::string::npos && l.find("link(") == std::string::npos) continue;
        const long first = traceFirstFd(l);
        const std::string a = traceQuoted(l), fromHere = traceResolved(fdsAt[i], first, a);
        const size_t afterA = l.find('"', l.find('"') + 1) + 1;
        const size_t comma = l.find(", ", afterA);
        const long second = comma == std::string::npos ? -1 : std::atol(l.c_str() + comma + 2);
        const std::string b = traceQuoted(l, afterA);
        const std::string to = first < 0 ? b : traceResolved(fdsAt[i], second, b);
        if (to == target) at = i, from = fromHere;
    }
    if (at == lines.size()) return false;
    std::string dir = folder;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    bool before = false, after = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const size_t f = l.find("sync(");
        if (f != std::string::npos && traceResult(l) == 0) {
            const long fd = std::stol(l.substr(f + 5));
            const auto it = fdsAt[i].find(fd);
            const std::string path = it == fdsAt[i].end() ? std::string() : it->second;
            const auto named = linkedAs.find(fd);
            if (i < at && (path == from || (named != linkedAs.end() && named->second == from))) before = true;
            if (i > at && path == dir) after = true;
        }
    }
    return before && after;
}

}  // namespace platform::testing
