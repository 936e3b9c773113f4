// The automatic backup: the helper program started with an INI file copies the named database,
// also while another connection holds it open with uncommitted work, into an archive written
// whole; a failed copy leaves the previous archive as it was.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <filesystem>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Database.h"
#include "platform/Process.h"
#include "platform/WorkFolder.h"
#include "platform/tests/DatabaseTestSupport.h"
#include "platform/tests/StandardReader.h"
#include "platform/tests/StopPointWait.h"
#include "platform/tests/SyscallTrace.h"
#include "platform/tests/TestDir.h"
#include "qsv/CopiaQSV.h"
#include "runtime/Variant.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::TestDir;

TEST(CopiaQSVTest, ProgramCopiesTheOpenDatabaseIntoTheArchive) {
    TestDir dir;
    const std::string bd = dir / "ZEPRAW11.MDB", archivo = dir / "ZEPRA_2011.qsv", ini = dir / "ZEPRA_2011.ini";
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", bd);
    auto db = platform::Database::open(bd);
    db->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'UNO')");
    db->beginTrans();
    db->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'SIN CONFIRMAR')");
    platform::testing::writeFile(ini, "[QSV]\r\nArchivoQSV=" + archivo + "\r\n[QSV_AGREGAR]\r\nArchivo=" + bd + "\r\n");

    const auto r = platform::runAndWait({std::string(ZEPRA_APP_DIR) + "/QSV", ini});
    EXPECT_EQ(r.exitCode, 0);
    db->rollback();
    auto copia = platform::Database::open(archivo, false, true);
    EXPECT_EQ(vb::CLng(copia->scalar("SELECT COUNT(*) FROM PERSONAS")), 1);
    EXPECT_EQ(vb::CStr(copia->scalar("SELECT NOMBRE FROM PERSONAS")), "UNO");
}

TEST(CopiaQSVTest, MissingDatabaseFailsAndKeepsTheOldArchive) {
    TestDir dir;
    const std::string archivo = dir / "ZEPRA_2011.qsv", ini = dir / "ZEPRA_2011.ini";
    platform::testing::writeFile(archivo, "anterior");
    platform::testing::writeFile(
        ini, "[QSV]\r\nArchivoQSV=" + archivo + "\r\n[QSV_AGREGAR]\r\nArchivo=" + (dir / "no.mdb") + "\r\n");
    std::string error;
    EXPECT_EQ(qsv::Ejecutar(ini, error), 1);
    EXPECT_NE(error.find("no.mdb"), std::string::npos);
    EXPECT_EQ(platform::testing::readFile(archivo), "anterior");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

// An INI file that names nothing to copy, or nothing to copy to: the program makes no backup and
// says so with a failing status, in the main program's language.
TEST(CopiaQSVTest, NothingToCopyOrToCopyToFails) {
    TestDir dir;
    const std::string bd = dir / "ZEPRAW11.MDB", ini = dir / "ZEPRA_2011.ini";
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", bd);
    const struct {
        const char* idioma;
        std::string claves;
        std::string motivo;
    } casos[] = {
        {"C", "[QSV]\r\nArchivoQSV=" + (dir / "copia.qsv") + "\r\n", "QSV: Falta [QSV_AGREGAR] Archivo en " + ini},
        {"E", "[QSV]\r\nArchivoQSV=" + (dir / "copia.qsv") + "\r\n", "QSV: [QSV_AGREGAR] Archivo falta hemen: " + ini},
        {"C", "[QSV_AGREGAR]\r\nArchivo=" + bd + "\r\n", "QSV: Falta [QSV] ArchivoQSV en " + ini},
        {"C", "", "QSV: Falta [QSV_AGREGAR] Archivo en " + ini},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motivo);
        platform::testing::writeFile(ini, "[Opciones]\r\nIdioma=" + std::string(c.idioma) + "\r\n" + c.claves);
        const auto r = platform::runAndWaitCapturing({std::string(ZEPRA_APP_DIR) + "/QSV", ini});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.errorOutput.find(c.motivo), std::string::npos) << r.errorOutput;
        EXPECT_FALSE(fs::exists(dir / "copia.qsv"));
    }
}

