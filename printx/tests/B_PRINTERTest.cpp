// The printer primitives on the PDF printer: positions in twips, texts, pictures stretched by
// their names, the AND paint, orientation per page, breaks, and the choice of printer.
#include <cups/cups.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/ui/B_PRINTER.h"
#include "printx/ui/ImagenFichero.h"
#include "printx/ui/PicturaImagen.h"

namespace {

using platform::ScopedMessageRecorder;
using platform::testing::capture;
using platform::testing::TestDir;
using printx::ui::B_PRINTER;

constexpr const char* kFondo =
    "<svg xmlns='http://www.w3.org/2000/svg' width='210mm' height='297mm' viewBox='0 0 11906 16838'>"
    "<rect x='1500' y='1500' width='3000' height='1500' fill='black'/></svg>";

// Page n of the PDF in grey at 144 dots per inch (10 twips per pixel).
QImage pagina(const TestDir& dir, const std::string& pdf, int n) {
    std::string base = dir / ("p" + std::to_string(n));
    capture("pdftoppm -r 144 -gray -f " + std::to_string(n) + " -l " + std::to_string(n) + " -singlefile '" + pdf +
            "' '" + base + "'");
    return QImage(QString::fromStdString(base + ".pgm"));
}

class PrinterTest : public ::testing::Test {
protected:
    ScopedMessageRecorder rec;
    platform::ScopedLinePrinter lineas;
    TestDir dir;
    printx::ClsProcesadorImpresion pi;
};

TEST_F(PrinterTest, DrawsAPageInTwipsOnThePdfPrinter) {
    std::string pdf = dir / "out.pdf";
    std::string fondo = dir.put("_WMF/M130_ADM_C.svg", kFondo);
    QImage rojo(8, 8, QImage::Format_RGB32);
    rojo.fill(Qt::black);
    std::string imagen = dir / "OLMBMPRBC_X_4100_600.png";
    ASSERT_TRUE(rojo.save(QString::fromStdString(imagen)));
    QImage marca(100, 100, QImage::Format_RGB32);
    marca.fill(Qt::white);
    {
        B_PRINTER impresora(pdf);
        ASSERT_TRUE(impresora.booInicializarImpresora("", 1));
        bool fallo = false;
        // The page image by the name its definition gives.
        impresora.Impresora_ImprimirPreimpreso(dir / "_WMF/M130_ADM_C.WMF", fallo);
        EXPECT_FALSE(fallo);
        EXPECT_TRUE(impresora.Impresora_ImprimirValor(pi, 2160, 3900, "TXT", "A#B"));
        impresora.Impresora_ImprimirValor(pi, 2160, 8000, "BMP", " " + imagen + " ");
        // White leaves the page as it was.
        impresora.Impresora_ImprimirPictureConTransparencia(marca, 1500, 1500);
        impresora.EstablecerOrientacion(2);
        impresora.Impresora_NuevaPagina(fallo);
        impresora.Impresora_ImprimirValor(pi, 2160, 2000, "MBO", "BORRADOR");
        impresora.Impresora_NuevaPagina(fallo);
        impresora.Impresora_NuevaPagina(fallo);
        impresora.Impresora_FinDocumento();
        EXPECT_FALSE(fallo);
        EXPECT_EQ(impresora.strUltimoPdf(), pdf);
    }
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::string info = capture("pdfinfo -f 1 -l 2 '" + pdf + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    1 size:  595 x 842"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    2 size:  842 x 595"), std::string::npos) << info;

    std::string cajas = capture("pdftotext -f 1 -l 1 -bbox '" + pdf + "' -");
    size_t palabra = cajas.find(">A&apos;B</word>");
    ASSERT_NE(palabra, std::string::npos) << cajas;
    size_t inicio = cajas.rfind("<word", palabra);
    std::string etiqueta = cajas.substr(inicio, palabra - inicio);
    EXPECT_NE(etiqueta.find("xMin=\"108.000000\""), std::string::npos) << etiqueta;

