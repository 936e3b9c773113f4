// The journal a database is opened with follows the installation: the rollback journal in a
// network installation's shared folder (and for a database every workstation opens), the
// write-ahead log on this machine alone; and the locks of the engine hold while another
// connection of the same process comes and goes.
#include "platform/SharedFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Database.h"
#include "platform/DatabaseFile.h"
#include "platform/tests/TestDir.h"
#include "runtime/Strings.h"

using platform::Database;
using platform::DatabaseRef;
namespace fs = std::filesystem;

namespace {

class SharedFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(shared + "/SUB");
        fs::create_directories(local);
    }
    void TearDown() override { platform::setInstallation(platform::Installation::Local); }

    static std::string make(const std::string& path) {
        DatabaseRef db = Database::create(path);
        db->executeScript("CREATE TABLE T (ID INTEGER PRIMARY KEY, TXT TEXT); INSERT INTO T VALUES (1, 'a');");
        db->close();
        return path;
    }
    static std::string mode(const DatabaseRef& db) { return vb::CStr(db->scalar("PRAGMA journal_mode")); }
    // The journal mode written in the file's header, as a new connection finds it.
    static std::string modeOnDisk(const std::string& path) { return mode(Database::open(path, false, true)); }
    static long errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const vb::RuntimeError& e) { return e.number(); }
        return 0;
    }

    platform::testing::TestDir dir;
    std::string shared = dir / "RED";
    std::string local = dir / "LOCAL";
};

