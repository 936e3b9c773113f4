// The common transmission format: the writer's three rewrites and the envelope, the box-number
// table, the list registry and the reinvestment boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"
#include "platform/tests/TestDir.h"
#include "printx/clsConversorPartidas.h"
#include "printx/clsFicFC_XML.h"
#include "printx/clsGenDatRein.h"
#include "printx/clsGeneradorFtoComun.h"
#include "printx/clsInfoListasXML.h"
#include "printx/tests/BaseDatosPrueba.h"
#include "printx/tests/ValoresFtoComun.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

using namespace platform::testing;
using printx::clsFicFC_XML;
using printx::testing::colValores;

namespace {

// One box as the print engine builds it: the element lines keyed by element name.
vb::Collection colPartida(int codigo, const std::string& secuencia, const std::string& valor,
                          const std::string& tipo = "TXT") {
    // Eight items in file order: the opening line, six lines keyed by element name, the closing
    // line. Texts go in as given, so a caller has to escape them itself. PX 100 and PY 200 tell
    // these boxes from the reinvestment boxes the writer adds, which have 0 in both.
    vb::Collection c = vb::Collection::New();
    c.Add(vb::Variant("   <PARTIDA>"));
    c.Add(vb::Variant("      <CODIGO>" + std::to_string(codigo) + "</CODIGO>"), "CODIGO");
    c.Add(vb::Variant("      <SECUENCIA>" + secuencia + "</SECUENCIA>"), "SECUENCIA");
    c.Add(vb::Variant("      <VALOR>" + valor + "</VALOR>"), "VALOR");
    c.Add(vb::Variant("      <TIPO>" + tipo + "</TIPO>"), "TIPO");
    c.Add(vb::Variant("      <PX>100</PX>"), "PX");
    c.Add(vb::Variant("      <PY>200</PY>"), "PY");
    c.Add(vb::Variant("   </PARTIDA>"));
    return c;
}

vb::Collection colLineas(const std::vector<std::string>& p_Lineas) {
    vb::Collection c = vb::Collection::New();
    for (const auto& l : p_Lineas) c.Add(vb::Variant(l));
    return c;
}

void Agregar(vb::Collection& p_col, const vb::Collection& p_colPartida) {
    // Only the values are appended: the next box repeats the same keys, and a collection refuses a
    // key it already has.
    for (const auto& e : p_colPartida) p_col.Add(e.value);
}

vb::Collection colPagina(const std::string& num, const std::vector<vb::Collection>& partidas,
                         const std::vector<std::string>& marcas = {}) {
    vb::Collection c = colLineas({"   <PAGINA NUM='" + num + "'>"});
    for (const auto& p : partidas) Agregar(c, p);
    for (const auto& m : marcas) c.Add(vb::Variant(m));
    c.Add(vb::Variant("   </PAGINA>"));
    return c;
}

std::vector<std::string> ficheros(const std::string& p_strCarpeta) {
    std::vector<std::string> r;
    for (const auto& e : std::filesystem::recursive_directory_iterator(p_strCarpeta))
        if (e.is_regular_file()) r.push_back(e.path().filename().string());
    return r;
}

// The layout of the common format, stated on its own: CRLF lines, three blanks a level, the
// envelope's header and private part, one return with its header, private part and pages of
// boxes. An empty value is an empty element ("<NAME/>").
struct PartidaEsperada {
    const char *codigo, *secuencia, *valor, *tipo, *px, *py;
};
std::string formatoComunEsperado(const std::vector<std::pair<const char*, const char*>>& p_Envio,
                                 const std::vector<std::pair<const char*, std::string>>& p_Declaracion,
                                 const std::vector<std::pair<const char*, std::vector<PartidaEsperada>>>& p_Paginas) {
    std::string r;
    // A level is three blanks, so level 2 indents by 6. Level 0 with an empty text gives the blank
    // lines of the layout.
    auto linea = [&](int nivel, const std::string& texto) { r += std::string(3 * nivel, ' ') + texto + "\r\n"; };
    auto elemento = [&](int nivel, const std::string& nombre, const std::string& valor) {
        // Only a zero-length value turns into the short form; the two blanks of NOMRL1 stay as
        // content.
        linea(nivel, valor.empty() ? "<" + nombre + "/>" : "<" + nombre + ">" + valor + "</" + nombre + ">");
    };
    linea(0, "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>");
    linea(0, "<ENVIO>");
    linea(0, "");
    linea(1, "<E_CABECERA>");
    for (const auto& [nombre, valor] : p_Envio) elemento(2, nombre, valor);
    linea(1, "</E_CABECERA>");
    linea(0, "");
    linea(1, "<E_PRIVADO>");
    linea(1, "</E_PRIVADO>");
    linea(0, "");
    linea(2, "<DECLAR NAME='1'>");
    linea(0, "");
    linea(3, "<D_CABECERA>");
    for (const auto& [nombre, valor] : p_Declaracion) elemento(4, nombre, valor);
    linea(3, "</D_CABECERA>");
    linea(0, "");
    linea(3, "<D_PRIVADO>");
    linea(3, "</D_PRIVADO>");
    linea(0, "");
    linea(3, "<D_DATOS>");
    for (const auto& [num, partidas] : p_Paginas) {
        // Page and box lines share level 5: both are handed to the writer with three blanks and
        // end up with 15, so 12 are added; the elements of a box come with 6 and end at 18, which
        // is level 6.
        linea(5, std::string("<PAGINA NUM='") + num + "'>");
        for (const PartidaEsperada& p : partidas) {
            linea(5, "<PARTIDA>");
            elemento(6, "CODIGO", p.codigo);
            elemento(6, "SECUENCIA", p.secuencia);
            elemento(6, "VALOR", p.valor);
            elemento(6, "TIPO", p.tipo);
            elemento(6, "PX", p.px);
            elemento(6, "PY", p.py);
            linea(5, "</PARTIDA>");
        }
        linea(5, "</PAGINA>");
    }
    linea(0, "");
    linea(3, "</D_DATOS>");
    linea(0, "");
    linea(2, "</DECLAR>");
    linea(0, "");
    linea(0, "</ENVIO>");
    return r;
}

class FormatoComun : public ::testing::Test {
protected:
    printx::testing::BaseDatosPrueba bd;
    platform::ScopedMessageRecorder cajas;
    std::string datos = bd.dir / "datos/formato_comun.xml";

