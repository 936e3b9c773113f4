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

#include "platform/Files.h"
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
            platform::writeFileBytes(w.shownName() + "OLM0123456789AB.TMP", "NIF 12345678Z");
            fs::create_directories(w.shownName() + "OLM/P1_001000");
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

}  // namespace
