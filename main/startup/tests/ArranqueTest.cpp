// The whole start-up on a throw-away copy of the assembled program folder: a first local start
// with its INI keys, the automatic backup and the hand-over; a start without the program
// database failing with its box and leaving no marker file; the program itself started, showing
// its main window until it is asked to end.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/UTL_FINI.h"
#include "main/startup/VentanasInstalacion.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "main/startup/tests/ProgramaCopiado.h"
#include "main/startup/tests/ProgramaLanzado.h"
#include "main/startup/ui/Arranque.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/FailureCause.h"
#include "platform/MessageBox.h"
#include "platform/SharedFolder.h"
#include "platform/tests/DatabaseTestSupport.h"
#include "platform/tests/StopPointWait.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace {

namespace fs = std::filesystem;
namespace Z = startup::ZEPRA_MAIN;
using platform::ScopedMessageRecorder;
using platform::testing::TestDir;

std::string cajas(const ScopedMessageRecorder& rec) {
    std::string r;
    for (const auto& b : rec.boxes()) r += b.title + ": " + b.text + "\n";
    return r;
}

class ArranqueTest : public startup::testing::ProgramaCopiado {
protected:
    void SetUp() override {
        Preparar(
            {"ZEPRAR11.MDB", "ZEPRAW11.MDB", "ZEPRAW11VB.mdb", "VAVUZI11.DID", "QSV", "ZEPRA_2011"},
            [&] { return ++preguntasRed, false; },
            [&](const std::string& idioma, const std::string&, bool) {
                idiomaEntregado = idioma;
                primeraVezAlEntregar = leer("Instalacion", "PrimeraVez");
            });
    }
    std::string leer(const std::string& seccion, const std::string& clave) const {
        return UTL_FINI::strLeerINI(ini, seccion, clave, "<none>");
    }
    bool usuariosVacio() const { return !fs::exists(programa + "/_Usuarios") || fs::is_empty(programa + "/_Usuarios"); }

