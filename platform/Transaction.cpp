/*
 * Ties an SQLite transaction or savepoint to an object's life. The constructor picks one by the
 * connection's state, and commit() or rollback() ends it, after which further calls do nothing.
 */
#include "platform/Transaction.h"

#include <sqlite3.h>

#include <atomic>

#include "platform/FailureCause.h"

namespace platform {

namespace {

std::atomic<unsigned long> g_savepoints{0};

[[noreturn]] void raiseEngine(sqlite3* db) {
    int rc = sqlite3_errcode(db);
    long number = (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) ? dbErrLocked : dbErrGeneric;
    vb::raise(number, withCause(causeOfSqlite(sqlite3_extended_errcode(db)), sqlite3_errmsg(db)));
}

bool run(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

Transaction::Transaction(DatabaseRef db, Kind kind) : m_db(std::move(db)) {
    sqlite3* h = vb::existing(m_db).handle();
    if (!h) vb::raise(dbErrClosed, "The database is not open.");
    // Autocommit is on only while no transaction is open; SQLite refuses a BEGIN inside another.
    if (sqlite3_get_autocommit(h)) {
        if (!run(h, kind == Kind::Immediate ? "BEGIN IMMEDIATE" : "BEGIN")) raiseEngine(h);
    } else {
        // The counter serves the whole process, so nested owners get different names and each
        // undoes its own savepoint.
        m_savepoint = "zepra_tr_" + std::to_string(++g_savepoints);
        if (!run(h, "SAVEPOINT " + m_savepoint)) raiseEngine(h);
    }
    m_active = true;
}

Transaction::~Transaction() { rollback(); }

void Transaction::commit() {
    if (!m_active) return;
    sqlite3* h = m_db->handle();
    if (!h || !run(h, m_savepoint.empty() ? "COMMIT" : "RELEASE " + m_savepoint)) {
        if (h) raiseEngine(h);
        vb::raise(dbErrClosed, "The database is not open.");
    }
    // Reached only on success: after a refused commit the owner stays active, so the destructor
    // still rolls back.
    m_active = false;
}

void Transaction::rollback() {
    if (!m_active) return;
    m_active = false;
    sqlite3* h = m_db->handle();
    if (!h) return;
    // The engine may have ended the transaction itself after a grave failure.
    if (m_savepoint.empty()) {
        if (!sqlite3_get_autocommit(h)) run(h, "ROLLBACK");
    } else if (run(h, "ROLLBACK TO " + m_savepoint)) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE removes it.
        run(h, "RELEASE " + m_savepoint);
    }
}

}  // namespace platform
