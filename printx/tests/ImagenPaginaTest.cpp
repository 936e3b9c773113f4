// Drawing a DOC page into a picture: where its image is found, and where and how each value
// is drawn.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/SuperficieImagen.h"
#include "printx/ui/PicturaImagen.h"

namespace {

namespace F = printx::B_FUN_IMAGEN;
using platform::ScopedMessageRecorder;
using platform::testing::TestDir;

// Keeps every drawing step.
class SuperficieGrabada : public printx::SuperficieImagen {
public:
    struct Texto {
        int32_t x, y;
        std::string texto, fuente;
        double tamaño;
        int rojo;
    };
    void Limpiar() override { ++limpiezas; }
    // Reports success without opening the path, so a test sees which file was chosen, not whether
    // it can be read.
    bool booCargarFondo(const std::string& p_strFichero) override {
        fondos.push_back(p_strFichero);
        return true;
    }
    void EscribirTexto(int32_t x, int32_t y, const std::string& t, const printx::EstiloTexto& e) override {
        textos.push_back({x, y, t, e.strFuente, e.dblTamaño, e.intRojo});
    }
    // The picture itself is dropped; its place goes into the same list as the files of
    // booPintarImagen, which keeps the order between both.
    void PintarPictureConTransparencia(const QImage&, int32_t x, int32_t y) override {
        imagenes.push_back("AND@" + std::to_string(x) + "," + std::to_string(y));
    }
    // A file at 300,400 of 4100 x 600 is kept as "file@300,400 4100x600". It isn't opened, so an
    // empty file will do.
    bool booPintarImagen(const std::string& f, int32_t x, int32_t y, int32_t w, int32_t h) override {
        imagenes.push_back(f + "@" + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
                           std::to_string(h));
        return true;
    }
    int limpiezas = 0;
    std::vector<std::string> fondos, imagenes;
    std::vector<Texto> textos;
};

// 210 x 297 mm is about 11906 x 16838 twips, so one viewBox unit is one twip. At 15 twips a pixel
// the black box covers pixels 100 to 300 across and 100 to 200 down.
constexpr const char* kSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='210mm' height='297mm' viewBox='0 0 11906 16838'>"
    "<rect x='0' y='0' width='11906' height='16838' fill='white'/>"
    "<rect x='1500' y='1500' width='3000' height='1500' fill='black'/></svg>";

// Both values are handed over as given, spaces and case included, so trimming and upper case are
// left to the code that builds the path.
vb::Collection doc(const std::string& codigo, const std::string& version) {
    vb::Collection d = F::colPropiedadesDOC();
    F::strPropiedadObjeto(d, "CODIGO_APLICACION", codigo);
    F::strPropiedadObjeto(d, "VERSION_APLICACION", version);
    return d;
}

vb::Collection pagina(const std::string& wmf) {
    vb::Collection p = F::colNuevaPagina();
    F::strPropiedadPagina(p, "PREIMPRESO_WMF", wmf);
    return p;
}

TEST(ImagenPagina, TextIsDrawnOneLetterEvery96TwipsAndMarksWhole) {
    ScopedMessageRecorder rec;
    SuperficieGrabada pic;
    // The second letter stands at 1000 + 96 = 1096, and both are raised 40 twips: 2000 - 40 =
    // 1960. Drawn letter by letter, "#" comes out as an apostrophe.
    F::EscribirValorEnPicBox(pic, 1000, 2000, "A#", "txt");
    // The kind is recognised despite its spaces and lower case. A mark takes a single call and
    // keeps its "#", raised by the same 40 twips: 600 - 40 = 560.
    F::EscribirValorEnPicBox(pic, 500, 600, "BORRADOR #1", " mbo ");
    ASSERT_EQ(pic.textos.size(), 3u);
    EXPECT_EQ(pic.textos[0].x, 1000);
    EXPECT_EQ(pic.textos[0].y, 1960);
    EXPECT_EQ(pic.textos[0].texto, "A");
    EXPECT_EQ(pic.textos[1].x, 1096);
    EXPECT_EQ(pic.textos[1].y, 1960);
    EXPECT_EQ(pic.textos[1].texto, "'");
    EXPECT_EQ(pic.textos[0].fuente, "Courier New");
    EXPECT_EQ(pic.textos[0].tamaño, 8);
    EXPECT_EQ(pic.textos[2].texto, "BORRADOR #1");
    EXPECT_EQ(pic.textos[2].fuente, "Impact");
    EXPECT_EQ(pic.textos[2].tamaño, 14);
    EXPECT_EQ(pic.textos[2].rojo, 128);
    EXPECT_EQ(pic.textos[2].y, 560);
}

TEST(ImagenPagina, TheImageIsFoundAtItsPathOrUnderCodeAndVersion) {
    ScopedMessageRecorder rec;
    TestDir dir;
    // The same name lies in two folders, so the path returned tells which place was taken.
    std::string enCarpeta = dir.put("lib/STELPA/V0102/M130_ADM_C.svg", kSvg);
    std::string guardada = dir.put("stored/M130_ADM_C.svg", kSvg);
    vb::Collection d = doc(" stelpa ", "v0102 ");
    std::string imagen;
    // The page's own folders are dropped, backslashes included. The ".WMF" ending stays in this
    // path, although the file found ends in ".svg".
    EXPECT_EQ(F::strSubRutaFicheroImagen(d, pagina("C:\\prog\\_WMF\\m130_adm_c.wmf")), "STELPA/V0102/M130_ADM_C.WMF");
    EXPECT_TRUE(F::booObtenerPreimpreso(d, pagina(dir / "stored/M130_ADM_C.WMF"), dir / "lib", imagen, false));
    EXPECT_EQ(imagen, guardada);
    // With the last argument true, the copy under code and version wins even though the page's own
    // path has one too.
    EXPECT_TRUE(F::booObtenerPreimpreso(d, pagina(dir / "stored/M130_ADM_C.WMF"), dir / "lib", imagen, true));
    EXPECT_EQ(imagen, enCarpeta);
    EXPECT_TRUE(F::booObtenerPreimpreso(d, pagina("/gone/M130_ADM_C.WMF"), dir / "lib", imagen, false));
    EXPECT_EQ(imagen, enCarpeta);
    EXPECT_FALSE(F::booObtenerPreimpreso(d, pagina("/gone/OTRA.WMF"), dir / "lib", imagen, false));
    // A failed search shows no message by itself; the box appears when
    // booCargarImpresoEnPictureBox does the loading.
    EXPECT_TRUE(rec.boxes().empty());
}

TEST(ImagenPagina, AnImageFoundNowhereFallsBackToTheAlternative) {
    ScopedMessageRecorder rec;
    TestDir dir;
    std::string alternativa = dir.put("alt.svg", kSvg);
    // The size expected below, 4100 x 600, can come from nothing but the name, as the file is
    // empty and the field gives no size.
    std::string bmp = dir.put("OLMBMPRBC_X_4100_600.png", "");
    vb::Collection d = doc("STELPA", "V0102");
    vb::Collection p = pagina("/gone/M130.WMF");
    F::AgregarCampo(p, 1000, 2000, "AB", "TXT", "1", "5", 0, "TX", "", "", "", "", false, 0, "");
    F::AgregarCampo(p, 300, 400, bmp, "BMP", "1", "0", 0, "", "", "", "", "", false, 0, "");
    // This file doesn't exist: the value is skipped with no message and without stopping the page,
    // so one image and one box are expected.
    F::AgregarCampo(p, 300, 400, dir / "missing.bmp", "BMP", "1", "0", 0, "", "", "", "", "", false, 0, "");
    SuperficieGrabada pic;
    ASSERT_TRUE(F::booCargarImpresoEnPictureBox(pic, d, "", p, dir / "lib", alternativa, false));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "No se pudo localizar el preimpreso 'STELPA/V0102/M130.WMF'.");
    EXPECT_EQ(pic.fondos, std::vector<std::string>{alternativa});
    EXPECT_EQ(pic.imagenes, std::vector<std::string>{bmp + "@300,400 4100x600"});
    // The notice, in the text style of the last value's kind.
    std::string aviso;
    // "AB" took the first two texts, one a letter, so the notice starts at index 2 and is joined
    // again from its single letters.
    for (size_t i = 2; i < pic.textos.size(); ++i) aviso += pic.textos[i].texto;
    EXPECT_EQ(aviso, "Preimpreso no localizado: STELPA/V0102/M130.WMF.");
    EXPECT_EQ(pic.textos[2].x, 10);
    // The notice is placed at 10,10 and raised like other text: 10 - 40 = -30.
    EXPECT_EQ(pic.textos[2].y, -30);

