// Runs killed (kill -9) while they write copies of the taxpayers' data: the working database's
// upgrade at a start of the main program, a restore of a backup, the update wizard's search,
// download and installation. The next start of the main program, unattended, leaves none of
// their files in the working folder or the temporary folder (the engine's logs included), and the
// working database is sound for the sqlite3 tool.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "backup/clsGestorCopiaSeguridad.h"
#include "backup/tests/AyudasCopia.h"
#include "common/UTL_FINI.h"
#include "main/startup/tests/ProgramaLanzado.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/StandardReader.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
#include "tools/B_MAIN.h"
#include "tools/FirmaActualizacion.h"
#include "tools/clsGesMsgDll.h"
#include "tools/tests/FirmaPruebas.h"
#include "tools/tests/ServidorLocal.h"
#include "tools/ui/F_OLM_FTP.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::TestDir;

using Condicion = std::function<bool()>;

// The files of the suite's work under a folder that a run cut short leaves behind: temporary
// databases and their logs, the copies writers make before renaming ("NAME.EXT.xxxxxx"), the
// restore's work folder, the update wizard's private folder and the installer's checked copy,
// and an engine's log without its database.
std::vector<std::string> restos(const std::string& p_strCarpeta) {
    static const std::regex kRestos(
        R"((OLM.*\.TMP.*)|(_TmpCs)|(OLMFTP......)|(FTP......)|([^.].*\.[A-Za-z0-9]{1,4}\.[A-Za-z0-9]{6}))");
    std::vector<std::string> r;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(p_strCarpeta, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        bool resto = std::regex_match(nombre, kRestos);
        for (const char* log : {"-wal", "-shm", "-journal"})
            if (nombre.ends_with(log) && !fs::exists(it->path().string().substr(0, it->path().string().size() - 4)))
                resto = true;
        if (resto) r.push_back(fs::relative(it->path(), p_strCarpeta).string());
    }
    return r;
}

// Whether an entry of the folder (not below it) has a name of the pattern and at least that size.
bool hay(const std::string& p_strCarpeta, const std::string& p_strPatron, uintmax_t p_lngTamano = 0) {
    const std::regex patron(p_strPatron);
    std::error_code ec;
    for (auto it = fs::directory_iterator(p_strCarpeta, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!std::regex_match(it->path().filename().string(), patron)) continue;
        std::error_code e2;
        if (p_lngTamano == 0 || (it->is_regular_file(e2) && fs::file_size(it->path(), e2) >= p_lngTamano)) return true;
    }
    return false;
}

