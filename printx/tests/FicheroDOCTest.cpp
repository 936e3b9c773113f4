// The DOC file: record lines, page index, page reader and append.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/FicheroDOC.h"
#include "runtime/Error.h"
#include "runtime/Variant.h"

namespace {

namespace F = printx::B_FUN_IMAGEN;
using platform::ScopedMessageRecorder;
using platform::testing::TestDir;
using printx::FicheroDOC;

// Writes DOC files and reads them back through FicheroDOC and the B_FUN_IMAGEN functions. pagina
// and escribir build page collections and store them as one DOC record followed, page by page, by
// a PAG record and its CAM records. lineas looks at the raw lines, while colCargarIndicePaginas
// gives the entries that colCargarPagina_PorIndice uses to return to a page, with the page's
// position kept as SEEK. Failures are seen as false or Nothing results and in the recorded message
// boxes.
vb::Collection pagina(const std::string& identificativo, const std::string& especial,
                      const std::vector<std::string>& valores) {
    vb::Collection p = F::colNuevaPagina();
    F::strPropiedadPagina(p, "IDENTIFICATIVO", identificativo);
    F::strPropiedadPagina(p, "ESPECIAL", especial);
    // y grows before it is used, so the first field lies at PY 1100 and the second at 1200.
    int32_t y = 1000;
    for (const std::string& v : valores)
        F::AgregarCampo(p, 100, y += 100, v, "TXT", "1", "5", 0, "TX", "", "", "", "", false, 0, "");
    return p;
}

// Writes a DOC file of those pages and returns its path.
std::string escribir(const TestDir& dir, const std::string& nombre, const std::vector<vb::Collection>& paginas,
                     const std::string& referencia = "REF") {
    vb::Collection doc = F::colPropiedadesDOC();
    F::strPropiedadObjeto(doc, "REFERENCIA", referencia);
    FicheroDOC f;
    std::string ruta = dir / nombre;
    // The DOC record goes first, and the file is closed before its path is returned, so a caller
    // opens a finished file.
    EXPECT_TRUE(F::booIniciarFicheroDOC(f, ruta, doc));
    for (vb::Collection p : paginas) EXPECT_TRUE(F::booAgregarPagina(f, p, nullptr, nullptr));
    EXPECT_TRUE(f.booCerrar());
    return ruta;
}

// Splits at CR LF alone, so a lone LF stays inside its line. Text without a final CR LF is
// reported and ends the loop; going on would set i to npos + 2, which wraps to 1 and reads the
// text again.
std::vector<std::string> lineas(const std::string& ruta) {
    std::vector<std::string> r;
    std::string texto = TestDir::read(ruta);
    for (size_t i = 0; i < texto.size();) {
        size_t fin = texto.find("\r\n", i);
        EXPECT_NE(fin, std::string::npos) << "every line ends with CR LF";
        if (fin == std::string::npos) break;
        r.push_back(texto.substr(i, fin - i));
        i = fin + 2;
    }
    return r;
}

std::string valor(const vb::Collection& propiedades, const std::string& nombre) {
    return F::strPropiedadObjeto(propiedades, nombre);
}

// Values come in the order of CAMPOS, which lets a test check field order and contents in one
// comparison.
std::vector<std::string> valoresCampos(const vb::Collection& pagina) {
    std::vector<std::string> r;
    for (const auto& cam : pagina.Sub("CAMPOS")) r.push_back(valor(vb::Collection::from(cam.value), "VALOR"));
    return r;
}

// Lines as a reader of the file takes them: ended by LF with or without CR, the last without
// either, in the ANSI code page; each position the byte its line starts at, from 1, to come
// back to; a position past the end leaves nothing to read.
TEST(FicheroDOC, LinesAndTheirPositionsReadBack) {
    TestDir dir;
    const std::string ruta = dir.put("L.TXT", "DOC: A='1'\r\nPAG: B='\xf1'\n\r\nCAM: C='3'");
    FicheroDOC f;
    ASSERT_TRUE(f.booAbrir(ruta, FicheroDOC::Modo::Lectura));
    std::vector<std::pair<int64_t, std::string>> leidas;
    for (std::string linea; !f.booFinFichero();) {
        // Taken before the line is read, because afterwards it is already the position of the next
        // one. Here 10 characters and CR LF put the second line at 13, 10 and a lone LF put the
        // third at 24, and the empty line's CR LF puts the last at 26.
        const int64_t posicion = f.lngPosicion();
        ASSERT_TRUE(f.booLeerLinea(linea));
        leidas.emplace_back(posicion, linea);
    }
    EXPECT_EQ(leidas, (std::vector<std::pair<int64_t, std::string>>{
                          {1, "DOC: A='1'"}, {13, "PAG: B='\u00f1'"}, {24, ""}, {26, "CAM: C='3'"}}));
    std::string linea;
    EXPECT_FALSE(f.booLeerLinea(linea));
    ASSERT_TRUE(f.booPosicionar(13));
    ASSERT_TRUE(f.booLeerLinea(linea));
    EXPECT_EQ(linea, "PAG: B='\u00f1'");
    // Going past the end is accepted and counts as end of file; 0 is refused, as positions start
    // at 1.
    EXPECT_TRUE(f.booPosicionar(1000));
    EXPECT_TRUE(f.booFinFichero());
    EXPECT_FALSE(f.booLeerLinea(linea));
    EXPECT_FALSE(f.booPosicionar(0));
    EXPECT_TRUE(f.booCerrar());
    EXPECT_FALSE(f.booAbrir(dir / "no-existe.txt", FicheroDOC::Modo::Lectura));
    EXPECT_FALSE(f.booAbierto());
}

TEST(FicheroDOC, WritesEveryPropertyInCatalogueOrder) {
    ScopedMessageRecorder rec;
    TestDir dir;
    vb::Collection p = F::colNuevaPagina();
    // Empty list texts and a PAGINA_DESGLOSE of 0 are written out too; no property is dropped for
    // being empty.
    F::AgregarCampo(p, 2160, 3900, "1.234,56", "TXT", "12", "5", 1, "IM", "", "", "", "", false, 0, "");
    // List values are kept trimmed and upper-cased; the others as given.
    F::AgregarCampo(p, 1, 2, " v ", "NUM", "7", "8", 3, "N0", " s ", " l1 ", " detalle ", " no_agrupar ", false, 4,
                    " t ");
    std::string ruta = escribir(dir, "D.TXT", {p});
    std::vector<std::string> l = lineas(ruta);
    // One DOC, one PAG and two CAM records; NUM_CAMPOS is not set by the test but comes from the
    // two fields added.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0],
              "DOC: CODIGO_APLICACION='' VERSION_APLICACION='' VERSION_LIBRERIA='' TIPO_EJEMPLAR='' REFERENCIA='REF' "
              "FECHA='' HORA=''");
    EXPECT_EQ(l[1],
              "PAG: COD_PAGINA='' PREIMPRESO_WMF='' NUM_CAMPOS='2' NUM_HOJA='' DESCRIPCION='' GRUPO='' ID_CONTENIDO='' "
              "ORIENTACION='' ESPECIAL='' IDENTIFICATIVO='' ID_PAG_FTO_COMUN=''");
    EXPECT_EQ(l[2],
              "CAM: PX='2160' PY='3900' VALOR='1.234,56' TIPO='TXT' PARTIDA_CONTADOR='12' PARTIDA_NUMERO='5' "
              "PARTIDA_SECUENCIA='1' PARTIDA_TIPO='IM' PAGINA_DESGLOSE='0' TAG='' LISTA_MARCA='' LISTA_ID='' "
              "LISTA_TIPO='' LISTA_FTO_COMUN=''");
    EXPECT_EQ(l[3],
              "CAM: PX='1' PY='2' VALOR=' v ' TIPO='NUM' PARTIDA_CONTADOR='7' PARTIDA_NUMERO='8' "
              "PARTIDA_SECUENCIA='3' PARTIDA_TIPO='N0' PAGINA_DESGLOSE='4' TAG=' t ' LISTA_MARCA='S' LISTA_ID='L1' "
              "LISTA_TIPO='DETALLE' LISTA_FTO_COMUN='NO_AGRUPAR'");
    EXPECT_TRUE(rec.boxes().empty());
}