    void SetUp() override {
        std::filesystem::create_directories(bd.dir / "datos");
        std::filesystem::create_directories(bd.dir / "Temp");
        // 23:59:59 on the last day of a year: date and time must come from one reading.
        platform::setClock([] { return vb::Date::fromParts(2012, 12, 31, 23, 59, 59); });
    }
    // The clock is process-wide; an empty function takes the fixed one away so that later tests do
    // not see 2012.
    void TearDown() override { platform::setClock({}); }
};

// Pages 01, 25, 25, 26, 25 with one grouped list and box 1815 on page 01: the later pages 25
// go, 1815 brings its label and coefficient, the list is numbered at its bookmark, and the
// header values stay well formed.
TEST_F(FormatoComun, AWholeDocumentInTheCommonLayout) {
    bd.ejecutar("INSERT INTO MI_TOTALES_LISTADOS VALUES (3001, '*');");
    {
        // The block ends the writer's life before the folders are checked, so files it keeps until
        // its destructor are gone by then.
        clsFicFC_XML escritor;
        escritor.strBD(bd.dir / "ZEPRAR11.MDB");
        ASSERT_TRUE(escritor.booCrear(datos, colValores()));
        auto& listas = escritor.objInfoListasXML();
        // The 0 is the second half of the list's key: "l1 " is trimmed and upper-cased, giving
        // L1_0, the text that follows the bookmark on page 01.
        int32_t desglose = 0;
        // Sequences 4, 4, 9 and 9 become 1, 1, 9 and 2: neighbouring rows with the same number
        // share the new one, while the total keeps its 9 and is not counted.
        vb::Collection fila1 = colPartida(3000, "4", "uno"), fila2 = colPartida(3000, "4", "dos"),
                       total = colPartida(3001, "9", "3"), fila3 = colPartida(3000, "9", "tres");
        for (auto* f : {&fila1, &fila2, &total, &fila3}) ASSERT_TRUE(listas.booAgregarDatosLista("l1 ", *f, desglose));
        vb::Collection p01 =
            colPagina("01", {colPartida(1815, "0", "1.000,00", "IMP"), colPartida(500, "1", "a &amp; b")},
                      {">>>LIST-BOOKMARK<<<L1_0"});
        vb::Collection p25 = colPagina("25", {colPartida(1816, "0", "x")});
        vb::Collection p25b = colPagina("25", {colPartida(1815, "0", "repetida")});
        vb::Collection p26 = colPagina("26", {colPartida(1816, "0", "y")});
        vb::Collection p250 = colPagina("250", {colPartida(600, "0", "z")});
        // p25b goes in twice, after p25 and after p26, and is expected nowhere in the output. Page
        // 250 has to stay although its number begins with 25.
        for (auto* p : {&p01, &p25, &p25b, &p26, &p25b, &p250}) ASSERT_TRUE(escritor.booEscribirColeccion(*p));
        // Until here the file holds only the lines handed over, as the next test shows. The header
        // values are read on closing, so this result has to be checked before the document is
        // used.
        ASSERT_TRUE(escritor.booCerrar());
    }
    EXPECT_TRUE(cajas.boxes().empty()) << cajas.boxes().front().text;
    // Boxes 1815 and 1816 bring the label (1814) and the coefficient (1817) after them; the
    // list's rows are numbered from its bookmark, its total keeps its own sequence.
    const PartidaEsperada etiqueta{"1814", "0", "Hasta 31-12-1983", "TXT", "0", "0"},
        coeficiente{"1817", "0", "2.372", "PCT", "0", "0"};
    auto caja = [](const char* codigo, const char* secuencia, const char* valor, const char* tipo = "TXT") {
        return PartidaEsperada{codigo, secuencia, valor, tipo, "100", "200"};
    };
    // FCREAC and HCREAC are the fixed clock's date and time. The é is the single byte E9, as
    // ISO-8859-1 has it; the euro sign does not exist in that set and goes as a numeric reference.
    const std::string esperado = formatoComunEsperado(
        {{"ADMON", "T"},
         {"EJERCICIO", "2012"},
         {"MODELO", "130"},
         {"PERIODO", "0"},
         {"FCREAC", "20121231"},
         {"HCREAC", "235959"},
         {"VERSION_PROGRAMA", "V0100"},
         {"VERSION_IMPRESO", "V0100"},
         {"CONTROL", "NO_HASH"}},
        {{"NIFD", "12345678Z"},
         {"NOMD", "P\xE9rez &amp; &lt;Hijos&gt; 5 &#8364;"},
         {"NIFR", "B1234567"},
         {"NOMR", ""},
         {"TELEFONOR", "943000000"},
         {"EMAIL", "a@b.eus"},
         {"FECHADESDE", "01-01-2012"},
         {"FECHAHASTA", "31-03-2012"},
         {"IDIOMAD", "C"},
         {"SUSTITUTIVA", "N"},
         {"MARCAPOSITIVA", "N"},
         {"MARCADEVOLVER", "N"},
         {"MARCANEGATIVA", "N"},
         {"MARCARENUNCIA", "N"},
         {"IMPORTEPOSITIVA", "125.40"},
         {"IMPORTEDEVOLVER", "0.00"},
         {"RESULTADO", "I"},
         {"IMPORTETOTAL", "125.40"},
         {"FORMA_PAGO", "1"},
         {"CODENTIDAD", "2095"},
         {"SUCURSAL", "0001"},
         {"DC", "00"},
         {"CUENTA", "1234567890"},
         {"NOMRL1", "  "},
         {"NIFRL1", "  "},
         {"FECHARL1", "  "},
         {"NOTARIARL1", "  "},
         {"NOMRL2", ""},
         {"NIFRL2", ""},
         {"FECHARL2", ""},
         {"NOTARIARL2", ""},
         {"NOMRL3", ""},
         {"NIFRL3", ""},
         {"FECHARL3", ""},
         {"NOTARIARL3", ""},
         {"NOMRL4", ""},
         {"NIFRL4", ""},
         {"FECHARL4", ""},
         {"NOTARIARL4", ""}},
        {{"01",
          {caja("1815", "0", "1.000,00", "IMP"), etiqueta, coeficiente, caja("500", "1", "a &amp; b"),
           caja("3000", "1", "uno"), caja("3000", "1", "dos"), caja("3001", "9", "3"), caja("3000", "2", "tres")}},
         {"25", {caja("1816", "0", "x"), etiqueta, coeficiente}},
         {"26", {caja("1816", "0", "y"), etiqueta, coeficiente}},
         {"250", {caja("600", "0", "z")}}});
    std::string hecho = TestDir::read(datos);
    EXPECT_EQ(hecho, esperado);
    // The exit status is printed after any message of xmllint, so the text is just 0 and a line
    // feed only when the document is well formed and draws no warning.
    EXPECT_EQ(capture("xmllint --noout '" + datos + "' 2>&1; echo $?"), "0\n");
    EXPECT_EQ(ficheros(bd.dir / "datos"), std::vector<std::string>{"formato_comun.xml"});
    EXPECT_TRUE(ficheros(bd.dir / "Temp").empty());
}

// A header value that cannot be read stops the document: the data file stays byte for byte as
// the passes before left it and nothing else is left behind.
TEST_F(FormatoComun, AMissingHeaderValueLeavesTheDataFileAsItWas) {
    clsFicFC_XML escritor;
    escritor.strBD(bd.dir / "ZEPRAR11.MDB");
    // With false, colValores leaves out EMAIL, as the box below tells. booCrear does not notice,
    // because the value is looked up on closing.
    ASSERT_TRUE(escritor.booCrear(datos, colValores(false)));
    vb::Collection p = colPagina("01", {colPartida(700, "0", "v")});
    ASSERT_TRUE(escritor.booEscribirColeccion(p));
    std::string antes;
    // Before closing, the file holds the page's lines as handed over, ended by CR LF; this is what
    // it must still hold after the failure.
    for (const auto& e : p) antes += vb::CStr(e.value) + "\r\n";
    EXPECT_FALSE(escritor.booCerrar());
    EXPECT_EQ(TestDir::read(datos), antes);
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].text,
              "No se encuentra la propiedad 'EMAIL' del objeto 'CABECERA' en la colección Objeto/Propiedad.");
    EXPECT_EQ(ficheros(bd.dir / "datos"), std::vector<std::string>{"formato_comun.xml"});
    EXPECT_TRUE(ficheros(bd.dir / "Temp").empty());
}

