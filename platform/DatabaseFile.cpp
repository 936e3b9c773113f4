#include "platform/DatabaseFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>

#include "platform/Database.h"
#include "platform/EngineOpens.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/JetSql.h"
#include "platform/OpenFolder.h"
#include "platform/SharedFolder.h"
#include "platform/TempFile.h"
#include "platform/Texts.h"
#include "platform/WorkFolder.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace platform {

namespace {

// The files the engine keeps beside a database: the rollback journal, the write-ahead log and
// its index. Left beside a file that replaces the database, a journal or log would be applied to
// the new file.
constexpr const char* kLogs[] = {"-journal", "-wal", "-shm"};

void removeIfThere(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) raiseFromErrno(errno);
}

}  // namespace

std::string databasePlaceCause(const std::string& file) {
    if (file.empty()) return {};
    const std::string shown = shownName(file);
    const size_t slash = shown.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : shown.substr(0, slash);
    struct statvfs vfs {};
    if (::statvfs(nativePath(file).c_str(), &vfs) == 0 || ::statvfs(folder.c_str(), &vfs) == 0)
        return (vfs.f_flag & ST_RDONLY) ? text(Txt::CausaBdEnDiscoSoloLectura, shown) : std::string();
    switch (errno) {
    case ENOTCONN:
    case ECONNABORTED:
    case ENODEV:
    case ENXIO:
    case EIO:
    case ESTALE:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ETIMEDOUT: return text(Txt::CausaBdCarpetaDesconectada, folder, shown);
    default: return {};
    }
}

void applyCreationMaskToDatabase(const std::string& path) {
    applyCreationMask(path);
    for (const char* log : kLogs) applyCreationMask(nativePath(path) + log);
}

bool isDatabaseFile(const std::string& path) {
    std::string magic;
    return readDatabaseStart(path, magic, 16) && magic == std::string("SQLite format 3\0", 16);
}

