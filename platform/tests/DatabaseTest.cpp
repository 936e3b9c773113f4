/*
 * Runs the database layer against SQLite files in a temporary folder and checks the values, error
 * numbers and messages it gives for statements in the Jet dialect. The fixture's tests build a
 * database through the layer, run statements on it and read any failure back through one helper
 * that turns the exception into a number and a text. Several close the sample first and open it
 * again, since the locks and the log beside the file depend on how it was opened. The matcher,
 * collation and scan tests need no database file and compare against a second calculation or a
 * table of cases. Cause language and installation kind outlive a test, so the tests that change
 * them put them back.
 */
#include "platform/Database.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <random>

#include "platform/DatabaseFile.h"
#include "platform/FailureCause.h"
#include "platform/JetSql.h"
#include "platform/SharedFolder.h"
#include "platform/tests/DatabaseTestSupport.h"
#include "platform/tests/FuseStick.h"
#include "platform/tests/StandardReader.h"
#include "runtime/Regional.h"

using platform::Database;
using platform::DatabaseRef;
using platform::Params;
namespace fs = std::filesystem;

namespace {

// Each test gets a fresh folder and its own path for the database, so nothing carries over from
// one to the next through the file. The fixture creates no database itself: a test calls
// makeSample or creates its own.
class DbTest : public ::testing::Test {
protected:
    // Creates the file and returns it still open. The rows are chosen for the tests: names in both
    // cases and with Ñ and Í, dates on both sides of a year's end, a NOTA that is Null in rows 1
    // and 3, and one HIJO row that refers to PADRE 'A', so that removing the parent or adding an
    // orphan must fail.
    DatabaseRef makeSample() {
        DatabaseRef db = Database::create(path);
        db->executeScript(R"(
            CREATE TABLE [DECLARACION 130] (ID INTEGER PRIMARY KEY, NOMBRE TEXT COLLATE NOCASE,
                                            FECHA DATE, IMPORTE CURRENCY, NOTA TEXT);
            INSERT INTO [DECLARACION 130] VALUES (1, 'GARCÍA', '2011-12-31', 12.5, NULL);
            INSERT INTO [DECLARACION 130] VALUES (2, 'garrido', '2012-01-15', 3, 'x');
            INSERT INTO [DECLARACION 130] VALUES (3, 'ÑANDU', '2011-06-30', 0, NULL);
            CREATE TABLE PADRE (COD TEXT PRIMARY KEY COLLATE NOCASE);
            CREATE TABLE HIJO (ID INTEGER PRIMARY KEY, COD TEXT REFERENCES PADRE(COD));
            INSERT INTO PADRE VALUES ('A');
            INSERT INTO HIJO VALUES (1, 'A');
            CREATE VIEW V_NOMBRES AS SELECT ID, NOMBRE FROM [DECLARACION 130];
        )");
        return db;
    }

    // Returns 0 when f does not throw. lastMessage changes only on a vb::RuntimeError, so after a
    // call that succeeds it still holds the text of an earlier failure. An exception of another
    // type passes through and fails the test.
    long errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const vb::RuntimeError& e) {
            lastMessage = e.description();
            return e.number();
        }
        return 0;
    }

    // Must stay declared before dir and path, whose initialisers use it, as members are
    // initialised in the order of declaration. It is also destroyed after them.
    platform::testing::TestDir tmp;
    std::string dir = tmp.path(), path = (tmp / "T.MDB"), lastMessage;
    // Holds the default regional settings for the length of the test. The texts expected from
    // CStr, such as "1234,5" and "04/03/2011", depend on them.
    vb::ScopedRegional regional{vb::RegionalSettings{}};
};

