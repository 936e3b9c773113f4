#include "platform/DatabaseFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/TempFile.h"

namespace platform {

namespace {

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
    removeIfThere(to + "-wal");
    removeIfThere(to + "-shm");
    if (std::rename(from.c_str(), to.c_str()) != 0) raiseFromErrno(errno);
}

void copyDatabaseFile(const std::string& source, const std::string& target) {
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
    removeIfThere(p + "-wal");
    removeIfThere(p + "-shm");
}

void settleDatabaseFile(const std::string& path) {
    const std::string p = nativePath(path);
    char magic[16] = {};
    {
        std::ifstream in(p, std::ios::binary);
        if (!in.read(magic, sizeof magic) || std::string(magic, sizeof magic) != std::string("SQLite format 3\0", 16))
            return;
    }
    // The exclusive open fails while another connection holds the file; closing the only
    // connection checkpoints the log into the file and deletes it.
    Database::open(p, true, false)->close();
    if (isFile(p + "-wal") && fileLength(p + "-wal") > 0)
        vb::raise(dbErrExclusive, "The database '" + p + "' is in use: its log could not be applied.");
}

}  // namespace platform
