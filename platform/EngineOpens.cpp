#include "platform/EngineOpens.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/OpenFolder.h"

namespace platform {

namespace {

using OpenCall = int (*)(const char*, int, int);
using LstatCall = int (*)(const char*, struct stat*);
OpenCall g_open = nullptr;
LstatCall g_lstat = nullptr;
thread_local ExpectedFile* t_expected = nullptr;

bool endsWith(const char* text, const char* suffix) {
    const size_t n = std::strlen(text), m = std::strlen(suffix);
    return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

}  // namespace

namespace {

// The engine makes its file names whole by following every link in them; a held folder's name is
// kept as it stands (the folder itself, not the link the system shows for its descriptor), so
// that what the engine opens beside a database there is found through the descriptor too.
int watchedLstat(const char* path, struct stat* st) {
    // "/proc/self" stays as written too, so that a held name keeps to no link at all.
    if (std::strcmp(path, "/proc/self") == 0) return ::stat(path, st);
    const char* rest = nullptr;
    const int folder = heldFolderOf(path, rest);
    if (folder < 0) return g_lstat(path, st);
    return *rest ? ::fstatat(folder, rest, st, AT_SYMLINK_NOFOLLOW) : ::fstat(folder, st);
}

// An entry of a held folder is opened relative to its descriptor, never following a link.
int openByName(const char* path, int flags, int mode) {
    const char* rest = nullptr;
    const int folder = heldFolderOf(path, rest);
    if (folder < 0 || !*rest) return g_open(path, flags, mode);
    return ::openat(folder, rest, flags | O_NOFOLLOW, mode);
}

}  // namespace

int watchedOpen(const char* path, int flags, int mode) {
    const bool log = endsWith(path, "-journal") || endsWith(path, "-wal") || endsWith(path, "-shm");
    const int fd = openByName(path, flags | O_NONBLOCK | (log ? O_NOFOLLOW : 0), mode);
    if (fd < 0) return fd;
    struct stat st {};
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || (log && !S_ISREG(st.st_mode)))
        error = ENXIO;
    if (error == 0 && t_expected && t_expected->m_name == path) {
        t_expected->m_seen = true;
        if (st.st_dev != t_expected->m_dev || st.st_ino != t_expected->m_ino) {
            t_expected->m_other = true;
            error = ESTALE;
        }
    }
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    if (!(flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

void guardEngineOpens() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall) return;
        g_open = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
        if (g_open) vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&watchedOpen));
        g_lstat = reinterpret_cast<LstatCall>(vfs->xGetSystemCall(vfs, "lstat"));
        if (g_lstat) vfs->xSetSystemCall(vfs, "lstat", reinterpret_cast<sqlite3_syscall_ptr>(&watchedLstat));
    });
}

ExpectedFile::ExpectedFile(std::string name, dev_t dev, ino_t ino)
    : m_name(std::move(name)), m_dev(dev), m_ino(ino), m_outer(t_expected) {
    t_expected = this;
}

ExpectedFile::~ExpectedFile() { t_expected = m_outer; }

}  // namespace platform
