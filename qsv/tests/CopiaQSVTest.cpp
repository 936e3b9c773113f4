// The automatic backup: the helper program started with an INI file copies the named database,
// also while another connection holds it open with uncommitted work, into an archive written
// whole; a failed copy leaves the previous archive as it was.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/Database.h"
#include "platform/Process.h"
#include "platform/tests/TestDir.h"
#include "qsv/CopiaQSV.h"
#include "runtime/Variant.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::TestDir;

TEST(CopiaQSVTest, ProgramCopiesTheOpenDatabaseIntoTheArchive) {
    TestDir dir;
    const std::string bd = dir / "ZEPRAW11.MDB", archivo = dir / "ZEPRA_2011.qsv", ini = dir / "ZEPRA_2011.ini";
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", bd);
    auto db = platform::Database::open(bd);
    db->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'UNO')");
    db->beginTrans();
    db->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'SIN CONFIRMAR')");
    platform::testing::writeFile(ini, "[QSV]\r\nArchivoQSV=" + archivo + "\r\n[QSV_AGREGAR]\r\nArchivo=" + bd + "\r\n");

    const auto r = platform::runAndWait({std::string(ZEPRA_APP_DIR) + "/QSV", ini});
    EXPECT_EQ(r.exitCode, 0);
    db->rollback();
    auto copia = platform::Database::open(archivo, false, true);
    EXPECT_EQ(vb::CLng(copia->scalar("SELECT COUNT(*) FROM PERSONAS")), 1);
    EXPECT_EQ(vb::CStr(copia->scalar("SELECT NOMBRE FROM PERSONAS")), "UNO");
}

TEST(CopiaQSVTest, MissingDatabaseFailsAndKeepsTheOldArchive) {
    TestDir dir;
    const std::string archivo = dir / "ZEPRA_2011.qsv", ini = dir / "ZEPRA_2011.ini";
    platform::testing::writeFile(archivo, "anterior");
    platform::testing::writeFile(
        ini, "[QSV]\r\nArchivoQSV=" + archivo + "\r\n[QSV_AGREGAR]\r\nArchivo=" + (dir / "no.mdb") + "\r\n");
    std::string error;
    EXPECT_EQ(qsv::Ejecutar(ini, error), 1);
    EXPECT_NE(error.find("no.mdb"), std::string::npos);
    EXPECT_EQ(platform::testing::readFile(archivo), "anterior");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

}  // namespace
