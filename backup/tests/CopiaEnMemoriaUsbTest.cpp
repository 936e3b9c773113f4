// Backups on the USB sticks users keep them on: vfat, exFAT and NTFS images mounted through FUSE.
// A backup to each and a restore from each, read back by an independent explode and the sqlite3
// tool; then a stick that is full, read-only, or pulled out (its FUSE daemon killed while the save
// or the restore is stopped at a moment of its work): the older archive and the working database
// stay as they were, and the boxes name the file and the cause as it happened, in Spanish and in
// Basque, with the system's own text only after that cause.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backup/clsGestorCopiaSeguridad.h"
#include "backup/tests/AyudasCopia.h"
#include "platform/Database.h"
#include "platform/FailureCause.h"
#include "platform/MessageBox.h"
#include "platform/tests/FuseStick.h"
#include "platform/tests/IndependentDcl.h"
#include "platform/tests/StopPointWait.h"
#include "platform/tests/TestDir.h"
#include "runtime/Strings.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::FuseStick;
using platform::testing::StickKind;
using platform::testing::TestDir;

// The causes as the catalogue gives them, in both languages.
struct Causa {
    const char* es;
    const char* eu;
};
constexpr Causa kSinEspacio{"No queda espacio libre en el disco", "Ez dago leku librerik diskoan"};
constexpr Causa kSoloLectura{"El disco o la carpeta solo se pueden leer", "Diskoa edo karpeta irakurtzeko soilik da"};
constexpr Causa kDesconectado{"El disco o la carpeta ya no está conectado",
                              "Diskoa edo karpeta ez dago jada konektatuta"};

// A box that shows the system's own text of a failure shows it only in brackets after the
// catalogue's cause in the session's language; no box calls a stick a damaged backup.
void sinTextoDelSistemaSolo(const std::vector<std::string>& cajas, const std::string& idioma) {
    platform::setCauseLanguage(idioma);
    for (const std::string& caja : cajas) {
        for (int e = 1; e < 134; ++e) {
            const std::string sistema = std::strerror(e);
            if (sistema.rfind("Unknown error", 0) == 0 || caja.find(sistema) == std::string::npos) continue;
            EXPECT_NE(caja.find(platform::causeOfErrno(e) + " (" + sistema + ")"), std::string::npos)
                << "the system's text without its cause before it: " << caja;
        }
        EXPECT_EQ(caja.find("copia de seguridad válida"), std::string::npos) << caja;
        EXPECT_EQ(caja.find("kopia baliozkoa"), std::string::npos) << caja;
        EXPECT_EQ(caja.find("carpeta de red"), std::string::npos) << caja;
        EXPECT_EQ(caja.find("Sare-karpeta"), std::string::npos) << caja;
    }
}

// Whether one of the boxes names the file and the cause, in the language.
bool nombra(const std::vector<std::string>& cajas, const std::string& fichero, const std::string& causa) {
    for (const std::string& caja : cajas)
        if (caja.find(fichero) != std::string::npos && caja.find(causa) != std::string::npos) return true;
    return false;
}

class CopiaEnMemoriaUsbTest : public ::testing::TestWithParam<StickKind> {
protected:
    void SetUp() override {
        fs::create_directories(dir / "Temp");
        fs::create_directories(trabajo);
        fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", bd);
        backup::testing::sql(bd, "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ANTES');");
        stick = std::make_unique<FuseStick>(GetParam(), dir.path(), 16);
        if (!stick->skipReason().empty()) GTEST_SKIP() << stick->skipReason();
        copia = *stick / "Copia Seguridad 130 2012.OLM";
    }
    void TearDown() override {
        stick.reset();
        platform::setCauseLanguage("C");
    }

