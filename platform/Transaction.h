#pragma once
// A transaction on one database connection, owned by an object: begun when the owner is made,
// undone when it goes unless commit() ran, so an early return or an exception leaves the
// database as it was. An owner made while the connection is already inside a transaction is a
// savepoint of that transaction: a procedure with a transaction of its own can run inside a
// caller's, and undoing it undoes its own statements only.
#include <string>

#include "platform/Database.h"

namespace platform {

class Transaction {
public:
    // Immediate takes the write lock at once (a read followed by a write that depends on it, such
    // as a new counter); Deferred waits for the first write. Failures to begin raise the engine's
    // error (3260 when another connection holds the lock beyond the wait).
    enum class Kind { Deferred, Immediate };
    explicit Transaction(DatabaseRef db, Kind kind = Kind::Deferred);
    // Undoes whatever was not committed; errors are ignored here.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Keeps everything done since the owner was made; raises the engine's error when the
    // database refuses (the destructor then undoes it).
    void commit();
    // Undoes everything done since the owner was made; errors are ignored.
    void rollback();
    bool active() const { return m_active; }

private:
    DatabaseRef m_db;
    std::string m_savepoint;  // empty for the outermost transaction
    bool m_active = false;
};

}  // namespace platform
