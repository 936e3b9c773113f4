// What a colleague of the office group, or another local user, plants where the suite looks: a
// link, a second name, a FIFO or another file at a shared database's name or beside it; folders
// of the user's data that someone else owns or may write; who else may write an entry (group
// members by their primary group, an access control list); and the permissions of what the suite
// makes inside and outside the shared folder. Each is refused with a message naming it, or made
// harmless, and the victim's private file is left as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Database.h"
#include "platform/DatabaseFile.h"
#include "platform/EngineOpens.h"
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LockedFile.h"
#include "platform/OpenFolder.h"
#include "platform/SharedFolder.h"
#include "platform/tests/AccessList.h"
#include "platform/tests/TestDir.h"
#include "runtime/Error.h"

namespace {

namespace fs = std::filesystem;
using platform::Database;
using platform::testing::readFile;

class PlantedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(shared);
        fs::create_directories(privada);
        ::chmod(privada.c_str(), 0700);
        auto db = Database::create(privado);
        db->executeScript("CREATE TABLE DECLARANTES (NIF TEXT); INSERT INTO DECLARANTES VALUES ('12345678Z');");
        db->close();
        ::chmod(privado.c_str(), 0600);
        bytesPrivado = readFile(privado);
    }
    void TearDown() override {
        platform::setInstallation(platform::Installation::Local);
        platform::setCauseLanguage("C");
    }
    // The failure's text, or an empty text when there was none.
    static std::string failureOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const vb::RuntimeError& e) { return e.description().empty() ? "?" : e.description(); }
        return {};
    }
    std::string sano(const std::string& name) const {
        const std::string path = shared + "/" + name;
        auto db = Database::create(path);
        db->executeScript("CREATE TABLE T (X TEXT);");
        db->close();
        return path;
    }

    platform::testing::TestDir dir;
    std::string shared = dir / "RED";
    std::string privada = dir / "casa";
    std::string privado = privada + "/ZEPRAW11.MDB";
    std::string bytesPrivado;
};

bool isRoot() { return ::geteuid() == 0; }

// A link at each shared database's name, a second name of the victim's private database, a FIFO
// at the name or beside it, a link at a journal's name: each opening is refused at once, naming
// the file, in the user's language, and the private database is not touched.
TEST_F(PlantedFilesTest, ALinkOrNoPlainFileAtASharedDatabasesNameIsRefusedAndNamed) {
    platform::setInstallation(platform::Installation::Network, shared);
    struct Caso {
        const char* nombre;
        const char* idioma;
        std::function<std::string()> plantar;  // the file the message must name
        const char* dice;
    };
    const std::vector<Caso> casos = {
        {"link at the working database", "C",
         [&] {
             fs::create_symlink(privado, shared + "/ZEPRAW11.MDB");
             return shared + "/ZEPRAW11.MDB";
         },
         "es un enlace"},
        {"link at the network database", "E",
         [&] {
             fs::create_symlink(privado, shared + "/VAVUZI11.DID");
             return shared + "/VAVUZI11.DID";
         },
         "esteka"},
        {"link at the automatic backup", "C",
         [&] {
             fs::create_symlink(privado, shared + "/ZEPRA_2011.qsv");
             return shared + "/ZEPRA_2011.qsv";
         },
         "es un enlace"},
        {"second name of the private database", "C",
         [&] {
             fs::create_hard_link(privado, shared + "/ZEPRAW11.MDB");
             return shared + "/ZEPRAW11.MDB";
         },
         "otros nombres"},
        {"FIFO at the name", "E",
         [&] {
             ::mkfifo((shared + "/VAVUZI11.DID").c_str(), 0660);
             return shared + "/VAVUZI11.DID";
         },
         "ez da fitxategi arrunt"},
        {"FIFO beside the network database", "C",
         [&] {
             sano("VAVUZI11.DID");
             ::mkfifo((shared + "/VAVUZI11.DID-journal").c_str(), 0660);
             return std::string("VAVUZI11.DID-journal");
         },
         "no es un fichero normal"},
        {"link at the journal", "C",
         [&] {
             sano("ZEPRAW11.MDB");
             fs::create_symlink(privado, shared + "/ZEPRAW11.MDB-journal");
             return std::string("ZEPRAW11.MDB-journal");
         },
         "es un enlace"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const auto& e : fs::directory_iterator(shared)) fs::remove(e.path());
        platform::setCauseLanguage(c.idioma);
        const std::string nombrado = c.plantar();
        const std::string nombre = fs::path(nombrado).filename().string();
        const std::string base = nombre.substr(0, nombre.find('-'));
        for (bool soloLectura : {false, true}) {
            const std::string fallo =
                failureOf([&] { Database::open(shared + "/" + base, false, soloLectura)->close(); });
            EXPECT_NE(fallo.find(nombre), std::string::npos) << fallo;
            EXPECT_NE(fallo.find(c.dice), std::string::npos) << fallo;
        }
        // The look at its header neither follows a link nor waits on a FIFO.
        if (nombre == base && !fs::is_regular_file(fs::symlink_status(nombrado))) {
            EXPECT_FALSE(platform::isDatabaseFile(shared + "/" + base));
        }
        EXPECT_FALSE(platform::databaseFault(shared + "/" + base, {"DECLARANTES"}).empty());
        EXPECT_EQ(readFile(privado), bytesPrivado);
        EXPECT_EQ(fs::status(privado).permissions(), fs::perms(0600));
    }
    // Outside the shared folder a file with a second name is the user's own affair; a link is
    // still refused.
    platform::setInstallation(platform::Installation::Local);
    const std::string copia = dir / "copia.mdb";
    fs::create_hard_link(privado, copia);
    EXPECT_EQ(failureOf([&] { Database::open(copia)->close(); }), "");
    fs::remove(copia);
    fs::create_symlink(privado, copia);
    EXPECT_NE(failureOf([&] { Database::open(copia)->close(); }).find("es un enlace"), std::string::npos);
    EXPECT_EQ(readFile(privado).substr(0, 16), bytesPrivado.substr(0, 16));
}

