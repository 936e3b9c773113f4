#pragma once
// Test helpers for database files: the shared throw-away folder, and a child process that holds
// a database open (exclusively or not) until it is told to let go.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/Database.h"
#include "platform/tests/TestDir.h"
#include "runtime/Variant.h"

namespace platform::testing {

// Damages a database file as a failing disk would: the header of the table's first page, or of
// every page after the first when no table is named, is overwritten (the schema still reads).
inline void damageDatabase(const std::string& path, const std::string& table = {}) {
    long root = 0;
    if (!table.empty())
        root = vb::CLng(
            Database::open(path, false, true)->scalar("SELECT rootpage FROM sqlite_master WHERE name = ?", {table}));
    std::string bytes = readFile(path);
    const size_t page =
        bytes.size() > 17 ? (static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17])) : 0;
    const size_t size = page == 1 ? 65536 : page;
    for (size_t at = size; size > 0 && at + 12 <= bytes.size(); at += size)
        if (root == 0 || at == static_cast<size_t>(root - 1) * size) bytes.replace(at, 12, 12, '\xEE');
    writeFile(path, bytes);
}

class DatabaseHolder {
public:
    DatabaseHolder(const std::string& path, bool exclusive) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) std::abort();
        m_pid = fork();
        if (m_pid == 0) {
            char c = 'n';
            DatabaseRef db;
            try {
                db = Database::open(path, exclusive, false);
                c = 'y';
            } catch (...) {}
            if (write(ready[1], &c, 1) != 1 || read(release[0], &c, 1) < 0) _exit(2);
            _exit(0);
        }
        char c = 'n';
        if (read(ready[0], &c, 1) != 1) c = 'n';
        m_ok = c == 'y';
        m_releaseFd = release[1];
        close(ready[0]);
        close(ready[1]);
        close(release[0]);
    }
    ~DatabaseHolder() { release(); }
    DatabaseHolder(const DatabaseHolder&) = delete;
    DatabaseHolder& operator=(const DatabaseHolder&) = delete;
    // True when the child opened the file.
    bool ok() const { return m_ok; }
    void release() {
        if (m_pid <= 0) return;
        char c = 'x';
        if (write(m_releaseFd, &c, 1) != 1) {}
        close(m_releaseFd);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_releaseFd = -1;
    bool m_ok = false;
};

}  // namespace platform::testing
