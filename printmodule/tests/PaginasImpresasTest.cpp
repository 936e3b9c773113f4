// The printed return as its readers take it: STELPA prints a return in each language to the PDF
// printer; pdftotext reads every label of the page images whole on both copies, each copy is
// one page whose drawing is small, its fonts embedded once; the administration copy is named in
// both languages, the taxpayer's in the run's. The pages are left as pictures in build/screens/
// ("impreso-C-administracion.png", ...).
#include <filesystem>

#include "printmodule/tests/ModuloProceso.h"
#include "printx/tests/EtiquetasPagina.h"
#include "printx/tests/LecturaPdf.h"

namespace printmodule {
namespace {

namespace fs = std::filesystem;

class PaginasImpresas : public testing::ModuloProceso, public ::testing::WithParamInterface<const char*> {};

TEST_P(PaginasImpresas, EveryLabelIsWholeTextOnASmallPage) {
    const std::string idioma = GetParam();
    // The parameters of one return, in the language of the case.
    std::string parametros = ficheros({registros("12345678Z", "IBAÑEZ ORTUÑO, JON")});
    std::string texto = platform::testing::readFile(parametros);
    texto.replace(texto.find("IDIOMA=C"), 8, "IDIOMA=" + idioma);
    dir.put("par.ini", texto);
    ASSERT_EQ(ejecutar(parametros), 0);

    std::vector<std::string> copias;
    for (const auto& e : fs::directory_iterator(dir / "app/PDF")) copias.push_back(e.path().string());
    ASSERT_EQ(copias.size(), 2u);
    for (const std::string& pdf : copias) {
        // The administration copy and the taxpayer's, by the copy letter of their names.
        const std::string pagina = pdf.find("_A_") != std::string::npos ? "13001" : "13011";
        const std::string leido = platform::testing::capture("pdftotext -raw '" + pdf + "' -");
        EXPECT_NE(leido.find("IBAÑEZ ORTUÑO, JON"), std::string::npos) << pdf;
        // The administration copy names itself in both languages, whatever the run's; the
        // taxpayer's copy only in the run's language.
        const std::string interesado = idioma == "C" ? "Ejemplar para el interesado" : "Interesdunarentzako alea";
        const std::string otroIdioma = idioma == "C" ? "Interesdunarentzako alea" : "Ejemplar para el interesado";
        for (const std::string& marca : pagina == "13001" ? std::vector<std::string>{"Ejemplar para la Administración",
                                                                                     "Administrazioarentzako alea"}
                                                          : std::vector<std::string>{interesado})
            EXPECT_NE(leido.find(marca + "\n"), std::string::npos) << pdf << ": " << marca;
        if (pagina == "13011") { EXPECT_EQ(leido.find(otroIdioma), std::string::npos) << pdf; }
        EXPECT_EQ(printx::testing::marcadoresEn(leido), std::vector<std::string>{}) << pdf;
        auto etiquetas = printx::testing::etiquetasPagina(*db, pagina, idioma);
        EXPECT_GE(etiquetas.size(), 40u);
        EXPECT_EQ(printx::testing::etiquetasNoEnteras(leido, etiquetas), std::vector<std::string>{}) << pdf << "\n"
                                                                                                     << leido;
        EXPECT_NE(platform::testing::capture("pdfinfo '" + pdf + "'").find("Pages:           1\n"), std::string::npos)
            << pdf;
        // The whole file: the page image, the values, the fonts and the 1-bit barcode pictures.
        EXPECT_LE(fs::file_size(pdf), 80u * 1024) << pdf;
        EXPECT_EQ(printx::testing::fuentesNoIncrustadasUnaVez(pdf), std::vector<std::string>{}) << pdf;
        // The printed page for a person to look at, beside the windows' pictures.
        const fs::path fotos = testing::carpetaFotos();
        fs::create_directories(fotos);
        platform::testing::capture(
            "pdftoppm -r 100 -png -singlefile '" + pdf + "' '" +
            (fotos / ("impreso-" + idioma + (pagina == "13001" ? "-administracion" : "-interesado"))).string() + "'");
    }
}

INSTANTIATE_TEST_SUITE_P(Idiomas, PaginasImpresas, ::testing::Values("C", "E"));

}  // namespace
}  // namespace printmodule