TEST_F(FormatoComun, WriterStatesAndTemporaryFile) {
    std::string temporal;
    {
        clsFicFC_XML escritor;
        // Closing without a file is no error. Writing without one is, and leaves the first box
        // expected below, unless the collection is Nothing and there is nothing to write.
        EXPECT_TRUE(escritor.booCerrar());
        vb::Collection una = colLineas({"x"});
        EXPECT_FALSE(escritor.booEscribirColeccion(una));
        vb::Collection nada;
        EXPECT_TRUE(escritor.booEscribirColeccion(nada));
        // An empty path asks for a temporary file whose name starts with PRI. It belongs to the
        // writer: it outlives booCerrar, so that it can still be copied, and goes with the
        // destructor, which is why the block ends before the last check on it.
        ASSERT_TRUE(escritor.booCrear("", colValores()));
        temporal = escritor.strFichero();
        EXPECT_EQ(vb::Left(std::filesystem::path(temporal).filename().string(), 3), "PRI");
        EXPECT_FALSE(escritor.booCrear(datos, colValores()));
        EXPECT_FALSE(escritor.booCopiar(bd.dir / "copia.xml"));
        EXPECT_TRUE(escritor.booCerrar());
        EXPECT_TRUE(escritor.booCopiar(bd.dir / "copia.xml"));
        EXPECT_TRUE(std::filesystem::exists(temporal));
    }
    EXPECT_FALSE(std::filesystem::exists(temporal));
    std::vector<std::string> textos;
    for (const auto& b : cajas.boxes()) textos.push_back(vb::Left(b.text, 40));
    EXPECT_EQ(textos, (std::vector<std::string>{"No se puede escribir en el archivo ya qu",
                                                "No puede utilizar este objeto sin cerrar",
                                                "No se puede copiar el archivo ya que se "}));
}

