#pragma once
// A file held for writing with an advisory lock, so that no other process (nor another holder
// in this one) takes it while it is held: the stand-in for the old platform's unshared open.
//
// Held files live in folders that other users may write (a shared users folder, a temporary
// folder), so a name is never followed as a link, and an existing file is taken only when it is
// a plain file of the caller's own with no other name; such a file is never changed by the
// open (only a file this open created is new and empty).
#include <string>

namespace platform {

class LockedFile {
public:
    enum class Result { Held, Busy, Failed };

    LockedFile() = default;
    ~LockedFile() { close(); }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Creates the file (mode 0600; 0640 in a network installation's shared folder, so that the
    // group may probe it), or takes the caller's own file of that name
    // when nobody holds it, and holds it for writing. Busy: another holder has it; Failed: it
    // cannot be opened at all, or the name is a link, no plain file, another user's file or one
    // with further names (errorNumber() tells why: ELOOP, EISDIR, EPERM, EMLINK, ...).
    Result open(const std::string& path);
    // Holds an existing plain file for reading (a shared lock), whoever owns it, without
    // following a link or creating anything: Busy while a holder of open() has it.
    Result probe(const std::string& path);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    int errorNumber() const { return m_errno; }
    // The last open() made the file.
    bool created() const { return m_created; }
    // The held file still has this name (it was neither removed nor replaced meanwhile).
    bool named(const std::string& path) const;
    // Up to max bytes of the held file from its start; empty on failure.
    std::string read(size_t max = 4096) const;
    // Replaces what the held file holds; false on failure.
    bool write(const std::string& bytes);

private:
    Result lock(int fd, short type);

    int m_fd = -1;
    int m_errno = 0;
    bool m_created = false;
};

}  // namespace platform
