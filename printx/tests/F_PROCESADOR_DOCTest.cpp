// The file-mode page renderer: the DOC file it builds page by page, its picture copies, XML
// mode and the removal of its folder.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/F_PROCESADOR_DOC.h"
#include "printx/tests/BaseDatosPrueba.h"
#include "printx/tests/EscritorXMLDoble.h"
#include "printx/tests/ValoresFtoComun.h"
#include "runtime/Variant.h"

namespace {

namespace F = printx::B_FUN_IMAGEN;
using platform::ScopedMessageRecorder;
using platform::testing::TestDir;
using printx::F_PROCESADOR_DOC;
using printx::ValorImpresionDOC;

// Each test gets its own database folder and a started pi, and reads results back from the DOC
// file on disk rather than from the renderer's memory.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These arguments come back in the DOC file: "STELPA" names it STELPA.TXT, and 1 and 2
        // appear as version V0102.
        ASSERT_TRUE(pi.booIniciar(base.db, "C", "130", base.carpetaWMF(), "STELPA", 1, 2, 0, "MI_DEFIMP_DOCUMENTOS",
                                  "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS", "MI_MENSAJES_PROIMP"));
        carpeta = base.dir / "tmp";
        // The folder must exist beforehand, since booIniciarDOC refuses one it cannot find.
        std::filesystem::create_directories(carpeta);
    }
    // The clock is shared by the whole process, so a time fixed by one test would otherwise leak
    // into the next.
    void TearDown() override { platform::setClock({}); }

    // An empty xml leaves the document out of XML mode; a path turns it on.
    bool iniciar(F_PROCESADOR_DOC& doc, const std::string& xml = {}) {
        return doc.booIniciarDOC(carpeta, "A", "REF-1", 2, pi, xml, vb::Collection::New());
    }
    static ValorImpresionDOC valor(const std::string& texto, const std::string& tipo = "TXT") {
        ValorImpresionDOC v;
        v.lngX = 100;
        v.lngY = 200;
        v.strValor = texto;
        v.strTipo = tipo;
        return v;
    }
    // Pages of the DOC file, with every page's values.
    std::vector<std::vector<std::string>> paginas(const F_PROCESADOR_DOC& doc, vb::Collection* cabecera = nullptr) {
        // The index call also fills docSet with the header properties, which is how cabecera gets
        // its values. Pages are then loaded one at a time through their index entries.
        vb::Collection docSet;
        vb::Collection indice = F::colCargarIndicePaginas(doc.strFicheroDOC(), docSet);
        if (cabecera) *cabecera = docSet;
        std::vector<std::vector<std::string>> r;
        for (const auto& e : indice) {
            vb::Collection p = F::colCargarPagina_PorIndice(doc.strFicheroDOC(), vb::Collection::from(e.value));
            std::vector<std::string> valores;
            // Each field becomes "TIPO:VALOR", so one comparison checks type, text and order
            // together.
            for (const auto& c : p.Sub("CAMPOS"))
                valores.push_back(F::strPropiedadObjeto(vb::Collection::from(c.value), "TIPO") + ":" +
                                  F::strPropiedadObjeto(vb::Collection::from(c.value), "VALOR"));
            r.push_back(valores);
        }
        return r;
    }

    // Declared first, so it is already recording while base and pi are built and still is while
    // they are destroyed.
    ScopedMessageRecorder rec;
    printx::testing::BaseDatosPrueba base;
    printx::ClsProcesadorImpresion pi;
    std::string carpeta;
};

