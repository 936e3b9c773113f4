// The print processor opened on the program database: document "130" with its pages, marks,
// lists and fields, the opening's edge cases, its properties and its copies.
#include "printx/ClsProcesadorImpresion.h"

#include <QGuiApplication>

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "objects/clsgestorObjetos.h"
#include "platform/MessageBox.h"
#include "printx/clsCampoImpresion.h"
#include "printx/clsListaImpresion.h"
#include "printx/clsPaginaImpresion.h"
#include "printx/tests/BaseDatosPrueba.h"
#include "printx/tests/SalidaGrabada.h"
#include "runtime/Regional.h"
#include "runtime/Strings.h"

namespace {

using platform::ScopedMessageRecorder;
using printx::clsCampoImpresion;
using printx::clsPaginaImpresion;
using printx::ClsProcesadorImpresion;
using namespace printx::testing;

// Every definition table name is fixed here, so a test varies only language, document, images
// folder and version. An empty carpeta stands for the fixture's own _WMF folder, which exists
// because BaseDatosPrueba creates it. The application code goes in as " stelpa ", with blanks and
// in lower case, so that OpensDocument130WithItsPagesMarksListsAndFields can see it come back as
// "STELPA".
bool abrir(ClsProcesadorImpresion& pi, BaseDatosPrueba& base, const std::string& idioma = "C",
           const std::string& documento = "130", const std::string& carpeta = {}, int32_t major = 1, int32_t minor = 0,
           int32_t revision = 0) {
    return pi.booIniciar(base.db, idioma, documento, carpeta.empty() ? base.carpetaWMF() : carpeta, " stelpa ", major,
                         minor, revision, "MI_DEFIMP_DOCUMENTOS", "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS",
                         "MI_DEFIMP_LISTAS", "MI_MENSAJES_PROIMP");
}

// Keeps the collection's own order, so comparing the result with a vector checks the page order as
// well as the codes.
std::vector<std::string> codigos(const vb::Collection& paginas) {
    std::vector<std::string> r;
    for (const auto& e : paginas) r.push_back(e.value.as<clsPaginaImpresion>()->strCodigo());
    return r;
}

// Depends on the exact content of the built database: page codes, marks, list sizes and box
// numbers are written out below, so a change to the definitions of document 130 has to be matched
// here.
TEST(ProcesadorImpresion, OpensDocument130WithItsPagesMarksListsAndFields) {
    BaseDatosPrueba base;
    ClsProcesadorImpresion pi;
    ScopedMessageRecorder rec;
    ASSERT_TRUE(abrir(pi, base));
    // The order is not that of the codes: 13011 and 13021 come between 13001 and 13002.
    EXPECT_EQ(codigos(pi.colPaginas()),
              (std::vector<std::string>{"13001", "13011", "13021", "13002", "13003", "13004", "13005"}));
    // An annex page is in both collections: 13005 is the last of the seven pages above and also
    // the single annex.
    EXPECT_EQ(codigos(pi.colPaginasAnexo()), (std::vector<std::string>{"13005"}));
    EXPECT_EQ(pi.lngNumPaginas(), 7);
    EXPECT_EQ(pi.strCodigoAplicacion(), "STELPA");
    EXPECT_EQ(pi.strCarpetaWMF(), base.carpetaWMF());

    // The copies are chosen by the marks ADM and NET; the internet sheet pages carry neither.
    struct Marcas {
        const char* pagina;
        const char* adm;
        const char* net;
        const char* especial;
    };
    // A mark the page does not carry reads as an empty string, which differs from "N": 13011 has
    // NET set to "N", while 13001 has no NET at all.
    for (const Marcas& m : {Marcas{"13001", "S", "", ""}, Marcas{"13011", "", "N", ""}, Marcas{"13021", "", "S", ""},
                            Marcas{"13002", "", "", ""}, Marcas{"13003", "", "", "C"}, Marcas{"13004", "", "", "L"}}) {
        SCOPED_TRACE(m.pagina);
        auto p = pi.objPagina(m.pagina);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->strMarca("ADM"), m.adm);
        EXPECT_EQ(p->strMarca("NET"), m.net);
        EXPECT_EQ(p->strEspecial(), m.especial);
        EXPECT_FALSE(p->strFichero().empty());
        // Fields top to bottom, then left to right.
        vb::Collection campos = pi.colCamposPagina(m.pagina);
        // A page that is not found gives Nothing instead of an empty collection, so this has to
        // hold before Count is called.
        ASSERT_FALSE(campos.isNothing());
        EXPECT_GT(campos.Count(), 0);
        // Collection items count from 1, so the first pair compared is 1 and 2. The comparison is
        // strict: two fields at the same PX and PY would fail, as their order would be undefined.
        for (long i = 2; i <= campos.Count(); ++i) {
            auto a = campos.Item(i - 1).as<clsCampoImpresion>(), b = campos.Item(i).as<clsCampoImpresion>();
            EXPECT_TRUE(a->lngPy() < b->lngPy() || (a->lngPy() == b->lngPy() && a->lngPx() < b->lngPx())) << i;
        }
    }
    // The list of internet returns continues on its annex page.
    auto lista = pi.objPagina("13004")->objListaImpresion("LISTADO_INTERNET");
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->strID_PaginaAnexo(), "13005");
    EXPECT_EQ(lista->colCampos().Count(), 6);
    auto externa = pi.objPagina("13005")->objListaImpresion("LISTADO_INTERNET");
    ASSERT_TRUE(externa);
    // The same list code exists on both pages; the one held by the annex page is told apart by
    // this flag.
    EXPECT_TRUE(externa->booExterna());
    EXPECT_EQ(pi.lngNumCampos("13004"), 1);  // its rows are the list's
    // Boxes 1 to 20 and 28 to 30 are on the administration copy.
    std::set<int32_t> cajas;
    // Several fields may belong to one box, so the numbers go into a set and each box counts as 0
    // or 1 below.
    for (const auto& e : pi.colCamposPagina("13001"))
        cajas.insert(e.value.as<clsCampoImpresion>()->lngPartida_Numero());
    // The gap is checked too: boxes 21 to 27 must be absent from this page, not merely ignored.
    for (int32_t caja = 1; caja <= 30; ++caja)
        EXPECT_EQ(cajas.count(caja), (caja <= 20 || caja >= 28) ? 1u : 0u) << caja;
    EXPECT_EQ(pi.objGesMensajes()->strMensaje("IMPRIMIR"), "Imprimir");
    // Each recorded box becomes a failure with its title and text, which tells more than a failed
    // check that the recorder is empty.
    for (const auto& b : rec.boxes()) ADD_FAILURE() << b.title << ": " << b.text;
}

