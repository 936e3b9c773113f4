// The program-file installation: macros at the front of a name, the list of the program's INI
// file, copies only where no file is yet, the end of a file's destinations at the first empty
// one, and a count that is not a number.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "main/startup/ZEPRA_MAIN.h"
#include "main/startup/clsInstalacion.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"

namespace {

using platform::ScopedMessageRecorder;
using platform::testing::TestDir;
using startup::clsInstalacion;

// Runs the program-file installation against a program folder inside a temporary directory and
// checks the resolved paths, the copied files and the messages shown. The fixture points the
// shared App path at that folder, and `ini()` writes there the INI file that lists what to
// install. Tests then go in through `clsInstalacion` itself or through `ZEPRA_MAIN`.
class InstalacionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(programa);
        // Read before the next line replaces it: the App instance outlives the test, and
        // `TearDown` puts this value back.
        anterior = platform::App::instance().path();
        platform::App::instance().path(programa);
    }
    void TearDown() override { platform::App::instance().path(anterior); }
    void ini(const std::string& texto) const { platform::testing::writeFile(programa + "/ZEPRA_2011.ini", texto); }

    TestDir dir;
    // Built from `dir`, so it has to stay declared after it.
    std::string programa = dir / "Programa";
    std::string anterior;
};

TEST_F(InstalacionTest, MacrosResolveToTheirFoldersAndNamesKeepTheirCase) {
    const std::string sistema = platform::systemFolder(), windows = platform::windowsFolder();
    // Macro names match in any case and blanks around a name or macro are dropped, while
    // `($WINDIR)` is no known macro and stays as written.
    struct Caso {
        std::string nombre, resuelto;
    } casos[] = {
        {"($APPPATH)\\Lib.So", programa + "/Lib.So"},          {"($sysPath)\\Sub\\Lib.So", sistema + "/Sub\\Lib.So"},
        {"   ($WINPATH)   \\Olm.Ini  ", windows + "/Olm.Ini"}, {"($WINDIR)\\Olm.Ini", "($WINDIR)\\Olm.Ini"},
        {" /opt/Otro/Fichero.Dat ", "/opt/Otro/Fichero.Dat"},
    };
    clsInstalacion instalacion;
    for (auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(platform::nativePath(instalacion.strResolverFichero(c.nombre)), platform::nativePath(c.resuelto));
    }
}

TEST_F(InstalacionTest, CopiesEachListedFileOnceAndNeverOverAnExistingOne) {
    const std::string sistema = platform::systemFolder();
    dir.put("Programa/Lib.So", "nueva");
    dir.put("Programa/Otra.Dat", "otra");
    platform::testing::writeFile(sistema + "/Existe.Dat", "antigua");
    // The first file's second destination lies in a folder the test never creates, yet the run
    // must still succeed without a message. The empty third one ends the list, so `Cuatro.So` is
    // never reached.
    ini("[Configuracion]\nArchivosInstalacion=2\n"
        "[ArchivosInstalacion1]\nNombreOrigen=($APPPATH)\\Lib.So\n"
        "NombreDestino1=($SYSPATH)\\Lib.So\nNombreDestino2=($SYSPATH)\\NoHay\\Lib.So\n"
        "NombreDestino3=\nNombreDestino4=($SYSPATH)\\Cuatro.So\n"
        "[ArchivosInstalacion2]\nNombreOrigen=($APPPATH)\\Otra.Dat\nNombreDestino1=($SYSPATH)\\Existe.Dat\n");
    ScopedMessageRecorder rec;
    EXPECT_TRUE(startup::ZEPRA_MAIN::booCompletarInstalacionFicheros());
    EXPECT_TRUE(rec.boxes().empty());
    EXPECT_EQ(TestDir::read(sistema + "/Lib.So"), "nueva");
    // Catches a destination name turned to upper case on the way.
    EXPECT_FALSE(std::filesystem::exists(sistema + "/LIB.SO"));
    EXPECT_FALSE(std::filesystem::exists(sistema + "/Cuatro.So"));
    EXPECT_EQ(TestDir::read(sistema + "/Existe.Dat"), "antigua");

    // Once there, a file stays as it is at every later start.
    dir.put("Programa/Lib.So", "más nueva");
    // The INI file is unchanged, so the same list is walked again, now with a newer source.
    EXPECT_TRUE(clsInstalacion().booCompletarInstalacion());
    EXPECT_EQ(TestDir::read(sistema + "/Lib.So"), "nueva");
}

TEST_F(InstalacionTest, ACountThatIsNotANumberFailsAndCopiesNothing) {
    // A missing count means nothing to install and succeeds. 40000 fails although it is numeric,
    // so the count also has an upper limit.
    struct Caso {
        std::string ini;
        bool resultado;
    } casos[] = {{"", true},
                 {"[Configuracion]\nArchivosInstalacion=x\n", false},
                 {"[Configuracion]\nArchivosInstalacion=40000\n", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ini);
        ini(c.ini);
        // Made anew for each case, so the box count below covers a single run.
        ScopedMessageRecorder rec;
        EXPECT_EQ(startup::ZEPRA_MAIN::booCompletarInstalacionFicheros(), c.resultado);
        // An assertion that stops the test, because the next line reads the first box.
        ASSERT_EQ(rec.boxes().size(), c.resultado ? 0u : 1u);
        if (!c.resultado) { EXPECT_EQ(rec.boxes()[0].title, "Completar Instalación"); }
    }
}

}  // namespace