TEST(FicheroDOC, QuotesAndLineBreaksOfAValueReadBackAsBlanks) {
    ScopedMessageRecorder rec;
    TestDir dir;
    std::string ruta = escribir(dir, "D.TXT", {pagina("P", "", {"O'Neil", "di \"no\"", "a\r\nb", "Año: 5 €", ""})});
    // F1 and 80 are the single bytes of ñ and € in Windows-1252; the page read back below gives
    // the original text again.
    EXPECT_NE(TestDir::read(ruta).find("VALOR='A\xF1o: 5 \x80'"), std::string::npos) << "ANSI code page on disk";
    vb::Collection doc;
    vb::Collection indice = F::colCargarIndicePaginas(ruta, doc);
    ASSERT_FALSE(indice.isNothing());
    EXPECT_EQ(valor(doc, "REFERENCIA"), "REF");
    vb::Collection p = F::colCargarPagina_PorIndice(ruta, vb::Collection::from(indice.Item(1)));
    ASSERT_FALSE(p.isNothing());
    // One character gives one blank: each double quote of the second value becomes one, and CR LF
    // in the third becomes two. The blank at the end of a value is not trimmed.
    EXPECT_EQ(valoresCampos(p), (std::vector<std::string>{"O Neil", "di  no ", "a  b", "Año: 5 €", ""}));
    EXPECT_TRUE(rec.boxes().empty());
}

