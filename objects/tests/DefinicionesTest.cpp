// Loading a definition table and the metadata queries.
#include "objects/tests/Definiciones.h"

namespace objects::test {
namespace {

using platform::ScopedMessageRecorder;

// These tests fill the table and load it themselves, since the load is what they check.
class CargaTest : public Definiciones {};

TEST_F(CargaTest, LoadsObjectsInNameOrderAndFindsNamesWithoutRegardToCase) {
    // Rows go in with ORDEN 2 before 1, yet the list below starts with EJERCICIO: the order comes
    // from ORDEN, not from insertion.
    fila("DEC130", 2, "GP1_CUOTA", {{"TIPO", "CUR"}, {"PARTIDA", "4"}});
    fila("DEC130", 1, "EJERCICIO", {{"TIPO", "lng"}});
    fila("DECLARANTE", 1, "NIF", {{"TIPO", "STR"}, {"PARTIDA", "0"}});
    ScopedMessageRecorder rec;
    ASSERT_TRUE(cargar());
    EXPECT_TRUE(rec.boxes().empty());
    ASSERT_EQ(gestor.lngNumObjetos(), 2);
    EXPECT_EQ(gestor.strNombreObjeto(1), "DEC130");
    EXPECT_EQ(gestor.strNombreObjeto(2), "DECLARANTE");
    vb::Collection lista = vb::Collection::New();
    gestor.ObtenerListaPropiedades("dec130", lista);
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(vb::CStr(lista[1]), "EJERCICIO");
    EXPECT_EQ(gestor.strTipoMemoria("Dec130", "ejercicio"), "LNG");
    std::string objeto, propiedad;
    EXPECT_TRUE(gestor.booObtenerObjetoyPropiedadPorPartida(4, objeto, propiedad));
    EXPECT_EQ(objeto + "." + propiedad, "DEC130.GP1_CUOTA");
    // A PARTIDA of 0, as NIF has, counts as no box number and is not indexed.
    EXPECT_FALSE(gestor.booExisteNumeroPartida(0));
    EXPECT_FALSE(gestor.booObtenerObjetoyPropiedadPorPartida(5, objeto, propiedad));
    // A failed search clears both outputs, which still held DEC130 and GP1_CUOTA, and shows no
    // box.
    EXPECT_EQ(objeto + propiedad, "");
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(CargaTest, RepeatedCampoFailsTheLoadAndKeepsTheRowsBeforeIt) {
    fila("A", 1, "UNO", {{"TIPO", "STR"}});
    fila("A", 2, "DOS", {{"TIPO", "STR"}});
    // The name differs only in case, so this is UNO again. Loading A stops here: UNO and DOS stay,
    // TRES is not kept.
    fila("A", 3, "uno", {{"TIPO", "STR"}});
    fila("A", 4, "TRES", {{"TIPO", "STR"}});
    fila("B", 1, "X", {{"TIPO", "STR"}});
    ScopedMessageRecorder rec;
    EXPECT_FALSE(cargar());
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[0].title, "Cargar Propiedad");
    EXPECT_EQ(rec.boxes()[1].text, "Error al cargar el objeto 'A'.");
    EXPECT_EQ(rec.boxes()[1].title, kNombreComponente);
    auto def = gestor.Objetos().Item("A").as<clsDefinicionObjeto>();
    EXPECT_EQ(def->Propiedades().Count(), 2);
    EXPECT_EQ(gestor.lngNumObjetos(), 2);  // the other object still loads
}

TEST_F(CargaTest, RepeatedBoxNumberKeepsTheFirstObjectsProperty) {
    // DECLARANTE is inserted first, but objects load in name order, so DEC130 takes box 12 first.
    // Its ' 12 ' is trimmed before it is compared.
    fila("DECLARANTE", 1, "CASILLA", {{"TIPO", "CUR"}, {"PARTIDA", "12"}});
    fila("DEC130", 1, "GP2_CUOTA", {{"TIPO", "CUR"}, {"PARTIDA", " 12 "}});
    ScopedMessageRecorder rec;
    EXPECT_FALSE(cargar());
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[0].text, "Hay dos propiedades con el mismo número de partida '12'");
    EXPECT_EQ(rec.boxes()[0].title, "Agregar Indice");
    EXPECT_EQ(rec.boxes()[1].text, "Error al cargar el objeto 'DECLARANTE'.");
    std::string objeto, propiedad;
    ASSERT_TRUE(gestor.booObtenerObjetoyPropiedadPorPartida(12, objeto, propiedad));
    EXPECT_EQ(objeto + "." + propiedad, "DEC130.GP2_CUOTA");
    // Only the index entry is refused; the property itself stays defined.
    EXPECT_EQ(gestor.strTipoMemoria("DECLARANTE", "CASILLA"), "CUR");
}

// A box number that is no number shows its box, counts as none and the load goes on.
TEST_F(CargaTest, BoxNumberThatIsNoNumberCountsAsNone) {
    fila("A", 1, "UNO", {{"TIPO", "CUR"}, {"PARTIDA", "doce"}});
    fila("A", 2, "DOS", {{"TIPO", "CUR"}, {"PARTIDA", "2"}});
    ScopedMessageRecorder rec;
    EXPECT_TRUE(cargar());
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Partida");
    EXPECT_TRUE(gestor.booExisteNumeroPartida(2));
    EXPECT_EQ(gestor.strTipoMemoria("A", "UNO"), "CUR");
}

TEST_F(CargaTest, FailedObjectListLeavesNothingLoaded) {
    fila("A", 1, "UNO", {{"TIPO", "STR"}});
    ASSERT_TRUE(cargar());
    ScopedMessageRecorder rec;
    // The earlier load is not kept as a fallback: after the failure the manager holds no objects,
    // not even A.
    EXPECT_FALSE(cargar("NO_EXISTE"));
    EXPECT_EQ(gestor.lngNumObjetos(), 0);
    EXPECT_FALSE(rec.boxes().empty());
}

TEST_F(CargaTest, SecondLoadReplacesTheFirst) {
    fila("A", 1, "UNO", {{"TIPO", "STR"}, {"PARTIDA", "3"}});
    ASSERT_TRUE(cargar());
    // WHERE 0 matches no row, so OTRA takes the columns of DEF and starts empty.
    db->execute("CREATE TABLE OTRA AS SELECT * FROM DEF WHERE 0");
    db->execute("INSERT INTO OTRA (OBJETO, ORDEN, CAMPO, TIPO) VALUES ('B', 1, 'DOS', 'STR')");
    ASSERT_TRUE(cargar("OTRA"));
    EXPECT_EQ(gestor.lngNumObjetos(), 1);
    EXPECT_EQ(gestor.strNombreObjeto(1), "B");
    // Box 3 belonged to A, so the index of box numbers has to be emptied along with the objects.
    EXPECT_FALSE(gestor.booExisteNumeroPartida(3));
}

// The definition last asked for is found again without a look-up only while the collection of
// definitions stays as it was: a definition put in its place, or a collection swapped in, is seen.
TEST_F(CargaTest, TheLastDefinitionAskedForFollowsChangesOfTheCollection) {
    fila("A", 1, "UNO", {{"TIPO", "STR"}});
    fila("B", 1, "DOS", {{"TIPO", "LNG"}});
    ASSERT_TRUE(cargar());
    // This query makes A the definition last asked for. Without it the changes below would meet a
    // plain look-up and prove nothing about the remembered one.
    EXPECT_EQ(gestor.strTipoMemoria("a", "UNO"), "STR");
    vb::Collection objetos = gestor.Objetos();
    vb::Variant a = objetos.Item("A"), b = objetos.Item("B");
    // Key A now holds B's definition, so asking A for DOS answers LNG. The count and the keys are
    // unchanged, so neither could reveal the swap.
    objetos.ItemRef("A") = b;
    EXPECT_EQ(gestor.strTipoMemoria("A", "DOS"), "LNG");
    objetos.Remove("A");
    objetos.Add(a, "A");
    EXPECT_EQ(gestor.strTipoMemoria("A", "UNO"), "STR");

    vb::Collection otra = vb::Collection::New();
    otra.Add(objetos.Item("B"), "B");
    gestor.Objetos(otra);
    ScopedMessageRecorder rec;
    EXPECT_EQ(gestor.strTipoMemoria("A", "DOS"), "");  // no longer loaded: its box
    EXPECT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(gestor.strTipoMemoria("b", "DOS"), "LNG");
}

// One object with four properties whose columns hold padded, blank, fractional or unreadable
// texts. The load returns true in spite of them; the tests below see which ones give a box when
// their column is asked for.
class MetadatosTest : public Definiciones {
protected:
    void SetUp() override {
        Definiciones::SetUp();
        fila("OBJ", 1, "P1",
             {{"TIPO", " cur "},
              {"NUM", ""},
              {"DECIMALES", "2"},
              {"SUBPARTIDA", "x"},
              {"OBLIGATORIO", "s"},
              {"DES_CAS", "Uno"},
              {"DES_EUS", "Bat"},
              {"TAG", " protegido "},
              {"CONTADOR", " 25 "},
              {"LON_EXT", "abc"}});
        fila("OBJ", 2, "P2",
             {{"TIPO", "STR"},
              {"NUM", "9"},
              {"DECIMALES", "2.5"},
              {"SUBPARTIDA", " X "},
              {"OBLIGATORIO", "X"},
              {"ADMITE_NEG", "S"}});
        fila("OBJ", 3, "P3", {{"TIPO", "STR"}, {"DECIMALES", "abc"}, {"SUBPARTIDA", "S"}});
        fila("OBJ", 4, "P4", {{"TIPO", "STR"}, {"DECIMALES", ""}});
        ScopedMessageRecorder rec;
        ASSERT_TRUE(cargar());
    }
};

TEST_F(MetadatosTest, ColumnsReadAsTheirQueriesSay) {
    ScopedMessageRecorder rec;
    EXPECT_EQ(gestor.strTipoMemoria("OBJ", "P1"), "CUR");
    EXPECT_EQ(gestor.strTag("OBJ", "P1"), "PROTEGIDO");
    EXPECT_EQ(gestor.lngContador("OBJ", "P1"), 25);
    EXPECT_EQ(gestor.lngNumero("OBJ", "P2"), 9);
    // PARTIDA is blank here and reads as 0 without a box, while the blank NUM of P1 shows one in
    // the next test.
    EXPECT_EQ(gestor.lngPartida("OBJ", "P2"), 0);
    EXPECT_TRUE(rec.boxes().empty());

    auto def = gestor.Objetos().Item("OBJ").as<clsDefinicionObjeto>();
    // SUBPARTIDA is set by 'x' and ' X ' but not by 'S'; OBLIGATORIO by 's' but not by 'X'.
    // DECIMALES of 2.5 gives 2, and 'abc' or blank gives 0 without a box.
    struct {
        const char* propiedad;
        int32_t decimales;
        bool subpartida;
        bool obligatorio;
    } casos[] = {{"P1", 2, true, true}, {"P2", 2, true, false}, {"P3", 0, false, false}, {"P4", 0, false, false}};
    for (const auto& c : casos) {
        EXPECT_EQ(gestor.intDecimales("OBJ", c.propiedad), c.decimales) << c.propiedad;
        EXPECT_EQ(gestor.booSubPartida("OBJ", c.propiedad), c.subpartida) << c.propiedad;
        EXPECT_EQ(def->booObligatorio(c.propiedad), c.obligatorio) << c.propiedad;
    }
    EXPECT_TRUE(gestor.booAdmiteNegativo("OBJ", "P2"));
    // The letter E, here padded and in lower case, picks DES_EUS; the longer 'EUS' does not and
    // gives DES_CAS.
    EXPECT_EQ(gestor.strDescripcion("OBJ", "P1", " e"), "Bat");
    EXPECT_EQ(gestor.strDescripcion("OBJ", "P1", "EUS"), "Uno");
    EXPECT_EQ(gestor.strDescripcion("OBJ", "P1", "C"), "Uno");
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(MetadatosTest, FailuresShowOneBoxAndGiveTheFailureValue) {
    auto def = gestor.Objetos().Item("OBJ").as<clsDefinicionObjeto>();
    // One query with its expected value inside, and the title of the one box it shows; nullptr
    // means that no box is expected.
    struct Caso {
        std::function<void()> consulta;
        const char* titulo;
    };
    // The causes are a blank and an unreadable number, an unknown property, an unknown object, and
    // positions 0 and 5 around the valid 1 to 4. The last entry is the control that succeeds.
    std::vector<Caso> casos = {
        {[&] { EXPECT_EQ(gestor.lngNumero("OBJ", "P1"), 0); }, "Longitud del campo"},
        {[&] { EXPECT_EQ(gestor.lngLongitudExterna("OBJ", "P1"), 0); }, "Longitud externa del campo"},
        {[&] { EXPECT_EQ(gestor.strTipoDato("OBJ", "NADA"), ""); }, "Tipo Dato"},
        {[&] { EXPECT_EQ(gestor.lngContador("NADA", "P1"), 0); }, "Contador"},
        {[&] { EXPECT_EQ(gestor.strDescripcion("NADA", "P1", "C"), ""); }, "Obtener Descripción"},
        {[&] { EXPECT_EQ(def->strPropiedad(0), ""); }, "Propiedad"},
        {[&] { EXPECT_EQ(def->strPropiedad(5), ""); }, "Propiedad"},
        {[&] { EXPECT_EQ(def->strPropiedad(2), "P2"); }, nullptr},
    };
    for (const auto& c : casos) {
        // A new recorder for each case, so that the count of one box belongs to this query alone.
        ScopedMessageRecorder rec;
        c.consulta();
        if (!c.titulo) {
            EXPECT_TRUE(rec.boxes().empty());
            continue;
        }
        ASSERT_EQ(rec.boxes().size(), 1u) << c.titulo;
        EXPECT_EQ(rec.boxes()[0].title, c.titulo);
        EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::Information);
    }
    ScopedMessageRecorder rec;
    vb::Collection lista = vb::Collection::New();
    lista.Add("queda");
    gestor.ObtenerListaPropiedades("NADA", lista);
    // The list is not emptied when the object is unknown.
    EXPECT_EQ(lista.Count(), 1);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Obtener Lista Propiedades");
}

// Needs no table, so it does without the fixture. The one box comes from strTipoMemoria, for an
// object that is not loaded.
TEST(GestorNuevo, AnswersNothingBeforeALoad) {
    clsgestorObjetos gestor;
    ScopedMessageRecorder rec;
    EXPECT_EQ(gestor.lngNumObjetos(), 0);
    EXPECT_EQ(gestor.strNombreObjeto(1), "");
    EXPECT_EQ(gestor.strTipoMemoria("DEC130", "EJERCICIO"), "");
    EXPECT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(gestor.VersionMajor(), 1);
}

}  // namespace
}  // namespace objects::test
