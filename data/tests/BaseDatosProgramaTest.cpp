// The built program database passes the loaders that read it, and its object definitions agree
// with what the programs expect of them.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "objects/clsgestorObjetos.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/StandardReader.h"
#include "runtime/Regional.h"
#include "runtime/Strings.h"

namespace {

using objects::clsgestorObjetos;
using platform::ScopedMessageRecorder;

// Checks the built databases by reading them through the same object manager class the programs
// use. The fixture opens the program database and loads two managers from it, one from table
// OBJETOS and one from MI_OBJETOS. Its tests walk from object names to property names and compare
// the managers' answers with tables of expected values written here. A message recorder stays in
// scope around many of the queries, so that a box raised by a manager can be turned into a test
// failure. The last two tests work without the fixture and open the files they need themselves.
const std::string kBaseDatos = std::string(ZEPRA_APP_DIR) + "/ZEPRAR11.MDB";

class BaseDatosProgramaTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture. A failed ASSERT here makes the framework skip the test
    // body, so the tests can take both managers as loaded.
    void SetUp() override {
        db = platform::Database::open(kBaseDatos, false, true);
        // This recorder lives only until SetUp ends; a test that wants to see boxes has to declare
        // its own.
        ScopedMessageRecorder rec;
        ASSERT_TRUE(principal.booCargarGestorObjetos(db, "OBJETOS"));
        ASSERT_TRUE(impresion.booCargarGestorObjetos(db, "MI_OBJETOS"));
        // The text after << is evaluated only when the assertion fails, so front() is not called
        // on an empty list.
        ASSERT_TRUE(rec.boxes().empty()) << rec.boxes().front().title << ": " << rec.boxes().front().text;
    }
    // Manager indexes start at 1 and include the count. The names come in the manager's own order,
    // which matters to the test that compares whole lists.
    static std::vector<std::string> objetos(clsgestorObjetos& g) {
        std::vector<std::string> r;
        for (int32_t i = 1; i <= g.lngNumObjetos(); ++i) r.push_back(g.strNombreObjeto(i));
        return r;
    }
    // Takes the values of the filled collection, not its keys, as property names. A new collection
    // is used on every call, so names of one object cannot mix with those of another.
    static std::vector<std::string> propiedades(clsgestorObjetos& g, const std::string& objeto) {
        vb::Collection lista = vb::Collection::New();
        g.ObtenerListaPropiedades(objeto, lista);
        std::vector<std::string> r;
        for (const auto& e : lista) r.push_back(vb::CStr(e.value));
        return r;
    }

    // Declared first, so the default regional settings are in force before SetUp runs and are
    // released after the managers and the database.
    vb::ScopedRegional regional{vb::RegionalSettings{}};
    // Declared before the managers loaded from it, so it is destroyed after them.
    platform::DatabaseRef db;
    clsgestorObjetos principal, impresion;
};

// The comparison is exact, order included: adding, removing or reordering an object in either
// table means changing these lists. LST02_ITEM belongs only to the first manager and XMLIMP only
// to the second.
TEST_F(BaseDatosProgramaTest, HoldsTheObjectsOfEachProgram) {
    EXPECT_EQ(objetos(principal), (std::vector<std::string>{"DEC130", "DECLARANTE", "LST02_ITEM", "OTROS"}));
    EXPECT_EQ(objetos(impresion), (std::vector<std::string>{"DEC130", "DECLARANTE", "OTROS", "XMLIMP"}));
}