TEST_F(SharedFolderTest, TheJournalFollowsTheInstallation) {
    const std::string enRed = make(shared + "/ZEPRAW11.MDB"), debajo = make(shared + "/SUB/DAW11.MDB"),
                      fuera = make(local + "/ZEPRAW11.MDB"), bloqueos = make(local + "/VAVUZI11.DID");
    struct Caso {
        const char* nombre;
        platform::Installation instalacion;
        std::string fichero;
        Database::Journal journal;
        const char* esperado;
    } casos[] = {
        {"local working database", platform::Installation::Local, fuera, Database::Journal::ByLocation, "wal"},
        {"local, a folder named like the shared one", platform::Installation::Local, enRed,
         Database::Journal::ByLocation, "wal"},
        {"network working database", platform::Installation::Network, enRed, Database::Journal::ByLocation, "delete"},
        {"below the shared folder", platform::Installation::Network, debajo, Database::Journal::ByLocation, "delete"},
        {"network, a file on this machine", platform::Installation::Network, fuera, Database::Journal::ByLocation,
         "wal"},
        {"network database of a local installation", platform::Installation::Local, bloqueos,
         Database::Journal::Rollback, "delete"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        platform::setInstallation(c.instalacion, shared + "/");
        DatabaseRef db = Database::open(c.fichero, false, false, c.journal);
        EXPECT_EQ(mode(db), c.esperado);
        db->execute("INSERT INTO T (TXT) VALUES ('b')");
        if (std::string(c.esperado) == "delete") {
            // No log beside the file once a change is over, and the file itself says so.
            EXPECT_FALSE(fs::exists(c.fichero + "-wal"));
            EXPECT_FALSE(fs::exists(c.fichero + "-journal"));
            EXPECT_EQ(modeOnDisk(c.fichero), "delete");
        }
        db->close();
        EXPECT_FALSE(fs::exists(c.fichero + "-wal"));
    }
}

TEST_F(SharedFolderTest, AFileLeftInTheLogIsSwitchedBackOnlyWhenNobodyHoldsIt) {
    const std::string bd = make(shared + "/ZEPRAW11.MDB");
    // Left in the write-ahead log by a local installation, still open there.
    DatabaseRef local = Database::open(bd);
    local->execute("INSERT INTO T (TXT) VALUES ('b')");
    ASSERT_EQ(mode(local), "wal");
    platform::setInstallation(platform::Installation::Network, shared);
    EXPECT_EQ(errorOf([&] { Database::open(bd); }), platform::dbErrExclusive);
    EXPECT_EQ(errorOf([&] { platform::settleDatabaseFile(bd); }), platform::dbErrExclusive);
    EXPECT_EQ(vb::CStr(local->scalar("SELECT COUNT(*) FROM T")), "2");
    local->close();
    // Nobody holds it now: the first opening switches it, with every row kept.
    DatabaseRef red = Database::open(bd);
    EXPECT_EQ(mode(red), "delete");
    EXPECT_EQ(vb::CStr(red->scalar("SELECT COUNT(*) FROM T")), "2");
    EXPECT_EQ(vb::CStr(red->scalar("PRAGMA integrity_check")), "ok");
    red->close();
    EXPECT_EQ(modeOnDisk(bd), "delete");
    EXPECT_FALSE(fs::exists(bd + "-wal"));
    EXPECT_FALSE(fs::exists(bd + "-shm"));

    // Settled for a copy in the shared folder: switched, and nothing left beside it.
    const std::string otra = make(shared + "/OTRA.MDB");
    platform::setInstallation(platform::Installation::Local);
    Database::open(otra)->execute("INSERT INTO T (TXT) VALUES ('c')");
    platform::setInstallation(platform::Installation::Network, shared);
    platform::copyDatabaseFile(otra, shared + "/COPIA.MDB");
    EXPECT_EQ(modeOnDisk(otra), "delete");
    EXPECT_EQ(vb::CStr(Database::open(shared + "/COPIA.MDB", false, true)->scalar("SELECT COUNT(*) FROM T")), "2");
    for (const char* log : {"-journal", "-wal", "-shm"}) EXPECT_FALSE(fs::exists(otra + log)) << log;
    // A journal a change cut short left beside a replaced file goes with the old file.
    platform::testing::writeFile(shared + "/COPIA.MDB-journal", "a journal of the old file");
    platform::copyDatabaseFile(otra, shared + "/COPIA.MDB");
    EXPECT_FALSE(fs::exists(shared + "/COPIA.MDB-journal"));
    EXPECT_EQ(vb::CStr(Database::open(shared + "/COPIA.MDB", false, true)->scalar("PRAGMA integrity_check")), "ok");
}

// In another program (a fresh process, which shares no state of the engine with this one):
// whether the write lock of the file can be taken at once.
bool otroProcesoEscribe(const std::string& path) {
    pid_t pid = ::fork();
    if (pid == 0) {
        const char* script =
            "import sqlite3, sys\n"
            "c = sqlite3.connect(sys.argv[1], timeout=0, isolation_level=None)\n"
            "try:\n    c.execute('BEGIN IMMEDIATE'); c.execute('ROLLBACK')\n"
            "except sqlite3.OperationalError:\n    sys.exit(1)\n";
        ::execlp("python3", "python3", "-c", script, path.c_str(), static_cast<char*>(nullptr));
        ::_exit(2);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 2) << status;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SharedFolderTest, ClosingAnotherConnectionKeepsTheWriteLock) {
    const std::string bd = make(shared + "/ZEPRAW11.MDB");
    platform::setInstallation(platform::Installation::Network, shared);
    DatabaseRef escritor = Database::open(bd);
    ASSERT_TRUE(otroProcesoEscribe(bd));
    escritor->beginTrans();
    escritor->execute("INSERT INTO T (TXT) VALUES ('b')");
    EXPECT_FALSE(otroProcesoEscribe(bd));
    // Another connection of this process opened and closed, a refused exclusive opening, a
    // settle refused: the change under way keeps its lock through all of them.
    Database::open(bd, false, true)->close();
    Database::open(bd)->close();
    EXPECT_EQ(errorOf([&] { Database::open(bd, true); }), platform::dbErrExclusive);
    EXPECT_NE(errorOf([&] { platform::settleDatabaseFile(bd); }), 0);
    EXPECT_FALSE(otroProcesoEscribe(bd));
    // Connections that come and go by the hundred hold no more descriptors than one does.
    auto descriptores = [] { return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()); };
    Database::open(bd)->close();
    const auto antes = descriptores();
    for (int i = 0; i < 200; ++i) Database::open(bd, false, i % 2 == 0)->close();
    EXPECT_EQ(descriptores(), antes);
    escritor->commitTrans();
    EXPECT_TRUE(otroProcesoEscribe(bd));
}

}  // namespace