// A database renamed over the working database must be the plain file at its name: a link there
// is refused, naming it, and neither it nor what it points to has its mode changed or moves.
TEST_F(PlantedFilesTest, ALinkIsNeverRenamedOverADatabaseNorGivenItsMode) {
    sano("ZEPRAW11.MDB");
    const std::string destino = shared + "/ZEPRAW11.MDB", nueva = shared + "/nueva.MDB";
    ::chmod(destino.c_str(), 0660);
    const std::string antes = readFile(destino);
    fs::create_symlink(privado, nueva);
    const std::string fallo = failureOf([&] { platform::replaceDatabaseFile(nueva, destino); });
    EXPECT_NE(fallo.find(nueva), std::string::npos) << fallo;
    EXPECT_NE(fallo.find("es un enlace"), std::string::npos) << fallo;
    EXPECT_EQ(readFile(destino), antes);
    EXPECT_TRUE(fs::is_symlink(nueva));
    EXPECT_EQ(readFile(privado), bytesPrivado);
    EXPECT_EQ(fs::status(privado).permissions(), fs::perms(0600));
}

// A colleague's link at the working database's name (to a private file) is replaced by the new
// database, which is the office group's as everything made in the shared folder is: the link's
// target says nothing of where the file lies.
TEST_F(PlantedFilesTest, ADatabaseRenamedOverALinkInTheShareIsTheGroups) {
    platform::setInstallation(platform::Installation::Network, shared);
    const std::string destino = shared + "/ZEPRAW11.MDB", nueva = sano("nueva.MDB");
    fs::create_symlink(privado, destino);
    EXPECT_EQ(failureOf([&] { platform::replaceDatabaseFile(nueva, destino); }), "");
    EXPECT_FALSE(fs::is_symlink(destino));
    EXPECT_EQ(fs::symlink_status(destino).permissions(), fs::perms(0660));
    EXPECT_EQ(readFile(privado), bytesPrivado);
    EXPECT_EQ(fs::status(privado).permissions(), fs::perms(0600));
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(destino), "ok");
}