TEST(FicheroDOC, TheIndexLeavesOutPagesNotToPrintAndSeeksToEachPage) {
    ScopedMessageRecorder rec;
    TestDir dir;
    std::string ruta = escribir(
        dir, "D.TXT",
        {pagina("P1", "", {"a", "b"}), pagina("PX", "NOIMPRIMIBLE", {"x"}), pagina("P2", "noimprimible", {"c"})});
    std::string texto = TestDir::read(ruta);
    std::vector<size_t> pags;
    // The search includes the line break, so PAG: inside a line is not taken for a record; i + 2
    // skips CR LF and is the zero-based offset of the P.
    for (size_t i = texto.find("\r\nPAG:"); i != std::string::npos; i = texto.find("\r\nPAG:", i + 1))
        pags.push_back(i + 2);
    ASSERT_EQ(pags.size(), 3u);
    vb::Collection doc;
    vb::Collection indice = F::colCargarIndicePaginas(ruta, doc);
    // The ESPECIAL text is compared as written: NOIMPRIMIBLE takes PX out, the lower-case
    // noimprimible leaves P2 in.
    ASSERT_EQ(indice.Count(), 2);
    // SEEK counts bytes from 1, the offsets found above from 0, hence the + 1.
    const std::vector<size_t> seeks{pags[0] + 1, pags[2] + 1};
    const std::vector<std::vector<std::string>> esperados{{"a", "b"}, {"c"}};
    for (long i = 1; i <= 2; ++i) {
        vb::Collection entrada = vb::Collection::from(indice.Item(i));
        EXPECT_EQ(valor(entrada, "SEEK"), std::to_string(seeks[i - 1]));
        vb::Collection p = F::colCargarPagina_PorIndice(ruta, entrada);
        ASSERT_FALSE(p.isNothing());
        EXPECT_EQ(valoresCampos(p), esperados[i - 1]);
    }
    EXPECT_TRUE(rec.boxes().empty());
}

TEST(FicheroDOC, APageWithFewerFieldsThanItsCountFailsToLoad) {
    ScopedMessageRecorder rec;
    TestDir dir;
    // Three fields are announced. The line starting with a colon and the one without a colon have
    // no record type and are passed over, so two CAM records load and the page is refused.
    std::string ruta = dir.put("D.TXT",
                               "DOC: REFERENCIA='R'\r\n"
                               "PAG: NUM_CAMPOS='3' IDENTIFICATIVO='P' ESPECIAL=''\r\n"
                               "CAM: PX='1' VALOR='a'\r\n"
                               ":CAM: PX='9' VALOR='skipped'\r\n"
                               "no colon here\r\n"
                               "CAM: PX='2' VALOR='b'\r\n");
    vb::Collection doc;
    vb::Collection indice = F::colCargarIndicePaginas(ruta, doc);
    // The index does not check the count; the mismatch shows when the page is loaded.
    ASSERT_EQ(indice.Count(), 1);
    EXPECT_TRUE(F::colCargarPagina_PorIndice(ruta, vb::Collection::from(indice.Item(1))).isNothing());
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "Error al cargar la página, se esperaba cargar 3, pero se cargaron 2.");
}

