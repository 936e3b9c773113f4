// The working databases the build writes, written by another program: the standard sqlite3 tool,
// with none of the suite's functions, adds, renames and deletes taxpayers, and the suite then
// orders and finds them as its own.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Database.h"
#include "platform/JetSql.h"
#include "platform/tests/StandardReader.h"
#include "platform/tests/TestDir.h"
#include "runtime/Variant.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::soundForAnyReader;
using platform::testing::TestDir;
using platform::testing::standard_reader::lines;
using platform::testing::standard_reader::run;

const char* const kBasesTrabajo[] = {"ZEPRAW11.MDB", "_DA/DAW11.MDB", "ZEPRAW11VB.mdb"};

std::string copia(const TestDir& dir, const std::string& base) {
    const std::string destino = dir / fs::path(base).filename().string();
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/" + base, destino);
    return destino;
}

// An Ñ as the names' key writes it: an N and U+10FFFF, between N and O for any reader.
const std::string kEnye = "N\xf4\x8f\xbf\xbf";

// The taxpayers whose list key matches the dialect's pattern, keyed as the list's search keys it.
std::vector<std::string> hallados(const std::string& file, const std::string& patron) {
    std::vector<std::string> out;
    auto db = platform::Database::open(file, false, true);
    for (auto rs = db->query("SELECT C010_NIF FROM V_LISTA_DECLARANTES WHERE [C020_NOMBRE_ORDEN] LIKE ? ORDER BY "
                             "C020_NOMBRE_ORDEN, C010_NIF",
                             {platform::JetSql::foldNoCase(patron)});
         !rs->eof(); rs->moveNext())
        out.push_back(vb::CStr(rs->value(0)));
    return out;
}

// What the tool holds of the taxpayers, one "NIF|NOMBRE_ORDEN" a line in the names' index order.
std::string claves(const std::string& file) {
    return run(file,
               "SELECT NIF || '|' || ifnull(NOMBRE_ORDEN, 'null') FROM PERSONAS INDEXED BY PERSONAS_NOMBRE "
               "ORDER BY NOMBRE_ORDEN, NIF");
}

TEST(OtrosProgramas, TheToolWritesTaxpayersAndTheSuiteOrdersAndFindsThem) {
    for (const char* base : kBasesTrabajo) {
        SCOPED_TRACE(base);
        TestDir dir;
        const std::string bd = copia(dir, base);
        // Another program's rows: one with a key of its own making, which the file does not trust.
        ASSERT_EQ(run(bd,
                      "PRAGMA foreign_keys = ON;"
                      "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('1A', 'peña, josé'), ('2B', 'zapata'), "
                      "('3C', 'Álvarez'), ('4D', 'borrado'), ('5E', NULL);"
                      "INSERT INTO PERSONAS (NIF, NOMBRE, NOMBRE_ORDEN) VALUES ('6F', 'ñandú', 'ñandú');"
                      "INSERT INTO DECLARANTES (NIF) SELECT NIF FROM PERSONAS;"
                      "UPDATE PERSONAS SET NOMBRE = 'Abad Peña' WHERE NIF = '2B';"
                      "DELETE FROM PERSONAS WHERE NIF = '4D';"),
                  "");
        // Until the suite opens the file, the rows wait without their key.
        EXPECT_EQ(run(bd,
                      "SELECT count(*) FROM PERSONAS INDEXED BY PERSONAS_ORDEN_PENDIENTE WHERE NOMBRE_ORDEN IS "
                      "NULL AND NOMBRE IS NOT NULL"),
                  "4\n");
        platform::Database::open(bd)->close();
        // Ñ between N and O, the accented capitals after Z.
        EXPECT_EQ(claves(bd),
                  "5E|null\n2B|ABAD PE" + kEnye + "A\n6F|" + kEnye + "ANDÚ\n1A|PE" + kEnye + "A, JOSÉ\n3C|ÁLVAREZ\n");
        EXPECT_EQ(hallados(bd, "*PEÑA*"), (std::vector<std::string>{"2B", "1A"}));
        EXPECT_EQ(hallados(bd, "álv*"), (std::vector<std::string>{"3C"}));
        EXPECT_TRUE(soundForAnyReader(bd));

        // The suite's own rows carry their key as they are written, with no later opening.
        {
            auto db = platform::Database::open(bd);
            db->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('7G', 'ávila')");
            db->execute("UPDATE PERSONAS SET NOMBRE = 'Zubiri' WHERE NIF = '1A'");
            db->execute("INSERT INTO PERSONAS (NIF, NOMBRE, NOMBRE_ORDEN) VALUES ('8H', 'oñate', 'x')");
            EXPECT_EQ(claves(bd), "5E|null\n2B|ABAD PE" + kEnye + "A\n6F|" + kEnye + "ANDÚ\n8H|O" + kEnye +
                                      "ATE\n1A|ZUBIRI\n3C|ÁLVAREZ\n7G|ÁVILA\n");
        }
        EXPECT_TRUE(soundForAnyReader(bd));
    }
}

