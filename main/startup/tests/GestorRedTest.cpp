// The network manager: the switch among the program folder's INI files, the users' slots, the
// locks of the network database with their take-over from programs that ended, and the shared
// and exclusive connections, between two managers of one process and between two processes.
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main/startup/clsGestorRed.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/FailureCause.h"
#include "platform/Folders.h"
#include "platform/LockedFile.h"
#include "platform/MessageBox.h"
#include "platform/SharedFolder.h"
#include "platform/tests/StopPointWait.h"
#include "platform/tests/Suplantacion.h"
#include "platform/tests/TestDir.h"
#include "runtime/Strings.h"

namespace {

using platform::ScopedMessageRecorder;
using platform::testing::TestDir;
using startup::clsGestorRed;

const std::string kBDRed = std::string(ZEPRA_APP_DIR) + "/VAVUZI11.DID";

class GestorRedTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(programa);
        std::filesystem::create_directories(dir / "trabajo");
        std::filesystem::copy_file(kBDRed, bd);
        anterior = platform::App::instance().path();
        platform::App::instance().path(programa);
    }
    void TearDown() override { platform::App::instance().path(anterior); }

    // A manager registered in the working folder's users folder and connected shared.
    std::unique_ptr<clsGestorRed> conectado() {
        auto red = std::make_unique<clsGestorRed>();
        std::string carpeta = usuarios;
        EXPECT_TRUE(red->booInicializar(carpeta));
        red->strBD_RED(bd);
        EXPECT_TRUE(red->booConectarAccesoCompartido());
        return red;
    }
    std::vector<std::string> bloqueos() const {
        std::vector<std::string> r;
        auto rs = platform::Database::open(bd, false, true)
                      ->query("SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS ORDER BY OBJETO, VALOR");
        for (; !rs->eof(); rs->moveNext())
            r.push_back(vb::CStr(rs->value(0)) + "|" + vb::CStr(rs->value(1)) + "|" + vb::CStr(rs->value(2)));
        return r;
    }
    // A lock of another run (a program that kept no token when the token is empty).
    void bloqueoAjeno(const std::string& valor, const std::string& usuario, const std::string& sesion = "") const {
        platform::Database::open(bd)->execute(
            "INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO, SESION) VALUES ('DECLARANTE', ?, ?, ?)",
            {valor, usuario, sesion});
    }

    TestDir dir;
    std::string programa = dir / "programa";
    std::string usuarios = dir / "trabajo/_Usuarios";
    std::string bd = dir / "VAVUZI11.DID";
    std::string anterior;
};

TEST_F(GestorRedTest, TheFirstIniFileThatDecidesSetsTheSwitch) {
    struct Caso {
        const char* nombre;
        std::vector<std::pair<std::string, std::string>> ficheros;  // name, contents
        bool habilitada;
        std::string carpeta;  // users folder; empty: the program folder's
    } casos[] = {
        {"no file decides", {{"A.INI", "[Otra]\nHabilitado=NO\n"}}, true, ""},
        {"lower case with blanks decides, the search stops",
         {{"A.ini", "[Configuracion Red]\nHabilitado=  si \nCarpeta Usuarios=/red/usuarios\n"},
          {"B.INI", "[Configuracion Red]\nHabilitado=NO\n"}},
         true,
         "/red/usuarios"},
        {"a value other than SI or NO is skipped",
         {{"A.INI", "[Configuracion Red]\nHabilitado=QUIZAS\n"}, {"B.INI", "[Configuracion Red]\nHabilitado=NO\n"}},
         false,
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::filesystem::remove_all(programa);
        for (const auto& [nombre, texto] : c.ficheros) platform::testing::writeFile(programa + "/" + nombre, texto);
        clsGestorRed red;
        EXPECT_EQ(red.booRedHabilitada(), c.habilitada);
        EXPECT_EQ(red.strCarpetaUsuarios(), c.carpeta.empty() ? programa + "/_Usuarios" : c.carpeta);
    }
}

TEST_F(GestorRedTest, WithTheSwitchOffEverythingSucceedsAndNothingIsWritten) {
    platform::testing::writeFile(programa + "/ZEPRA_2011.ini", "[Configuracion Red]\nHabilitado=NO\n");
    ScopedMessageRecorder rec;
    clsGestorRed red;
    std::string carpeta;
    EXPECT_TRUE(red.booInicializar(carpeta));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Tirvalako Foru Aldundia");
    EXPECT_EQ(rec.boxes()[0].text,
              "La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\n"
              "Comprobar configuración en: '" +
                  programa + "/ZEPRA_2011.ini'.");
    EXPECT_TRUE(red.booActivo());
    EXPECT_TRUE(red.booConectado());
    EXPECT_TRUE(red.booConectarAccesoCompartido());
    EXPECT_TRUE(red.booConectarAccesoExclusivo());
    EXPECT_TRUE(red.booBloquear("DECLARANTE", "X"));
    red.Desbloquear("", "");
    EXPECT_EQ(rec.boxes().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(programa + "/_Usuarios/Usuario_0001.TXT"));
}

TEST_F(GestorRedTest, ConnectingNeedsARegisteredUserAndTheDatabasePath) {
    ScopedMessageRecorder rec;
    clsGestorRed red;
    EXPECT_FALSE(red.booConectarAccesoCompartido());
    std::string carpeta = usuarios;
    ASSERT_TRUE(red.booInicializar(carpeta));
    EXPECT_FALSE(red.booConectarAccesoCompartido());
    red.strBD_RED(dir / "NINGUNA.DID");
    EXPECT_FALSE(red.booConectarAccesoCompartido());
    EXPECT_FALSE(red.booConectado());
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[0].text, "No se puede conectar si el usuario no está dado de alta.");
    EXPECT_EQ(rec.boxes()[1].text, "Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar");
}