// Crafted numbers far beyond any file: a page position or field count of 1e30 (or not a
// number at all) is refused with the reader's box, never converted out of range.
TEST(FicheroDOC, APositionOrCountBeyondRangeIsRefused) {
    TestDir dir;
    std::string ruta = dir.put("D.TXT",
                               "DOC: REFERENCIA='R'\r\n"
                               "PAG: NUM_CAMPOS='1e30' IDENTIFICATIVO='P' ESPECIAL=''\r\n"
                               "CAM: PX='1' VALOR='a'\r\n");
    vb::Collection doc, indice;
    {
        ScopedMessageRecorder rec;
        indice = F::colCargarIndicePaginas(ruta, doc);
    }
    ASSERT_EQ(indice.Count(), 1);
    vb::Collection entrada = vb::Collection::from(indice.Item(1));
    // Copied out before the loop overwrites SEEK in the entry.
    const std::string propia = valor(entrada, "SEEK");
    // 9.3e18 lies just above the largest signed 64-bit number, about 9.22e18. propia has to
    // outlive the loop: the title check below tells the last round by comparing pointers, not
    // texts.
    for (const char* seek : {"1e30", "-1e30", "9.3e18", propia.c_str()}) {
        SCOPED_TRACE(seek);
        ScopedMessageRecorder rec;
        F::strPropiedadObjeto(entrada, "SEEK", seek);
        EXPECT_TRUE(F::colCargarPagina_PorIndice(ruta, entrada).isNothing());
        ASSERT_EQ(rec.boxes().size(), 1u);
        // The page's own position reaches the page, whose count of 1e30 is refused there.
        EXPECT_EQ(rec.boxes()[0].title, seek == propia.c_str() ? "colCargarPagina" : "colCargarPagina_PorIndice");
        EXPECT_EQ(rec.boxes()[0].text, platform::errorDescription(vb::errOverflow));
    }
}

TEST(FicheroDOC, TheExtraFieldFollowsTheFirstFieldOfTheNamedPage) {
    ScopedMessageRecorder rec;
    TestDir dir;
    std::string ruta =
        escribir(dir, "D.TXT", {pagina("P1", "", {"a", "b"}), pagina("P2", "", {}), pagina("P3", "", {"z"})});
    vb::Collection extra = F::colPropiedadesCAM();
    F::strPropiedadObjeto(extra, "VALOR", "extra");
    struct Caso {
        std::string id;
        std::vector<std::vector<std::string>> paginas;
    };
    // P1 gets the extra field after its first one; P2 has no fields, so there is no first one to
    // follow and nothing is added; an empty name matches no page.
    for (const Caso& c : {Caso{"P1", {{"a", "extra", "b"}, {}, {"z"}}}, Caso{"P2", {{"a", "b"}, {}, {"z"}}},
                          Caso{"", {{"a", "b"}, {}, {"z"}}}}) {
        FicheroDOC f;
        ASSERT_TRUE(f.booAbrir(ruta, FicheroDOC::Modo::Lectura));
        for (const auto& esperada : c.paginas) {
            // Without an index the pages are read one after another from the open file, so the
            // expected lists have to follow the order of the file.
            vb::Collection p = F::colCargarPagina(f, c.id, extra);
            ASSERT_FALSE(p.isNothing()) << c.id;
            EXPECT_EQ(valoresCampos(p), esperada) << c.id;
        }
        EXPECT_TRUE(f.booFinFichero());
    }
    EXPECT_TRUE(rec.boxes().empty());
}