TEST_F(DbTest, DialectStatementsGiveJetResults) {
    DatabaseRef db = makeSample();
    struct Case {
        const char* sql;
        const char* expected;
    };
    // The expected texts are what CStr makes of the single value. In 'a' & 1 + 2 the sum binds
    // tighter than &, which gives "a3"; & takes Null as an empty text, so Null & 'x' & NOTA is
    // "x". The pattern '[!g]*' leaves out GARCÍA and garrido, whatever their case, and counts only
    // ÑANDU. The jet_fold text is split in two literals because a hex escape takes every hex digit
    // after it, and the A that follows \xbf is one.
    const Case cases[] = {
        {"SELECT [NOMBRE] FROM [DECLARACION 130] WHERE [FECHA] = #12/31/2011#", "GARCÍA"},
        {"SELECT Count(*) FROM [DECLARACION 130] WHERE FECHA < #2011-12-31# ", "1"},
        {"SELECT NOMBRE & '-' & ID FROM [DECLARACION 130] WHERE ID = 1", "GARCÍA-1"},
        {"SELECT Null & 'x' & NOTA FROM [DECLARACION 130] WHERE ID = 1", "x"},
        {"SELECT 'a' & 1 + 2", "a3"},
        {"SELECT (ID & 'b') & (NOMBRE) FROM [DECLARACION 130] WHERE ID = 2", "2bgarrido"},
        {"SELECT Count(*) FROM [DECLARACION 130] WHERE NOMBRE LIKE 'GAR*'", "2"},
        {"SELECT Count(*) FROM [DECLARACION 130] WHERE NOMBRE LIKE 'gar?ía'", "1"},
        {"SELECT Count(*) FROM [DECLARACION 130] WHERE NOMBRE LIKE '[!g]*'", "1"},
        {"SELECT IIf(ID > 1, 'big', 'small') FROM [DECLARACION 130] WHERE ID = 1", "small"},
        {"SELECT Nz(NOTA, 'none') FROM [DECLARACION 130] WHERE ID = 1", "none"},
        {"SELECT Nz(NOTA) & '|' FROM [DECLARACION 130] WHERE ID = 3", "|"},
        {"SELECT Val('12abc') + 1", "13"},
        {"SELECT Format(#12/31/2011#, 'dd/mm/yyyy')", "31/12/2011"},
        {"SELECT Format(FECHA, 'yyyymmdd') FROM [DECLARACION 130] WHERE ID = 2", "20120115"},
        {"SELECT UCase('ñandú'), 1", "ÑANDÚ"},
        {"SELECT Left('abcdef', 2)", "ab"},
        {"SELECT Right ('abcdef', 2)", "ef"},
        {"SELECT Mid('abcdef', 2, 3) & Mid('abcdef', 5)", "bcdef"},
        {"SELECT Len('ñandú')", "5"},
        {"SELECT Trim('  x  ') & '|'", "x|"},
        {"SELECT \"double \"\"quoted\"\"\"", "double \"quoted\""},
        // The dialect's comparison is a collation of its own; NOCASE stays SQLite's, which every
        // reader of the file computes alike.
        {"SELECT 'ÑANDU' = 'ñandu' COLLATE JET_NOCASE", "1"},
        {"SELECT 'ÑANDU' = 'ñandu' COLLATE NOCASE", "0"},
        {"SELECT 'GARCIAYX' < 'GARCIA_X' COLLATE JET_NOCASE", "1"},
        {"SELECT ID FROM [DECLARACION 130] WHERE NOMBRE = 'ñandu' COLLATE JET_NOCASE", "3"},
        {"SELECT NOMBRE FROM [DECLARACION 130] WHERE NOMBRE LIKE 'garcía'", "GARCÍA"},
        {"SELECT jet_fold('peña, José') || '|' || IFNULL(jet_fold(NULL), 'null')",
         "PEN\xf4\x8f\xbf\xbf"
         "A, JOSÉ|null"},
        {"SELECT 'it''s # & *'", "it's # & *"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // A mismatch prints the statement as the layer rewrote it, which tells a wrong rewrite
        // from a wrong function.
        EXPECT_EQ(vb::CStr(db->scalar(c.sql)), c.expected) << Database::translate(c.sql);
    }
}

// Names that the storage layer's order and SQLite's NOCASE order differently ('_' lies between the
// capitals and the small letters) or compare differently (ñ and Ñ, accented capitals).
TEST_F(DbTest, AFileOfAnEarlierBuildHasItsIndexesRebuiltOnceAtItsFirstOpening) {
    ASSERT_TRUE(platform::testing::writeAsEarlierBuild(path, R"(
        CREATE TABLE PERSONAS (NIF TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, NOMBRE TEXT COLLATE NOCASE);
        CREATE INDEX PERSONAS_NOMBRE ON PERSONAS (NOMBRE, NIF);
        INSERT INTO PERSONAS VALUES ('00000001R', 'GARCIA_X LOPEZ, ANA'), ('00000002W', 'GARCIAYX LOPEZ, ANA'),
            ('00000003A', 'peña, luis'), ('00000004G', 'PEÑA, LUIS'), ('00000005M', 'álvarez, eva'),
            ('00000006Y', 'ÁLVAREZ, EVA'), ('00000007F', 'Ñu');
    )"));
    ::testing::AssertionResult antes = platform::testing::soundForAnyReader(path);
    // The file has to be unsound before the opening, or the check after it would prove nothing
    // about the rebuild.
    ASSERT_FALSE(antes);
    EXPECT_NE(std::string(antes.message()).find("missing from index PERSONAS_NOMBRE"), std::string::npos)
        << antes.message();
    // Opening does the rebuild. The close comes before the checks so that other programs read a
    // file that no connection of this test is still holding.
    Database::open(path)->close();
    EXPECT_TRUE(platform::testing::soundForAnyReader(path));
    EXPECT_EQ(platform::testing::capture("sqlite3 " + path + " 'PRAGMA user_version'"), "1\n");
    // Marked as rebuilt: a later opening leaves the file as it is.
    const std::string suma = platform::testing::md5sum(path);
    // The checksum covers the whole file, so even a second write of the same mark or a rebuild
    // giving equal indexes in other pages would show.
    Database::open(path)->close();
    EXPECT_EQ(platform::testing::md5sum(path), suma);
}

TEST_F(DbTest, TypedValuesAndApostrophesRoundTrip) {
    DatabaseRef db = makeSample();
    // Bound values travel with their types and need no quoting, so the apostrophe stands single
    // here, while the literal in the next statement has to double it.
    db->execute("INSERT INTO [DECLARACION 130] (ID, NOMBRE, FECHA, IMPORTE) VALUES (?, ?, ?, ?)",
                {10, "O'Brien", vb::Date::fromParts(2011, 3, 4), vb::Currency::fromDecimalText("1234.5")});
    db->execute("INSERT INTO [DECLARACION 130] (ID, NOMBRE) VALUES (11, 'D''Arcy')");
    auto rs = db->query("SELECT NOMBRE, FECHA, IMPORTE, NOTA FROM [DECLARACION 130] WHERE ID >= 10 ORDER BY ID");
    ASSERT_EQ(rs->recordCount(), 2);
    EXPECT_EQ(rs->value("nombre").asString(), "O'Brien");
    // SQLite has no date type of its own, so getting a Date back, rather than a text, is the
    // layer's work. The field is also found with brackets round its name.
    EXPECT_EQ(rs->value("[FECHA]").type(), vb::VarType::Date);
    EXPECT_EQ(vb::CStr(rs->value("FECHA")), "04/03/2011");
    EXPECT_EQ(vb::CStr(rs->value("IMPORTE")), "1234,5");
    EXPECT_TRUE(rs->value("NOTA").isNull());
    rs->moveNext();
    EXPECT_EQ(rs->value(0).asString(), "D'Arcy");
    // The value differs in case from the stored "O'Brien"; the column's NOCASE collation makes
    // them equal.
    EXPECT_EQ(vb::CStr(db->scalar("SELECT ID FROM [DECLARACION 130] WHERE NOMBRE = ?", {"o'brien"})), "10");
}

// Fields are found by name in any order, the first of two alike, brackets and case aside.
TEST_F(DbTest, FieldsByNameInAnyOrderTakeTheFirstOfTheirName) {
    DatabaseRef db = Database::create(path);
    // A and a are the same name to the layer, so asking for either must give 1 and never 3.
    auto rs = db->openRecordset("SELECT 1 AS A, 2 AS B, 3 AS a, 4 AS C");
    // The order goes forwards and backwards on purpose. After B, a search that only went on from
    // the last field found would reach the a in third place and return 3 for "A" instead of 1.
    const std::pair<const char*, int32_t> asks[] = {{"A", 1}, {"B", 2}, {"A", 1}, {"[c]", 4},
                                                    {"b", 2}, {"a", 1}, {"C", 4}, {"[A]", 1}};
    for (const auto& [name, value] : asks) EXPECT_EQ(rs->value(name).asLong(), value) << name;
    EXPECT_EQ(errorOf([&] { rs->value("D"); }), 3265);
    // A name that is not found must not spoil the lookups that follow it.
    EXPECT_EQ(rs->value("B").asLong(), 2);
}

TEST_F(DbTest, FailuresCarryEngineNumbersAndMessages) {
    DatabaseRef db = makeSample();
    // The steps share one database and depend on each other: each refused statement has to leave
    // the rows as they were, since later steps count on the single HIJO row still pointing at 'A'.
    EXPECT_EQ(errorOf([&] { db->execute("INSERT INTO [DECLARACION 130] (ID) VALUES (1)"); }), 3022);
    EXPECT_NE(lastMessage.find("UNIQUE"), std::string::npos) << lastMessage;
    EXPECT_EQ(errorOf([&] { db->execute("INSERT INTO PADRE VALUES ('a')"); }), 3022);  // NOCASE key
    EXPECT_EQ(errorOf([&] { db->execute("INSERT INTO HIJO VALUES (2, 'ZZ')"); }), 3201);
    EXPECT_EQ(errorOf([&] { db->execute("DELETE FROM PADRE"); }), 3200);
    EXPECT_EQ(errorOf([&] { db->execute("SELECT * FROM PADRE"); }), 3065);
    // Two statements in one call are refused before the first one runs, which the count of 1 in
    // the next check proves.
    EXPECT_EQ(errorOf([&] { db->execute("DELETE FROM HIJO; DELETE FROM PADRE"); }), 3142);
    EXPECT_EQ(vb::CStr(db->scalar("SELECT Count(*) FROM HIJO")), "1");
    // A recordset is only for statements that give rows. The UPDATE is refused without being run,
    // so COD is still 'A' afterwards.
    EXPECT_EQ(errorOf([&] { db->openRecordset("UPDATE HIJO SET COD = NULL"); }), 3219);
    EXPECT_EQ(vb::CStr(db->scalar("SELECT COD FROM HIJO")), "A");
    EXPECT_EQ(errorOf([&] { db->openRecordset("SELECT * FROM NADA"); }), 3078);
    EXPECT_EQ(errorOf([&] { db->openRecordset("SELECT * FROM PADRE WHERE [COD] = :p"); }), 3061);
    // 45 can be neither a day nor a month, so no order of the parts makes this a date; it is
    // reported as a syntax error.
    EXPECT_EQ(errorOf([&] { db->scalar("SELECT #13/45/2011#"); }), 3075);
    db->close();
    EXPECT_EQ(errorOf([&] { db->execute("DELETE FROM HIJO"); }), 3420);

    // The second argument asks for exclusive use and the third for read-only.
    DatabaseRef ro = Database::open(path, false, true);
    EXPECT_EQ(errorOf([&] { ro->execute("DELETE FROM HIJO"); }), 3027);
    EXPECT_EQ(errorOf([&] { Database::open(dir + "/NONE.MDB"); }), 3024);
    platform::testing::writeFile(dir + "/BAD.MDB", "this is not a database file at all, it is just some text.");
    EXPECT_EQ(errorOf([&] { Database::open(dir + "/BAD.MDB"); }), 3343);
    // Creating over a file that exists is refused instead of replacing it.
    EXPECT_EQ(errorOf([&] { Database::create(path); }), 3012);
}

// A failure the machine or another program causes names its cause in the program's language,
// the engine's text after it: a database another connection holds locked past the wait, one
// opened read-only, one another user holds exclusively, one that another program of this machine
// keeps in the log that machines cannot share.
TEST_F(DbTest, FailuresOfTheMachineNameTheirCauseInTheProgramsLanguage) {
    // Closed at once, because the steps below need to decide which connections are open, and with
    // what access.
    makeSample()->close();
    struct Caso {
        const char* idioma;
        const char* bloqueada;
        const char* soloLectura;
        const char* exclusiva;
        const char* noCompartible;
    } casos[] = {
        {"C", "Otro usuario o programa tiene bloqueada la base de datos", "La base de datos solo se puede leer",
         "Otro usuario tiene abierta la base de datos en exclusiva",
         "Otro programa usa la base de datos de un modo que no se puede compartir con otros equipos"},
        {"E", "Beste erabiltzaile edo programa batek blokeatuta dauka datu-basea", "Datu-basea irakurtzeko soilik da",
         "Beste erabiltzaile batek esklusiboki irekita dauka datu-basea",
         "Beste programa bat datu-basea beste ekipoekin partekatu ezin den moduan erabiltzen ari da"},
    };
    // The umask can only be read by setting it, so it is set to a passing value and put straight
    // back. The value kept here is restored after the loop, so that a change made during the test
    // does not outlive it.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        platform::setCauseLanguage(c.idioma);
        DatabaseRef a = Database::open(path), b = Database::open(path);
        // The uncommitted delete keeps the write lock with a, so b's insert waits for as long as
        // the layer allows and then fails.
        a->beginTrans();
        a->execute("DELETE FROM HIJO");
        EXPECT_EQ(errorOf([&] { b->execute("INSERT INTO PADRE VALUES ('B')"); }), platform::dbErrLocked);
        // rfind with position 0 can only match at the very start, so this checks that the message
        // begins with the cause. The engine's own text is looked for separately, in brackets.
        EXPECT_EQ(lastMessage.rfind(c.bloqueada, 0), 0u) << lastMessage;
        EXPECT_NE(lastMessage.find("(database is locked)"), std::string::npos) << lastMessage;
        // Undoes the delete and releases the lock, so that the next language finds the same rows.
        a->rollback();
        DatabaseRef ro = Database::open(path, false, true);
        EXPECT_EQ(errorOf([&] { ro->execute("DELETE FROM HIJO"); }), 3027);
        EXPECT_EQ(lastMessage.rfind(c.soloLectura, 0), 0u) << lastMessage;
        // All three connections have to be closed before the next opening, which asks for
        // exclusive use and would be refused while one of them held the file.
        ro->close();
        b->close();
        a->close();
        DatabaseRef x = Database::open(path, true);
        EXPECT_EQ(errorOf([&] { Database::open(path); }), 3356);
        EXPECT_EQ(lastMessage.rfind(c.exclusiva, 0), 0u) << lastMessage;
        x->close();
        // Kept in the log by a connection of this machine, opened as a network installation's.
        DatabaseRef local = Database::open(path);
        // The write puts the log into use, and local stays open so that it is still in use when
        // the file is opened below as a network installation's.
        local->execute("INSERT INTO PADRE VALUES ('C')");
        platform::setInstallation(platform::Installation::Network, dir);
        EXPECT_EQ(errorOf([&] { Database::open(path); }), platform::dbErrExclusive);
        // Set back at once, before the checks, so the rest of the round and the next one run as a
        // local installation.
        platform::setInstallation(platform::Installation::Local);
        EXPECT_EQ(lastMessage.rfind(c.noCompartible, 0), 0u) << lastMessage;
        EXPECT_NE(lastMessage.find("cannot be shared between machines"), std::string::npos) << lastMessage;
        // COD is the primary key: without this delete, the insert of 'C' in the second language's
        // round would fail as a duplicate.
        local->execute("DELETE FROM PADRE WHERE COD = 'C'");
    }
    // The language outlasts the loop, whose last round leaves it at "E"; later tests expect the
    // texts of "C".
    platform::setCauseLanguage("C");
    ::umask(mask);
}

// A database on a disk mounted read-only (its log left beside it, so the engine must make its
// index there), and one whose disk goes away under an open connection (a FUSE mount whose daemon
// is killed, as a lost share or a pulled stick): the failure names the file (and its folder) and
// says why, not what the engine's failed open of a missing file would say.
TEST_F(DbTest, ADiskReadOnlyOrGoneIsTheCauseAndTheFileIsNamed) {
    struct Caso {
        const char* idioma;
        const char* soloLectura;
        const char* desconectada;
    } casos[] = {
        {"C", "La base de datos '%1' está en un disco o una carpeta que solo se pueden leer",
         "La carpeta '%1', donde está la base de datos '%2', ya no está conectada"},
        {"E", "'%1' datu-basea irakurtzeko soilik den disko edo karpeta batean dago",
         "'%1' karpeta, '%2' datu-basea dagoena, ez dago jada konektatuta"},
    };
    // Fills in a message's marks: %1 must be there, %2 may be absent. The read-only text takes
    // only the database's path, while the one for a lost disk takes the folder first and the file
    // second.
    const auto con = [](std::string t, const std::string& uno, const std::string& dos = {}) {
        t.replace(t.find("%1"), 2, uno);
        if (const size_t p = t.find("%2"); p != std::string::npos) t.replace(p, 2, dos);
        return t;
    };
    const std::string soloLectura = tmp / "SoloLectura", bd = soloLectura + "/ZEPRAW11.MDB";
    fs::create_directories(soloLectura);
    {
        DatabaseRef db = makeSample();
        db->close();
        // Stays open until both copies are made: closing the last connection would move the log's
        // contents into the file and remove the log, leaving nothing to copy.
        DatabaseRef abierta = Database::open(path);
        abierta->execute("INSERT INTO PADRE VALUES ('B')");
        ASSERT_TRUE(fs::exists(path + "-wal"));
        fs::copy_file(path, bd);
        // Only the file and its log are copied, not the log's index. Opening the copy therefore
        // needs a new index, which cannot be written in a folder mounted read-only.
        fs::copy_file(path + "-wal", bd + "-wal");
    }
    // Mounted read-only in a mount namespace of a child of its own.
    const std::string salida = tmp / "salida.txt";
    // The mounts are made in a child so that they are seen by it alone and vanish when it ends.
    // The parent's view of the folder stays writable.
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        // The steps must keep this order: a namespace of its own, then the whole tree made private
        // so that no mount spreads outside, then the folder bound onto itself, and only then the
        // remount as read-only, because a plain bind does not take that flag. Exit status 2 tells
        // the parent that one of them was not allowed.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(soloLectura.c_str(), soloLectura.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, soloLectura.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            ::_exit(2);
        std::string textos;
        for (const Caso& c : casos) {
            platform::setCauseLanguage(c.idioma);
            // errorOf leaves lastMessage alone when nothing is thrown. This text keeps an opening
            // that succeeds from being recorded with the previous language's message.
            lastMessage = "(opened)";
            // Opening and reading are in one call, as the failure may come at either.
            errorOf([&] { Database::open(bd, false, true)->scalar("SELECT COUNT(*) FROM PADRE"); });
            textos += lastMessage + "\n";
        }
        // A check that failed in the child would not reach the parent's test result, so the texts
        // go back through a file, which lies outside the read-only folder. The child then leaves
        // with _exit, which skips the destructors and exit handlers that belong to the parent.
        platform::testing::writeFile(salida, textos);
        ::_exit(0);
    }
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    // Only this half is passed over, with a printed line: GTEST_SKIP would leave the function and
    // drop the half about the disk that goes away.
    if (WIFEXITED(estado) && WEXITSTATUS(estado) == 2) {
        std::cout << "[  SKIPPED ] no read-only bind mount can be made here (needs the administrator)\n";
    } else {
        const std::string textos = platform::testing::readFile(salida);
        for (const Caso& c : casos) EXPECT_NE(textos.find(con(c.soloLectura, bd)), std::string::npos) << textos;
    }

    platform::testing::FuseStick stick(platform::testing::StickKind::Vfat, dir);
    if (!stick.skipReason().empty()) GTEST_SKIP() << stick.skipReason();
    const std::string enStick = stick / "ZEPRAW11.MDB";
    // Created once and used by both languages: each round inserts into the same table.
    Database::create(enStick)->executeScript("CREATE TABLE T (X TEXT);");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        platform::setCauseLanguage(c.idioma);
        // Needed in every round, because the one before ended with the stick pulled out.
        ASSERT_TRUE(stick.plugIn()) << stick.skipReason();
        DatabaseRef db = Database::open(enStick, false, false, Database::Journal::Rollback);
        db->execute("INSERT INTO T VALUES ('b')");
        stick.pull();
        // The number may be any but 0, since how the engine fails on a vanished disk can vary.
        // What is fixed is the message, checked next.
        EXPECT_NE(errorOf([&] { db->execute("INSERT INTO T VALUES ('c')"); }), 0);
        EXPECT_EQ(lastMessage.rfind(con(c.desconectada, stick.path(), enStick), 0), 0u) << lastMessage;
        // Closing after the disk has gone must not throw either, which would end the test here.
        db->close();
        // The check before a save or a restore says the same.
        const std::string fallo = platform::databaseFault(enStick, {"T"});
        EXPECT_EQ(fallo.rfind(con(c.desconectada, stick.path(), enStick), 0), 0u) << fallo;
    }
    platform::setCauseLanguage("C");
    stick.unmount();
}