// The print data of a return, as the object manager builds it, prints each value of the
// administration copy at its field.
TEST(ProcesadorImpresion, TheReturnsPrintDataFillsTheAdministrationCopy) {
    // The expected "1.234.567,50" depends on the decimal and thousands separators, so the regional
    // settings are fixed for the length of the test instead of being taken from the machine.
    vb::ScopedRegional regional{vb::RegionalSettings{}};
    BaseDatosPrueba base;
    objects::clsgestorObjetos objetos;
    ClsProcesadorImpresion pi;
    ScopedMessageRecorder rec;
    ASSERT_TRUE(objetos.booCargarGestorObjetos(base.db, "MI_OBJETOS"));
    ASSERT_TRUE(abrir(pi, base));
    // Outer key is the object, inner key the property. XMLIMP has no values but stays in the map,
    // so that its instance is still created and its print data still added.
    const std::map<std::string, std::map<std::string, vb::Variant>> valores = {
        {"DECLARANTE", {{"NIF", vb::Variant("12345678Z")}, {"NOMBRE", vb::Variant("GARCÍA PÉREZ, ANA")}}},
        {"DEC130",
         {{"EJERCICIO", vb::Variant(int32_t(2011))},
          {"GP1_RENDIMIENTO", vb::Variant(vb::Currency::fromDecimalText("1234567.5"))},
          {"GP10_TOTAL", vb::Variant(vb::Currency::fromDecimalText("61728.38"))}}},
        {"OTROS",
         {{"EJEMPLAR", vb::Variant("Ejemplar para la Administración")},
          {"PDF_BMP_01", vb::Variant("/tmp/pdf417.bmp")}}},
        {"XMLIMP", {}},
    };
    // One collection gathers the print data of all four objects, because a page's fields draw on
    // several of them; the instance inside the loop is new for each object.
    vb::Collection datos = vb::Collection::New();
    for (const auto& [objeto, propiedades] : valores) {
        vb::Collection instancia = vb::Collection::New();
        ASSERT_TRUE(objetos.booCrearObjeto(objeto, instancia));
        for (const auto& [propiedad, valor] : propiedades)
            ASSERT_TRUE(objetos.AsignarValor(objeto, propiedad, valor, instancia));
        // The last argument is the language, the same "C" that abrir uses by default to open the
        // definitions.
        ASSERT_TRUE(objetos.booObtenerMAC_IMP(instancia, objeto, datos, false, "C")) << objeto;
    }
    // The processor has to be in this mode before the fields are printed, since the checks below
    // read the printed values from the document it returns.
    auto doc = enModoFichero(pi);
    // Each field looks up its own value in datos. The fields come straight from the page's
    // collection, so the page as a whole is not printed and no list is walked here.
    for (const auto& e : pi.colCamposPagina("13001")) e.value.as<clsCampoImpresion>()->ImprimirCampo(pi, datos, 0);
    for (const auto& b : rec.boxes()) ADD_FAILURE() << b.title << ": " << b.text;
    // Indexed by the field's counter, not by its box number. The pointers refer to elements of
    // doc->valores, so nothing more may be printed while they are in use. If a counter came twice,
    // the later value would replace the earlier one.
    std::map<std::string, const printx::ValorImpresionDOC*> impresos;
    for (const auto& v : doc->valores) impresos[v.strPartida_Contador] = &v;
    // The count is asserted before each group of lookups because operator[] on a missing key would
    // insert a null pointer, and the next line would dereference it.
    ASSERT_TRUE(impresos.count("1"));
    EXPECT_EQ(impresos["1"]->strValor, "12345678Z");
    EXPECT_EQ(impresos["1"]->lngX, 1000);
    EXPECT_EQ(impresos["1"]->lngY, 2600);
    ASSERT_TRUE(impresos.count("30"));
    // The text 1.234.567,50 takes 12 characters, so 9 blanks go before it. The value was given as
    // 1234567.5 and gains its second decimal here.
    EXPECT_EQ(impresos["30"]->strValor, "         1.234.567,50");  // right-aligned in 21 characters
    EXPECT_EQ(impresos["30"]->strTipo, "IMP");
    // Counter and box number are separate: counter 30 is box 1, and counter 60 below is box 28.
    EXPECT_EQ(impresos["30"]->lngPartida_Numero, 1);
    ASSERT_TRUE(impresos.count("60"));
    EXPECT_EQ(impresos["60"]->lngPartida_Numero, 28);
    ASSERT_TRUE(impresos.count("232"));
    // For a picture field the recorded value is the path itself, unpadded, and the type changes
    // from IMP to BMP.
    EXPECT_EQ(impresos["232"]->strValor, "/tmp/pdf417.bmp");
    EXPECT_EQ(impresos["232"]->strTipo, "BMP");
    ASSERT_TRUE(impresos.count("250"));
    // Trimmed first, so only the text is compared and not the blanks the field's width may add.
    EXPECT_EQ(vb::Trim(impresos["250"]->strValor), "Ejemplar para la Administración");
}

