// A backup cut off by the end of its process while the new archive is being written over an
// older one of the same name: the older archive stays whole and still restores.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backup/clsGestorCopiaSeguridad.h"
#include "backup/tests/AyudasCopia.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::TestDir;

class CorteCopiaTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(trabajo);
        fs::create_directories(dir / "Copias");
        fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", bd);
        backup::testing::sql(bd, "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ANTES');");
    }
    std::unique_ptr<backup::clsGestorCopiaSeguridad> gestor() {
        return backup::testing::gestorConArchivo(trabajo, copia);
    }
    // Saves the working database over the archive (the question before replacing it: Yes).
    bool salvar() {
        auto g = gestor();
        g->booAgregarFichero("", "ZEPRAW11.MDB");
        platform::ScopedMessageRecorder rec;
        rec->script = {platform::Answer::Yes};
        std::string elegido;
        bool cancelado = false;
        return g->booSalvar(elegido, cancelado) && !cancelado;
    }
    // Ends this process (-9) at the moment the new archive, written whole, has its name beside
    // the older one, just before it takes the older one's place.
    static void morirAlEscribir() { ::setenv("ZEPRA_PARADA", "whole-file-named", 1); }

    TestDir dir;
    std::string trabajo = dir / "Trabajo";
    std::string bd = trabajo + "/ZEPRAW11.MDB";
    std::string copia = dir / "Copias/Copia Seguridad 130 2012.OLM";
};

TEST_F(CorteCopiaTest, AKilledSaveLeavesTheOlderArchiveWhole) {
    ASSERT_TRUE(salvar());
    const std::string antes = platform::testing::md5sum(copia);
    // A database of some megabytes, so that writing and proving its archive take a while.
    backup::testing::sql(bd,
                         "UPDATE PERSONAS SET NOMBRE = 'DESPUES';"
                         "CREATE TABLE RELLENO (T TEXT);"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                         "INSERT INTO RELLENO SELECT printf('%08d %s', i, hex(randomblob(60))) FROM n;");
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        morirAlEscribir();
        salvar();
        ::_exit(0);  // the save ended without reaching the moment
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    const bool cortada = WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
    ASSERT_TRUE(cortada);
    EXPECT_EQ(platform::testing::md5sum(copia), antes);

    // The older archive restores the older row.
    auto g = gestor();
    platform::ScopedMessageRecorder rec;
    bool cancelado = false;
    ASSERT_TRUE(g->booRestaurar(cancelado, true)) << ::testing::PrintToString(backup::testing::textos(rec));
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(vb::CStr(platform::Database::open(bd)->scalar("SELECT NOMBRE FROM PERSONAS")), "ANTES");
}

}  // namespace
