#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LockedFile.h"
#include "platform/OwnFileStream.h"
#include "platform/TempFile.h"
#include "platform/TextFile.h"
#include "platform/WorkFolder.h"
#include "platform/tests/SyscallTrace.h"
#include "platform/tests/TestDir.h"
#include "runtime/Error.h"
#include "runtime/tests/ErrorOf.h"

using namespace platform;
using platform::testing::TestDir;

namespace {

using vb::testing::errorOf;

TEST(Files, BackslashPathsAndErrors) {
    TestDir dir;
    std::string a = dir.put("sub/a.txt", "abc");
    std::string winStyle = dir.path() + "\\sub\\a.txt";
    EXPECT_TRUE(isFile(winStyle));
    EXPECT_TRUE(isFolder(dir.path() + "\\sub"));
    EXPECT_FALSE(isFile(dir / "sub"));
    EXPECT_EQ(fileLength(winStyle), 3u);

    copyFile(winStyle, dir.path() + "\\sub\\b.txt");
    EXPECT_EQ(TestDir::read(dir / "sub/b.txt"), "abc");
    appendFile(dir / "sub/b.txt", a);
    EXPECT_EQ(TestDir::read(dir / "sub/b.txt"), "abcabc");

    EXPECT_EQ(errorOf([&] { copyFile(dir / "none", dir / "x"); }), vb::errFileNotFound);
    EXPECT_EQ(errorOf([&] { removeFile(dir / "none"); }), vb::errFileNotFound);
    EXPECT_EQ(errorOf([&] { createFolder(dir / "sub"); }), 75);
    EXPECT_EQ(errorOf([&] { createFolder(dir / "no/such"); }), vb::errPathNotFound);
    EXPECT_EQ(errorOf([&] { removeFolder(dir / "sub"); }), 75);  // not empty

    // A read-only file is protected until its read-only state is cleared.
    ::chmod(a.c_str(), 0444);
    EXPECT_EQ(errorOf([&] { removeFile(a); }), vb::errPermissionDenied);
    clearReadOnly(a);
    removeFile(a);
    EXPECT_FALSE(pathExists(a));
}

TEST(Files, ListFolderMatchesWithoutCaseAndSkipsHidden) {
    TestDir dir;
    for (const char* n : {"b.TXT", "a.txt", "c.dat", ".hidden.txt", "noext"}) dir.put(std::string("f/") + n, "");
    std::filesystem::create_directories(dir / "f/zsub");
    using V = std::vector<std::string>;
    EXPECT_EQ(listFolder(dir / "f", "*.txt", EntryKind::Files), (V{"a.txt", "b.TXT"}));
    EXPECT_EQ(listFolder(dir / "f", "*.*", EntryKind::Files), (V{"a.txt", "b.TXT", "c.dat", "noext"}));
    EXPECT_EQ(listFolder(dir / "f", "?.dat", EntryKind::Files), (V{"c.dat"}));
    EXPECT_EQ(listFolder(dir / "f", "*.*", EntryKind::Folders), (V{"zsub"}));
    EXPECT_EQ(listFolder(dir / "f", "*", EntryKind::Files, true),
              (V{".hidden.txt", "a.txt", "b.TXT", "c.dat", "noext"}));
    EXPECT_EQ(errorOf([&] { listFolder(dir / "none", "*", EntryKind::Files); }), vb::errPathNotFound);
}

TEST(Files, WriteWholeKeepsModeAndLeavesNoTemporary) {
    TestDir dir;
    std::string f = dir.put("w.txt", "old");
    ::chmod(f.c_str(), 0640);
    ASSERT_TRUE(writeFileBytes(f, "new"));
    EXPECT_EQ(TestDir::read(f), "new");
    struct stat st {};
    ::stat(f.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(listFolder(dir.path(), "*", EntryKind::Files), std::vector<std::string>{"w.txt"});
}

TEST(Files, PiecewiseWriterReplacesOnlyOnCommit) {
    TestDir dir;
    std::string f = dir.put("w.txt", "old");
    {
        WholeFileWriter w(f);
        ASSERT_TRUE(w.write("ne") && w.write(std::string("w")) && w.close());
        EXPECT_EQ(TestDir::read(f), "old");  // closed but not committed
    }
    EXPECT_EQ(TestDir::read(f), "old");
    EXPECT_EQ(listFolder(dir.path(), "*", EntryKind::Files), std::vector<std::string>{"w.txt"});

    WholeFileWriter w(f);
    ASSERT_TRUE(w.write("new") && w.commit());
    EXPECT_EQ(TestDir::read(f), "new");
    EXPECT_EQ(listFolder(dir.path(), "*", EntryKind::Files), std::vector<std::string>{"w.txt"});

    WholeFileWriter none(dir / "no/such/x");
    EXPECT_EQ(errorNumberFromErrno(none.error()), vb::errFileNotFound);
    EXPECT_FALSE(none.write("x") || none.commit());
}

// Work files of the temporary folder are written in place, always as new files, and given a
// second name there without a copy; elsewhere they are written whole and copied.
TEST(Files, WorkFilesOfTheTemporaryFolderAreWrittenInPlaceAndShared) {
    TestDir dir;
    const std::string temp = tempFolder(), a = temp + "a.bmp", b = temp + "sub/b.bmp";
    std::filesystem::create_directories(temp + "sub");
    auto inode = [](const std::string& f) {
        struct stat st {};
        return ::stat(f.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    ASSERT_EQ(writeWorkFile(a, "one", 3), 0);
    linkOrCopyFile(a, b, Durability::Temporary);
    EXPECT_EQ(inode(a), inode(b));
    // The first name written again is a new file: the second keeps what it was given.
    ASSERT_EQ(writeWorkFile(a, "two", 3), 0);
    EXPECT_EQ(TestDir::read(b), "one");
    // An existing target is replaced; a source given as its own target stays whole.
    linkOrCopyFile(a, b, Durability::Temporary);
    EXPECT_EQ(TestDir::read(b), "two");
    linkOrCopyFile(a, a, Durability::Temporary);
    EXPECT_EQ(TestDir::read(a), "two");
    EXPECT_EQ(errorOf([&] { linkOrCopyFile(temp + "none", b, Durability::Temporary); }), vb::errFileNotFound);
    EXPECT_EQ(TestDir::read(b), "two");
    EXPECT_EQ(listFolder(temp, "*", EntryKind::Files), std::vector<std::string>{"a.bmp"});

    // Outside the temporary folder: a copy of its own, and no temporary file left.
    linkOrCopyFile(a, dir / "c.bmp", Durability::Temporary);
    EXPECT_NE(inode(a), inode(dir / "c.bmp"));
    EXPECT_EQ(TestDir::read(dir / "c.bmp"), "two");
    ASSERT_EQ(writeWorkFile(dir / "d.bmp", "x", 1), 0);
    EXPECT_EQ(listFolder(dir.path(), "*.bmp*", EntryKind::Files), (std::vector<std::string>{"c.bmp", "d.bmp"}));
    EXPECT_EQ(errorNumberFromErrno(writeWorkFile(temp + "no/such.bmp", "x", 1)), vb::errFileNotFound);
    // A copy replaced often goes in whole after its old file.
    const std::string copia = dir.put("copia.txt", "old");
    WholeFileWriter w(copia, Durability::Temporary);
    ASSERT_TRUE(w.write("new") && w.commitOverRemoved());
    EXPECT_EQ(TestDir::read(copia), "new");
    EXPECT_EQ(listFolder(dir.path(), "copia*", EntryKind::Files), std::vector<std::string>{"copia.txt"});
    // A copy rewritten in place: the same file, its permissions kept, a shorter text cut to its
    // length; a folder that is not there is the error.
    ::chmod(copia.c_str(), 0640);
    const auto antes = inode(copia);
    ASSERT_EQ(rewriteInPlace(copia, "a longer text"), 0);
    ASSERT_EQ(rewriteInPlace(copia, "short"), 0);
    EXPECT_EQ(TestDir::read(copia), "short");
    EXPECT_EQ(inode(copia), antes);
    struct stat st {};
    ::stat(copia.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(listFolder(dir.path(), "copia*", EntryKind::Files), std::vector<std::string>{"copia.txt"});
    EXPECT_EQ(rewriteInPlace(dir / "no/such.txt", "x"), ENOENT);

    // A disk that fills part-way: the error, and no part of the file left.
    pid_t pid = ::fork();
    if (pid == 0) {
        struct rlimit r {
            1024, 1024
        };
        ::setrlimit(RLIMIT_FSIZE, &r);
        ::signal(SIGXFSZ, SIG_IGN);
        const std::string big(4096, 'x');
        const int e = writeWorkFile(temp + "big.bmp", big.data(), big.size());
        ::_exit(e == EFBIG && !pathExists(temp + "big.bmp") ? 0 : 1);
    }
    int status = -1;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Run by the next test under strace: a file written whole and one renamed in whole, and a work
// file written whole in the temporary folder.
TEST(FilesDurability, Publisher) {
    const char* folder = std::getenv("ZEPRA_PUBLICAR_EN");
    if (!folder) GTEST_SKIP() << "run by PublishedFilesAreSyncedAroundTheirRename";
    WholeFileWriter w(std::string(folder) + "/entero.dat");
    ASSERT_TRUE(w.write("datos") && w.commit());
    std::FILE* f = std::fopen((std::string(folder) + "/aparte.tmp").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("otros", f);
    std::fclose(f);
    renameSynced(std::string(folder) + "/aparte.tmp", std::string(folder) + "/renombrado.dat");
    WholeFileWriter trabajo(tempFolder() + "trabajo.tmp");
    ASSERT_TRUE(trabajo.write("de paso") && trabajo.commit());
}

// A file published by rename is synced before it and its folder after it, as strace sees it; a
// work file of the temporary folder is not waited for.
TEST(FilesDurability, PublishedFilesAreSyncedAroundTheirRename) {
    TestDir dir;
    std::filesystem::create_directories(dir / "sale");
    const std::string log = dir / "strace.log";
    ASSERT_EQ(platform::testing::traceFileCalls("env ZEPRA_PUBLICAR_EN='" + (dir / "sale") + "' /proc/" +
                                                    std::to_string(::getpid()) +
                                                    "/exe --gtest_filter=FilesDurability.Publisher",
                                                log),
              0);
    EXPECT_EQ(TestDir::read(dir / "sale/entero.dat"), "datos");
    EXPECT_EQ(TestDir::read(dir / "sale/renombrado.dat"), "otros");
    for (const char* f : {"entero.dat", "renombrado.dat"})
        EXPECT_TRUE(platform::testing::syncedAroundRename(log, dir / ("sale/" + std::string(f)), dir / "sale"))
            << f << "\n"
            << TestDir::read(log);
    EXPECT_EQ(TestDir::read(dir / "Temp/trabajo.tmp"), "de paso");
    EXPECT_FALSE(platform::testing::syncedAroundRename(log, dir / "Temp/trabajo.tmp", dir / "Temp"));
}

TEST(Folders, FollowTheEnvironment) {
    TestDir dir;
    EXPECT_EQ(windowsFolder(), dir / "Windows");
    EXPECT_EQ(systemFolder(), dir / "Windows/System");
    EXPECT_EQ(tempFolder(), dir / "Temp/");
    EXPECT_TRUE(isFolder(tempFolder()));
}

TEST(TempFile, NamesFromPrefixAndUnpredictableDigits) {
    TestDir dir;
    std::string a = makeTempFile(tempFolder(), "OLMX");
    std::string b = makeTempFile(tempFolder(), "OLMX");
    EXPECT_NE(a, b);
    for (const auto& p : {a, b}) {
        std::string name = std::filesystem::path(p).filename().string();
        EXPECT_TRUE(::testing::internal::RE::FullMatch(name, "OLM[0-9A-F]{12}\\.TMP")) << name;
        EXPECT_TRUE(isFile(p));
        EXPECT_EQ(fileLength(p), 0u);
        EXPECT_EQ(std::filesystem::status(p).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    // Elsewhere than the temporary folder, in this run's work folder there.
    EXPECT_EQ(makeTempFile(dir.path(), "ab", 0x1a2), runFolderIn(dir.path()).heldName("") + "ab01A2.TMP");
    EXPECT_EQ(std::filesystem::path(runFolderIn(dir.path()).shownName()).parent_path().parent_path(), dir.path());
    EXPECT_FALSE(pathExists(runFolderIn(dir.path()).heldName("") + "ab01A2.TMP"));
    EXPECT_EQ(errorOf([&] { makeTempFile(dir / "none", "X"); }), vb::errPathNotFound);
}

TEST(LockedFile, SecondHolderIsBusy) {
    TestDir dir;
    std::string p = dir.put("l.lck", "content");
    LockedFile a, b;
    EXPECT_EQ(a.open(p), LockedFile::Result::Held);
    EXPECT_FALSE(a.created());
    EXPECT_EQ(TestDir::read(p), "content");  // taken as it is, never emptied
    EXPECT_EQ(b.open(p), LockedFile::Result::Busy);
    EXPECT_EQ(b.probe(p), LockedFile::Result::Busy);
    a.close();
    // A prober keeps a new holder out until it lets go.
    EXPECT_EQ(b.probe(p), LockedFile::Result::Held);
    EXPECT_EQ(b.read(), "content");
    EXPECT_EQ(a.open(p), LockedFile::Result::Busy);
    b.close();
    EXPECT_EQ(a.open(p), LockedFile::Result::Held);
    EXPECT_TRUE(a.named(p));
    std::filesystem::rename(p, dir / "otro");
    EXPECT_FALSE(a.named(p));
    EXPECT_EQ(a.open(dir / "none/x"), LockedFile::Result::Failed);
    EXPECT_EQ(a.open(dir / "nuevo"), LockedFile::Result::Held);
    EXPECT_TRUE(a.created());
    EXPECT_EQ(b.probe(dir / "ninguno"), LockedFile::Result::Failed);
    EXPECT_EQ(b.errorNumber(), ENOENT);
}

// Names another user of a shared folder may plant where a held file goes: none is followed,
// taken or changed, and nothing is made where a link points.
TEST(LockedFile, PlantedNamesAreNeitherFollowedNorChanged) {
    TestDir dir;
    const std::string victima = dir.put("victima.txt", "datos del usuario");
    struct Caso {
        const char* nombre;
        std::function<void(const std::string&)> plantar;
        int error;       // of open()
        bool sondeable;  // probe() holds it for reading
    } casos[] = {
        {"link to a file", [&](const std::string& n) { std::filesystem::create_symlink(victima, n); }, ELOOP, false},
        {"link to nothing", [&](const std::string& n) { std::filesystem::create_symlink(dir / "nuevo.txt", n); }, ELOOP,
         false},
        {"second name of a file", [&](const std::string& n) { std::filesystem::create_hard_link(victima, n); }, EMLINK,
         true},
        {"folder", [&](const std::string& n) { std::filesystem::create_directory(n); }, EISDIR, false},
        {"pipe", [&](const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0666), 0); }, EINVAL, false},
        {"another user's file",
         [&](const std::string& n) {
             platform::testing::writeFile(n, "ajeno");
             ASSERT_EQ(::chown(n.c_str(), 65534, 65534), 0);
         },
         EPERM, true},
    };
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.error == EPERM && ::geteuid() != 0) continue;  // only the superuser gives a file away
        const std::string nombre = dir / ("Marcador" + std::to_string(++i));
        c.plantar(nombre);
        LockedFile f;
        EXPECT_EQ(f.open(nombre), LockedFile::Result::Failed);
        EXPECT_EQ(f.errorNumber(), c.error);
        EXPECT_FALSE(f.isOpen());
        EXPECT_EQ(f.probe(nombre), c.sondeable ? LockedFile::Result::Held : LockedFile::Result::Failed);
        f.close();
        EXPECT_EQ(TestDir::read(victima), "datos del usuario");
        EXPECT_FALSE(pathExists(dir / "nuevo.txt"));
    }
}

TEST(TextFile, Cp1252OnDiskAndLinesOfEveryEnd) {
    TestDir dir;
    std::string p = dir / "t.txt";
    TextFileWriter w;
    ASSERT_TRUE(w.open(p));
    w.writeLine("ñÑáéíóú€");
    w.write("fin");
    EXPECT_FALSE(pathExists(p));  // nothing on disk before close
    ASSERT_TRUE(w.close());
    EXPECT_FALSE(w.lossy());
    EXPECT_EQ(TestDir::read(p), "\xF1\xD1\xE1\xE9\xED\xF3\xFA\x80\r\nfin");

    ASSERT_TRUE(w.open(p, TextFileWriter::Mode::Append));
    w.writeLine("Ω");
    ASSERT_TRUE(w.close());
    EXPECT_TRUE(w.lossy());
    EXPECT_EQ(TestDir::read(p), "\xF1\xD1\xE1\xE9\xED\xF3\xFA\x80\r\nfin?\r\n");

    // Appending to a file that is not there yet creates it.
    std::string fresh = dir / "nuevo.txt";
    ASSERT_TRUE(w.open(fresh, TextFileWriter::Mode::Append));
    w.writeLine("uno");
    ASSERT_TRUE(w.close());
    EXPECT_EQ(TestDir::read(fresh), "uno\r\n");

    TextFileReader r;
    ASSERT_TRUE(r.open(p));
    std::string line;
    ASSERT_TRUE(r.readLine(line));
    EXPECT_EQ(line, "ñÑáéíóú€");
    EXPECT_EQ(splitLines("a\r\nb\rc\n\nd\r\n"), (std::vector<std::string>{"a", "b", "c", "", "d"}));
    EXPECT_FALSE(w.open(dir / "none/x.txt"));
}

}  // namespace

// Files written by name in a folder that others may write (appended to, emptied and rewritten,
// streamed): a link at the name is never followed, another user's file there is refused, and a
// new file is its user's alone.
TEST(Files, FilesWrittenByNameTakeOnlyTheUsersOwnPlainFile) {
    TestDir dir;
    const std::string victima = dir.put("privado.txt", "datos privados");
    std::filesystem::create_symlink(victima, dir / "enlace.txt");
    const std::string ajeno = dir.put("ajeno.txt", "de otro");
    const bool otroUsuario = ::geteuid() == 0 && ::chown(ajeno.c_str(), 65534, 65534) == 0;
    dir.put("origen.txt", "nuevo");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0666), 0);
    struct Caso {
        const char* nombre;
        std::function<bool(const std::string&)> escribir;
    };
    const std::vector<Caso> casos = {
        {"appendFile", [&](const std::string& f) { return !errorOf([&] { appendFile(f, dir / "origen.txt"); }); }},
        {"openOwnFile",
         [](const std::string& f) {
             const int fd = openOwnFile(f, O_TRUNC);
             return fd >= 0 && ::write(fd, "nuevo", 5) == 5 && ::close(fd) == 0;
         }},
        {"OwnFileStream",
         [](const std::string& f) {
             OwnFileStream s(f, std::ios::app);
             s << "nuevo";
             s.close();
             return static_cast<bool>(s);
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_FALSE(caso.escribir(dir / "enlace.txt"));
        EXPECT_EQ(TestDir::read(victima), "datos privados");
        EXPECT_FALSE(caso.escribir(dir / "fifo")) << "refused, not waited on";
        if (otroUsuario) {
            EXPECT_FALSE(caso.escribir(ajeno));
            EXPECT_EQ(TestDir::read(ajeno), "de otro");
        }
        const std::string nuevo = dir / (std::string(caso.nombre) + ".txt");
        ASSERT_TRUE(caso.escribir(nuevo));
        ASSERT_TRUE(caso.escribir(nuevo));
        struct stat st {};
        ASSERT_EQ(::stat(nuevo.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(TestDir::read(nuevo), caso.nombre == std::string("openOwnFile") ? "nuevo" : "nuevonuevo");
    }
}
