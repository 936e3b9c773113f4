#include "platform/DatabaseFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/TempFile.h"

namespace platform {

namespace {

// The files the engine keeps beside a database: the rollback journal, the write-ahead log and
// its index. Left beside a file that replaces the database, a journal or log would be applied to
// the new file.
constexpr const char* kLogs[] = {"-journal", "-wal", "-shm"};

void removeIfThere(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) raiseFromErrno(errno);
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

}  // namespace

void replaceDatabaseFile(const std::string& newFile, const std::string& target) {
    const std::string from = nativePath(newFile), to = nativePath(target);
    if (!isFile(from)) raiseFromErrno(ENOENT);
    struct stat st {};
    if (::stat(to.c_str(), &st) == 0) ::chmod(from.c_str(), st.st_mode & 07777);
    for (const char* log : kLogs) removeIfThere(to + log);
    if (std::rename(from.c_str(), to.c_str()) != 0) raiseFromErrno(errno);
}

void copyDatabaseFile(const std::string& source, const std::string& target) {
    // A source this program may not write has no change of its own under way to settle.
    if (isFile(source) && ::access(nativePath(source).c_str(), W_OK) == 0) settleDatabaseFile(source);
    const std::string to = nativePath(target);
    std::string tmp = makeTempFile(folderOf(to), "OLM");
    try {
        copyFile(source, tmp);
        replaceDatabaseFile(tmp, to);
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
}

void removeDatabaseFile(const std::string& path) {
    const std::string p = nativePath(path);
    removeIfThere(p);
    for (const char* log : kLogs) removeIfThere(p + log);
}

void settleDatabaseFile(const std::string& path) {
    const std::string p = nativePath(path);
    // The exclusive open fails while another connection holds the file (it comes first: reading
    // the file through a descriptor of its own would drop the locks of a connection of this
    // process). Opening applies a journal left by a change cut short, and closing the only
    // connection checkpoints the log into the file and deletes it. In a network installation's
    // shared folder the open also switches the file to the rollback journal, deleted at the end
    // of every change.
    try {
        Database::open(p, true, false)->close();
    } catch (const vb::RuntimeError& e) {
        if (e.number() == dbErrNotDatabase) return;
        throw;
    }
    for (const char* log : {"-journal", "-wal"})
        if (isFile(p + log) && fileLength(p + log) > 0)
            vb::raise(dbErrExclusive, "The database '" + p + "' is in use: its log could not be applied.");
}

}  // namespace platform
