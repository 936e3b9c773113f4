#pragma once
// A folder held open by its descriptor, so that the names looked up in it are found in that very
// folder, whatever is renamed or replaced above it meanwhile: the way into a folder that other
// users may write. A library that opens files by name reaches them through name(), which goes
// through the held descriptor, so that no part of the folder's path is looked up again.
#include <sys/stat.h>

#include <string>

namespace platform {

class OpenFolder {
public:
    // Opens the folder that holds path (its last component is the file's name); links above the
    // file are followed once, here. isOpen() tells whether it could be opened (errorNumber()).
    static OpenFolder holding(const std::string& path);
    OpenFolder() = default;
    ~OpenFolder();
    OpenFolder(OpenFolder&& other) noexcept;
    OpenFolder& operator=(OpenFolder&& other) noexcept;
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    int errorNumber() const { return m_errno; }
    // The file's name in the folder (no folder part).
    const std::string& fileName() const { return m_name; }
    // The folder's path as resolved when it was opened (no final "/").
    const std::string& path() const { return m_path; }
    // The folder's resolved path and the file's name: a name with no link in it, for a library
    // that is told to follow none.
    std::string resolvedName() const { return m_path + (m_path == "/" ? "" : "/") + m_name; }
    // The entry of that name in the held folder, links not followed; false with errno set.
    bool stat(const std::string& entry, struct stat& st) const;
    // Opens an entry of the held folder, never following a link there (O_NOFOLLOW added), never
    // waiting on a FIFO; -1 with errno set.
    int open(const std::string& entry, int flags, mode_t mode = 0600) const;
    // A name for the entry through the held descriptor ("/proc/self/fd/N/entry").
    std::string name(const std::string& entry) const;

private:
    int m_fd = -1;
    int m_errno = 0;
    std::string m_path;
    std::string m_name;
};

// The folder descriptor a held name goes through ("/proc/self/fd/N/..." or "/proc/<this
// process>/fd/N/...", N an open folder), with rest set to what follows it; -1 for any other name.
int heldFolderOf(const char* path, const char*& rest);

// What keeps an entry from being used as a file of a folder others may write, in the program's
// language, or an empty text: a link, something other than a plain file, a file with other
// names, and (when owned is set) another user's file.
std::string fileFaults(const struct stat& st, bool owned);

// The same for a database at path: a plain file's further names count only in a network
// installation's shared folder, where another member of the group could have made them.
std::string databaseFileFaults(const struct stat& st, const std::string& path);

}  // namespace platform