TEST_F(DbTest, AQueryWhoseFirstRowFailsLeavesNothingOpen) {
    makeSample()->close();
    DatabaseRef db = Database::open(path);  // WAL: a clean close removes the log beside the file
    // The lowest 64-bit integer has no positive counterpart, so abs overflows. The statement
    // prepares without error and fails only when its first row is computed, which is the moment
    // under test. PADRE and HIJO hold one row each, so the second query also fails on its first
    // row.
    const char* failing[] = {"SELECT abs(-9223372036854775808)",
                             "SELECT ID, abs(-9223372036854775808) FROM PADRE, HIJO"};
    for (const char* sql : failing) {
        SCOPED_TRACE(sql);
        EXPECT_NE(errorOf([&] { db->openRecordset(sql); }), 0);
        EXPECT_NE(errorOf([&] { db->query(sql); }), 0);
        // sqlite3_next_stmt given a null statement returns the connection's first prepared one, so
        // null means that none is left.
        EXPECT_EQ(sqlite3_next_stmt(db->handle(), nullptr), nullptr);
    }
    EXPECT_EQ(errorOf([&] { db->openRecordset("SELECT * FROM PADRE; SELECT 1"); }), 3142);
    EXPECT_EQ(errorOf([&] { db->openRecordset("SELECT * FROM PADRE WHERE COD = ?"); }), 3061);
    EXPECT_EQ(sqlite3_next_stmt(db->handle(), nullptr), nullptr);
    // The log has to exist before the close, or its absence afterwards would prove nothing. A
    // statement left open would keep SQLite from closing the connection fully, and the log would
    // stay.
    EXPECT_TRUE(fs::exists(path + "-wal"));
    db->close();
    EXPECT_FALSE(db->isOpen());
    EXPECT_FALSE(fs::exists(path + "-wal"));
}

