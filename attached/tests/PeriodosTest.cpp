// The periods manager on the built databases (models, exercises and periods in both languages,
// concepts and the organ) and its three lists on list doubles.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/App.h"

#include "attached/clsGestorPeriodos.h"
#include "attached/clsRequerimiento.h"
#include "attached/tests/EntornoDA.h"
#include "platform/Clock.h"

namespace {

using attached::testing::EntornoDA;

class Lista : public attached::ListaCombo {
public:
    int32_t ListCount() const override { return static_cast<int32_t>(items.size()); }
    // The selection goes back to -1 with the rows, so an index left by an earlier fill can't pass
    // for a new choice.
    void Clear() override {
        items.clear();
        indice = -1;
    }
    // A new row goes last with item data 0 and leaves the selection alone; the caller sets its
    // number afterwards through ItemData.
    void AddItem(const std::string& t) override { items.push_back({t, 0}); }
    // at() throws on a position outside the rows, -1 included, so a wrong index ends the test
    // instead of reading stray memory.
    std::string List(int32_t p) const override { return items.at(p).first; }
    int32_t ItemData(int32_t p) const override { return items.at(p).second; }
    void ItemData(int32_t p, int32_t d) override { items.at(p).second = d; }
    int32_t ListIndex() const override { return indice; }
    // Stored without a range check: a position past the last row shows up in the expectation, not
    // here.
    void ListIndex(int32_t p) override { indice = p; }
    std::vector<std::string> textos() const {
        std::vector<std::string> r;
        for (const auto& i : items) r.push_back(i.first);
        return r;
    }
    std::vector<std::pair<std::string, int32_t>> items;
    int32_t indice = -1;
};

// The three lists in the order the manager addresses them: 0 concepts, 1 exercises, 2 periods.
// Another index throws.
class Ventana : public attached::VentanaCombos {
public:
    attached::ListaCombo& cbo(int i) override { return listas.at(i); }
    std::vector<Lista> listas = std::vector<Lista>(3);
};

// The environment e is declared before doc, so the document is destroyed first, while the
// environment still exists.
class PeriodosTest : public ::testing::Test {
protected:
    // Both database paths are set before Inicializar, which receives the document. A failed ASSERT
    // leaves just this helper; the test body goes on.
    void iniciar(const std::string& idioma) {
        doc.strBDProgramaAyuda(e.programa);
        doc.strBDEscrituraPA(e.trabajo);
        ASSERT_TRUE(attached::PRINCIPAL::Inicializar(false, "REQ", idioma, doc));
        ASSERT_TRUE(e.cajas().empty()) << ::testing::PrintToString(e.cajas());
    }
    attached::clsGestorPeriodos& periodos() { return *doc.objPeriodo(); }
    // The key is the model followed directly by the year, "130" and "2011" giving "1302011". Each
    // row joins ORDEN and VALOR, so order 1 reads "1 Primer trimestre".
    std::vector<std::string> textosPeriodos(const std::string& clave) {
        std::vector<std::string> r;
        for (const auto& p : periodos().colPeriodos().Sub(clave))
            r.push_back(vb::CStr(vb::Collection::from(p.value).Item("ORDEN")) + " " +
                        vb::CStr(vb::Collection::from(p.value).Item("VALOR")));
        return r;
    }