void replaceDatabaseFile(const std::string& newFile, const std::string& target) {
    const std::string from = nativePath(newFile), to = nativePath(target);
    // Only the plain file at the new file's name is renamed in, and only its mode is changed: a
    // link there is never followed.
    const OpenFolder folder = OpenFolder::holding(from);
    struct stat mine {};
    if (!folder.stat(folder.fileName(), mine)) raiseFromErrno(errno);
    if (const std::string fault = fileFaults(mine, true); !fault.empty())
        vb::raise(vb::errPermissionDenied, text(Txt::BdNoSeCopia, shownName(newFile), fault));
    {
        const int fd = folder.open(folder.fileName(), O_RDONLY);
        if (fd < 0) raiseFromErrno(errno);
        struct stat st {};
        // The target's permissions, or a new file's; never what the file-creation mask withholds.
        const mode_t mode =
            (::lstat(to.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_mode & 07777 : 0666) & ~creationMaskFor(to);
        struct stat opened {};
        const bool same = ::fstat(fd, &opened) == 0 && opened.st_dev == mine.st_dev && opened.st_ino == mine.st_ino;
        if (same) ::fchmod(fd, mode);
        ::close(fd);
        if (!same)
            vb::raise(vb::errPermissionDenied, text(Txt::BdNoSeCopia, shownName(newFile), text(Txt::BdCambiaAlAbrir)));
    }
    for (const char* log : kLogs) removeIfThere(to + log);
    renameSynced(from, to);
}

void copyDatabaseFile(const std::string& source, const std::string& target) {
    // Copied only as the plain file its folder holds, never through a link planted at its name, and
    // from that file as it was checked, whatever is put at its name meanwhile.
    const OpenFolder folder = OpenFolder::holding(source);
    if (!folder.isOpen()) raiseFromErrno(folder.errorNumber());
    struct stat st {};
    if (!folder.stat(folder.fileName(), st)) raiseFromErrno(errno);
    if (const std::string fault = databaseFileFaults(st, source); !fault.empty())
        vb::raise(vb::errPermissionDenied, text(Txt::BdNoSeCopia, source, fault));
    const std::string to = nativePath(target);
    for (const char* log : kLogs) removeIfThere(to + log);
    if (isDatabaseFile(source)) {
        // A database is copied through the connection that holds it: settled first and held
        // exclusively when this program may write it (a source another connection holds is
        // refused), held for reading otherwise (no change of this program's is under way there).
        DatabaseRef held;
        if (::faccessat(folder.fd(), folder.fileName().c_str(), W_OK, AT_SYMLINK_NOFOLLOW) == 0) {
            settleDatabaseFile(source);
            held = Database::openAsFound(source, true);
        } else {
            held = Database::open(source, false, true);
        }
        held->copyHeldFile(to);
        return;
    }
    const int fd = folder.open(folder.fileName(), O_RDONLY);
    if (fd < 0) raiseFromErrno(errno);
    struct stat opened {};
    const bool same = ::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino;
    try {
        if (!same) vb::raise(vb::errPermissionDenied, text(Txt::BdNoSeCopia, source, text(Txt::BdCambiaAlAbrir)));
        copyOpenFile(fd, to);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

void removeDatabaseFile(const std::string& path) {
    const std::string p = nativePath(path);
    removeIfThere(p);
    for (const char* log : kLogs) removeIfThere(p + log);
}

void settleDatabaseFile(const std::string& path) {
    const std::string p = nativePath(path);
    if (!isFile(p)) return;
    // The exclusive open fails while another connection holds the file (it comes first: reading
    // the file through a descriptor of its own would drop the locks of a connection of this
    // process). Opening applies a journal left by a change cut short, and closing the only
    // connection checkpoints the log into the file and deletes it. In a network installation's
    // shared folder the open also switches the file to the rollback journal, deleted at the end
    // of every change. Nothing else is written: the suite's keys wait for its own opening.
    try {
        Database::openAsFound(p, true, Database::Journal::ByLocation)->close();
    } catch (const vb::RuntimeError& e) {
        if (e.number() == dbErrNotDatabase) return;
        throw;
    }
    for (const char* log : {"-journal", "-wal"})
        if (isFile(p + log) && fileLength(p + log) > 0)
            vb::raise(dbErrExclusive, withCause(text(Txt::BdEnUsoConDiario, p),
                                                "The database '" + p + "' is in use: its log could not be applied."));
}

}  // namespace platform

namespace platform {

namespace {

// A connection for the check, closed on every path out. It only reads, but opens the file for
// writing where it may: the last connection to a database in WAL mode then takes its log files
// away when it closes, where a read-only one would leave them beside the file.
struct CheckConnection {
    sqlite3* db = nullptr;
    ~CheckConnection() { sqlite3_close(db); }
    bool open(const std::string& path) {
        // By the folder's resolved name, following no link at the file's.
        guardEngineOpens();
        const std::string name = OpenFolder::holding(path).resolvedName();
        if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
            if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK)
                return false;
        }
        sqlite3_busy_timeout(db, 10000);
        JetSql::registerJet(db);
        return true;
    }
    std::string error() const { return db ? sqlite3_errmsg(db) : std::string(); }
    // The first column of every row of a statement with one text parameter (none when empty).
    bool rows(const char* sql, const std::string& param, std::vector<std::string>& out) const {
        out.clear();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
        if (!param.empty()) sqlite3_bind_text(st, 1, param.c_str(), -1, SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE;
    }
    // The table's field names, upper-cased; empty when there is no such table.
    bool fields(const std::string& table, std::set<std::string>& out) const {
        std::vector<std::string> names;
        if (!rows("SELECT name FROM pragma_table_info(?)", table, names)) return false;
        out.clear();
        for (const std::string& n : names) out.insert(vb::UCase(n));
        return true;
    }
};

}  // namespace

std::string databaseFault(const std::string& path, const std::vector<std::string>& tables,
                          const std::string& reference) {
    const std::string p = nativePath(path);
    struct stat st {};
    if (::lstat(p.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
        if (const std::string fault = databaseFileFaults(st, p); !fault.empty())
            return text(Txt::BdFicheroConFallo, p, fault);
    // A place that no longer answers, or a disk that is read-only, is said so whatever the engine says.
    const auto fromPlace = [&](const std::string& fault, const std::string& engineText) {
        const std::string place = databasePlaceCause(p);
        return place.empty() ? withCause(fault, engineText) : withCause(place, engineText);
    };
    errno = 0;
    if (!isFile(p))
        return errno == ENOENT || errno == 0 ? text(Txt::BdNoExisteFichero, p)
                                             : fromPlace(text(Txt::BdNoExisteFichero, p), {});
    if (!isDatabaseFile(p)) return text(Txt::BdNoEsBaseDatos, p);
    CheckConnection db;
    if (!db.open(p)) return fromPlace(text(Txt::BdNoSeAbre, p), db.error());
    std::vector<std::string> result;
    if (!db.rows("PRAGMA quick_check", {}, result)) return fromPlace(text(Txt::BdDanada, p), db.error());
    if (result.empty() || result.front() != "ok")
        return withCause(text(Txt::BdDanada, p), result.empty() ? std::string() : result.front());
    CheckConnection ref;
    if (!reference.empty() && !ref.open(nativePath(reference)))
        return withCause(text(Txt::BdNoSeAbre, reference), ref.error());
    for (const std::string& table : tables) {
        std::set<std::string> have, want;
        if (!db.fields(table, have)) return withCause(text(Txt::BdDanada, p), db.error());
        if (have.empty()) return text(Txt::BdFaltaTabla, table, p);
        if (reference.empty()) continue;
        if (!ref.fields(table, want)) return withCause(text(Txt::BdNoSeLee, reference), ref.error());
        for (const std::string& f : want)
            if (!have.count(f)) return text(Txt::BdFaltaCampo, table, p, f);
        for (const std::string& f : have)
            if (!want.count(f)) return text(Txt::BdCampoDeMas, table, p, f);
    }
    return {};
}

}  // namespace platform