TEST_F(DbTest, ExclusiveOpenIsRefusedAcrossProcesses) {
    makeSample()->close();
    {
        // Another process holds the file exclusively, which refuses every kind of opening, even a
        // shared read-only one.
        platform::testing::DatabaseHolder other(path, true);
        ASSERT_TRUE(other.ok());
        EXPECT_EQ(errorOf([&] { Database::open(path, false, true); }), 3356);
        EXPECT_EQ(errorOf([&] { Database::open(path, true, false); }), 3356);
        other.release();
        // Exclusive and read-only go together. Nothing keeps the returned reference, so the file
        // is free again for the next block.
        EXPECT_NO_THROW(Database::open(path, true, true));
    }
    {
        // With a shared holder, only an exclusive opening is refused. A second shared one works
        // and may write.
        platform::testing::DatabaseHolder other(path, false);
        ASSERT_TRUE(other.ok());
        EXPECT_EQ(errorOf([&] { Database::open(path, true, true); }), 3356);
        DatabaseRef shared = Database::open(path);
        shared->execute("DELETE FROM HIJO");
    }
    // Within one process too, and a closed database lets go of the file.
    DatabaseRef a = Database::open(path, true);
    // A lock that belongs to the process would not see a second opening inside that same process,
    // so this case needs a check of its own.
    EXPECT_EQ(errorOf([&] { Database::open(path); }), 3356);
    a->close();
    EXPECT_NO_THROW(Database::open(path));
}