// A temporary folder that any user may write: no copy is made, and the reason is the main
// program's refusal of that folder, in its language.
TEST(CopiaQSVTest, AnOpenTemporaryFolderIsRefusedBeforeTheCopy) {
    TestDir dir;
    const std::string bd = dir / "ZEPRAW11.MDB", archivo = dir / "ZEPRA_2011.qsv", ini = dir / "ZEPRA_2011.ini",
                      abierta = dir / "abierta";
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", bd);
    fs::create_directories(abierta);
    ASSERT_EQ(::chmod(abierta.c_str(), 0777), 0);
    ::setenv("TMPDIR", abierta.c_str(), 1);
    for (const auto& [idioma, dice] :
         {std::pair<std::string, std::string>{"C", "QSV: No se puede usar la carpeta '"}, {"E", "QSV: Ezin da '"}}) {
        SCOPED_TRACE(idioma);
        platform::testing::writeFile(ini, "[Opciones]\r\nIdioma=" + idioma + "\r\n[QSV]\r\nArchivoQSV=" + archivo +
                                              "\r\n[QSV_AGREGAR]\r\nArchivo=" + bd + "\r\n");
        const auto r = platform::runAndWaitCapturing({std::string(ZEPRA_APP_DIR) + "/QSV", ini});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.errorOutput.find(dice + abierta + "'"), std::string::npos) << r.errorOutput;
        EXPECT_FALSE(fs::exists(archivo));
        EXPECT_TRUE(fs::is_empty(abierta));
    }
}

// A working database that fails the check (damaged, not one at all, without the working tables)
// is not copied: the program says so with its own exit status and the earlier archive stays
// whole, with nothing beside it.
TEST(CopiaQSVTest, ADatabaseThatFailsTheCheckKeepsTheOldArchive) {
    const std::string plantilla = std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb";
    struct Caso {
        const char* nombre;
        void (*preparar)(const std::string& bd);
        const char* motivo;
    } casos[] = {
        {"damaged", [](const std::string& bd) { platform::testing::damageDatabase(bd); }, "está dañada"},
        {"not a database", [](const std::string& bd) { platform::testing::writeFile(bd, std::string(8192, 'x')); },
         "no es una base de datos"},
        {"without the working tables",
         [](const std::string& bd) {
             fs::remove(bd);
             platform::Database::create(bd)->execute("CREATE TABLE OTRA (X TEXT)");
         },
         "falta la tabla 'T_VERSION'"},
        {"without one of them",
         [](const std::string& bd) {
             auto db = platform::Database::open(bd);
             for (const char* vista : {"RESUMEN_DECLARANTES", "V_LISTA_DECLARANTES"})
                 db->execute(std::string("DROP VIEW IF EXISTS ") + vista);
             db->execute("DROP TABLE [LISTA PERIODOS]");
         },
         "falta la tabla 'LISTA PERIODOS'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TestDir dir;
        const std::string bd = dir / "ZEPRAW11.MDB", archivo = dir / "ZEPRA_2011.qsv", ini = dir / "ZEPRA_2011.ini";
        fs::copy_file(plantilla, bd);
        platform::Database::open(bd)->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'UNO')");
        platform::testing::writeFile(ini,
                                     "[QSV]\r\nArchivoQSV=" + archivo + "\r\n[QSV_AGREGAR]\r\nArchivo=" + bd + "\r\n");
        std::string primera;
        ASSERT_EQ(qsv::Ejecutar(ini, primera), 0) << primera;
        const std::string anterior = platform::testing::readFile(archivo);
        c.preparar(bd);
        const auto r = platform::runAndWait({std::string(ZEPRA_APP_DIR) + "/QSV", ini});
        EXPECT_EQ(r.exitCode, qsv::kEstadoRechazada);
        std::string motivo;
        EXPECT_EQ(qsv::Ejecutar(ini, motivo), qsv::kEstadoRechazada);
        EXPECT_NE(motivo.find(c.motivo), std::string::npos) << motivo;
        EXPECT_EQ(platform::testing::readFile(archivo), anterior);
        for (const auto& e : fs::directory_iterator(dir.path())) EXPECT_NE(e.path().extension(), ".TMP") << e.path();
    }
}

