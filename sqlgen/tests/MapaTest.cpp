// Loading the connection map, the design list and the column lookup.
#include "sqlgen/tests/Mapa.h"

namespace sqlgen::test {
namespace {

using platform::ScopedMessageRecorder;

class MapaTest : public Mapa {};

const std::vector<FilaMapa> kTaxpayer = {
    {" datos_declarante ", "personas", "NIF", "S", "DECLARANTE", "NIF", "TXT"},
    {" datos_declarante ", "personas", "NOMBRE", "", "DECLARANTE", "NOMBRE", "txt"},
    {" datos_declarante ", "DECLARANTES", "NIF", "s", "DECLARANTE", "NIF", "TXT"},
    {" datos_declarante ", "DECLARANTES", "CUENTA", "N", "DECLARANTE", "CUENTA", "TXT"},
    {"DATOS_BANCARIOS", " declaracion 130 ", "NIF", "S", "DECLARANTE", "NIF", "TXT"},
    {"DATOS_BANCARIOS", " declaracion 130 ", "CUENTA", "N", "DEC130", "CUENTA", "TXT"},
    {"EXTERNA", "T_PERSONAS", "NIF", "S", "DECLARANTE", "NIF", "TXT"},
};

// Names load in capitals without blanks, tables and columns in the engine's order (DECLARANTES
// before PERSONAS; the connection written with a leading blank sorts first), and the
// design list names every table that is not external, once per connection, bracketed.
TEST_F(MapaTest, LoadsNamesInCapitalsAndListsTheDesign) {
    ScopedMessageRecorder rec;
    ASSERT_TRUE(cargar(kTaxpayer));
    gestor.colTablasExternas().Add(vb::Variant("t_personas"));

    vb::Collection lista = vb::Collection::New();
    lista.Add(vb::Variant("antes"));
    gestor.DiseñoBaseDatos(lista);
    ASSERT_EQ(lista.Count(), 3);
    std::vector<std::pair<std::string, std::vector<std::string>>> diseño;
    for (const auto& e : lista) {
        vb::Collection item = vb::Collection::from(e.value);
        diseño.emplace_back(vb::CStr(item.Item("TABLA")), textos(item.Sub("CAMPOS")));
    }
    EXPECT_EQ(diseño, (std::vector<std::pair<std::string, std::vector<std::string>>>{
                          {"[DECLARANTES]", {"[CUENTA]", "[NIF]"}},
                          {"[PERSONAS]", {"[NIF]", "[NOMBRE]"}},
                          {"[DECLARACION 130]", {"[CUENTA]", "[NIF]"}}}));
    EXPECT_TRUE(rec.boxes().empty());

    // The lookup takes the first table only and compares object and property exactly.
    EXPECT_EQ(gestor.strNombreCampoBas("DATOS_DECLARANTE", "DECLARANTE", "CUENTA"), "CUENTA");
    EXPECT_EQ(gestor.strNombreCampoBas("datos_declarante", "DECLARANTE", "NIF"), "NIF");
    EXPECT_EQ(gestor.strNombreCampoBas("DATOS_DECLARANTE", "declarante", "CUENTA"), "");
    EXPECT_EQ(gestor.strNombreCampoBas("DATOS_DECLARANTE", "DECLARANTE", "NOMBRE"), "");
    EXPECT_EQ(gestor.strNombreCampoBas("NINGUNA", "DECLARANTE", "NIF"), "");
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(MapaTest, AnEmptyMapLoadsNoConnections) {
    ScopedMessageRecorder rec;
    ASSERT_TRUE(cargar(kTaxpayer));
    ASSERT_TRUE(cargar({}));
    vb::Collection lista = vb::Collection::New();
    gestor.DiseñoBaseDatos(lista);
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(MapaTest, AWrongTypeOrARepeatedColumnFailsTheLoad) {
    {
        ScopedMessageRecorder rec;
        EXPECT_FALSE(cargar({{"C1", "T", "A", "S", "DEC130", "CONTADOR", "NUM"},
                             {"C2", "T", "FECHA", "", "DEC130", "DES_PERIODO", "dat"}}));
        ASSERT_EQ(rec.boxes().size(), 1u);
        EXPECT_EQ(rec.boxes()[0].title, "Carga de Campo");
        EXPECT_EQ(rec.boxes()[0].text, "Tipo de campo de conexión incorrecto: C2,T,FECHA de tipo 'DAT'");
        // The connection loaded before the failure stays.
        EXPECT_EQ(gestor.strNombreCampoBas("C1", "DEC130", "CONTADOR"), "A");
    }
    {
        ScopedMessageRecorder rec;
        EXPECT_FALSE(cargar(
            {{"C", "T", "A", "S", "DEC130", "CONTADOR", "NUM"}, {"C", "T", "a ", "", "DEC130", "CUENTA", "TXT"}}));
        ASSERT_EQ(rec.boxes().size(), 1u);
        EXPECT_EQ(rec.boxes()[0].title, "Cargar Tabla");
    }
}

}  // namespace
}  // namespace sqlgen::test
