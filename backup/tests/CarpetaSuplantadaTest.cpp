// A restore in a shared folder that is not sticky, whose work folder a colleague renames and
// replaces by a link (to a folder whose "_TmpCs" links to the victim's private folder) at each
// moment the restore stops at: nothing outside is reached, and the restore completes in its own
// folder, carrying an older design through the converter or renaming the unpacked file in.
#include <filesystem>
#include <map>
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
        ASSERT_TRUE(salvar(copia));
        fs::remove(bd);
        fs::copy_file(kPlantilla, bd);
        backup::testing::sql(bd, "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ANTES');");
    }
    // The working database saved into that archive (overwritten when there).
    bool salvar(const std::string& p_strArchivo) {
        auto g = backup::testing::gestorConArchivo(trabajo, p_strArchivo);
        g->booAgregarFichero("", "ZEPRAW11.MDB");
        platform::ScopedMessageRecorder rec;
        rec->script = {platform::Answer::Yes};
        std::string elegido;
        bool cancelado = false;
        return g->booSalvar(elegido, cancelado) && !cancelado;
    }
    bool restaurar() {
        auto g = backup::testing::gestorConArchivo(trabajo, copia);
        bool cancelado = false;
        return g->booRestaurar(cancelado, true) && !cancelado;
    }

    // As two users of one office group (the victim's and a colleague's, both of its group): the
    // victim's private folder 0700 with its files 0600, its temporary folder, a notes folder both
    // may write. Once.
    bool oficina(const platform::testing::UsuariosDeOficina& u) {
        for (const char* f : {"Notas", "TempVictima", "Ajena"}) fs::create_directories(dir / f);
        bool ok = u.darA(dir.path(), 0, 0755) && u.darA(dir / "Notas", 0, 0777) &&
                  u.darA(dir / "TempVictima", u.uidVictima, 0700) && u.darA(dir / "Privada", u.uidVictima, 0700);
        for (const auto& e : fs::directory_iterator(dir / "Privada")) ok = ok && u.darA(e.path(), u.uidVictima, 0600);
        return ok;
    }
    // Before each run: the share of mode 2770 with its files 0660 (the victim's), the victim's
    // archives 0700 and 0600, the colleague's own folder.
    bool repartir(const platform::testing::UsuariosDeOficina& u) {
        fs::remove_all(dir / "Ajena");
        fs::create_directories(dir / "Ajena");
        bool ok = u.darA(dir / "Ajena", u.uidColega, 0755) && u.darA(trabajo, u.uidVictima, 02770);
        for (const auto& e : fs::recursive_directory_iterator(trabajo))
            if (!e.is_symlink()) ok = ok && u.darA(e.path(), u.uidVictima, e.is_directory() ? 02770 : 0660);
        return ok && u.darA(dir / "Copias", u.uidVictima, 0700) &&
               (!fs::exists(copia) || u.darA(copia, u.uidVictima, 0600));
    }
    void comoVictima(const platform::testing::UsuariosDeOficina& u) const {
        u.ser(u.uidVictima);
        ::setenv("TMPDIR", (dir / "TempVictima").c_str(), 1);
    }

    // The names of the working database's persons, as the sqlite3 tool reads them.
    std::string nombres() const {
        return platform::testing::capture("sqlite3 -readonly '" + bd +
                                          "' \"SELECT NOMBRE FROM PERSONAS ORDER BY NOMBRE\"");
    }
    // A save whose database's name was swapped completed, the private folder as it was; the
    // archive, restored over the office's database put back and emptied, gives back its OFICINA.
    void comprobarSalvada(const platform::testing::RunSuplantada& r,
                          const std::map<std::string, std::string>& privada) {
        EXPECT_TRUE(r.alcanzada);
        EXPECT_TRUE(r.correcta) << r.mensajes;
        EXPECT_EQ(platform::testing::huellaDe(dir / "Privada"), privada);
        fs::remove(bd);
        fs::rename(trabajo + "/robada-0", bd);
        backup::testing::sql(bd, "DELETE FROM PERSONAS;");
        ASSERT_TRUE(restaurar());
        EXPECT_EQ(platform::testing::sqliteIntegrityCheck(bd), "ok");
        EXPECT_EQ(nombres(), "OFICINA\n");
    }

    // The swap was made, the private folder is as it was, and the restore completed: the working
    // database sound and holding the archive's row, the work folders gone whole under the names
    // the colleague gave them.
    void comprobar(const platform::testing::RunSuplantada& r, const std::map<std::string, std::string>& privada) {
        EXPECT_TRUE(r.alcanzada);
        EXPECT_FALSE(r.robadas.empty());
        EXPECT_TRUE(r.correcta) << r.mensajes;
        EXPECT_EQ(platform::testing::huellaDe(dir / "Privada"), privada);
        EXPECT_EQ(platform::testing::sqliteIntegrityCheck(bd), "ok");
        EXPECT_EQ(platform::testing::capture("sqlite3 -readonly '" + bd + "' \"SELECT NOMBRE FROM PERSONAS\""),
                  "COPIA\n");
        for (const std::string& robada : r.robadas) EXPECT_FALSE(fs::exists(robada)) << robada;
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
        comprobar(r, privada);
    }
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(dir / "Privada/ZEPRAW11.MDB"), "ok");
}

