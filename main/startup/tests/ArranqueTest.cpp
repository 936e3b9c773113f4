// The whole start-up on a throw-away copy of the assembled program folder: a first local start
// with its INI keys, the automatic backup and the hand-over; a start without the program
// database failing with its box and leaving no marker file; the program itself started, showing
// its main window until it is asked to end.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/UTL_FINI.h"
#include "main/startup/VentanasInstalacion.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "main/startup/tests/ProgramaCopiado.h"
#include "main/startup/ui/Arranque.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/DatabaseTestSupport.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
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

    // Starts the copied program itself with the test's environment (without ZEPRA_PROGRAM_DIR)
    // and the given variables before it; its standard error goes to that file.
    pid_t lanzar(const std::vector<std::string>& p_Variables = {}, const std::string& p_strError = "/dev/null") {
        std::vector<std::string> entorno = p_Variables;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("ZEPRA_PROGRAM_DIR=", 0) != 0) entorno.push_back(*e);
        std::vector<char*> env;
        for (auto& e : entorno) env.push_back(e.data());
        env.push_back(nullptr);
        std::string ejecutable = programa + "/ZEPRA_2011";
        char* argv[] = {ejecutable.data(), nullptr};
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_addopen(&acciones, 2, p_strError.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        int r = ::posix_spawn(&pid, ejecutable.c_str(), &acciones, nullptr, argv, env.data());
        posix_spawn_file_actions_destroy(&acciones);
        EXPECT_EQ(r, 0);
        return r == 0 ? pid : -1;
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
// the start-up says why.
TEST_F(ArranqueTest, ADamagedWorkingDatabaseKeepsTheAutomaticBackupWhole) {
    platform::testing::writeFile(ini, "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n");
    const std::string archivo = programa + "/ZEPRA_2011.qsv";
    fs::copy_file(programa + "/ZEPRAW11.MDB", archivo);
    const std::string anterior = platform::testing::readFile(archivo);
    platform::testing::damageDatabase(programa + "/ZEPRAW11.MDB", "PERSONAS");
    bdDanada = true;
    ScopedMessageRecorder rec;
    Z::Main();
    Z::LiberarGlobales();
    ASSERT_FALSE(rec.boxes().empty());
    const auto& aviso = rec.boxes()[0];
    EXPECT_EQ(aviso.text.rfind("No se ha hecho la copia de seguridad automática de la base de datos de trabajo: la "
                               "base de datos '" +
                                   programa + "/ZEPRAW11.MDB' está dañada",
                               0),
              0u)
        << cajas(rec);
    EXPECT_NE(aviso.text.find("Se conserva la copia anterior '" + archivo + "'."), std::string::npos) << aviso.text;
    EXPECT_EQ(aviso.title, "Tirvalako Foru Aldundia");
    EXPECT_EQ(platform::testing::readFile(archivo), anterior);
}

// The program itself, started offscreen on the copy, asked by the system to end (SIGTERM)
// while it shows the first-start question, or its main window with the splash over it: it ends
// within a few seconds with status 0, its marker gone from the users folder.
TEST_F(ArranqueTest, TheProgramEndsWhenTheSystemAsksWhateverItShows) {
    struct Caso {
        const char* nombre;
        std::string ini;  // the INI file the program starts on
        int esperaMs;     // how long it runs before the request
    };
    const Caso casos[] = {
        {"first-start question", "", 2500},
        {"main window and splash", "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n", 500},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        platform::testing::writeFile(ini, c.ini);
        pid_t pid = lanzar();
        ASSERT_GT(pid, 0);
        // Installed: up and registered, its marker in the users folder.
        if (!c.ini.empty()) {
            for (int i = 0; i < 300 && usuariosVacio(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_FALSE(usuariosVacio());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(c.esperaMs));
        int estado = 0;
        EXPECT_EQ(::waitpid(pid, &estado, WNOHANG), 0) << "the program ended before the request";
        const auto pedido = std::chrono::steady_clock::now();
        ::kill(pid, SIGTERM);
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

}  // namespace
