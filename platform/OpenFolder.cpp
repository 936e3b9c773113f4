/*
 * Opens the folder that holds a file once, then reaches its entries relative to that descriptor.
 * holding() splits the path and leaves either an open descriptor or the errno of the failure,
 * which stat() and open() later report. The object owns the descriptor and a move hands it over.
 * heldFolderOf recognises names built by name(), so holding() can start from a folder already
 * held, and the fault functions judge what a stat call returned.
 */
#include "platform/OpenFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/SharedFolder.h"
#include "platform/Texts.h"

namespace platform {

OpenFolder OpenFolder::holding(const std::string& path) {
    OpenFolder f;
    // A final "/" names the entry before it.
    std::string p = nativePath(path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    const size_t slash = p.rfind('/');
    f.m_name = slash == std::string::npos ? p : p.substr(slash + 1);
    // "a/b/" gives folder "a" and name "b"; "b" alone gives "."; "/b" gives "/".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
    // A folder through a held descriptor stays so, by the name the engine keeps for it.
    const char* rest = nullptr;
    if (const int held = heldFolderOf(folder.c_str(), rest); held >= 0) {
        // This path goes through the caller's descriptor, not m_fd, so it works only while that
        // one stays open.
        f.m_path = "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(held) + (*rest ? "/" : "") + rest;
        // With nothing after the number, "." opens the same folder again, so this object closes a
        // descriptor of its own.
        f.m_fd = ::openat(held, *rest ? rest : ".", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (f.m_fd < 0) f.m_errno = errno;
        return f;
    }
    char resolved[PATH_MAX];
    if (!::realpath(folder.c_str(), resolved)) {
        f.m_errno = errno;
        return f;
    }
    f.m_path = resolved;
    if (f.m_path.size() > 1 && f.m_path.back() == '/') f.m_path.pop_back();
    f.m_fd = ::open(resolved, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (f.m_fd < 0) f.m_errno = errno;
    return f;
}

OpenFolder::~OpenFolder() {
    if (m_fd >= 0) ::close(m_fd);
}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : m_fd(other.m_fd), m_errno(other.m_errno), m_path(std::move(other.m_path)), m_name(std::move(other.m_name)) {
    // Without this both objects would close the same descriptor.
    other.m_fd = -1;
}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = other.m_fd;
        m_errno = other.m_errno;
        m_path = std::move(other.m_path);
        m_name = std::move(other.m_name);
        other.m_fd = -1;
    }
    return *this;
}

bool OpenFolder::stat(const std::string& entry, struct stat& st) const {
    if (m_fd < 0) {
        // EBADF answers for an object that never tried to open a folder and so has no error kept.
        errno = m_errno ? m_errno : EBADF;
        return false;
    }
    return ::fstatat(m_fd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

int OpenFolder::open(const std::string& entry, int flags, mode_t mode) const {
    if (m_fd < 0) {
        errno = m_errno ? m_errno : EBADF;
        return -1;
    }
    const int fd = ::openat(m_fd, entry.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    // A plain file never waits; the flag is taken back unless the caller asked for it.
    if (!(flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::string OpenFolder::name(const std::string& entry) const {
    // The name works only in this process and while this object keeps the folder open.
    return "/proc/self/fd/" + std::to_string(m_fd) + "/" + entry;
}

int heldFolderOf(const char* path, const char*& rest) {
    // "/proc/self/fd/N" or, as the engine writes it once it has resolved "self", "/proc/<pid>/fd/N".
    constexpr const char* kProc = "/proc/";
    if (std::strncmp(path, kProc, std::strlen(kProc)) != 0) return -1;
    const char* p = path + std::strlen(kProc);
    const std::string self = "self/fd/", pid = std::to_string(::getpid()) + "/fd/";
    if (std::strncmp(p, self.c_str(), self.size()) == 0)
        p += self.size();
    else if (std::strncmp(p, pid.c_str(), pid.size()) == 0)
        p += pid.size();
    else
        return -1;
    int fd = 0;
    const char* digits = p;
    // The bound keeps fd from overflowing: "12345678" stops at 1234567 with the 8 unread, and the
    // next test refuses it.
    for (; *p >= '0' && *p <= '9' && fd < 1000000; ++p) fd = fd * 10 + (*p - '0');
    if (p == digits || (*p != '\0' && *p != '/')) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
    while (*p == '/') ++p;
    // Points into the caller's string, past the slashes: "/proc/self/fd/7//a/b" leaves "a/b". When
    // -1 is returned, rest is not set.
    rest = p;
    return fd;
}

// The stat data must come from a call that does not follow links, as OpenFolder::stat does, or the
// first test can never match.
std::string fileFaults(const struct stat& st, bool owned) {
    if (S_ISLNK(st.st_mode)) return text(Txt::FicheroEsEnlace);
    if (!S_ISREG(st.st_mode)) return text(Txt::FicheroNoNormal);
    if (st.st_nlink != 1) return text(Txt::FicheroConEnlacesDuros);
    if (owned && st.st_uid != ::geteuid()) return text(Txt::FicheroDeOtroUsuario);
    return {};
}

std::string databaseFileFaults(const struct stat& st, const std::string& path) {
    // Outside a shared folder the link count is not looked at; in either case the owner is not.
    if (S_ISREG(st.st_mode) && !inSharedFolder(path)) return {};
    return fileFaults(st, false);
}

}  // namespace platform
