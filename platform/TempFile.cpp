#include "platform/TempFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "platform/Files.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace platform {

namespace {

std::string nameFor(const std::string& base, unsigned number) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", number & 0xFFFFu);
    return base + hex + ".TMP";
}

}  // namespace

std::string makeTempFile(const std::string& folder, const std::string& prefix, unsigned unique) {
    std::string dir = nativePath(folder);
    if (!dir.empty() && dir.back() != '/') dir += '/';
    std::string base = dir + vb::Left(prefix, 3);
    if (unique != 0) return nameFor(base, unique);
    if (!isFolder(dir.empty() ? "." : dir)) vb::raise(vb::errPathNotFound);
    // Start from a number that differs between processes and calls, then walk every number once.
    auto seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                (static_cast<unsigned>(::getpid()) << 7);
    for (unsigned i = 0; i < 0x10000u; ++i) {
        unsigned number = (seed + i) & 0xFFFFu;
        if (number == 0) continue;
        std::string name = nameFor(base, number);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST) raiseFromErrno(errno);
    }
    vb::raise(80, "File already exists");
}

std::string makeTempFolder(const std::string& folder, const std::string& prefix) {
    std::string dir = nativePath(folder);
    if (dir.empty()) dir = ".";
    if (dir.back() != '/') dir += '/';
    std::string tmpl = dir + prefix + "XXXXXX";
    if (::mkdtemp(tmpl.data()) == nullptr) raiseFromErrno(errno);
    return tmpl;
}

}  // namespace platform