// Basque is chosen by "EUS" or by "E" in either case, with or without blanks around it. Anything
// else, the empty string and the unknown "X" included, gives Spanish without a message.
TEST(ProcesadorImpresion, LanguageOfTheDefinitionsAndOfTheMessages) {
    struct Caso {
        const char* idioma;
        const char* descripcion;
        const char* fichero;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"EUS", "130 eredua - Administrazioarentzako alea", "M130_ADM_E", "Inprimatu"},
        {"e", "130 eredua - Administrazioarentzako alea", "M130_ADM_E", "Inprimatu"},
        {" E ", "130 eredua - Administrazioarentzako alea", "M130_ADM_E", "Inprimatu"},
        {"C", "Modelo 130 - Ejemplar para la Administración", "M130_ADM_C", "Imprimir"},
        {"CAS", "Modelo 130 - Ejemplar para la Administración", "M130_ADM_C", "Imprimir"},
        {"", "Modelo 130 - Ejemplar para la Administración", "M130_ADM_C", "Imprimir"},
        {"X", "Modelo 130 - Ejemplar para la Administración", "M130_ADM_C", "Imprimir"},
    };
    BaseDatosPrueba base;
    // The database is opened once and only read, so all the cases share it; processor and recorder
    // are new each time, so no language carries over.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        ClsProcesadorImpresion pi;
        ScopedMessageRecorder rec;
        ASSERT_TRUE(abrir(pi, base, c.idioma));
        EXPECT_EQ(pi.objPagina("13001")->strDescripcion(), c.descripcion);
        EXPECT_EQ(pi.objPagina("13001")->strFichero(), c.fichero);
        // The code is kept exactly as it was passed: " E " stays " E " here although it selected
        // the Basque texts.
        EXPECT_EQ(pi.strIdioma(), c.idioma);
        // The message table answers in Basque for every Basque code.
        EXPECT_EQ(pi.objGesMensajes()->strMensaje("IMPRIMIR"), c.mensaje);
        EXPECT_TRUE(rec.boxes().empty());
    }
}