    // Starts the copied program itself with the test's environment and the given variables before
    // it; its standard error goes to that file.
    pid_t lanzar(const std::vector<std::string>& p_Variables = {}, const std::string& p_strError = "/dev/null") {
        const pid_t pid = startup::testing::lanzarPrograma(programa, p_Variables, p_strError);
        EXPECT_GT(pid, 0);
        return pid;
    }
    static bool terminar(pid_t pid) { return startup::testing::terminarPrograma(pid); }
    // Waits until the started program has written its last key of a successful start.
    bool arrancado() const {
        for (int i = 0; i < 600 && leer("Instalacion", "PrimeraVez") != "N"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return leer("Instalacion", "PrimeraVez") == "N";
    }

    std::string ini = programa + "/ZEPRA_2011.ini";
    std::string idiomaEntregado = "<none>", primeraVezAlEntregar;
    int preguntasRed = 0;
};

TEST_F(ArranqueTest, FirstLocalStartWritesItsKeysBacksUpAndHandsOver) {
    platform::Database::open(programa + "/ZEPRAW11.MDB")
        ->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'UNO')");
    ScopedMessageRecorder rec;
    rec->script = {platform::Answer::No};  // no previous-year data to look for
    ASSERT_TRUE(Z::Main()) << cajas(rec);
    EXPECT_EQ(preguntasRed, 1);
    EXPECT_EQ(idiomaEntregado, "C");
    EXPECT_EQ(leer("Instalacion", "TipoInstalacion"), "LOCAL");
    EXPECT_EQ(leer("Instalacion", "CarpetaRed"), "");
    EXPECT_EQ(leer("QSV", "ArchivoQSV"), programa + "/ZEPRA_2011.qsv");
    EXPECT_EQ(leer("QSV_AGREGAR", "Archivo"), programa + "/ZEPRAW11.MDB");
    EXPECT_EQ(primeraVezAlEntregar, "N");
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].buttons, platform::Buttons::YesNo);
    auto archivo = platform::Database::open(programa + "/ZEPRA_2011.qsv", false, true);
    EXPECT_EQ(vb::CStr(archivo->scalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = '11111111H'")), "UNO");
}

TEST_F(ArranqueTest, WithoutTheProgramDatabaseTheStartFailsAndLeavesNoMarker) {
    fs::remove(programa + "/ZEPRAR11.MDB");
    platform::testing::writeFile(ini, "[Instalacion]\r\nPrimeraVez=N\r\n[QSV]\r\nActiva=N\r\n");
    ScopedMessageRecorder rec;
    rec->script = {platform::Answer::Cancel};  // the storage layer offers to try again
    EXPECT_FALSE(Z::Main());
    ASSERT_FALSE(rec.boxes().empty());
    const auto& ultima = rec.boxes().back();
    EXPECT_EQ(ultima.text, "No se pudo iniciar correctamente la carga de la aplicación 'Pago Fraccionado-2012'.");
    EXPECT_EQ(ultima.icon, platform::Icon::Critical);
    EXPECT_EQ(ultima.title, "Tirvalako Foru Aldundia");
    EXPECT_EQ(idiomaEntregado, "<none>");
    EXPECT_EQ(leer("Instalacion", "PrimeraVez"), "N");
    EXPECT_TRUE(usuariosVacio());
}

// A damaged working database at start-up: the automatic backup keeps the earlier archive whole and
// the start-up says why, wholly in the user's language, SQLite's own text only in brackets after
// the cause.
TEST_F(ArranqueTest, ADamagedWorkingDatabaseKeepsTheAutomaticBackupWhole) {
    const std::string archivo = programa + "/ZEPRA_2011.qsv";
    const std::string bd = programa + "/ZEPRAW11.MDB";
    fs::copy_file(bd, archivo);
    const std::string anterior = platform::testing::readFile(archivo);
    platform::testing::damageDatabase(bd, "PERSONAS");
    bdDanada = true;
    struct Caso {
        const char* idioma;
        std::string inicio, guardada;
    } casos[] = {
        {"C",
         "No se ha hecho la copia de seguridad automática de la base de datos de trabajo: la base de datos '" + bd +
             "' está dañada",
         "Se conserva la copia anterior '" + archivo + "'."},
        {"E", "Ez da egin lan-datu-basearen segurtasun-kopia automatikoa: '" + bd + "' datu-basea hondatuta dago",
         "Aurreko kopia gordetzen da: '" + archivo + "'."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        platform::testing::writeFile(ini, std::string("[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n") +
                                              "[Opciones]\r\nIdioma=" + c.idioma + "\r\n");
        ScopedMessageRecorder rec;
        Z::Main();
        Z::LiberarGlobales();
        platform::setCauseLanguage("C");
        ASSERT_FALSE(rec.boxes().empty());
        const std::string& texto = rec.boxes()[0].text;
        // The cause, then at most the engine's text in brackets, then the earlier copy's line.
        ASSERT_EQ(texto.rfind(c.inicio, 0), 0u) << cajas(rec);
        std::string resto = texto.substr(c.inicio.size());
        if (resto.rfind(" (", 0) == 0) resto.erase(0, resto.find(")") + 1);
        EXPECT_EQ(resto, "." + std::string(vb::vbCrLf) + c.guardada) << texto;
        EXPECT_EQ(rec.boxes()[0].title, "Tirvalako Foru Aldundia");
        EXPECT_EQ(platform::testing::readFile(archivo), anterior);
    }
}

// A settings file that cannot be written (here immutable) at the start: the automatic backup's
// keys cannot go into it, so no backup is made, and the user is told so and why, in the session's
// language; the start goes on.
TEST_F(ArranqueTest, AnUnwritableSettingsFileSaysTheAutomaticBackupIsNotMade) {
    const std::string error = dir / "stderr.txt", archivo = programa + "/ZEPRA_2011.qsv";
    struct Inmutable {
        std::string fichero;
        ~Inmutable() { std::system(("chattr -i '" + fichero + "' 2>/dev/null").c_str()); }
    } inmutable{ini};
    const struct {
        const char* idioma;
        std::string texto;
    } casos[] = {
        {"C",
         "No se ha hecho la copia de seguridad automática de la base de datos de trabajo: no se puede escribir el "
         "fichero de configuración '" +
             ini + "' (No hay permiso"},
        {"E", "Ez da egin lan-datu-basearen segurtasun-kopia automatikoa: ezin da idatzi konfigurazio-fitxategia: '" +
                  ini + "' (Ez dago fitxategia edo karpeta erabiltzeko baimenik"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        std::system(("chattr -i '" + ini + "' 2>/dev/null").c_str());
        platform::testing::writeFile(ini,
                                     "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n[Opciones]\r\nIdioma=" +
                                         std::string(c.idioma) + "\r\n");
        if (std::system(("chattr +i '" + ini + "' 2>/dev/null").c_str()) != 0)
            GTEST_SKIP() << "no immutable files here (chattr)";
        const std::string antes = platform::testing::readFile(ini);
        pid_t pid = lanzar({"ZEPRA_DESATENDIDO=1"}, error);
        ASSERT_GT(pid, 0);
        std::string texto;
        for (int i = 0; i < 600 && texto.find(c.texto) == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            texto = platform::testing::readFile(error);
        }
        EXPECT_TRUE(terminar(pid));
        EXPECT_NE(texto.find(c.texto), std::string::npos) << texto;
        EXPECT_FALSE(fs::exists(archivo));
        EXPECT_EQ(platform::testing::readFile(ini), antes);
    }
}

// The program itself, started offscreen on the copy, asked by the system to end (SIGTERM)
// while it shows the first-start question, or its main window with the splash over it: it ends
// within a few seconds with status 0, its marker gone from the users folder. The program stops
// itself at the moment, so the request never comes before or after it.
TEST_F(ArranqueTest, TheProgramEndsWhenTheSystemAsksWhateverItShows) {
    struct Caso {
        const char* nombre;
        std::string ini;      // the INI file the program starts on
        const char* momento;  // where it stops for the request
    };
    const Caso casos[] = {
        {"first-start question", "", "pregunta-red"},
        {"main window and splash", "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n", "ventana-principal"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        platform::testing::writeFile(ini, c.ini);
        const std::string aviso = dir / (std::string(c.momento) + ".pid");
        pid_t pid = lanzar(platform::testing::stopAtEnvironment(c.momento, aviso));
        ASSERT_GT(pid, 0);
        ASSERT_EQ(platform::testing::waitForStopPoint(aviso, pid), pid) << "the program ended before its moment";
        // Installed: up and registered, its marker in the users folder.
        if (!c.ini.empty()) { EXPECT_FALSE(usuariosVacio()); }
        const auto pedido = std::chrono::steady_clock::now();
        ::kill(pid, SIGTERM);
        ::kill(pid, SIGCONT);
        int estado = 0;
        pid_t fin = 0;
        while ((fin = ::waitpid(pid, &estado, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() - pedido < std::chrono::seconds(8))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (fin == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &estado, 0);
            ADD_FAILURE() << "still running 8 s after the request";
            continue;
        }
        EXPECT_LT(std::chrono::steady_clock::now() - pedido, std::chrono::seconds(4));
        EXPECT_TRUE(WIFEXITED(estado));
        EXPECT_EQ(WEXITSTATUS(estado), 0);
        EXPECT_TRUE(usuariosVacio());
    }
    EXPECT_TRUE(fs::exists(programa + "/ZEPRA_2011.qsv"));
}

// Up to its main window with the splash over it, the program has not loaded the libraries of
// the work it has not been asked for: the print service, zip archives, signatures and the
// image plugins (no picture file is read).
TEST_F(ArranqueTest, TheMainWindowComesUpWithoutThePrintZipAndSignatureLibraries) {
    platform::testing::writeFile(ini, "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n");
    pid_t pid = lanzar();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(arrancado());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::string mapas = platform::testing::readFile("/proc/" + std::to_string(pid) + "/maps");
    EXPECT_NE(mapas.find("/libQt6Widgets.so"), std::string::npos);
    for (const char* biblioteca : {"/libcups.so", "/libzip.so", "/libcrypto.so", "/libgnutls.so", "/imageformats/"})
        EXPECT_EQ(mapas.find(biblioteca), std::string::npos) << biblioteca;
    EXPECT_TRUE(terminar(pid));
}

// Unattended, a start that fails sends its boxes to standard error with their default answers
// (a retry given up) and ends, instead of waiting on a box no one sees.
TEST_F(ArranqueTest, UnattendedTheBoxesGoToStandardErrorAndTheProgramEnds) {
    fs::remove(programa + "/ZEPRAR11.MDB");
    platform::testing::writeFile(ini,
                                 "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n[QSV]\r\nActiva=N\r\n");
    const std::string error = dir / "stderr.txt";
    pid_t pid = lanzar({"ZEPRA_DESATENDIDO=1"}, error);
    ASSERT_GT(pid, 0);
    int estado = 0;
    bool terminado = false;
    for (int i = 0; i < 600 && !terminado; ++i) {
        terminado = ::waitpid(pid, &estado, WNOHANG) == pid;
        if (!terminado) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!terminado) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &estado, 0);
    }
    ASSERT_TRUE(terminado) << "the program waits on a box";
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 1);
    const std::string texto = platform::testing::readFile(error);
    EXPECT_NE(texto.find("No se pudo iniciar correctamente la carga de la aplicación"), std::string::npos) << texto;
    EXPECT_TRUE(usuariosVacio());
}

// Unattended, a first start on a copied program folder, or a start on an empty or garbage INI
// file, opens no installation window: the network question takes its window's default (not a
// network installation), says so on standard error, and the start goes on to the main window.
TEST_F(ArranqueTest, UnattendedTheFirstStartTakesTheInstallationsDefaultWithoutAWindow) {
    struct Caso {
        const char* nombre;
        const char* ini;  // nullptr: no INI file
    } casos[] = {
        {"no INI file", nullptr},
        {"empty INI file", ""},
        {"garbage INI file", "\x01\xFF[[=\r\n\xFE;;\r\n[Instalacion\r\nPrimeraVez"},
    };
    const std::string error = dir / "stderr.txt";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove(ini);
        if (c.ini) platform::testing::writeFile(ini, c.ini);
        pid_t pid = lanzar({"ZEPRA_DESATENDIDO=1"}, error);
        ASSERT_GT(pid, 0);
        const bool hecho = arrancado();
        EXPECT_TRUE(terminar(pid));
        const std::string texto = platform::testing::readFile(error);
        EXPECT_TRUE(hecho) << "the start waits on a window\n" << texto;
        EXPECT_NE(texto.find("[F_RED] Instalación NO de Red"), std::string::npos) << texto;
        EXPECT_EQ(leer("Instalacion", "TipoInstalacion"), "LOCAL");
    }
}

// Under the usual umask 022, what the start makes or finds of the taxpayers' data (the working
// and network databases, the automatic backup, the PDF and filing folders of an earlier copy of
// the program folder) is no other user's: a local installation's is its user's alone; a network
// installation's shared folder keeps it for the folder's group, which can read and write it, and
// what lies outside it (the PDF and filing folders) is its user's alone there too.
TEST_F(ArranqueTest, TheTaxpayersDataIsNoOtherUsers) {
    const std::string red = dir / "Red";
    fs::create_directories(red);
    struct Caso {
        const char* nombre;
        bool enRed;
    } casos[] = {{"local", false}, {"network", true}};
    const mode_t mascara = ::umask(022);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ::umask(022);
        fs::remove(ini);
        for (const char* carpeta : {"PDF", "NorteLo"}) {
            fs::create_directories(programa + "/" + carpeta);
            fs::permissions(programa + "/" + carpeta, fs::perms(0755));
            platform::testing::writeFile(programa + "/" + carpeta + "/anterior", "de una copia anterior");
            fs::permissions(programa + "/" + carpeta + "/anterior", fs::perms(0644));
        }
        fs::permissions(programa + "/ZEPRAW11.MDB", fs::perms(0644));
        startup::instalarVentanasInstalacion({[&] { return c.enRed; },
                                              [&](std::string& p_strRuta) {
                                                  p_strRuta = red;
                                                  return true;
                                              },
                                              nullptr});
        ScopedMessageRecorder rec;
        rec->script = {platform::Answer::No};  // no previous-year data to look for
        ASSERT_TRUE(Z::Main()) << cajas(rec);
        const std::string trabajo = c.enRed ? red : programa;
        std::vector<std::string> datos = {trabajo + "/ZEPRAW11.MDB", trabajo + "/ZEPRA_2011.qsv"};
        if (c.enRed) datos.push_back(red + "/VAVUZI11.DID");
        // The engine's own files beside the open working database.
        for (const char* lado : {"-wal", "-shm", "-journal"})
            if (fs::exists(trabajo + "/ZEPRAW11.MDB" + lado)) datos.push_back(trabajo + "/ZEPRAW11.MDB" + lado);
        for (const char* carpeta : {"PDF", "NorteLo"}) {
            datos.push_back(programa + "/" + carpeta);
            datos.push_back(programa + "/" + carpeta + "/anterior");
        }
        for (const std::string& f : datos) {
            SCOPED_TRACE(f);
            ASSERT_TRUE(fs::exists(f));
            const auto permisos = static_cast<unsigned>(fs::status(f).permissions());
            EXPECT_EQ(permisos & 07, 0u);
            // Outside the shared folder nothing is the group's either, even where the user's
            // primary group is the office's.
            if (!c.enRed || f.rfind(red + "/", 0) != 0) { EXPECT_EQ(permisos & 070, 0u); }
        }
        // The shared folder's databases are read and written by the office's other workstations.
        if (c.enRed) {
            for (const std::string& f : {red + "/ZEPRAW11.MDB", red + "/VAVUZI11.DID", red + "/ZEPRA_2011.qsv"})
                EXPECT_EQ(static_cast<unsigned>(fs::status(f).permissions()) & 060, 060u) << f;
        }
        Z::LiberarGlobales();
    }
    ::umask(mascara);
    platform::setInstallation(platform::Installation::Local);
    ::umask(mascara);
}

