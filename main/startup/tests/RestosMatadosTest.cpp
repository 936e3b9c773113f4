// Runs killed (kill -9, at the moment through the stop-point seam) while they write copies of the
// taxpayers' data: the working database's upgrade at a start of the main program, a restore of a
// backup, the update wizard's search, download and installation, a file written whole. The next
// start of the main program, unattended, leaves none of their files in the working folder or the
// temporary folder (the engine's logs included), and the working database is sound for the
// sqlite3 tool. The user's own files of names like the suite's stay through every start, backup
// and restore; links planted at the names reach nothing outside; a start on one workstation
// leaves another's live restore whole.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "backup/clsGestorCopiaSeguridad.h"
#include "backup/tests/AyudasCopia.h"
#include "common/UTL_FINI.h"
#include "filing/RegistroPresentacion.h"
#include "main/startup/tests/ProgramaLanzado.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/SharedFolder.h"
#include "platform/WorkFolder.h"
#include "platform/tests/StandardReader.h"
#include "platform/tests/StopPointWait.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
#include "printx/tests/DigestoDeReferencia.h"
#include "tools/B_MAIN.h"
#include "tools/FirmaActualizacion.h"
#include "tools/clsGesMsgDll.h"
#include "tools/tests/FirmaPruebas.h"
#include "tools/tests/ServidorLocal.h"
#include "tools/ui/F_OLM_FTP.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::TestDir;

// The files of the suite's work under a folder that a run cut short leaves behind: the runs' work
// folders, the files named for a moment beside their targets, temporary databases and their logs,
// and an engine's log without its database.
std::vector<std::string> restos(const std::string& p_strCarpeta) {
    static const std::regex kRestos(R"((zepra-.*-......)|(\.zepra-[0-9a-f]{16}\.tmp)|(OLM[0-9A-F]{12}\.TMP.*))");
    std::vector<std::string> r;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(p_strCarpeta, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        bool resto = std::regex_match(nombre, kRestos);
        for (const char* log : {"-wal", "-shm", "-journal"})
            if (nombre.ends_with(log) && !fs::exists(it->path().string().substr(0, it->path().string().size() - 4)))
                resto = true;
        if (resto) r.push_back(it->path().lexically_relative(p_strCarpeta).string());
        if (resto && it->is_directory()) it.disable_recursion_pending();
    }
    return r;
}

// Sets a file's or folder's times two days back (a link's own, not its target's).
void envejecer(const std::string& p_strRuta) {
    const std::time_t t = std::time(nullptr) - 2 * 86400;
    const struct timespec tiempos[2] = {{t, 0}, {t, 0}};
    ::utimensat(AT_FDCWD, p_strRuta.c_str(), tiempos, AT_SYMLINK_NOFOLLOW);
}

// Every file under a folder with its contents, by path.
std::map<std::string, std::string> contenido(const std::string& p_strCarpeta) {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(p_strCarpeta))
        if (e.is_regular_file()) r[e.path().string()] = platform::testing::readFile(e.path());
    return r;
}

