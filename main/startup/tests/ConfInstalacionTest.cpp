// The installation at start: the first-start answers written to the INI file, the network folder
// with its letter case, the rebuild of an older working database (refused while it is held
// open), and last year's persons and taxpayers brought in one transaction.
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backup/ConversorTrabajo.h"
#include "common/UTL_FINI.h"
#include "main/startup/ClsConfInstalacion.h"
#include "main/startup/ClsImportador.h"
#include "main/startup/DeclaracionesHuerfanas.h"
#include "main/startup/FicherosPrograma.h"
#include "main/startup/VentanasInstalacion.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/FailureCause.h"
#include "platform/MessageBox.h"
#include "platform/SharedFolder.h"
#include "platform/WorkFolder.h"
#include "platform/tests/AccessList.h"
#include "platform/tests/CajasMostradas.h"
#include "platform/tests/DiscoPequeno.h"
#include "platform/tests/StandardReader.h"
#include "platform/tests/Suplantacion.h"
#include "platform/tests/TestDir.h"
#include "runtime/Variant.h"

namespace {

namespace fs = std::filesystem;
using platform::ScopedMessageRecorder;
using platform::testing::TestDir;
using startup::ClsConfInstalacion;

class ConfInstalacionTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(programa);
        fs::create_directories(windows);
        for (const char* f : {"ZEPRAW11VB.mdb", "ZEPRAW11.MDB", "VAVUZI11.DID"})
            fs::copy_file(std::string(ZEPRA_APP_DIR) + "/" + f, programa + "/" + f);
        anterior = platform::App::instance().path();
        platform::App::instance().path(programa);
        setenv("ZEPRA_WINDOWS_DIR", windows.c_str(), 1);
        setenv("HOME", dir.path().c_str(), 1);
    }
    void TearDown() override {
        platform::App::instance().path(anterior);
        startup::instalarVentanasInstalacion({});
        unsetenv("ZEPRA_WINDOWS_DIR");
        platform::setInstallation(platform::Installation::Local);
    }
    // An instance configured as the start-up configures it.
    void configurar(ClsConfInstalacion& c) const {
        c.strBDVacia = "ZEPRAW11VB.mdb";
        c.clsConverBD = backup::objCrearConversorTrabajo();
        c.clsConverBD->fnAmpararFilas(startup::strAmpararFilasHuerfanas);
        c.AgregarArchivosRed(programa + "/ZEPRAW11.MDB", "BD_ESCRITURA");
        c.AgregarArchivosRed(programa + "/VAVUZI11.DID", "");
        c.StrFicheroINI = ini;
    }
    // The first start answers a network installation and chooses the first folder, then (once
    // that one is refused) the other; ventana counts the choices.
    static void elegirEnRed(int& ventana, const std::string& primera, const std::string& luego) {
        startup::instalarVentanasInstalacion({[] { return true; },
                                              [&ventana, primera, luego](std::string& ruta) {
                                                  ruta = ++ventana == 1 ? primera : luego;
                                                  return true;
                                              },
                                              nullptr});
    }
    std::string leer(const std::string& clave, const std::string& seccion = "Instalacion") const {
        return UTL_FINI::strLeerINI(ini, seccion, clave, "<none>");
    }
    // The working database replaced by the built one.
    void trabajoDelPrograma() const {
        fs::remove(trabajo);
        fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11.MDB", trabajo);
    }
    long filas(const std::string& bd, const std::string& sql) const {
        return vb::CLng(platform::Database::open(bd, false, true)->scalar(sql));
    }
    // A local installation whose working database is of the version before the template's and
    // holds the person ARANA, kept as it is in `copiaAnterior` too; the template's version.
    long trabajoAnterior() const {
        platform::testing::writeFile(ini, "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n");
        const long version = filas(programa + "/ZEPRAW11VB.mdb", "SELECT MAX(NUMERO) FROM T_VERSION");
        {
            auto db = platform::Database::open(trabajo);
            db->execute("DELETE FROM T_VERSION WHERE NUMERO = ?", {vb::Variant(static_cast<int32_t>(version))});
            db->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ARANA')");
        }
        fs::copy_file(trabajo, copiaAnterior);
        return version;
    }
    // Last year's installation, registered where the start-up looks for it, its database holding
    // the rows given; the folder it stands in.
    std::string anoAnterior(const std::string& datos) const {
        const std::string viejo = dir / "Anterior";
        fs::create_directories(viejo);
        fs::copy_file(programa + "/ZEPRAW11VB.mdb", viejo + "/ZEPRAW10.mdb");
        platform::Database::open(viejo + "/ZEPRAW10.mdb")->executeScript(datos);
        platform::testing::writeFile(windows + "/OLM.INI", "[PROGRAMAS DE AYUDA]\r\nKALC=" + viejo + "/ZEPRA_2010\r\n");
        platform::testing::writeFile(viejo + "/ZEPRA_2010.ini", "[Instalacion]\r\nTipoInstalacion=LOCAL\r\n");
        return viejo;
    }

    // The import of last year's taxpayers into this year's working database, as the start-up
    // makes it.
    static startup::ClsImportador importador(const std::string& p_strDestino) {
        startup::ClsImportador imp;
        imp.strBaseDestino = p_strDestino;
        imp.strNombreBaseDatosAnterior = "ZEPRAW10.mdb";
        return imp;
    }

    TestDir dir;
    std::string programa = dir / "Programa";
    std::string windows = dir / "Windows";
    std::string ini = programa + "/ZEPRA_2011.ini";
    std::string trabajo = programa + "/ZEPRAW11.MDB";
    std::string copiaAnterior = dir / "anterior.MDB";
    std::string anterior;
};