// The working database's name (or the archive's) swapped by a second process for a link to the
// victim's private 0600 files at each moment of a save and a restore: the private files stay as
// they were, and the operation is done with the office's files or fails naming the cause.
TEST_F(CarpetaSuplantadaTest, ASwappedDatabaseOrArchiveNameNeverReachesAPrivateFile) {
    namespace t = platform::testing;
    const std::string privado = dir / "Privada/ZEPRAW11.MDB", archivoPrivado = dir / "Privada/privada.OLM";
    fs::remove(bd);
    fs::copy_file(privado, bd);
    ASSERT_TRUE(salvar(archivoPrivado));
    for (const auto& e : fs::directory_iterator(dir / "Privada"))
        fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write);
    const auto privada = t::huellaDe(dir / "Privada");
    // The save: its work folder made, the archive half written, the archive written and not yet read
    // back (the read-back compares with the database the save packed). The archive then restored as
    // it is must give back the office's database.
    for (const char* momento : {"save-work-folder-made", "archivo-copia-a-medias", "archivo-copia-sin-comprobar"}) {
        SCOPED_TRACE(std::string("save, ") + momento);
        preparar(false);
        backup::testing::sql(
            bd, "DELETE FROM PERSONAS; INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'OFICINA');");
        fs::remove(copia);
        fs::remove(trabajo + "/robada-0");
        const auto r = t::suplantarConEn(
            momento, dir.path(), [&] { return salvar(copia); }, [&] { return t::suplantarNombre(bd, privado); });
        comprobarSalvada(r, privada);
    }
    // The restore: the working database's name swapped before it is kept in "_bak", after it, and
    // while the converter copies it; the archive's name swapped between its headers and its blocks.
    struct Caso {
        bool disenoAnterior;
        const char* momento;
        bool archivo;
    };
    for (const Caso& c : std::vector<Caso>{{false, "restore-unpacked", false},
                                           {false, "restore-kept-in-bak", false},
                                           {true, "restore-kept-in-bak", false},
                                           {true, "conversion-copy-made", false},
                                           {false, "restore-reading-archive", true},
                                           {false, "restore-headers-read", true},
                                           {true, "restore-headers-read", true}}) {
        SCOPED_TRACE(std::string(c.disenoAnterior ? "restore, older design, " : "restore, same design, ") + c.momento);
        preparar(c.disenoAnterior);
        fs::remove(trabajo + "/robada-0");
        fs::remove(dir / "Copias/robada-0");
        // The archives' folder as a shared one, which the colleague may write.
        fs::permissions(dir / "Copias", fs::perms::all);
        const auto r = t::suplantarConEn(
            c.momento, dir.path(), [&] { return restaurar(); },
            [&] { return c.archivo ? t::suplantarNombre(copia, archivoPrivado) : t::suplantarNombre(bd, privado); });
        EXPECT_TRUE(r.alcanzada);
        EXPECT_EQ(t::huellaDe(dir / "Privada"), privada);
        if (c.archivo && std::string(c.momento) == "restore-headers-read") {
            // The archive was open before its name was swapped: the office's copy comes in.
            EXPECT_TRUE(r.correcta) << r.mensajes;
            EXPECT_EQ(nombres(), "COPIA\n");
        } else if (c.archivo) {
            // Swapped before it is opened, in a folder others may write: the link is refused.
            EXPECT_FALSE(r.correcta);
            EXPECT_NE(r.mensajes.find(copia), std::string::npos) << r.mensajes;
            EXPECT_EQ(nombres(), "ANTES\n");
        } else if (r.correcta) {
            ASSERT_FALSE(fs::is_symlink(bd));
            EXPECT_EQ(nombres(), "COPIA\n");
        } else {
            EXPECT_NE(r.mensajes.find(bd), std::string::npos) << r.mensajes;
        }
        if (!fs::is_symlink(bd)) { EXPECT_EQ(t::sqliteIntegrityCheck(bd), "ok"); }
    }
    EXPECT_EQ(t::sqliteIntegrityCheck(privado), "ok");
}