// Every column that a query reads as a number is one, every type is known, and every object
// makes its default instance without a box; descriptions exist in both languages.
TEST_F(BaseDatosProgramaTest, EveryPropertyAnswersEveryQuery) {
    const std::set<std::string> tiposDato = {"IMPORTE", "ENTERO",   "ENTERO_EDIT", "REAL",   "PORCENTAJE", "FECHA",
                                             "TEXTO",   "EPIGRAFE", "MARCA",       "LOGICO", "CODIGO"};
    for (clsgestorObjetos* g : {&principal, &impresion}) {
        for (const auto& o : objetos(*g)) {
            // One recorder per object, so that the failures reported at the end of the loop can
            // name the object whose queries raised the box.
            ScopedMessageRecorder rec;
            vb::Collection instancia = vb::Collection::New();
            EXPECT_TRUE(g->booCrearObjeto(o, instancia));
            for (const auto& p : propiedades(*g, o)) {
                // The results of these seven numeric queries are dropped on purpose: they are
                // called for the box they may raise, which the recorder keeps for the check after
                // the loop.
                g->lngNumero(o, p);
                g->lngContador(o, p);
                g->lngContadorAlternativo(o, p);
                g->lngLongitudExterna(o, p);
                g->lngLongitudSalida(o, p);
                g->lngPartida(o, p);
                g->intDecimales(o, p);
                EXPECT_TRUE(tiposDato.count(g->strTipoDato(o, p))) << o << "." << p;
                EXPECT_FALSE(g->strDescripcion(o, p, "C").empty()) << o << "." << p;
                EXPECT_FALSE(g->strDescripcion(o, p, "E").empty()) << o << "." << p;
                EXPECT_TRUE(instancia.Exists(p)) << o << "." << p;
            }
            // Adds a separate failure for each box, so one run shows all the messages and not just
            // the first.
            for (const auto& b : rec.boxes()) ADD_FAILURE() << o << ": " << b.title << ": " << b.text;
        }
    }
}

// The objects merged into one print or file collection never share a counter.
TEST_F(BaseDatosProgramaTest, CountersAreUniqueAcrossMergedObjects) {
    for (clsgestorObjetos* g : {&principal, &impresion}) {
        // Starts empty for each manager: a counter may appear in both managers, and the comparison
        // of the print module with the main program even requires it, but not twice within one.
        std::map<int32_t, std::string> usados;
        // Both collections are shared by all the objects of a manager, since a clash would only
        // show once their entries are merged.
        vb::Collection fic = vb::Collection::New(), imp = vb::Collection::New();
        ScopedMessageRecorder rec;
        for (const auto& o : objetos(*g)) {
            for (const auto& p : propiedades(*g, o)) {
                int32_t c = g->lngContador(o, p);
                // Zero means the property has no counter, so many properties may have it.
                if (c == 0) continue;
                // emplace does not replace an existing entry. If counter 12 is already held by A.X
                // when B.Y asks for it, nuevo is false and it->second is still "A.X", so the
                // message names both.
                auto [it, nuevo] = usados.emplace(c, o + "." + p);
                EXPECT_TRUE(nuevo) << "counter " << c << ": " << it->second << " and " << o << "." << p;
            }
            vb::Collection instancia = vb::Collection::New();
            g->booCrearObjeto(o, instancia);
            EXPECT_TRUE(g->booObtenerMAC_FIC(instancia, o, fic, vb::Variant(false))) << o;
            EXPECT_TRUE(g->booObtenerMAC_IMP(instancia, o, imp, false, "C")) << o;
        }
        // The merged file collection must have one entry per distinct non-zero counter; an entry
        // lost or added in the merge changes the count.
        EXPECT_EQ(fic.Count(), static_cast<long>(usados.size()));
        EXPECT_TRUE(rec.boxes().empty());
    }
}

// Boxes 1 to 20 and 28 to 30 of the form, by group: base, amount, deducted and result.
TEST_F(BaseDatosProgramaTest, EveryBoxOfTheFormIsFound) {
    std::map<int32_t, std::string> cajas;
    // A zero for deducido or resultado means the group has no such box. For example, grupo(2, 9,
    // 10, 11, 12) maps 9 to GP2_RENDIMIENTO, 10 to GP2_IMPORTE_PF, 11 to GP2_RETENCION and 12 to
    // GP2_CUOTA.
    auto grupo = [&](int g, int base, int importe, int deducido, int resultado) {
        std::string gp = "GP" + std::to_string(g) + "_";
        cajas[base] = gp + "RENDIMIENTO";
        cajas[importe] = gp + "IMPORTE_PF";
        if (deducido) cajas[deducido] = gp + "RETENCION";
        if (resultado) cajas[resultado] = gp + "CUOTA";
    };
    grupo(1, 1, 2, 3, 4);
    grupo(5, 5, 6, 7, 8);
    grupo(2, 9, 10, 11, 12);
    grupo(4, 13, 14, 29, 30);
    grupo(7, 15, 16, 17, 18);
    grupo(8, 19, 20, 0, 0);
    cajas[28] = "GP10_TOTAL";
    // Five groups of four boxes, one of two and the total make 23. A box number written twice
    // above would overwrite its entry and give fewer.
    ASSERT_EQ(cajas.size(), 23u);
    for (clsgestorObjetos* g : {&principal, &impresion}) {
        for (const auto& [caja, propiedad] : cajas) {
            std::string objeto, encontrada;
            // ASSERT rather than EXPECT, because the next checks use the two names this call fills
            // in.
            ASSERT_TRUE(g->booObtenerObjetoyPropiedadPorPartida(caja, objeto, encontrada)) << caja;
            EXPECT_EQ(objeto + "." + encontrada, "DEC130." + propiedad) << caja;
            EXPECT_EQ(g->strTipoDato(objeto, encontrada), "IMPORTE") << caja;
            EXPECT_EQ(g->strTipoExterno(objeto, encontrada), "P00IM") << caja;
        }
        // The gap between 20 and 28 and the first numbers after 30 must not resolve to a property.
        for (int32_t caja : {21, 22, 23, 24, 25, 26, 27, 31, 32}) EXPECT_FALSE(g->booExisteNumeroPartida(caja)) << caja;
    }
}