// The copy is made in the run's own work folder, never beside the archive: the user's files
// there of names like the copy's stay, and the run leaves nothing in either folder.
TEST(CopiaQSVTest, TheCopyIsMadeApartAndTheUsersFilesStay) {
    TestDir dir;
    const std::string bd = dir / "ZEPRAW11.MDB", archivo = dir / "ZEPRA_2011.qsv", ini = dir / "ZEPRA_2011.ini";
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", bd);
    platform::testing::writeFile(ini, "[QSV]\r\nArchivoQSV=" + archivo + "\r\n[QSV_AGREGAR]\r\nArchivo=" + bd + "\r\n");
    const std::vector<std::string> delUsuario = {"QSV1A2B.TMP", "QSV1A2B.TMP-journal", "qsvnotas.tmpl",
                                                 "QSV0123456789AB.TMP"};
    const utimbuf hace1Dia{std::time(nullptr) - 86400, std::time(nullptr) - 86400};
    for (const std::string& f : delUsuario) ::utime(dir.put(f, "del usuario").c_str(), &hace1Dia);
    const auto r = platform::runAndWait({std::string(ZEPRA_APP_DIR) + "/QSV", ini});
    ASSERT_EQ(r.exitCode, 0) << r.error;
    for (const std::string& f : delUsuario) EXPECT_EQ(platform::testing::readFile(dir / f), "del usuario") << f;
    EXPECT_TRUE(platform::testing::soundForAnyReader(archivo));
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_FALSE(e.path().filename().string().starts_with(".zepra-")) << e.path();
    std::error_code ec;
    for (auto e = fs::directory_iterator(dir / "Temp", ec); !ec && e != fs::directory_iterator(); e.increment(ec))
        ADD_FAILURE() << e->path();
}

// The archive is published durably: the new file is synced before it is renamed over the old one
// and its folder after, as strace sees the program's calls.
TEST(CopiaQSVTest, TheArchiveIsSyncedBeforeItsRenameAndItsFolderAfter) {
    TestDir dir;
    const std::string bd = dir / "ZEPRAW11.MDB", archivo = dir / "ZEPRA_2011.qsv", ini = dir / "ZEPRA_2011.ini";
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", bd);
    platform::testing::writeFile(ini, "[QSV]\r\nArchivoQSV=" + archivo + "\r\n[QSV_AGREGAR]\r\nArchivo=" + bd + "\r\n");
    const std::string log = dir / "strace.log";
    ASSERT_EQ(platform::testing::traceFileCalls("'" + std::string(ZEPRA_APP_DIR) + "/QSV' '" + ini + "'", log), 0);
    EXPECT_TRUE(platform::testing::syncedAroundRename(log, archivo, dir.path())) << platform::testing::readFile(log);
}

}  // namespace