// The blocks share one database and build on each other's rows: the page counts below include the
// pages added here, and the last block changes existing rows.
TEST(ProcesadorImpresion, OpeningEdgeCases) {
    BaseDatosPrueba base;
    base.ejecutar(kDocumentoPrueba);
    // Marked rows are not loaded; NULL without the colon is a page like any other.
    base.ejecutar(
        "INSERT INTO MI_DEFIMP_PAGINAS (ID_DOCUMENTO, ID_PAGINA, ORDEN) VALUES"
        " ('130', 'null:1', 8), ('130', 'XNULL:', 9), ('130', 'NULL', 10);"
        // A page code with an apostrophe reaches the lists and fields queries bound.
        "INSERT INTO MI_DEFIMP_PAGINAS (ID_DOCUMENTO, ID_PAGINA, ORDEN) VALUES ('130', 'O''1', 11);"
        "INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO)"
        " VALUES ('130', 'O''1', 10, 10, 1, 9, 'T');");

    {
        ClsProcesadorImpresion pi;
        ScopedMessageRecorder rec;
        ASSERT_TRUE(abrir(pi, base));
        // The seven pages of document 130 plus 'NULL' and O'1. The rows 'null:1' and 'XNULL:' are
        // left out, so the mark is found in lower case and also in the middle of a code.
        EXPECT_EQ(pi.lngNumPaginas(), 9);
        // Positions count from 1 in page order, so 'NULL', with order 10, follows the seven
        // original pages. Positions 0 and 10 lie just outside the range 1 to 9 and give an empty
        // code without a message.
        EXPECT_EQ(pi.strCodigoPagina(8), "NULL");
        EXPECT_EQ(pi.strCodigoPagina(0), "");
        EXPECT_EQ(pi.strCodigoPagina(10), "");
        EXPECT_EQ(pi.lngNumCampos("O'1"), 1);
        // An unknown page simply has no fields here; unlike objPagina, this call shows no message.
        EXPECT_EQ(pi.lngNumCampos("NINGUNA"), 0);
        EXPECT_TRUE(rec.boxes().empty());
        // The code asked for is trimmed before the lookup.
        EXPECT_EQ(pi.objPagina(" 13001 ")->strCodigo(), "13001");
    }
    {  // every document
        ClsProcesadorImpresion pi;
        ScopedMessageRecorder rec;
        // An empty document code means no filter by document. The 11 pages are the 9 of document
        // 130 plus P1 and P2 of "PR".
        ASSERT_TRUE(abrir(pi, base, "C", ""));
        EXPECT_EQ(pi.colDocumentos().Count(), 2);
        EXPECT_EQ(pi.lngNumPaginas(), 11);
        EXPECT_TRUE(rec.boxes().empty());
    }
    // A code the table does not hold, one with an apostrophe too, opens with no pages: codes
    // reach the queries as bound values.
    for (const char* documento : {"999", "13'0", "130' OR '1'='1"}) {
        SCOPED_TRACE(documento);
        ClsProcesadorImpresion pi;
        ScopedMessageRecorder rec;
        // An unknown document is not an error on opening. The absence shows only later, when a
        // page is asked for.
        ASSERT_TRUE(abrir(pi, base, "C", documento));
        EXPECT_EQ(pi.lngNumPaginas(), 0);
        EXPECT_TRUE(rec.boxes().empty());
        // A page that is not found gives a null pointer and two boxes: the first carries the
        // method's name as its title, the second the text with the code.
        EXPECT_EQ(pi.objPagina("13001"), nullptr);
        ASSERT_EQ(rec.boxes().size(), 2u);
        EXPECT_EQ(rec.boxes()[0].title, "objPagina");
        EXPECT_EQ(rec.boxes()[1].text, "No se pudo recuperar la página '13001'.");
        EXPECT_TRUE(pi.colCamposPagina("13001").isNothing());
    }
    {  // a missing images folder: definitions and messages load, the opening fails
        ClsProcesadorImpresion pi;
        ScopedMessageRecorder rec;
        const std::string carpeta = base.dir / "no_existe";
        // The folder is tested after the definitions and messages have loaded but before the
        // application's identity is stored. A failed opening therefore leaves the processor partly
        // filled, and callers must go by the returned value.
        EXPECT_FALSE(abrir(pi, base, "C", "130", carpeta));
        ASSERT_EQ(rec.boxes().size(), 1u);
        EXPECT_EQ(rec.boxes()[0].text, "No se encuentra la carpeta '" + carpeta + "'.");
        EXPECT_EQ(pi.lngNumPaginas(), 9);
        EXPECT_TRUE(pi.objGesMensajes());
        EXPECT_EQ(pi.strCodigoAplicacion(), "");  // the identity is not taken
    }
    {  // a page code that two documents use
        // Has to stay the last block, as it moves page P2 out of "PR" for good. The blank after
        // the code lets the second UPDATE pick only the moved row, and the codes clash because the
        // blank does not count: '13001 ' meets the 13001 of document 130.
        base.ejecutar(
            "INSERT INTO MI_DEFIMP_DOCUMENTOS VALUES ('DUP', '', '', '');"
            "UPDATE MI_DEFIMP_PAGINAS SET ID_PAGINA = '13001 ' WHERE ID_PAGINA = 'P2';"
            "UPDATE MI_DEFIMP_PAGINAS SET ID_DOCUMENTO = 'DUP' WHERE ID_PAGINA = '13001 ';");
        ClsProcesadorImpresion pi;
        ScopedMessageRecorder rec;
        // All documents are loaded together, since the clash arises only when both are in the same
        // collection.
        EXPECT_FALSE(abrir(pi, base, "C", ""));
        ASSERT_EQ(rec.boxes().size(), 2u);
        EXPECT_EQ(rec.boxes()[0].title, "booCargarDefinicionImpresos");
        EXPECT_EQ(rec.boxes()[1].text,
                  "Error en la carga de la definición de los impresos de '" + base.dir / "ZEPRAR11.MDB" + "'.");
    }
}

