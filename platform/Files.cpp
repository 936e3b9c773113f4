#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <grp.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/FailureCause.h"
#include "platform/Folders.h"
#include "platform/OpenFolder.h"
#include "platform/SharedFolder.h"
#include "platform/StopPoint.h"
#include "platform/Texts.h"
#include "platform/WorkFolder.h"
#include "runtime/Error.h"

namespace platform {

namespace {

// A file descriptor closed on every path out.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

bool writeAll(int fd, const char* p, size_t left) {
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Reads what remains of in and hands it to put piece by piece; false (errno set) on a failure.
template <class Put>
bool copyAll(int in, Put&& put, uint64_t limit = UINT64_MAX) {
    char buf[65536];
    while (limit > 0) {
        ssize_t n = ::read(in, buf, static_cast<size_t>(std::min<uint64_t>(sizeof buf, limit)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!put(buf, static_cast<size_t>(n))) return false;
        limit -= static_cast<uint64_t>(n);
    }
    return true;
}

}  // namespace

int syncFolderOf(const std::string& path) {
    const std::string p = nativePath(path);
    const size_t slash = p.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
    Fd d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.fd < 0) return errno;
    return ::fsync(d.fd) == 0 || errno == EINVAL ? 0 : errno;
}

void renameSynced(const std::string& from, const std::string& to) {
    const std::string src = nativePath(from), dst = nativePath(to);
    {
        Fd f(::open(src.c_str(), O_RDONLY | O_CLOEXEC));
        if (f.fd < 0) raiseFromErrno(errno);
        if (::fsync(f.fd) != 0) raiseFromErrno(errno);
    }
    if (::rename(src.c_str(), dst.c_str()) != 0) raiseFromErrno(errno);
    if (int e = syncFolderOf(dst)) raiseFromErrno(e);
}

namespace {

std::string folderPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// What a file system that holds no modes or owners answers to a change of them.
bool keepsNoModes(int errnum) { return errnum == ENOSYS || errnum == EPERM || errnum == EOPNOTSUPP; }

std::string namePart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

WholeFileWriter::WholeFileWriter(const std::string& target, Durability durability)
    : m_target(nativePath(target)), m_synced(durability == Durability::Synced && !isInTempFolder(m_target)) {
    // A file of the temporary folder is written whole all the same, but never waited for.
    m_dirFd = ::open(folderPart(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_dirFd < 0) {
        m_error = errno;
        return;
    }
    // Nameless while it is written: a run cut short leaves nothing behind. Where the file system
    // cannot make such a file, it is made new under the one name a sweep knows as its own.
    struct stat dir {};
    if (::fstat(m_dirFd, &dir) == 0) m_dirDev = dir.st_dev, m_dirIno = dir.st_ino;
    m_fd = ::openat(m_dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    for (int i = 0; m_fd < 0 && i < 100; ++i) {
        m_tmp = besideName();
        m_fd = ::openat(m_dirFd, m_tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0 && errno != EEXIST) break;
    }
    if (m_fd < 0) {
        // The folder is open, so a missing entry means a folder that takes no files (/proc).
        m_error = errno == ENOENT ? EOPNOTSUPP : errno;
        m_tmp.clear();
        return;
    }
    // The new file keeps the old one's permissions, or a new file's when there is none; never
    // what the mask withholds.
    struct stat st {};
    const mode_t mask = creationMaskFor(m_target);
    const bool old = ::fstatat(m_dirFd, namePart(m_target).c_str(), &st, 0) == 0 && S_ISREG(st.st_mode);
    const mode_t mode = (old ? st.st_mode & 07777 : 0666) & ~mask;
    // A file system that keeps no modes (a vfat stick) refuses the change: the file is written all
    // the same, with what that file system gives every file.
    if (::fchmod(m_fd, mode) != 0 && !keepsNoModes(errno)) m_error = errno;
    struct stat mine {};
    if (::fstat(m_fd, &mine) == 0) m_dev = mine.st_dev, m_ino = mine.st_ino;
}

bool WholeFileWriter::isOurs(const std::string& name) {
    struct stat st {};
    return ::fstatat(folder(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
           st.st_dev == m_dev && st.st_ino == m_ino;
}

WholeFileWriter::~WholeFileWriter() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_tmp.empty() && folder() >= 0) ::unlinkat(m_dirFd, m_tmp.c_str(), 0);
    if (m_dirFd >= 0) ::close(m_dirFd);
}

bool WholeFileWriter::write(const char* data, size_t size) {
    if (m_error != 0 || m_fd < 0) return false;
    errno = 0;
    if (!writeAll(m_fd, data, size)) m_error = writeFailure(m_target, errno ? errno : EIO);
    return m_error == 0;
}

bool WholeFileWriter::close() {
    if (m_fd < 0) return m_error == 0 && !m_tmp.empty();
    if (m_synced && m_error == 0 && ::fsync(m_fd) != 0) m_error = errno;
    // A nameless file gets its name beside the target now, the name commit() renames.
    if (m_error == 0 && m_tmp.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        for (int i = 0; m_tmp.empty() && i < 100; ++i) {
            const std::string name = besideName();
            if (::linkat(AT_FDCWD, self.c_str(), m_dirFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                m_tmp = name;
            else if (errno != EEXIST)
                m_error = errno;
            if (m_error != 0) break;
        }
        if (m_tmp.empty() && m_error == 0) m_error = EEXIST;
    }
    if (::close(m_fd) != 0 && m_error == 0) m_error = errno;
    m_fd = -1;
    // A caller that writes many files at once holds no descriptor for each.
    ::close(m_dirFd);
    m_dirFd = -1;
    if (m_error == 0) stopPoint("whole-file-named");
    return m_error == 0;
}

int WholeFileWriter::readBack() {
    if (m_fd >= 0 && m_error == 0) {
        if (::fdatasync(m_fd) != 0 && errno != EINVAL)
            m_error = errno;
        else
            ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_DONTNEED);
    }
    if (!close()) return -1;
    if (folder() < 0) {
        m_error = errno;
        return -1;
    }
    // Opened by the name it was given, and taken only when it is still the file written.
    const int fd = ::openat(m_dirFd, m_tmp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_dev != m_dev || st.st_ino != m_ino) {
        m_error = fd < 0 ? errno : EEXIST;
        if (fd >= 0) ::close(fd);
        return -1;
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    return fd;
}

int WholeFileWriter::folder() {
    if (m_dirFd >= 0) return m_dirFd;
    // Opened again by name, the folder must be the one the file was made in: in a folder others
    // may write, someone may have renamed it and put another at its name meanwhile.
    m_dirFd = ::open(folderPart(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (m_dirFd >= 0 && (::fstat(m_dirFd, &st) != 0 || st.st_dev != m_dirDev || st.st_ino != m_dirIno)) {
        ::close(m_dirFd);
        m_dirFd = -1;
        errno = ENOENT;
    }
    return m_dirFd;
}

bool WholeFileWriter::commitOverRemoved() {
    if (!close()) return false;
    if (::unlinkat(folder(), namePart(m_target).c_str(), 0) != 0 && errno != ENOENT) {
        m_error = errno;
        return false;
    }
    return commit();
}

bool WholeFileWriter::commit() {
    if (!close()) return false;
    // The data was synced by close(); the folder is synced once the new name is in it. In a folder
    // others may write, the name may have been given to another file meanwhile: that one is
    // never put in the target's place.
    const std::string name = namePart(m_target);
    if (folder() < 0) {
        m_error = errno;
        return false;
    }
    if (!isOurs(m_tmp)) {
        m_tmp.clear();
        m_error = EEXIST;
        return false;
    }
    if (::renameat(folder(), m_tmp.c_str(), m_dirFd, name.c_str()) != 0) {
        m_error = errno;
        return false;
    }
    m_tmp.clear();
    if (!isOurs(name)) m_error = EEXIST;
    if (m_synced && ::fsync(m_dirFd) != 0 && errno != EINVAL) m_error = errno;
    return m_error == 0;
}

int writeFailure(const std::string& path, int errnum) {
    if (errnum != EPERM && errnum != EACCES && errnum != EIO && errnum != EFBIG) return errnum;
    struct statvfs vfs {};
    const bool full = ::statvfs(folderPart(nativePath(path)).c_str(), &vfs) == 0 &&
                      static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize < 64 * 1024;
    return full ? ENOSPC : errnum;
}

unsigned fileCreationMask() {
    // Read by setting it: put back at once.
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}

void applyCreationMask(const std::string& path) {
    struct stat st {};
    const std::string p = nativePath(path);
    if (p.empty() || ::lstat(p.c_str(), &st) != 0 || S_ISLNK(st.st_mode) || st.st_uid != ::geteuid()) return;
    const mode_t mode = st.st_mode & 07777;
    const mode_t mask = creationMaskFor(p);
    if ((mode & mask) != 0) ::chmod(p.c_str(), mode & ~mask);
}

void applyCreationMaskToFolder(const std::string& folder) {
    if (!isFolder(folder)) return;
    applyCreationMask(folder);
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(nativePath(folder), ec)) applyCreationMask(e.path());
}

long errorNumberFromErrno(int errnum) {
    switch (errnum) {
    case ENOENT: return vb::errFileNotFound;
    case ENOTDIR: return vb::errPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return vb::errPermissionDenied;
    case EEXIST: return vb::errFileExists;
    case ENOSPC: return vb::errDiskFull;
    case ENAMETOOLONG: return vb::errBadFileName;
    default: return vb::errPathFileAccess;
    }
}

void raiseFromErrno(int errnum) { vb::raise(errorNumberFromErrno(errnum), describeErrno(errnum)); }

std::string nativePath(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

bool pathExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(nativePath(path).c_str(), &st) == 0;
}

bool syncFile(const std::string& path) {
    int fd = ::open(nativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool isFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(nativePath(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(nativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

uint64_t fileLength(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(nativePath(path).c_str(), &st) != 0) raiseFromErrno(ENOENT);
    if (S_ISDIR(st.st_mode)) raiseFromErrno(ENOENT);
    return static_cast<uint64_t>(st.st_size);
}

std::string shortPath(const std::string& path) { return pathExists(path) ? path : std::string(); }

std::string currentFolder() {
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

int tryRemoveFile(const std::string& path, ReadOnly readOnly) {
    std::string p = nativePath(path);
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return ENOENT;
    // A read-only file is protected, as on the old platform, unless the caller lifts that.
    if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) {
        if (readOnly == ReadOnly::Refuse) return EACCES;
        if (::chmod(p.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0) return errno;
    }
    return ::unlink(p.c_str()) == 0 ? 0 : errno;
}

void removeFile(const std::string& path, ReadOnly readOnly) {
    if (int e = tryRemoveFile(path, readOnly)) raiseFromErrno(e);
}

void clearReadOnly(const std::string& path) {
    std::string p = nativePath(path);
    struct stat st {};
    if (p.empty() || ::stat(p.c_str(), &st) != 0) raiseFromErrno(ENOENT);
    if (::chmod(p.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0) raiseFromErrno(errno);
}

void copyFile(const std::string& source, const std::string& target, Durability durability) {
    Fd in(::open(nativePath(source).c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) raiseFromErrno(errno);
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) raiseFromErrno(errno);
    if (S_ISDIR(st.st_mode)) raiseFromErrno(ENOENT);
    copyOpenFile(in.fd, target, durability);
}

void copyOpenFile(int source, const std::string& target, Durability durability) {
    std::string dst = nativePath(target);
    if (isFolder(dst)) raiseFromErrno(EISDIR);
    WholeFileWriter out(dst, durability);
    errno = 0;
    if (!copyAll(source, [&](const char* p, size_t n) { return out.write(p, n); }) || !out.commit())
        raiseFromErrno(out.error() ? out.error() : errno ? errno : EIO);
}

void linkOrCopyFile(const std::string& source, const std::string& target, Durability durability) {
    const std::string src = nativePath(source), dst = nativePath(target);
    if (isInTempFolder(src) && isInTempFolder(dst)) {
        if (::link(src.c_str(), dst.c_str()) == 0) return;
        if (errno == EEXIST) {
            struct stat from {};
            struct stat to {};
            if (::stat(src.c_str(), &from) == 0 && ::lstat(dst.c_str(), &to) == 0 && !S_ISDIR(to.st_mode)) {
                // Already the same file: nothing to do (unlinking it would lose the source).
                if (from.st_dev == to.st_dev && from.st_ino == to.st_ino) return;
                if (::unlink(dst.c_str()) == 0 && ::link(src.c_str(), dst.c_str()) == 0) return;
            }
        }
    }
    copyFile(source, target, durability);
}

void moveWorkFile(const std::string& source, const std::string& target, Durability durability) {
    const std::string src = nativePath(source), dst = nativePath(target);
    if (isInTempFolder(src) && isInTempFolder(dst) && ::rename(src.c_str(), dst.c_str()) == 0) return;
    linkOrCopyFile(source, target, durability);
    removeFile(source);
}

int writeWorkFile(const std::string& path, const char* data, size_t size) {
    const std::string p = nativePath(path);
    if (!isInTempFolder(p)) {
        WholeFileWriter out(p, Durability::Temporary);
        errno = 0;
        if (out.write(data, size) && out.commit()) return 0;
        return out.error() ? out.error() : errno ? errno : EIO;
    }
    // A new file, never the old one emptied: one already there goes first.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(p.c_str(), flags, 0600);
    if (fd < 0 && errno == EEXIST) {
        if (::unlink(p.c_str()) != 0 && errno != ENOENT) return errno;
        fd = ::open(p.c_str(), flags, 0600);
    }
    if (fd < 0) return errno;
    errno = 0;
    int error = writeAll(fd, data, size) ? 0 : errno ? errno : EIO;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(p.c_str());
    return error;
}

int openOwnFile(const std::string& path, int flags) {
    // Through the folder held open, so that every try looks in the same folder.
    const OpenFolder folder = OpenFolder::holding(path);
    if (!folder.isOpen()) {
        errno = folder.errorNumber();
        return -1;
    }
    const std::string& name = folder.fileName();
    const int base = O_WRONLY | (flags & ~(O_CREAT | O_EXCL | O_ACCMODE | O_NONBLOCK));
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Taken as it is only when it is this user's plain file of one name (never truncated
        // before that), or a device (which only the administrator makes); a link is never
        // followed and a FIFO planted there is refused rather than waited on. None there: a new
        // one, unless another made it meanwhile.
        int fd = folder.open(name, base & ~O_TRUNC);
        if (fd < 0 && errno == ENOENT) {
            fd = folder.open(name, base | O_CREAT | O_EXCL, 0600);
            if (fd >= 0 || errno != EEXIST) return fd;
            continue;
        }
        if (fd < 0) return -1;
        struct stat st {};
        int error = 0;
        if (::fstat(fd, &st) != 0)
            error = errno;
        else if (!S_ISCHR(st.st_mode) && !S_ISREG(st.st_mode))
            error = EISDIR;
        else if (!S_ISCHR(st.st_mode) && st.st_uid != ::geteuid())
            error = EPERM;
        else if (S_ISREG(st.st_mode) && st.st_nlink != 1)
            error = EMLINK;  // a second name of another file of this user's
        else if (S_ISREG(st.st_mode) && (flags & O_TRUNC) && ::ftruncate(fd, 0) != 0)
            error = errno;
        if (error == 0) return fd;
        ::close(fd);
        errno = error;
        return -1;
    }
    return -1;
}

int rewriteInPlace(const std::string& path, const std::string& bytes) {
    // Written over from the start and then cut to its length, never emptied first: a file
    // emptied and written again is written out at its closing by some file systems.
    const int fd = openOwnFile(path, 0);
    if (fd < 0) return errno;
    errno = 0;
    int error = writeAll(fd, bytes.data(), bytes.size()) ? 0 : errno ? errno : EIO;
    if (error == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

void appendFile(const std::string& target, const std::string& source) {
    // The source is read as it lies, never through a link, nor waited on as a FIFO; a missing one
    // is made new and empty.
    const std::string from = nativePath(source);
    const int reading = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    Fd in(::open(from.c_str(), reading));
    if (in.fd < 0 && errno == ENOENT) in.fd = ::open(from.c_str(), reading | O_CREAT | O_EXCL, 0600);
    if (in.fd < 0) raiseFromErrno(errno);
    struct stat kind {};
    if (::fstat(in.fd, &kind) != 0) raiseFromErrno(errno);
    if (!S_ISREG(kind.st_mode)) raiseFromErrno(EISDIR);
    Fd out(openOwnFile(target, O_APPEND));
    if (out.fd < 0) raiseFromErrno(errno);
    // The source's length as it was before the copy: a file appended to itself is doubled, once.
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) raiseFromErrno(errno);
    if (!copyAll(
            in.fd, [&](const char* p, size_t n) { return writeAll(out.fd, p, n); }, static_cast<uint64_t>(st.st_size)))
        raiseFromErrno(errno);
}

void createFolder(const std::string& path) {
    std::string p = nativePath(path);
    if (p.empty()) raiseFromErrno(ENOENT);
    if (::mkdir(p.c_str(), 0777) != 0) {
        if (errno == EEXIST) vb::raise(vb::errPathFileAccess);
        if (errno == ENOENT) vb::raise(vb::errPathNotFound);
        raiseFromErrno(errno);
    }
    // A folder of the shared folder is its group's too (the group of the folder that holds it).
    const mode_t mask = creationMaskFor(p);
    struct stat st {};
    if (mask != fileCreationMask() && ::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        ::chmod(p.c_str(), (0777 & ~mask) | (st.st_mode & S_ISGID));
}

namespace {

std::string userName(uid_t uid) {
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buf[4096];
    if (::getpwuid_r(uid, &pw, buf, sizeof buf, &found) == 0 && found) return found->pw_name;
    return std::to_string(uid);
}

std::string groupName(gid_t gid) {
    struct group gr {};
    struct group* found = nullptr;
    char buf[8192];
    if (::getgrgid_r(gid, &gr, buf, sizeof buf, &found) == 0 && found) return found->gr_name;
    return std::to_string(gid);
}

std::vector<std::string> groupMembers(gid_t gid);

std::string octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// What makes an existing shared folder unfit, in the program's language; empty when it is fit:
// a folder (no link), sticky, the group's to read, write and enter, nobody else's, and of the
// group of the folder that holds it.
std::string sharedFolderFaults(const struct stat& st, gid_t parentGroup) {
    std::vector<std::string> faults;
    if (S_ISLNK(st.st_mode)) faults.push_back(text(Txt::CarpetaEsEnlace));
    if (!S_ISLNK(st.st_mode) && !S_ISDIR(st.st_mode)) faults.push_back(text(Txt::CarpetaNoEsCarpeta));
    if (!faults.empty()) return faults.front();
    const mode_t mode = st.st_mode & 07777;
    if ((mode & 07) != 0) faults.push_back(text(Txt::CarpetaDeAjenos, octal(mode)));
    if ((mode & S_ISVTX) == 0) faults.push_back(text(Txt::CarpetaNoPermanente));
    if ((mode & 0770) != 0770) faults.push_back(text(Txt::CarpetaSinPermisosGrupo, octal(mode)));
    if (st.st_gid != parentGroup)
        faults.push_back(text(Txt::CarpetaOtroGrupo, groupName(st.st_gid), groupName(parentGroup)));
    std::string lista;
    for (const std::string& f : faults) lista += (lista.empty() ? "" : "; ") + f;
    return lista;
}

[[noreturn]] void refuseSharedFolder(const std::string& path, const std::string& faults, uid_t owner) {
    vb::raise(vb::errPermissionDenied, text(Txt::CarpetaCompartidaRechazada, path, faults, userName(owner)));
}

}  // namespace

void createSharedFolder(const std::string& path) {
    std::string p = nativePath(path);
    if (p.empty()) raiseFromErrno(ENOENT);
    const size_t slash = p.find_last_of('/', p.find_last_not_of('/'));
    const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
    struct stat up {};
    if (::stat(parent.c_str(), &up) != 0) raiseFromErrno(errno);
    if (::mkdir(p.c_str(), 0770) == 0) {
        // Made here: the group of the folder that holds it, sticky, nobody else's, and what is made
        // in it the group's whatever its maker's primary group (setgid).
        if (::lchown(p.c_str(), static_cast<uid_t>(-1), up.st_gid) != 0 && errno != EPERM) raiseFromErrno(errno);
        if (::chmod(p.c_str(), 03770) != 0) raiseFromErrno(errno);
    } else if (errno != EEXIST) {
        raiseFromErrno(errno);
    }
    // Found as someone made it (or made here into a folder of another group): set as it must be
    // when it is this user's, refused with what is wrong when it is not.
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) raiseFromErrno(errno);
    std::string faults = sharedFolderFaults(st, up.st_gid);
    // Its owner may remove and replace anyone's entries: one of the group's users, or the
    // administrator, never an outsider.
    if (faults.empty() && S_ISDIR(st.st_mode) && st.st_uid != ::geteuid() && st.st_uid != 0) {
        const std::vector<std::string> members = groupMembers(st.st_gid);
        if (std::find(members.begin(), members.end(), userName(st.st_uid)) == members.end())
            faults = text(Txt::CarpetaDeAjenoAlGrupo, groupName(st.st_gid));
    }
    // One of this user's made by an earlier version gets the setgid bit (ignored where it cannot).
    if (faults.empty() && st.st_uid == ::geteuid() && (st.st_mode & S_ISGID) == 0) ::chmod(p.c_str(), 03770);
    if (faults.empty()) return;
    if (S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()) {
        const mode_t before = st.st_mode & 07777;
        if (st.st_gid != up.st_gid) ::lchown(p.c_str(), static_cast<uid_t>(-1), up.st_gid);
        // A folder that cannot be changed (a read-only disk) is left to the registration, which
        // tells why it cannot be used.
        if (::chmod(p.c_str(), 03770) != 0) return;
        if (::lstat(p.c_str(), &st) != 0) raiseFromErrno(errno);
        faults = sharedFolderFaults(st, up.st_gid);
        // A file system that keeps no modes (a share mounted without POSIX extensions, where
        // the server's own permissions rule) takes the change and shows the folder as before.
        if (faults.empty() || ((st.st_mode & 07777) == before && st.st_gid == up.st_gid)) return;
    }
    refuseSharedFolder(path, faults, st.st_uid);
}

void createSharedWorkingFolder(const std::string& path) {
    std::string p = nativePath(path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.empty()) raiseFromErrno(ENOENT);
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i < p.size() && p[i] != '/') continue;
        const std::string carpeta = p.substr(0, i);
        if (::mkdir(carpeta.c_str(), 0770) != 0) {
            if (errno == EEXIST) continue;
            raiseFromErrno(errno);
        }
        const size_t slash = carpeta.find_last_of('/');
        const std::string arriba = slash == std::string::npos ? "." : slash == 0 ? "/" : carpeta.substr(0, slash);
        // The group of the folder above where this user may give it; otherwise this user's own.
        struct stat up {};
        if (::stat(arriba.c_str(), &up) == 0 && ::lchown(carpeta.c_str(), static_cast<uid_t>(-1), up.st_gid) != 0 &&
            errno != EPERM)
            raiseFromErrno(errno);
        if (::chmod(carpeta.c_str(), 02770) != 0) raiseFromErrno(errno);
    }
    if (!isFolder(p)) raiseFromErrno(ENOTDIR);
}

namespace {

// The users besides this one whose group is gid: its listed members and those whose primary
// group it is.
std::vector<std::string> groupMembers(gid_t gid) {
    std::vector<std::string> members;
    const std::string me = userName(::geteuid());
    struct group gr {};
    struct group* found = nullptr;
    char buf[16384];
    if (::getgrgid_r(gid, &gr, buf, sizeof buf, &found) == 0 && found)
        for (char** m = found->gr_mem; m && *m; ++m)
            if (me != *m) members.push_back(*m);
    ::setpwent();
    while (struct passwd* pw = ::getpwent())
        if (pw->pw_gid == gid && me != pw->pw_name &&
            std::find(members.begin(), members.end(), pw->pw_name) == members.end())
            members.push_back(pw->pw_name);
    ::endpwent();
    return members;
}

// A group and those of its members who are not this user, unless it is a group of this user's
// alone (its own group, no other members).
void addGroup(std::vector<std::string>& writers, gid_t gid) {
    const std::vector<std::string> members = groupMembers(gid);
    if (gid == ::getegid() && members.empty()) return;
    std::string list;
    for (const std::string& m : members) list += (list.empty() ? "" : ", ") + m;
    writers.push_back(text(Txt::EscribeElGrupo, groupName(gid)) + (list.empty() ? "" : " (" + list + ")"));
}

// The entries of an access control list that let others write: named users and groups, and the
// owning group, each as far as the list's mask lets it. False when the entry has no list.
bool aclWriters(const std::string& path, std::vector<std::string>& writers, gid_t owningGroup) {
    char buf[4096];
    const ssize_t n = ::getxattr(path.c_str(), "system.posix_acl_access", buf, sizeof buf);
    if (n < static_cast<ssize_t>(sizeof(posix_acl_xattr_header))) return false;
    const auto* entries = reinterpret_cast<const posix_acl_xattr_entry*>(buf + sizeof(posix_acl_xattr_header));
    const size_t count = (static_cast<size_t>(n) - sizeof(posix_acl_xattr_header)) / sizeof(posix_acl_xattr_entry);
    unsigned mask = 07;
    for (size_t i = 0; i < count; ++i)
        if (entries[i].e_tag == ACL_MASK) mask = entries[i].e_perm;
    for (size_t i = 0; i < count; ++i) {
        const posix_acl_xattr_entry& e = entries[i];
        if (!(e.e_perm & mask & 02)) continue;
        if (e.e_tag == ACL_USER && e.e_id != ::geteuid() && e.e_id != 0)
            writers.push_back(text(Txt::EscribeUsuarioAcl, userName(e.e_id)));
        else if (e.e_tag == ACL_GROUP)
            addGroup(writers, e.e_id);
        else if (e.e_tag == ACL_GROUP_OBJ)
            addGroup(writers, owningGroup);
    }
    return true;
}

}  // namespace

std::string otherWritersOf(const std::string& path) {
    struct stat st {};
    const std::string p = nativePath(path);
    if (::stat(p.c_str(), &st) != 0) return {};
    const mode_t mode = st.st_mode & 07777;
    std::vector<std::string> writers;
    // Another owner may change its permissions at will, whatever they are now.
    if (st.st_uid != ::geteuid() && st.st_uid != 0) writers.push_back(text(Txt::EscribeSuDueno, userName(st.st_uid)));
    // With a list, the group's permission bits are its mask: the list's entries say who writes.
    if (!aclWriters(p, writers, st.st_gid) && (mode & S_IWGRP)) addGroup(writers, st.st_gid);
    if (mode & S_IWOTH) writers.push_back(text(Txt::EscribenTodos));
    if (writers.empty()) return {};
    std::string lista;
    for (const std::string& w : writers) lista += (lista.empty() ? "" : ", ") + w;
    return text(Txt::EscritoresConPermisos, lista, octal(mode));
}

std::string otherWritersAbove(const std::string& path) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::weakly_canonical(nativePath(path), ec);
    if (ec) return {};
    while (folder.has_relative_path()) {
        folder = folder.parent_path();
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0) return {};
        // A sticky folder lets no one else rename or remove what is this user's in it.
        if (!(st.st_mode & S_ISVTX)) {
            const std::string writers = otherWritersOf(folder.string());
            if (!writers.empty()) return text(Txt::EscribenEnCarpeta, folder.string(), writers);
        }
        if (st.st_uid == 0) break;
    }
    return {};
}

bool folderHolds(const std::string& outer, const std::string& inner) {
    const auto resolved = [](const std::string& p, std::filesystem::path& r) {
        std::error_code ec;
        r = std::filesystem::weakly_canonical(nativePath(p), ec);
        if (!r.has_filename()) r = r.parent_path();
        return !ec && !r.empty();
    };
    std::filesystem::path o, i;
    if (!resolved(outer, o) || !resolved(inner, i)) return false;
    for (; !i.empty(); i = i.parent_path()) {
        if (i == o) return true;
        if (i == i.parent_path()) break;
    }
    return false;
}

void removeFolder(const std::string& path) {
    std::string p = nativePath(path);
    if (p.empty() || ::rmdir(p.c_str()) != 0) {
        if (p.empty() || errno == ENOENT) vb::raise(vb::errPathNotFound);
        if (errno == ENOTEMPTY || errno == EEXIST) vb::raise(vb::errPathFileAccess);
        raiseFromErrno(errno);
    }
}

std::vector<std::string> listFolder(const std::string& folder, const std::string& pattern, EntryKind kind,
                                    bool withHidden) {
    std::string dir = nativePath(folder);
    if (dir.empty()) dir.push_back('.');
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
    if (!d) {
        if (errno == ENOENT || errno == ENOTDIR) vb::raise(vb::errPathNotFound);
        raiseFromErrno(errno);
    }
    // "*.*" and "*" match every name, with or without a dot, as the old platform's search did.
    std::string pat = pattern.empty() || pattern == "*.*" ? "*" : pattern;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d.get())) {
        std::string name = e->d_name;
        if (name.empty() || name == "." || name == ".." || (name[0] == '.' && !withHidden)) continue;
        if (::fnmatch(pat.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) != 0) continue;
        bool folderEntry = isFolder(dir + "/" + name);
        if (folderEntry != (kind == EntryKind::Folders)) continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool readFileBytes(const std::string& path, std::string& bytes) {
    Fd in(::open(nativePath(path).c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (in.fd < 0 || ::fstat(in.fd, &st) != 0 || S_ISDIR(st.st_mode)) return false;
    // Read in large pieces into a buffer of the file's size (a file that grows meanwhile is read
    // to its end all the same).
    bytes.clear();
    bytes.reserve(static_cast<size_t>(st.st_size));
    return copyAll(in.fd, [&](const char* p, size_t n) {
        bytes.append(p, n);
        return true;
    });
}

bool writeFileBytes(const std::string& path, const std::string& bytes) {
    std::string target = nativePath(path);
    if (target.empty() || isFolder(target)) return false;
    WholeFileWriter out(target);
    return out.write(bytes) && out.commit();
}

}  // namespace platform