    QImage p1 = pagina(dir, pdf, 1);
    ASSERT_FALSE(p1.isNull());
    EXPECT_EQ(p1.width(), 1190);
    EXPECT_LT(qGray(p1.pixel(200, 200)), 60) << "the page image under the white of the mark";
    EXPECT_GT(qGray(p1.pixel(100, 100)), 200);
    // The picture covers 4100 x 600 twips from (2160, 8000 + the text shift).
    int ancho = 0, alto = 0;
    for (int x = 200; x < 700; ++x) ancho += qGray(p1.pixel(x, 830)) < 128;
    for (int y = 760; y < 900; ++y) alto += qGray(p1.pixel(400, y)) < 128;
    EXPECT_NEAR(ancho, 410, 2);
    EXPECT_NEAR(alto, 60, 2);
    QImage p2 = pagina(dir, pdf, 2);
    EXPECT_EQ(p2.width(), 1684);
    int grises = 0;
    for (int y = 190; y < 240; ++y)
        for (int x = 200; x < 400; ++x) grises += qGray(p2.pixel(x, y)) > 60 && qGray(p2.pixel(x, y)) < 200;
    EXPECT_GT(grises, 100) << "the grey mark";
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(PrinterTest, AMissingImageIsReportedAndFailsThePage) {
    std::string pdf = dir / "out.pdf";
    B_PRINTER impresora(pdf);
    bool fallo = false;
    impresora.Impresora_ImprimirPreimpreso(dir / "M130_NONE.WMF", fallo);
    EXPECT_TRUE(fallo);
    impresora.Impresora_ImprimirImagen(dir / "none.bmp", 0, 0);
    impresora.Impresora_ImprimirValor(pi, 0, 0, "BMP", "   ");
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[0].text, "Imprimir Preimpreso: No se encuentra: '" + dir / "M130_NONE.WMF" + "'.");
    EXPECT_EQ(rec.boxes()[1].text, "Imprimir Imagen: '" + dir / "none.bmp" + "'.");
    // Nothing drawn: no job, no file.
    impresora.Impresora_FinDocumento();
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// An 8-bit BMP of 16 x 16 pixels, every pixel the given index, with so many palette colours and
// so many of its rows in the file; run-length coded (each row one run) when asked.
std::string bmp8(int p_intColores, uint8_t p_bytIndice, int p_intFilas, bool p_booRle = false) {
    std::string datos;
    for (int y = 0; y < p_intFilas; ++y)
        datos += p_booRle ? std::string{16, static_cast<char>(p_bytIndice), 0, 0} : std::string(16, p_bytIndice);
    if (p_booRle && p_intFilas == 16) datos += std::string{0, 1};
    auto le = [](uint32_t v, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += static_cast<char>(v >> (8 * i) & 0xFF);
        return r;
    };
    const uint32_t inicio = 14 + 40 + 4 * p_intColores;
    std::string f = "BM" + le(inicio + static_cast<uint32_t>(datos.size()), 4) + le(0, 4) + le(inicio, 4);
    f += le(40, 4) + le(16, 4) + le(16, 4) + le(1, 2) + le(8, 2) + le(p_booRle ? 1 : 0, 4) +
         le(static_cast<uint32_t>(datos.size()), 4) + le(3780, 4) + le(3780, 4) + le(p_intColores, 4) + le(0, 4);
    for (int i = 0; i < p_intColores; ++i)
        f += i % 2 ? std::string{0, 0, 0, 0} : std::string{'\xFF', '\xFF', '\xFF', 0};
    return f + datos;
}

// A picture whose pixels are not all in its file (rows cut short, colours beyond its palette) is
// refused by name before anything is painted, on the printer and on the preview's surface.
TEST_F(PrinterTest, APictureWhosePixelsAreNotAllInItsFileIsRefused) {
    const std::string faltan = "' está incompleta: el fichero termina antes de su última fila de puntos.";
    const std::string paleta = "' no es válida: tiene puntos de colores que no están en su paleta.";
    const struct {
        const char* nombre;
        std::string bytes;
        std::string fallo;  // after the quoted file name; empty: taken
    } casos[] = {
        {"indices beyond a palette of two", bmp8(2, 200, 16), paleta},
        {"two rows of sixteen", bmp8(256, 1, 2), faltan},
        {"both, the file cut", bmp8(2, 200, 2), faltan},
        {"coded rows cut short", bmp8(256, 1, 2, true), faltan},
        {"a whole picture", bmp8(2, 1, 16), ""},
        {"a whole coded picture", bmp8(256, 1, 16, true), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        rec->boxes.clear();
        const std::string fichero = dir.put(std::string(c.nombre) + ".bmp", c.bytes);
        printx::ui::ImagenFichero imagen;
        EXPECT_EQ(imagen.booCargar(fichero), c.fallo.empty());
        const std::string texto = c.fallo.empty() ? "" : "La imagen '" + fichero + c.fallo;
        EXPECT_EQ(imagen.strFallo(), texto);
        if (c.fallo.empty()) {
            // A whole picture paints its own colours: index 1 is black.
            QImage lienzo(16, 16, QImage::Format_RGB32);
            lienzo.fill(Qt::red);
            QPainter pintor(&lienzo);
            imagen.Pintar(pintor, QRectF(0, 0, 16, 16));
            pintor.end();
            EXPECT_EQ(lienzo.pixel(0, 0), qRgb(0, 0, 0));
            EXPECT_EQ(lienzo.pixel(15, 15), qRgb(0, 0, 0));
            continue;
        }
        EXPECT_TRUE(imagen.Imagen().isNull());
        // The printer names it, draws nothing and publishes no job.
        const std::string pdf = dir / "refused.pdf";
        B_PRINTER impresora(pdf);
        impresora.Impresora_ImprimirImagen(fichero, 0, 0);
        bool fallo = false;
        impresora.Impresora_ImprimirPreimpreso(fichero, fallo);
        EXPECT_TRUE(fallo);
        EXPECT_FALSE(impresora.Impresora_FinDocumento());
        EXPECT_FALSE(std::filesystem::exists(pdf));
        ASSERT_GE(rec.boxes().size(), 2u);
        EXPECT_EQ(rec.boxes()[0].text, texto);
        EXPECT_EQ(rec.boxes()[1].text, texto);
        printx::ui::PicturaImagen superficie;
        EXPECT_FALSE(superficie.booCargarFondo(fichero));
    }
}

// Little-endian bytes of a number.
std::string le(uint32_t p_Valor, int p_intBytes) {
    std::string r;
    for (int i = 0; i < p_intBytes; ++i) r += static_cast<char>(p_Valor >> (8 * i) & 0xFF);
    return r;
}

// A BMP of 16 x 16 pixels with a header of the given size and so many bits a pixel: a palette of
// so many colours (every colour a pixel can name with a 12-byte header, which gives no count),
// every pixel byte the given one, so many of its rows in the file; its pixel offset the given
// one, or where its pixels begin when negative.
std::string bmp(uint32_t p_Cabecera, int p_intBits, int p_intColores, uint8_t p_bytPixel, int p_intFilas,
                int64_t p_Inicio = -1) {
    const bool vieja = p_Cabecera == 12;
    const int colores = vieja ? 1 << p_intBits : p_intColores;
    const std::string datos(static_cast<size_t>((16 * p_intBits + 31) / 32 * 4 * p_intFilas),
                            static_cast<char>(p_bytPixel));
    std::string cabecera = le(p_Cabecera, 4);
    if (vieja)
        cabecera += le(16, 2) + le(16, 2) + le(1, 2) + le(p_intBits, 2);
    else
        cabecera += le(16, 4) + le(16, 4) + le(1, 2) + le(p_intBits, 2) + le(0, 4) + le(0, 4) + le(3780, 4) +
                    le(3780, 4) + le(colores, 4) + le(0, 4);
    cabecera.resize(p_Cabecera, '\0');
    std::string paleta;
    for (int i = 0; i < colores; ++i) paleta += std::string(vieja ? 3 : 4, i % 2 ? '\0' : '\xFF');
    const auto pixeles = static_cast<uint32_t>(14 + cabecera.size() + paleta.size());
    const auto inicio = p_Inicio < 0 ? pixeles : static_cast<uint32_t>(p_Inicio);
    return "BM" + le(pixeles + static_cast<uint32_t>(datos.size()), 4) + le(0, 4) + le(inicio, 4) + cabecera + paleta +
           datos;
}

// The reader reads pixels from the header's pixel offset but never from inside the headers or the
// palette: a file whose offset points there (0 included) is checked from where its pixels really
// begin, for every header size, and refused by name when its rows are cut short.
TEST_F(PrinterTest, APictureIsCheckedFromWhereItsPixelsAreReallyRead) {
    const std::string faltan = "' está incompleta: el fichero termina antes de su última fila de puntos.";
    for (uint32_t cabecera : {12u, 40u, 64u, 108u, 124u}) {
        // Offsets before the pixels: none, inside the file header, the info header and the palette.
        for (int64_t inicio : {int64_t{0}, int64_t{10}, int64_t{14} + cabecera / 2, int64_t{14} + cabecera + 2}) {
            for (int bits : {1, 8}) {
                SCOPED_TRACE("header " + std::to_string(cabecera) + ", offset " + std::to_string(inicio) + ", " +
                             std::to_string(bits) + " bits");
                // Enough palette for an offset of 0 to leave room for every row in the file.
                const int colores = bits == 8 ? 256 : 2;
                const std::string fichero = dir.put("corta.bmp", bmp(cabecera, bits, colores, 1, 2, inicio));
                printx::ui::ImagenFichero imagen;
                EXPECT_FALSE(imagen.booCargar(fichero));
                EXPECT_EQ(imagen.strFallo(), "La imagen '" + fichero + faltan);
                EXPECT_TRUE(imagen.Imagen().isNull());
                // The whole picture with the same offset is taken, its pixels those of the file.
                const std::string entera = dir.put("entera.bmp", bmp(cabecera, bits, colores, 1, 16, inicio));
                ASSERT_TRUE(imagen.booCargar(entera)) << imagen.strFallo();
                EXPECT_EQ(imagen.Imagen().pixelIndex(3, 9), bits == 8 ? 1 : 0);
                EXPECT_EQ(imagen.Imagen().pixelIndex(15, 15), 1);
            }
        }
    }
}

// The colour indices are read from the file's bytes: the pixels of a picture with fewer colours
// than its pixels can name are checked one by one, a run-length coded picture run by run.
TEST_F(PrinterTest, ColourIndicesBeyondThePaletteAreFoundInTheFilesBytes) {
    const std::string paleta = "' no es válida: tiene puntos de colores que no están en su paleta.";
    const std::string ancho = "' no es válida: una de sus filas de puntos pasa de la anchura de la imagen.";
    auto rle = [](uint32_t p_Compresion, int p_intColores, const std::string& p_Filas) {
        const uint32_t inicio = 14 + 40 + 4 * static_cast<uint32_t>(p_intColores);
        std::string f = "BM" + le(inicio + static_cast<uint32_t>(p_Filas.size()), 4) + le(0, 4) + le(inicio, 4) +
                        le(40, 4) + le(16, 4) + le(2, 4) + le(1, 2) + le(p_Compresion == 1 ? 8 : 4, 2) +
                        le(p_Compresion, 4) + le(0, 4) + le(3780, 4) + le(3780, 4) + le(p_intColores, 4) + le(0, 4);
        for (int i = 0; i < p_intColores; ++i)
            f += i % 2 ? std::string{0, 0, 0, 0} : std::string{'\xFF', '\xFF', '\xFF', 0};
        return f + p_Filas;
    };
    const std::string fin{0, 0};
    // The last pixel of the second row: a single bit a pixel (one colour), a low nibble of four.
    std::string unBit = bmp(40, 1, 1, 0, 16), cuatroBits = bmp(40, 4, 3, 0x22, 16);
    unBit[unBit.size() - 3] = 1;
    cuatroBits[cuatroBits.size() - 64 + 7] = 0x25;
    const struct {
        const char* nombre;
        std::string bytes;
        std::string fallo;  // after the quoted file name; empty: taken
    } casos[] = {
        {"one colour, a pixel of the second", unBit, paleta},
        {"one colour, every pixel the first", bmp(40, 1, 1, 0, 16), ""},
        {"four bits, a low nibble beyond three colours", cuatroBits, paleta},
        {"four bits within three colours", bmp(40, 4, 3, 0x22, 16), ""},
        {"coded eight bits, a run beyond the palette", rle(1, 4, std::string{16, 1} + fin + std::string{16, 4} + fin),
         paleta},
        {"coded eight bits, pixels as they stand beyond it",
         rle(1, 4, std::string{16, 1} + fin + std::string{0, 3, 1, 2, 9, 0, 13, 1} + fin), paleta},
        {"coded four bits, a second nibble beyond the palette",
         rle(2, 4, std::string{16, 0x11} + fin + std::string{16, 0x14} + fin), paleta},
        // A run of one pixel uses only its first nibble; an odd count of pixels as they stand leaves
        // the last byte's second nibble unused.
        {"coded four bits, unused nibbles",
         rle(2, 4,
             std::string{1, 0x1F, 15, 0x11} + fin +
                 std::string{0, 15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F, 1, 0x11} + fin),
         ""},
        {"a run past its row", rle(1, 4, std::string{17, 1} + fin + std::string{16, 1} + fin), ancho},
        {"pixels as they stand past their row",
         rle(1, 4, std::string{12, 1, 0, 6, 1, 1, 1, 1, 1, 1} + fin + std::string{16, 1} + fin), ancho},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string fichero = dir.put(std::string(c.nombre) + ".bmp", c.bytes);
        printx::ui::ImagenFichero imagen;
        EXPECT_EQ(imagen.booCargar(fichero), c.fallo.empty()) << imagen.strFallo();
        EXPECT_EQ(imagen.strFallo(), c.fallo.empty() ? "" : "La imagen '" + fichero + c.fallo);
    }
}

TEST_F(PrinterTest, PrintersAreChosenByTheirInstalledNames) {
    lineas->installed = {"Oficina", platform::kPdfPrinterName};
    B_PRINTER impresora;
    EXPECT_EQ(impresora.strImpresora(), "PDF");
    EXPECT_TRUE(impresora.booSeleccionarImpresora(""));
    EXPECT_TRUE(impresora.booSeleccionarImpresora(" pdf "));
    EXPECT_TRUE(impresora.booSeleccionarImpresora(" OFICINA"));
    EXPECT_EQ(impresora.strImpresora(), "Oficina");
    EXPECT_TRUE(rec.boxes().empty());
    // A printer the system does not offer while its print service is not running: that is the cause.
    const char* servidor = std::getenv("CUPS_SERVER");
    const std::string anterior = servidor ? servidor : "";
    ::setenv("CUPS_SERVER", (dir / "sin-servicio.sock").c_str(), 1);
    cupsSetServer(nullptr);
    EXPECT_FALSE(impresora.booSeleccionarImpresora("Otra"));
    EXPECT_FALSE(impresora.booInicializarImpresora("Otra", 2));
    EXPECT_EQ(impresora.strImpresora(), "Oficina");
    EXPECT_EQ(impresora.lngOrientacion(), 1);
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[0].text, "El sistema de impresión no responde: la impresora 'Otra' no está disponible.");
    if (servidor)
        ::setenv("CUPS_SERVER", anterior.c_str(), 1);
    else
        ::unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    EXPECT_EQ(rec.boxes()[0].title, "Error Impresora");
    for (int32_t otra : {0, 3, -1}) {
        impresora.EstablecerOrientacion(otra);
        EXPECT_EQ(impresora.lngOrientacion(), 1);
    }
    lineas->installed.clear();
    EXPECT_FALSE(impresora.booSeleccionarImpresora(""));
}

TEST_F(PrinterTest, AJobOnThePdfPrinterBecomesANewFileInThePdfFolder) {
    std::string carpetaAnterior = platform::pdfFolder();
    platform::setPdfFolder(dir / "PDF");
    B_PRINTER impresora;
    impresora.strNombreTrabajo("Modelo 130");
    impresora.Impresora_ImprimirValor(pi, 100, 100, "TXT", "x");
    impresora.Impresora_FinDocumento();
    platform::setPdfFolder(carpetaAnterior);
    ASSERT_FALSE(impresora.strUltimoPdf().empty());
    EXPECT_EQ(impresora.strUltimoPdf().rfind(dir / "PDF/", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(impresora.strUltimoPdf()));
    size_t ficheros = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir / "PDF")) ficheros += e.is_regular_file();
    EXPECT_EQ(ficheros, 1u) << "no part file is left";
}