// The engine must open the very file that was checked and locked: a connection told to expect
// another file is refused.
TEST_F(PlantedFilesTest, TheFileTheEngineOpensMustBeTheOneChecked) {
    platform::guardEngineOpens();
    const std::string otro = sano("OTRO.MDB");
    struct stat st {};
    ASSERT_EQ(::stat(privado.c_str(), &st), 0);
    const std::string nombre = platform::OpenFolder::holding(otro).resolvedName();
    sqlite3* db = nullptr;
    {
        platform::ExpectedFile esperado(nombre, st.st_dev, st.st_ino);
        EXPECT_NE(sqlite3_open_v2(nombre.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr),
                  SQLITE_OK);
        EXPECT_TRUE(esperado.seen());
        EXPECT_TRUE(esperado.other());
    }
    sqlite3_close(db);
    // Opened by the storage layer, the same file is found through a folder reached by a link.
    fs::create_directory_symlink(shared, dir / "enlace");
    EXPECT_EQ(failureOf([&] { Database::open(dir / "enlace/OTRO.MDB")->close(); }), "");
}

// Looking at a database's header while a connection of this process writes it keeps that
// connection's locks (another process still finds it busy), and a FIFO at the name is no database.
TEST_F(PlantedFilesTest, LookingAtADatabaseKeepsTheEnginesLocksAndWaitsOnNoFifo) {
    const std::string bd = sano("ZEPRAW11.MDB");
    auto db = Database::open(bd);
    db->beginTrans();
    db->execute("INSERT INTO T VALUES ('x')");
    EXPECT_TRUE(platform::isDatabaseFile(bd));
    const std::string orden = "sqlite3 -bail '" + bd + "' 'PRAGMA busy_timeout=0; BEGIN IMMEDIATE; COMMIT;' 2>&1";
    const std::string salida = platform::testing::capture(orden);
    EXPECT_NE(salida.find("locked"), std::string::npos) << salida;
    db->rollback();
    db->close();
    ::mkfifo((shared + "/FIFO.MDB").c_str(), 0600);
    EXPECT_FALSE(platform::isDatabaseFile(shared + "/FIFO.MDB"));
}

// Who else may write: a group whose colleague has it as primary group, an entry of the access
// control list (as far as its mask lets it), another owner; and the folders above.
TEST_F(PlantedFilesTest, WhoElseMayWriteCountsPrimaryGroupMembersAndTheAccessList) {
    if (!isRoot()) GTEST_SKIP() << "needs root to give files to another user";
    struct passwd* nadie = ::getpwuid(65534);
    if (!nadie || nadie->pw_gid != 65534) GTEST_SKIP() << "no user 65534 of primary group 65534";
    const std::string nombre = nadie->pw_name;
    const std::string f = dir / "f";
    platform::testing::writeFile(f, "x");
    ::chmod(f.c_str(), 0644);
    EXPECT_EQ(platform::otherWritersOf(f), "");
    ASSERT_EQ(::chown(f.c_str(), static_cast<uid_t>(-1), 65534), 0);
    ::chmod(f.c_str(), 0664);
    const std::string grupo = platform::otherWritersOf(f);
    EXPECT_NE(grupo.find("el grupo '"), std::string::npos) << grupo;
    EXPECT_NE(grupo.find(nombre), std::string::npos) << grupo;
    ASSERT_EQ(::chown(f.c_str(), 65534, 0), 0);
    ::chmod(f.c_str(), 0644);
    EXPECT_NE(platform::otherWritersOf(f).find("su dueño '" + nombre + "'"), std::string::npos);
    ASSERT_EQ(::chown(f.c_str(), 0, 0), 0);

    // An access list: a named user with write, limited or not by the mask.
    for (unsigned mask : {07u, 05u}) {
        SCOPED_TRACE(mask);
        if (!platform::testing::giveAccessListEntry(f, 65534, 07, static_cast<unsigned short>(mask)))
            GTEST_SKIP() << "no access control lists here";
        const std::string otros = platform::otherWritersOf(f);
        EXPECT_EQ(otros.find("'" + nombre + "' (por su lista de acceso)") != std::string::npos, mask == 07) << otros;
    }

    // A folder above, group-writable by the colleague's group and not sticky.
    const std::string arriba = dir / "arriba", dentro = arriba + "/programa";
    fs::create_directories(dentro);
    ASSERT_EQ(::chown(arriba.c_str(), 0, 65534), 0);
    ::chmod(arriba.c_str(), 0775);
    EXPECT_NE(platform::otherWritersAbove(dentro).find("'" + arriba + "'"), std::string::npos);
    ::chmod(arriba.c_str(), 01775);
    EXPECT_EQ(platform::otherWritersAbove(dentro), "");
}

