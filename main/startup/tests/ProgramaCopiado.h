#pragma once
// A throw-away copy of the assembled program folder that the start-up runs on: the program's
// folder, the Windows folder and the home folder point into the test's folder, and the windows
// the start-up opens are answered by the test; all of it is put back afterwards.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "main/startup/VentanasInstalacion.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "main/startup/ui/Arranque.h"
#include "platform/App.h"
#include "platform/tests/StandardReader.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"

namespace startup::testing {

class ProgramaCopiado : public ::testing::Test {
protected:
    // Copies the named files of the assembled folder and installs the windows' answers: the
    // network question and the main window's hand-over.
    void Preparar(std::initializer_list<const char*> p_Ficheros, std::function<bool()> p_PreguntaRed,
                  ZEPRA_MAIN::MostrarVentanaPrincipal p_Entrega) {
        platform::ui::ensureApplication();
        std::filesystem::create_directories(programa);
        for (const char* f : p_Ficheros)
            std::filesystem::copy_file(std::string(ZEPRA_APP_DIR) + "/" + f, programa + "/" + f);
        anterior = platform::App::instance().path();
        platform::App::instance().path(programa);
        setenv("ZEPRA_WINDOWS_DIR", (dir / "Windows").c_str(), 1);
        setenv("HOME", dir.path().c_str(), 1);
        instalarVentanasInstalacion({std::move(p_PreguntaRed), nullptr, nullptr});
        ZEPRA_MAIN::instalarVentanaPrincipal(std::move(p_Entrega));
    }
    void TearDown() override {
        ZEPRA_MAIN::instalarVentanaPrincipal(nullptr);
        instalarVentanasInstalacion({});
        ZEPRA_MAIN::LiberarGlobales();
        platform::App::instance().path(anterior);
        unsetenv("ZEPRA_WINDOWS_DIR");
        // The databases of the program's folder, as the standard sqlite3 tool reads them (a test
        // that damages one on purpose says so).
        if (!bdDanada) EXPECT_TRUE(platform::testing::databasesUnderSoundForAnyReader(programa));
    }

    platform::testing::TestDir dir;
    std::string programa = dir / "Programa";
    std::string anterior;
    bool bdDanada = false;
};

}  // namespace startup::testing