    EntornoDA e;
    attached::clsRequerimiento doc;
};

// In 2010 model 130 has the four quarters; in 2011 the twelve months follow them as orders 5 to
// 16, hence 16 rows with Enero at position 4 and Diciembre at 15.
TEST_F(PeriodosTest, Model130Of2011HasTheQuartersAndTheMonthsInEitherLanguage) {
    iniciar("C");
    const std::vector<std::string> trimestres = {"1 Primer trimestre", "2 Segundo trimestre", "3 Tercer trimestre",
                                                 "4 Cuarto trimestre"};
    auto p2011 = textosPeriodos("1302011");
    // An ASSERT, because the fixed positions read below would lie outside a shorter vector.
    ASSERT_EQ(p2011.size(), 16u);
    EXPECT_EQ(std::vector<std::string>(p2011.begin(), p2011.begin() + 4), trimestres);
    EXPECT_EQ(p2011[4], "5 Enero");
    EXPECT_EQ(p2011[15], "16 Diciembre");
    EXPECT_EQ(textosPeriodos("1302010"), trimestres);
    EXPECT_EQ(textosPeriodos("2002011"), std::vector<std::string>{"17 Anual"});
    // Collections count from 1, so item 2 is the model's second exercise.
    EXPECT_EQ(vb::CStr(periodos().colEjercicios().Sub("130").Item(2)), "2011");
    attached::PRINCIPAL::Finalizar();

    attached::clsRequerimiento eus;
    // A new manager takes the place of the one loaded in Spanish before the second start, so the
    // Basque texts can't come from the earlier load.
    doc.objPeriodo(std::make_shared<attached::clsGestorPeriodos>());
    iniciar("E");
    auto e2011 = textosPeriodos("1302011");
    ASSERT_EQ(e2011.size(), 16u);
    EXPECT_EQ(e2011[0], "1 Lehen hiruhilekoa");
    EXPECT_EQ(e2011[4], "5 Urtarrila");
    EXPECT_EQ(attached::PRINCIPAL::strDescripcionPeriodo("3", "E"), "Hirugarren hiruhilekoa");
    // The period may carry a letter, "3T" giving the same quarter as "3". The language comes from
    // the argument: Spanish is answered although the document was started in "E".
    EXPECT_EQ(attached::PRINCIPAL::strDescripcionPeriodo("3T", "C"), "Tercer trimestre");
    EXPECT_EQ(attached::PRINCIPAL::strDescripcionPeriodo("", "C"), "");
}

TEST_F(PeriodosTest, ConceptsTranslateAndTheOrganLoads) {
    iniciar("C");
    auto& p = periodos();
    EXPECT_EQ(p.strDescripcionConcepto("IRPF - Pago fraccionado", "E"), "PFEZ - Zatikako ordainketa");
    EXPECT_EQ(p.strDescripcionConcepto("PFEZ - Zatikako ordainketa", "C"), "IRPF - Pago fraccionado");
    // A text that finds no match gives an empty string without a message; the count of one box
    // below covers this call too.
    EXPECT_EQ(p.strDescripcionConcepto("irpf - pago fraccionado", "C"), "");
    EXPECT_EQ(p.strDescripcionOrgano("E"), "Foru Ogasuneko Zuzeneko Zergen Zerbitzua");
    EXPECT_EQ(p.strDescripcionOrgano("C"), "Servicio de Tributos Directos de la Hacienda Foral");
    EXPECT_EQ(p.strObtenerModeloporIndice(1), "130");
    // An index with no model gives an empty string and also a message box, the single one this
    // test expects.
    EXPECT_EQ(p.strObtenerModeloporIndice(5), "");
    ASSERT_EQ(e.cajas().size(), 1u);
    EXPECT_EQ(e.rec.boxes()[0].title, "strObtenerModeloporIndice");
}

TEST_F(PeriodosTest, OrganNamesStayEmptyUnlessOneRowIsStored) {
    // Inserted before the start, so that the second row is there whenever the table is read. INDEX
    // is a reserved word of SQL, hence the brackets.
    e.sql(e.programa, "INSERT INTO DA_ORGANO ([INDEX], ORG_CAS, ORG_EUS) VALUES (2, 'Otro', 'Beste');");
    iniciar("C");
    EXPECT_EQ(periodos().strDescripcionOrgano("C"), "");
}

TEST_F(PeriodosTest, TheHeaderListsFillAndSelect) {
    iniciar("C");
    // A fixed date makes 2011 the current year, on which the exercise list falls back.
    platform::setClock([] { return vb::Date::fromParts(2011, 6, 1); });
    Ventana v;
    auto& p = periodos();
    p.CargarListaConceptos(v, "130", "C");
    // Byte order would put IRPF first, since 'R' sorts before 'm'; the expected order agrees with
    // a comparison that ignores case. Model 130's concept is therefore at position 1.
    EXPECT_EQ(v.listas[0].textos(), (std::vector<std::string>{"Impuesto sobre Sociedades", "IRPF - Pago fraccionado"}));
    EXPECT_EQ(v.listas[0].indice, 1);

    struct Caso {
        std::string ejercicio;
        int32_t elegido;
    };
    // 2010 and 2011 are offered and chosen at positions 0 and 1. 2009 is not offered, so the
    // current year, 2011, is chosen, again position 1.
    for (const Caso& c : std::vector<Caso>{{"2010", 0}, {"2011", 1}, {"2009", 1}}) {
        p.CargarListaEjercicios(v, c.ejercicio, "130");
        EXPECT_EQ(v.listas[1].indice, c.elegido) << c.ejercicio;
    }
    // Neither the exercise nor the current year: the latest exercise.
    platform::setClock([] { return vb::Date::fromParts(2015, 6, 1); });
    p.CargarListaEjercicios(v, "2009", "130");
    EXPECT_EQ(v.listas[1].indice, v.listas[1].ListCount() - 1);
    EXPECT_EQ(v.listas[1].List(v.listas[1].indice), platform::suite::kYearText);
    // An empty function removes the fixed date, which would otherwise stay set for the tests that
    // follow in this process.
    platform::setClock({});

    p.CargarListaPeriodos(v, "3", "130", "2010");
    EXPECT_EQ(v.listas[2].ListCount(), 4);
    // Period 3 is found at position 2, and the row's item data holds the period number, not the
    // position.
    EXPECT_EQ(v.listas[2].indice, 2);
    EXPECT_EQ(v.listas[2].ItemData(2), 3);
    // A period the list lacks, like the empty one below, selects the first row.
    p.CargarListaPeriodos(v, "99", "130", "2010");
    EXPECT_EQ(v.listas[2].indice, 0);
    p.CargarListaPeriodos(v, "", "200", "2011");
    EXPECT_EQ(v.listas[2].textos(), std::vector<std::string>{"Anual"});
    EXPECT_EQ(v.listas[2].indice, 0);

    // Stored values are selected, a value at the first position too.
    p.CargarListaPeriodos(v, "", "130", "2011");
    p.CargarListaEjercicios(v, "2011", "130");
    // Positions other than the expected ones, so that the zeros below prove a selection was made.
    v.listas[0].indice = 1;
    v.listas[1].indice = 1;
    v.listas[2].indice = 5;
    p.MostrarValoresCombo(v, "200", "2010", "1", false);
    EXPECT_EQ(v.listas[0].indice, 0);
    EXPECT_EQ(v.listas[1].indice, 0);
    EXPECT_EQ(v.listas[2].indice, 0);
    // With the last argument true just the concept moves. 2011 would be position 1 and period 16
    // position 15, yet both lists keep the 0 of the call before.
    p.MostrarValoresCombo(v, "130", "2011", "16", true);
    EXPECT_EQ(v.listas[0].indice, 1);
    EXPECT_EQ(v.listas[1].indice, 0);
    EXPECT_EQ(v.listas[2].indice, 0);
    EXPECT_TRUE(e.cajas().empty()) << ::testing::PrintToString(e.cajas());
}

// Compared as whole sets, so a table too many fails as surely as a missing one, in either
// database.
TEST(PlantillaTrabajo, HoldsExactlyTheTablesTheConverterRegisters) {
    const std::set<std::string> registradas = {
        "T_VERSION",          "T_DESTINOS",       "PERSONAS",      "DECLARANTES",      "DECLARACION 130",
        "DA_PERSONAS",        "DA_RECTIFICACION", "DA_RECURSO",    "DA_REQUERIMIENTO", "DA_LISTA_PERIODOS",
        "MARCAS_IMPORTACION", "EJERCICIO",        "LISTA PERIODOS"};
    for (const char* bd : {"/ZEPRAW11VB.mdb", "/_DA/DAW11.MDB"}) {
        std::set<std::string> tablas;
        // Searching backwards from position 0 can match at the start alone, so this leaves out the
        // names that begin with ZSYS_.
        for (const auto& t : platform::Database::open(std::string(ZEPRA_APP_DIR) + bd, false, true)->tableNames())
            if (t.rfind("ZSYS_", 0) != 0) tablas.insert(t);
        EXPECT_EQ(tablas, registradas) << bd;
    }
}

}  // namespace
