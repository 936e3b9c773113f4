// Workstations of a network installation on one shared folder, each reaching it through a mount
// of its own. Through a bindfs or an sshfs mount (FUSE, which passes no locks on, as a share
// mounted without locking) a start is refused at once by the mount, without watching anyone's
// marker, with the mount and what to do, in the user's language, and nothing in the shared
// folder changes; through two bind mounts (which carry the locks) both start.
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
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
        if (!sshd.empty() && fs::exists(sshd)) [[maybe_unused]]
            int r = std::system(("kill $(cat '" + sshd + "')").c_str());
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
    bool montar(const std::string& p_strOrden, const std::string& p_strMontura, const std::string& p_strOrigen = {}) {
        fs::create_directories(p_strMontura);
        const std::string origen = p_strOrigen.empty() ? compartida : p_strOrigen;
        if (std::system((p_strOrden + " '" + origen + "' '" + p_strMontura + "' 2>/dev/null").c_str()) != 0)
            return false;
        montadas.push_back(p_strMontura);
        return true;
    }
    // An sshd of the test's own on a loopback port, with keys made for it: the command that
    // mounts a folder of this machine ("root@127.0.0.1:folder") through it by sshfs, or why it
    // cannot be had.
    std::string servidorSsh(std::string& p_strPorque) {
        if (std::system("command -v sshfs >/dev/null 2>&1") != 0) return p_strPorque = "sshfs is not installed", "";
        if (::access("/usr/sbin/sshd", X_OK) != 0) return p_strPorque = "sshd is not installed", "";
        if (::access("/dev/fuse", R_OK | W_OK) != 0) return p_strPorque = "no /dev/fuse for a FUSE mount", "";
        const std::string ssh = dir / "ssh";
        fs::create_directories(ssh);
        fs::create_directories("/run/sshd");
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof a;
        if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &largo) != 0)
            return p_strPorque = "no loopback port for sshd", "";
        const std::string puerto = std::to_string(ntohs(a.sin_port));
        ::close(s);
        platform::testing::writeFile(ssh + "/sshd_config", "Port " + puerto + "\nListenAddress 127.0.0.1\nHostKey " +
                                                               ssh + "/host\nAuthorizedKeysFile " + ssh +
                                                               "/cliente.pub\nPidFile " + ssh +
                                                               "/sshd.pid\nStrictModes no\nUsePAM no\n"
                                                               "PasswordAuthentication no\nPermitRootLogin "
                                                               "prohibit-password\nSubsystem sftp internal-sftp\n");
        const std::string orden = "ssh-keygen -q -t ed25519 -N '' -f '" + ssh +
                                  "/host' && ssh-keygen -q -t ed25519 -N '' -f '" + ssh +
                                  "/cliente' && /usr/sbin/sshd -f '" + ssh + "/sshd_config' 2>'" + ssh + "/sshd.log'";
        if (std::system(("(" + orden + ") </dev/null >/dev/null").c_str()) != 0)
            return p_strPorque = "sshd cannot start here: " + platform::testing::readFile(ssh + "/sshd.log"), "";
        sshd = ssh + "/sshd.pid";
        return "sshfs -p " + puerto + " -o IdentityFile=" + ssh +
               "/cliente,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes";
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
    std::string sshd;  // its process number's file, once started
    std::vector<pid_t> parados;
};

// Workstation A runs on the shared folder itself; B reaches it through a FUSE mount and is refused
// by the mount before anything else: its start never comes to watch A's marker (a stop there
// would leave it stopped), whatever A's marker does.
TEST_F(MonturasCompartidaTest, AFuseMountIsRefusedAtOnce) {
    if (::access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "no /dev/fuse for a FUSE mount";
    struct Montura {
        const char* tipo;
        std::string orden, origen, porque;
    } monturas[] = {{"fuse.bindfs", "bindfs", compartida, ""}, {"fuse.sshfs", "", "root@127.0.0.1:" + compartida, ""}};
    if (std::system("command -v bindfs >/dev/null 2>&1") != 0) monturas[0].porque = "bindfs is not installed";
    monturas[1].orden = servidorSsh(monturas[1].porque);
    const pid_t a = arrancarHasta(puesto("A", compartida, "C"), "ventana-principal", dir / "a.txt");
    ASSERT_GT(a, 0) << platform::testing::readFile(dir / "a.txt");
    const auto antes = estado(compartida);
    ASSERT_TRUE(antes.count("_Usuarios/Usuario_0001.TXT"));
    int probadas = 0;
    for (Montura& m : monturas) {
        SCOPED_TRACE(m.tipo);
        const std::string punto = dir / (std::string("m-") + m.tipo);
        if (m.porque.empty() && !montar(m.orden, punto, m.origen))
            m.porque = std::string(m.tipo) + " cannot mount here";
        if (!m.porque.empty()) {
            std::cout << "[ SKIPPED  ] " << m.tipo << ": " << m.porque << std::endl;
            continue;
        }
        ++probadas;
        struct Caso {
            const char* idioma;
            const char* dice;
        } casos[] = {{"C", "que no lleva los bloqueos de un puesto a los demás puestos"},
                     {"E", "ez ditu postu baten blokeoak beste postuetara eramaten"}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.idioma);
            const std::string error = dir / "b.txt";
            EXPECT_EQ(arrancarHasta(puesto("B", punto, c.idioma), "red-marcador-vigilado,ventana-principal", error), 0);
            const std::string texto = platform::testing::readFile(error);
            EXPECT_NE(texto.find("No se pudo iniciar correctamente"), std::string::npos) << texto;
            // The type as the table gives it: "fuse.bindfs", or "fuse" where bindfs names no subtype.
            for (const std::string& dicho :
                 {std::string(c.dice), "'" + punto + "'", std::string("'fuse"), std::string("mount -t nfs4")})
                EXPECT_NE(texto.find(dicho), std::string::npos) << dicho << "\n" << texto;
            EXPECT_EQ(estado(compartida), antes);
        }
    }
    continuarYTerminar(a);
    EXPECT_TRUE(platform::testing::databasesUnderSoundForAnyReader(compartida));
    if (probadas == 0) GTEST_SKIP() << "neither bindfs nor sshfs could mount the shared folder here";
}

// A is stopped at its automatic backup, which comes after its marker is taken; B starts meanwhile.
TEST_F(MonturasCompartidaTest, TwoBindMountsCarryTheLocksAndBothStart) {
    const std::string m1 = dir / "m1", m2 = dir / "m2";
    if (!montar("mount --bind", m1) || !montar("mount --bind", m2)) GTEST_SKIP() << "mount --bind fails here";
    const pid_t a = arrancarHasta(puesto("A", m1, "C"), "copia-automatica", dir / "a.txt");
    ASSERT_GT(a, 0) << platform::testing::readFile(dir / "a.txt");
    EXPECT_TRUE(fs::exists(compartida + "/_Usuarios/Usuario_0001.TXT"));
    const pid_t b = arrancarHasta(puesto("B", m2, "C"), "ventana-principal", dir / "b.txt");
    EXPECT_GT(b, 0) << platform::testing::readFile(dir / "b.txt");
    EXPECT_TRUE(fs::exists(compartida + "/_Usuarios/Usuario_0001.TXT"));
    EXPECT_TRUE(fs::exists(compartida + "/_Usuarios/Usuario_0002.TXT"));
    if (b > 0) continuarYTerminar(b);
    continuarYTerminar(a);
    EXPECT_TRUE(platform::testing::databasesUnderSoundForAnyReader(compartida));
}

}  // namespace