// The part files of a PDF folder that others may write: each job's is a new file of its user's
// alone under a name no one foresees, so a link that another user plants at the name of the
// last job's part file is never written through, and the next job is printed all the same.
TEST_F(PrinterTest, ALinkPlantedInThePdfFolderBetweenTwoJobsIsNeverWrittenThrough) {
    namespace fs = std::filesystem;
    const std::string carpeta = dir / "PDF", victima = dir.put("privado/notas.txt", "datos privados");
    fs::create_directories(carpeta);
    fs::permissions(carpeta, fs::perms::all);
    fs::permissions(victima, fs::perms::owner_read | fs::perms::owner_write);
    const auto partes = [&] {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(carpeta))
            if (e.path().filename().string().ends_with(".pdf.part")) r.push_back(e.path());
        return r;
    };
    std::string carpetaAnterior = platform::pdfFolder();
    platform::setPdfFolder(carpeta);
    B_PRINTER impresora;
    impresora.strNombreTrabajo("Modelo 130");
    impresora.Impresora_ImprimirValor(pi, 100, 100, "TXT", "primero");
    const std::vector<std::string> primera = partes();
    ASSERT_EQ(primera.size(), 1u);
    struct stat st {};
    ASSERT_EQ(::lstat(primera[0].c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(impresora.Impresora_FinDocumento());
    // Another user's link at the name the first job used.
    fs::create_symlink(victima, primera[0]);
    if (::geteuid() == 0) { EXPECT_EQ(::lchown(primera[0].c_str(), 65534, 65534), 0); }
    impresora.Impresora_ImprimirValor(pi, 100, 100, "TXT", "segundo");
    EXPECT_EQ(partes().size(), 2u) << "the second job's part file has a name of its own";
    EXPECT_TRUE(impresora.Impresora_FinDocumento());
    platform::setPdfFolder(carpetaAnterior);
    EXPECT_EQ(TestDir::read(victima), "datos privados");
    ASSERT_FALSE(impresora.strUltimoPdf().empty());
    EXPECT_NE(capture("pdftotext '" + impresora.strUltimoPdf() + "' -").find("segundo"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(primera[0])) << "another user's entry is left alone";
    EXPECT_EQ(partes().size(), 1u);
}

// A printer system that counts every question asked of it; it always offers the PDF printer.
class CountingLinePrinter : public platform::RecordingLinePrinter {
public:
    std::vector<std::string> printers() const override {
        ++asked;
        return RecordingLinePrinter::printers();
    }
    std::string defaultPrinter() const override {
        ++asked;
        return "Oficina";
    }
    bool offersPdfPrinter() const override { return true; }
    mutable int asked = 0;
};

TEST_F(PrinterTest, AJobOnThePdfPrinterNeverAsksThePrinterSystem) {
    auto sistema = std::make_shared<CountingLinePrinter>();
    auto anterior = platform::setLinePrinter(sistema);
    std::string carpetaAnterior = platform::pdfFolder();
    platform::setPdfFolder(dir / "PDF");
    B_PRINTER impresora;
    EXPECT_TRUE(impresora.booSeleccionarImpresora("pdf"));
    EXPECT_TRUE(impresora.booInicializarImpresora("", 1)) << "the chosen PDF printer is kept";
    EXPECT_TRUE(impresora.Impresora_ImprimirValor(pi, 100, 100, "TXT", "x"));
    EXPECT_TRUE(impresora.Impresora_FinDocumento());
    platform::setPdfFolder(carpetaAnterior);
    platform::setLinePrinter(anterior);
    EXPECT_EQ(sistema->asked, 0);
    EXPECT_TRUE(std::filesystem::exists(impresora.strUltimoPdf()));
}

}  // namespace

namespace {

TEST_F(PrinterTest, AFontThePrinterDoesNotKnowPrintsInCourier) {
    std::string pdf = dir / "out.pdf";
    pi.TipoLetra("Sin Tal Letra");
    {
        B_PRINTER impresora(pdf);
        impresora.Impresora_ImprimirValor(pi, 1000, 1000, "TXT", "x");
        impresora.Impresora_FinDocumento();
    }
    std::string fuentes = capture("pdffonts '" + pdf + "'");
    EXPECT_NE(fuentes.find("LiberationMono"), std::string::npos) << fuentes;
}

}  // namespace
