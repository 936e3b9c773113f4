// Work folders of runs and the sweep of what ended runs left: only what a run of this user made
// goes (its work folder once its lock is free, a file beside a target once old), never a user's
// file of a look-alike name, never through a link, never a live run's folder.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/TempFile.h"
#include "platform/WorkFolder.h"
#include "platform/tests/TestDir.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::TestDir;

void envejecer(const std::string& p_strRuta) {
    struct timespec t[2] = {{std::time(nullptr) - 2 * 86400, 0}, {std::time(nullptr) - 2 * 86400, 0}};
    ::utimensat(AT_FDCWD, p_strRuta.c_str(), t, AT_SYMLINK_NOFOLLOW);
}

// A process that makes a work folder in the folder and tells its path; killed (-9) right there
// when p_booMatar, otherwise left at work until the test kills it.
struct Corrida {
    pid_t pid = -1;
    std::string ruta;
    Corrida(const std::string& p_strCarpeta, bool p_booMatar) {
        int tubo[2];
        if (::pipe(tubo) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            platform::WorkFolder w(p_strCarpeta);
            platform::writeFileBytes(w.heldName("OLM0123456789AB.TMP"), "NIF 12345678Z");
            fs::create_directories(w.heldName("OLM/P1_001000"));
            if (::write(tubo[1], w.shownName().data(), w.shownName().size()) < 0) ::_exit(1);
            if (p_booMatar) ::raise(SIGKILL);
            ::pause();
            ::_exit(0);
        }
        ::close(tubo[1]);
        char buf[600] = {};
        if (::read(tubo[0], buf, sizeof buf - 1) > 0) ruta = buf;
        ::close(tubo[0]);
        if (p_booMatar) ::waitpid(pid, nullptr, 0);
    }
    ~Corrida() {
        if (pid > 0 && ::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
    }
};

TEST(WorkFolder, IsPrivateLockedAndGoesWithItsRun) {
    TestDir dir;
    std::string ruta;
    {
        platform::WorkFolder w(dir.path());
        ruta = w.shownName();
        struct stat st {};
        ASSERT_EQ(::lstat(ruta.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(fs::path(ruta).parent_path().parent_path(), fs::path(dir.path()));
        EXPECT_TRUE(fs::path(ruta).parent_path().filename().string().starts_with("zepra-"));
        // Reached through its descriptor as well as by name.
        platform::writeFileBytes(w.heldName("a.txt"), "x");
        EXPECT_TRUE(fs::exists(ruta + "a.txt"));
        // A sweep while it lives leaves it.
        platform::removeEndedRuns(dir.path());
        EXPECT_TRUE(fs::exists(ruta + "a.txt"));
    }
    EXPECT_FALSE(fs::exists(ruta));
}

// A message names a folder held open by its name: a work folder by its shown name, another held
// folder by where it is now; "/proc/" that is no held folder's stays as it is.
TEST(WorkFolder, MessagesNameHeldFoldersAsTheUserKnowsThem) {
    TestDir dir;
    fs::create_directories(dir / "otra");
    platform::WorkFolder w(dir.path());
    const int otra = ::open((dir / "otra").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(otra, 0);
    const std::string fd = std::to_string(w.fd()), pid = std::to_string(::getpid());
    struct Caso {
        std::string texto, mostrado;
    } casos[] = {
        {"'" + w.heldName("_TmpCs/ZEPRAW11.MDB") + "' no es una base de datos.",
         "'" + w.shownName() + "_TmpCs/ZEPRAW11.MDB' no es una base de datos."},
        {"Origen: /proc/" + pid + "/fd/" + fd + "/a\r\nDestino: /proc/self/fd/" + fd + "/b",
         "Origen: " + w.shownName() + "a\r\nDestino: " + w.shownName() + "b"},
        {"/proc/self/fd/" + std::to_string(otra) + "/x.TMP", dir / "otra/x.TMP"},
        {"/proc/cpuinfo, /proc/self/fd/, /proc/self/fd/99999/x",
         "/proc/cpuinfo, /proc/self/fd/, /proc/self/fd/99999/x"},
    };
    for (const Caso& c : casos) EXPECT_EQ(platform::shownNamesIn(c.texto), c.mostrado) << c.texto;
    ::close(otra);
}

TEST(WorkFolder, TheSweepRemovesEndedRunsOnlyAndNothingOfTheUsers) {
    TestDir dir;
    const std::string t = dir / "tmp";
    fs::create_directories(t);
    Corrida muerta(t, true), viva(t, false);
    ASSERT_FALSE(muerta.ruta.empty());
    ASSERT_FALSE(viva.ruta.empty());
    // The user's own, of names like the suite's, all two days old; a private folder elsewhere that
    // links point to.
    const std::string privada = dir.put("privada/declaracion.txt", "privado");
    const std::vector<std::string> ficheros = {"FTPbackup/letter.odt",
                                               "ftpserver/notes.txt",
                                               "OLMnota.TMP",
                                               "OLMabcdef/x",
                                               "OLMEDO.TMP",
                                               "olm_notas.tmp",
                                               "ZEPRAW11.MDB.backup",
                                               "ZEPRAW11.MDB.copia1",
                                               "mine.OLM.enero1",
                                               "qsvnotas.tmpl",
                                               "_$$0123456789AB.TMP",
                                               "PDF0123456789AB.TMP",
                                               "OLM0123456789AB.TMP",
                                               "zepra-notas-abcdef/carta.odt",
                                               "ZEPRA-ZEPRA_2011-abcdef/x",
                                               ".ZEPRA-0123456789ABCDEF.TMP",
                                               ".zepra-0123456789abcdef.tmp.txt",
                                               ".zepra-0123456789abcde.tmp",
                                               "zepra-ZEPRA_2011-Ab12Cd/.zepra-lock",
                                               "zepra-ZEPRA_2011-Ab12Cx/carta.odt"};
    for (const std::string& f : ficheros) dir.put("tmp/" + f, "del usuario");
    // A folder of the work folders' name that is the user's and open to others, with a free lock
    // file: not private, so not one of the suite's.
    fs::permissions(t + "/zepra-ZEPRA_2011-Ab12Cd", fs::perms(0755));
    ::chmod((t + "/zepra-ZEPRA_2011-Ab12Cx").c_str(), 0700);
    // Links at the names a sweep removes, pointing at the private folder.
    fs::create_directory_symlink(dir / "privada", t + "/zepra-ZEPRA_2011-Lk0000");
    fs::create_symlink(privada, t + "/.zepra-00000000000000aa.tmp");
    for (const auto& e : fs::recursive_directory_iterator(t)) envejecer(e.path());
    // A file beside a target of this user, old (a writer killed), and a young one (a writer that
    // may still be at work elsewhere).
    const std::string vieja = dir.put("tmp/.zepra-00000000000000bb.tmp", "a medias");
    envejecer(vieja);
    const std::string joven = dir.put("tmp/.zepra-00000000000000cc.tmp", "a medias");
    // A link planted inside the ended run's folder (as its own process could): the link goes,
    // never what it points to.
    fs::create_directory_symlink(dir / "privada", muerta.ruta + "enlace");

    platform::removeEndedRuns(t);
    EXPECT_FALSE(fs::exists(fs::path(muerta.ruta).parent_path()));
    EXPECT_TRUE(fs::exists(viva.ruta + "OLM0123456789AB.TMP"));
    EXPECT_TRUE(fs::exists(viva.ruta + "OLM/P1_001000"));
    for (const std::string& f : ficheros) EXPECT_EQ(platform::testing::readFile(t + "/" + f), "del usuario") << f;
    EXPECT_TRUE(fs::is_symlink(t + "/zepra-ZEPRA_2011-Lk0000"));
    EXPECT_TRUE(fs::is_symlink(t + "/.zepra-00000000000000aa.tmp"));
    EXPECT_EQ(platform::testing::readFile(privada), "privado");
    EXPECT_FALSE(fs::exists(vieja));
    EXPECT_TRUE(fs::exists(joven));
}

// What a colleague does in a folder others may write: renames the run's work folder and puts at its
// name a link to a folder of theirs whose entries link to the victim's private files. The run goes
// on in its own folder, the engine's journal included, and the folder goes with the run under the
// name it was given; nothing outside is reached.
TEST(WorkFolder, ARenamedFolderReplacedByALinkRedirectsNothing) {
    TestDir dir;
    fs::create_directories(dir / "compartida");
    fs::create_directories(dir / "privada");
    const std::string privada = dir / "privada/ZEPRAW11.MDB";
    platform::Database::create(privada)->executeScript("CREATE TABLE T (A TEXT); INSERT INTO T VALUES ('privado');");
    const std::string huella = platform::testing::md5sum(privada);
    std::string robada = dir / "compartida/robada";
    {
        platform::WorkFolder w(dir / "compartida");
        platform::copyFile(privada, w.heldName("X.MDB"));
        // In the rollback journal, as in a shared folder: each change makes its journal anew.
        auto db = platform::Database::open(w.heldName("X.MDB"), false, false, platform::Database::Journal::Rollback);
        const std::string nombre = fs::path(w.shownName()).parent_path();
        fs::rename(nombre, robada);
        fs::create_directories(dir / "ajena");
        for (const std::string log : {"", "-journal", "-wal"})
            fs::create_symlink(privada + log, dir / ("ajena/X.MDB" + log));
        fs::create_directory_symlink(dir / "ajena", nombre);
        // A change (its journal made and removed), a second connection and a new file, all after
        // the swap.
        db->beginTrans();
        db->execute("INSERT INTO T VALUES ('nuevo')");
        db->commitTrans();
        EXPECT_EQ(
            vb::CLng(platform::Database::open(w.heldName("X.MDB"), false, true)->scalar("SELECT COUNT(*) FROM T")), 2);
        platform::writeFileBytes(platform::makeTempFile(w.heldName(""), "OLM"), "temporal");
        db->close();
        EXPECT_EQ(platform::testing::sqliteIntegrityCheck(robada + "/X.MDB"), "ok");
        EXPECT_EQ(platform::testing::capture("sqlite3 -readonly '" + robada + "/X.MDB' 'SELECT COUNT(*) FROM T'"),
                  "2\n");
        // Messages name the folder as it was made.
        EXPECT_EQ(platform::shownName(w.heldName("X.MDB")), w.shownName() + "X.MDB");
    }
    EXPECT_EQ(platform::testing::md5sum(privada), huella);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "privada"), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(robada));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "ajena"), fs::directory_iterator()), 3);
}

