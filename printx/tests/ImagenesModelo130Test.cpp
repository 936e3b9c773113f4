// The page images the suite ships: one per page row and language in the print module's images
// folder, found by the ".WMF" name a page stands for, readable and A4 in the page's orientation;
// printed into a PDF, their labels are text that pdftotext reads whole, in fonts embedded once,
// and nothing of them lies near the page's edge.
#include <gtest/gtest.h>

#include <filesystem>

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/ui/QtApp.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/tests/BaseDatosPrueba.h"
#include "printx/tests/EtiquetasPagina.h"
#include "printx/ui/ImagenFichero.h"
#include "printx/ui/PicturaImagen.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace {

TEST(ImagenesModelo130, EveryPageHasItsImageInBothLanguages) {
    printx::testing::BaseDatosPrueba base;
    // The column order matters: the loop reads the two file names at 0 and 1 and the orientation
    // at 2.
    auto filas = base.db->query(
        "SELECT FIC_CAS, FIC_EUS, ORIENTACION FROM MI_DEFIMP_PAGINAS WHERE ID_DOCUMENTO = '130' ORDER BY ORDEN");
    const std::string carpeta = std::string(ZEPRA_APP_DIR) + "/ModImp/_WMF/";
    int imagenes = 0;
    for (const auto& fila : filas->rows()) {
        bool apaisada = vb::UCase(vb::CStr(fila[2])) == "H";
        for (int columna : {0, 1}) {
            std::string nombre = vb::CStr(fila[columna]);
            std::string fichero = printx::B_FUN_IMAGEN::strFicheroImagen(carpeta + nombre + ".WMF");
            // An empty path means no image was found for the name; the test stops here, as there
            // is nothing to load.
            ASSERT_FALSE(fichero.empty()) << nombre;
            printx::ui::PicturaImagen pic;
            ASSERT_TRUE(pic.booCargarFondo(fichero)) << nombre;
            // Orientation "H", in either case, swaps the two A4 sides: 1123 x 794 instead of 794 x
            // 1123.
            EXPECT_EQ(pic.Picture().width(), apaisada ? 1123 : 794) << nombre;
            EXPECT_EQ(pic.Picture().height(), apaisada ? 794 : 1123) << nombre;
            ++imagenes;
        }
    }
    // Seven rows by two languages. Without this count, a query that gave no rows would pass with
    // nothing checked.
    EXPECT_EQ(imagenes, 14);
}

TEST(ImagenesModelo130, PrintedTheirLabelsAreWholeTextInsideTheFrame) {
    printx::testing::BaseDatosPrueba base;
    // Qt needs its application object before fonts are used, so this comes ahead of any painting.
    platform::ui::ensureApplication();
    auto filas = base.db->query("SELECT ID_PAGINA, FIC_CAS, FIC_EUS FROM MI_DEFIMP_PAGINAS WHERE ID_DOCUMENTO = '130'");
    const std::string carpeta = std::string(ZEPRA_APP_DIR) + "/ModImp/_WMF/";
    int paginas = 0;
    for (const auto& fila : filas->rows()) {
        for (int columna : {1, 2}) {
            const std::string nombre = vb::CStr(fila[columna]), pdf = base.dir / (nombre + ".pdf");
            printx::ui::ImagenFichero imagen;
            ASSERT_TRUE(imagen.booCargar(printx::B_FUN_IMAGEN::strFicheroImagen(carpeta + nombre + ".WMF"))) << nombre;
            {
                // The block ends the painter first and the writer after it, which completes the
                // PDF before the tools below read it.
                QPdfWriter escritor(QString::fromStdString(pdf));
                // At 1440 dots per inch one dot is one twip, so the size in twips is drawn at its
                // true scale.
                escritor.setResolution(1440);
                escritor.setPageSize(QPageSize(QPageSize::A4));
                // With no margins, 0,0 is the corner of the paper, and the distance of the ink to
                // the edge is the image's own.
                escritor.setPageMargins(QMarginsF(0, 0, 0, 0));
                QPainter pintor(&escritor);
                imagen.Pintar(pintor, QRectF(QPointF(0, 0), imagen.tamañoTwips()));
            }
            const std::string texto = platform::testing::capture("pdftotext -raw '" + pdf + "' -");
            auto etiquetas = printx::testing::etiquetasPagina(*base.db, vb::CStr(fila[0]), columna == 1 ? "C" : "E");
            // An empty list of labels would satisfy the next check without comparing anything.
            EXPECT_GE(etiquetas.size(), 2u) << nombre;
            // Comparing with an empty list, rather than testing for emptiness, makes a failure
            // print the labels that were not whole.
            EXPECT_EQ(printx::testing::etiquetasNoEnteras(texto, etiquetas), std::vector<std::string>{})
                << nombre << "\n"
                << texto;
            EXPECT_EQ(printx::testing::fuentesNoIncrustadasUnaVez(pdf), std::vector<std::string>{}) << nombre;
            EXPECT_LT(std::filesystem::file_size(pdf), 40u * 1024) << nombre;
            // Runs on the finished PDF, so it measures what is printed and not what the image
            // declares.
            EXPECT_EQ(printx::testing::tintaJuntoAlBorde(pdf, 1, base.dir.path()), 0) << nombre;
            ++paginas;
        }
    }
    EXPECT_EQ(paginas, 14);
}

}  // namespace