// The same as two Unix users of one office group on a share of mode 2770, as the README asks:
// the colleague may rename the victim's work folder there, but not look inside it.
TEST_F(CarpetaSuplantadaTest, AsTwoUsersOfOneGroupAColleaguesSwapReachesNothing) {
    platform::testing::UsuariosDeOficina u;
    if (!u.motivo.empty()) GTEST_SKIP() << u.motivo;
    ASSERT_TRUE(oficina(u));
    const auto privada = platform::testing::huellaDe(dir / "Privada");
    for (const bool disenoAnterior : {false, true})
        for (const char* momento : {"restore-unpacked", "restore-kept-in-bak", "conversion-copy-made"}) {
            if (!disenoAnterior && std::string(momento) == "conversion-copy-made") continue;
            SCOPED_TRACE(std::string(disenoAnterior ? "older design, " : "same design, ") + momento);
            preparar(disenoAnterior);
            ASSERT_TRUE(repartir(u));
            const auto r = platform::testing::suplantarEn(
                momento, trabajo, dir / "Ajena", dir / "Privada", dir / "Notas", [&] { return restaurar(); },
                [&] { comoVictima(u); }, [&] { u.ser(u.uidColega); });
            comprobar(r, privada);
        }
}

// The working database's name swapped for a link to the victim's private database by a colleague
// of the office group (a share of mode 2770) while the victim saves and restores: the private file
// never reaches the archive or the share.
TEST_F(CarpetaSuplantadaTest, AsTwoUsersOfOneGroupADatabaseNameSwapReachesNothing) {
    namespace t = platform::testing;
    t::UsuariosDeOficina u;
    if (!u.motivo.empty()) GTEST_SKIP() << u.motivo;
    ASSERT_TRUE(oficina(u));
    const std::string privado = dir / "Privada/ZEPRAW11.MDB";
    const auto privada = t::huellaDe(dir / "Privada");
    {
        SCOPED_TRACE("save");
        preparar(false);
        backup::testing::sql(
            bd, "DELETE FROM PERSONAS; INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'OFICINA');");
        fs::remove(copia);
        ASSERT_TRUE(repartir(u));
        const auto r = t::suplantarConEn(
            "save-work-folder-made", dir / "Notas", [&] { return salvar(copia); },
            [&] { return t::suplantarNombre(bd, privado); }, [&] { comoVictima(u); }, [&] { u.ser(u.uidColega); });
        comprobarSalvada(r, privada);
    }
    for (const char* momento : {"restore-unpacked", "restore-kept-in-bak"}) {
        SCOPED_TRACE(momento);
        preparar(false);
        fs::remove(trabajo + "/robada-0");
        ASSERT_TRUE(repartir(u));
        const auto r = t::suplantarConEn(
            momento, dir / "Notas", [&] { return restaurar(); }, [&] { return t::suplantarNombre(bd, privado); },
            [&] { comoVictima(u); }, [&] { u.ser(u.uidColega); });
        EXPECT_TRUE(r.alcanzada);
        EXPECT_EQ(t::huellaDe(dir / "Privada"), privada);
        if (r.correcta) {
            ASSERT_FALSE(fs::is_symlink(bd));
            EXPECT_EQ(nombres(), "COPIA\n");
            EXPECT_EQ(t::sqliteIntegrityCheck(bd), "ok");
        } else {
            EXPECT_NE(r.mensajes.find(bd), std::string::npos) << r.mensajes;
        }
    }
}

}  // namespace