TEST_F(RendererTest, WritesOnlyPagesThatReceivedSomething) {
    platform::setClock([] { return vb::Date::fromParts(2012, 3, 4, 5, 6, 7); });
    F_PROCESADOR_DOC doc;
    ASSERT_TRUE(iniciar(doc));
    EXPECT_EQ(doc.strFicheroDOC(), carpeta + "/STELPA.TXT");
    EXPECT_FALSE(doc.booModoGeneracionFicXML());
    // The clock moves on after the start, so the 2012 date and time expected below prove that the
    // header is stamped at booIniciarDOC and not when the file is finished.
    platform::setClock([] { return vb::Date::fromParts(2013, 1, 1, 0, 0, 0); });
    doc.NuevaPagina();
    doc.NuevaPagina();
    // An empty type is stored as TXT, as the expected "TXT:a" shows.
    EXPECT_TRUE(doc.booImprimirValor(valor("a", "")));
    EXPECT_TRUE(doc.booImprimirValor(valor("b", "NUM")));
    doc.NuevaPagina();
    doc.NuevaPagina();
    doc.NuevaPagina();
    // A preprinted form counts as content even with no values on it, which gives the second, empty
    // page. Six calls to NuevaPagina thus leave only two pages.
    EXPECT_TRUE(doc.booCargarPreimpreso("/x/M130_ADM_C.WMF", "1", "Desc", "H", "", "13001", "01"));
    doc.NuevaPagina();
    EXPECT_TRUE(doc.FinDocumento());
    vb::Collection cabecera;
    EXPECT_EQ(paginas(doc, &cabecera), (std::vector<std::vector<std::string>>{{"TXT:a", "NUM:b"}, {}}));
    EXPECT_EQ(F::strPropiedadObjeto(cabecera, "FECHA"), "04/03/2012");
    EXPECT_EQ(F::strPropiedadObjeto(cabecera, "HORA"), "05:06:07");
    EXPECT_EQ(F::strPropiedadObjeto(cabecera, "CODIGO_APLICACION"), "STELPA");
    EXPECT_EQ(F::strPropiedadObjeto(cabecera, "VERSION_APLICACION"), "V0102");
    EXPECT_EQ(F::strPropiedadObjeto(cabecera, "VERSION_LIBRERIA"), "1.0.0");
    EXPECT_EQ(F::strPropiedadObjeto(cabecera, "TIPO_EJEMPLAR"), "A");
    std::string texto = TestDir::read(doc.strFicheroDOC());
    // COD_PAGINA is the form's file name without folder or extension, while PREIMPRESO_WMF keeps
    // the full path.
    EXPECT_NE(texto.find("PAG: COD_PAGINA='M130_ADM_C' PREIMPRESO_WMF='/x/M130_ADM_C.WMF' NUM_CAMPOS='0' NUM_HOJA='1' "
                         "DESCRIPCION='Desc' GRUPO='' ID_CONTENIDO='' ORIENTACION='H' ESPECIAL='' "
                         "IDENTIFICATIVO='13001' ID_PAG_FTO_COMUN='01'"),
              std::string::npos);
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(RendererTest, ADocumentWithNothingPrintedHasItsDocRecordOnly) {
    F_PROCESADOR_DOC doc;
    ASSERT_TRUE(iniciar(doc));
    doc.NuevaPagina();
    EXPECT_TRUE(doc.FinDocumento());
    std::string texto = TestDir::read(doc.strFicheroDOC());
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the file begins with the DOC record.
    EXPECT_EQ(texto.rfind("DOC:", 0), 0u);
    EXPECT_EQ(texto.find("PAG:"), std::string::npos);
}

TEST_F(RendererTest, PictureValuesAreCopiedUnderNumberedNames) {
    std::string bmp = base.dir.put("img/OLMBMPRBC01.BMP", "x");
    std::string logo = base.dir.put("img/LOGO.BMP", "y");
    std::string sinExtension = base.dir.put("img/RAW", "z");
    F_PROCESADOR_DOC doc;
    ASSERT_TRUE(iniciar(doc));
    // The number runs through the document and does not restart on a new page: this picture takes
    // 1, the two on the next page 2 and 3. It goes after the name here but before it for LOGO and
    // RAW, and RAW, having no extension, ends in a bare dot.
    EXPECT_TRUE(doc.booImprimirValor(valor(bmp, "BMP")));
    doc.NuevaPagina();
    EXPECT_TRUE(doc.booImprimirValor(valor(logo, "BMP")));
    EXPECT_TRUE(doc.booImprimirValor(valor(sinExtension, "BMP")));
    // Only "BMP" in capitals names a picture.
    EXPECT_TRUE(doc.booImprimirValor(valor(logo, "bmp")));
    EXPECT_TRUE(doc.FinDocumento());
    EXPECT_EQ(paginas(doc),
              (std::vector<std::vector<std::string>>{
                  {"BMP:" + carpeta + "/OLMBMPRBC01_T0000001.BMP"},
                  {"BMP:" + carpeta + "/T0000002_LOGO.BMP", "BMP:" + carpeta + "/T0000003_RAW.", "bmp:" + logo}}));
    // Reads the copy itself, as the stored path alone would not show that the contents arrived.
    EXPECT_EQ(TestDir::read(carpeta + "/T0000002_LOGO.BMP"), "y");
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(RendererTest, APictureThatCannotBeCopiedFailsTheDocument) {
    F_PROCESADOR_DOC doc;
    ASSERT_TRUE(iniciar(doc));
    EXPECT_TRUE(doc.booImprimirValor(valor("a")));
    // One failed copy marks the whole document: booDocumentoCorrecto turns false and FinDocumento
    // reports failure, although it still writes the page.
    EXPECT_FALSE(doc.booImprimirValor(valor(base.dir / "missing.BMP", "BMP")));
    EXPECT_FALSE(doc.booDocumentoCorrecto());
    EXPECT_FALSE(doc.FinDocumento());
    // The page is still stored, without the lost value.
    EXPECT_EQ(paginas(doc), (std::vector<std::vector<std::string>>{{"TXT:a"}}));
    EXPECT_FALSE(rec.boxes().empty());
    // A new start begins clean.
    ASSERT_TRUE(iniciar(doc));
    EXPECT_TRUE(doc.FinDocumento());
}

TEST_F(RendererTest, XmlModeWritesTheDocFileToo) {
    F_PROCESADOR_DOC sinXml;
    ASSERT_TRUE(iniciar(sinXml));
    {
        // With no other maker installed the document writes the common transmission format.
        F_PROCESADOR_DOC doc;
        const std::string comun = base.dir / "comun.xml";
        // This block has to run before the double is installed further down, or the document would
        // get the double and no real XML file would be written.
        ASSERT_TRUE(doc.booIniciarDOC(carpeta, "A", "REF-1", 2, pi, comun, printx::testing::colValores()));
        doc.booCargarPreimpreso("M130_ADM_C", "1", "", "V", "", "13001", "01");
        ValorImpresionDOC v = valor("1.234,56");
        v.lngPartida_Numero = 1815;
        v.lngPartida_Secuencia = 1;
        v.strPartida_Tipo = "IM";
        doc.booImprimirValor(v);
        EXPECT_TRUE(doc.FinDocumento());
        const std::string xml = base.dir.read(comun);
        // Only 1815 is printed by this test, yet 1817 must be in the file as well. The sequence
        // expected is 0, though the value was given 1.
        for (const char* parte : {"<MODELO>130</MODELO>", "   <PAGINA NUM='01'>", "<CODIGO>1815</CODIGO>",
                                  "<SECUENCIA>0</SECUENCIA>", "<VALOR>123456</VALOR>", "<CODIGO>1817</CODIGO>"})
            EXPECT_NE(xml.find(parte), std::string::npos) << parte;
        // Error output is joined to the exit code, so a bare "0" means that xmllint accepted the
        // file and printed no complaint.
        EXPECT_EQ(platform::testing::capture("xmllint --noout '" + comun + "' 2>&1; echo $?"), "0\n");
        EXPECT_TRUE(rec.boxes().empty());
    }
    printx::testing::ScopedEscritorXML fabrica;
    F_PROCESADOR_DOC doc;
    ASSERT_TRUE(iniciar(doc, base.dir / "out.xml"));
    // booIniciarDOC is what asks for the writer, so ultimo is set by now; the assertion guards the
    // dereferences below.
    ASSERT_TRUE(fabrica.ultimo);
    EXPECT_TRUE(doc.booModoGeneracionFicXML());
    EXPECT_EQ(fabrica.ultimo->fichero, base.dir / "out.xml");
    EXPECT_EQ(fabrica.ultimo->bd, base.dir / "ZEPRAR11.MDB");
    doc.booCargarPreimpreso("M130_ADM_C", "1", "", "V", "", "13001", "01");
    ValorImpresionDOC v = valor("1.234,56");
    // The double's conversion table is empty, so number 5 passes through unchanged.
    v.lngPartida_Numero = 5;
    v.strPartida_Tipo = "IM";
    doc.booImprimirValor(v);
    EXPECT_TRUE(doc.FinDocumento());
    EXPECT_EQ(fabrica.ultimo->cierres, 1);
    ASSERT_EQ(fabrica.ultimo->escritas.size(), 1u);
    // The amount loses its separators in the XML, "1.234,56" becoming 123456, while the DOC file
    // checked next keeps the text as printed.
    EXPECT_EQ(fabrica.ultimo->escritas[0][4], "      <VALOR>123456</VALOR>");
    EXPECT_EQ(paginas(doc), (std::vector<std::vector<std::string>>{{"TXT:1.234,56"}}));
}

TEST_F(RendererTest, CerrarRemovesOnlyTheStartedFolder) {
    // A file the renderer did not create, used to see whether the folder has been touched.
    base.dir.put("tmp/other", "o");
    {
        F_PROCESADOR_DOC doc;
        doc.Cerrar();  // never started: nothing is touched
        EXPECT_TRUE(std::filesystem::exists(carpeta + "/other"));
        EXPECT_FALSE(doc.booIniciarDOC(base.dir / "nowhere", "A", "R", 2, pi, "", {}));
        ASSERT_EQ(rec.boxes().size(), 1u);
        EXPECT_EQ(rec.boxes()[0].text, "No se encuentra la carpeta '" + base.dir / "nowhere" + "'.");
        // A start that failed counts as no start, so closing after it removes nothing either.
        doc.Cerrar();
        EXPECT_TRUE(std::filesystem::exists(carpeta + "/other"));
    }
    F_PROCESADOR_DOC doc;
    ASSERT_TRUE(iniciar(doc));
    doc.booImprimirValor(valor("a"));
    doc.FinDocumento();
    // After a successful start the whole folder goes, including the file put there by the test, so
    // a caller must not keep anything else in it. The database one level up stays.
    doc.Cerrar();
    EXPECT_FALSE(std::filesystem::exists(carpeta));
    EXPECT_TRUE(std::filesystem::exists(base.dir / "ZEPRAR11.MDB"));
}

}  // namespace