TEST_F(GestorRedTest, LocksBetweenTwoUsers) {
    ScopedMessageRecorder rec;
    // Rows that a program which ended in slot 1 left behind go when slot 1 connects again.
    bloqueoAjeno("VIEJO", "Usuario_0001.TXT");
    auto uno = conectado();
    auto dos = conectado();
    EXPECT_EQ(uno->strFicheroUsuario(), "Usuario_0001.TXT");
    EXPECT_EQ(dos->strFicheroUsuario(), "Usuario_0002.TXT");
    EXPECT_TRUE(bloqueos().empty());
    // Every workstation writes here: the rollback journal, even after an opening in the log.
    EXPECT_EQ(vb::CStr(platform::Database::open(bd, false, true)->scalar("PRAGMA journal_mode")), "delete");

    EXPECT_TRUE(uno->booBloquear(" declarante ", "11111111h "));
    EXPECT_TRUE(uno->booBloquear("DECLARANTE", "11111111H"));  // already its own
    EXPECT_TRUE(uno->booBloquear("DECLARANTE", ""));
    EXPECT_FALSE(dos->booBloquear("DECLARANTE", "11111111H"));
    EXPECT_EQ(dos->strUsuarioenLinea(), "Usuario_0001.TXT");
    EXPECT_FALSE(uno->booBloquear("", "X"));
    EXPECT_EQ(bloqueos(),
              (std::vector<std::string>{"DECLARANTE|-|Usuario_0001.TXT", "DECLARANTE|11111111H|Usuario_0001.TXT"}));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Red");
    EXPECT_EQ(rec.boxes()[0].text, "Debe especificar el Objeto que desea bloquear.");

    // Exclusive access is refused while the other is connected, and keeps the asker's locks.
    EXPECT_TRUE(dos->booBloquear("DECLARANTE", "22222222J"));
    EXPECT_FALSE(dos->booConectarAccesoExclusivo());
    EXPECT_TRUE(dos->booConectado());
    EXPECT_EQ(bloqueos().size(), 3u);

    uno->Desbloquear("DECLARANTE", "");
    EXPECT_EQ(bloqueos(), std::vector<std::string>{"DECLARANTE|22222222J|Usuario_0002.TXT"});

    // A released manager leaves neither its locks nor its marker file.
    uno.reset();
    EXPECT_FALSE(std::filesystem::exists(usuarios + "/Usuario_0001.TXT"));
    // Exclusive access and back keep the workstation's own locks, whose windows stay open.
    EXPECT_TRUE(dos->booConectarAccesoExclusivo());
    EXPECT_TRUE(dos->booConectarAccesoCompartido());
    EXPECT_EQ(bloqueos(), std::vector<std::string>{"DECLARANTE|22222222J|Usuario_0002.TXT"});
    dos->Desbloquear("", "");
    EXPECT_TRUE(bloqueos().empty());
}