TEST_F(ConfInstalacionTest, LocalAnswerWritesLocalWithEmptyFolderAndAsksNothingLater) {
    ScopedMessageRecorder rec;
    int preguntas = 0;
    startup::instalarVentanasInstalacion({[&] { return ++preguntas, false; }, nullptr, nullptr});
    ClsConfInstalacion c;
    configurar(c);
    ASSERT_TRUE(c.booCompletarInstalacion());
    EXPECT_EQ(leer("TipoInstalacion"), "LOCAL");
    EXPECT_EQ(leer("CarpetaRed"), "");
    EXPECT_EQ(c.strCarpetaTrabajo(), programa);
    EXPECT_TRUE(c.booPrimerPuesto());
    EXPECT_TRUE(rec.boxes().empty());
    platform::testing::writeFile(ini, "[Instalacion]\r\nPrimeraVez=n\r\nTipoInstalacion=LOCAL\r\n");
    ClsConfInstalacion luego;
    configurar(luego);
    ASSERT_TRUE(luego.booCompletarInstalacion());
    EXPECT_EQ(preguntas, 1);
}

TEST_F(ConfInstalacionTest, NetworkFolderRefusesPartialFolderCopiesFilesAndKeepsItsCase) {
    ScopedMessageRecorder rec;
    const std::string parcial = dir / "Parcial", red = dir / "Red/Datos";
    fs::create_directories(parcial);
    fs::create_directories(red);
    fs::copy_file(programa + "/VAVUZI11.DID", parcial + "/VAVUZI11.DID");
    int ventana = 0;
    elegirEnRed(ventana, parcial, red);
    ClsConfInstalacion c;
    configurar(c);
    ASSERT_TRUE(c.booCompletarInstalacion());
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "La ruta indicada: " + parcial + " no es válida.");
    EXPECT_EQ(leer("TipoInstalacion"), "RED");
    EXPECT_EQ(leer("CarpetaRed"), red);
    EXPECT_EQ(c.strCarpetaTrabajo(), red);
    // The databases put there are the office's to read and write.
    for (const char* bd : {"/ZEPRAW11.MDB", "/VAVUZI11.DID"}) {
        struct stat st {};
        ASSERT_EQ(::stat((red + bd).c_str(), &st), 0) << bd;
        EXPECT_EQ(st.st_mode & 0777, 0660u) << bd;
    }
    EXPECT_TRUE(c.booPrimerPuesto());

    // A second workstation choosing the same folder finds the files: not the first one.
    fs::remove(ini);
    ventana = 1;
    ClsConfInstalacion segundo;
    configurar(segundo);
    ASSERT_TRUE(segundo.booCompletarInstalacion());
    EXPECT_FALSE(segundo.booPrimerPuesto());
}

