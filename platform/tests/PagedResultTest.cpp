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
    std::vector<std::string> todas(const std::string& orden, int campo = 0) {
        auto rs = db->query("SELECT ID, NOMBRE, N FROM T" + orden);
        std::vector<std::string> ids;
        for (; !rs->eof(); rs->moveNext())
            ids.push_back(rs->value(campo).isNull() ? std::string() : vb::CStr(rs->value(campo)));
        return ids;
    }
};

// Orders going up and down, on one term and two, with nulls on each, and the same query's order.
struct Caso {
    std::vector<OrderTerm> orden;
    const char* sql;
};
const Caso kOrdenes[] = {
    {{{"NOMBRE", false}}, " ORDER BY NOMBRE, ID"},
    {{{"NOMBRE", true}}, " ORDER BY NOMBRE DESC, ID"},
    {{{"N", true}, {"NOMBRE", false}}, " ORDER BY N DESC, NOMBRE, ID"},
    {{{"N", false}, {"ID", true}}, " ORDER BY N, ID DESC"},
};

TEST_F(PagedResultTest, EveryPositionHoldsTheRowOfTheOrderedQuery) {
    for (const Caso& c : kOrdenes) {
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
    std::vector<Caso> casos(std::begin(kOrdenes), std::end(kOrdenes));
    casos.push_back({{}, ""});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        PagedResult r(db, "SELECT ID, NOMBRE, N FROM T", c.orden, {"ID"}, 5);
        const std::vector<std::string> ids = todas(c.sql), nombres = todas(c.sql, 1);
        // Texts compare without regard to case; no match leaves the position.
        r.absolutePosition(7);
        ASSERT_TRUE(r.findFirst({{"ID", std::string("k036")}}));
        EXPECT_EQ(ids[static_cast<size_t>(r.absolutePosition())], "K036");
        long antes = r.absolutePosition();
        EXPECT_FALSE(r.findFirst({{"ID", std::string("K999")}}));
        EXPECT_EQ(r.absolutePosition(), antes);
        // Every row whose name holds "ñ" (any case), from each position on; the row found is
        // the one the result holds there.
        for (long desde = 0; desde < kFilas; desde += 3) {
            long esperada = -1;
            for (long p = desde; p < kFilas && esperada < 0; ++p)
                if (vb::InStr(vb::UCase(nombres[static_cast<size_t>(p)]), "Ñ") > 0) esperada = p;
            platform::Params p;
            p.add(std::string("*ñ*"));
            const long hallada = r.findWhere(desde, "[NOMBRE] LIKE ?", p);
            ASSERT_EQ(hallada, esperada) << desde;
            if (hallada < 0) continue;
            r.absolutePosition(hallada);
            EXPECT_EQ(vb::CStr(r.value("ID")), ids[static_cast<size_t>(hallada)]) << desde;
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
    // A hit near the end is placed by the rows after it, not by those before it, and its page
    // and the one before are read from it.
    auto orden = db->query("SELECT ID FROM G ORDER BY NOMBRE, ID LIMIT 40 OFFSET 19960");
    const long cerca = db->rowsRead();
    ASSERT_EQ(r.findWhere(0, "[NOMBRE] = ?", {std::string("ZZ9990")}), 19990);
    for (long p = 19960; p < 20000; ++p, orden->moveNext()) {
        r.absolutePosition(p);
        ASSERT_EQ(vb::CStr(r.value(0)), vb::CStr(orden->value(0))) << p;
    }
    EXPECT_LT(db->rowsRead() - cerca, 100);
    // Printing reads it all, once, in order.
    auto todo = r.openAll();
    long n = 0;
    for (; !todo->eof(); todo->moveNext()) ++n;
    EXPECT_EQ(n, r.recordCount());
}

}  // namespace
