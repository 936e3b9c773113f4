#include "platform/LockedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Files.h"

namespace platform {

LockedFile::Result LockedFile::open(const std::string& path) {
    close();
    int fd = ::open(nativePath(path).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        m_errno = errno;
        return Result::Failed;
    }
    // An open-file-description lock conflicts with every other open of the file, in this
    // process too, unlike a process-owned lock.
    struct flock lk {};
    lk.l_type = F_WRLCK;
    lk.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lk) != 0) {
        m_errno = errno;
        ::close(fd);
        return (m_errno == EAGAIN || m_errno == EACCES) ? Result::Busy : Result::Failed;
    }
    if (::ftruncate(fd, 0) != 0) {
        m_errno = errno;
        ::close(fd);
        return Result::Failed;
    }
    m_fd = fd;
    m_errno = 0;
    return Result::Held;
}

void LockedFile::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

}  // namespace platform