TEST_F(GestorRedTest, ALockOfAProgramThatEndedIsTakenOver) {
    struct Caso {
        const char* nombre;
        std::string sesion;   // the token of the holder's rows
        bool fichero;         // its marker file is still there
        std::string testigo;  // holding this token
        bool retenido;        // and held
        bool tomado;
    } casos[] = {{"marker file gone, rows without a token", "", false, "", false, true},
                 {"marker file left unheld, rows without a token", "", true, "", false, true},
                 {"marker file held", "", true, "", true, false},
                 {"marker left unheld with the rows' token", "pc:7:AB", true, "pc:7:AB", false, true},
                 // Not shown to have ended: its marker may have been deleted under it, or
                 // another run took its slot.
                 {"marker file gone, rows with a token", "pc:7:AB", false, "", false, false},
                 {"marker left unheld with another token", "pc:7:AB", true, "pc:8:CD", false, false}};
    auto red = conectado();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        red->Desbloquear("DECLARANTE", "X");
        red->Desbloquear("DECLARANTE", "OTRO");
        std::filesystem::remove(usuarios + "/Usuario_0007.TXT");
        bloqueoAjeno("X", "Usuario_0007.TXT", c.sesion);
        bloqueoAjeno("OTRO", "Usuario_0007.TXT", c.sesion);
        platform::LockedFile marcador;
        if (c.fichero) platform::testing::writeFile(usuarios + "/Usuario_0007.TXT", c.testigo);
        if (c.retenido) {
            ASSERT_EQ(marcador.open(usuarios + "/Usuario_0007.TXT"), platform::LockedFile::Result::Held);
        }
        red->strUsuarioenLinea("antes");
        EXPECT_EQ(red->booBloquear("DECLARANTE", "X"), c.tomado);
        EXPECT_EQ(red->strUsuarioenLinea(), c.tomado ? "" : "Usuario_0007.TXT");
        EXPECT_EQ(std::filesystem::exists(usuarios + "/Usuario_0007.TXT"), c.fichero && !c.tomado);
        // Every lock of the ended program went with it.
        EXPECT_EQ(bloqueos().size(), c.tomado ? 1u : 2u);
    }
    // A holder's name that is no marker name was written by no workstation: it names no file
    // to probe or delete, and its lock is not held for ever.
    const std::string ajeno = dir.put("programa/AJENO.INI", "x");
    for (const char* titular : {"../../programa/AJENO.INI", "Usuario_0001.TXT/..", "/etc/passwd"}) {
        SCOPED_TRACE(titular);
        red->Desbloquear("DECLARANTE", "Y");
        bloqueoAjeno("Y", titular, "pc:9:EF");
        EXPECT_TRUE(red->booBloquear("DECLARANTE", "Y"));
        EXPECT_EQ(TestDir::read(ajeno), "x");
    }
    EXPECT_TRUE(std::filesystem::exists("/etc/passwd"));
}

// A network database made before workstations kept a token: the column joins its table at the
// first connection, and its rows are taken over as before when their marker is gone.
TEST_F(GestorRedTest, AnOlderNetworkDatabaseGetsTheTokenColumn) {
    std::filesystem::remove(bd);
    platform::testing::capture("sqlite3 '" + bd +
                               "' \"CREATE TABLE BLOQUEOS (OBJETO TEXT NOT NULL COLLATE NOCASE, VALOR TEXT NOT NULL "
                               "COLLATE NOCASE, USUARIO TEXT NOT NULL DEFAULT '' COLLATE NOCASE, PRIMARY KEY (OBJETO, "
                               "VALOR)); INSERT INTO BLOQUEOS VALUES ('DECLARANTE', 'X', 'Usuario_0009.TXT');\"");
    auto red = conectado();
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "11111111H"));
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "X"));
    EXPECT_EQ(bloqueos(),
              (std::vector<std::string>{"DECLARANTE|11111111H|Usuario_0001.TXT", "DECLARANTE|X|Usuario_0001.TXT"}));
}

// Names planted in the users folder where markers go: a link to a file the user can write (the
// working database), a link to nothing, a folder, another user's file. The start takes the next
// slot and writes a line for each skipped one; nothing a link points to is changed or made, and
// the release deletes only its own marker.
TEST_F(GestorRedTest, PlantedMarkersAreSkippedAndNeverFollowed) {
    const std::string victima = dir.put("trabajo/ZEPRAW11.MDB", "base de datos de trabajo");
    std::filesystem::create_directories(usuarios);
    char nombre[32];
    for (int slot = 1; slot <= 20; ++slot) {
        std::snprintf(nombre, sizeof nombre, "/Usuario_%04d.TXT", slot);
        std::filesystem::create_symlink(victima, usuarios + nombre);
    }
    std::filesystem::create_symlink(dir / "nuevo", usuarios + "/Usuario_0021.TXT");
    std::filesystem::create_directory(usuarios + "/Usuario_0022.TXT");
    platform::testing::writeFile(usuarios + "/Usuario_0023.TXT", "");
    const bool ajeno = ::chown((usuarios + "/Usuario_0023.TXT").c_str(), 65534, 65534) == 0;
    if (!ajeno) std::filesystem::remove(usuarios + "/Usuario_0023.TXT");

    ScopedMessageRecorder rec;
    ::testing::internal::CaptureStderr();
    auto red = conectado();
    const std::string registro = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(red->strFicheroUsuario(), ajeno ? "Usuario_0024.TXT" : "Usuario_0023.TXT");
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "11111111H"));
    red.reset();
    EXPECT_TRUE(rec.boxes().empty());
    EXPECT_EQ(TestDir::read(victima), "base de datos de trabajo");
    EXPECT_FALSE(std::filesystem::exists(dir / "nuevo"));
    for (int slot = 1; slot <= 22; ++slot) {
        std::snprintf(nombre, sizeof nombre, "Usuario_%04d.TXT", slot);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(usuarios + "/" + nombre))) << nombre;
        EXPECT_NE(registro.find(nombre), std::string::npos) << registro;
    }
    EXPECT_FALSE(std::filesystem::exists(usuarios + "/Usuario_0024.TXT"));
}

