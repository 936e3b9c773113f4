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

    TestDir dir;
    std::string trabajo = dir / "Trabajo";
    std::string bd = trabajo + "/ZEPRAW11.MDB";
    std::string copia = dir / "Copias/Copia Seguridad 130 2012.OLM";
};

TEST_F(CorteCopiaTest, AKilledSaveLeavesTheOlderArchiveWhole) {
    ASSERT_TRUE(salvar());
    const std::string antes = platform::testing::md5sum(copia);
    backup::testing::sql(bd, "UPDATE PERSONAS SET NOMBRE = 'DESPUES';");
    // The process ends itself, as a kill -9 would end it, once the new archive's header is
    // written under its temporary name beside the older archive.
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        ::setenv("ZEPRA_PARADA", "archivo-copia-a-medias", 1);
        salvar();
        ::_exit(0);  // the archive was written without passing the moment
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << estado;
    // The new archive's bytes were there, beside the older one.
    bool aMedias = false;
    for (const auto& e : fs::directory_iterator(dir / "Copias"))
        aMedias = aMedias || (e.path() != copia && fs::file_size(e.path()) > 0);
    EXPECT_TRUE(aMedias);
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