// A file of an earlier build keys its names by triggers that call the suite's own function: the
// suite's first opening gives it the design of the template, with every key written again, after
// which the tool writes it too.
// The tool deletes taxpayers with foreign keys off, as it starts: by the taxpayer row, and by the
// person row alone. Each time the taxpayer's returns go with it, and nobody else's.
TEST(OtrosProgramas, TheToolDeletingATaxpayerTakesItsReturnsWithIt) {
    for (const char* base : kBasesTrabajo) {
        SCOPED_TRACE(base);
        TestDir dir;
        const std::string bd = copia(dir, base);
        ASSERT_EQ(run(bd,
                      "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'a'), ('22222222J', 'b'), "
                      "('33333333P', 'c');"
                      "INSERT INTO DECLARANTES (NIF) SELECT NIF FROM PERSONAS;"
                      "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, GP1_RENDIMIENTO) VALUES "
                      "('11111111H', 2012, '1T', 1, 1), ('22222222J', 2012, '1T', 2, 5000), "
                      "('22222222j', 2012, '2T', 3, 2), ('33333333P', 2012, '1T', 4, 3);"),
                  "");
        EXPECT_EQ(run(bd, "PRAGMA foreign_keys; DELETE FROM DECLARANTES WHERE NIF = '22222222J'"), "0\n");
        EXPECT_EQ(run(bd, "SELECT group_concat(CONTADOR) FROM [DECLARACION 130]"), "1,4\n");
        EXPECT_EQ(run(bd, "DELETE FROM PERSONAS WHERE NIF = '33333333P'"), "");
        EXPECT_EQ(run(bd,
                      "SELECT group_concat(NIF) FROM DECLARANTES; SELECT group_concat(CONTADOR) FROM [DECLARACION "
                      "130]"),
                  "11111111H\n1\n");
        // A new taxpayer of a deleted identifier has none of the returns that were its predecessor's.
        EXPECT_EQ(run(bd,
                      "INSERT OR REPLACE INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'd'); INSERT INTO "
                      "DECLARANTES (NIF) "
                      "VALUES ('22222222J'); SELECT count(*) FROM [DECLARACION 130] WHERE NIF = '22222222J'"),
                  "0\n");
        EXPECT_EQ(run(bd, "PRAGMA integrity_check"), "ok\n");
    }
}

TEST(OtrosProgramas, AnEarlierFileGetsThePlainDesignAtItsOpening) {
    TestDir dir;
    const std::string bd = copia(dir, "ZEPRAW11VB.mdb");
    const std::string disenio = run(bd, "SELECT type, name, sql FROM sqlite_master ORDER BY name");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(bd.c_str(), &db), SQLITE_OK);
        platform::JetSql::registerJet(db);
        EXPECT_EQ(sqlite3_exec(db, R"(
            DROP INDEX PERSONAS_ORDEN_PENDIENTE; DROP TRIGGER PERSONAS_ORDEN_ALTA; DROP TRIGGER PERSONAS_ORDEN_CAMBIO;
            -- The keys an earlier build gave, one of a name that is not UTF-8.
            INSERT INTO PERSONAS (NIF, NOMBRE, NOMBRE_ORDEN) VALUES ('1A', 'peña', 'PEÑA'), ('2B', 'otxoa', 'OTXOA'),
                ('3C', CAST(X'C37B' AS TEXT), CAST(X'C39B' AS TEXT));
            CREATE TRIGGER PERSONAS_ORDEN_ALTA AFTER INSERT ON PERSONAS
            WHEN NEW.NOMBRE_ORDEN IS NOT jet_fold(NEW.NOMBRE)
            BEGIN
                UPDATE PERSONAS SET NOMBRE_ORDEN = jet_fold(NEW.NOMBRE) WHERE rowid = NEW.rowid;
            END;
            CREATE TRIGGER PERSONAS_ORDEN_CAMBIO AFTER UPDATE OF NOMBRE, NOMBRE_ORDEN ON PERSONAS
            WHEN NEW.NOMBRE_ORDEN IS NOT jet_fold(NEW.NOMBRE)
            BEGIN
                UPDATE PERSONAS SET NOMBRE_ORDEN = jet_fold(NEW.NOMBRE) WHERE rowid = NEW.rowid;
            END;
        )",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    EXPECT_FALSE(soundForAnyReader(bd));
    EXPECT_NE(run(bd, "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('4D', 'ibarra')").find("jet_fold"),
              std::string::npos);

    platform::Database::open(bd)->close();
    EXPECT_EQ(run(bd, "SELECT type, name, sql FROM sqlite_master ORDER BY name"), disenio);
    EXPECT_EQ(run(bd, "SELECT hex(NOMBRE_ORDEN) FROM PERSONAS WHERE NIF = '3C'"), "C3837B\n");
    EXPECT_EQ(run(bd, "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('4D', 'ibarra')"), "");
    platform::Database::open(bd)->close();
    EXPECT_EQ(lines(claves(bd)),
              (std::vector<std::string>{"4D|IBARRA", "2B|OTXOA", "1A|PE" + kEnye + "A", "3C|\xc3\x83{"}));
    EXPECT_TRUE(soundForAnyReader(bd));
}

}  // namespace
