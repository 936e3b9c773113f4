/*
 * Checks how a document is built from text records and what can then be got from it. Records go in
 * one by one: DOC sets the code and version, PAG opens a page, and CAM adds a field to the page
 * opened last. Variables given beforehand can mark the document as a draft, which adds fields to
 * its pages. The code and version then lead to the page images in a library folder, and the
 * records can be written to a file, with problems noted in a report. Most tests start from the
 * same six records.
 */
#include "printx/clsDocOLM.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "printx/B_FUN_IMAGEN.h"

using namespace platform::testing;
using printx::clsDocOLM;
namespace BF = printx::B_FUN_IMAGEN;

namespace {

// Each entry is a small collection with NOMBRE and VALOR, stored under its name as key.
vb::Collection variables(std::initializer_list<std::pair<const char*, const char*>> p) {
    vb::Collection c = vb::Collection::New();
    for (const auto& [n, v] : p) {
        vb::Collection e = vb::Collection::New();
        e.Add(std::string(n), "NOMBRE");
        e.Add(std::string(v), "VALOR");
        c.Add(e, n);
    }
    return c;
}

// Pages and fields count from 1, as in the collections that hold them.
std::string campo(const vb::Collection& pagina, long i, const char* propiedad) {
    return BF::strPropiedadObjeto(pagina.Sub("CAMPOS").Sub(i), propiedad);
}

// Each record carries an edge case: a field before any page, a type in lower case, a code with
// blanks around it, a page code in lower case with a full image path, and the same code again as a
// second page. That makes three pages but two page codes.
const char* const kRegistros[] = {
    "CAM: PX='1' PY='1' VALOR='huérfano' TIPO='TXT'",
    "doc: CODIGO_APLICACION=' 130 ' VERSION_APLICACION='1.0.0'",
    "PAG: COD_PAGINA='p1' PREIMPRESO_WMF='C:\\imagenes\\P1.WMF'",
    "CAM: PX='100' PY='200' VALOR='propio' TIPO='TXT'",
    "PAG: COD_PAGINA='P1' PREIMPRESO_WMF='P1.WMF'",
    "PAG: COD_PAGINA='P2' PREIMPRESO_WMF='P2.WMF'",
};

clsDocOLM documento(const vb::Collection& vars) {
    clsDocOLM d;
    // Set before the first record, so that a page can receive its draft fields ahead of its own.
    d.colVariablesInternet = vars;
    for (const char* r : kRegistros) EXPECT_TRUE(d.booAgregarRegistroImpresion(r)) << r;
    return d;
}

}  // namespace

TEST(clsDocOLM, RecordsBecomePagesAndFields) {
    platform::ScopedMessageRecorder boxes;
    clsDocOLM d = documento(vb::Collection::New());
    // Counts the records taken in, the field that belongs to no page included.
    EXPECT_EQ(d.lngNumRegsRIM(), 6);
    EXPECT_EQ(d.strCodigoDocumento(), "130");
    EXPECT_EQ(d.strVersionDocumento(), "1.0.0");
    // No variable was given: the document supplies this one itself, and it is found whatever the
    // case of the name.
    EXPECT_EQ(d.strVariableInternet("version"), "V0100");
    ASSERT_EQ(d.colPaginas.Count(), 3);
    vb::Collection p1 = d.colPaginas.Sub(1);
    // The field before the first page belongs to none; the image keeps only its file name.
    ASSERT_EQ(p1.Sub("CAMPOS").Count(), 1);
    EXPECT_EQ(campo(p1, 1, "VALOR"), "propio");
    EXPECT_EQ(BF::strPropiedadPagina(p1, "PREIMPRESO_WMF"), "P1.WMF");
    EXPECT_EQ(d.colPaginas.Sub(2).Sub("CAMPOS").Count(), 0);

    // Records without a type are refused and not kept.
    EXPECT_FALSE(d.booAgregarRegistroImpresion("sin tipo"));
    // A colon alone is not enough; there must be a type in front of it.
    EXPECT_FALSE(d.booAgregarRegistroImpresion(":DOC"));
    EXPECT_EQ(d.lngNumRegsRIM(), 6);
    // A second DOC replaces the properties; both stay among the records.
    EXPECT_TRUE(d.booAgregarRegistroImpresion("DOC: CODIGO_APLICACION='131' VERSION_APLICACION='2'"));
    EXPECT_EQ(d.strCodigoDocumento(), "131");
    EXPECT_EQ(d.lngNumRegsRIM(), 7);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(clsDocOLM, DraftsGainTheInvalidCopyFieldsInTheirLanguage) {
    struct Caso {
        vb::Collection vars;
        const char* texto;
    } casos[] = {
        {variables({{"BORRADOR", "S"}, {"IDIOMA", "E"}}), "Paperan Aurkezteko Kopia Baliogaea"},
        {variables({{"BORRADOR", "S"}, {"IDIOMA", "C"}}), "Copia no válida para presentación en papel"},
        {variables({{"BORRADOR", "S"}}), "Copia no válida para presentación en papel"},
        {variables({{"BORRADOR", "N"}, {"IDIOMA", "E"}}), nullptr},
        {vb::Collection(), nullptr},
    };
    // A null text means that no draft fields are expected. Spanish is used for "C" and when no
    // language is given; "E" matters only if BORRADOR is "S".
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto ? c.texto : "sin campos");
        clsDocOLM d = documento(c.vars);
        vb::Collection p1 = d.colPaginas.Sub(1);
        if (!c.texto) {
            EXPECT_EQ(p1.Sub("CAMPOS").Count(), 1);
            continue;
        }
        // Two draft fields first, then the page's own, which therefore moves to position 3.
        ASSERT_EQ(p1.Sub("CAMPOS").Count(), 3);
        const char* esperado[][3] = {{"TXT", "10", "10"}, {"MBO", "3000", "14400"}};
        for (long i = 1; i <= 2; ++i) {
            EXPECT_EQ(campo(p1, i, "TIPO"), esperado[i - 1][0]);
            EXPECT_EQ(campo(p1, i, "PX"), esperado[i - 1][1]);
            EXPECT_EQ(campo(p1, i, "PY"), esperado[i - 1][2]);
            EXPECT_EQ(campo(p1, i, "VALOR"), c.texto);
        }
        EXPECT_EQ(campo(p1, 3, "VALOR"), "propio");
        // The last page has no CAM records, so the two draft fields are all it holds.
        EXPECT_EQ(d.colPaginas.Sub(3).Sub("CAMPOS").Count(), 2);
    }
}

