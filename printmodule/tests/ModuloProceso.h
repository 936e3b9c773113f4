#pragma once
// STELPA as the filing manager starts it: a copy of the program folder (program database, the
// module and its page images) in the test's folder, a parameters file and a data file built
// here, printing to the PDF printer; the run's error file read back.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Process.h"
#include "printmodule/tests/Ejecucion.h"

namespace printmodule::testing {

namespace fs = std::filesystem;

// Where the printed pages are left for a person to look at: build/screens, or a folder of its own
// for the run under the regional marks "." and "," so that the two runs never share a file.
inline fs::path carpetaFotos() {
    const char* marca = std::getenv("ZEPRA_DECIMAL_SEPARATOR");
    const fs::path fotos = fs::path(ZEPRA_APP_DIR).parent_path() / "screens";
    return marca != nullptr && std::string(marca) == "." ? fotos / "punto-decimal" : fotos;
}

class ModuloProceso : public Ejecucion, public ::testing::Test {
protected:
    ModuloProceso() {
        fs::create_directories(dir / "app/ModImp");
        fs::copy_file(dir / "ZEPRAR11.MDB", dir / "app/ZEPRAR11.MDB");
        fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ModImp/STELPA", dir / "app/ModImp/STELPA");
        fs::copy(std::string(ZEPRA_APP_DIR) + "/ModImp/_WMF", dir / "app/ModImp/_WMF", fs::copy_options::recursive);
        ::setenv("ZEPRA_DESATENDIDO", "1", 1);
    }
    ~ModuloProceso() override { ::unsetenv("ZEPRA_DESATENDIDO"); }

    // The data file of the returns, one record a line, and the parameters file naming it.
    // With p_booOem the data file is in the OEM code page and the parameters say "ASCII".
    std::string ficheros(const std::vector<vb::Collection>& declaraciones, const std::string& internet = "",
                         bool p_booOem = false) {
        std::string datos;
        for (const auto& d : declaraciones)
            for (const auto& r : d) datos += vb::CStr(r.value) + "\r\n";
        datos = platform::toCp1252(datos);
        datos_ = dir.put("datos.txt", p_booOem ? platform::ansiToOem(datos) : datos);
        errores_ = dir / "err.txt";
        return dir.put("par.ini",
                       "[Parametros]\r\nFICHERODATOS=" + datos_ + "\r\nFICHEROERRORES=" + errores_ +
                           "\r\nFICHEROINTERNET=" + internet +
                           "\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1\r\nIMPRESORA=PDF\r\nIDIOMA=C\r\n"
                           "OLM=S\r\n" +
                           (p_booOem ? "TIPO_CARACTERES=ASCII\r\n" : ""));
    }
    int ejecutar(const std::string& parametros) {
        platform::ProcessResult r = platform::runAndWait({dir / "app/ModImp/STELPA", parametros});
        EXPECT_TRUE(r.error.empty() || r.exitCode >= 0) << r.error;
        return r.exitCode;
    }
    // The lines of the run's error file.
    std::vector<Linea> lineasRun() {
        std::vector<Linea> r;
        for (const std::string& l : platform::splitLines(platform::fromCp1252(platform::testing::readFile(errores_)))) {
            auto campo = [&](const char* n) { return vb::Trim(log.strFTO_ExtraerCampo(l, n, "", 0, "ERROR")); };
            r.push_back({campo("CODIGO"), campo("TIPO_ERROR"), campo("DESCRIPCION_ERROR"), campo("REFERENCIA")});
        }
        return r;
    }
    std::vector<std::string> codigosRun() {
        std::vector<std::string> c;
        for (const Linea& x : lineasRun()) c.push_back(x.codigo);
        return c;
    }
    // The error file's lines with their continuation lines ("000") joined to them.
    std::vector<Linea> lineasUnidas() {
        std::vector<Linea> r;
        for (const Linea& l : lineasRun()) {
            if (l.codigo == "000" && !r.empty())
                r.back().descripcion += " " + l.descripcion;
            else
                r.push_back(l);
        }
        return r;
    }
    // The run's PDF files in name order (an administration copy "_A_" before the taxpayer's "_I_").
    std::vector<std::string> pdfsRun() {
        std::vector<std::string> r;
        if (fs::exists(dir / "app/PDF"))
            for (const auto& e : fs::directory_iterator(dir / "app/PDF")) r.push_back(e.path().string());
        std::sort(r.begin(), r.end());
        return r;
    }
    // The text of the run's only PDF file, the internet filing sheet, and its page count.
    std::string hoja() {
        std::vector<std::string> pdfs = pdfsRun();
        EXPECT_EQ(pdfs.size(), 1u);
        if (pdfs.empty()) return "";
        std::string info = platform::testing::capture("pdfinfo '" + pdfs[0] + "' | sed -n 's/^Pages: *//p'");
        paginas = std::atoi(info.c_str());
        return platform::testing::capture("pdftotext '" + pdfs[0] + "' -");
    }
    std::string datos_, errores_;
    int paginas = 0;
};

}  // namespace printmodule::testing
