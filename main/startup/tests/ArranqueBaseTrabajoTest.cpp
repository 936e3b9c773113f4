// The start-up on a copy of the assembled program folder whose working database cannot be
// used: a file that is not a database, and a database of a newer version. The start says so in
// its box, fails, and changes neither the database nor anything else it would write.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "main/startup/VentanasInstalacion.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "main/startup/tests/ProgramaCopiado.h"
#include "main/startup/ui/Arranque.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"

namespace {

namespace fs = std::filesystem;
namespace Z = startup::ZEPRA_MAIN;
using platform::testing::TestDir;

class ArranqueBaseTrabajoTest : public startup::testing::ProgramaCopiado {
protected:
    void SetUp() override {
        Preparar(
            {"ZEPRAR11.MDB", "ZEPRAW11.MDB", "ZEPRAW11VB.mdb", "VAVUZI11.DID", "QSV"}, [] { return false; },
            [&](const std::string&, const std::string&, bool) { entregada = true; });
        platform::testing::writeFile(programa + "/ZEPRA_2011.ini",
                                     "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n");
    }
    // Digest of every file of the program folder, by name (the engine's own side files of an
    // open database left out, and the users folder the registration makes before the version
    // check while it holds no marker).
    std::map<std::string, std::string> huella() const {
        std::map<std::string, std::string> r;
        for (const auto& e : fs::recursive_directory_iterator(programa))
            if (e.path().extension() != ".MDB-wal" && e.path().extension() != ".MDB-shm" &&
                !(e.path().filename() == "_Usuarios" && fs::is_empty(e.path())))
                r[fs::relative(e.path(), programa).string()] =
                    e.is_regular_file() ? platform::testing::md5sum(e.path()) : "";
        return r;
    }

    std::string trabajo = programa + "/ZEPRAW11.MDB";
    bool entregada = false;
};

TEST_F(ArranqueBaseTrabajoTest, AWorkingDatabaseThatCannotBeUsedStopsTheStartAndIsLeftAsItWas) {
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        std::string aviso;  // part of the text of the box that says why
    } casos[] = {
        {"not a database",
         [&] { platform::testing::writeFile(trabajo, std::string(4096, 'x') + "no es una base de datos"); },
         "Unrecognized database format '" + trabajo + "'"},
        {"a newer version",
         [&] { platform::Database::open(trabajo)->execute("INSERT INTO T_VERSION (NUMERO) VALUES (999)"); },
         "debe instalarse la versión superior"},
    };
    const std::string original = platform::testing::readFile(trabajo);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        platform::testing::writeFile(trabajo, original);
        c.preparar();
        const auto antes = huella();
        platform::ScopedMessageRecorder rec;
        rec->script = {platform::Answer::Cancel};  // the storage layer may offer to try again
        EXPECT_FALSE(Z::Main());
        Z::LiberarGlobales();
        EXPECT_FALSE(entregada);
        std::string cajas;
        for (const auto& b : rec.boxes()) cajas += b.title + ": " + b.text + "\n";
        EXPECT_NE(cajas.find(c.aviso), std::string::npos) << cajas;
        EXPECT_EQ(huella(), antes) << cajas;
    }
}

}  // namespace
