// The record of a filing run killed with its earlier internet file set aside, when that file
// cannot be put back at once: the record stays and the file is tried again at each start, until
// a later run files its own under the name; then the kept file never goes back over it.
#include <signal.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "filing/RegistroPresentacion.h"
#include "platform/tests/TestDir.h"

namespace {

namespace fs = std::filesystem;
using filing::PresentacionInterrumpida;
using filing::RegistroPresentacion;

TEST(RegistroPresentacion, AKeptFileThatCannotGoBackWaitsUntilALaterRunFilesItsOwn) {
    platform::testing::TestDir dir;
    const std::string fichero = dir / "NorteLo/2012T02cE000001.130";
    platform::testing::writeFile(fichero, "de la anterior");
    ::testing::FLAGS_gtest_death_test_style = "fast";
    EXPECT_EXIT(
        {
            RegistroPresentacion registro;
            registro.Empezar("I", "", {"11111111H 2012 2T (1)"}, fichero);
            registro.ApartarAnterior();
            ::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    ASSERT_FALSE(fs::exists(fichero));
    // Something the user put under the name meanwhile keeps the kept file from going back.
    fs::create_directories(fichero + "/ocupado");
    for (int inicio = 0; inicio < 2; ++inicio) {
        SCOPED_TRACE(inicio);
        const std::vector<PresentacionInterrumpida> r = RegistroPresentacion::Recoger();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].fichero, PresentacionInterrumpida::Fichero::NoDevuelto);
        EXPECT_EQ(platform::testing::readFile(r[0].apartado), "de la anterior");
        RegistroPresentacion::Quitar(r[0]);
    }
    // A later run files its own file under the name.
    fs::remove_all(fichero);
    {
        RegistroPresentacion registro;
        registro.Empezar("I", "", {"11111111H 2012 2T (1)"}, fichero);
        registro.ApartarAnterior();
        platform::testing::writeFile(fichero, "de la nueva");
        registro.AnotarMarcadas();
        registro.Cerrar();
    }
    EXPECT_TRUE(RegistroPresentacion::Recoger().empty());
    EXPECT_EQ(platform::testing::readFile(fichero), "de la nueva");
    EXPECT_TRUE(fs::is_empty(RegistroPresentacion::strCarpeta()));
    for (const auto& e : fs::directory_iterator(dir / "NorteLo")) EXPECT_EQ(e.path().filename(), "2012T02cE000001.130");
}

}  // namespace