// A colleague of the office group plants, in the shared folder, a link from the working database's
// name to the victim's private database, or a FIFO beside the network database: the victim's
// start is refused at once with a box naming it in the user's language, the automatic backup
// copies nothing, and the private database is unchanged.
TEST_F(ArranqueTest, WhatAColleaguePlantsAtASharedDatabasesNameIsRefused) {
    const std::string red = dir / "Red", casa = dir / "casa", privado = casa + "/ZEPRAW11.MDB";
    fs::create_directories(red);
    fs::create_directories(casa);
    fs::copy_file(programa + "/ZEPRAW11VB.mdb", privado);
    platform::Database::open(privado)->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'PRIVADA')");
    const std::string antes = platform::testing::readFile(privado);
    startup::instalarVentanasInstalacion({[] { return true; },
                                          [&](std::string& p_strRuta) {
                                              p_strRuta = red;
                                              return true;
                                          },
                                          nullptr});
    {
        ScopedMessageRecorder rec;
        rec->script = {platform::Answer::No};
        ASSERT_TRUE(Z::Main()) << cajas(rec);
        Z::LiberarGlobales();
    }
    const std::string copia = platform::testing::readFile(red + "/ZEPRA_2011.qsv");
    struct Caso {
        const char* idioma;
        const char* nombrado;
        const char* dice;
        std::function<void()> plantar, quitar;
    };
    const std::vector<Caso> casos = {
        {"C", "ZEPRAW11.MDB", "es un enlace",
         [&] {
             fs::rename(red + "/ZEPRAW11.MDB", red + "/guardada");
             fs::create_symlink(privado, red + "/ZEPRAW11.MDB");
         },
         [&] {
             fs::remove(red + "/ZEPRAW11.MDB");
             fs::rename(red + "/guardada", red + "/ZEPRAW11.MDB");
         }},
        {"E", "VAVUZI11.DID-journal", "ez da fitxategi arrunt",
         [&] { ::mkfifo((red + "/VAVUZI11.DID-journal").c_str(), 0660); },
         [&] { fs::remove(red + "/VAVUZI11.DID-journal"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombrado);
        UTL_FINI::EscribirINI(ini, "Opciones", "Idioma", c.idioma);
        c.plantar();
        ScopedMessageRecorder rec;
        EXPECT_FALSE(Z::Main());
        Z::LiberarGlobales();
        const std::string texto = cajas(rec);
        EXPECT_NE(texto.find(red + "/" + c.nombrado), std::string::npos) << texto;
        EXPECT_NE(texto.find(c.dice), std::string::npos) << texto;
        EXPECT_EQ(platform::testing::readFile(red + "/ZEPRA_2011.qsv"), copia);
        EXPECT_EQ(platform::testing::readFile(privado), antes);
        c.quitar();
    }
    platform::setCauseLanguage("C");
}

// A temporary folder that any local user may write without it being sticky: the start is refused
// before anything goes there, with a box naming it.
TEST_F(ArranqueTest, AnOpenTemporaryFolderIsRefusedAtTheStart) {
    const std::string abierta = dir / "abierta";
    fs::create_directories(abierta);
    ASSERT_EQ(::chmod(abierta.c_str(), 0777), 0);
    const char* antes = std::getenv("TMPDIR");
    const std::string tmpdir = antes ? antes : "";
    ::setenv("TMPDIR", abierta.c_str(), 1);
    ScopedMessageRecorder rec;
    EXPECT_FALSE(Z::Main());
    Z::LiberarGlobales();
    ::setenv("TMPDIR", tmpdir.c_str(), 1);
    const std::string texto = cajas(rec);
    EXPECT_NE(texto.find("No se puede usar la carpeta '" + abierta + "'"), std::string::npos) << texto;
    EXPECT_NE(texto.find("todos los usuarios"), std::string::npos) << texto;
    EXPECT_TRUE(fs::is_empty(abierta));
}

// A network installation whose shared folder is full, or read-only (each a tmpfs of the
// program's own mount namespace): the automatic backup cannot be made and the start says why, in
// the user's language; on a full folder the start goes on, on a read-only one the workstation
// cannot register, which comes before the backup, and the start says so and fails.
TEST_F(ArranqueTest, AFullOrReadOnlySharedFolderIsNamedInTheUsersLanguage) {
    if (std::system("unshare -Urm true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no mount namespace for a user on this system";
    const std::string red = dir / "Red", error = dir / "stderr.txt";
    fs::create_directories(red);
    struct Caso {
        const char* nombre;
        const char* idioma;
        const char* estropear;  // what is done to the shared folder once its files are in
        int estado;             // 0: the start went on (ended on request), 1: it failed
        std::vector<std::string> textos;
    } casos[] = {
        {"full, Spanish",
         "C",
         "(dd if=/dev/zero of=relleno bs=4k 2>/dev/null; true)",
         0,
         {"No se ha hecho la copia de seguridad automática de la base de datos de trabajo: No queda espacio libre "
          "en el disco"}},
        {"full, Basque",
         "E",
         "(dd if=/dev/zero of=relleno bs=4k 2>/dev/null; true)",
         0,
         {"Ez da egin lan-datu-basearen segurtasun-kopia automatikoa: Ez dago leku librerik diskoan"}},
        {"read-only, Spanish",
         "C",
         "mount -o remount,ro .",
         1,
         {"No se ha podido registrar este puesto en la carpeta de usuarios '" + red +
              "/_Usuarios': El disco o la carpeta solo se pueden leer",
          "No se pudo iniciar correctamente la carga"}},
        {"read-only, Basque",
         "E",
         "mount -o remount,ro .",
         1,
         {"Ezin izan da postu hau erabiltzaileen karpetan erregistratu: '" + red +
          "/_Usuarios': Diskoa edo karpeta irakurtzeko soilik da"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        platform::testing::writeFile(ini, "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=RED\r\nCarpetaRed=" + red +
                                              "\r\n[Opciones]\r\nIdioma=" + c.idioma + "\r\n");
        // Started, it is asked to end once it has told of its automatic backup (which comes after
        // its registration in the users folder), or it ends by itself.
        const std::string guion =
            "mount -t tmpfs -o size=2m tmpfs '" + red + "' && cd '" + red + "' && cp '" + programa +
            "/ZEPRAW11.MDB' '" + programa + "/VAVUZI11.DID' . && mkdir _Usuarios && " + c.estropear + " && cd '" +
            programa + "' && { ZEPRA_DESATENDIDO=1 QT_QPA_PLATFORM=offscreen ./ZEPRA_2011 2>'" + error +
            "' & p=$!; i=0; while ! grep -q autom '" + error + "' && [ $i -lt 300 ] && kill -0 $p; " +
            "do sleep 0.1; i=$((i+1)); done; kill -TERM $p; wait $p; echo estado=$?; }";
        const std::string fuera =
            platform::testing::capture("unshare -Urm sh '" + dir.put("guion.sh", guion) + "' 2>&1");
        EXPECT_NE(fuera.find("estado=" + std::to_string(c.estado)), std::string::npos) << fuera;
        const std::string texto = platform::testing::readFile(error);
        for (const std::string& t : c.textos) EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
    }
}

}  // namespace