TEST(FormatoComunLineas, PageNumberTest) {
    struct Caso {
        const char* linea;
        int numero;
        bool es;
    } casos[] = {
        {"   <PAGINA NUM='25'>", 25, true},   {"<pagina num='25'>", 25, true},  {"   <PAGINA NUM='250'>", 25, false},
        {"   <PAGINA NUM='01'>", 1, true},    {"   <PAGINA NUM='1'>", 1, true}, {"   <PAGINA NUM='10'>", 1, false},
        {"   <PARTIDA NUM='25'>", 25, false},
    };
    // The number is compared whole and by value: '01' and '1' are both page 1, while '250' is not
    // page 25 and '10' is not page 1. The element name counts too, so a PARTIDA line with NUM 25
    // is no page.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linea);
        EXPECT_EQ(clsFicFC_XML::booEsPaginaNumero(c.linea, c.numero), c.es);
    }
    EXPECT_TRUE(clsFicFC_XML::booEsFinPagina("  </pagina>  "));
    // The end of a page has to be the whole line once blanks are trimmed; for the end of a box the
    // beginning is enough, as the next check shows.
    EXPECT_FALSE(clsFicFC_XML::booEsFinPagina("</PAGINA>x"));
    EXPECT_TRUE(clsFicFC_XML::booEsFinPartida("</PARTIDA x"));
}

// ---- box-number table ----

struct Conversion {
    const char* modelo;
    // n and s are the number and sequence given, cn and cs the ones expected back; tipo and vec
    // are the texts expected beside them.
    int32_t n, s, cn, cs;
    const char* tipo;
    const char* vec;
};

