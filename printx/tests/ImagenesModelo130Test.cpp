// The page images the suite ships: one per page row and language in the print module's images
// folder, found by the ".WMF" name a page stands for, readable and A4 in the page's orientation.
#include <gtest/gtest.h>

#include <QImage>

#include "printx/B_FUN_IMAGEN.h"
#include "printx/tests/BaseDatosPrueba.h"
#include "printx/ui/PicturaImagen.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace {

TEST(ImagenesModelo130, EveryPageHasItsImageInBothLanguages) {
    printx::testing::BaseDatosPrueba base;
    auto filas = base.db->query(
        "SELECT FIC_CAS, FIC_EUS, ORIENTACION FROM MI_DEFIMP_PAGINAS WHERE ID_DOCUMENTO = '130' ORDER BY ORDEN");
    const std::string carpeta = std::string(ZEPRA_APP_DIR) + "/ModImp/_WMF/";
    int imagenes = 0;
    for (const auto& fila : filas->rows()) {
        bool apaisada = vb::UCase(vb::CStr(fila[2])) == "H";
        for (int columna : {0, 1}) {
            std::string nombre = vb::CStr(fila[columna]);
            std::string fichero = printx::B_FUN_IMAGEN::strFicheroImagen(carpeta + nombre + ".WMF");
            ASSERT_FALSE(fichero.empty()) << nombre;
            printx::ui::PicturaImagen pic;
            ASSERT_TRUE(pic.booCargarFondo(fichero)) << nombre;
            EXPECT_EQ(pic.Picture().width(), apaisada ? 1123 : 794) << nombre;
            EXPECT_EQ(pic.Picture().height(), apaisada ? 794 : 1123) << nombre;
            ++imagenes;
        }
    }
    EXPECT_EQ(imagenes, 14);
}

}  // namespace