// The marker of a running workstation deleted under it: the next program may take the same slot
// name, but neither removes nor takes the first one's locks, and the first one's release leaves
// the second one's marker.
TEST_F(GestorRedTest, ALiveWorkstationKeepsItsLocksWhenItsMarkerIsDeleted) {
    auto uno = conectado();
    ASSERT_EQ(uno->strFicheroUsuario(), "Usuario_0001.TXT");
    EXPECT_TRUE(uno->booBloquear("DECLARANTE", "11111111H"));
    std::filesystem::remove(usuarios + "/Usuario_0001.TXT");

    auto dos = conectado();
    EXPECT_EQ(dos->strFicheroUsuario(), "Usuario_0001.TXT");
    EXPECT_EQ(bloqueos(), std::vector<std::string>{"DECLARANTE|11111111H|Usuario_0001.TXT"});
    EXPECT_FALSE(dos->booBloquear("DECLARANTE", "11111111H"));
    EXPECT_EQ(dos->strUsuarioenLinea(), "Usuario_0001.TXT");
    EXPECT_TRUE(dos->booBloquear("DECLARANTE", "22222222J"));
    EXPECT_FALSE(uno->booBloquear("DECLARANTE", "22222222J"));
    dos->Desbloquear("", "");
    EXPECT_EQ(bloqueos(), std::vector<std::string>{"DECLARANTE|11111111H|Usuario_0001.TXT"});
    EXPECT_TRUE(dos->booBloquear("DECLARANTE", "22222222J"));
    EXPECT_TRUE(uno->booBloquear("DECLARANTE", "11111111H"));  // still its own

    uno.reset();
    EXPECT_TRUE(std::filesystem::exists(usuarios + "/Usuario_0001.TXT"));
    EXPECT_EQ(bloqueos(), std::vector<std::string>{"DECLARANTE|22222222J|Usuario_0001.TXT"});
    EXPECT_TRUE(dos->booActivo());
}

// On a network installation the users folder is made shared by the group and sticky, so that
// one user cannot remove or replace another's markers.
TEST_F(GestorRedTest, TheUsersFolderOfANetworkInstallation) {
    platform::setInstallation(platform::Installation::Network, dir / "trabajo");
    struct Local {
        ~Local() { platform::setInstallation(platform::Installation::Local); }
    } local;
    ::mode_t mascara = ::umask(077);
    auto red = conectado();
    ::umask(mascara);
    struct stat st {};
    ASSERT_EQ(::stat(usuarios.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 03770u);
    ASSERT_EQ(::stat((usuarios + "/Usuario_0001.TXT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // every workstation of the group may probe it
}

// A second workstation in a process of its own: registers, connects shared, locks one taxpayer,
// writes its marker name to the pipe and waits until it is killed.
pid_t segundoPuesto(const std::string& usuarios, const std::string& bd, int& p_lectura) {
    int tubo[2];
    if (::pipe(tubo) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tubo[0]);
        platform::setMessageBoxService(std::make_shared<platform::RecordingMessageBox>());
        clsGestorRed red;
        std::string carpeta = usuarios;
        red.strBD_RED(bd);
        bool ok = red.booInicializar(carpeta) && red.booConectarAccesoCompartido() &&
                  red.booBloquear("DECLARANTE", "11111111H");
        std::string respuesta = (ok ? red.strFicheroUsuario() : "FALLO") + "\n";
        if (::write(tubo[1], respuesta.data(), respuesta.size()) < 0) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(tubo[1]);
    p_lectura = tubo[0];
    return pid;
}

TEST_F(GestorRedTest, TwoProcesses) {
    int lectura = -1;
    pid_t otro = segundoPuesto(usuarios, bd, lectura);
    ASSERT_GT(otro, 0);
    // The other workstation ends with the test, whichever way the test ends.
    struct Fin {
        pid_t& pid;
        ~Fin() {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
    } fin{otro};
    std::string respuesta;
    char c;
    while (::read(lectura, &c, 1) == 1 && c != '\n') respuesta += c;
    ::close(lectura);
    ASSERT_EQ(respuesta, "Usuario_0001.TXT");

    ScopedMessageRecorder rec;
    auto red = conectado();
    EXPECT_EQ(red->strFicheroUsuario(), "Usuario_0002.TXT");
    EXPECT_FALSE(red->booBloquear("DECLARANTE", "11111111H"));
    EXPECT_EQ(red->strUsuarioenLinea(), "Usuario_0001.TXT");
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "22222222J"));
    EXPECT_FALSE(red->booConectarAccesoExclusivo());
    EXPECT_TRUE(red->booConectado());
    EXPECT_EQ(bloqueos(), (std::vector<std::string>{"DECLARANTE|11111111H|Usuario_0001.TXT",
                                                    "DECLARANTE|22222222J|Usuario_0002.TXT"}));

    ::kill(otro, SIGKILL);
    ::waitpid(otro, nullptr, 0);
    otro = -1;
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "11111111H"));
    EXPECT_FALSE(std::filesystem::exists(usuarios + "/Usuario_0001.TXT"));
    EXPECT_TRUE(red->booConectarAccesoExclusivo());
    EXPECT_TRUE(rec.boxes().empty());

    // Killed again, and the next program takes its slot: the rows of the killed run go when it
    // connects, and none of the others.
    ASSERT_TRUE(red->booConectarAccesoCompartido());
    // Back from exclusive access the workstation still holds what it held before.
    EXPECT_EQ(bloqueos(), (std::vector<std::string>{"DECLARANTE|11111111H|Usuario_0002.TXT",
                                                    "DECLARANTE|22222222J|Usuario_0002.TXT"}));
    red->Desbloquear("DECLARANTE", "11111111H");
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "22222222J"));
    otro = segundoPuesto(usuarios, bd, lectura);
    respuesta.clear();
    while (::read(lectura, &c, 1) == 1 && c != '\n') respuesta += c;
    ::close(lectura);
    ASSERT_EQ(respuesta, "Usuario_0001.TXT");
    ::kill(otro, SIGKILL);
    ::waitpid(otro, nullptr, 0);
    otro = -1;
    auto tres = conectado();
    EXPECT_EQ(tres->strFicheroUsuario(), "Usuario_0001.TXT");
    EXPECT_EQ(bloqueos(), std::vector<std::string>{"DECLARANTE|22222222J|Usuario_0002.TXT"});
}

}  // namespace

