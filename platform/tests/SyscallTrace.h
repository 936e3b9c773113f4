#pragma once
// What strace saw of a program's file calls: whether a file published under a name was synced
// before its rename (or link) and its folder after.
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/TestDir.h"

namespace platform::testing {

// Runs the command line under strace, the file calls written to the log.
inline int traceFileCalls(const std::string& command, const std::string& log) {
    return std::system(("strace -f -qq -o '" + log + "' -e trace=openat,fsync,fdatasync,rename,renameat,renameat2,link " +
                        command + " >/dev/null 2>&1")
                           .c_str());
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
            lines[i].find(", \"" + target + "\"") != std::string::npos && std::regex_search(lines[i], std::regex(R"(\)\s*= 0)")))
            at = i;
    if (at == lines.size()) return false;
    const size_t q = lines[at].find('"');
    const std::string from = lines[at].substr(q + 1, lines[at].find('"', q + 1) - q - 1);
    const std::regex open(R"re(openat\(AT_FDCWD, "([^"]*)",[^)]*\)\s*= (\d+))re"), sync(R"(f(data)?sync\((\d+)\)\s*= 0)");
    std::map<std::string, std::string> fds;
    bool before = false, after = false;
    std::string dir = folder;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        if (std::regex_search(lines[i], m, open)) fds[m[2]] = m[1];
        if (std::regex_search(lines[i], m, sync)) {
            const std::string& path = fds[m[2]];
            if (i < at && path == from) before = true;
            if (i > at && path == dir) after = true;
        }
    }
    return before && after;
}

}  // namespace platform::testing