// A run killed while its work folder had another name (a colleague renamed it): the sweep knows it
// by its owner, its mode and its lock, whatever its name; a private folder of the user's without a
// run's lock stays.
TEST(WorkFolder, TheSweepFindsAnEndedRunsFolderUnderAnyName) {
    TestDir dir;
    const std::string t = dir / "compartida";
    fs::create_directories(t);
    Corrida muerta(t, true), viva(t, false);
    ASSERT_FALSE(muerta.ruta.empty());
    ASSERT_FALSE(viva.ruta.empty());
    fs::rename(fs::path(muerta.ruta).parent_path(), t + "/renombrada");
    fs::rename(fs::path(viva.ruta).parent_path(), t + "/renombrada-viva");
    const std::string mia = dir.put("compartida/mia/carta.odt", "del usuario");
    ::chmod((t + "/mia").c_str(), 0700);
    platform::removeEndedRuns(t);
    EXPECT_FALSE(fs::exists(t + "/renombrada"));
    EXPECT_TRUE(fs::exists(t + "/renombrada-viva/OLM0123456789AB.TMP"));
    EXPECT_EQ(platform::testing::readFile(mia), "del usuario");
}

// On a FUSE mount a file removed while open is kept under another name (".fuse_hidden...") until
// closed: the run's folder, and a killed run's once swept, still go whole.
TEST(WorkFolder, OnAFuseMountAFolderGoesWholeOnceItsLockIsReleased) {
    if (::access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "no /dev/fuse: FUSE mounts cannot be made here";
    if (platform::testing::capture("command -v bindfs").empty()) GTEST_SKIP() << "bindfs is not installed";
    TestDir dir;
    fs::create_directories(dir / "real");
    fs::create_directories(dir / "montaje");
    if (platform::testing::capture("bindfs '" + dir / "real" + "' '" + dir / "montaje" + "' 2>&1; echo $?") != "0\n")
        GTEST_SKIP() << "bindfs cannot mount here";
    struct Desmontar {
        std::string m;
        ~Desmontar() { platform::testing::capture("fusermount -u '" + m + "' 2>&1"); }
    } desmontar{dir / "montaje"};
    {
        platform::WorkFolder w(dir / "montaje");
        platform::writeFileBytes(w.heldName("OLM0123456789AB.TMP"), "temporal");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "montaje"), fs::directory_iterator()), 0);
    {
        Corrida muerta(dir / "montaje", true);
        ASSERT_FALSE(muerta.ruta.empty());
    }
    platform::removeEndedRuns(dir / "montaje");
    std::vector<std::string> quedan;
    for (const auto& e : fs::recursive_directory_iterator(dir / "real")) quedan.push_back(e.path());
    EXPECT_EQ(quedan, std::vector<std::string>{});
}

