// A restore in a shared folder that is not sticky, whose work folder a colleague renames and
// replaces by a link (to a folder whose "_TmpCs" links to the victim's private folder) at each
// moment the restore stops at: nothing outside is reached, and the restore completes in its own
// folder, carrying an older design through the converter or renaming the unpacked file in.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backup/clsGestorCopiaSeguridad.h"
#include "backup/tests/AyudasCopia.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/Suplantacion.h"
#include "platform/tests/TestDir.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::TestDir;

class CarpetaSuplantadaTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(trabajo);
        fs::create_directories(dir / "Copias");
        fs::create_directories(dir / "Ajena");
        fs::create_directories(dir / "Privada");
        fs::copy_file(kPlantilla, dir / "Privada/ZEPRAW11.MDB");
        backup::testing::sql(dir / "Privada/ZEPRAW11.MDB",
                             "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('99999999R', 'PRIVADO');");
        dir.put("Privada/notas.txt", "privado");
    }
    // The archive of a working database holding the row COPIA (of an older design when asked),
    // and a working database of the installed design holding ANTES to restore it over.
    void preparar(bool p_booDisenoAnterior) {
        fs::remove(bd);
        fs::copy_file(kPlantilla, bd);
        backup::testing::sql(bd, "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'COPIA');");
        if (p_booDisenoAnterior)
            backup::testing::sql(bd,
                                 "DROP VIEW V_LISTA_DECLARANTES; ALTER TABLE PERSONAS DROP COLUMN TELEFONO;"
                                 "DELETE FROM T_VERSION WHERE NUMERO > 1;");
        auto g = backup::testing::gestorConArchivo(trabajo, copia);
        g->booAgregarFichero("", "ZEPRAW11.MDB");
        platform::ScopedMessageRecorder rec;
        rec->script = {platform::Answer::Yes};
        std::string elegido;
        bool cancelado = false;
        ASSERT_TRUE(g->booSalvar(elegido, cancelado) && !cancelado);
        fs::remove(bd);
        fs::copy_file(kPlantilla, bd);
        backup::testing::sql(bd, "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ANTES');");
    }
    bool restaurar() {
        auto g = backup::testing::gestorConArchivo(trabajo, copia);
        bool cancelado = false;
        return g->booRestaurar(cancelado, true) && !cancelado;
    }

    const std::string kPlantilla = std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb";
    TestDir dir;
    std::string trabajo = dir / "Trabajo";
    std::string bd = trabajo + "/ZEPRAW11.MDB";
    std::string copia = dir / "Copias/Copia Seguridad 130 2012.OLM";
};

TEST_F(CarpetaSuplantadaTest, ASwappedWorkFolderReachesNothingOutsideAtAnyMomentOfTheRestore) {
    struct Caso {
        bool disenoAnterior;
        const char* momento;
    };
    // The moments of a restore: the file unpacked, named and checked; the working database kept
    // in "_bak"; the converter's copy made and each table carried; the replacement named.
    const std::vector<Caso> casos = {
        {false, "whole-file-named#1"},  {false, "restore-unpacked"},  {false, "restore-kept-in-bak"},
        {false, "whole-file-named#2"},  {true, "whole-file-named#1"}, {true, "restore-unpacked"},
        {true, "restore-kept-in-bak"},  {true, "whole-file-named#2"}, {true, "whole-file-named#3"},
        {true, "conversion-copy-made"}, {true, "carrying-table#1"},   {true, "carrying-table#3"},
    };
    const auto privada = platform::testing::huellaDe(dir / "Privada");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.disenoAnterior ? "older design, " : "same design, ") + c.momento);
        preparar(c.disenoAnterior);
        fs::remove_all(dir / "Ajena");
        const auto r = platform::testing::suplantarEn(c.momento, trabajo, dir / "Ajena", dir / "Privada", dir.path(),
                                                      [&] { return restaurar(); });
        EXPECT_TRUE(r.alcanzada);
        EXPECT_FALSE(r.robadas.empty());
        EXPECT_TRUE(r.correcta) << r.mensajes;
        EXPECT_EQ(platform::testing::huellaDe(dir / "Privada"), privada);
        EXPECT_EQ(platform::testing::sqliteIntegrityCheck(bd), "ok");
        EXPECT_EQ(platform::testing::capture("sqlite3 -readonly '" + bd + "' \"SELECT NOMBRE FROM PERSONAS\""),
                  "COPIA\n");
        // The work folders went whole under the names the colleague gave them.
        for (const std::string& robada : r.robadas) EXPECT_FALSE(fs::exists(robada)) << robada;
    }
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(dir / "Privada/ZEPRAW11.MDB"), "ok");
}

}  // namespace
