#include "platform/TempFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/WorkFolder.h"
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
    const std::string dir = nativePath(folder);
    if (!isFolder(dir.empty() ? "." : dir)) vb::raise(vb::errPathNotFound);
    // A folder of this run's own work folder is private already. Elsewhere the file goes into
    // this run's work folder there, reached by its held name: in a folder others may write, a
    // colleague may rename the work folder and put a link at its name.
    const std::string base = (isInRunFolder(dir)  ? (dir.back() == '/' ? dir : dir + "/")
                              : isTempFolder(dir) ? runFolderPath()
                                                  : runFolderIn(dir.empty() ? "." : dir).heldName("")) +
                             vb::Left(prefix, 3);
    if (unique != 0) return nameFor(base, unique);
    // Twelve unpredictable digits: no one can foresee the next name.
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
    std::string dir = isTempFolder(folder) ? runFolderPath() : nativePath(folder);
    if (dir.empty()) dir = ".";
    if (dir.back() != '/') dir += '/';
    std::string tmpl = dir + prefix + "XXXXXX";
    if (::mkdtemp(tmpl.data()) == nullptr) raiseFromErrno(errno);
    return tmpl;
}

}  // namespace platform
