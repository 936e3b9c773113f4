// A page image painted from its own description: the subset the page images use is painted as
// drawn (texts as text, anchored, in the styles of the style sheet); anything else is left to
// Qt's SVG renderer, and a file that is no SVG is not a picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
#include "printx/ui/DibujoPagina.h"
#include "printx/ui/ImagenFichero.h"

namespace {

using platform::testing::TestDir;

// The root element is left open, so a case adds its own shapes and the closing tag. Its 1440 units
// painted on 144 pixels give ten units to the pixel, and a text of class n200 is then 20 pixels
// high.
const char* const kCabecera =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1440 1440'>"
    "<style>text{font-family:'Liberation Sans',sans-serif;fill:#000}.n200{font-size:200px;font-weight:bold}</style>";

TEST(DibujoPagina, TheSubsetIsPaintedItselfAndTheRestByTheSvgRenderer) {
    platform::ui::ensureApplication();
    TestDir dir;
    struct Caso {
        const char* nombre;
        std::string svg;
        // subconjunto is the answer expected from DibujoPagina alone, imagen the one from
        // ImagenFichero, which still accepts a drawing that the first declines. The circle and the
        // moved group are therefore false and true, while the cut-off file is refused by both.
        bool subconjunto, imagen;
    } casos[] = {
        {"subset",
         std::string(kCabecera) +
             "<rect x='100' y='100' width='1240' height='1240' fill='none' stroke='#000' stroke-width='20' "
             "stroke-dasharray='60 40'/><line x1='100' y1='700' x2='1340' y2='700' stroke='#000'/>"
             "<text x='1300' y='600' class='n200' text-anchor='end'>FIN</text></svg>",
         true, true},
        {"a circle", std::string(kCabecera) + "<circle cx='720' cy='720' r='300' fill='#000'/></svg>", false, true},
        {"a moved group",
         std::string(kCabecera) + "<g transform='translate(10,0)'><line x1='0' y1='0' x2='9' y2='9' "
                                  "stroke='#000'/></g></svg>",
         false, true},
        {"no SVG", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1440 1440'><rect", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string fichero = dir.put(std::string(c.nombre) + ".svg", c.svg);
        printx::ui::DibujoPagina dibujo;
        EXPECT_EQ(dibujo.booCargar(QString::fromStdString(fichero)), c.subconjunto);
        printx::ui::ImagenFichero imagen;
        ASSERT_EQ(imagen.booCargar(fichero), c.imagen);
        if (!c.imagen) continue;
        // The files give no width or height, so the size comes from the viewBox with one unit to
        // the twip: 1440 is one inch.
        EXPECT_EQ(imagen.tamañoTwips(), QSizeF(1440, 1440));
    }
    // The subset's text ends at its anchor and reaches a PDF as text.
    const std::string fichero = dir / "subset.svg";
    printx::ui::ImagenFichero imagen;
    ASSERT_TRUE(imagen.booCargar(fichero));
    QImage pintada(144, 144, QImage::Format_RGB32);
    pintada.fill(Qt::white);
    {
        // The painter has its own block so that painting has ended before the pixels are read.
        QPainter pintor(&pintada);
        imagen.Pintar(pintor, QRectF(0, 0, 144, 144));
    }
    // The limits start crossed: if no dark pixel is found, derecha stays at -1 and the first check
    // below fails.
    int izquierda = 144, derecha = -1;
    // The scan stays inside the frame, whose stroke covers about pixels 9 to 11 and 133 to 135,
    // and above the line at pixel 70. The text's baseline, 600, falls at pixel 60.
    for (int y = 35; y < 62; ++y)
        for (int x = 15; x < 129; ++x)
            if (qGray(pintada.pixel(x, y)) < 128) izquierda = std::min(izquierda, x), derecha = std::max(derecha, x);
    EXPECT_GE(derecha, 124);
    EXPECT_LE(derecha, 130);
    // The anchor 1300 is pixel 130. A text that started there instead of ending there would leave
    // no ink in the scanned columns.
    EXPECT_GT(izquierda, 80);
    const std::string pdf = dir / "subset.pdf";
    {
        QPdfWriter escritor(QString::fromStdString(pdf));
        // At 1440 dots per inch a device unit is one twip, so the target below is a square inch of
        // the page.
        escritor.setResolution(1440);
        escritor.setPageSize(QPageSize(QPageSize::A4));
        QPainter pintor(&escritor);
        imagen.Pintar(pintor, QRectF(0, 0, 1440, 1440));
    }
    // pdftotext extracts characters, so a text painted as outlines or as a bitmap would not be
    // found.
    EXPECT_NE(platform::testing::capture("pdftotext '" + pdf + "' -").find("FIN"), std::string::npos);
}

// Lengths however written ("100", " 100px ", "1e2", "+100", "100.0") place a shape where the plain
// number does: the drawing painted from either is the same picture.
TEST(DibujoPagina, LengthsReadTheSameHoweverWritten) {
    platform::ui::ensureApplication();
    TestDir dir;
    // Only the three lengths under test vary between two pictures; the file name does not enter
    // the drawing.
    auto pintada = [&](const std::string& nombre, const char* x, const char* ancho, const char* grosor) {
        const std::string fichero =
            dir.put(nombre + ".svg", std::string(kCabecera) + "<rect x='" + x + "' y='200' width='" + ancho +
                                         "' height='300' fill='none' stroke='#000' stroke-width='" + grosor +
                                         "' stroke-dasharray='60, 40'/></svg>");
        printx::ui::DibujoPagina dibujo;
        EXPECT_TRUE(dibujo.booCargar(QString::fromStdString(fichero))) << nombre;
        QImage imagen(144, 144, QImage::Format_RGB32);
        imagen.fill(Qt::white);
        QPainter pintor(&imagen);
        dibujo.Pintar(pintor, QRectF(0, 0, 144, 144));
        return imagen;
    };
    const QImage llana = pintada("plain", "100", "700", "20");
    const struct {
        const char *nombre, *x, *ancho, *grosor;
    } casos[] = {{"units and blanks", " 100px ", "700px", "20px"},
                 {"exponents", "1e2", "7E2", "2.0e1"},
                 {"sign and decimals", "+100", "700.0", "020"}};
    for (const auto& c : casos) EXPECT_EQ(pintada(c.nombre, c.x, c.ancho, c.grosor), llana) << c.nombre;
    // The control: 30 units further right are three pixels, so the equalities above cannot come
    // from pictures that ignore their lengths.
    EXPECT_NE(pintada("moved", "130", "700", "20"), llana);
}

}  // namespace
