#include "platform/TempFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/Clock.h"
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
    // Twelve unpredictable digits: another user of a shared temporary folder can neither guess
    // the next name nor use every name up.
    for (int i = 0; i < 100; ++i) {
        std::string name = base + unpredictableHex(6) + ".TMP";
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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

void removeLeftovers(const std::string& folder, const std::vector<std::string>& patterns, int minAgeSeconds) {
    const std::string dir = nativePath(folder);
    if (dir.empty() || !isFolder(dir)) return;
    const std::time_t limite = std::time(nullptr) - minAgeSeconds;
    for (EntryKind kind : {EntryKind::Files, EntryKind::Folders}) {
        for (const std::string& pattern : patterns) {
            std::vector<std::string> names;
            try {
                names = listFolder(dir, pattern, kind, true);
            } catch (const std::exception&) { continue; }
            for (const std::string& name : names) {
                const std::string path = dir + (dir.back() == '/' ? "" : "/") + name;
                struct stat st {};
                if (::lstat(path.c_str(), &st) != 0 || (minAgeSeconds > 0 && st.st_mtime > limite)) continue;
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
            }
        }
    }
}

}  // namespace platform