// Major and minor are padded to at least two digits and never cut: 3 and 7 give V0307, 123 and 7
// give V12307. The revision is not part of the text; any value other than 0 in these cases marks a
// development build.
TEST(ProcesadorImpresion, ApplicationVersion) {
    struct Caso {
        int32_t major, minor, revision;
        const char* version;
        bool desarrollo;
    };
    BaseDatosPrueba base;
    for (const Caso& c : {Caso{3, 7, 0, "V0307", false}, Caso{3, 7, 1, "V0307", true}, Caso{123, 7, 0, "V12307", false},
                          Caso{1, 2, 0, "V0102", false}}) {
        SCOPED_TRACE(c.version);
        ClsProcesadorImpresion pi;
        ASSERT_TRUE(abrir(pi, base, "C", "130", {}, c.major, c.minor, c.revision));
        EXPECT_EQ(pi.strVersionAplicacion(), c.version);
        EXPECT_EQ(pi.booDesarrollo(), c.desarrollo);
    }
}

// No database is needed: these values hold before any opening. Setters share the getter's name or
// drop its prefix, and most of them take text.
TEST(ProcesadorImpresion, DefaultsAndSettableProperties) {
    vb::ScopedRegional regional{vb::RegionalSettings{}};
    ClsProcesadorImpresion pi;
    EXPECT_EQ(pi.strSeparadorFicheroCarga(), "@");
    EXPECT_EQ(pi.lngOrientacion(), 1);
    EXPECT_EQ(pi.strTipoLetra(), "COURIER NEW");
    EXPECT_EQ(pi.dblTamañoLetra(), 8);
    EXPECT_EQ(pi.lngModoImpresion(), ClsProcesadorImpresion::kModoNinguno);
    EXPECT_EQ(pi.colCarpetasTemporales().Count(), 0);
    EXPECT_EQ(pi.lngNumPaginas(), 0);

    ScopedMessageRecorder rec;
    // A value that is not accepted leaves the previous one in place and shows one box, the only
    // one this test expects.
    pi.lngOrientacion(3);
    EXPECT_EQ(pi.lngOrientacion(), 1);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "Código de orientación de página incorrecto: 3");
    pi.lngOrientacion(2);
    EXPECT_EQ(pi.lngOrientacion(), 2);
    // A blank name does not bring back the initial "COURIER NEW" but falls back to "COURIER".
    pi.TipoLetra("  ");
    EXPECT_EQ(pi.strTipoLetra(), "COURIER");
    pi.TipoLetra(" Arial ");
    EXPECT_EQ(pi.strTipoLetra(), "Arial");
    // The comma is the decimal sign of the regional settings fixed above.
    pi.TamañoLetra("10,5");
    EXPECT_EQ(pi.dblTamañoLetra(), 10.5);
    // Text that is not a number keeps the last size, whereas the empty text below sets it to 0.
    pi.TamañoLetra("grande");
    EXPECT_EQ(pi.dblTamañoLetra(), 10.5);
    pi.TamañoLetra("");
    EXPECT_EQ(pi.dblTamañoLetra(), 0);
    pi.strImpresora("  PDF  ");
    EXPECT_EQ(pi.strImpresora(), "PDF");
    // Neither text is a number and neither brings up a box: the count is still the one from the
    // orientation.
    pi.Copias("dos");
    pi.Copias("");
    EXPECT_EQ(rec.boxes().size(), 1u);
}

