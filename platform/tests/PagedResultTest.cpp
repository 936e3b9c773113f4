// Results read by windows against the same query read whole: every position, reached forward,
// backward and by jumps, holds the row the ordered query has there, with nulls, repeated order
// values and both directions; finding by values and by a condition gives the same positions as
// a look through the whole result; and a page reads a window, not the result.
#include "platform/PagedResult.h"

#include <gtest/gtest.h>

#include "platform/tests/TestDir.h"
#include "runtime/Strings.h"

namespace {

using platform::OrderTerm;
using platform::PagedResult;

struct PagedResultTest : ::testing::Test {
    platform::testing::TestDir dir;
    platform::DatabaseRef db;
    static constexpr int kFilas = 57;

    void SetUp() override {
        db = platform::Database::create(dir / "t.mdb");
        // A key, a name that repeats and is sometimes null, a number; ñ and accents in names.
        db->executeScript(
            "CREATE TABLE T (ID TEXT PRIMARY KEY COLLATE NOCASE, NOMBRE TEXT COLLATE NOCASE, N INTEGER);");
        const char* nombres[] = {"ana", "Bea", "ÑOÑO", "bea", "Álvaro", "zoe", "Ana"};
        db->beginTrans();
        for (int i = 0; i < kFilas; ++i) {
            char id[8];
            std::snprintf(id, sizeof id, "K%03d", (i * 37) % kFilas);
            db->execute("INSERT INTO T VALUES (?, ?, ?)",
                        {std::string(id), i % 5 == 0 ? vb::Variant(vb::Null) : vb::Variant(std::string(nombres[i % 7])),
                         i % 4 == 0 ? vb::Variant(vb::Null) : vb::Variant(int32_t(i % 3))});
        }
        db->commitTrans();
    }
    std::vector<std::string> todas(const std::string& orden) {
        auto rs = db->query("SELECT ID, NOMBRE, N FROM T" + orden);
        std::vector<std::string> ids;
        for (; !rs->eof(); rs->moveNext()) ids.push_back(vb::CStr(rs->value(0)));
        return ids;
    }
};

TEST_F(PagedResultTest, EveryPositionHoldsTheRowOfTheOrderedQuery) {
    struct Caso {
        std::vector<OrderTerm> orden;
        const char* sql;
    };
    const Caso casos[] = {
        {{{"NOMBRE", false}}, " ORDER BY NOMBRE, ID"},
        {{{"NOMBRE", true}}, " ORDER BY NOMBRE DESC, ID"},
        {{{"N", true}, {"NOMBRE", false}}, " ORDER BY N DESC, NOMBRE, ID"},
        {{{"N", false}, {"ID", true}}, " ORDER BY N, ID DESC"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        const std::vector<std::string> esperadas = todas(c.sql);
        PagedResult r(db, "SELECT ID, NOMBRE, N FROM T", c.orden, {"ID"}, 5);
        ASSERT_EQ(r.recordCount(), kFilas);
        auto en = [&](long p) {
            r.absolutePosition(p);
            return vb::CStr(r.value("ID"));
        };
        for (long p = 0; p < kFilas; ++p) ASSERT_EQ(en(p), esperadas[static_cast<size_t>(p)]) << p;
        for (long p = kFilas - 1; p >= 0; --p) ASSERT_EQ(en(p), esperadas[static_cast<size_t>(p)]) << p;
        for (long p : {30L, 3L, 52L, 26L, 0L, 56L, 21L, 40L, 12L})
            ASSERT_EQ(en(p), esperadas[static_cast<size_t>(p)]) << p;
        EXPECT_THROW(r.absolutePosition(kFilas), vb::RuntimeError);
    }
}

TEST_F(PagedResultTest, WithoutOrderOrKeyWindowsComeByOffset) {
    const std::vector<std::string> esperadas = todas("");
    for (auto [orden, clave] : {std::pair{std::vector<OrderTerm>{}, std::vector<std::string>{"ID"}},
                                std::pair{std::vector<OrderTerm>{}, std::vector<std::string>{}}}) {
        PagedResult r(db, "SELECT ID, NOMBRE, N FROM T", orden, clave, 4);
        for (long p : {0L, 1L, 9L, 56L, 20L, 19L}) {
            r.absolutePosition(p);
            EXPECT_EQ(vb::CStr(r.value(0)), esperadas[static_cast<size_t>(p)]) << p;
        }
    }
}

TEST_F(PagedResultTest, FindsAsALookThroughTheWholeResult) {
    const std::vector<std::string> esperadas = todas(" ORDER BY NOMBRE, ID");
    for (bool ordenada : {true, false}) {
        SCOPED_TRACE(ordenada);
        std::vector<OrderTerm> orden;
        if (ordenada) orden = {{"NOMBRE", false}};
        PagedResult r(db, "SELECT ID, NOMBRE, N FROM T", orden, {"ID"}, 5);
        const std::vector<std::string> ids = ordenada ? esperadas : todas("");
        // Texts compare without regard to case; no match leaves the position.
        r.absolutePosition(7);
        ASSERT_TRUE(r.findFirst({{"ID", std::string("k036")}}));
        EXPECT_EQ(ids[static_cast<size_t>(r.absolutePosition())], "K036");
        long antes = r.absolutePosition();
        EXPECT_FALSE(r.findFirst({{"ID", std::string("K999")}}));
        EXPECT_EQ(r.absolutePosition(), antes);
        // Every row whose name holds "ñ" (any case), from each position on.
        for (long desde = 0; desde < kFilas; desde += 6) {
            long esperada = -1;
            for (long p = desde; p < kFilas && esperada < 0; ++p) {
                r.absolutePosition(p);
                const vb::Variant& v = r.value("NOMBRE");
                if (!v.isNull() && vb::InStr(vb::UCase(vb::CStr(v)), "Ñ") > 0) esperada = p;
            }
            platform::Params p;
            p.add(std::string("*ñ*"));
            EXPECT_EQ(r.findWhere(desde, "[NOMBRE] LIKE ?", p), esperada) << desde;
        }
    }
}

TEST_F(PagedResultTest, APageReadsAWindowNotTheResult) {
    db->executeScript(
        "CREATE TABLE G (ID TEXT PRIMARY KEY COLLATE NOCASE, NOMBRE TEXT COLLATE NOCASE);"
        "CREATE INDEX G_NOMBRE ON G (NOMBRE, ID);"
        "WITH RECURSIVE k(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM k WHERE i < 20099)"
        " INSERT INTO G SELECT 'Z' || i, 'zz' || i FROM k;");
    const long antes = db->rowsRead();
    PagedResult r(db, "SELECT ID, NOMBRE FROM G", {{"NOMBRE", false}}, {"ID"}, 20, "SELECT COUNT(*) FROM G");
    r.moveLast();
    EXPECT_EQ(vb::CStr(r.value(0)), "Z9999");
    r.absolutePosition(10000);
    r.value(0);
    r.absolutePosition(9990);
    r.value(0);
    EXPECT_LT(db->rowsRead() - antes, 100);
    EXPECT_EQ(r.rowsRead(), db->rowsRead() - antes - 1);  // all but the count
    // Printing reads it all, once, in order.
    auto todo = r.openAll();
    long n = 0;
    for (; !todo->eof(); todo->moveNext()) ++n;
    EXPECT_EQ(n, r.recordCount());
}

}  // namespace