// What the return's calculation, window and checks rely on: memory types, computed boxes
// protected, percentages marked and defaulted to the lowest rate the checks accept.
TEST_F(BaseDatosProgramaTest, ReturnPropertiesHaveTheTypesAndMarksTheCodeReliesOn) {
    std::map<std::string, std::string> tipos = {{"EJERCICIO", "LNG"},   {"PERIODO", "STR"},      {"CONTADOR", "LNG"},
                                                {"GP1_ANIO", "LNG"},    {"GP3_ANIO", "LNG"},     {"GP10_TOTAL", "CUR"},
                                                {"DEUDA", "STR"},       {"APLAZAMIENTO", "STR"}, {"IDIOMA", "STR"},
                                                {"DES_PERIODO", "STR"}, {"ENTIDAD", "STR"},      {"SUCURSAL", "STR"},
                                                {"DC", "STR"},          {"CUENTA", "STR"}};
    // Lowest percentage by group number, kept as decimal text so that 0.25 reaches Currency
    // without passing through a binary fraction.
    const std::map<int, std::string> minimo = {{1, "5"}, {2, "20"}, {4, "5"}, {5, "2"}, {7, "0.5"}, {8, "0.25"}};
    std::set<std::string> protegidas = {"GP10_TOTAL", "GP1_ANIO"};
    for (const auto& [g, m] : minimo) {
        std::string gp = "GP" + std::to_string(g) + "_";
        for (const char* p : {"RENDIMIENTO", "PORCENTAJE", "IMPORTE_PF"}) tipos[gp + p] = "CUR";
        protegidas.insert(gp + "IMPORTE_PF");
        // Group 8 has neither RETENCION nor CUOTA, in line with the two zeros it gets in the test
        // of the form's boxes.
        if (g != 8) {
            tipos[gp + "RETENCION"] = tipos[gp + "CUOTA"] = "CUR";
            protegidas.insert(gp + "CUOTA");
        }
    }
    for (clsgestorObjetos* g : {&principal, &impresion}) {
        ScopedMessageRecorder rec;
        for (const auto& [p, t] : tipos) EXPECT_EQ(g->strTipoMemoria("DEC130", p), t) << p;
        // Works in both directions: a listed property must carry the mark and any other must not.
        // InStr gives a position from 1, or 0 when the text is absent.
        for (const auto& p : propiedades(*g, "DEC130"))
            EXPECT_EQ(vb::InStr(g->strTag("DEC130", p), "PROTEGIDO") > 0, protegidas.count(p) > 0) << p;
        for (const auto& [grupo, m] : minimo) {
            std::string p = "GP" + std::to_string(grupo) + "_PORCENTAJE";
            EXPECT_EQ(g->strTag("DEC130", p), "%") << p;
            EXPECT_EQ(g->varValorDefecto("DEC130", p), vb::Variant(vb::Currency::fromDecimalText(m))) << p;
        }
        EXPECT_EQ(g->varValorDefecto("DEC130", "DEUDA"), vb::Variant("N"));
        EXPECT_TRUE(rec.boxes().empty());
    }
    for (const char* p : {"MODELO", "LOCALIDAD", "DIA", "MES", "ANYO", "REFERENCIA", "PIE_PAG"})
        EXPECT_EQ(principal.strTipoMemoria("OTROS", p), "STR") << p;
    for (const char* p : {"MODELO", "DIA", "MES", "ANYO", "LOCALIDAD", "SELLO", "IMP_FECHA"})
        EXPECT_EQ(impresion.strTipoMemoria("DEC130", p), "STR") << p;
}