TEST(ConversorPartidas, TableCountsAndConversions) {
    printx::clsConversorPartidas c220, c130;
    c220.AgregarConversiones("220");
    c130.AgregarConversiones("130");
    // Both totals include the same 107: 232 + 107 = 339 for 220 and 200 + 107 = 307 for 130.
    EXPECT_EQ(c220.lngNumeroConversiones(), 232 + 107);
    EXPECT_EQ(c130.lngNumeroConversiones(), 200 + 107);
    EXPECT_EQ(c130.lngNumeroConversionesComun(), 200 + 107);
    printx::clsConversorPartidas espacio, vacio;
    // The model is matched as written: with a blank behind it, 220 gets 307 conversions, the same
    // as an empty model, and not 339.
    espacio.AgregarConversiones("220 ");
    vacio.AgregarConversiones("");
    EXPECT_EQ(espacio.lngNumeroConversiones(), 307);
    EXPECT_EQ(vacio.lngNumeroConversiones(), 307);

    const Conversion casos[] = {
        {"220", 2025, 7, 2025, 5, "", ""},        {"220", 2025, 1, 2020, -1, "", ""},
        {"130", 4014, 3, 4014, 3, "ENT", "0000"}, {"130", 1817, 1, 1817, 0, "", ""},
        {"130", 500, 2, 500, 2, "sin", "tocar"},  {"220", 2002, -1, 2002, -1, "ENT", "99"},
        {"220", 10140, 12, 2802, 12, "", ""},     {"130", -5249, 4, 6605, 4, "", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.modelo) + " " + std::to_string(k.n) + "/" + std::to_string(k.s));
        const auto& c = std::string(k.modelo) == "220" ? c220 : c130;
        int32_t n = 0, s = 0;
        // Preset so that an untouched text shows: 500/2 has no conversion and leaves both as they
        // are, whereas 1817/1 empties them and 4014/3 sets ENT and 0000. The sequence takes part
        // in the match: 2025/7 goes to 2025/5 but 2025/1 to 2020/-1.
        std::string tipo = "sin", vec = "tocar";
        c.ConversionTirvala_Comun(k.n, k.s, n, s, tipo, vec);
        EXPECT_EQ(n, k.cn);
        EXPECT_EQ(s, k.cs);
        EXPECT_EQ(tipo, k.tipo);
        EXPECT_EQ(vec, k.vec);
    }
    // The way back depends on the model: 1710/2 is -1710/0 for 220 and -2309/0 for 130.
    struct Inversa {
        const printx::clsConversorPartidas* c;
        int32_t cn, cs, n, s;
        bool generable;
    } inversas[] = {{&c130, 1817, 0, 1817, 1, false},
                    {&c130, 1818, 0, 1818, 1, true},
                    {&c220, 1710, 2, -1710, 0, true},
                    {&c130, 1710, 2, -2309, 0, true},
                    {&c130, 500, 2, 500, 2, true}};
    for (const auto& k : inversas) {
        SCOPED_TRACE(std::to_string(k.cn) + "/" + std::to_string(k.cs));
        int32_t n = 0, s = 0;
        std::string tipo = "igual";
        bool generable = false;
        k.c->ConversionComun_Tirvala(k.cn, k.cs, n, s, tipo, generable);
        EXPECT_EQ(n, k.n);
        EXPECT_EQ(s, k.s);
        EXPECT_EQ(generable, k.generable);
        // A conversion empties tipo; without one it is left alone, which among these rows happens
        // for 500 only.
        EXPECT_EQ(tipo, k.cn == 500 ? "igual" : "");
    }
}

TEST(ConversorPartidas, GeneratorLoadsTheTableOfItsModelOnce) {
    printx::clsGeneradorFtoComun g;
    g.colValoresObjetoPropiedad(colValores());
    int32_t n = 0, s = 0;
    std::string t, v;
    // The first conversion is made under model 130, whose table turns -2309/0 into 1710/2. When
    // the values change to model 220 the loaded table stays in use, so the answer is 1710 again;
    // another model needs a generator of its own.
    g.ConversionTirvala_Comun(-2309, 0, n, s, t, v);
    EXPECT_EQ(n, 1710);
    EXPECT_EQ(s, 2);
    vb::Collection otro = colValores();
    otro.Sub("CABECERA").ReplaceAtEnd("MODELO", vb::Variant("220"));
    g.colValoresObjetoPropiedad(otro);
    g.ConversionTirvala_Comun(-2309, 0, n, s, t, v);
    EXPECT_EQ(n, 1710);
}

