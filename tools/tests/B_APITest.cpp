/*
 * Checks how B_API launches programs and passes requests to the desktop. A recorder captures
 * message boxes so that they can be counted and read, real shell commands show whether a launch
 * waits, and a replaced desktop service shows what would have been asked of it.
 */
#include "tools/B_API.h"

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"

namespace fs = std::filesystem;
using namespace platform::testing;
using namespace tools;

// The old text in error shows that a successful call clears it.
TEST(B_API, BlankCommandLineStartsNothing) {
    platform::ScopedMessageRecorder boxes;
    std::string error = "old";
    EXPECT_TRUE(B_API::booLanzarProceso("   ", 1, true, error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(boxes.boxes().empty());
}

// Runs once without waiting and once with it, both under one recorder, hence two boxes at the end.
// The quotes keep the blank in the program's name from splitting it.
TEST(B_API, MissingProgramFailsWithItsDescriptionAndOneBox) {
    platform::ScopedMessageRecorder boxes;
    TestDir dir;
    for (bool esperar : {false, true}) {
        SCOPED_TRACE(esperar);
        std::string error;
        EXPECT_FALSE(B_API::booLanzarProceso("\"" + (dir / "no existe") + "\" -x", 1, esperar, error));
        EXPECT_FALSE(error.empty());
        ASSERT_FALSE(boxes.boxes().empty());
        EXPECT_EQ(boxes.boxes().back().title, "booLanzarProceso");
        EXPECT_EQ(boxes.boxes().back().text, error);
    }
    EXPECT_EQ(boxes.boxes().size(), 2u);
}

// The marker file appears only after 0.3 seconds, so finding it on return shows that the call
// waited. The second command sleeps a full second, which leaves a wide margin around the 500
// millisecond limit.
TEST(B_API, WaitingReturnsAfterTheProgramEndsAndNotWaitingAtOnce) {
    platform::ScopedMessageRecorder boxes;
    TestDir dir;
    std::string error;
    const std::string marca = dir / "hecho";
    ASSERT_TRUE(B_API::booLanzarProceso("sh -c \"sleep 0.3; touch '" + marca + "'\"", 1, true, error)) << error;
    EXPECT_TRUE(fs::exists(marca));

    const std::string tarde = dir / "tarde";
    auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(B_API::booLanzarProceso("sh -c \"sleep 1; touch '" + tarde + "'\"", 1, false, error)) << error;
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(500));
    EXPECT_FALSE(fs::exists(tarde));
    EXPECT_TRUE(boxes.boxes().empty());
}

// Three calls reach the recording service; the fourth meets one that throws, and must give False
// and a single box.
TEST(B_API, DesktopGetsTheFileAndFolderAsGiven) {
    platform::ScopedMessageRecorder boxes;
    std::vector<B_API::PeticionEscritorio> pedidas;
    auto anterior = B_API::setServicioEscritorio([&](const B_API::PeticionEscritorio& p) { pedidas.push_back(p); });
    EXPECT_TRUE(B_API::booAbrirConProgramaAsociado(7, "/tmp/con blanco/ZEPRA_2011.ini", "", ""));
    EXPECT_TRUE(B_API::booAbrirConProgramaAsociado(0, "/tmp/sin.ini", "-p", "/tmp/trabajo"));
    B_API::ExplorarCarpeta(3, "/tmp/Descargas");
    B_API::setServicioEscritorio([](const B_API::PeticionEscritorio&) { throw std::runtime_error("sin escritorio"); });
    EXPECT_FALSE(B_API::booAbrirConProgramaAsociado(0, "/tmp/x.ini", "", ""));
    // Put back before the assertions, because a failing ASSERT leaves the test at once and the
    // throwing service would stay for later tests.
    B_API::setServicioEscritorio(anterior);

    ASSERT_EQ(pedidas.size(), 3u);
    EXPECT_EQ(pedidas[0].strVerbo, "open");
    EXPECT_EQ(pedidas[0].strFichero, "/tmp/con blanco/ZEPRA_2011.ini");
    EXPECT_EQ(pedidas[0].lngHwnd, 7);
    EXPECT_EQ(pedidas[1].strParametros, "-p");
    EXPECT_EQ(pedidas[1].strCarpetaTrabajo, "/tmp/trabajo");
    EXPECT_EQ(pedidas[2].strVerbo, "explore");
    EXPECT_EQ(pedidas[2].strFichero, "/tmp/Descargas");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Abrir con programa asociado");
}