TEST_F(DbTest, StoredQueriesTakeNamedParameters) {
    DatabaseRef db = makeSample();
    db->createQueryDef(
        "Q_RANGO", "SELECT ID, NOMBRE FROM [DECLARACION 130] WHERE ID >= :desde AND NOMBRE LIKE :patron ORDER BY ID");
    // Names of stored queries ignore case, so q_rango clashes with Q_RANGO. A query over an
    // unknown table is refused when it is stored, not when it is first run.
    EXPECT_EQ(errorOf([&] { db->createQueryDef("q_rango", "SELECT 1"); }), 3012);
    EXPECT_EQ(errorOf([&] { db->createQueryDef("Q_MALA", "SELECT * FROM NADA"); }), 3078);
    platform::QueryDef q = db->queryDef("[q_rango]");
    // The names come without their colon, in the order in which the statement uses them.
    EXPECT_EQ(q.parameterNames(), (std::vector<std::string>{"desde", "patron"}));
    q.setParameter("DESDE", 2);
    // One of the two parameters is still without a value, and that is an error rather than a Null.
    // The query stays usable, as it opens once the second value is set.
    EXPECT_EQ(errorOf([&] { q.openRecordset(); }), 3061);
    q.setParameter("patron", "*a*");
    EXPECT_EQ(errorOf([&] { q.setParameter("otro", 1); }), 3265);
    // ID >= 2 leaves garrido and ÑANDU, and both contain an a whatever its case, so both rows come
    // back in order of ID.
    auto rs = q.openRecordset();
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(vb::CStr(rs->value("ID")), "2");
    rs->moveNext();
    EXPECT_EQ(vb::CStr(rs->value("NOMBRE")), "ÑANDU");
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(errorOf([&] { db->queryDef("NADA"); }), 3265);
    // The layer's own table is not one of the database's tables.
    auto names = db->tableNames();
    EXPECT_EQ(names, (std::vector<std::string>{"DECLARACION 130", "HIJO", "PADRE"}));
}

TEST_F(DbTest, DefinitionsByNameIgnoreCaseAndBrackets) {
    DatabaseRef db = makeSample();
    db->createQueryDef("Q_UNO", "SELECT ID AS CLAVE FROM PADRE, HIJO");
    auto t = db->tableDef("[declaracion 130]");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name, "DECLARACION 130");
    EXPECT_TRUE(t->hasField("[importe]"));
    EXPECT_FALSE(t->hasField("IMPORTES"));
    // A view is not a table definition: it is found among the queries, with its own kind. The
    // reverse holds for PADRE, which is not found as a query.
    EXPECT_FALSE(db->tableDef("V_NOMBRES"));
    auto v = db->queryDefInfo("[v_nombres]");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->kind, platform::ObjectDef::Kind::View);
    EXPECT_EQ(v->fields, (std::vector<std::string>{"ID", "NOMBRE"}));
    auto q = db->queryDefInfo("q_uno");
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->hasField("clave"));
    EXPECT_FALSE(db->queryDefInfo("PADRE"));
}

TEST_F(DbTest, MaterialisedRowSetMovesAndFinds) {
    DatabaseRef db = makeSample();
    auto rs = db->query("SELECT ID, NOMBRE FROM [DECLARACION 130] ORDER BY ID");
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_TRUE(rs->findFirst("NOMBRE", "ñandu"));
    // Positions count from 0, so the third row is 2. The search ignores case beyond ASCII,
    // matching ñandu with ÑANDU.
    EXPECT_EQ(rs->absolutePosition(), 2);
    EXPECT_FALSE(rs->findFirst("NOMBRE", "nadie"));
    // A search that finds nothing leaves the current row where it was.
    EXPECT_EQ(rs->absolutePosition(), 2);
    // The match lies before the current row: position 1 against 2. The search therefore starts
    // from the first row, not from the current one.
    EXPECT_TRUE(rs->findFirst("ID", 2));
    rs->moveLast();
    EXPECT_EQ(vb::CStr(rs->value("ID")), "3");
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(errorOf([&] { rs->value(0); }), 3021);
    // An empty set is at its end and at its beginning at once, so a loop that runs until eof does
    // nothing.
    auto empty = db->query("SELECT COD FROM PADRE WHERE 0");
    EXPECT_TRUE(empty->eof());
    EXPECT_TRUE(empty->bof());
}