TEST(GeneradorFtoComun, SectionNamesAndAdministrationSetting) {
    platform::ScopedMessageRecorder cajas;
    printx::clsGeneradorFtoComun g;
    // Names are compared trimmed and without case, so this one meets the section E_CABECERA that
    // the generator already has.
    EXPECT_FALSE(g.booAgregarSeccion("e_cabecera ", "otra"));
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].text, platform::errorDescription(vb::errKeyExists));
    EXPECT_TRUE(g.booAgregarSeccion("NUEVA", ""));
    EXPECT_EQ(g.strModelo(), "");
    EXPECT_EQ(cajas.boxes().back().text, "No se encuentra el objeto 'CABECERA' en la colección Objeto/Propiedad.");
    EXPECT_EQ(printx::clsGeneradorFtoComun::strAdministracion(), "T");
    // The setting is static and so shared by the generators. A text of two letters and a
    // lower-case one are refused and leave T in force.
    EXPECT_FALSE(printx::clsGeneradorFtoComun::booAdministracion("ab"));
    EXPECT_FALSE(printx::clsGeneradorFtoComun::booAdministracion("a"));
    EXPECT_EQ(printx::clsGeneradorFtoComun::strAdministracion(), "T");
}

// ---- list registry ----

class ListasXML : public FormatoComun {
protected:
    printx::clsInfoListasXML listas;
    // Writes a data file of the bookmark alone and returns the written lines.
    std::vector<std::string> Generar(const std::string& p_strClave, bool p_booEsperado = true) {
        // The file is written afresh on every call, so only the list named by p_strClave is put
        // in. The check after it does not stop the helper, and the lines are returned after a
        // failure as well.
        bd.dir.put("datos/formato_comun.xml", "antes\r\n>>>LIST-BOOKMARK<<<" + p_strClave + "\r\ndespues\r\n");
        EXPECT_EQ(listas.booGenerarDatosListas(datos, bd.dir / "ZEPRAR11.MDB", "130"), p_booEsperado);
        std::vector<std::string> r;
        for (const auto& l : platform::splitLines(TestDir::read(datos))) r.push_back(l);
        return r;
    }
};