// Shows which state a copy shares and which it sets for itself: page collections and messages come
// from the master, while version and group do not.
TEST(ProcesadorImpresion, ACopySharesTheMastersDefinitionsWithoutReadingThemAgain) {
    BaseDatosPrueba base;
    ClsProcesadorImpresion maestro;
    ASSERT_TRUE(abrir(maestro, base));
    maestro.strGrupo("G");
    ClsProcesadorImpresion copia;
    ScopedMessageRecorder rec;
    // No database: nothing is read again.
    ASSERT_TRUE(copia.booIniciarCopia(nullptr, "C", "130", base.carpetaWMF(), "stelpa", 2, 1, 0, "MI_DEFIMP_DOCUMENTOS",
                                      "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS", "MI_MENSAJES_PROIMP",
                                      maestro.colPaginas(), maestro.colPaginasNormales(), maestro.colPaginasAnexo(),
                                      maestro.objGesMensajes()));
    // Compares identity, not content: both processors hold the same collection, so a change made
    // through one is seen by the other.
    EXPECT_TRUE(copia.colPaginas().sameAs(maestro.colPaginas()));
    EXPECT_TRUE(copia.colPaginasAnexo().sameAs(maestro.colPaginasAnexo()));
    EXPECT_EQ(copia.objGesMensajes(), maestro.objGesMensajes());
    // Built from the copy's own arguments 2 and 1; the master was opened as 1.0. The master's
    // group "G" is not passed on either, as the next line shows.
    EXPECT_EQ(copia.strVersionAplicacion(), "V0201");
    EXPECT_EQ(copia.strGrupo(), "");
    EXPECT_TRUE(rec.boxes().empty());
    // The images folder is tested again.
    ClsProcesadorImpresion otra;
    // Null database and empty table names do no harm, as nothing is queried; the missing folder
    // alone makes this fail, with the single box counted below.
    EXPECT_FALSE(otra.booIniciarCopia(nullptr, "C", "130", base.dir / "no", "stelpa", 2, 1, 0, "", "", "", "", "",
                                      maestro.colPaginas(), maestro.colPaginasNormales(), maestro.colPaginasAnexo(),
                                      maestro.objGesMensajes()));
    EXPECT_EQ(rec.boxes().size(), 1u);
}