namespace {

// A network installation for the length of a test.
struct EnRed {
    explicit EnRed(const std::string& carpeta) { platform::setInstallation(platform::Installation::Network, carpeta); }
    ~EnRed() { platform::setInstallation(platform::Installation::Local); }
};

std::string nombreDe(uid_t uid) {
    const struct passwd* pw = ::getpwuid(uid);
    return pw ? pw->pw_name : std::to_string(uid);
}

}  // namespace

// A users folder found as another made it before the first network start: one of this user's is
// set to 3770 and the working folder's group; another user's, or a link, is refused with what is
// wrong; so is another user's folder as it must be when its owner is not of its group (whose
// folder it is when its owner is, PlantedFilesTest).
TEST_F(GestorRedTest, TheUsersFolderFoundAsAnotherMadeIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the folder to another user";
    constexpr uid_t kOtro = 65534;
    struct Caso {
        const char* nombre;
        mode_t modo;
        uid_t dueno;
        gid_t grupo;  // of the folder; the working folder's is 0
        bool enlace;
        bool registra;
        std::vector<std::string> dice;  // in the box when refused
    };
    const std::vector<Caso> casos = {
        {"propia abierta a todos", 0777, 0, 0, false, true, {}},
        {"propia de otro grupo", 01770, 0, kOtro, false, true, {}},
        {"ajena abierta a todos", 0777, kOtro, 0, false, false, {"0777", "sticky", nombreDe(kOtro)}},
        {"ajena sin sticky", 0770, kOtro, 0, false, false, {"sticky"}},
        {"ajena de otro grupo", 01770, kOtro, kOtro, false, false, {"grupo"}},
        {"ajena, de quien no es del grupo", 01770, kOtro, 0, false, false, {"no es del grupo"}},
        {"un enlace", 01770, 0, 0, true, false, {"enlace"}},
    };
    EnRed red(dir / "trabajo");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        std::filesystem::remove_all(usuarios);
        std::filesystem::remove_all(dir / "otra");
        const std::string carpeta = caso.enlace ? dir / "otra" : usuarios;
        std::filesystem::create_directories(carpeta);
        ASSERT_EQ(::chown(carpeta.c_str(), caso.dueno, caso.grupo), 0);
        ASSERT_EQ(::chmod(carpeta.c_str(), caso.modo), 0);
        if (caso.enlace) std::filesystem::create_directory_symlink(carpeta, usuarios);
        ScopedMessageRecorder rec;
        clsGestorRed gestor;
        std::string nombre = usuarios;
        EXPECT_EQ(gestor.booInicializar(nombre), caso.registra);
        struct stat st {};
        ASSERT_EQ(::lstat(carpeta.c_str(), &st), 0);
        if (caso.registra) {
            EXPECT_TRUE(rec.boxes().empty());
            EXPECT_EQ(st.st_mode & 07777, 03770u);
            EXPECT_EQ(st.st_gid, 0u);
            EXPECT_EQ(gestor.strFicheroUsuario(), "Usuario_0001.TXT");
            continue;
        }
        // Nothing of another user's is changed, and no marker is made.
        EXPECT_EQ(st.st_mode & 07777, caso.modo);
        EXPECT_FALSE(std::filesystem::exists(carpeta + "/Usuario_0001.TXT"));
        ASSERT_EQ(rec.boxes().size(), 1u);
        const std::string texto = rec.boxes()[0].text;
        EXPECT_NE(texto.find("'" + usuarios + "'"), std::string::npos) << texto;
        for (const std::string& parte : caso.dice) EXPECT_NE(texto.find(parte), std::string::npos) << texto;
    }
}