TEST_F(ListasXML, RowsAreNumberedAgainAndTotalsKeepTheirNumber) {
    bd.ejecutar("INSERT INTO MI_TOTALES_LISTADOS VALUES (3001, '130'), (3002, '220');");
    int32_t d = 3;
    // With 3001 a total for 130 and 3002 one for 220 only, sequences 3, 3, 5, 6, 7, 7, 8 become 1,
    // 1, 2, 6, 3, 3, 4: a change of number starts a new row, and the total in between does not
    // count as one.
    std::vector<vb::Collection> filas = {
        colPartida(3000, "3", "a"), colPartida(3000, "3", "b"), colPartida(3000, "5", "c"), colPartida(3001, "6", "t"),
        colPartida(3000, "7", "d"), colPartida(3000, "7", "e"), colPartida(3002, "8", "f")};
    for (auto& f : filas) ASSERT_TRUE(listas.booAgregarDatosLista("abc ", f, d));
    EXPECT_TRUE(listas.booListaRegistrada("ABC_3"));
    EXPECT_TRUE(listas.booListaRegistrada(" abc_3"));
    EXPECT_FALSE(listas.booListaRegistrada("ABC_4"));
    auto lineas = Generar("abc_3");
    std::vector<std::string> secuencias;
    for (const auto& l : lineas)
        if (l.find("<SECUENCIA>") != std::string::npos) secuencias.push_back(vb::Trim(l));
    auto s = [](const char* n) { return std::string("<SECUENCIA>") + n + "</SECUENCIA>"; };
    EXPECT_EQ(secuencias, (std::vector<std::string>{s("1"), s("1"), s("2"), s("6"), s("3"), s("3"), s("4")}));
    EXPECT_EQ(lineas.front(), "antes");
    EXPECT_EQ(lineas.back(), "despues");
    // The bookmark line is replaced: the two lines around it and seven boxes of eight lines make
    // 58.
    EXPECT_EQ(lineas.size(), 2u + 7 * 8);
    // A list leaves the registry once it is written, so its key serves for one generation.
    EXPECT_FALSE(listas.booListaRegistrada("ABC_3"));
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(ListasXML, TfiEntitiesMergeWithTheirAdministrators) {
    int32_t d = 0;
    // 4170 and 4171 describe an entity, 4174 its administrators. The second entity equals the
    // first but for case, so its two boxes are dropped and adm 3 continues the first one's count
    // as 1.3; otra differs and becomes entity 2.
    std::vector<vb::Collection> filas = {colPartida(4170, "1", "ENT A"), colPartida(4171, "1", "X"),
                                         colPartida(4174, "1", "adm 1"), colPartida(4174, "2", "adm 2"),
                                         colPartida(4170, "2", "ent a"), colPartida(4171, "2", "x"),
                                         colPartida(4174, "3", "adm 3"), colPartida(4170, "3", "otra")};
    for (auto& f : filas) ASSERT_TRUE(listas.booAgregarDatosLista("TFI", f, d));
    auto lineas = Generar("TFI_0");
    std::vector<std::string> valores;
    std::string secuencia;
    for (const auto& l : lineas) {
        std::string t = vb::Trim(l);
        // SECUENCIA comes before VALOR in a box, so the number kept here belongs to the value read
        // next. 11 and 7 are the lengths of the two opening elements.
        if (t.rfind("<SECUENCIA>", 0) == 0) secuencia = t.substr(11, t.find('<', 11) - 11);
        if (t.rfind("<VALOR>", 0) == 0) valores.push_back(secuencia + " " + t.substr(7, t.find('<', 7) - 7));
    }
    EXPECT_EQ(valores, (std::vector<std::string>{"1 ENT A", "1 X", "1.1 adm 1", "1.2 adm 2", "1.3 adm 3", "2 otra"}));
}

TEST_F(ListasXML, BookmarkWithoutItsListFailsAndLeavesTheFile) {
    int32_t d = 0;
    vb::Collection f = colPartida(1, "1", "a");
    // L_0 is registered while the bookmark asks for OTRA_1: an unknown key has to fail the whole
    // rewrite rather than leave a bookmark line or a half-written list in the data file.
    ASSERT_TRUE(listas.booAgregarDatosLista("L", f, d));
    bd.dir.put("datos/formato_comun.xml", "x\r\n>>>LIST-BOOKMARK<<<OTRA_1\r\n");
    std::string antes = TestDir::read(datos);
    EXPECT_FALSE(listas.booGenerarDatosListas(datos, bd.dir / "ZEPRAR11.MDB", "130"));
    EXPECT_EQ(TestDir::read(datos), antes);
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "booGenerarDatosListas");
    EXPECT_NE(cajas.boxes()[0].text.find("la lista 'OTRA_1'."), std::string::npos);
    // Without a bookmark the file is written again the same, and the list stays registered.
    bd.dir.put("datos/formato_comun.xml", "x\r\n");
    EXPECT_TRUE(listas.booGenerarDatosListas(datos, bd.dir / "ZEPRAR11.MDB", "130"));
    EXPECT_EQ(TestDir::read(datos), "x\r\n");
    EXPECT_TRUE(listas.booListaRegistrada("L_0"));
}

// A crafted box code or sequence number beyond 32 bits fails the list with its box and
// leaves the data file as it was.
TEST_F(ListasXML, NumbersBeyondThirtyTwoBitsFailTheList) {
    for (const char* campo : {"CODIGO", "SECUENCIA"}) {
        SCOPED_TRACE(campo);
        // A registry of its own for the round, so that the second round does not add its box to
        // the L_0 of the first.
        printx::clsInfoListasXML registro;
        int32_t d = 0;
        vb::Collection f = colPartida(3000, "1", "a");
        f.Remove(campo);
        // Position 2 is right after the opening line: CODIGO returns to its old place, SECUENCIA
        // lands ahead of CODIGO. The key is given again so that the line can still be reached by
        // name.
        f.AddBefore(vb::Variant(std::string("      <") + campo + ">1e30</" + campo + ">"), campo, 2);
        // Registering takes the text as it is; the number is refused when the list is generated.
        ASSERT_TRUE(registro.booAgregarDatosLista("L", f, d));
        bd.dir.put("datos/formato_comun.xml", "x\r\n>>>LIST-BOOKMARK<<<L_0\r\n");
        const std::string antes = TestDir::read(datos);
        // cajas goes on collecting over both rounds, so the first box of this round is the one at
        // index previas.
        const size_t previas = cajas.boxes().size();
        EXPECT_FALSE(registro.booGenerarDatosListas(datos, bd.dir / "ZEPRAR11.MDB", "130"));
        EXPECT_EQ(TestDir::read(datos), antes);
        ASSERT_GT(cajas.boxes().size(), previas);
        EXPECT_EQ(cajas.boxes()[previas].title, "booRecalcularNumerosSecuencia");
    }
}

