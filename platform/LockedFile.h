#pragma once
// A file held for writing with an advisory lock, so that no other process (nor another holder
// in this one) takes it while it is held: the stand-in for the old platform's unshared open.
#include <string>

namespace platform {

class LockedFile {
public:
    enum class Result { Held, Busy, Failed };

    LockedFile() = default;
    ~LockedFile() { close(); }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Creates the file, or empties it when nobody holds it, and holds it. Busy: another
    // holder has it; Failed: it cannot be opened at all (errorNumber() tells why).
    Result open(const std::string& path);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    int errorNumber() const { return m_errno; }

private:
    int m_fd = -1;
    int m_errno = 0;
};

}  // namespace platform