// The folders of the user's own data: with HOME unset the home folder is the password
// database's, never a folder that anyone could have made first; a data or temporary folder that
// is another user's, or that others may write without being sticky, is refused, naming it.
TEST_F(PlantedFilesTest, TheUsersDataFoldersAreNoOneElses) {
    struct Vars {
        std::vector<std::pair<std::string, std::string>> saved;
        Vars() {
            for (const char* v : {"HOME", "XDG_DATA_HOME", "ZEPRA_WINDOWS_DIR", "ZEPRA_SYSTEM_DIR", "TMPDIR"})
                saved.emplace_back(v, std::getenv(v) ? std::getenv(v) : std::string(1, '\0'));
        }
        ~Vars() {
            for (const auto& [v, value] : saved)
                if (value == std::string(1, '\0'))
                    ::unsetenv(v.c_str());
                else
                    ::setenv(v.c_str(), value.c_str(), 1);
        }
    } vars;
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("ZEPRA_WINDOWS_DIR");
    ::setenv("ZEPRA_SYSTEM_DIR", (dir / "Sistema").c_str(), 1);
    ::setenv("TMPDIR", (dir / "Temp").c_str(), 1);
    struct passwd* yo = ::getpwuid(::geteuid());
    ASSERT_NE(yo, nullptr);
    EXPECT_EQ(platform::windowsFolder(), std::string(yo->pw_dir) + "/.local/share/zepra/Windows");
    ::setenv("ZEPRA_WINDOWS_DIR", (dir / "Windows").c_str(), 1);
    EXPECT_EQ(platform::userFoldersFault(), "");
    if (!isRoot()) GTEST_SKIP() << "needs root to give folders to another user";

    struct Caso {
        const char* nombre;
        const char* variable;
        std::string carpeta;
        uid_t dueno;
        gid_t grupo;
        mode_t modo;
        const char* idioma;
        const char* dice;  // empty: accepted
    };
    const std::vector<Caso> casos = {
        {"another user's data folder", "XDG_DATA_HOME", dir / "ajena", 65534, 65534, 0755, "C", "su dueño"},
        {"an open data folder", "XDG_DATA_HOME", dir / "abierta", 0, 0, 0777, "E", "erabiltzaile guztiak"},
        {"a temporary folder of a colleague's group", "TMPDIR", dir / "grupo", 0, 65534, 0770, "C", "el grupo"},
        {"an open temporary folder, not sticky", "TMPDIR", dir / "comun", 0, 0, 0777, "C", "todos los usuarios"},
        {"a sticky temporary folder", "TMPDIR", dir / "sticky", 0, 0, 01777, "C", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        platform::setCauseLanguage(c.idioma);
        fs::create_directories(c.carpeta);
        ASSERT_EQ(::chown(c.carpeta.c_str(), c.dueno, c.grupo), 0);
        ASSERT_EQ(::chmod(c.carpeta.c_str(), c.modo), 0);
        ::setenv(c.variable, c.carpeta.c_str(), 1);
        const std::string fallo = platform::userFoldersFault();
        if (*c.dice == '\0') {
            EXPECT_EQ(fallo, "");
        } else {
            EXPECT_NE(fallo.find("'" + c.carpeta + "'"), std::string::npos) << fallo;
            EXPECT_NE(fallo.find(c.dice), std::string::npos) << fallo;
            EXPECT_NE(fallo.find(c.idioma == std::string("E") ? "Ezin da" : "No se puede usar"), std::string::npos);
        }
        ::unsetenv("XDG_DATA_HOME");
        ::setenv("TMPDIR", (dir / "Temp").c_str(), 1);
    }
}

// A TMPDIR not there when the start looks, judged by the folder above it, and made first by
// someone else before the program makes it (a link to another folder, a folder open to all, one of
// another user's): the temporary folder is refused, naming it and what is wrong, as often as it is
// asked for. One made by the program itself is its user's alone.
TEST_F(PlantedFilesTest, ATemporaryFolderMadeBySomeoneElseFirstIsRefused) {
    const char* antes = std::getenv("TMPDIR");
    const std::string guardado = antes ? antes : "";
    struct Caso {
        const char* nombre;
        std::function<void(const std::string&)> plantar;
        const char* dice;
    };
    const std::string otra = dir / "otra";
    fs::create_directories(otra);
    const std::vector<Caso> casos = {
        {"none", [](const std::string&) {}, ""},
        {"a link", [&](const std::string& t) { fs::create_directory_symlink(otra, t); }, "es un enlace"},
        {"open to all",
         [](const std::string& t) {
             fs::create_directory(t);
             ::chmod(t.c_str(), 0777);
         },
         "todos los usuarios"},
        {"another user's",
         [](const std::string& t) {
             fs::create_directory(t);
             if (::chown(t.c_str(), 65534, 65534) != 0) return;
             ::chmod(t.c_str(), 0700);
         },
         "es de otro usuario"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (std::string(c.nombre) == "another user's" && !isRoot()) continue;
        const std::string temporal = dir / (std::string("temp-") + c.nombre);
        ::setenv("TMPDIR", temporal.c_str(), 1);
        EXPECT_EQ(platform::userFoldersFault(), "");
        c.plantar(temporal);
        for (int vez = 0; vez < 2; ++vez) {
            const std::string fallo = failureOf([] { platform::tempFolder(); });
            if (*c.dice == '\0') {
                EXPECT_EQ(fallo, "");
                struct stat st {};
                ASSERT_EQ(::lstat(temporal.c_str(), &st), 0);
                EXPECT_TRUE(S_ISDIR(st.st_mode));
                EXPECT_EQ(st.st_mode & 07777, 0700u & ~platform::fileCreationMask());
            } else {
                EXPECT_NE(fallo.find("'" + temporal + "'"), std::string::npos) << fallo;
                EXPECT_NE(fallo.find(c.dice), std::string::npos) << fallo;
            }
        }
    }
    EXPECT_TRUE(fs::is_empty(otra));
    if (antes)
        ::setenv("TMPDIR", guardado.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

// HOME another user's folder or one open to all (as after su without "-"), the suite's own
// folders not made yet: the check names that folder and makes nothing inside it.
TEST_F(PlantedFilesTest, AForeignHomeIsRefusedBeforeAnythingIsMadeInIt) {
    platform::testing::TestDir dir;
    const char* antes = std::getenv("HOME");
    const std::string home = antes ? antes : "";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string datos = xdg ? xdg : "";
    for (const char* v : {"ZEPRA_WINDOWS_DIR", "ZEPRA_SYSTEM_DIR", "TMPDIR", "XDG_DATA_HOME"}) ::unsetenv(v);
    struct Caso {
        const char* nombre;
        uid_t dueno;
        mode_t modo;
        const char* dice;
    } casos[] = {{"open to all", ::geteuid(), 0777, "todos los usuarios"}, {"another user's", 65534, 0755, "su dueño"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.dueno != ::geteuid() && !isRoot()) continue;  // only root can give a folder away
        const std::string ajena = dir / c.nombre;
        fs::create_directories(ajena);
        ASSERT_EQ(::chown(ajena.c_str(), c.dueno, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chmod(ajena.c_str(), c.modo), 0);
        ::setenv("HOME", ajena.c_str(), 1);
        const std::string fallo = platform::userFoldersFault();
        EXPECT_NE(fallo.find("'" + ajena + "'"), std::string::npos) << fallo;
        EXPECT_NE(fallo.find(c.dice), std::string::npos) << fallo;
        EXPECT_TRUE(fs::is_empty(ajena));
    }
    ::setenv("HOME", home.c_str(), 1);
    if (xdg) ::setenv("XDG_DATA_HOME", datos.c_str(), 1);
}

// What the suite makes is its user's alone outside the shared folder whatever the installation,
// and its group's inside it; an own file with a second name is no file of the user's own, and a
// link at an appended file's source is never followed.
TEST_F(PlantedFilesTest, WhatIsMadeOutsideTheSharedFolderIsTheUsersAlone) {
    const mode_t antes = ::umask(002);
    platform::setInstallation(platform::Installation::Network, shared);
    EXPECT_EQ(platform::fileCreationMask(), 077u);
    const std::string fuera = dir / "fuera";
    fs::create_directories(fuera);
    struct Hecho {
        std::string ruta;
        unsigned modo;
    };
    platform::createFolder(fuera + "/CARPETA");
    platform::createFolder(shared + "/_bak");
    Database::create(fuera + "/BD.MDB")->close();
    Database::create(shared + "/BD.MDB")->close();
    platform::writeFileBytes(fuera + "/datos.txt", "x");
    platform::writeFileBytes(shared + "/datos.txt", "x");
    platform::LockedFile marcador;
    ASSERT_EQ(marcador.open(shared + "/Usuario_0001.TXT"), platform::LockedFile::Result::Held);
    platform::LockedFile propio;
    ASSERT_EQ(propio.open(fuera + "/propio.lck"), platform::LockedFile::Result::Held);
    for (const Hecho& h : std::vector<Hecho>{{fuera + "/CARPETA", 0700},
                                             {shared + "/_bak", 0770},
                                             {fuera + "/BD.MDB", 0600},
                                             {shared + "/BD.MDB", 0660},
                                             {fuera + "/datos.txt", 0600},
                                             {shared + "/datos.txt", 0660},
                                             {shared + "/Usuario_0001.TXT", 0640},
                                             {fuera + "/propio.lck", 0600}})
        EXPECT_EQ(static_cast<unsigned>(fs::status(h.ruta).permissions()) & 0777, h.modo) << h.ruta;
    ::umask(antes);

    // A second name of the user's own private file is refused as an own file; nothing written.
    const std::string segundo = fuera + "/OLMDAT.TXT";
    fs::create_hard_link(privado, segundo);
    errno = 0;
    EXPECT_EQ(platform::openOwnFile(segundo, O_APPEND), -1);
    EXPECT_EQ(errno, EMLINK);
    fs::remove(segundo);
    // A link at an appended file's source: refused, no file made at the link's target.
    fs::create_symlink(fuera + "/no-estaba", fuera + "/fuente");
    EXPECT_NE(failureOf([&] { platform::appendFile(fuera + "/destino", fuera + "/fuente"); }), "");
    EXPECT_FALSE(fs::exists(fuera + "/no-estaba"));
    fs::remove(fuera + "/fuente");
    fs::create_symlink(privado, fuera + "/fuente");
    EXPECT_NE(failureOf([&] { platform::appendFile(fuera + "/destino", fuera + "/fuente"); }), "");
    EXPECT_FALSE(fs::exists(fuera + "/destino"));
    EXPECT_EQ(readFile(privado), bytesPrivado);
}

// The users folder's owner may remove anyone's markers: one who is not of its group is refused.
TEST_F(PlantedFilesTest, AUsersFolderOfAnOutsiderIsRefused) {
    if (!isRoot()) GTEST_SKIP() << "needs root to give folders to another user";
    struct passwd* nadie = ::getpwuid(65534);
    if (!nadie || nadie->pw_gid != 65534) GTEST_SKIP() << "no user 65534 of primary group 65534";
    struct Caso {
        gid_t grupo;
        bool aceptada;
    } casos[] = {{65534, true}, {0, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grupo);
        const std::string trabajo = dir / ("T" + std::to_string(c.grupo)), usuarios = trabajo + "/_Usuarios";
        fs::create_directories(usuarios);
        ASSERT_EQ(::chown(trabajo.c_str(), 0, c.grupo), 0);
        ASSERT_EQ(::chown(usuarios.c_str(), 65534, c.grupo), 0);
        ASSERT_EQ(::chmod(usuarios.c_str(), 01770), 0);
        const std::string fallo = failureOf([&] { platform::createSharedFolder(usuarios); });
        if (c.aceptada) {
            EXPECT_EQ(fallo, "");
        } else {
            EXPECT_NE(fallo.find("'" + usuarios + "'"), std::string::npos) << fallo;
            EXPECT_NE(fallo.find("no es del grupo"), std::string::npos) << fallo;
        }
    }
}

}  // namespace
