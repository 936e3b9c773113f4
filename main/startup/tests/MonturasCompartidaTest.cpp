// Two workstations of a network installation on one shared folder, each reaching it through a
// mount of its own. Through two bindfs mounts (which pass no locks between them, as a share
// mounted without locking) the second start is refused with the cause and what to do, in the
// user's language, and nothing in the shared folder changes; through two bind mounts (which
// carry the locks) both start.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main/startup/tests/ProgramaLanzado.h"
#include "platform/tests/StandardReader.h"
#include "platform/tests/StopPointWait.h"
#include "platform/tests/TestDir.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::TestDir;

// Every entry under a folder, with each file's contents' digest: what a start would change.
std::map<std::string, std::string> estado(const std::string& p_strCarpeta) {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(p_strCarpeta))
        r[e.path().lexically_relative(p_strCarpeta).string()] =
            e.is_regular_file() ? platform::testing::md5sum(e.path().string()) : "<folder>";
    return r;
}

class MonturasCompartidaTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "mounting the shared folder twice needs root";
        fs::create_directories(compartida);
        for (const char* f : {"ZEPRAW11.MDB", "VAVUZI11.DID"})
            fs::copy_file(std::string(ZEPRA_APP_DIR) + "/" + f, compartida + "/" + f);
        fs::create_directories(tmp);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        if (const char* h = std::getenv("HOME")) home = h;
        ::setenv("HOME", dir.path().c_str(), 1);
    }
    void TearDown() override {
        // A workstation a failed check left stopped.
        for (pid_t pid : parados)
            if (::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
        for (const std::string& m : montadas) [[maybe_unused]] int r = std::system(("umount '" + m + "'").c_str());
        if (!home.empty()) ::setenv("HOME", home.c_str(), 1);
    }

    // The workstation's own program folder, its network installation reaching the shared folder
    // through the mount point.
    std::string puesto(const std::string& p_strNombre, const std::string& p_strMontura, const char* p_strIdioma) {
        const std::string programa = dir / p_strNombre;
        fs::create_directories(programa);
        for (const char* f : {"ZEPRAR11.MDB", "ZEPRAW11VB.mdb", "QSV", "ZEPRA_2011"})
            fs::copy_file(std::string(ZEPRA_APP_DIR) + "/" + f, programa + "/" + f,
                          fs::copy_options::overwrite_existing);
        platform::testing::writeFile(programa + "/ZEPRA_2011.ini",
                                     "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=RED\r\nCarpetaRed=" +
                                         p_strMontura + "\r\n[Opciones]\r\nIdioma=" + p_strIdioma + "\r\n");
        return programa;
    }
    bool montar(const std::string& p_strOrden, const std::string& p_strMontura) {
        fs::create_directories(p_strMontura);
        if (std::system((p_strOrden + " '" + compartida + "' '" + p_strMontura + "' 2>/dev/null").c_str()) != 0)
            return false;
        montadas.push_back(p_strMontura);
        return true;
    }
    // Started unattended, stopped (SIGSTOP) at the moment: its process number; 0 when it ended
    // first.
    pid_t arrancarHasta(const std::string& p_strPrograma, const std::string& p_strMomento,
                        const std::string& p_strError) {
        const std::string aviso = p_strPrograma + ".aviso";
        std::vector<std::string> variables = platform::testing::stopAtEnvironment(p_strMomento, aviso);
        variables.push_back("ZEPRA_DESATENDIDO=1");
        const pid_t pid = startup::testing::lanzarPrograma(p_strPrograma, variables, p_strError);
        if (pid <= 0) return 0;
        if (platform::testing::waitForStopPoint(aviso, pid) != pid) return 0;  // ended (and reaped) first
        parados.push_back(pid);
        return pid;
    }
    void continuarYTerminar(pid_t pid) {
        ::kill(pid, SIGCONT);
        EXPECT_TRUE(startup::testing::terminarPrograma(pid));
        std::erase(parados, pid);
    }

    TestDir dir;
    std::string compartida = dir / "compartida", tmp = dir / "tmp", home;
    std::vector<std::string> montadas;
    std::vector<pid_t> parados;
};

TEST_F(MonturasCompartidaTest, TwoMountsWithoutLockForwardingRefuseTheSecondStart) {
    if (std::system("command -v bindfs >/dev/null 2>&1") != 0) GTEST_SKIP() << "bindfs is not installed";
    if (::access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "no /dev/fuse for a FUSE mount";
    const std::string m1 = dir / "m1", m2 = dir / "m2";
    if (!montar("bindfs", m1) || !montar("bindfs", m2)) GTEST_SKIP() << "bindfs cannot mount here";
    struct Caso {
        const char* idioma;
        const char* dice;
    } casos[] = {{"C", "no lleva los bloqueos de un puesto a los demás"},
                 {"E", "ez ditu postu baten blokeoak besteetara eramaten"}};
    // Workstation A runs through the first mount, its event loop refreshing its marker.
    const pid_t a = arrancarHasta(puesto("A", m1, "C"), "marcador-renovado", dir / "a.txt");
    ASSERT_GT(a, 0) << platform::testing::readFile(dir / "a.txt");
    const auto antes = estado(compartida);
    ASSERT_TRUE(antes.count("_Usuarios/Usuario_0001.TXT"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        const std::string error = dir / "b.txt";
        EXPECT_EQ(arrancarHasta(puesto("B", m2, c.idioma), "ventana-principal", error), 0);
        const std::string texto = platform::testing::readFile(error);
        EXPECT_NE(texto.find("No se pudo iniciar correctamente"), std::string::npos) << texto;
        EXPECT_NE(texto.find(c.dice), std::string::npos) << texto;
        EXPECT_NE(texto.find(m2), std::string::npos) << texto;
        EXPECT_NE(texto.find("Usuario_0001.TXT"), std::string::npos) << texto;
        EXPECT_NE(texto.find("nolock"), std::string::npos) << texto;
        EXPECT_EQ(estado(compartida), antes);
    }
    continuarYTerminar(a);
    EXPECT_TRUE(platform::testing::databasesUnderSoundForAnyReader(compartida));
}

TEST_F(MonturasCompartidaTest, TwoBindMountsCarryTheLocksAndBothStart) {
    const std::string m1 = dir / "m1", m2 = dir / "m2";
    if (!montar("mount --bind", m1) || !montar("mount --bind", m2)) GTEST_SKIP() << "mount --bind fails here";
    const pid_t a = arrancarHasta(puesto("A", m1, "C"), "marcador-renovado", dir / "a.txt");
    ASSERT_GT(a, 0) << platform::testing::readFile(dir / "a.txt");
    const pid_t b = arrancarHasta(puesto("B", m2, "C"), "ventana-principal", dir / "b.txt");
    EXPECT_GT(b, 0) << platform::testing::readFile(dir / "b.txt");
    EXPECT_TRUE(fs::exists(compartida + "/_Usuarios/Usuario_0001.TXT"));
    EXPECT_TRUE(fs::exists(compartida + "/_Usuarios/Usuario_0002.TXT"));
    if (b > 0) continuarYTerminar(b);
    continuarYTerminar(a);
    EXPECT_TRUE(platform::testing::databasesUnderSoundForAnyReader(compartida));
}

}  // namespace