// A subfolder reached through a link is never swept, and neither is a folder named through one.
TEST(WorkFolder, ASubfolderThatIsALinkIsNeverSwept) {
    TestDir dir;
    const std::string vieja = dir.put("privada/.zepra-00000000000000bb.tmp", "privado");
    envejecer(vieja);
    Corrida muerta(dir / "privada", true);
    fs::create_directories(dir / "trabajo");
    fs::create_directory_symlink(dir / "privada", dir / "trabajo/_bak");
    platform::removeEndedRuns(dir / "trabajo", "_bak");
    EXPECT_TRUE(fs::exists(vieja));
    EXPECT_TRUE(fs::exists(muerta.ruta + "OLM0123456789AB.TMP"));
}

// A file written whole has no name until it is complete; a name beside the target that another
// file took meanwhile is never renamed into the target's place.
TEST(WorkFolder, AWholeFileIsNamelessUntilCompleteAndOnlyItTakesTheTarget) {
    TestDir dir;
    const std::string destino = dir.put("trabajo/ZEPRA_2011.qsv", "anterior");
    {
        platform::WholeFileWriter w(destino);
        ASSERT_TRUE(w.write("nuevo"));
        std::vector<std::string> nombres;
        for (const auto& e : fs::directory_iterator(dir / "trabajo")) nombres.push_back(e.path().filename());
        EXPECT_EQ(nombres, std::vector<std::string>{"ZEPRA_2011.qsv"});
        ASSERT_TRUE(w.close());
        // A colleague swaps the name it got for a link to a private file.
        const std::string privada = dir.put("privada.db", "privado");
        for (const auto& e : fs::directory_iterator(dir / "trabajo")) {
            const std::string n = e.path().filename();
            if (!platform::isBesideName(n)) continue;
            fs::rename(e.path(), dir / "robado");
            fs::create_symlink(privada, e.path());
        }
        EXPECT_FALSE(w.commit());
        EXPECT_EQ(platform::testing::readFile(privada), "privado");
    }
    EXPECT_FALSE(fs::is_symlink(destino));
    EXPECT_EQ(platform::testing::readFile(destino), "anterior");
}

// A writer that closed its file opens the target's folder again to commit it: a folder someone
// renamed meanwhile, with a link to a private folder at its name, is not the writer's folder, and
// the commit fails, writing nothing there.
TEST(WorkFolder, AWholeFileIsCommittedOnlyInTheFolderItWasMadeIn) {
    TestDir dir;
    const std::string destino = dir.put("compartida/_bak/ZEPRAW111.BAK", "anterior");
    const std::string privada = dir.put("privada/ZEPRAW111.BAK", "privado");
    platform::WholeFileWriter w(destino);
    ASSERT_TRUE(w.write("nuevo"));
    ASSERT_TRUE(w.close());
    fs::rename(dir / "compartida/_bak", dir / "compartida/robada");
    fs::create_directory_symlink(dir / "privada", dir / "compartida/_bak");
    EXPECT_FALSE(w.commit());
    EXPECT_EQ(w.error(), ENOENT);
    EXPECT_EQ(platform::testing::readFile(privada), "privado");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "privada"), fs::directory_iterator()), 1);
    EXPECT_EQ(platform::testing::readFile(dir / "compartida/robada/ZEPRAW111.BAK"), "anterior");
}

}  // namespace
