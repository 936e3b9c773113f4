#pragma once
// A test's own program folder for filing runs: the program's folder and the working folder are
// the test folder (databases copied there by the environment), the temporary and Windows folders
// are its "tmp" and "win", the print module answers its boxes itself, and the data file formats
// and code lists are loaded. Everything is put back at the end of the scope.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "files/clsProcesadorFicheros.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "platform/App.h"
#include "platform/tests/TestDir.h"

namespace presentacion::testing {

class ProgramaPrueba {
public:
    explicit ProgramaPrueba(const platform::testing::TestDir& p_dir) : m_dir(p_dir) {
        namespace Z = startup::ZEPRA_MAIN;
        platform::App::instance().path(m_dir.path());
        Z::gstrCarpetaTrabajo = m_dir.path();
        std::filesystem::create_directories(m_dir / "tmp");
        std::filesystem::create_directories(m_dir / "win");
        ::setenv("TMPDIR", (m_dir / "tmp").c_str(), 1);
        ::setenv("ZEPRA_WINDOWS_DIR", (m_dir / "win").c_str(), 1);
        ::setenv("ZEPRA_DESATENDIDO", "1", 1);
        Z::gobjProcesadorFicheros = std::make_shared<files::clsProcesadorFicheros>();
        EXPECT_TRUE(Z::gobjProcesadorFicheros->booFormatos_Cargar(Z::gobjBDLectura->Dtb(), "MI_FORMATO_ENTRADA"));
        EXPECT_TRUE(Z::booCargarListas());
    }
    ~ProgramaPrueba() {
        ::unsetenv("ZEPRA_DESATENDIDO");
        ::unsetenv("ZEPRA_WINDOWS_DIR");
        ::setenv("TMPDIR", m_tmp.c_str(), 1);
        platform::App::instance().path(m_carpeta);
    }
    ProgramaPrueba(const ProgramaPrueba&) = delete;
    ProgramaPrueba& operator=(const ProgramaPrueba&) = delete;

    // The built print module beside the program, with its page images.
    void moduloReal() const {
        std::filesystem::create_directories(m_dir / "ModImp");
        std::filesystem::copy_file(std::string(ZEPRA_APP_DIR) + "/ModImp/STELPA", m_dir / "ModImp/STELPA");
        std::filesystem::copy(std::string(ZEPRA_APP_DIR) + "/ModImp/_WMF", m_dir / "ModImp/_WMF",
                              std::filesystem::copy_options::recursive);
    }

private:
    const platform::testing::TestDir& m_dir;
    std::string m_carpeta = platform::App::instance().path();
    std::string m_tmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
};

}  // namespace presentacion::testing