// The print module reads the taxpayer and the return as the main program defines them.
TEST_F(BaseDatosProgramaTest, PrintModuleAgreesWithTheMainProgram) {
    // Walks the main program's properties, so the print module may define more of its own without
    // failing here.
    for (const char* o : {"DECLARANTE", "DEC130"}) {
        for (const auto& p : propiedades(principal, o)) {
            EXPECT_EQ(impresion.strTipoMemoria(o, p), principal.strTipoMemoria(o, p)) << o << "." << p;
            EXPECT_EQ(impresion.lngContador(o, p), principal.lngContador(o, p)) << o << "." << p;
            EXPECT_EQ(impresion.lngPartida(o, p), principal.lngPartida(o, p)) << o << "." << p;
        }
    }
}

TEST_F(BaseDatosProgramaTest, XmlPlaceholdersFillTheInternetSheet) {
    vb::Collection x = vb::Collection::New();
    ScopedMessageRecorder rec;
    ASSERT_TRUE(impresion.booCrearObjeto("XMLIMP", x));
    // The object must be created first, as this call works on the collection x. Number 7 appears
    // in the placeholders padded to four digits, and XML_SELLO gives ($0007$SELLO$), without its
    // XML_ prefix.
    ASSERT_TRUE(impresion.booAsignarVariablesXML("XMLIMP", 7, x));
    EXPECT_TRUE(rec.boxes().empty());
    EXPECT_EQ(x.Item("XML_SELLO"), vb::Variant("($0007$SELLO$)"));
    EXPECT_EQ(x.Item("XML_NIF"), vb::Variant("($0007$NIF$)"));
}

}  // namespace

namespace {

// Every database the build writes (program, working template and database, network, attached
// documents), as the standard sqlite3 tool reads it.
TEST(BasesDatosConstruidas, AreSoundForAnyReader) {
    for (const char* f :
         {"ZEPRAR11.MDB", "ZEPRAW11VB.mdb", "ZEPRAW11.MDB", "VAVUZI11.DID", "_DA/DAR11.MDB", "_DA/DAW11.MDB"})
        EXPECT_TRUE(platform::testing::soundForAnyReader(std::string(ZEPRA_APP_DIR) + "/" + f));
}

// The working template holds a column for every stored property of the taxpayer and the return.
TEST(PlantillaTrabajo, HasAColumnForEachStoredProperty) {
    auto db = platform::Database::open(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", false, true);
    auto personas = db->tableDef("PERSONAS"), declarantes = db->tableDef("DECLARANTES"),
         declaraciones = db->tableDef("[DECLARACION 130]");
    // Stops the test if a table is missing, because the three pointers are dereferenced below.
    ASSERT_TRUE(personas && declarantes && declaraciones);
    auto base = platform::Database::open(kBaseDatos, false, true);
    clsgestorObjetos g;
    ScopedMessageRecorder rec;
    ASSERT_TRUE(g.booCargarGestorObjetos(base, "OBJETOS"));
    vb::Collection lista = vb::Collection::New();
    g.ObtenerListaPropiedades("DECLARANTE", lista);
    for (const auto& e : lista) {
        std::string p = vb::CStr(e.value);
        // The taxpayer is spread over two tables, so a column in either one is enough; the return
        // has to fit in a single table.
        EXPECT_TRUE(personas->hasField(p) || declarantes->hasField(p)) << p;
    }
    g.ObtenerListaPropiedades("DEC130", lista);
    for (const auto& e : lista) EXPECT_TRUE(declaraciones->hasField(vb::CStr(e.value))) << vb::CStr(e.value);
    // Asked for by name, so the column is required whether or not DEC130 lists it as a property.
    EXPECT_TRUE(declaraciones->hasField("NIF"));
}

}  // namespace