    SuperficieGrabada otra;
    // Without an alternative the load fails after its message, before any background reaches the
    // surface.
    EXPECT_FALSE(F::booCargarImpresoEnPictureBox(otra, d, "", p, dir / "lib", "", false));
    EXPECT_EQ(rec.boxes().size(), 2u);
    EXPECT_TRUE(otra.fondos.empty());
    EXPECT_FALSE(F::booCargarImpresoEnPictureBox(otra, d, dir / "none.svg", {}, "", "", false));
    EXPECT_EQ(rec.boxes().back().text, "No se encuentra la imagen a cargar: '" + dir / "none.svg" + "'.");
}

TEST(ImagenPagina, ThePictureShowsTheImageAndTheValues) {
    ScopedMessageRecorder rec;
    TestDir dir;
    std::string fondo = dir.put("M130.svg", kSvg);
    vb::Collection p = pagina(dir / "M130.WMF");
    F::AgregarCampo(p, 6000, 6000, "WWWW", "TXT", "1", "5", 0, "TX", "", "", "", "", false, 0, "");
    printx::ui::PicturaImagen pic;
    ASSERT_TRUE(F::booCargarImpresoEnPictureBox(pic, doc("A", "B"), "", p, "", "", false));
    const QImage& img = pic.Picture();
    // A4 at 15 twips per pixel.
    EXPECT_EQ(img.width(), 794);
    // 11906 / 15 = 793.7 and 16838 / 15 = 1122.5, rounded to 794 x 1123.
    EXPECT_EQ(img.height(), 1123);
    EXPECT_EQ(qGray(img.pixel(150, 150)), 0);  // the black box of the image
    EXPECT_EQ(qGray(img.pixel(50, 50)), 255);
    int oscuros = 0;
    // The value starts at 6000 / 15 = 400 across and (6000 - 40) / 15 = 397 down; four letters of
    // 96 twips take about 26 pixels. Dark pixels are counted, as the exact shapes depend on the
    // font.
    for (int y = 395; y < 410; ++y)
        for (int x = 400; x < 426; ++x) oscuros += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(oscuros, 20) << "the value's letters";
    EXPECT_TRUE(rec.boxes().empty());
}

}  // namespace