    std::unique_ptr<backup::clsGestorCopiaSeguridad> gestor(const std::string& idioma) {
        platform::setCauseLanguage(idioma);
        auto g = backup::testing::gestorConArchivo(trabajo, copia);
        g->strIdioma(idioma);
        return g;
    }
    // Saves the working database onto the stick (an archive there is replaced); the boxes shown.
    bool salvar(const std::string& idioma, std::vector<std::string>& cajas) {
        auto g = gestor(idioma);
        g->booAgregarFichero("", "ZEPRAW11.MDB");
        platform::ScopedMessageRecorder rec;
        rec->script = {platform::Answer::Yes};
        bool cancelado = false;
        const bool ok = g->booSalvar(elegido, cancelado) && !cancelado;
        for (const auto& b : rec.boxes()) cajas.push_back(b.title + ": " + b.text);
        return ok;
    }
    bool restaurar(const std::string& idioma, std::vector<std::string>& cajas) {
        auto g = gestor(idioma);
        platform::ScopedMessageRecorder rec;
        bool cancelado = false;
        const bool ok = g->booRestaurar(cancelado, true) && !cancelado;
        for (const auto& b : rec.boxes()) cajas.push_back(b.title + ": " + b.text);
        return ok;
    }
    std::string nombre() const {
        return vb::CStr(platform::Database::open(bd)->scalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = '11111111H'"));
    }
    void cambiar() { backup::testing::sql(bd, "UPDATE PERSONAS SET NOMBRE = 'DESPUES';"); }

    // Runs the save or the restore in a child that stops at the moment; the stick is pulled
    // there, and the child goes on. The boxes it showed.
    std::vector<std::string> tirarDelStickEn(const std::string& momento, const std::string& idioma, bool salvando) {
        const std::string aviso = dir / "parada", cajasHijo = dir / "cajas";
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            for (const std::string& v : platform::testing::stopAtEnvironment(momento, aviso))
                ::putenv(::strdup(v.c_str()));
            std::vector<std::string> cajas;
            if (salvando)
                salvar(idioma, cajas);
            else
                restaurar(idioma, cajas);
            std::ofstream out(cajasHijo);
            for (const std::string& c : cajas) out << vb::Replace(c, "\n", " ") << "\n";
            out.close();
            ::_exit(0);
        }
        const pid_t parado = platform::testing::waitForStopPoint(aviso, hijo);
        EXPECT_EQ(parado, hijo) << "the child did not reach " << momento;
        stick->pull();
        ::kill(hijo, SIGCONT);
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
        std::vector<std::string> cajas;
        std::ifstream in(cajasHijo);
        for (std::string l; std::getline(in, l);) cajas.push_back(l);
        fs::remove(aviso);
        return cajas;
    }

    TestDir dir;
    std::string trabajo = dir / "Trabajo";
    std::string bd = trabajo + "/ZEPRAW11.MDB";
    std::unique_ptr<FuseStick> stick;
    std::string copia;
    // The archive's path as the last save gave it back: the failure's box names it.
    std::string elegido;
};

TEST_P(CopiaEnMemoriaUsbTest, SavesToAndRestoresFromTheStick) {
    ASSERT_TRUE(platform::testing::IndependentDcl::get().loaded()) << "libstorm (libstorm-dev) is needed";
    std::vector<std::string> cajas;
    ASSERT_TRUE(salvar("C", cajas)) << ::testing::PrintToString(cajas);
    EXPECT_TRUE(cajas.empty()) << ::testing::PrintToString(cajas);
    // Read back through the stick by an explode no one here wrote: the block is the database.
    const std::string archivo = TestDir::read(copia);
    ASSERT_GT(archivo.size(), 185u);
    EXPECT_EQ(archivo.substr(0, 10), "185       ");
    const std::vector<uint8_t> bloque(archivo.begin() + 185, archivo.end());
    std::vector<uint8_t> fuera;
    ASSERT_TRUE(platform::testing::IndependentDcl::get().explode(bloque, fuera));
    EXPECT_EQ(std::string(fuera.begin(), fuera.end()), TestDir::read(bd));

    cambiar();
    ASSERT_TRUE(restaurar("C", cajas)) << ::testing::PrintToString(cajas);
    EXPECT_TRUE(cajas.empty()) << ::testing::PrintToString(cajas);
    EXPECT_EQ(nombre(), "ANTES");
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(bd), "ok");
    // The stick itself holds the archive alone: nothing the writing left beside it.
    std::vector<std::string> entradas;
    for (const auto& e : fs::directory_iterator(stick->path())) entradas.push_back(e.path().filename());
    EXPECT_EQ(entradas, std::vector<std::string>{fs::path(copia).filename()});
}