TEST_F(DbTest, ScriptsBuildADatabaseWholeOrNotAtAll) {
    std::string good = dir + "/a.sql", bad = dir + "/b.sql", target = dir + "/OUT.MDB";
    platform::testing::writeFile(good, "CREATE TABLE T (C TEXT COLLATE NOCASE);\nINSERT INTO T VALUES ('Ñu');\n");
    platform::testing::writeFile(bad, "INSERT INTO T VALUES ('x');\n\nINSERT INTO NADA VALUES (1);\n");
    platform::createDatabaseFromScripts(target, {good});
    EXPECT_EQ(
        vb::CStr(Database::open(target, false, true)->scalar("SELECT C FROM T WHERE C = 'ñU' COLLATE JET_NOCASE")),
        "Ñu");

    std::string message;
    // The database of the first build is removed so that finding no target afterwards speaks for
    // the failed build alone.
    fs::remove(target);
    try {
        platform::createDatabaseFromScripts(target, {good, bad});
    } catch (const vb::RuntimeError& e) { message = e.description(); }
    EXPECT_NE(message.find("b.sql"), std::string::npos) << message;
    EXPECT_NE(message.find("line 3"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(target));
    // Neither a partial database nor a working file may remain beside the two scripts.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);  // only the scripts
}

TEST_F(DbTest, NestingBeyondTheEnginesLimitIsASyntaxError) {
    DatabaseRef db = makeSample();
    // The closing brackets are passed separately so that a statement can also leave its brackets
    // open. The & inside means that the text has to be rewritten before the engine can take it.
    auto nested = [](size_t depth, const std::string& closing) {
        return "SELECT " + std::string(depth, '(') + "1 & 'a'" + closing;
    };
    EXPECT_EQ(vb::CStr(db->scalar(nested(40, std::string(40, ')')))), "1a");
    EXPECT_EQ(errorOf([&] { db->scalar(nested(300, std::string(300, ')'))); }), 3075);  // the engine's own refusal
    // Depths far past the limit must come back as the same error number, not exhaust the stack,
    // whether in a query or in an executed statement.
    EXPECT_EQ(errorOf([&] { db->scalar(nested(20000, "")); }), 3075);
    EXPECT_EQ(errorOf([&] { db->execute("DELETE FROM HIJO WHERE ID = " + std::string(20000, '(')); }), 3075);
}

// Where the dialect and SQLite read a statement differently, the layer gives the dialect's result.
TEST_F(DbTest, DialectDifferencesAreBridgedForEveryCaller) {
    // The columns of ORIGEN and DESTINO are in different orders, DESTINO has one more, and INDEX
    // is a reserved word in SQLite. CUENTA is there because AUTOINCREMENT makes SQLite add a table
    // of its own, sqlite_sequence.
    DatabaseRef db = Database::create(path);
    db->executeScript(R"(
        CREATE TABLE PARAM (NOMBRE TEXT, VALOR TEXT, [INDEX] INTEGER);
        INSERT INTO PARAM VALUES ('A', '5', 1), ('B', '0', 2), ('C', 'x', 3), ('D', ' 12,5 ', 4);
        CREATE TABLE ORIGEN (VALOR TEXT, NOMBRE TEXT);
        INSERT INTO ORIGEN VALUES ('v1', 'n1');
        CREATE TABLE DESTINO (NOMBRE TEXT, EXTRA TEXT, VALOR TEXT);
        CREATE TABLE CUENTA (ID INTEGER PRIMARY KEY AUTOINCREMENT, N TEXT);
        INSERT INTO CUENTA (N) VALUES ('x');
    )");
    struct Case {
        const char* sql;
        const char* expected;
    };
    // In SQLite a number sorts before any text, so Val(VALOR) > '0' taken literally would find no
    // row. Compared as numbers, the values 5, 0, 0 and 12 give 2. VALOR > '10' stays a comparison
    // of texts: '5' and 'x' are greater, '0' and ' 12,5 ' are not, which also gives 2.
    const Case cases[] = {
        {"SELECT Count(*) FROM PARAM WHERE IsNumeric(VALOR)", "3"},
        {"SELECT IsNumeric('12a') & IsNumeric(Null) & IsNumeric(7)", "001"},
        {"SELECT Count(*) FROM PARAM WHERE VAL(VALOR) > '0'", "2"},
        {"SELECT Count(*) FROM PARAM WHERE '0' < Val([VALOR])", "2"},
        {"SELECT Count(*) FROM PARAM WHERE Len(NOMBRE) = '1'", "4"},
        {"SELECT Count(*) FROM PARAM WHERE UCase(VALOR) = '5'", "1"},  // a text stays a text
        {"SELECT Count(*) FROM PARAM WHERE VALOR > '10'", "2"},        // so does a field
        {"SELECT Max(INDEX) FROM PARAM", "4"},
        {"SELECT NOMBRE FROM PARAM WHERE INDEX = 2 ORDER BY INDEX", "B"},
        {"SELECT P.INDEX FROM PARAM AS P WHERE P.NOMBRE = 'C'", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(vb::CStr(db->scalar(c.sql)), c.expected);
    }
    db->execute("UPDATE PARAM SET INDEX = INDEX + 10 WHERE NOMBRE = 'A'");
    // INDEX appears twice with different meanings: the first is the keyword and must stay as it
    // is, the second is the column.
    db->execute("CREATE UNIQUE INDEX IX_PARAM ON PARAM (INDEX)");
    EXPECT_EQ(vb::CStr(db->scalar("SELECT INDEX FROM PARAM WHERE NOMBRE = 'A'")), "11");

    // An append of every field goes by name, whatever the order of either table.
    EXPECT_EQ(db->execute("INSERT INTO DESTINO SELECT * FROM ORIGEN WHERE NOMBRE = :n", Params().set("n", "n1")), 1);
    // Taken by position, the two fields of ORIGEN would not fit the three of DESTINO. By name, n1
    // and v1 reach their own columns and EXTRA stays Null, which & shows as an empty text.
    EXPECT_EQ(vb::CStr(db->scalar("SELECT NOMBRE & '/' & VALOR & '/' & EXTRA FROM DESTINO")), "n1/v1/");
    // In the other direction EXTRA has no place in ORIGEN. The message names it and no row is
    // added.
    EXPECT_EQ(errorOf([&] { db->execute("INSERT INTO [ORIGEN] SELECT * FROM DESTINO"); }), 3127);
    EXPECT_NE(lastMessage.find("EXTRA"), std::string::npos) << lastMessage;
    EXPECT_EQ(vb::CStr(db->scalar("SELECT Count(*) FROM ORIGEN")), "1");

    // The engine's own tables and the stored queries' table are no tables of the suite.
    db->createQueryDef("Q", "SELECT * FROM PARAM");
    EXPECT_EQ(db->tableNames(), (std::vector<std::string>{"CUENTA", "DESTINO", "ORIGEN", "PARAM"}));
    EXPECT_FALSE(db->tableDef("sqlite_sequence"));
    EXPECT_FALSE(db->tableDef("ZSYS_QUERIES"));
}

TEST(JetLike, WildcardsAndClasses) {
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    // % and _, wildcards to SQLite, are ordinary characters here: "K_*" matches K_1 but not KX1. A
    // ? takes one character, not one byte, so "ÑAND?" matches "ñandú", whose last letter has two
    // bytes in UTF-8.
    const Case cases[] = {
        {"GARCIA", "gar*", true}, {"GARCIA", "*CIA", true}, {"GARCIA", "G?RC*", true}, {"GARCIA", "G?C*", false},
        {"A1", "A#", true},       {"AB", "A#", false},      {"b", "[a-c]", true},      {"d", "[!a-c]", true},
        {"*", "[*]", true},       {"x*y", "x[*]y", true},   {"xzy", "x[*]y", false},   {"ñandú", "ÑAND?", true},
        {"", "*", true},          {"abc", "", false},       {"50%", "50%", true},      {"K_1", "K_*", true},
        {"KX1", "K_*", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::JetSql::like(c.text, c.pattern), c.match) << c.text << " LIKE " << c.pattern;
}

// The engine's LIKE, which hands the patterns it can to SQLite's own matcher, finds in a table the
// rows the dialect's matcher matches, for every kind of pattern and text.
TEST(JetLike, TheEngineFindsWhatTheMatcherMatches) {
    // The texts aim at where SQLite's own matcher could differ: literal % and _, a backslash, case
    // outside ASCII, the dotless ı whose upper case is a plain I, broken UTF-8 and a text with a
    // zero byte inside. That last one is built with its length, or it would end at the zero.
    const std::vector<std::string> texts = {"GARCIA",
                                            "garcía",
                                            "PEÑA, JOSÉ",
                                            "peña",
                                            "50% OFF",
                                            "50x OFF",
                                            "K_1",
                                            "KX1",
                                            "a\\b",
                                            "ab",
                                            "",
                                            "DIEZ",
                                            "d\xc4\xb1"
                                            "ez",
                                            "dız a",
                                            "x*y",
                                            "x?y",
                                            "[a]",
                                            "A1",
                                            "\xc3{",
                                            "\xc3\x80z",
                                            "i\xffi",
                                            std::string("AB\0CD", 5),
                                            "ÑANDÚ",
                                            "zz_z",
                                            "%"};
    const std::vector<std::string> patterns = {"*GARCIA*", "gar*",  "*peña*", "PEÑA*",  "*50%*",  "50_*", "K_*",
                                               "a\\b",     "*\\*",  "",       "*",      "*DIEZ*", "d?ez", "*I*",
                                               "x[*]y",    "x[?]y", "[[]a]",  "A#",     "[a-c]*", "*CD",  "*c*",
                                               "[!a]*",    "*_*",   "%",      "*\xc3*", "i*i",    "[]*",  "*Z"};
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // Works on a bare SQLite connection, so this alone provides the LIKE under test, with no
    // rewriting of the statement in between.
    platform::JetSql::registerJet(db);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE T (ID INTEGER PRIMARY KEY, X TEXT)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO T (X) VALUES (?)", -1, &st, nullptr);
    for (const std::string& t : texts) {
        // The length is passed explicitly, so the text with a zero byte goes in with all its 5
        // bytes. The rows get ID 1, 2, 3 and so on in the order of the vector.
        sqlite3_bind_text(st, 1, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        // A statement has to be reset before it can take its next value.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "SELECT ID FROM T WHERE X LIKE ? ORDER BY ID", -1, &st, nullptr);
    for (const std::string& p : patterns) {
        std::vector<int> found, expected;
        sqlite3_bind_text(st, 1, p.data(), static_cast<int>(p.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) found.push_back(sqlite3_column_int(st, 0));
        sqlite3_reset(st);
        // texts[i] was stored with ID i + 1, and both lists rise by ID, so they can be compared as
        // they are.
        for (size_t i = 0; i < texts.size(); ++i)
            if (platform::JetSql::like(texts[i], p)) expected.push_back(static_cast<int>(i) + 1);
        EXPECT_EQ(found, expected) << p;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The collation orders plain ASCII texts, texts in other scripts and mixes of both as their
// upper-cased characters compare (the marks between "Z" and "a" after the letters), with Ñ its
// own letter between N and O, so an index built with it holds the order of any of them.
TEST(JetNoCase, OrdersAsTheUpperCasedCharacters) {
    const std::vector<std::string> textos = {"",     "a",     "A",     "_",         "[x",    "ab",    "aB_",
                                             "abc",  "ABD",   "ñ",     "Ñandú",     "ñANDU", "nandu", "nzzz",
                                             "Nuvo", "Nuñez", "nuÑA",  "ñz",        "o",     "Oñate", "zz",
                                             "Zz~",  "álamo", "ALAMO", "a\xc3\xa1", "abcé",  "ABCÉ"};
    // The upper-cased characters, each Ñ as an N followed by a character above every other.
    auto unidades = [](const std::string& t) {
        // An Ñ becomes N followed by 0x110000, one past the last Unicode character. "ñz" thus
        // begins N, 0x110000 and comes after "nzzz", which begins N, Z, but still before "o".
        std::u32string r;
        for (char32_t c : vb::toU32(vb::UCase(t))) {
            if (c == U'Ñ') r += U'N';
            r += c == U'Ñ' ? char32_t(0x110000) : c;
        }
        return r;
    };
    auto referencia = [&](const std::string& a, const std::string& b) {
        const std::u32string x = unidades(a), y = unidades(b);
        return x < y ? -1 : x > y ? 1 : 0;
    };
    // The stored key of a text orders as bytes (BINARY) as the collation orders the texts.
    auto bytes = [](const std::string& a, const std::string& b) {
        // std::string compares its bytes as unsigned, and UTF-8 bytes sort in the order of their
        // characters, so a plain comparison of two keys can be held against the reference.
        int c = platform::JetSql::foldNoCase(a).compare(platform::JetSql::foldNoCase(b));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    };
    for (const std::string& a : textos)
        for (const std::string& b : textos) {
            // Every pair is taken in both directions and each text against itself. As an example,
            // "aB_" comes after "abc", since _ is 0x5F and the capital C is 0x43; against the
            // small c, 0x63, it would come before.
            EXPECT_EQ(platform::JetSql::compareNoCase(a, b), referencia(a, b)) << a << " | " << b;
            EXPECT_EQ(bytes(a, b), referencia(a, b)) << a << " | " << b;
        }
}

// On any bytes, valid UTF-8 or not, the collation is a total order and the stored key agrees with
// it: a byte outside a well-formed sequence is one character of its own in both.
TEST(JetNoCase, IsATotalOrderTheKeyAgreesWithOnAnyBytes) {
    using platform::JetSql::compareNoCase;
    using platform::JetSql::foldNoCase;
    auto sign = [](int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; };
    auto byKey = [&](const std::string& a, const std::string& b) { return sign(foldNoCase(a).compare(foldNoCase(b))); };
    // Bytes that make and break sequences (leads, continuations, surrogate and overlong leads),
    // letters of both cases and the marks around them, and any byte at all.
    const std::string often = "aAiIzZ[{_\x80\x91\xa9\xb1\xbf\xc0\xc3\xc4\xe2\xed\xf0\xf4\xff";
    // The seed is fixed, and the standard defines this generator's sequence, so a failure comes
    // back in the next run.
    std::mt19937 azar(130);
    // Makes 0 to 6 bytes, about three in four of them from the list above. Short texts over few
    // bytes often share a beginning, where orders are most likely to go wrong.
    auto text = [&] {
        std::string t(azar() % 7, ' ');
        for (char& c : t) c = azar() % 4 ? often[azar() % often.size()] : static_cast<char>(azar() % 256);
        return t;
    };
    // These go first so that they are in every run: a lead byte followed by something that cannot
    // continue it, one that ends the text, and complete sequences to set against them.
    std::vector<std::string> texts = {"\xc3{",
                                      "\xc3[",
                                      "\xc3\xe2\x91"
                                      "AaI",
                                      "\xc3\x91",
                                      "\xc3:",
                                      "\xc3",
                                      "\xc3\x80"};
    while (texts.size() < 400) texts.push_back(text());
    // Keeps the sign for each pair, so the loop over three indexes below only looks values up: 400
    // texts make 160,000 comparisons but 64 million triples.
    std::vector<std::vector<int>> order(texts.size(), std::vector<int>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = 0; j < texts.size(); ++j) {
            order[i][j] = sign(compareNoCase(texts[i], texts[j]));
            ASSERT_EQ(order[i][j], byKey(texts[i], texts[j]))
                << testing::PrintToString(texts[i]) << " | " << testing::PrintToString(texts[j]);
        }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = 0; j < texts.size(); ++j)
            for (size_t k = 0; k < texts.size(); ++k)
                if (order[i][j] <= 0 && order[j][k] <= 0) {
                    // Checks that the order carries over. Both signs are 0 or -1, so their sum is
                    // 0 only if all three texts are equal, and otherwise the first must come
                    // before the third. With signs 0 and -1, for example, -1 is expected. When k
                    // equals i, it also catches two texts that each claim to come before the
                    // other.
                    ASSERT_EQ(order[i][k], order[i][j] + order[j][k] == 0 ? 0 : -1)
                        << testing::PrintToString(texts[i]) << " " << testing::PrintToString(texts[j]) << " "
                        << testing::PrintToString(texts[k]);
                }
    // A valid text's key is its upper case, each Ñ an N and U+10FFFF, as stored databases hold it.
    EXPECT_EQ(foldNoCase("peña, josé \xe2\x82\xac"),
              "PEN\xf4\x8f\xbf\xbf"
              "A, JOSÉ \xe2\x82\xac");
    // 0xC3 without a continuation counts as the character U+00C3, which the key writes in UTF-8 as
    // C3 83. The brace after it is not swallowed.
    EXPECT_EQ(foldNoCase("\xc3{"), "\xc3\x83{");
}

}  // namespace

// A statement run again is taken from the connection's kept ones: new values each time, the
// table as it now stands, and nothing left open once the connection closes.
TEST_F(DbTest, ARepeatedStatementRunsAgainWithItsNewValuesOnTheTableAsItStands) {
    makeSample()->close();
    DatabaseRef db = Database::open(path);
    // One text for all the runs, so that each run can take the same kept statement.
    const std::string insert = "INSERT INTO PADRE (COD) VALUES (?)";
    for (const char* cod : {"B", "C", "D"}) EXPECT_EQ(db->execute(insert, {std::string(cod)}), 1);
    // The sample's 'A' and the three new rows.
    EXPECT_EQ(vb::CStr(db->scalar("SELECT COUNT(*) FROM PADRE")), "4");
    EXPECT_EQ(errorOf([&] { db->execute(insert, {std::string("b")}); }), 3022);  // the key folds
    // The run before failed on a duplicate key. The kept statement has to come out of that ready
    // to take another value.
    EXPECT_EQ(db->execute(insert, {std::string("E")}), 1);

    // HIJO refers to PADRE, so its row has to go before the parent table can be dropped.
    db->execute("DELETE FROM HIJO");
    db->execute("DROP TABLE PADRE");
    EXPECT_NE(errorOf([&] { db->execute(insert, {std::string("F")}); }), 0);
    // The new table has COD in second place, not first. The same INSERT must follow the table as
    // it is now, which the next query checks by finding G where NUM is Null.
    db->execute("CREATE TABLE PADRE (NUM INTEGER, COD TEXT)");
    EXPECT_EQ(db->execute(insert, {std::string("G")}), 1);
    EXPECT_EQ(vb::CStr(db->scalar("SELECT COD FROM PADRE WHERE NUM IS NULL")), "G");

    db->close();
    // A kept statement that was not released would hold the connection open and leave the log
    // behind.
    EXPECT_FALSE(fs::exists(path + "-wal"));
}

// An INSERT of literal rows runs as its shape with the literals bound, so one prepared statement
// serves every row; what each column then holds (type and value) is what SQLite makes of the
// literals themselves, and whatever the shape does not take runs as written.
TEST_F(DbTest, LiteralRowsStoreWhatTheLiteralsThemselvesWould) {
    DatabaseRef db = Database::create(path);
    const char* columns = "(I INTEGER, T TEXT, R REAL, N NUMERIC, B, C CURRENCY)";
    // Two equal tables: A is filled through the layer, and B straight through the engine on the
    // same connection, as the reference for what SQLite itself stores.
    db->execute(std::string("CREATE TABLE A ") + columns);
    db->execute(std::string("CREATE TABLE B ") + columns);
    db->execute("CREATE TABLE K (COD TEXT PRIMARY KEY)");
    // The rows take in an integer too large for 64 bits, the lowest and highest that fit, leading
    // zeros, exponents, blobs, hexadecimal, expressions, a text that itself looks like a VALUES
    // list, two rows in one statement and an INSERT from a SELECT.
    const std::string rows[] = {
        "VALUES (1, 'it''s', 1.5, -7, 'a', 2.50)",
        "VALUES (12345678901234567890, '12', '3.25', 00012, 1e3, .5)",
        "VALUES (-9223372036854775808, 'x' || 'y', abs(-2.5), 1.0, X'4142', 0x1F)",
        "VALUES (9223372036854775807, 'VALUES (1)', 1E-3, 2.5e+2, NULL, -0.0)",
        "VALUES (2, 'ñ', 3, '4', 5.0, 6), (3, '', 0.1, 0.2, 0.3, 99999999999999999.99)",
        "(I, T) VALUES (4, 'b');",
        "(I, T) SELECT 6, 'sel'",
    };
    // The second round meets shapes that the first may have kept, so both the first use and the
    // reuse are compared.
    for (int vez = 0; vez < 2; ++vez)
        for (const std::string& r : rows) {
            SCOPED_TRACE(r);
            // Only the statement with two rows contains "), (", so the others must report one row.
            EXPECT_EQ(db->execute("INSERT INTO A " + r), r.find("), (") != std::string::npos ? 2 : 1);
            ASSERT_EQ(sqlite3_exec(db->handle(), ("INSERT INTO B " + r).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
    // quote writes Null as the word NULL, so one Null column does not make the whole joined text
    // Null and hide a difference in the others.
    const std::string each =
        "typeof(I)||quote(I)||typeof(T)||quote(T)||typeof(R)||quote(R)||typeof(N)||quote(N)||"
        "typeof(B)||quote(B)||typeof(C)||quote(C)";
    auto a = db->query("SELECT " + each + " FROM A ORDER BY rowid");
    auto b = db->query("SELECT " + each + " FROM B ORDER BY rowid");
    ASSERT_EQ(a->rows().size(), b->rows().size());
    for (size_t k = 0; k < a->rows().size(); ++k) EXPECT_EQ(vb::CStr(a->rows()[k][0]), vb::CStr(b->rows()[k][0]));

    // Rows with new values on a kept shape, its failures, and a parameter left without value.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(db->execute("INSERT INTO K VALUES ('" + std::to_string(i) + "')"), 1);
    // The same shape has just worked three times. Its failures must still give their own numbers,
    // and K must keep just its first three rows.
    EXPECT_EQ(errorOf([&] { db->execute("INSERT INTO K VALUES ('1')"); }), 3022);
    EXPECT_EQ(errorOf([&] { db->execute("INSERT INTO K VALUES (?)"); }), 3061);
    EXPECT_EQ(errorOf([&] { db->execute("INSERT INTO K VALUES ('a', 'b')"); }), 3000);
    EXPECT_EQ(vb::CStr(db->scalar("SELECT group_concat(COD, ',') FROM K")), "0,1,2");

    // A row the dialect rewrites is rewritten every time it comes, its shape kept or not.
    for (int i = 0; i < 3; ++i) {
        // The & has to be worked out anew with each i. A rewrite kept from the first round would
        // store x0y again and fail as a duplicate.
        EXPECT_EQ(db->execute("INSERT INTO [K] VALUES ('x" + std::to_string(i) + "' & 'y')"), 1);
        EXPECT_EQ(db->execute("INSERT INTO K VALUES (Left('abc', " + std::to_string(i + 1) + ") & '-')"), 1);
    }
    // The first three rows are those of the loop above; the refused inserts added none.
    // Left('abc', 1) & '-' gives a-, then 2 gives ab- and 3 gives abc-.
    EXPECT_EQ(vb::CStr(db->scalar("SELECT group_concat(COD, ',') FROM K WHERE rowid > 3")), "x0y,a-,x1y,ab-,x2y,abc-");
    EXPECT_EQ(errorOf([&] { db->execute("INSERT INTO [K] VALUES ('x1' & 'y')"); }), 3022);
}

// The scan that lets a statement skip the rewrite must flag everything the rewrite changes or
// refuses; plain statements pass as they are.
TEST(JetSqlScan, FlagsWhatTheRewriteChanges) {
    struct Case {
        std::string sql;
        bool needs;
    };
    // &, # and double quotes inside a text literal do not count, so the first case passes as it
    // is. In 'it''s the doubled quote does not close the literal, which is therefore still open at
    // the end and flagged. Nz and LIKE alone need no rewrite.
    const Case cases[] = {
        {"SELECT ID, NOMBRE FROM DECLARACION WHERE ID = ? AND NOMBRE <> 'a & b # \"c\"'", false},
        {"INSERT INTO T (A, B) VALUES (1, 'it''s')", false},
        {"SELECT Nz(NOTA, 'x') FROM T WHERE (A = 1) OR (B LIKE 'x*')", false},
        {"SELECT \"x\"", true},
        {"SELECT #12/31/2011#", true},
        {"SELECT A & B FROM T", true},
        {"SELECT left ('abc', 1)", true},
        {"SELECT Right('abc', 1)", true},
        {"CREATE INDEX I ON T (A)", true},
        {"SELECT X FROM T WHERE Val(A) > '0'", true},
        {"SELECT X FROM T WHERE len(A) = '3'", true},
        {"SELECT 'left open", true},
        {"SELECT 'it''s", true},
        {"SELECT Á FROM T", true},
        {"SELECT " + std::string(1001, '(') + "1" + std::string(1001, ')'), true},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters, as the last statement has over 2,000.
        SCOPED_TRACE(c.sql.substr(0, 80));
        EXPECT_EQ(platform::JetSql::needsTranslation(c.sql), c.needs);
    }
}