// Every slot held by files of another user that this program can neither use nor remove: the
// start is refused with what happened and whose files they are, not the last slot's error.
TEST_F(GestorRedTest, EverySlotHeldByAnotherUsersFiles) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make the files another user's";
    constexpr uid_t kOtro = 65534;
    EnRed red(dir / "trabajo");
    std::filesystem::create_directories(usuarios);
    ASSERT_EQ(::chmod(usuarios.c_str(), 01770), 0);
    char nombre[32];
    for (int slot = 1; slot <= 9999; ++slot) {
        std::snprintf(nombre, sizeof nombre, "/Usuario_%04d.TXT", slot);
        const std::string ruta = usuarios + nombre;
        platform::testing::writeFile(ruta, "");
        ASSERT_EQ(::chown(ruta.c_str(), kOtro, kOtro), 0);
    }
    ScopedMessageRecorder rec;
    ::testing::internal::CaptureStderr();
    clsGestorRed gestor;
    std::string carpeta = usuarios;
    const bool registrado = gestor.booInicializar(carpeta);
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(registrado);
    ASSERT_EQ(rec.boxes().size(), 1u);
    const std::string texto = rec.boxes()[0].text;
    for (const std::string& parte :
         {"'" + usuarios + "'", std::string("9999 puestos"), "(" + nombreDe(kOtro) + ")", std::string("administrador")})
        EXPECT_NE(texto.find(parte), std::string::npos) << texto;
    EXPECT_EQ(texto.find("Permission denied"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("Operation not permitted"), std::string::npos) << texto;
}

namespace {

// When this test's process started, as /proc/self/stat gives it (clock ticks since boot).
std::string inicioPropio() {
    std::ifstream entrada("/proc/self/stat");
    std::string linea, campo;
    std::getline(entrada, linea);
    std::istringstream campos(linea.substr(linea.rfind(')') + 1));
    for (int n = 3; n <= 22 && campos >> campo; ++n)
        if (n == 22) return campo;
    return {};
}

// The marker's count advances while the program's own thread is busy with something long (here
// it never returns): the marker holds the run's token, then the count of its steps.
TEST_F(GestorRedTest, TheMarkerCountsOnWhileTheProgramIsBusy) {
    const std::string aviso = dir / "aviso";
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        platform::testing::stopAtInThisProcess("marcador-renovado#2", aviso);
        platform::setMessageBoxService(std::make_shared<platform::RecordingMessageBox>());
        clsGestorRed red;
        std::string carpeta = usuarios;
        if (!red.booInicializar(carpeta)) std::_Exit(1);
        for (;;) ::pause();
    }
    const pid_t parado = platform::testing::waitForStopPoint(aviso, hijo);
    EXPECT_EQ(parado, hijo);
    const std::string marcador = platform::testing::readFile(usuarios + "/Usuario_0001.TXT");
    ::kill(hijo, SIGKILL);
    ::waitpid(hijo, nullptr, 0);
    ASSERT_EQ(parado, hijo);
    const size_t fin = marcador.find('\n');
    ASSERT_NE(fin, std::string::npos) << marcador;
    EXPECT_EQ(marcador.substr(0, marcador.find(':')), platform::computerName());
    EXPECT_EQ(marcador.substr(fin + 1), "00000000000000000002\n");
}

// A start that went ahead on a mount whose locks do not reach the others finds a running
// workstation's marker free: its count advances while it is watched, so the start neither takes
// that slot (and removes the marker when it ends) nor takes that workstation's taxpayer.
TEST_F(GestorRedTest, AFreeMarkerThatCountsOnIsNeitherTakenOverNorRemoved) {
    std::filesystem::create_directories(usuarios);
    const std::string marcador = usuarios + "/Usuario_0001.TXT", aviso = dir / "aviso";
    const std::string sesion = "otro-puesto:41:77:5e5e";
    platform::testing::writeFile(marcador, sesion + "\n00000000000000000001\n");
    bloqueoAjeno("11111111H", "Usuario_0001.TXT", sesion);
    auto contar = [&](int n) {
        std::fstream f(marcador, std::ios::in | std::ios::out | std::ios::binary);
        f << sesion << "\n0000000000000000000" << n << "\n";
    };
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        platform::testing::stopAtInThisProcess("red-marcador-vigilado#1,red-marcador-vigilado#2", aviso);
        platform::setMessageBoxService(std::make_shared<platform::RecordingMessageBox>());
        int fallo = 0;
        {
            auto red = std::make_unique<clsGestorRed>();
            std::string carpeta = usuarios;
            red->strBD_RED(bd);
            if (!red->booInicializar(carpeta) || !red->booConectarAccesoCompartido())
                fallo = 1;
            else if (red->strFicheroUsuario() != "Usuario_0002.TXT")
                fallo = 2;
            else if (red->booBloquear("DECLARANTE", "11111111H"))
                fallo = 3;
            else if (red->strUsuarioenLinea() != "Usuario_0001.TXT")
                fallo = 4;
        }
        std::_Exit(fallo);
    }
    for (int paso = 2; paso <= 3; ++paso) {
        SCOPED_TRACE(paso);
        ASSERT_EQ(platform::testing::waitForStopPoint(aviso, hijo), hijo);
        std::filesystem::remove(aviso);
        contar(paso);
        ::kill(hijo, SIGCONT);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    EXPECT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0);
    EXPECT_EQ(platform::testing::readFile(marcador), sesion + "\n00000000000000000003\n");
    EXPECT_EQ(bloqueos(), std::vector<std::string>{"DECLARANTE|11111111H|Usuario_0001.TXT"});
}