TEST_P(CopiaEnMemoriaUsbTest, AFullOrReadOnlyStickKeepsTheOlderArchiveAndSaysWhy) {
    std::vector<std::string> cajas;
    ASSERT_TRUE(salvar("C", cajas)) << ::testing::PrintToString(cajas);
    const std::string antes = platform::testing::md5sum(copia);
    ASSERT_EQ(antes.size(), 32u);
    // A database larger than what is left once the stick is filled.
    backup::testing::sql(bd,
                         "CREATE TABLE RELLENO (T TEXT);"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                         "INSERT INTO RELLENO SELECT hex(randomblob(200)) FROM n;");
    const std::string bdAntes = platform::testing::md5sum(bd);
    stick->fill();
    struct Caso {
        const char* nombre;
        bool soloLectura;
        Causa causa;
    } casos[] = {{"full", false, kSinEspacio}, {"read-only", true, kSoloLectura}};
    for (const Caso& c : casos) {
        if (c.soloLectura) { ASSERT_TRUE(stick->plugIn(true)) << stick->skipReason(); }
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(std::string(c.nombre) + " " + idioma);
            cajas.clear();
            EXPECT_FALSE(salvar(idioma, cajas));
            EXPECT_EQ(elegido, copia);
            EXPECT_TRUE(nombra(cajas, copia, idioma == std::string("C") ? c.causa.es : c.causa.eu))
                << ::testing::PrintToString(cajas);
            sinTextoDelSistemaSolo(cajas, idioma);
            EXPECT_EQ(platform::testing::md5sum(copia), antes);
            EXPECT_EQ(platform::testing::md5sum(bd), bdAntes);
        }
    }
}

TEST_P(CopiaEnMemoriaUsbTest, AStickPulledDuringASaveOrARestoreIsToldAsSuch) {
    std::vector<std::string> cajas;
    ASSERT_TRUE(salvar("C", cajas)) << ::testing::PrintToString(cajas);
    const std::string antes = platform::testing::md5sum(copia);
    ASSERT_EQ(antes.size(), 32u);
    cambiar();
    const std::string bdAntes = platform::testing::md5sum(bd);
    struct Caso {
        const char* momento;
        const char* idioma;
        bool salvando;
    } casos[] = {
        {"archivo-copia-a-medias", "C", true},      {"archivo-copia-a-medias", "E", true},
        {"archivo-copia-sin-comprobar", "C", true},  // written whole, before it is read back
        {"restore-reading-archive", "C", false},    {"restore-reading-archive", "E", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.momento) + " " + c.idioma);
        cajas = tirarDelStickEn(c.momento, c.idioma, c.salvando);
        EXPECT_TRUE(nombra(cajas, copia, c.idioma == std::string("C") ? kDesconectado.es : kDesconectado.eu))
            << ::testing::PrintToString(cajas);
        sinTextoDelSistemaSolo(cajas, c.idioma);
        // Plugged in again: the older archive as it was, and the working database untouched.
        ASSERT_TRUE(stick->plugIn()) << stick->skipReason();
        EXPECT_EQ(platform::testing::md5sum(copia), antes);
        EXPECT_EQ(platform::testing::md5sum(bd), bdAntes);
        EXPECT_EQ(nombre(), "DESPUES");
    }
}

INSTANTIATE_TEST_SUITE_P(Sticks, CopiaEnMemoriaUsbTest,
                         ::testing::Values(StickKind::Vfat, StickKind::Exfat, StickKind::Ntfs),
                         [](const ::testing::TestParamInfo<StickKind>& i) {
                             return std::string(platform::testing::stickName(i.param));
                         });

}  // namespace