TEST(FicheroDOC, ARepeatedNameKeepsItsFirstValue) {
    ScopedMessageRecorder rec;
    // px with a blank before the equals sign repeats PX, since names are trimmed and compared
    // without case; PY shows that double quotes serve as well; OPEN has no closing quote and is
    // left out. Two properties remain, and the one box is for the repetition.
    vb::Collection c = F::colObtenerValoresRegistro(" PX='1' px ='2' PY=\"3\" OPEN='x");
    ASSERT_FALSE(c.isNothing());
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(valor(c, "PX"), "1");
    EXPECT_EQ(valor(c, "PY"), "3");
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "AgregarPropiedad");
    std::string tipo, resto;
    // A record needs a type before its colon. The type comes back trimmed and in upper case, the
    // rest untouched with its leading blank.
    EXPECT_FALSE(F::booDescomponerRegistroImpresion(":CAM X='1'", tipo, resto));
    EXPECT_FALSE(F::booDescomponerRegistroImpresion("CAM X='1'", tipo, resto));
    EXPECT_TRUE(F::booDescomponerRegistroImpresion(" cam : X='1'", tipo, resto));
    EXPECT_EQ(tipo, "CAM");
    EXPECT_EQ(resto, " X='1'");
}

TEST(FicheroDOC, AppendingKeepsOneDocRecordAndAddsThePagesInOrder) {
    ScopedMessageRecorder rec;
    TestDir dir;
    std::string primero = escribir(dir, "A.TXT", {pagina("P1", "", {"a"})}, "PRIMERO");
    std::string segundo = escribir(dir, "B.TXT", {pagina("P2", "", {"b", "c"}), pagina("P3", "", {"d"})}, "SEGUNDO");
    std::vector<std::string> a = lineas(primero), b = lineas(segundo);
    // The source comes first, the file that grows second.
    ASSERT_TRUE(F::booAgregarFicImpresion(segundo, primero));
    std::vector<std::string> esperadas = a;
    // b.begin() + 1 leaves out the source's own DOC record, as the target keeps the one it has.
    esperadas.insert(esperadas.end(), b.begin() + 1, b.end());
    EXPECT_EQ(lineas(primero), esperadas);
    vb::Collection doc;
    EXPECT_EQ(F::colCargarIndicePaginas(primero, doc).Count(), 3);
    EXPECT_EQ(valor(doc, "REFERENCIA"), "PRIMERO");
    EXPECT_FALSE(F::booAgregarFicImpresion(dir / "missing.TXT", primero));
    EXPECT_EQ(rec.boxes().size(), 1u);
}

TEST(FicheroDOC, AMissingPropertyIsReportedAndReadsEmpty) {
    ScopedMessageRecorder rec;
    vb::Collection p = F::colNuevaPagina();
    EXPECT_EQ(F::strPropiedadPagina(p, "Nada"), "");
    // Without its property list the page can take no value: the call below reports this with the
    // second box.
    p.Remove("PROPIEDADES");
    F::strPropiedadPagina(p, "ESPECIAL", "x");
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[0].text, "No se encontró la propiedad 'Nada'.");
    EXPECT_EQ(rec.boxes()[1].text, "No se encontró la lista de propiedades de la página.");
    FicheroDOC f;
    vb::Collection sinCampos = F::colNuevaPagina();
    sinCampos.Remove("CAMPOS");
    EXPECT_FALSE(F::booAgregarPagina(f, sinCampos, nullptr, nullptr));
}

// Every new page and document starts with empty properties of its own: what one was given is
// none of the next one's.
TEST(FicheroDOC, EachPageAndDocumentHasPropertiesOfItsOwn) {
    ScopedMessageRecorder rec;
    vb::Collection primera = F::colNuevaPagina();
    F::strPropiedadPagina(primera, "ESPECIAL", "x");
    vb::Collection segunda = F::colNuevaPagina();
    EXPECT_EQ(F::strPropiedadPagina(primera, "ESPECIAL"), "x");
    EXPECT_EQ(F::strPropiedadPagina(segunda, "ESPECIAL"), "");
    vb::Collection doc = F::colPropiedadesDOC();
    F::strPropiedadObjeto(doc, "REFERENCIA", "R1");
    // A fresh collection is asked for after doc was changed; a shared one would give R1 here.
    EXPECT_EQ(F::strPropiedadObjeto(F::colPropiedadesDOC(), "REFERENCIA"), "");
    EXPECT_EQ(F::strPropiedadObjeto(doc, "REFERENCIA"), "R1");
    EXPECT_TRUE(rec.boxes().empty());
}

}  // namespace
