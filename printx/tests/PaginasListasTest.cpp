// Pages filled from their definition rows, with their fields and lists, on a small fixture
// document of the program database.
#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/clsCampoImpresion.h"
#include "printx/clsDocumentoImpresion.h"
#include "printx/clsListaImpresion.h"
#include "printx/clsPaginaImpresion.h"
#include "printx/tests/BaseDatosPrueba.h"
#include "printx/tests/SalidaGrabada.h"

namespace {

using platform::ScopedMessageRecorder;
using printx::clsCampoImpresion;
using printx::clsListaImpresion;
using printx::clsPaginaImpresion;
using printx::ClsProcesadorImpresion;
using namespace printx::testing;

// Counter and position of each field, in order.
std::vector<std::string> campos(const vb::Collection& c) {
    // Writes each field as one text, such as "4@1200,3000" for counter 4 at x 1200 and y 3000, so
    // that one comparison checks the choice of fields, their order and their places.
    std::vector<std::string> r;
    for (const auto& e : c) {
        auto f = e.value.as<clsCampoImpresion>();
        r.push_back(std::to_string(f->lngContador()) + "@" + std::to_string(f->lngPx()) + "," +
                    std::to_string(f->lngPy()));
    }
    return r;
}

// Starts a processor on the fixture document and keeps its two pages: P1, a normal page with
// lists, and P2, its annex page.
class PaginasListas : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to run before the processor starts, because the start loads the definitions from
        // these rows.
        base.ejecutar(kDocumentoPrueba);
        ScopedMessageRecorder rec;
        // The document and the other code are passed in small letters on purpose; the pages must
        // still report "PR".
        ASSERT_TRUE(pi.booIniciar(base.db, "C", "pr", base.carpetaWMF(), "stelpa", 1, 0, 0, "MI_DEFIMP_DOCUMENTOS",
                                  "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS", "MI_MENSAJES_PROIMP"));
        // Any box during loading is a failure, and its text is the quickest way to the cause.
        for (const auto& b : rec.boxes()) ADD_FAILURE() << b.title << ": " << b.text;
        p1 = pi.objPagina("P1");
        p2 = pi.objPagina("P2");
        ASSERT_TRUE(p1 && p2);
    }
    BaseDatosPrueba base;
    ClsProcesadorImpresion pi;
    std::shared_ptr<clsPaginaImpresion> p1, p2;
};

TEST_F(PaginasListas, PagesTakeTheirRows) {
    EXPECT_EQ(p1->strDocumento(), "PR");
    EXPECT_EQ(p1->strDescripcion(), "Página uno");
    EXPECT_EQ(p1->strFichero(), "PR_1_C");
    EXPECT_EQ(p1->strRutaPreimpreso(pi), base.carpetaWMF() + "/PR_1_C");
    EXPECT_EQ(p1->strOrientacion(), "H");
    // The letter in the row becomes a number: H gives 2 here, and V gives 1 on the second page.
    EXPECT_EQ(p1->lngOrientacion(), 2);
    EXPECT_TRUE(p1->booVital());
    EXPECT_EQ(p1->strEspecial(), "ESP");
    EXPECT_EQ(p1->strTag(), "TG");
    EXPECT_EQ(p1->strIdPagFtoComun(), "3");  // empty: the sheet number
    EXPECT_EQ(p1->strMarca("NET"), "S");
    EXPECT_EQ(p1->strMarca("ADM"), "");
    EXPECT_FALSE(p1->booEsAnexo());
    EXPECT_EQ(p1->strPropiedadesGrid(), "P1\tPágina uno\tPR_1_C\tS\tTG");

    EXPECT_EQ(p2->strIdPagFtoComun(), "FC2");
    EXPECT_EQ(p2->strOrientacion(), "V");
    EXPECT_EQ(p2->lngOrientacion(), 1);
    EXPECT_FALSE(p2->booVital());
    EXPECT_TRUE(p2->booEsAnexo());
    // The lookup ignores case and the blanks around the identifier.
    EXPECT_TRUE(pi.booEsPaginaAnexo(" p2 "));
    EXPECT_FALSE(pi.booEsPaginaAnexo("P1"));
    EXPECT_EQ(pi.colPaginasNormales().Count(), 1);
    EXPECT_EQ(pi.colPaginasAnexo().Count(), 1);
}