// The moment a process of the test's own ends itself (-9) at (platform/StopPoint.h).
void morirEn(const char* p_strMomento) { ::setenv("ZEPRA_PARADA", p_strMomento, 1); }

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

    // The main program started unattended as a first start on the folder, ending itself (-9) at
    // the moment.
    ::testing::AssertionResult arrancarYMatar(const std::string& p_strMomento) {
        platform::testing::writeFile(ini, "[Instalacion]\r\nPrimeraVez=S\r\n");
        const pid_t pid = startup::testing::lanzarPrograma(
            programa, {"ZEPRA_DESATENDIDO=1", "ZEPRA_PARADA=" + p_strMomento}, dir / "muerto.txt");
        if (pid <= 0) return ::testing::AssertionFailure() << "the program did not start";
        int estado = 0;
        ::waitpid(pid, &estado, 0);
        if (WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the program ended before the moment came";
    }

    // A start of the main program on the folder, unattended, waited for until it is complete,
    // then asked to end.
    void arrancar(const std::string& p_strPrograma) {
        const std::string fichero = p_strPrograma + "/ZEPRA_2011.ini";
        platform::testing::writeFile(fichero, "[Instalacion]\r\nPrimeraVez=S\r\n");
        const std::string error = dir / "arranque.txt";
        const pid_t pid = startup::testing::lanzarPrograma(p_strPrograma, {"ZEPRA_DESATENDIDO=1"}, error);
        ASSERT_GT(pid, 0);
        bool hecho = false;
        for (int i = 0; i < 1200 && !(hecho = UTL_FINI::strLeerINI(fichero, "Instalacion", "PrimeraVez", "") == "N");
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(startup::testing::terminarPrograma(pid));
        ASSERT_TRUE(hecho) << platform::testing::readFile(error);
    }

    // The next start of the main program, then what is left of the killed run's files, in both
    // folders.
    void arrancarYComprobar() {
        ASSERT_NO_FATAL_FAILURE(arrancar(programa));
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
    // The snapshot in the temporary folder, the template's copy beside the database, the carrying
    // of the rows, deep in the carrying.
    for (const char* momento :
         {"upgrade-snapshot-made", "upgrade-template-copied", "carrying-table#1", "carrying-table#3"}) {
        SCOPED_TRACE(momento);
        fs::copy_file(antigua, bd, fs::copy_options::overwrite_existing);
        ASSERT_TRUE(arrancarYMatar(momento)) << platform::testing::readFile(dir / "muerto.txt");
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
    // The unpacking into the work folder, the copy of the working database kept, the carrying
    // into the working database, deep in the carrying.
    for (const char* momento :
         {"restore-unpacked", "restore-kept-in-bak", "conversion-copy-made", "carrying-table#3"}) {
        SCOPED_TRACE(momento);
        fs::copy_file(antes, bd, fs::copy_options::overwrite_existing);
        EXPECT_EXIT(
            {
                morirEn(momento);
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
                        "\r\nCONTROL=" + printx::testing::DigestoDeReferencia::fichero(paquete) + "\r\nSHA256=" + sha +
                        "\r\nDATE=15/01/2027\r\n[INF/C]\r\nCambios\r\n[INF/E]\r\nAldaketak\r\n");
        fs::remove(d + ".sig");
        firma.firmar(d);
    };
    struct Momento {
        const char* nombre;
        const char* especial;
        const char* momento;  // none: the installation completes
    } momentos[] = {
        {"the search", "", "wizard-file-made#1"},
        {"the download", "parada", "wizard-file-made#2"},
        {"the installer's checked copy", "", "wizard-checked-copy-made"},
        {"a completed installation", "", nullptr},
    };
    for (const Momento& m : momentos) {
        SCOPED_TRACE(m.nombre);
        publicar(m.especial);
        fs::remove_all(programa + "/Descargas");
        if (m.momento)
            EXPECT_EXIT(
                {
                    morirEn(m.momento);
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

// An archive of the working database as it is, in the backup's folder.
void salvar(const std::string& p_strPrograma, const std::string& p_strArchivo) {
    auto g = backup::testing::gestorConArchivo(p_strPrograma, p_strArchivo);
    ASSERT_TRUE(g->booAgregarFichero("", "ZEPRAW11.MDB"));
    platform::ScopedMessageRecorder rec;
    rec->script = {platform::Answer::Yes};
    std::string elegido;
    bool cancelado = false;
    ASSERT_TRUE(g->booSalvar(elegido, cancelado) && !cancelado)
        << ::testing::PrintToString(backup::testing::textos(rec));
}

// The restore of the archive in this process; false when it failed.
bool restaurar(const std::string& p_strPrograma, const std::string& p_strArchivo) {
    platform::ScopedMessageRecorder rec;
    bool cancelado = false;
    const bool ok = backup::testing::gestorConArchivo(p_strPrograma, p_strArchivo)->booRestaurar(cancelado, true);
    if (!ok) std::cerr << ::testing::PrintToString(backup::testing::textos(rec));
    return ok && !cancelado;
}

// The user's own files and folders of names like the suite's (two days old) in the temporary
// folder, the working folder and a backup's folder, and links at the names the sweeps remove
// pointing at a private folder: a start of the main program (with its automatic backup), a
// backup and a restore leave every one and everything in the private folder, while what a
// killed restore left goes.
TEST_F(RestosMatadosTest, TheUsersOwnFilesAndWhatLinksPointAtStayWhileKilledRunsLeftoversGo) {
    const std::string copias = dir / "Copias";
    const std::string archivo = copias + "/Copia Seguridad 130 2012.OLM";
    fs::create_directories(copias);
    salvar(programa, archivo);
    const std::vector<std::string> delUsuario = {"tmp/FTPbackup/letter.odt",
                                                 "tmp/ftpserver/notes.txt",
                                                 "tmp/OLMnota.TMP",
                                                 "tmp/OLMabcdef/nota.txt",
                                                 "tmp/_$$0123456789AB.TMP",
                                                 "tmp/PDF0123456789AB.TMP",
                                                 "tmp/OLMFTPabcdef/x",
                                                 "tmp/zepra-mio-abcdef/carta.odt",
                                                 "Programa/ZEPRAW11.MDB.backup",
                                                 "Programa/ZEPRAW11.MDB.copia1",
                                                 "Programa/OLMEDO.TMP",
                                                 "Programa/olm_notas.tmp",
                                                 "Programa/_TmpCs/notas.txt",
                                                 "Programa/ZEPRA_2011.ini.abc123",
                                                 "Programa/QSV0123456789AB.TMP",
                                                 "Programa/qsvnotas.tmpl",
                                                 "Copias/mine.OLM.enero1",
                                                 "Copias/OLMEDO.TMP",
                                                 "Copias/Copia Seguridad 130 2012.OLM.backup",
                                                 "Copias/Copia Seguridad 130 2012.OLM.marzo1",
                                                 "Copias/olmos.tmp",
                                                 "Copias/Olmedo informe.Tmp",
                                                 "Copias/OLM viaje.TMP/foto.jpg"};
    for (const std::string& f : delUsuario) dir.put(f, "del usuario");
    const std::string privada = dir / "Privada";
    dir.put("Privada/declaracion.txt", "privado");
    dir.put("Privada/.zepra-00000000000000bb.tmp", "privado");
    dir.put("Privada/zepra-ZEPRA_2011-Pr0000/.zepra-lock", "");
    ::chmod((privada + "/zepra-ZEPRA_2011-Pr0000").c_str(), 0700);
    for (const char* enlace : {"tmp/zepra-ZEPRA_2011-Lk0000", "Programa/zepra-ZEPRA_2011-Lk0000", "Programa/_bak",
                               "Copias/zepra-backup_tests-Lk0000"})
        fs::create_directory_symlink(privada, dir / enlace);
    fs::create_symlink(privada + "/declaracion.txt", dir / "Programa/.zepra-00000000000000aa.tmp");
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) envejecer(e.path());
    const auto antes = contenido(privada);
    // A restore killed with its archive unpacked.
    EXPECT_EXIT(
        {
            morirEn("restore-unpacked");
            restaurar(programa, archivo);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    const auto sinEnlaces = [&] {
        std::vector<std::string> r = restos(programa);
        std::erase_if(r, [](const std::string& e) {
            return e.find("Lk0000") != std::string::npos || e.find("aa.tmp") != std::string::npos;
        });
        return r;
    };
    ASSERT_EQ(sinEnlaces().size(), 1u) << ::testing::PrintToString(sinEnlaces());

    ASSERT_NO_FATAL_FAILURE(arrancar(programa));
    salvar(programa, archivo);
    // With "_bak" a link the restore is refused; without it, it completes.
    EXPECT_FALSE(restaurar(programa, archivo));
    fs::remove(programa + "/_bak");
    EXPECT_TRUE(restaurar(programa, archivo));
    ASSERT_NO_FATAL_FAILURE(arrancar(programa));

    for (const std::string& f : delUsuario) EXPECT_EQ(platform::testing::readFile(dir / f), "del usuario") << f;
    EXPECT_EQ(contenido(privada), antes);
    for (const char* enlace : {"tmp/zepra-ZEPRA_2011-Lk0000", "Programa/zepra-ZEPRA_2011-Lk0000",
                               "Copias/zepra-backup_tests-Lk0000", "Programa/.zepra-00000000000000aa.tmp"})
        EXPECT_TRUE(fs::is_symlink(dir / enlace)) << enlace;
    std::vector<std::string> quedan = restos(programa);
    std::erase_if(quedan, [](const std::string& r) {
        return r.find("Lk0000") != std::string::npos || r.find("aa.tmp") != std::string::npos;
    });
    EXPECT_EQ(quedan, std::vector<std::string>{});
    EXPECT_TRUE(platform::testing::soundForAnyReader(bd));
}

// A file written whole beside its target, killed (-9) when it has its name for a moment: the next
// start removes it once it is old enough that no writer elsewhere can still be at it, and not
// before.
TEST_F(RestosMatadosTest, AWholeFileKilledAtItsNameGoesOnceOld) {
    ASSERT_TRUE(arrancarYMatar("whole-file-named")) << platform::testing::readFile(dir / "muerto.txt");
    std::vector<std::string> nombrados;
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        if (platform::isBesideName(e.path().filename())) nombrados.push_back(e.path());
    ASSERT_EQ(nombrados.size(), 1u);
    ASSERT_EQ(fs::path(nombrados[0]).parent_path(), fs::path(programa)) << nombrados[0];
    ASSERT_NO_FATAL_FAILURE(arrancar(programa));
    EXPECT_TRUE(fs::exists(nombrados[0]));
    envejecer(nombrados[0]);
    arrancarYComprobar();
}

// A filing run whose program was killed while its module worked, after the module had processed
// its first return: the next start of the main program puts the earlier internet file back from
// where the run had set it aside, and tells, from the module's error file that the run left in
// its temporary work folder (read before that folder is swept), which returns may have been
// processed without being marked; nothing of the run is left.
TEST_F(RestosMatadosTest, AFilingRunKilledIsToldAtTheNextStartWithItsEarlierFileBack) {
    const std::string fichero = programa + "/NorteLo/2012T02cE000001.130";
    fs::create_directories(programa + "/NorteLo");
    platform::testing::writeFile(fichero, "PK de la presentacion anterior");
    EXPECT_EXIT(
        {
            const std::string errores = platform::runFolderPath() + "OLM0123456789AB.TMP";
            platform::testing::writeFile(
                errores,
                "0000000 ----------    094 MEN   Proceso iniciado\r\n"
                "0000001 REF0000001    098 MEN   La declaracion se ha procesado correctamente.\r\n");
            filing::RegistroPresentacion registro;
            registro.Empezar("I", errores, {"11111111H 2012 2T (1)", "22222222J 2012 2T (1)", "33333333P 2012 2T (1)"},
                             fichero);
            registro.ApartarAnterior();
            if (fs::exists(fichero)) std::exit(1);
            ::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    ASSERT_NO_FATAL_FAILURE(arrancar(programa));
    EXPECT_EQ(platform::testing::readFile(fichero), "PK de la presentacion anterior");
    const std::string dicho = platform::testing::readFile(dir / "arranque.txt");
    const size_t interrumpida = dicho.find("La última presentación se interrumpió antes de terminar");
    const size_t devuelto =
        dicho.find("El fichero para Internet anterior '" + fichero + "' vuelve a estar en su sitio");
    const size_t quizas = dicho.find("Declaraciones que pueden haberse procesado sin marcarse como presentadas:");
    const size_t no = dicho.find("Declaraciones no procesadas:");
    ASSERT_NE(interrumpida, std::string::npos) << dicho;
    EXPECT_NE(devuelto, std::string::npos) << dicho;
    ASSERT_NE(quizas, std::string::npos) << dicho;
    ASSERT_NE(no, std::string::npos) << dicho;
    // The first processed, the second in the module's hands, the third not reached.
    EXPECT_GT(dicho.find("11111111H"), quizas);
    EXPECT_LT(dicho.find("22222222J"), no);
    EXPECT_GT(dicho.find("33333333P"), no);
    EXPECT_EQ(restos(programa), std::vector<std::string>{});
    EXPECT_EQ(restos(tmp), std::vector<std::string>{});
    // Told once.
    ASSERT_NO_FATAL_FAILURE(arrancar(programa));
    EXPECT_EQ(platform::testing::readFile(dir / "arranque.txt").find("se interrumpió"), std::string::npos);
}

// Two workstations on one shared folder, reached through two mount points so that no lock on the
// folder itself could tell one from the other: a start on one leaves the other's live restore (its
// work folder and unpacked archive) whole, and the restore then completes.
TEST_F(RestosMatadosTest, AStartOnOneWorkstationLeavesAnothersLiveRestoreWhole) {
    if (::geteuid() != 0) GTEST_SKIP() << "a second mount point of the folder needs root";
    const std::string otra = dir / "OtraMontura";
    fs::create_directories(otra);
    ASSERT_EQ(std::system(("mount --bind '" + programa + "' '" + otra + "'").c_str()), 0);
    struct Desmontar {
        std::string ruta;
        ~Desmontar() { [[maybe_unused]] int r = std::system(("umount '" + ruta + "'").c_str()); }
    } desmontar{otra};
    const std::string archivo = dir / "Copias/Copia Seguridad 130 2012.OLM";
    fs::create_directories(dir / "Copias");
    backup::testing::sql(bd, "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'EN LA COPIA');");
    salvar(programa, archivo);
    backup::testing::sql(bd, "DELETE FROM PERSONAS;");
    // Workstation A restores through the first mount point and is stopped with the archive unpacked.
    const std::string aviso = dir / "aviso.txt";
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        for (const std::string& v : platform::testing::stopAtEnvironment("restore-unpacked", aviso)) {
            const size_t igual = v.find('=');
            ::setenv(v.substr(0, igual).c_str(), v.substr(igual + 1).c_str(), 1);
        }
        std::_Exit(restaurar(programa, archivo) ? 0 : 1);
    }
    const pid_t parado = platform::testing::waitForStopPoint(aviso, hijo);
    ASSERT_EQ(parado, hijo);
    std::vector<std::string> enCurso = restos(programa);
    ASSERT_EQ(enCurso.size(), 1u) << ::testing::PrintToString(enCurso);
    const std::string desempaquetado = programa + "/" + enCurso[0] + "/_TmpCs/ZEPRAW11.MDB";
    ASSERT_TRUE(fs::exists(desempaquetado));
    const std::string md5 = platform::testing::md5sum(desempaquetado);
    // Workstation B starts through the second.
    arrancar(otra);
    EXPECT_EQ(platform::testing::md5sum(desempaquetado), md5);
    ::kill(hijo, SIGCONT);
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PERSONAS WHERE NOMBRE = 'EN LA COPIA'"), 1);
    EXPECT_EQ(restos(programa), std::vector<std::string>{});
}

}  // namespace

namespace {

// A save killed while it packs the network installation's working database into its work folder
// in the shared folder: the next start of that user's main program there, from another
// workstation's program folder, removes that folder whole.
TEST_F(RestosMatadosTest, AKilledSaveInTheShareGoesWithTheNextStartOfItsUserOnAnyWorkstation) {
    const std::string red = dir / "Red", otro = dir / "OtroPuesto", archivo = dir / "Copias/Copia.OLM";
    fs::create_directories(red);
    fs::create_directories(dir / "Copias");
    for (const char* f : {"ZEPRAW11.MDB", "VAVUZI11.DID"}) fs::copy_file(programa + "/" + f, red + "/" + f);
    llenar(red + "/ZEPRAW11.MDB", false, 20000);
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        platform::setInstallation(platform::Installation::Network, red);
        morirEn("archivo-copia-a-medias");
        salvar(red, archivo);
        std::_Exit(0);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL);
    const std::vector<std::string> dejados = restos(red);
    ASSERT_EQ(dejados.size(), 1u) << ::testing::PrintToString(dejados);
    EXPECT_FALSE(fs::is_empty(red + "/" + dejados[0]));
    // Another workstation of the same user: its own program folder, the same shared folder.
    fs::create_directories(otro);
    for (const char* f : {"ZEPRAR11.MDB", "ZEPRAW11VB.mdb", "QSV", "ZEPRA_2011"})
        fs::copy_file(programa + "/" + f, otro + "/" + f);
    platform::testing::writeFile(otro + "/ZEPRA_2011.ini",
                                 "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=RED\r\nCarpetaRed=" + red + "\r\n");
    const std::string aviso = dir / "aviso.txt", error = dir / "arranque.txt";
    std::vector<std::string> variables = platform::testing::stopAtEnvironment("ventana-principal", aviso);
    variables.push_back("ZEPRA_DESATENDIDO=1");
    const pid_t puesto = startup::testing::lanzarPrograma(otro, variables, error);
    ASSERT_GT(puesto, 0);
    ASSERT_EQ(platform::testing::waitForStopPoint(aviso, puesto), puesto) << platform::testing::readFile(error);
    EXPECT_EQ(restos(red), std::vector<std::string>{});
    ::kill(puesto, SIGCONT);
    EXPECT_TRUE(startup::testing::terminarPrograma(puesto));
    EXPECT_TRUE(platform::testing::soundForAnyReader(red + "/ZEPRAW11.MDB"));
}

}  // namespace