// A folder chosen on a FUSE mount (here bindfs) does not carry the locks: it is refused when it is
// chosen, naming its mount, and nothing is copied into it.
TEST_F(ConfInstalacionTest, AFolderOnAFuseMountIsRefusedWhenChosenAndNothingGoesThere) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a folder needs root";
    if (std::system("command -v bindfs >/dev/null 2>&1") != 0) GTEST_SKIP() << "bindfs is not installed";
    if (::access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "no /dev/fuse for a FUSE mount";
    const std::string origen = dir / "Origen", fuse = dir / "Fuse", red = dir / "Red";
    for (const std::string& d : {origen, fuse, red}) fs::create_directories(d);
    if (std::system(("bindfs '" + origen + "' '" + fuse + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "bindfs cannot mount here";
    struct Desmontar {
        std::string punto;
        ~Desmontar() { [[maybe_unused]] int r = std::system(("umount '" + punto + "'").c_str()); }
    } desmontar{fuse};
    ScopedMessageRecorder rec;
    // The window comes back on the folder typed before, and the second choice is taken.
    std::vector<std::string> ofrecidas;
    startup::instalarVentanasInstalacion({[] { return true; },
                                          [&](std::string& ruta) {
                                              ofrecidas.push_back(ruta);
                                              ruta = ofrecidas.size() == 1 ? fuse : red;
                                              return true;
                                          },
                                          nullptr});
    ClsConfInstalacion c;
    configurar(c);
    ASSERT_TRUE(c.booCompletarInstalacion());
    EXPECT_EQ(ofrecidas, (std::vector<std::string>{"", fuse}));
    // One box, for the first choice, as a later start would refuse it: one language, its title
    // and icon.
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_TRUE(rec.boxes()[0].text.starts_with("La carpeta compartida '" + fuse + "' está en el montaje '" + fuse +
                                                "', de tipo 'fuse"))
        << rec.boxes()[0].text;
    EXPECT_EQ(rec.boxes()[0].title, startup::kTituloAplicacion);
    EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::Exclamation);
    EXPECT_TRUE(fs::is_empty(origen));
    EXPECT_EQ(leer("CarpetaRed"), red);
}

// Only the working folder is shared: a network folder that is or holds the program folder is
// refused when it is chosen, and a network start from a program folder that other users may
// write, or with such a working folder, is refused with what to change.
TEST_F(ConfInstalacionTest, ANetworkInstallationSharesOnlyTheWorkingFolder) {
    ScopedMessageRecorder rec;
    const std::string red = dir / "Red";
    fs::create_directories(red);
    int ventana = 0;
    startup::instalarVentanasInstalacion({[] { return true; },
                                          [&](std::string& ruta) {
                                              ++ventana;
                                              ruta = ventana == 1 ? programa : ventana == 2 ? dir.path() : red;
                                              return true;
                                          },
                                          nullptr});
    ClsConfInstalacion c;
    configurar(c);
    ASSERT_TRUE(c.booCompletarInstalacion());
    ASSERT_EQ(rec.boxes().size(), 2u);
    for (const auto& caja : rec.boxes())
        EXPECT_NE(caja.text.find("no puede ser la carpeta del programa ('" + programa + "') ni contenerla"),
                  std::string::npos)
            << caja.text;
    EXPECT_EQ(leer("CarpetaRed"), red);
    startup::instalarVentanasInstalacion({});

    // What the programs run or load from the program folder, written by a colleague of the
    // group (which a colleague has as primary group), or open to one through an access list.
    const bool root = ::geteuid() == 0;
    fs::create_directories(programa + "/ModImp");
    platform::testing::writeFile(programa + "/QSV", "programa");
    platform::testing::writeFile(programa + "/ModImp/STELPA", "programa");
    struct Caso {
        const char* nombre;
        std::string carpetaRed;
        mode_t modoPrograma;
        std::string entrada;  // given to the colleague's group, group-writable; empty: none
        bool acl;             // the program folder's access list lets the colleague write
        bool arranca;
        const char* dice;
    };
    const std::vector<Caso> casos = {
        {"su propia carpeta", red, 0755, "", false, true, ""},
        {"escrita por todos", red, 0777, "", false, false, "todos los usuarios (permisos 0777)"},
        {"la de trabajo", programa, 0755, "", false, false, "ni contenerla"},
        {"QSV del grupo", red, 0755, "/QSV", false, false, "/QSV'"},
        {"ModImp del grupo", red, 0755, "/ModImp", false, false, "/ModImp'"},
        {"STELPA del grupo", red, 0755, "/ModImp/STELPA", false, false, "/ModImp/STELPA'"},
        {"la base de datos del programa", red, 0755, "/ZEPRAR11.MDB", false, false, "/ZEPRAR11.MDB'"},
        {"una lista de acceso", red, 0755, "", true, false, "(por su lista de acceso)"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (!caso.entrada.empty() && !root) continue;  // only the administrator gives a file to another group
        if (caso.entrada == "/ZEPRAR11.MDB") platform::testing::writeFile(programa + caso.entrada, "bd");
        ScopedMessageRecorder cajas;
        platform::testing::writeFile(
            ini, "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=RED\r\nCarpetaRed=" + caso.carpetaRed + "\r\n");
        ASSERT_EQ(::chmod(programa.c_str(), caso.modoPrograma), 0);
        const std::string entrada = programa + caso.entrada;
        if (!caso.entrada.empty()) {
            ASSERT_EQ(::chown(entrada.c_str(), static_cast<uid_t>(-1), 65534), 0);
            ASSERT_EQ(::chmod(entrada.c_str(), 0775), 0);
        }
        if (caso.acl && !platform::testing::giveAccessListEntry(programa, 65534, 07, 07)) continue;
        ClsConfInstalacion inicio;
        configurar(inicio);
        EXPECT_EQ(inicio.booCompletarInstalacion(), caso.arranca);
        if (caso.acl) ::removexattr(programa.c_str(), "system.posix_acl_access");
        if (!caso.entrada.empty()) {
            ::chown(entrada.c_str(), static_cast<uid_t>(-1), ::getegid());
            ::chmod(entrada.c_str(), 0755);
        }
        if (caso.arranca) {
            EXPECT_TRUE(cajas.boxes().empty());
            continue;
        }
        ASSERT_EQ(cajas.boxes().size(), 1u);
        EXPECT_NE(cajas.boxes()[0].text.find(caso.dice), std::string::npos) << cajas.boxes()[0].text;
    }
    ::chmod(programa.c_str(), 0755);
}

// The installation tells the storage layer where the working database lives: a local one's runs
// in the write-ahead log, a network one's in the rollback journal, switched back when it was
// left in the log.
TEST_F(ConfInstalacionTest, TheInstallationChoosesTheWorkingDatabasesJournal) {
    const std::string red = dir / "Red";
    fs::create_directories(red);
    fs::copy_file(trabajo, red + "/ZEPRAW11.MDB");
    platform::setInstallation(platform::Installation::Local);
    platform::Database::open(red + "/ZEPRAW11.MDB")->close();
    struct Caso {
        std::string ini, carpeta;
        const char* modo;
    } casos[] = {
        {"[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n", programa, "wal"},
        {"[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=RED\r\nCarpetaRed=" + red + "\r\n", red, "delete"},
        {"[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n", programa, "wal"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.carpeta);
        ScopedMessageRecorder rec;
        platform::testing::writeFile(ini, caso.ini);
        ClsConfInstalacion c;
        configurar(c);
        ASSERT_TRUE(c.booCompletarInstalacion());
        ASSERT_EQ(c.strCarpetaTrabajo(), caso.carpeta);
        auto bd = platform::Database::open(caso.carpeta + "/ZEPRAW11.MDB");
        EXPECT_EQ(vb::CStr(bd->scalar("PRAGMA journal_mode")), caso.modo);
        bd->close();
        EXPECT_TRUE(rec.boxes().empty());
    }
    EXPECT_EQ(vb::CStr(platform::Database::open(red + "/ZEPRAW11.MDB", false, true)->scalar("PRAGMA journal_mode")),
              "delete");
}

TEST_F(ConfInstalacionTest, OlderWorkingDatabaseIsRebuiltWithItsRowsUnlessHeldOpen) {
    platform::testing::writeFile(ini, "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n");
    const long version = filas(programa + "/ZEPRAW11VB.mdb", "SELECT MAX(NUMERO) FROM T_VERSION");
    {
        auto db = platform::Database::open(trabajo);
        db->execute("DELETE FROM T_VERSION WHERE NUMERO = ?", {vb::Variant(static_cast<int32_t>(version))});
        db->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ARANA')");
        db->execute("INSERT INTO DECLARANTES (NIF, ENTIDAD) VALUES ('12345678Z', '2095')");
    }
    // Held open elsewhere (shared, as another workstation holds it, or in the middle of a change):
    // refused with the real cause in the user's language, the file byte for byte as it was.
    for (const char* idioma : {"C", "E"})
        for (const bool cambiando : {false, true}) {
            SCOPED_TRACE(std::string(idioma) + (cambiando ? " changing" : " open"));
            platform::setCauseLanguage(idioma);
            ScopedMessageRecorder rec;
            auto otro = platform::Database::open(trabajo);
            if (cambiando) {
                otro->beginTrans();
                otro->execute("UPDATE PERSONAS SET NOMBRE = NOMBRE");
            }
            const std::string antes = platform::testing::md5sum(trabajo);
            ClsConfInstalacion c;
            configurar(c);
            EXPECT_FALSE(c.booCompletarInstalacion());
            ASSERT_EQ(rec.boxes().size(), 1u);
            const std::string esperado =
                std::string(*idioma == 'C' ? "La base de datos de trabajo tiene que actualizarse a la versión de este "
                                             "programa, y no puede actualizarse mientras otro puesto u otro programa "
                                             "la tiene abierta:"
                                           : "Laneko datu-basea programa honen bertsiora eguneratu behar da, eta ezin "
                                             "da eguneratu beste postu edo programa batek irekita daukan bitartean:") +
                "\r\n\r\n" + trabajo + "\r\n\r\n" +
                (*idioma == 'C' ? "Cierre el programa en los demás puestos y vuelva a abrirlo en este."
                                : "Itxi programa gainerako postuetan eta ireki berriro honetan.");
            EXPECT_EQ(rec.boxes()[0].text, esperado);
            EXPECT_EQ(rec.boxes()[0].title, "Tirvalako Foru Aldundia");
            if (cambiando) otro->rollback();
            otro->close();
            EXPECT_EQ(platform::testing::md5sum(trabajo), antes);
        }
    platform::setCauseLanguage("C");
    ScopedMessageRecorder rec;
    ClsConfInstalacion c;
    configurar(c);
    ASSERT_TRUE(c.booCompletarInstalacion());
    EXPECT_TRUE(rec.boxes().empty());
    EXPECT_EQ(filas(trabajo, "SELECT MAX(NUMERO) FROM T_VERSION"), version);
    EXPECT_EQ(filas(trabajo, "SELECT COUNT(*) FROM DECLARANTES WHERE NIF = '12345678Z'"), 1);
    EXPECT_EQ(filas(trabajo, "SELECT COUNT(*) FROM PERSONAS WHERE NOMBRE = 'ARANA'"), 1);
}

// An upgrade on a disk with little room left (at each step of the rebuild and of the converter it
// runs, whose files are made in work folders beside the working database): no box names a folder
// by the descriptor that reaches it ("/proc/self/fd/N/..."), none is shown twice, and the
// working database stays as it was.
TEST_F(ConfInstalacionTest, AnUpgradeOnAFullDiskNamesItsFoldersAsTheUserKnowsThem) {
    platform::testing::writeFile(ini, "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n");
    const long version = filas(programa + "/ZEPRAW11VB.mdb", "SELECT MAX(NUMERO) FROM T_VERSION");
    platform::Database::open(trabajo)->execute("DELETE FROM T_VERSION WHERE NUMERO = ?",
                                               {vb::Variant(static_cast<int32_t>(version))});
    const std::string antes = platform::testing::md5sum(trabajo);
    uintmax_t usado = 0;
    for (const auto& e : fs::directory_iterator(programa)) usado += fs::file_size(e.path());
    for (const long libre : {40L, 130L, 200L, 260L, 300L}) {
        SCOPED_TRACE(std::to_string(libre) + " KB free");
        platform::testing::DiscoPequeno disco(programa, static_cast<long>(usado / 1024) + 16 + libre);
        if (!disco.skipReason().empty()) GTEST_SKIP() << disco.skipReason();
        ScopedMessageRecorder rec;
        ClsConfInstalacion c;
        configurar(c);
        EXPECT_FALSE(c.booCompletarInstalacion());
        std::vector<std::string> cajas;
        for (const auto& b : rec.boxes()) cajas.push_back(b.title + ": " + b.text);
        EXPECT_FALSE(cajas.empty());
        platform::testing::cajasConNombresMostrados(cajas);
        EXPECT_EQ(platform::testing::md5sum(trabajo), antes);
        EXPECT_EQ(platform::testing::sqliteIntegrityCheck(trabajo), "ok");
        // The run's work folder beside the database goes with this disk.
        platform::endRunFolderIn(programa);
    }
}

// The rebuild's work folder in the working folder, renamed by a colleague and replaced by a link
// (to a folder whose entries link to the victim's private files) at each moment the rebuild stops
// at: nothing outside is reached, and the rebuild completes in its own folder.
TEST_F(ConfInstalacionTest, AnUpgradeWhoseWorkFolderIsSwappedReachesNothingOutside) {
    const long version = trabajoAnterior();
    fs::create_directories(dir / "Privada");
    fs::copy_file(programa + "/ZEPRAW11VB.mdb", dir / "Privada/ZEPRAW11.MDB");
    const auto privada = platform::testing::huellaDe(dir / "Privada");
    // The snapshot and the template's copy made, the converter's copy made, a table carried, and
    // each file named whole.
    for (const char* momento : {"upgrade-snapshot-made", "upgrade-template-copied", "conversion-copy-made",
                                "carrying-table#1", "whole-file-named#2", "whole-file-named#3"}) {
        SCOPED_TRACE(momento);
        fs::copy_file(copiaAnterior, trabajo, fs::copy_options::overwrite_existing);
        fs::remove_all(dir / "Ajena");
        const auto r =
            platform::testing::suplantarEn(momento, programa, dir / "Ajena", dir / "Privada", dir.path(), [&] {
                ClsConfInstalacion c;
                configurar(c);
                return c.booCompletarInstalacion();
            });
        EXPECT_TRUE(r.alcanzada);
        EXPECT_FALSE(r.robadas.empty());
        EXPECT_TRUE(r.correcta) << r.mensajes;
        EXPECT_EQ(platform::testing::huellaDe(dir / "Privada"), privada);
        EXPECT_EQ(platform::testing::sqliteIntegrityCheck(trabajo), "ok");
        EXPECT_EQ(filas(trabajo, "SELECT MAX(NUMERO) FROM T_VERSION"), version);
        EXPECT_EQ(filas(trabajo, "SELECT COUNT(*) FROM PERSONAS WHERE NOMBRE = 'ARANA'"), 1);
        for (const std::string& robada : r.robadas) EXPECT_FALSE(fs::exists(robada)) << robada;
    }
}

// The working database's name swapped by a second process for a link to the victim's private
// database (0600) at each moment of the rebuild: the private file stays as it was, and the rebuild
// is made of the database it checked and locked, whose rows the working folder's name then holds.
TEST_F(ConfInstalacionTest, AnUpgradeWhoseDatabaseNameIsSwappedNeverCopiesTheLinkedFile) {
    const long version = trabajoAnterior();
    const std::string privado = dir / "Privada/ZEPRAW11.MDB";
    fs::create_directories(dir / "Privada");
    fs::copy_file(copiaAnterior, privado);
    platform::Database::open(privado)->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('99999999R', 'PRIVADO')");
    fs::permissions(privado, fs::perms::owner_read | fs::perms::owner_write);
    const std::string huella = platform::testing::md5sum(privado);
    for (const char* momento :
         {"upgrade-locked", "upgrade-snapshot-made", "upgrade-template-copied", "conversion-copy-made"}) {
        SCOPED_TRACE(momento);
        fs::remove(programa + "/robada-0");
        fs::remove(trabajo);
        fs::copy_file(copiaAnterior, trabajo);
        const auto r = platform::testing::suplantarConEn(
            momento, dir.path(),
            [&] {
                ClsConfInstalacion c;
                configurar(c);
                return c.booCompletarInstalacion();
            },
            [&] { return platform::testing::suplantarNombre(trabajo, privado); });
        EXPECT_TRUE(r.alcanzada);
        EXPECT_TRUE(r.correcta) << r.mensajes;
        EXPECT_EQ(platform::testing::md5sum(privado), huella);
        EXPECT_EQ(platform::testing::sqliteIntegrityCheck(privado), "ok");
        ASSERT_FALSE(fs::is_symlink(trabajo));
        EXPECT_EQ(platform::testing::sqliteIntegrityCheck(trabajo), "ok");
        EXPECT_EQ(filas(trabajo, "SELECT MAX(NUMERO) FROM T_VERSION"), version);
        EXPECT_EQ(filas(trabajo, "SELECT COUNT(*) FROM PERSONAS WHERE NOMBRE = 'ARANA'"), 1);
        EXPECT_EQ(filas(trabajo, "SELECT COUNT(*) FROM PERSONAS WHERE NOMBRE = 'PRIVADO'"), 0);
    }
}

// A working database of this version that another workstation holds locked while its version is
// read (a share that carries the locks): the version cannot be read, and that is what the one box
// says, with the lock as its cause; no upgrade is asked for, and the file stays as it was.
TEST_F(ConfInstalacionTest, ACurrentWorkingDatabaseLockedElsewhereIsNotCalledOld) {
    platform::testing::writeFile(ini, "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n");
    auto otro = platform::Database::open(trabajo);
    otro->scalar("PRAGMA locking_mode=EXCLUSIVE");
    otro->execute("UPDATE PERSONAS SET NOMBRE = NOMBRE");
    const std::string antes = platform::testing::md5sum(trabajo);
    ScopedMessageRecorder rec;
    ClsConfInstalacion c;
    configurar(c);
    EXPECT_FALSE(c.booCompletarInstalacion());
    std::vector<std::string> cajas;
    for (const auto& b : rec.boxes()) cajas.push_back(b.title + ": " + b.text);
    ASSERT_EQ(cajas.size(), 1u) << ::testing::PrintToString(cajas);
    EXPECT_NE(rec.boxes()[0].text.find("Otro usuario o programa tiene bloqueada la base de datos"), std::string::npos)
        << rec.boxes()[0].text;
    EXPECT_EQ(rec.boxes()[0].text.find("tiene que actualizarse"), std::string::npos) << rec.boxes()[0].text;
    otro->close();
    EXPECT_EQ(platform::testing::md5sum(trabajo), antes);
}

// A working database of an earlier build, whose name index that build ordered by its own NOCASE
// (the standard sqlite3 tool calls it damaged), is carried into the template's design: sound for
// any reader, the names in their order by their key.
TEST_F(ConfInstalacionTest, AWorkingDatabaseOfAnEarlierBuildComesOutSoundForAnyReader) {
    platform::testing::writeFile(ini, "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n");
    ASSERT_TRUE(platform::testing::writeAsEarlierBuild(
        trabajo, std::string(platform::testing::kEarlierWorkingDesign) +
                     "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('00000001R', 'GARCIA_X LOPEZ, ANA'),"
                     " ('00000002W', 'GARCIAYX LOPEZ, ANA'), ('00000003A', 'peña, luis'), ('00000004G', 'PEÑA, LUIS');"
                     "INSERT INTO DECLARANTES (NIF) SELECT NIF FROM PERSONAS;"));
    ASSERT_FALSE(platform::testing::soundForAnyReader(trabajo));
    ScopedMessageRecorder rec;
    ClsConfInstalacion c;
    configurar(c);
    ASSERT_TRUE(c.booCompletarInstalacion());
    EXPECT_TRUE(rec.boxes().empty());
    EXPECT_TRUE(platform::testing::soundForAnyReader(trabajo));
    auto db = platform::Database::open(trabajo, false, true);
    std::string orden;
    for (auto rs = db->query("SELECT C010_NIF FROM V_LISTA_DECLARANTES ORDER BY C020_NOMBRE_ORDEN, C010_NIF");
         !rs->eof(); rs->moveNext())
        orden += vb::CStr(rs->value(0)) + " ";
    EXPECT_EQ(orden, "00000002W 00000001R 00000003A 00000004G ");
}

// Returns an earlier build left without their taxpayer (its delete kept them) get a taxpayer again
// at the upgrade, without data, and the user is told which; a taxpayer of their identifier with
// its person row only keeps its person's name, the others one name whatever the session's
// language. From then on a delete takes them.
TEST_F(ConfInstalacionTest, ReturnsLeftWithoutTheirTaxpayerGetOneAtTheUpgradeAndAreNamed) {
    platform::testing::writeFile(ini, "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n");
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        platform::setCauseLanguage(idioma);
        trabajoDelPrograma();
        ASSERT_TRUE(platform::testing::writeAsEarlierBuild(
            trabajo,
            std::string(platform::testing::kEarlierWorkingDesign) +
                "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ARANA GOIKOA, JON'),"
                " ('22222222J', 'BORRADO BORRADO, ANA'), ('33333333P', 'SOLO PERSONA, MIREN');"
                "INSERT INTO DECLARANTES (NIF) VALUES ('11111111H'), ('22222222J');"
                "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, GP1_RENDIMIENTO) VALUES"
                " ('11111111H', 2012, '1T', 1, 1), ('22222222J', 2012, '1T', 2, 5000),"
                " ('22222222J', 2012, '2T', 3, 7), ('33333333P', 2012, '3T', 4, 8);"
                "DELETE FROM PERSONAS WHERE NIF = '22222222J'; DELETE FROM DECLARANTES WHERE NIF = '22222222J';"));
        ScopedMessageRecorder rec;
        ClsConfInstalacion c;
        configurar(c);
        ASSERT_TRUE(c.booCompletarInstalacion());
        ASSERT_EQ(rec.boxes().size(), 1u);
        const bool es = *idioma == 'C';
        const std::string nombre = "(RECUPERADO/BERRESKURATUA)";
        EXPECT_EQ(rec.boxes()[0].title, "Tirvalako Foru Aldundia");
        const std::string& texto = rec.boxes()[0].text;
        EXPECT_NE(texto.find(es ? "cuyo declarante ya no existía" : "aitortzailerik gabeko aitorpenak"),
                  std::string::npos)
            << texto;
        EXPECT_NE(texto.find("\"" + nombre + "\""), std::string::npos) << texto;
        EXPECT_NE(texto.find("\r\n22222222J: 2012 1T (2), 2012 2T (3)\r\n33333333P: 2012 3T (4)"), std::string::npos)
            << texto;
        EXPECT_EQ(texto.find("11111111H"), std::string::npos) << texto;
        // Every return kept, each with its taxpayer.
        EXPECT_EQ(filas(trabajo, "SELECT COUNT(*) FROM [DECLARACION 130]"), 4);
        EXPECT_EQ(
            filas(trabajo, "SELECT COUNT(*) FROM [DECLARACION 130] WHERE NIF NOT IN (SELECT NIF FROM DECLARANTES)"), 0);
        auto db = platform::Database::open(trabajo);
        EXPECT_EQ(vb::CStr(db->scalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = '22222222J'")), nombre);
        EXPECT_EQ(vb::CStr(db->scalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = '33333333P'")), "SOLO PERSONA, MIREN");
        db->execute("DELETE FROM DECLARANTES WHERE NIF = '22222222J'");
        EXPECT_EQ(vb::CLng(db->scalar("SELECT COUNT(*) FROM [DECLARACION 130]")), 2);
        db->close();
        EXPECT_TRUE(platform::testing::soundForAnyReader(trabajo));
    }
    platform::setCauseLanguage("C");
}

// A working database of the earlier design that the sqlite3 tool wrote (relationships unchecked):
// a taxpayer without its person, with a return; a return without its taxpayer or person; an
// attached document naming a person that is not there. The upgrade keeps every row, gives the
// taxpayers their missing rows in the copy's one transaction, and names them, in either language.
TEST_F(ConfInstalacionTest, RowsAnotherProgramLeftWithoutTheirRelatedRowsComeThroughTheUpgradeNamed) {
    namespace reader = platform::testing::standard_reader;
    platform::testing::writeFile(ini, "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n");
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        platform::setCauseLanguage(idioma);
        trabajoDelPrograma();
        const std::string salida = reader::run(
            trabajo,
            std::string(platform::testing::kEarlierWorkingDesign) +
                "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ARANA GOIKOA, JON');"
                "INSERT INTO DECLARANTES (NIF, ENTIDAD) VALUES ('11111111H', '2095'), ('44444444A', '3035');"
                "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, GP1_RENDIMIENTO) VALUES"
                " ('11111111H', 2012, '1T', 1, 1), ('44444444A', 2012, '2T', 2, 20), ('55555555K', 2012, '3T', 3, 30);"
                "INSERT INTO DA_REQUERIMIENTO (SECUENCIA, MODELO, CON_NIF) VALUES (1, '130', '66666666Q');"
                "SELECT count(*) FROM pragma_foreign_key_check;");
        ASSERT_EQ(salida, "1\n");
        ScopedMessageRecorder rec;
        ClsConfInstalacion c;
        configurar(c);
        ASSERT_TRUE(c.booCompletarInstalacion());
        ASSERT_EQ(rec.boxes().size(), 1u) << rec.boxes()[0].text;
        const bool es = *idioma == 'C';
        const std::string& texto = rec.boxes()[0].text;
        EXPECT_EQ(rec.boxes()[0].title, "Tirvalako Foru Aldundia");
        EXPECT_NE(texto.find(es ? "cuyo declarante ya no existía" : "aitortzailerik gabeko aitorpenak"),
                  std::string::npos)
            << texto;
        EXPECT_NE(texto.find("\r\n55555555K: 2012 3T (3)"), std::string::npos) << texto;
        EXPECT_NE(texto.find(es ? "declarantes sin sus datos personales" : "datu pertsonalik gabeko aitortzaileak"),
                  std::string::npos)
            << texto;
        EXPECT_NE(texto.find("\r\n44444444A: 2012 2T (2)"), std::string::npos) << texto;
        EXPECT_EQ(texto.find("11111111H"), std::string::npos) << texto;
        EXPECT_EQ(texto.find("66666666Q"), std::string::npos) << texto;
        // Every row kept, as the tool reads the file: sound, no relationship broken.
        EXPECT_EQ(reader::run(trabajo, "PRAGMA integrity_check; PRAGMA foreign_key_check;"), "ok\n");
        EXPECT_EQ(
            reader::run(trabajo,
                        "SELECT NIF || ' ' || GP1_RENDIMIENTO FROM [DECLARACION 130] ORDER BY CONTADOR;"
                        "SELECT group_concat(NIF || '=' || coalesce(ENTIDAD, ''), ' ') FROM (SELECT * FROM "
                        "DECLARANTES ORDER BY NIF);"
                        "SELECT group_concat(NIF || '=' || NOMBRE, ' ') FROM (SELECT * FROM PERSONAS ORDER BY NIF);"
                        "SELECT CON_NIF FROM DA_REQUERIMIENTO;"),
            "11111111H 1\n44444444A 20\n55555555K 30\n"
            "11111111H=2095 44444444A=3035 55555555K=\n"
            "11111111H=ARANA GOIKOA, JON 44444444A=(RECUPERADO/BERRESKURATUA) "
            "55555555K=(RECUPERADO/BERRESKURATUA)\n"
            "66666666Q\n");
        EXPECT_TRUE(platform::testing::soundForAnyReader(trabajo));
    }
    platform::setCauseLanguage("C");
}

// A working database of the design before Ñ had its place in the names' key (its keys the
// upper-cased names, Ñ after Z) is carried into the template's design with every key written
// again: the standard sqlite3 tool then orders the names with Ñ between N and O.
TEST_F(ConfInstalacionTest, TheNamesKeysOfAnEarlierDesignAreWrittenAgainInTheAlphabetsOrder) {
    using platform::testing::standard_reader::run;
    platform::testing::writeFile(ini, "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n");
    ASSERT_EQ(run(trabajo,
                  "DELETE FROM T_VERSION WHERE NUMERO >= (SELECT NUMERO FROM T_VERSION WHERE DESCRIPCION LIKE "
                  "'Clave de orden de los nombres con la %');"
                  "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('00000001R', 'Ochoa, Ane'), ('00000002W', 'ñandú, Iker'),"
                  " ('00000003A', 'Nuñez, Ana'), ('00000004G', 'Nuvo, Jon'), ('00000005M', 'Zubia, Ane');"
                  "UPDATE PERSONAS SET NOMBRE_ORDEN = CASE NIF WHEN '00000001R' THEN 'OCHOA, ANE' WHEN '00000002W' "
                  "THEN 'ÑANDÚ, IKER' WHEN '00000003A' THEN 'NUÑEZ, ANA' WHEN '00000004G' THEN 'NUVO, JON' ELSE "
                  "'ZUBIA, ANE' END;"
                  "INSERT INTO DECLARANTES (NIF) SELECT NIF FROM PERSONAS;"
                  "SELECT NIF FROM PERSONAS INDEXED BY PERSONAS_NOMBRE ORDER BY NOMBRE_ORDEN, NIF;"),
              "00000004G\n00000003A\n00000001R\n00000005M\n00000002W\n");
    ScopedMessageRecorder rec;
    ClsConfInstalacion c;
    configurar(c);
    ASSERT_TRUE(c.booCompletarInstalacion());
    EXPECT_TRUE(rec.boxes().empty());
    EXPECT_EQ(platform::testing::standard_reader::listOrder(trabajo),
              (std::vector<std::string>{"00000003A", "00000004G", "00000002W", "00000001R", "00000005M"}));
    EXPECT_EQ(run(trabajo, "SELECT hex(NOMBRE_ORDEN) FROM PERSONAS WHERE NIF = '00000002W'"),
              "4EF48FBFBF414E44C39A2C20494B4552\n");
    EXPECT_EQ(filas(trabajo, "SELECT COUNT(*) FROM DECLARANTES"), 5);
    EXPECT_TRUE(platform::testing::soundForAnyReader(trabajo));
}

TEST_F(ConfInstalacionTest, NewerWorkingDatabaseIsRefusedUnchanged) {
    ScopedMessageRecorder rec;
    platform::testing::writeFile(ini, "[Instalacion]\r\nPrimeraVez=N\r\n");
    platform::Database::open(trabajo)->execute("INSERT INTO T_VERSION (NUMERO) VALUES (999)");
    const std::string antes = platform::testing::md5sum(trabajo);
    ClsConfInstalacion c;
    configurar(c);
    EXPECT_FALSE(c.booCompletarInstalacion());
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text,
              "Está trabajando con una versión de programa inferior, debe instalarse la versión superior");
    EXPECT_EQ(platform::testing::md5sum(trabajo), antes);
}

TEST_F(ConfInstalacionTest, LastYearsPersonsAndTaxpayersComeTogetherOrNotAtAll) {
    anoAnterior(
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'UNO'), ('22222222J', 'DOS');"
        "INSERT INTO DECLARANTES (NIF, ENTIDAD, SUCURSAL, DC, CUENTA) VALUES ('11111111H', '2095', '0001', "
        "'12', '1234567890');");
    ScopedMessageRecorder rec;
    startup::ClsImportador imp = importador(trabajo);
    ASSERT_TRUE(imp.booRecuperarDeclarantes());
    EXPECT_TRUE(rec.boxes().empty());
    EXPECT_EQ(filas(trabajo, "SELECT COUNT(*) FROM PERSONAS"), 2);
    EXPECT_EQ(filas(trabajo, "SELECT COUNT(*) FROM DECLARANTES WHERE CUENTA = '1234567890'"), 1);

    // A person already present: nothing comes, neither the other person nor any taxpayer.
    platform::Database::open(trabajo)->execute("DELETE FROM PERSONAS WHERE NIF = '22222222J'");
    platform::Database::open(trabajo)->execute("DELETE FROM DECLARANTES");
    EXPECT_FALSE(imp.booRecuperarDeclarantes());
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Recuperar todos los declarantes");
    EXPECT_EQ(filas(trabajo, "SELECT COUNT(*) FROM PERSONAS"), 1);
    EXPECT_EQ(filas(trabajo, "SELECT COUNT(*) FROM DECLARANTES"), 0);
}

// Last year's taxpayers whose identifier the taxpayer window would refuse stay behind, person and
// taxpayer rows both, and a box names them; the others come over and nothing stored goes.
TEST_F(ConfInstalacionTest, LastYearsTaxpayersWithARefusedIdentifierStayBehind) {
    const std::string viejo = anoAnterior(
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'UNO'), ('10000000G', 'MALO'), "
        "('B00000000', 'EMPRESA');"
        "INSERT INTO DECLARANTES (NIF, ENTIDAD) VALUES ('11111111H', '2095'), ('10000000G', '2095'), "
        "('B00000000', '');");
    platform::Database::open(trabajo)->executeScript(
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'YA ESTABA');"
        "INSERT INTO DECLARANTES (NIF, ENTIDAD) VALUES ('22222222J', '3035');");
    ScopedMessageRecorder rec;
    startup::ClsImportador imp = importador(trabajo);
    EXPECT_TRUE(imp.booRecuperarDeclarantes());
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Recuperar todos los declarantes");
    EXPECT_NE(rec.boxes()[0].text.find("'10000000G'"), std::string::npos) << rec.boxes()[0].text;
    EXPECT_NE(rec.boxes()[0].text.find("'B00000000'"), std::string::npos) << rec.boxes()[0].text;
    EXPECT_EQ(rec.boxes()[0].text.find("11111111H"), std::string::npos) << rec.boxes()[0].text;
    EXPECT_EQ(filas(trabajo, "SELECT COUNT(*) FROM PERSONAS WHERE NIF IN ('11111111H', '22222222J')"), 2);
    EXPECT_EQ(filas(trabajo, "SELECT COUNT(*) FROM DECLARANTES WHERE NIF IN ('11111111H', '22222222J')"), 2);
    EXPECT_EQ(filas(trabajo, "SELECT COUNT(*) FROM PERSONAS"), 2);
    EXPECT_EQ(filas(trabajo, "SELECT COUNT(*) FROM DECLARANTES"), 2);
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(trabajo), "ok");
    // The same check refuses a restore of last year's database, and lets this one through.
    const std::string fallo = startup::strFalloNifs(viejo + "/ZEPRAW10.mdb", "C");
    EXPECT_EQ(fallo, "Contiene declarantes cuyo NIF no se admite:\r\n'10000000G'\r\n'B00000000'");
    EXPECT_EQ(startup::strFalloNifs(trabajo, "E"), "");
}