// Waits for the condition while the process runs, and kills it (-9) as soon as it holds. True when
// the process was killed with the condition holding, not after it had ended by itself.
::testing::AssertionResult matarCuando(pid_t p_pid, const Condicion& p_condicion) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(25);
    int estado = 0;
    while (std::chrono::steady_clock::now() < limite) {
        if (p_condicion()) {
            ::kill(p_pid, SIGKILL);
            ::waitpid(p_pid, &estado, 0);
            if (WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "the process had ended by itself";
        }
        if (::waitpid(p_pid, &estado, WNOHANG) == p_pid)
            return ::testing::AssertionFailure() << "the process ended before the moment came";
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(p_pid, SIGKILL);
    ::waitpid(p_pid, &estado, 0);
    return ::testing::AssertionFailure() << "the moment never came";
}

// In a process of the test's own: ends it (-9) as soon as the condition holds.
void morirCuando(Condicion p_condicion) {
    std::thread([c = std::move(p_condicion)] {
        for (;;) {
            if (c()) ::raise(SIGKILL);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }).detach();
}

// A throw-away copy of the assembled program folder, a local installation whose working folder
// it is, and a temporary folder of the test's own.
class RestosMatadosTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(programa);
        fs::create_directories(tmp);
        for (const char* f : {"ZEPRAR11.MDB", "ZEPRAW11.MDB", "ZEPRAW11VB.mdb", "VAVUZI11.DID", "QSV", "ZEPRA_2011"})
            fs::copy_file(std::string(ZEPRA_APP_DIR) + "/" + f, programa + "/" + f);
        for (const char* v : {"TMPDIR", "HOME"})
            if (const char* e = std::getenv(v)) anteriores.emplace_back(v, e);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        ::setenv("HOME", dir.path().c_str(), 1);
        ::setenv("ZEPRA_WINDOWS_DIR", (dir / "Windows").c_str(), 1);
        ::testing::FLAGS_gtest_death_test_style = "fast";
    }
    void TearDown() override {
        ::unsetenv("TMPDIR");
        ::unsetenv("ZEPRA_WINDOWS_DIR");
        for (const auto& [v, e] : anteriores) ::setenv(v.c_str(), e.c_str(), 1);
    }

    // The main program started unattended as a first start on the folder, killed when the
    // condition holds.
    ::testing::AssertionResult arrancarYMatar(const Condicion& p_condicion) {
        platform::testing::writeFile(ini, "[Instalacion]\r\nPrimeraVez=S\r\n");
        const pid_t pid = startup::testing::lanzarPrograma(programa, {"ZEPRA_DESATENDIDO=1"}, dir / "muerto.txt");
        if (pid <= 0) return ::testing::AssertionFailure() << "the program did not start";
        return matarCuando(pid, p_condicion);
    }

    // The next start of the main program, unattended, waited for until it is complete, then
    // asked to end; then what is left of the killed run's files, in both folders.
    void arrancarYComprobar() {
        platform::testing::writeFile(ini, "[Instalacion]\r\nPrimeraVez=S\r\n");
        const std::string error = dir / "arranque.txt";
        const pid_t pid = startup::testing::lanzarPrograma(programa, {"ZEPRA_DESATENDIDO=1"}, error);
        ASSERT_GT(pid, 0);
        bool hecho = false;
        for (int i = 0; i < 1200 && !(hecho = UTL_FINI::strLeerINI(ini, "Instalacion", "PrimeraVez", "") == "N"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(startup::testing::terminarPrograma(pid));
        ASSERT_TRUE(hecho) << platform::testing::readFile(error);
        EXPECT_EQ(restos(programa), std::vector<std::string>{});
        EXPECT_EQ(restos(tmp), std::vector<std::string>{});
        EXPECT_TRUE(platform::testing::soundForAnyReader(bd));
    }

    int64_t contar(const std::string& p_strSql) const {
        return vb::CLng(platform::Database::open(bd, false, true)->scalar(p_strSql));
    }

    TestDir dir;
    std::string programa = dir / "Programa";
    std::string tmp = dir / "tmp";
    std::string bd = programa + "/ZEPRAW11.MDB";
    std::string ini = programa + "/ZEPRA_2011.ini";
    std::vector<std::pair<std::string, std::string>> anteriores;
};

// Many taxpayers, so that copying and carrying them take a while: the working database of the
// first design (a column fewer, the first version only) or of this one.
void llenar(const std::string& p_strBD, bool p_booAntigua, int p_intFilas) {
    if (p_booAntigua) {
        backup::testing::sinVistas(p_strBD);
        backup::testing::sql(p_strBD,
                             "ALTER TABLE PERSONAS DROP COLUMN TELEFONO; DELETE FROM T_VERSION WHERE NUMERO > 1;");
    }
    backup::testing::sql(p_strBD, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                      std::to_string(p_intFilas) +
                                      ") INSERT INTO PERSONAS (NIF, NOMBRE, DOMICILIO) SELECT printf('%08dZ', i), "
                                      "printf('GARCIA LOPEZ %08d', i), hex(randomblob(120)) FROM n;");
}

constexpr int kFilasAntigua = 30000;

TEST_F(RestosMatadosTest, AnUpgradeKilledAtAnyMomentLeavesNothingAfterTheNextStart) {
    const std::string plantilla = std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb";
    const int64_t version =
        vb::CLng(platform::Database::open(plantilla, false, true)->scalar("SELECT MAX(NUMERO) FROM T_VERSION"));
    llenar(bd, true, kFilasAntigua);
    const std::string antigua = dir / "antigua.mdb";
    fs::copy_file(bd, antigua);
    struct Momento {
        const char* nombre;
        Condicion cuando;
    } momentos[] = {
        {"the snapshot in the temporary folder", [&] { return hay(tmp, R"(OLM.*\.TMP)"); }},
        {"the template's copy beside the database", [&] { return hay(programa, R"(OLM.*\.TMP)"); }},
        {"the carrying of the rows", [&] { return hay(programa, R"(OLM.*\.TMP-wal)"); }},
        {"deep in the carrying", [&] { return hay(programa, R"(OLM.*\.TMP-wal)", 1 << 20); }},
    };
    for (const Momento& m : momentos) {
        SCOPED_TRACE(m.nombre);
        fs::copy_file(antigua, bd, fs::copy_options::overwrite_existing);
        ASSERT_TRUE(arrancarYMatar(m.cuando)) << platform::testing::readFile(dir / "muerto.txt");
        EXPECT_NE(restos(programa).size() + restos(tmp).size(), 0u);
        arrancarYComprobar();
        // The start completed the upgrade with every taxpayer.
        EXPECT_EQ(contar("SELECT MAX(NUMERO) FROM T_VERSION"), version);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM PERSONAS"), kFilasAntigua + 0);
    }
}

constexpr int kFilasCopia = 40000;

TEST_F(RestosMatadosTest, ARestoreKilledAtAnyMomentLeavesNothingAfterTheNextStart) {
    // An archive of many taxpayers from a working database of the first design, which the restore
    // carries into this one, and a working database of one taxpayer.
    const std::string archivo = dir / "Copias/Copia Seguridad 130 2012.OLM";
    fs::create_directories(dir / "Copias");
    const std::string antes = dir / "antes.mdb";
    fs::copy_file(bd, antes);
    backup::testing::sql(antes, "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ANTES');");
    llenar(bd, true, kFilasCopia);
    {
        auto g = backup::testing::gestorConArchivo(programa, archivo);
        ASSERT_TRUE(g->booAgregarFichero("", "ZEPRAW11.MDB"));
        platform::ScopedMessageRecorder rec;
        std::string elegido;
        bool cancelado = false;
        ASSERT_TRUE(g->booSalvar(elegido, cancelado) && !cancelado)
            << ::testing::PrintToString(backup::testing::textos(rec));
    }
    struct Momento {
        const char* nombre;
        Condicion cuando;
    } momentos[] = {
        {"the unpacking into the work folder", [&] { return hay(programa + "/_TmpCs", ".*", 1); }},
        {"the copy of the working database kept", [&] { return hay(programa + "/_bak", R"(OLM.*\.TMP)"); }},
        {"the carrying into the working database", [&] { return hay(programa, R"(OLM.*\.TMP)"); }},
        {"deep in the carrying", [&] { return hay(programa, R"(OLM.*\.TMP-wal)", 1 << 20); }},
    };
    for (const Momento& m : momentos) {
        SCOPED_TRACE(m.nombre);
        fs::copy_file(antes, bd, fs::copy_options::overwrite_existing);
        EXPECT_EXIT(
            {
                morirCuando(m.cuando);
                platform::ScopedMessageRecorder rec;
                bool cancelado = false;
                backup::testing::gestorConArchivo(programa, archivo)->booRestaurar(cancelado, true);
                std::cerr << ::testing::PrintToString(backup::testing::textos(rec));
                std::_Exit(0);  // the restore ended before the moment came
            },
            ::testing::KilledBySignal(SIGKILL), "");
        EXPECT_NE(restos(programa).size(), 0u);
        arrancarYComprobar();
        // The working database is the one before or the restored one, whole.
        const int64_t filas = contar("SELECT COUNT(*) FROM PERSONAS");
        EXPECT_TRUE(filas == 1 || filas == kFilasCopia) << filas;
    }
}

// The update wizard of the main program on a server of the test's own, on the working folder,
// its settings apart from the main program's: search, download, installation (a package that
// installs nothing), each step as the user takes it.
void asistente(const std::string& p_strCarpeta, const std::string& p_strTrabajo, const std::string& p_strDescriptor) {
    platform::ui::ensureApplication();
    platform::App::instance().path(p_strCarpeta);
    auto msg = std::make_shared<tools::clsGesMsgDll>();
    msg->strIdioma("C");
    tools::B_MAIN::CargarMensajesGESACTS(*msg);
    platform::ScopedMessageRecorder rec;
    rec->script = {platform::Answer::OK, platform::Answer::Yes};  // message 61, then the installation
    tools::ui::F_OLM_FTP w;
    w.strArchivoINI = p_strCarpeta + "/ZEPRA_2011.ini";
    w.strArchivoActualizaciones = p_strDescriptor;
    w.strCarpetaTrabajo = p_strTrabajo;
    w.lngAppMajor = 2, w.lngAppMinor = 1, w.lngAppRevision = 0;
    w.objGesMsg = msg;
    w.lngTiempoInactividad = 3;
    w.show();
    for (int paso = 0; paso < 3 && w.isVisible(); ++paso) w.cmd_Click(1);
    for (const auto& b : rec.boxes()) std::cerr << b.text << "\n";
}

TEST_F(RestosMatadosTest, AnUpdateWizardKilledAtAnyMomentLeavesNothingAfterTheNextStart) {
    const std::string carpeta = dir / "Asistente";
    fs::create_directories(carpeta);
    tools::testing::FirmaPruebas firma{dir};
    tools::testing::ServidorLocal servidor{dir, dir / "www"};
    ASSERT_GT(servidor.puerto(), 0) << "no local server";
    // A package that starts and ends at once, long enough to be seen half downloaded.
    const std::string paquete = "#!/bin/sh\nexit 0\n#" + std::string(300000, 'z') + "\n";
    dir.put("www/inst.bin", paquete);
    const std::string sha = tools::FirmaActualizacion::strSha256Fichero(dir / "www/inst.bin");
    // The descriptor of version 2.2, its package fetched whole or (through "parada") half, then silence.
    auto publicar = [&](const std::string& p_strEspecial) {
        const std::string d =
            dir.put("www/ZEPRA.IAV",
                    "[CURRENT VERSION]\r\nCHECK=4737\r\nAPPMAJOR=2\r\nAPPMINOR=2\r\nAPPREVISION=0\r\nFILE=" +
                        servidor.url("inst.bin", p_strEspecial) + "\r\nSIZE=" + std::to_string(paquete.size()) +
                        "\r\nCONTROL=" + platform::testing::md5sum(dir / "www/inst.bin") + "\r\nSHA256=" + sha +
                        "\r\nDATE=15/01/2027\r\n[INF/C]\r\nCambios\r\n[INF/E]\r\nAldaketak\r\n");
        fs::remove(d + ".sig");
        firma.firmar(d);
    };
    auto privada = [&](const std::string& p_strPatron, uintmax_t p_lngTamano) {
        std::error_code ec;
        for (auto it = fs::directory_iterator(tmp, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            if (it->path().filename().string().starts_with("OLMFTP") &&
                hay(it->path().string(), p_strPatron, p_lngTamano))
                return true;
        return false;
    };
    struct Momento {
        const char* nombre;
        const char* especial;
        Condicion cuando;  // none: the installation completes
    } momentos[] = {
        {"the search", "", [&] { return hay(tmp, "OLMFTP......"); }},
        {"the download", "parada", [&] { return privada(R"(FTP.*\.TMP.*)", 1000); }},
        {"the installer's checked copy", "", [&] { return hay(tmp, "FTP......"); }},
        {"a completed installation", "", nullptr},
    };
    for (const Momento& m : momentos) {
        SCOPED_TRACE(m.nombre);
        publicar(m.especial);
        fs::remove_all(programa + "/Descargas");
        if (m.cuando)
            EXPECT_EXIT(
                {
                    morirCuando(m.cuando);
                    asistente(carpeta, programa, servidor.url("ZEPRA.IAV"));
                    std::_Exit(0);  // the wizard ended before the moment came
                },
                ::testing::KilledBySignal(SIGKILL), "");
        else
            EXPECT_EXIT(
                {
                    asistente(carpeta, programa, servidor.url("ZEPRA.IAV"));
                    std::_Exit(0);
                },
                ::testing::ExitedWithCode(0), "");
        EXPECT_NE(restos(tmp).size(), 0u);
        arrancarYComprobar();
    }
}

}  // namespace
