#pragma once
// A file written as a stream in a folder that other users may write: opened as openOwnFile opens
// it (no link followed, a missing file made new with mode 0600, an existing one taken only when
// it is this user's plain file), so the stream never writes into a file put there by another.
#include <ext/stdio_filebuf.h>

#include <ios>
#include <memory>
#include <ostream>
#include <string>

namespace platform {

class OwnFileStream : public std::ostream {
public:
    OwnFileStream() : std::ostream(nullptr) { setstate(std::ios::badbit); }
    OwnFileStream(const std::string& path, std::ios::openmode mode) : OwnFileStream() { open(path, mode); }
    ~OwnFileStream() override { close(); }
    OwnFileStream(const OwnFileStream&) = delete;
    OwnFileStream& operator=(const OwnFileStream&) = delete;

    // std::ios::app appends; otherwise the file is emptied first. A failure sets failbit.
    void open(const std::string& path, std::ios::openmode mode);
    bool is_open() const { return m_buf && m_buf->is_open(); }
    // Writes out what is held and closes the file; a failure sets failbit, as std::ofstream's.
    void close();

private:
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> m_buf;
};

}  // namespace platform