// Names that earlier versions stored in the Windows code page (Latin-1 among it) come over in
// the letters they were written in; names already in UTF-8 come over as they are.
TEST_F(ConfInstalacionTest, LastYearsNamesInTheWindowsCodePageComeOverWhole) {
    anoAnterior(
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES "
        "('11111111H', CAST(X'494241D1455A205045D1412C204A4F53C9' AS TEXT)), "
        "('22222222J', CAST(X'4492415254414720E46E' AS TEXT)), "
        "('33333333P', CAST(X'8C55565245202280' AS TEXT)), "
        "('44444444A', 'URIARTE ETXEBERRIA, JOSÉ Ñ');"
        "INSERT INTO DECLARANTES (NIF, ENTIDAD) VALUES ('11111111H', ''), ('22222222J', ''), ('33333333P', ''), "
        "('44444444A', '');");
    ScopedMessageRecorder rec;
    startup::ClsImportador imp = importador(trabajo);
    ASSERT_TRUE(imp.booRecuperarDeclarantes());
    EXPECT_TRUE(rec.boxes().empty());
    auto nombre = [&](const char* nif) {
        return platform::testing::capture("sqlite3 '" + trabajo + "' \"SELECT NOMBRE FROM PERSONAS WHERE NIF = '" +
                                          nif + "'\"");
    };
    EXPECT_EQ(nombre("11111111H"), "IBAÑEZ PEÑA, JOSÉ\n");
    EXPECT_EQ(nombre("22222222J"), "D’ARTAG än\n");
    EXPECT_EQ(nombre("33333333P"), "ŒUVRE \"€\n");
    EXPECT_EQ(nombre("44444444A"), "URIARTE ETXEBERRIA, JOSÉ Ñ\n");
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(trabajo), "ok");
}

TEST_F(ConfInstalacionTest, NoRegistrationAndNoToTheQuestionImportsNothing) {
    ScopedMessageRecorder rec;
    rec->script = {platform::Answer::No};
    startup::ClsImportador imp = importador(trabajo);
    EXPECT_TRUE(imp.booRecuperarDeclarantes());
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(filas(trabajo, "SELECT COUNT(*) FROM PERSONAS"), 0);
}

}  // namespace