TEST_F(PaginasListas, TheEmptyCommonPageIdentifierIsWrittenBackIntoTheRow) {
    clsPaginaImpresion p;
    auto documento = pi.colDocumentos().Item("PR").as<printx::clsDocumentoImpresion>();
    vb::Collection filaPagina = vb::Collection::New();
    // Every column has to exist, since a missing one is an error of its own; an empty text stands
    // for "no value".
    for (const char* c : {"ID_PAGINA", "DESCRIPCION", "FICHERO", "TAG", "ANEXO", "ESPECIAL", "VITAL", "ORIENTACION",
                          "MARCAS", "ID_PAG_FTO_COMUN"})
        filaPagina.Add(vb::Variant(std::string()), c);
    filaPagina.Add(vb::Variant("3"), "NUM_HOJA");
    // An entry is replaced by removing it and adding it again under the same key.
    filaPagina.Remove("ID_PAGINA");
    filaPagina.Add(vb::Variant("P9"), "ID_PAGINA");
    ScopedMessageRecorder rec;
    EXPECT_TRUE(p.booAsignarPropiedades(base.db, *documento, filaPagina, "MI_DEFIMP_LISTAS", "MI_DEFIMP_CAMPOS"));
    // Read from the caller's own row: the sheet number 3 was put there in place of the empty
    // identifier, so later readers of this row see the completed value.
    EXPECT_EQ(vb::CStr(filaPagina.Item("ID_PAG_FTO_COMUN")), "3");
    // An empty orientation column is read as V.
    EXPECT_EQ(p.strOrientacion(), "V");
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(PaginasListas, PageFieldsJoinTheBoxTableInLineOrderWithoutListFields) {
    ScopedMessageRecorder rec;
    // Counter 9999 has no box row; the list fields are their lists'.
    EXPECT_EQ(campos(pi.colCamposPagina(" p1 ")),
              (std::vector<std::string>{"30@500,800", "1@1000,1000", "2@3000,1000", "7@300,7000", "33@1000,7000",
                                        "8@300,7300"}));
    EXPECT_EQ(pi.lngNumCampos("P1"), 6);
    EXPECT_TRUE(pi.colCamposPagina("P1").sameAs(pi.colCamposPagina("P1")));  // loaded once
    auto f = pi.colCamposPagina("P1").Item(1).as<clsCampoImpresion>();
    EXPECT_EQ(f->lngPartida_Numero(), 1);
    EXPECT_EQ(f->strPartida_Tipo(), "IMPORTE");
    EXPECT_EQ(f->strPagina(), "P1");
    // The number is the place in the sorted list, not the counter: the second field is the one
    // with counter 1, at (1000, 1000). Place 7 lies beyond the six fields and gives an empty text
    // without a box, although a field with counter 7 exists.
    EXPECT_EQ(p1->strPropiedadesCampos(pi, 2), "\t1000\t1000\t1\tS");
    EXPECT_EQ(p1->strPropiedadesCampos(pi, 7), "");
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(PaginasListas, ListsOfTheNewKindOnTheirPageAndOnTheirAnnexPage) {
    ScopedMessageRecorder rec;
    auto l1 = p1->objListaImpresion(" l1 ");
    ASSERT_TRUE(l1);
    EXPECT_EQ(l1->strID_Documento(), "PR");
    // With orientation C an element steps sideways (250, 0), and with F, as in L3 below, it steps
    // down (0, 300). Only one of the two increments is in use.
    EXPECT_EQ(l1->strOrientacion(), "C");
    EXPECT_EQ(l1->lngIncrementoX(), 250);
    EXPECT_EQ(l1->lngIncrementoY(), 0);
    EXPECT_EQ(l1->lngCapacidad(), 20);
    EXPECT_EQ(l1->strSublista_Tipo(), "DETALLE");
    EXPECT_EQ(l1->strID_PaginaAnexo(), "P2");
    EXPECT_TRUE(l1->booListaConAnexoPersonalizado());
    EXPECT_TRUE(l1->booNuevaVersion());
    EXPECT_FALSE(l1->booExterna());
    EXPECT_EQ(l1->strCampoLibre(), "LIBRE");
    // In columns, top to bottom; counter 9999 has no box row.
    EXPECT_EQ(campos(l1->colCampos()), (std::vector<std::string>{"4@1200,3000", "3@1000,3200", "32@4000,5000"}));

    auto l3 = p1->objListaImpresion("L3");
    ASSERT_TRUE(l3);
    EXPECT_EQ(l3->strOrientacion(), "F");
    EXPECT_EQ(l3->lngIncrementoX(), 0);
    EXPECT_EQ(l3->lngIncrementoY(), 300);
    EXPECT_EQ(l3->lngCapacidad(), 4);
    EXPECT_EQ(l3->strID_PaginaAnexo(), "");  // the "NULL:" marker
    // Here the order is from left to right: counter 6 at x 900 comes before counter 5 at x 2500,
    // although 5 lies higher on the page.
    EXPECT_EQ(campos(l3->colCampos()), (std::vector<std::string>{"6@900,6100", "5@2500,6000"}));

    // On its annex page the list is external: its detail fields, moved to (ADI_PX, ADI_PY).
    EXPECT_EQ(p2->colListas().Count(), 1);
    // The same list seen from the annex page is an object of its own, with its own number of lines
    // and the kind SIMPLE, and without a further annex page.
    auto externa = p2->objListaImpresion("L1");
    ASSERT_TRUE(externa);
    EXPECT_TRUE(externa->booExterna());
    EXPECT_EQ(externa->lngLineas(), 7);
    EXPECT_EQ(externa->strSublista_Tipo(), "SIMPLE");
    EXPECT_EQ(externa->strID_PaginaAnexo(), "");
    // Both fields move by the same distance, 700 to the left and 2400 up: (1200, 3000) becomes
    // (500, 600) and (1000, 3200) becomes (300, 800). The total, counter 32, is left out.
    EXPECT_EQ(campos(externa->colCampos()), (std::vector<std::string>{"4@500,600", "3@300,800"}));
    EXPECT_TRUE(rec.boxes().empty());
}

// An element's fields step by the list's increments and sub-list step; totals only by the latter.
TEST_F(PaginasListas, ListFieldsPrintAtTheirElementsPlace) {
    auto l1 = p1->objListaImpresion("L1");
    ASSERT_TRUE(l1);
    auto doc = enModoFichero(pi);
    vb::Collection elemento = vb::Collection::New();
    // The key is "K_" and the field's counter; the detail field takes its value from here, as the
    // call passes an empty one.
    elemento.Add(vb::Variant("tres"), "K_3");
    ScopedMessageRecorder rec;
    auto detalle = l1->colCampos().Item(2).as<clsCampoImpresion>();  // counter 3 at (1000, 3200)
    auto total = l1->colCampos().Item(3).as<clsCampoImpresion>();    // counter 32 at (4000, 5000)
    detalle->ImprimirCampoListaImpresion(pi, *l1, 1, 2, {}, 5, true, elemento);
    // A total gets its text directly and needs no element, so the collection passed is empty.
    total->ImprimirCampoListaImpresion(pi, *l1, 1, 2, "12,00", 5, false, vb::Collection());
    EXPECT_TRUE(rec.boxes().empty());
    ASSERT_EQ(doc->valores.size(), 2u);
    EXPECT_EQ(doc->valores[0].lngX, 1000 + 250);
    EXPECT_EQ(doc->valores[0].lngY, 3200 + 900);
    // The text is filled with blanks on the right, while the amount of the total is filled on the
    // left, so amounts line up at their right edge.
    EXPECT_EQ(doc->valores[0].strValor, "tres      ");
    EXPECT_EQ(doc->valores[0].lngPartida_Secuencia, 2);
    EXPECT_EQ(doc->valores[0].lngNumBarra, 5);
    EXPECT_EQ(doc->valores[0].strListaID, "L1");
    EXPECT_EQ(doc->valores[1].lngX, 4000);
    EXPECT_EQ(doc->valores[1].lngY, 5000 + 900);
    EXPECT_EQ(doc->valores[1].strValor, "           12,00");
    EXPECT_EQ(doc->valores[1].strListaTipo, "TOTAL");
}

TEST_F(PaginasListas, AListOfTheOldKindTakesTheTableFieldsOnItsGuideLine) {
    ScopedMessageRecorder rec;
    auto l5 = p1->objListaImpresion("L5");
    ASSERT_TRUE(l5);
    EXPECT_FALSE(l5->booNuevaVersion());
    // The list has no fields under its own name and takes the page's table fields at y 7000.
    // Counter 8, at y 7300, is on another line and stays out.
    EXPECT_EQ(campos(l5->colCampos()), (std::vector<std::string>{"7@300,7000", "33@1000,7000"}));
    EXPECT_EQ(l5->colCampos().Item(2).as<clsCampoImpresion>()->lngPartida_Numero(), 3);
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(PaginasListas, ListFailuresAreReported) {
    struct Caso {
        const char* script;
        const char* mensaje;
    };
    // Each script spoils one thing. The first moves the counters of L3 to values without a box
    // row, such as 5 to 9005, which leaves the list empty. The second makes field 1 another table
    // field with counter 33. The third takes the table flag off counter 33 and expects the same
    // text as the second.
    const Caso casos[] = {
        {"UPDATE MI_DEFIMP_CAMPOS SET CONTADORPARTIDA = 9000 + CONTADORPARTIDA WHERE LST_ID = 'L3';",
         "La tabla 'L3' de la página 'P1' no tiene campos asociados."},
        {"UPDATE MI_DEFIMP_CAMPOS SET CONTADORPARTIDA = 33, TABLA = 'S' WHERE CONTADORPARTIDA = 1 AND ID_DOCUMENTO = "
         "'PR';",
         "La tabla 'L5' de la página 'P1': Hay varios campos tipo tabla con el mismo contador: 33"},
        {"UPDATE MI_DEFIMP_CAMPOS SET TABLA = 'N' WHERE CONTADORPARTIDA = 33 AND ID_DOCUMENTO = 'PR';",
         "La tabla 'L5' de la página 'P1': Hay varios campos tipo tabla con el mismo contador: 33"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        // A new database for each case, as the scripts change the rows and would otherwise add up.
        BaseDatosPrueba otra;
        otra.ejecutar(kDocumentoPrueba);
        otra.ejecutar(c.script);
        ClsProcesadorImpresion p;
        ScopedMessageRecorder rec;
        EXPECT_FALSE(p.booIniciar(otra.db, "C", "PR", otra.carpetaWMF(), "STELPA", 1, 0, 0, "MI_DEFIMP_DOCUMENTOS",
                                  "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS", "MI_MENSAJES_PROIMP"));
        // The list names the exact cause first, and the start then adds the general error with the
        // database path.
        ASSERT_EQ(rec.boxes().size(), 2u);
        EXPECT_EQ(rec.boxes()[0].text, c.mensaje);
        // The slash binds tighter than the plus signs, so the path is joined before the text
        // around it.
        EXPECT_EQ(rec.boxes()[1].text,
                  "Error en la carga de la definición de los impresos de '" + otra.dir / "ZEPRAR11.MDB" + "'.");
    }
}

TEST_F(PaginasListas, SubListKindsAndMissingLists) {
    // The pages held by the fixture were loaded before this change, so the effect is looked for in
    // a second processor.
    base.ejecutar("UPDATE MI_DEFIMP_LISTAS SET SUBL_TIPO = '' WHERE ID_LISTA = 'L3';");
    ClsProcesadorImpresion p;
    ScopedMessageRecorder rec;
    // An unknown sub-list kind is reported but does not stop the start, unlike the failures above;
    // the kind stays empty.
    EXPECT_TRUE(p.booIniciar(base.db, "C", "PR", base.carpetaWMF(), "STELPA", 1, 0, 0, "MI_DEFIMP_DOCUMENTOS",
                             "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS", "MI_MENSAJES_PROIMP"));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "Error al cargar el subtipo de lista: ''.");
    EXPECT_EQ(p.objPagina("P1")->objListaImpresion("L3")->strSublista_Tipo(), "");

    EXPECT_EQ(p1->objListaImpresion("NINGUNA"), nullptr);
    // Asking for a missing list returns null and adds two boxes to the one from the start.
    ASSERT_EQ(rec.boxes().size(), 3u);
    EXPECT_EQ(rec.boxes()[1].title, "objListaImpresion");
    EXPECT_EQ(rec.boxes()[2].text, "No se encuentra la lista de impresión 'NINGUNA' en la página 'P1'.");

    // A list that was never loaded answers with Nothing and a box, not with an empty collection;
    // its name and page are still empty in the text.
    clsListaImpresion nueva;
    EXPECT_TRUE(nueva.colCampos().isNothing());
    ASSERT_EQ(rec.boxes().size(), 4u);
    EXPECT_EQ(rec.boxes()[3].text, "No se ha cargado la colección de campos de la lista '' de la página ''.");
}

}  // namespace