// The order matters: the first processor is asked for its picture while no QGuiApplication exists
// and must give a null image, so the application may only be created after that.
TEST(ProcesadorImpresion, InvalidCopyPictures) {
    ClsProcesadorImpresion sinAplicacion;
    EXPECT_TRUE(sinAplicacion.picEjemplarNoValido().isNull());

    // Qt keeps references to argc and argv, so they are locals declared before the application and
    // outlive it.
    int argc = 1;
    char nombre[] = "printx_tests";
    char* argv[] = {nombre, nullptr};
    QGuiApplication app(argc, argv);
    ClsProcesadorImpresion pi;
    const QImage normal = pi.picEjemplarNoValido(), desarrollo = pi.picEjemplarNoValidoDesarrollo();
    // Both pictures must have the same fixed size and a white corner, which shows that the
    // background was painted and not left transparent or unset.
    for (const QImage& imagen : {normal, desarrollo}) {
        ASSERT_FALSE(imagen.isNull());
        EXPECT_EQ(imagen.size(), QSize(209, 137));
        EXPECT_EQ(imagen.pixel(0, 0), qRgb(255, 255, 255));
        // Counts the clearly darker pixels instead of comparing with a stored image, because the
        // shape of the letters depends on the fonts installed. More than 200 of the 28633 pixels
        // must be dark.
        int grises = 0;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                if (qGray(imagen.pixel(x, y)) < 200) ++grises;
        EXPECT_GT(grises, 200);  // the words are there
    }
    EXPECT_NE(normal, desarrollo);  // the test-build picture has its second line
}

}  // namespace