// A marker whose lock this workstation can take although the token names a live run: locks
// that do not reach the server. Each row is a marker left free with a run's token; only a run
// shown alive (its process here, started when the token says, or a marker of another machine
// whose contents change while it is watched, whatever its time says) refuses the start, naming
// the marker, its file, its owner and the machine, and nothing is written.
TEST_F(GestorRedTest, AFreeMarkerOfALiveRunMeansTheMountCarriesNoLocks) {
    const std::string aqui = platform::computerName(), pid = std::to_string(::getpid());
    enum class Mientras { Nada, Toca, Cuenta };  // what its program does while it is watched
    struct Caso {
        const char* nombre;
        std::string sesion;
        long segundos;  // its time against this clock
        Mientras mientras;
        bool rechaza;
        const char* idioma;
    } casos[] = {
        {"this machine, its process running", aqui + ":" + pid + ":" + inicioPropio() + ":0a1b", 0, Mientras::Nada,
         true, "C"},
        {"the same in Basque", aqui + ":" + pid + ":" + inicioPropio() + ":0a1b", 0, Mientras::Nada, true, "E"},
        {"this machine, its number reused by a later process", aqui + ":" + pid + ":1:0a1b", 0, Mientras::Nada, false,
         "C"},
        {"this machine, its process gone", aqui + ":999999999:5:0a1b", 0, Mientras::Nada, false, "C"},
        {"a token of an earlier version, unchanged", aqui + ":" + pid + ":0a1b", 0, Mientras::Nada, false, "C"},
        {"another machine, its time a day old, unchanged", "otro-puesto:41:77:0a1b", -86400, Mientras::Nada, false,
         "C"},
        {"another machine, touched while watched", "otro-puesto:41:77:0a2b", 0, Mientras::Toca, false, "C"},
        {"another machine, counting while watched, its time a day old", "otro-puesto:41:77:0a3b", -86400,
         Mientras::Cuenta, true, "C"},
        {"another machine, counting while watched, its clock 5 minutes ahead", "otro-puesto:41:77:0a4b", 300,
         Mientras::Cuenta, true, "C"},
    };
    std::filesystem::create_directories(usuarios);
    const std::string marcador = usuarios + "/Usuario_0003.TXT", aviso = dir / "aviso", salida = dir / "salida";
    const std::string contenido = "\n00000000000000000007\n";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        platform::setCauseLanguage(c.idioma);
        platform::testing::writeFile(marcador, c.sesion + contenido);
        const struct timespec tiempo[2] = {{std::time(nullptr) + c.segundos, 0}, {std::time(nullptr) + c.segundos, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, marcador.c_str(), tiempo, 0), 0);
        std::string texto;
        if (c.mientras == Mientras::Nada) {
            texto = clsGestorRed::strBloqueosSinAlcance(usuarios, std::chrono::milliseconds(50));
        } else {
            // The watch runs in a child stopped once it has looked at the marker; the marker's
            // own workstation touches it or advances its count meanwhile.
            std::filesystem::remove(aviso);
            const pid_t hijo = ::fork();
            ASSERT_GE(hijo, 0);
            if (hijo == 0) {
                platform::testing::stopAtInThisProcess("red-marcador-vigilado", aviso);
                platform::testing::writeFile(
                    salida, clsGestorRed::strBloqueosSinAlcance(usuarios, std::chrono::milliseconds(50)));
                std::_Exit(0);
            }
            ASSERT_EQ(platform::testing::waitForStopPoint(aviso, hijo), hijo);
            if (c.mientras == Mientras::Toca) {
                const struct timespec ahora[2] = {{std::time(nullptr) + 5, 0}, {std::time(nullptr) + 5, 0}};
                ASSERT_EQ(::utimensat(AT_FDCWD, marcador.c_str(), ahora, 0), 0);
            } else {
                std::fstream f(marcador, std::ios::in | std::ios::out | std::ios::binary);
                f << c.sesion << "\n00000000000000000008\n";
            }
            ::kill(hijo, SIGCONT);
            ASSERT_EQ(::waitpid(hijo, nullptr, 0), hijo);
            texto = platform::testing::readFile(salida);
        }
        if (!c.rechaza) {
            EXPECT_EQ(texto, "");
        } else {
            for (const std::string& dicho :
                 {std::string("Usuario_0003.TXT"), "'" + marcador + "'", "'" + nombreDe(::geteuid()) + "'",
                  "'" + c.sesion.substr(0, c.sesion.find(':')) + "'",
                  std::string(*c.idioma == 'E' ? "ez ditu postu baten blokeoak" : "no lleva los bloqueos")})
                EXPECT_NE(texto.find(dicho), std::string::npos) << dicho << "\n" << texto;
        }
        if (c.mientras == Mientras::Nada) { EXPECT_EQ(platform::testing::readFile(marcador), c.sesion + contenido); }
    }
    platform::setCauseLanguage("C");
    // A marker whose lock reaches this workstation is a live run's, whatever its token says.
    std::filesystem::remove(marcador);
    auto vivo = conectado();
    EXPECT_EQ(clsGestorRed::strBloqueosSinAlcance(usuarios, std::chrono::milliseconds(50)), "");
}

}  // namespace

