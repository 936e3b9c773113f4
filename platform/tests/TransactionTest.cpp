// Transactions owned by an object: undone unless committed, and nested ones as savepoints that
// undo only their own statements.
#include <gtest/gtest.h>

#include "platform/Database.h"
#include "platform/Transaction.h"
#include "platform/tests/TestDir.h"

namespace {

using platform::Transaction;

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = platform::Database::create(dir / "t.mdb");
        db->execute("CREATE TABLE T (V INTEGER)");
    }
    long filas() { return vb::CLng(db->scalar("SELECT COUNT(*) FROM T")); }
    platform::testing::TestDir dir;
    platform::DatabaseRef db;
};

TEST_F(TransactionTest, UndoneUnlessCommitted) {
    {
        Transaction t(db);
        db->execute("INSERT INTO T (V) VALUES (1)");
    }
    EXPECT_EQ(filas(), 0);
    {
        Transaction t(db, Transaction::Kind::Immediate);
        db->execute("INSERT INTO T (V) VALUES (1)");
        t.commit();
        EXPECT_FALSE(t.active());
    }
    EXPECT_EQ(filas(), 1);
    // An exception on the way out undoes what was done.
    try {
        Transaction t(db);
        db->execute("INSERT INTO T (V) VALUES (2)");
        db->execute("INSERT INTO NO_EXISTE (V) VALUES (3)");
        t.commit();
    } catch (const vb::RuntimeError&) {}
    EXPECT_EQ(filas(), 1);
}

TEST_F(TransactionTest, ANestedOneUndoesOnlyItsOwnStatements) {
    Transaction fuera(db);
    db->execute("INSERT INTO T (V) VALUES (1)");
    {
        Transaction dentro(db);
        db->execute("INSERT INTO T (V) VALUES (2)");
    }
    EXPECT_EQ(filas(), 1);
    {
        Transaction dentro(db);
        db->execute("INSERT INTO T (V) VALUES (3)");
        dentro.commit();
    }
    fuera.rollback();
    EXPECT_EQ(filas(), 0);
    // The connection is out of any transaction again.
    Transaction otra(db, Transaction::Kind::Immediate);
    db->execute("INSERT INTO T (V) VALUES (4)");
    otra.commit();
    EXPECT_EQ(filas(), 1);
}

}  // namespace