// The model reaches the totals' table as a bound value; a database that cannot be read fails
// the list instead of numbering it as if it had no totals.
TEST_F(ListasXML, TotalsQueryBindsTheModelAndFailsWithoutItsTable) {
    // Doubled quotes in SQL stand for one, so the stored model is x' OR '1'='1, plain text that
    // differs from 130. 3001 is therefore no total here, and its sequence 5 becomes 1.
    bd.ejecutar("INSERT INTO MI_TOTALES_LISTADOS VALUES (3001, 'x'' OR ''1''=''1');");
    int32_t d = 0;
    vb::Collection a = colPartida(3001, "5", "a");
    ASSERT_TRUE(listas.booAgregarDatosLista("L", a, d));
    auto lineas = Generar("L_0");
    EXPECT_EQ(vb::Trim(lineas[3]), "<SECUENCIA>1</SECUENCIA>");
    vb::Collection b = colPartida(3000, "5", "b");
    ASSERT_TRUE(listas.booAgregarDatosLista("M", b, d));
    bd.dir.put("datos/formato_comun.xml", ">>>LIST-BOOKMARK<<<M_0\r\n");
    EXPECT_FALSE(listas.booGenerarDatosListas(datos, bd.dir / "no_existe.mdb", "130"));
    EXPECT_EQ(TestDir::read(datos), ">>>LIST-BOOKMARK<<<M_0\r\n");
    ASSERT_FALSE(cajas.boxes().empty());
    EXPECT_EQ(cajas.boxes()[0].title, "booRecalcularNumerosSecuencia");
}

// ---- reinvestment boxes ----

TEST(GenDatRein, FirstBoxOfARowBringsItsLabelAndCoefficient) {
    printx::clsGenDatRein g;
    auto bloque = [](const std::string& codigo) {
        return colLineas({"<CODIGO>" + codigo + "</CODIGO>", "<VALOR>1</VALOR>"});
    };
    // extra is new on each call, but g is shared, so the rows it has already handled on the page
    // carry over from one call to the next.
    auto generar = [&](const std::string& codigo) {
        vb::Collection extra = vb::Collection::New();
        g.ControlDatosReinvesion(bloque(codigo), extra);
        std::vector<std::string> r;
        for (const auto& e : extra) r.push_back(vb::CStr(e.value));
        return r;
    };
    std::vector<std::string> esperado = {"   <PARTIDA>",
                                         "      <CODIGO>1814</CODIGO>",
                                         "      <SECUENCIA>0</SECUENCIA>",
                                         "      <VALOR>Hasta 31-12-1983</VALOR>",
                                         "      <TIPO>TXT</TIPO>",
                                         "      <PX>0</PX>",
                                         "      <PY>0</PY>",
                                         "   </PARTIDA>",
                                         "   <PARTIDA>",
                                         "      <CODIGO>1817</CODIGO>",
                                         "      <SECUENCIA>0</SECUENCIA>",
                                         "      <VALOR>2.372</VALOR>",
                                         "      <TIPO>PCT</TIPO>",
                                         "      <PX>0</PX>",
                                         "      <PY>0</PY>",
                                         "   </PARTIDA>"};
    EXPECT_EQ(generar("1815"), esperado);
    // 1815 and 1816 belong to one row, which has already brought its two boxes.
    // ClearRegistroPagina forgets this, as a new page requires, and then 1816 brings them.
    EXPECT_TRUE(generar("1816").empty());
    g.ClearRegistroPagina();
    // The code is read as a number: blanks around it and leading zeros make no difference.
    EXPECT_EQ(generar(" 001816 "), esperado);
    for (const char* c : {"1814", "1817", "1813", "1982"}) EXPECT_TRUE(generar(c).empty()) << c;
    auto ultima = generar("1981");
    ASSERT_EQ(ultima.size(), 16u);
    // Two boxes of eight lines: VALOR is the fourth line of a box, at indexes 3 and 3 + 8 = 11.
    // The size is asserted first because operator[] does not check its index.
    EXPECT_EQ(ultima[3], "      <VALOR>2010</VALOR>");
    EXPECT_EQ(ultima[11], "      <VALOR>1.000</VALOR>");
    vb::Collection extra = vb::Collection::New();
    g.ControlDatosReinvesion(colLineas({"<VALOR>1815</VALOR>"}), extra);
    EXPECT_EQ(extra.Count(), 0);
    printx::clsGenDatRein g220;
    g220.strModelo("220");
    g220.ControlDatosReinvesion(bloque("1821"), extra);
    // For 220 a box has nine lines, with DESGLOSE after CODIGO, so two boxes make 18 and Item(3),
    // counted from 1, is the first DESGLOSE line.
    ASSERT_EQ(extra.Count(), 18);
    EXPECT_EQ(vb::CStr(extra.Item(3)), "      <DESGLOSE>0</DESGLOSE>");
}

}  // namespace
