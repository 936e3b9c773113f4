// XML print records: value conversions, the lines of a page's boxes, grouped lists, and the
// pages the DOC writer hands to the XML writer.
#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/FicheroDOC.h"
#include "printx/tests/BaseDatosPrueba.h"
#include "printx/tests/EscritorXMLDoble.h"
#include "runtime/Variant.h"

namespace {

namespace F = printx::B_FUN_IMAGEN;
using platform::ScopedMessageRecorder;
using platform::testing::TestDir;
using printx::testing::EscritorXMLDoble;

// Amounts lose both the grouping point and the decimal comma, so "1.234,56" comes out as 123456,
// while PR and N3 keep their decimals behind a point. The kind is read trimmed and without regard
// to case, as " im " shows. Dates turn from day-month-year into year-month-day with or without
// slashes, and an empty date is valid and stays empty. EP drops inner blanks as well as outer
// ones, and TX escapes the five XML special characters.
TEST(RegistrosXML, ConvertsEachBoxKind) {
    ScopedMessageRecorder rec;
    struct Caso {
        const char* tipo;
        const char* valor;
        const char* tipoXML;
        const char* valorXML;
    };
    for (const Caso& c :
         {Caso{"IM", "1.234,56", "IMP", "123456"}, Caso{" im ", "-5,00", "IMP", "-500"},
          Caso{"PR", "12,5", "PCT", "12.5"}, Caso{"N3", "1.234,567", "DEC", "1234.567"},
          Caso{"N0", " 1.234 ", "ENT", "1234"}, Caso{"FE", "31/12/2011", "FEC", "20111231"},
          Caso{"FE", "31122011", "FEC", "20111231"}, Caso{"FE", "", "FEC", ""}, Caso{"EP", " A 1 B ", "TXT", "A1B"},
          Caso{"TX", "A<B & C", "TXT", "A&lt;B &amp; C"},
          Caso{"TX", "O'Neil \"x\" >", "TXT", "O&apos;Neil &quot;x&quot; &gt;"}, Caso{"MR", "X", "MAR", "X"}}) {
        // Both outputs start as "?" so that one the conversion leaves unwritten is noticed. This
        // matters for the empty date, whose expected value is "" and would otherwise match an
        // untouched string.
        std::string tipo = "?", valor = "?";
        EXPECT_TRUE(F::booConversionValorTipoXML(c.tipo, c.valor, tipo, valor)) << c.tipo << c.valor;
        EXPECT_EQ(tipo, c.tipoXML) << c.tipo << c.valor;
        EXPECT_EQ(valor, c.valorXML) << c.tipo << c.valor;
    }
    EXPECT_TRUE(rec.boxes().empty());
}

// The two failures leave different outputs. A date that fails still returns its type FEC and the
// trimmed text, while an unknown kind empties both.
TEST(RegistrosXML, ABadDateOrAnUnknownKindIsReportedAndFails) {
    ScopedMessageRecorder rec;
    std::string tipo, valor;
    EXPECT_FALSE(F::booConversionValorTipoXML("fe", " 3112201 ", tipo, valor));
    EXPECT_EQ(tipo, "FEC");
    EXPECT_EQ(valor, "3112201");
    // On the first pass tipo and valor still hold "FEC" and "3112201" from the date above, so the
    // empty results prove that the function clears them itself.
    for (const char* desconocido : {"ZZ", ""}) {
        EXPECT_FALSE(F::booConversionValorTipoXML(desconocido, "v", tipo, valor));
        EXPECT_EQ(tipo, "");
        EXPECT_EQ(valor, "");
    }
    // One box for the date and one for each of the two unknown kinds, the empty kind included.
    ASSERT_EQ(rec.boxes().size(), 3u);
    // The box quotes the value as it was passed, blanks included, although the output was trimmed;
    // the kind "fe" appears in upper case.
    EXPECT_EQ(rec.boxes()[0].text,
              "Error al generar partida XML: Valor incorrecto en partida tipo fecha.\n\nValor:  3112201 \n\nTipo:  FE");
    EXPECT_EQ(rec.boxes()[1].text,
              "Error al generar partida XML: Tipo de partida desconocido.\n\nValor: v\n\nTipo:  ZZ");
}

// A page's PAG set and a CAM set for the record builder.
vb::Collection pag(const std::string& identificativo, const std::string& idPag = "01") {
    vb::Collection p = F::colPropiedadesPAG();
    F::strPropiedadObjeto(p, "IDENTIFICATIVO", identificativo);
    F::strPropiedadObjeto(p, "ID_PAG_FTO_COMUN", idPag);
    return p;
}

// Builds the field through AgregarCampo on a new page and takes it out again, so the record
// builder gets a set with the properties a real page would hold. The fixed 2160 and 3900 come back
// as PX and PY in the expected lines. By default the field has no list, mark, options or tag, and
// sequence 1.
vb::Collection cam(const std::string& numero, const std::string& tipo, const std::string& valor,
                   const std::string& lista = "", const std::string& marca = "", const std::string& opciones = "",
                   int32_t secuencia = 1, const std::string& tag = "") {
    vb::Collection pagina = F::colNuevaPagina();
    F::AgregarCampo(pagina, 2160, 3900, valor, "TXT", "1", numero, secuencia, tipo, marca, lista, "DETALLE", opciones,
                    false, 2, tag);
    // Positions count from 1, and the page is new, so its first field is the one just added.
    return vb::Collection::from(pagina.Sub("CAMPOS").Item(1));
}

std::vector<std::string> texto(const vb::Collection& lineas) {
    std::vector<std::string> r;
    for (const auto& e : lineas) r.push_back(vb::CStr(e.value));
    return r;
}

// All calls append to the same collection, so the order of the calls is the order of the document.
// A PAG record with the last flag false opens the page and with true closes it; the box between
// them gives eight lines, which makes ten in all. A field with neither list nor box number
// succeeds and adds nothing.
TEST(RegistrosXML, APageAndItsBoxesMakeWellFormedLines) {
    ScopedMessageRecorder rec;
    TestDir dir;
    EscritorXMLDoble xml;
    vb::Collection lineas = vb::Collection::New();
    vb::Collection p = pag("13001");
    ASSERT_TRUE(F::booGenerarRegistroXML(nullptr, "PAG", lineas, p, {}, false, false, xml));
    ASSERT_TRUE(F::booGenerarRegistroXML(nullptr, "CAM", lineas, p, cam("5", "TX", "A<B & C"), false, false, xml));
    // No list and no box number: no box.
    ASSERT_TRUE(F::booGenerarRegistroXML(nullptr, "CAM", lineas, p, cam("0", "TX", "x"), false, false, xml));
    ASSERT_TRUE(F::booGenerarRegistroXML(nullptr, "PAG", lineas, p, {}, false, true, xml));
    EXPECT_EQ(texto(lineas),
              (std::vector<std::string>{"   <PAGINA NUM='01'>", "   <PARTIDA>", "      <CODIGO>5</CODIGO>",
                                        "      <SECUENCIA>1</SECUENCIA>", "      <VALOR>A&lt;B &amp; C</VALOR>",
                                        "      <TIPO>TXT</TIPO>", "      <PX>2160</PX>", "      <PY>3900</PY>",
                                        "   </PARTIDA>", "   </PAGINA>"}));
    std::string todo;
    for (const std::string& l : texto(lineas)) todo += l + "\n";
    std::string fichero = dir.put("p.xml", todo);
    // The joined lines must parse as one document, which covers nesting and escaping together. The
    // check needs xmllint on the path: without it the shell returns a non-zero status and the
    // expectation fails.
    EXPECT_EQ(std::system(("xmllint --noout '" + fichero + "' 2>/dev/null").c_str()), 0);
    // A failed conversion adds nothing and fails.
    EXPECT_FALSE(F::booGenerarRegistroXML(nullptr, "CAM", lineas, p, cam("5", "FE", "1/1/11"), false, false, xml));
    // Still the ten lines from before: the failed date must not leave an opened PARTIDA behind.
    EXPECT_EQ(lineas.Count(), 10);
}

// The conversion table is looked up by box number. Box 7 becomes code 70 with sequence 3, type ENT
// and the fixed value 0 in place of "abc". Code -1 drops box 8, and box 9, converted to 13, is
// dropped on page 02. A dropped box counts as success, so callers can't tell it from a written one
// by the result.
TEST(RegistrosXML, TheCommonNumberingChoosesCodeTypeAndValue) {
    ScopedMessageRecorder rec;
    EscritorXMLDoble xml;
    xml.modelo = "220";
    xml.conversiones[7] = {70, 3, "ENT", "0"};
    xml.conversiones[8] = {-1, 0, "", ""};
    xml.conversiones[9] = {13, 1, "", ""};
    vb::Collection lineas = vb::Collection::New();
    vb::Collection p = pag("13001", "02");
    ASSERT_TRUE(F::booGenerarRegistroXML(nullptr, "CAM", lineas, p, cam("7", "TX", "abc"), false, false, xml));
    ASSERT_TRUE(F::booGenerarRegistroXML(nullptr, "CAM", lineas, p, cam("8", "TX", "dropped"), false, false, xml));
    ASSERT_TRUE(
        F::booGenerarRegistroXML(nullptr, "CAM", lineas, p, cam("9", "TX", "box 13 off page 01"), false, false, xml));
    // Box 2850 has no entry in the table, so its code comes from the tag, 2851, while its own
    // sequence 1 and value 4 are kept.
    ASSERT_TRUE(F::booGenerarRegistroXML(nullptr, "CAM", lineas, p, cam("2850", "N0", "4", "", "", "", 1, "2851"),
                                         false, false, xml));
    EXPECT_EQ(texto(lineas), (std::vector<std::string>{
                                 "   <PARTIDA>", "      <CODIGO>70</CODIGO>", "      <DESGLOSE>2</DESGLOSE>",
                                 "      <SECUENCIA>3</SECUENCIA>", "      <VALOR>0</VALOR>", "      <TIPO>ENT</TIPO>",
                                 "      <PX>2160</PX>", "      <PY>3900</PY>", "   </PARTIDA>", "   <PARTIDA>",
                                 "      <CODIGO>2851</CODIGO>", "      <DESGLOSE>2</DESGLOSE>",
                                 "      <SECUENCIA>1</SECUENCIA>", "      <VALOR>4</VALOR>", "      <TIPO>ENT</TIPO>",
                                 "      <PX>2160</PX>", "      <PY>3900</PY>", "   </PARTIDA>"}));
}

// A marked row of a list goes to the writer's registry, and the page gets one bookmark line at the
// first row, where the list belongs. List names and marks are compared without regard to case, so
// "l1" and "L1" share one list. A row without its mark is left out. The option tfi sends the row
// to the list TFI instead of L2, and no_agrupar writes it straight into the page.
TEST(RegistrosXML, GroupedListRowsGoToTheRegistryBehindOneBookmark) {
    ScopedMessageRecorder rec;
    EscritorXMLDoble xml;
    vb::Collection lineas = vb::Collection::New();
    vb::Collection p = pag("13001");
    auto fila = [&](const std::string& lista, const std::string& marca, const std::string& opciones,
                    const std::string& valor) {
        EXPECT_TRUE(F::booGenerarRegistroXML(nullptr, "CAM", lineas, p, cam("0", "TX", valor, lista, marca, opciones),
                                             false, false, xml));
    };
    fila("l1", "S", "", "uno");
    fila("L1", "s", "", "dos");
    fila("L1", "", "", "without its mark");
    fila("L2", "S", "tfi", "tfi row");
    fila("L3", "S", "no_agrupar,poner_secuencia_cero", "plain");
    std::vector<std::string> l = texto(lineas);
    // Two bookmarks and the eight lines of the ungrouped row. That row starts at index 2, so its
    // sequence, set to 0 by the option, is at 4 and its value at 5.
    ASSERT_EQ(l.size(), 10u);
    EXPECT_EQ(l[0], ">>>LIST-BOOKMARK<<<L1_2");
    EXPECT_EQ(l[1], ">>>LIST-BOOKMARK<<<TFI_2");
    EXPECT_EQ(l[4], "      <SECUENCIA>0</SECUENCIA>");
    EXPECT_EQ(l[5], "      <VALOR>plain</VALOR>");
    EXPECT_EQ(xml.listas["L1_2"], (std::vector<std::string>{"      <VALOR>uno</VALOR>", "      <VALOR>dos</VALOR>"}));
    EXPECT_EQ(xml.listas["TFI_2"].size(), 1u);
}

// An annex page drops its own lines and its numbered boxes but keeps list rows, which still leave
// their bookmark. The calls succeed all the same. This test passes a started processor where the
// others pass nullptr.
TEST(RegistrosXML, AnAnnexPageGivesNeitherItsPageLinesNorItsBoxes) {
    ScopedMessageRecorder rec;
    printx::testing::BaseDatosPrueba base;
    printx::ClsProcesadorImpresion pi;
    ASSERT_TRUE(pi.booIniciar(base.db, "C", "130", base.carpetaWMF(), "STELPA", 1, 0, 0, "MI_DEFIMP_DOCUMENTOS",
                              "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS", "MI_MENSAJES_PROIMP"));
    EscritorXMLDoble xml;
    vb::Collection lineas = vb::Collection::New();
    // The blanks around the code check that the annex is recognised from the trimmed value.
    vb::Collection anexo = pag(" 13005 ");
    ASSERT_TRUE(F::booGenerarRegistroXML(&pi, "PAG", lineas, anexo, {}, false, false, xml));
    ASSERT_TRUE(F::booGenerarRegistroXML(&pi, "CAM", lineas, anexo, cam("5", "TX", "x"), false, false, xml));
    ASSERT_TRUE(
        F::booGenerarRegistroXML(&pi, "CAM", lineas, anexo, cam("0", "TX", "row", "L1", "S"), false, false, xml));
    EXPECT_EQ(texto(lineas), (std::vector<std::string>{">>>LIST-BOOKMARK<<<L1_2"}));
    ASSERT_TRUE(F::booGenerarRegistroXML(&pi, "CAM", lineas, pag("13001"), cam("5", "TX", "x"), false, false, xml));
    // The bookmark plus the eight lines of a box on an ordinary page, which shows that the page
    // code makes the difference.
    EXPECT_EQ(lineas.Count(), 9);
}

TEST(RegistrosXML, TheDocWriterHandsOverOnlyPagesWithBoxes) {
    ScopedMessageRecorder rec;
    TestDir dir;
    EscritorXMLDoble xml;
    xml.modelo = "220";
    // Returns the number of lines handed to the XML writer for one page, or 0 when nothing was
    // handed over. An ordinary page needs more than its opening and closing line. A BARRA page is
    // held back at 20 lines and goes through at 21, the extra line being the bookmark of the list
    // row.
    auto escribir = [&](const std::string& especial, int cajas, bool filaDeLista) {
        vb::Collection p = F::colNuevaPagina();
        F::strPropiedadPagina(p, "ESPECIAL", especial);
        for (int i = 0; i < cajas; ++i)
            F::AgregarCampo(p, 1, 2, "v", "TXT", "1", "5", 1, "TX", "", "", "", "", false, 0, "");
        if (filaDeLista) F::AgregarCampo(p, 1, 2, "r", "TXT", "1", "0", 1, "TX", "S", "L9", "", "", false, 0, "");
        printx::FicheroDOC f;
        EXPECT_TRUE(f.booAbrir(dir / "D.TXT", printx::FicheroDOC::Modo::Escritura));
        // The count is taken before the call because back() would otherwise return the page of an
        // earlier case when this one is held back.
        size_t antes = xml.escritas.size();
        EXPECT_TRUE(F::booAgregarPagina(f, p, &xml, nullptr));
        // The file is closed before it is read back, so that what was written is on disk.
        f.booCerrar();
        EXPECT_NE(TestDir::read(dir / "D.TXT").find("PAG:"), std::string::npos) << "the DOC file has the page too";
        return xml.escritas.size() > antes ? xml.escritas.back().size() : 0u;
    };
    EXPECT_EQ(escribir("BARRA", 2, false), 0u);  // 20 lines
    EXPECT_EQ(escribir("BARRA", 2, true), 21u);
    EXPECT_EQ(escribir("", 2, false), 20u);
    EXPECT_EQ(escribir("", 0, false), 0u);  // only its opening and closing lines
    // The double now refuses pages, and the refusal must come out as the result of
    // booAgregarPagina. The page has a box, so it isn't held back before it reaches the writer.
    xml.escribir = false;
    printx::FicheroDOC f;
    ASSERT_TRUE(f.booAbrir(dir / "E.TXT", printx::FicheroDOC::Modo::Escritura));
    vb::Collection p = F::colNuevaPagina();
    F::AgregarCampo(p, 1, 2, "v", "TXT", "1", "5", 1, "TX", "", "", "", "", false, 0, "");
    EXPECT_FALSE(F::booAgregarPagina(f, p, &xml, nullptr));
}

}  // namespace
