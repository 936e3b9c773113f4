#include "platform/OwnFileStream.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/Files.h"

namespace platform {

void OwnFileStream::open(const std::string& path, std::ios::openmode mode) {
    close();
    const bool append = (mode & std::ios::app) != 0;
    const int fd = openOwnFile(path, append ? O_APPEND : O_TRUNC);
    if (fd < 0) {
        setstate(std::ios::failbit);
        return;
    }
    // The buffer owns the descriptor from here and closes it with the file.
    m_buf = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(
        fd, std::ios::out | std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    rdbuf(m_buf.get());
    clear();
}

void OwnFileStream::close() {
    if (!is_open()) return;
    if (m_buf->close() == nullptr) setstate(std::ios::failbit);
}

}  // namespace platform