namespace {

// Runs the steps in a process of the user's own on a network installation of that shared folder:
// the exit status is the number of the first step that failed, 0 when none did.
int comoUsuario(const platform::testing::UsuariosDeOficina& u, uid_t uid, const std::string& compartida,
                const std::function<int()>& pasos) {
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        u.ser(uid);
        platform::setInstallation(platform::Installation::Network, compartida);
        platform::setMessageBoxService(std::make_shared<platform::RecordingMessageBox>());
        ::_exit(pasos());
    }
    int estado = 0;
    if (hijo < 0 || ::waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado)) return -1;
    return WEXITSTATUS(estado);
}

}  // namespace

// Two users of the office group, each with a primary group of their own: the users folder made by
// one keeps the share's group and its setgid bit, each marker is the share's group's to read, so
// the other user sees a running colleague's locks, and takes them once that colleague's program
// was killed.
TEST_F(GestorRedTest, ColleaguesWithTheirOwnPrimaryGroupsSeeEachOthersMarkers) {
    platform::testing::UsuariosDeOficina u(true);
    if (!u.motivo.empty()) GTEST_SKIP() << u.motivo;
    const std::string compartida = dir / "oficina", red = compartida + "/VAVUZI11.DID",
                      carpeta = compartida + "/_Usuarios";
    std::filesystem::create_directories(compartida);
    std::filesystem::copy_file(kBDRed, red);
    ASSERT_TRUE(u.darA(dir.path(), 0, 0755));
    ASSERT_TRUE(u.darA(programa, 0, 0755));
    ASSERT_TRUE(u.darA(compartida, 0, 02770));
    ASSERT_TRUE(u.darA(red, 0, 0660));
    auto registrado = [&](clsGestorRed& g) {
        std::string c = carpeta;
        g.strBD_RED(red);
        return g.booInicializar(c) && g.booConectarAccesoCompartido();
    };
    // The colleague's program: registered, holding a taxpayer, then killed.
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t colega = ::fork();
    ASSERT_GE(colega, 0);
    if (colega == 0) {
        u.ser(u.uidColega);
        platform::setInstallation(platform::Installation::Network, compartida);
        platform::setMessageBoxService(std::make_shared<platform::RecordingMessageBox>());
        clsGestorRed g;
        const char hecho = registrado(g) && g.booBloquear("DECLARANTE", "11111111H") ? '1' : '0';
        if (::write(tubo[1], &hecho, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(tubo[1]);
    char hecho = 0;
    ASSERT_EQ(::read(tubo[0], &hecho, 1), 1);
    ::close(tubo[0]);
    ASSERT_EQ(hecho, '1');
    struct stat st {};
    ASSERT_EQ(::stat(carpeta.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 03770u);
    EXPECT_EQ(st.st_gid, u.gid);
    ASSERT_EQ(::stat((carpeta + "/Usuario_0001.TXT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_gid, u.gid);
    EXPECT_EQ(st.st_uid, u.uidColega);
    // While it runs, the victim reads its marker and is refused its taxpayer.
    EXPECT_EQ(comoUsuario(u, u.uidVictima, compartida,
                          [&] {
                              platform::LockedFile sonda;
                              if (sonda.probe(carpeta + "/Usuario_0001.TXT") != platform::LockedFile::Result::Busy)
                                  return 1;
                              clsGestorRed g;
                              if (!registrado(g) || g.strFicheroUsuario() != "Usuario_0002.TXT") return 2;
                              if (g.booBloquear("DECLARANTE", "11111111H")) return 3;
                              return g.strUsuarioenLinea() == "Usuario_0001.TXT" ? 0 : 4;
                          }),
              0);
    ::kill(colega, SIGKILL);
    ::waitpid(colega, nullptr, 0);
    // Killed: its taxpayer is given to the victim; its marker stays, its owner's to replace.
    EXPECT_EQ(comoUsuario(u, u.uidVictima, compartida,
                          [&] {
                              clsGestorRed g;
                              if (!registrado(g)) return 1;
                              return g.booBloquear("DECLARANTE", "11111111H") ? 0 : 2;
                          }),
              0);
    EXPECT_TRUE(std::filesystem::exists(carpeta + "/Usuario_0001.TXT"));
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(red), "ok");
}