TEST(clsDocOLM, FindsOneImagePerPageCodeInTheLibrary) {
    platform::ScopedMessageRecorder boxes;
    TestDir dir;
    const std::string p1 = dir.put("lib/130/1.0.0/P1.svg", "<svg/>");
    clsDocOLM d = documento(vb::Collection::New());
    // P2 has no image yet, and one image not found fails the whole call, even though P1 was there.
    EXPECT_FALSE(d.colPreimpresosWMF(dir / "lib"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "No se pudo recuperar el preimpreso de la página 'P2'.");

    // Images are looked up as code, version and page code below the library. The extension is
    // free: the record names a WMF, and an svg or a png will do.
    const std::string p2 = dir.put("lib/130/1.0.0/P2.png", "png");
    vb::Collection imagenes = d.colPreimpresosWMF(dir / "lib");
    ASSERT_TRUE(imagenes);
    // Three pages, but "p1" and "P1" are one code and give one image.
    ASSERT_EQ(imagenes.Count(), 2);
    EXPECT_EQ(vb::CStr(imagenes.Sub("P1").Item("FICHERO")), p1);
    EXPECT_EQ(vb::CStr(imagenes.Sub(2).Item("CODIGO")), "P2");
    EXPECT_EQ(vb::CStr(imagenes.Sub(2).Item("FICHERO")), p2);
}

TEST(clsDocOLM, WritesItsRecordsToAFile) {
    TestDir dir;
    std::filesystem::create_directories(dir / "Temp");
    vb::Collection informe;
    std::string fichero;
    // With an empty name the document picks one that starts with "OLM" and hands it back in
    // fichero; a document without records gives an empty file.
    ASSERT_TRUE(clsDocOLM().booGenerarFicheroRIM(fichero, informe));
    EXPECT_EQ(std::filesystem::path(fichero).filename().string().rfind("OLM", 0), 0u);
    EXPECT_EQ(readFile(fichero), "");

    clsDocOLM d = documento(vb::Collection::New());
    fichero = dir / "doc.rim";
    ASSERT_TRUE(d.booGenerarFicheroRIM(fichero, informe));
    const std::string bytes = readFile(fichero);
    // The record held in UTF-8 is written in a single-byte code page, where "é" is the byte E9.
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), "CAM: PX='1' PY='1' VALOR='hu\xE9rfano' TIPO='TXT'");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 6);

    BF::booLogActivo(true);
    // A character the code page cannot hold is written as "?" and said in the report.
    clsDocOLM ajeno;
    ASSERT_TRUE(ajeno.booAgregarRegistroImpresion("CAM: VALOR='\u0151'"));
    ASSERT_TRUE(ajeno.booGenerarFicheroRIM(fichero, informe));
    EXPECT_EQ(readFile(fichero), "CAM: VALOR='?'\r\n");
    ASSERT_TRUE(informe);
    EXPECT_EQ(vb::CStr(informe.Item(1)),
              "[INF]:[booGenerarFicheroRIM]:Caracteres no representables escritos como '?'.");
    // Emptied so that the first line read below belongs to the failure that follows.
    informe = {};
    fichero = dir / "no-existe/doc.rim";
    // The folder does not exist; the failure comes back as false and a report line, not as an
    // exception.
    EXPECT_FALSE(d.booGenerarFicheroRIM(fichero, informe));
    BF::booLogActivo(false);
    ASSERT_TRUE(informe);
    EXPECT_EQ(vb::CStr(informe.Item(1)).rfind("[ERR]:[booGenerarFicheroRIM]:[EJEC]:", 0), 0u);
}