namespace {

// A folder that cannot take the copy (read-only, or too small for it: each a tmpfs of the
// program's own mount namespace): the program ends with status 1 and its reason, in the main
// program's language, on standard error, where the main program reads it; the old archive stays.
TEST(CopiaQSVTest, AFolderThatCannotTakeTheCopyIsNamedInTheUsersLanguage) {
    if (std::system("unshare -Urm true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no mount namespace for a user on this system";
    TestDir dir;
    const std::string bd = dir / "ZEPRAW11.MDB", carpeta = dir / "copias", ini = dir / "ZEPRA_2011.ini";
    const std::string archivo = carpeta + "/ZEPRA_2011.qsv", salida = dir / "stderr.txt";
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", bd);
    fs::create_directories(carpeta);
    struct Caso {
        const char* opciones;  // of the archive folder's tmpfs
        const char* idioma;
        const char* causa;
    } casos[] = {
        {"ro", "C", "El disco o la carpeta solo se pueden leer"},
        {"ro", "E", "Diskoa edo karpeta irakurtzeko soilik da"},
        {"size=16k", "C", "No queda espacio libre en el disco"},
        {"size=16k", "E", "Ez dago leku librerik diskoan"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.opciones) + " " + c.idioma);
        platform::testing::writeFile(ini, "[Opciones]\r\nIdioma=" + std::string(c.idioma) + "\r\n[QSV]\r\nArchivoQSV=" +
                                              archivo + "\r\n[QSV_AGREGAR]\r\nArchivo=" + bd + "\r\n");
        // The old archive is made in the tmpfs before it is remounted read-only.
        const std::string orden =
            "unshare -Urm sh -c \"mount -t tmpfs -o size=16k tmpfs '" + carpeta + "' && echo anterior > '" + archivo +
            "' && " + (std::string(c.opciones) == "ro" ? "mount -o remount,ro '" + carpeta + "' && " : "") + "'" +
            ZEPRA_APP_DIR + "/QSV' '" + ini + "'; echo estado=\\$?; cat '" + archivo + "'\" 2>'" + salida + "'";
        const std::string fuera = platform::testing::capture(orden);
        EXPECT_NE(fuera.find("estado=1\nanterior"), std::string::npos) << fuera;
        const std::string motivo = qsv::strMotivo(platform::testing::readFile(salida));
        EXPECT_EQ(motivo.rfind(c.causa, 0), 0u) << motivo;
        EXPECT_NE(motivo.find(carpeta), std::string::npos) << motivo;
    }
}

// A colleague who swaps the archive's new file, at the moment it has its name in the shared
// folder, for a link to a private database of the victim's: the private database is neither
// written nor copied in, the archive stays the old one (not the link), and the run fails.
TEST(CopiaQSVTest, ALinkSwappedInForTheNewArchiveReachesNothing) {
    TestDir dir;
    const std::string bd = dir / "ZEPRAW11.MDB", archivo = dir / "ZEPRA_2011.qsv", ini = dir / "ZEPRA_2011.ini";
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", bd);
    const std::string privada = dir / "Privada/PRIVADA.MDB";
    fs::create_directories(dir / "Privada");
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", privada);
    ::chmod(privada.c_str(), 0600);
    const std::string md5Privada = platform::testing::md5sum(privada);
    platform::testing::writeFile(archivo, "anterior");
    platform::testing::writeFile(ini, "[QSV]\r\nArchivoQSV=" + archivo + "\r\n[QSV_AGREGAR]\r\nArchivo=" + bd + "\r\n");
    const std::string aviso = dir / "aviso.txt";
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        for (const std::string& v : platform::testing::stopAtEnvironment("whole-file-named", aviso)) {
            const size_t igual = v.find('=');
            ::setenv(v.substr(0, igual).c_str(), v.substr(igual + 1).c_str(), 1);
        }
        const std::string qsv = std::string(ZEPRA_APP_DIR) + "/QSV";
        ::execl(qsv.c_str(), qsv.c_str(), ini.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_EQ(platform::testing::waitForStopPoint(aviso, hijo), hijo);
    int cambiados = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        if (!platform::isBesideName(e.path().filename())) continue;
        fs::rename(e.path(), dir / "apartado");
        fs::create_symlink(privada, e.path());
        ++cambiados;
    }
    EXPECT_EQ(cambiados, 1);
    ::kill(hijo, SIGCONT);
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) != 0) << estado;
    EXPECT_EQ(platform::testing::md5sum(privada), md5Privada);
    EXPECT_EQ(fs::status(privada).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::is_symlink(archivo));
    EXPECT_EQ(platform::testing::readFile(archivo), "anterior");
}

}  // namespace

// A colleague's link at the working database's name, leading to the victim's private database:
// the automatic backup copies nothing into the shared folder, says why in the user's language,
// and the private database is left as it was. So is a second name of it.
TEST(CopiaQSVTest, ALinkAtTheWorkingDatabasesNameIsNotCopied) {
    TestDir dir;
    const std::string casa = dir / "casa", red = dir / "RED";
    fs::create_directories(casa);
    fs::create_directories(red);
    const std::string privado = casa + "/ZEPRAW11.MDB", bd = red + "/ZEPRAW11.MDB", archivo = red + "/ZEPRA_2011.qsv";
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", privado);
    platform::Database::open(privado)->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'PRIVADA')");
    const std::string antes = platform::testing::readFile(privado);
    struct Caso {
        const char* idioma;
        bool enlaceDuro;
        const char* dice;
    } casos[] = {{"C", false, "es un enlace"}, {"E", false, "esteka"}, {"C", true, "otros nombres"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dice);
        fs::remove(bd);
        if (c.enlaceDuro)
            fs::create_hard_link(privado, bd);
        else
            fs::create_symlink(privado, bd);
        const std::string ini = red + "/ZEPRA_2011.ini";
        platform::testing::writeFile(ini, std::string("[Opciones]\r\nIdioma=") + c.idioma + "\r\n[QSV]\r\nArchivoQSV=" +
                                              archivo + "\r\n[QSV_AGREGAR]\r\nArchivo=" + bd + "\r\n");
        std::string error;
        EXPECT_EQ(qsv::Ejecutar(ini, error), 1);
        EXPECT_NE(error.find(bd), std::string::npos) << error;
        EXPECT_NE(error.find(c.dice), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(archivo));
        EXPECT_EQ(platform::testing::readFile(privado), antes);
    }
}
