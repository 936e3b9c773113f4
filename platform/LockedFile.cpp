#include "platform/LockedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Files.h"
#include "platform/OpenFolder.h"
#include "platform/SharedFolder.h"

namespace platform {

namespace {

constexpr int kSinEnlaces = O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// Why an opened entry is not a file this process may hold, or 0.
int motivoRechazo(int fd, bool p_booPropio) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return EINVAL;
    if (p_booPropio && st.st_uid != ::geteuid()) return EPERM;
    if (p_booPropio && st.st_nlink != 1) return EMLINK;
    return 0;
}

}  // namespace

LockedFile::Result LockedFile::lock(int fd, short type) {
    // An open-file-description lock conflicts with every other open of the file, in this
    // process too, unlike a process-owned lock.
    struct flock lk {};
    lk.l_type = type;
    lk.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lk) != 0) {
        m_errno = errno;
        ::close(fd);
        return (m_errno == EAGAIN || m_errno == EACCES) ? Result::Busy : Result::Failed;
    }
    m_fd = fd;
    m_errno = 0;
    return Result::Held;
}

LockedFile::Result LockedFile::open(const std::string& path) {
    close();
    const std::string ruta = nativePath(path);
    // Through its folder held open. Created here, or an existing one taken as it is; a name that
    // vanishes between the two tries is tried again.
    const OpenFolder carpeta = OpenFolder::holding(ruta);
    for (int intento = 0; intento < 3; ++intento) {
        int fd = carpeta.open(carpeta.fileName(), O_RDWR | O_CREAT | O_EXCL | kSinEnlaces, 0600);
        m_created = fd >= 0;
        // In the shared folder the group may probe it (read it and test its lock), never write it.
        if (m_created && inSharedFolder(ruta)) ::fchmod(fd, 0640);
        const bool existia = fd < 0 && errno == EEXIST;
        if (existia) fd = carpeta.open(carpeta.fileName(), O_RDWR | kSinEnlaces);
        if (fd < 0) {
            m_errno = errno;
            if (existia && m_errno == ENOENT) continue;
            return Result::Failed;
        }
        if (int motivo = motivoRechazo(fd, true); motivo != 0) {
            ::close(fd);
            m_errno = motivo;
            return Result::Failed;
        }
        return lock(fd, F_WRLCK);
    }
    return Result::Failed;
}

LockedFile::Result LockedFile::probe(const std::string& path) {
    close();
    m_created = false;
    const OpenFolder carpeta = OpenFolder::holding(path);
    int fd = carpeta.open(carpeta.fileName(), O_RDONLY | kSinEnlaces);
    if (fd < 0) {
        m_errno = errno;
        return Result::Failed;
    }
    if (int motivo = motivoRechazo(fd, false); motivo != 0) {
        ::close(fd);
        m_errno = motivo;
        return Result::Failed;
    }
    return lock(fd, F_RDLCK);
}

bool LockedFile::named(const std::string& path) const {
    struct stat abierto {
    }, nombrado{};
    return m_fd >= 0 && ::fstat(m_fd, &abierto) == 0 && ::lstat(nativePath(path).c_str(), &nombrado) == 0 &&
           abierto.st_ino == nombrado.st_ino && abierto.st_dev == nombrado.st_dev;
}

std::string LockedFile::read(size_t max) const {
    std::string bytes(max, '\0');
    ssize_t n = m_fd >= 0 ? ::pread(m_fd, bytes.data(), max, 0) : -1;
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return bytes;
}

bool LockedFile::write(const std::string& bytes) {
    return m_fd >= 0 && ::ftruncate(m_fd, 0) == 0 &&
           ::pwrite(m_fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
}

void LockedFile::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

}  // namespace platform
