// Instances with their defaults, typed reads and writes, emptiness, counters and value lists.
#include "objects/tests/Definiciones.h"

namespace objects::test {
namespace {

using platform::ScopedMessageRecorder;

// OBJ has seven properties that cover the memory types LNG, CUR, BOO and STR and the unknown XYZ,
// with different defaults and mandatory marks. Tests take a filled instance from nueva, or create
// one themselves when creation is what they check.
class InstanciasTest : public Definiciones {
protected:
    void SetUp() override {
        Definiciones::SetUp();
        fila("OBJ", 1, "LARGO", {{"TIPO", "LNG"}, {"VAL_DEF", "12"}, {"CONTADOR", "25"}, {"DES_CAS", "Largo"}});
        fila("OBJ", 2, "IMPORTE", {{"TIPO", "CUR"}, {"VAL_DEF", "1234.5"}, {"DECIMALES", "2"}, {"OBLIGATORIO", "S"}});
        fila("OBJ", 3, "MARCA", {{"TIPO", "BOO"}, {"VAL_DEF", "S"}, {"DES_EUS", "Marka"}});
        fila("OBJ", 4, "TEXTO", {{"TIPO", "STR"}, {"OBLIGATORIO", "S"}});
        fila("OBJ", 5, "RARO", {{"TIPO", "XYZ"}});
        fila("OBJ", 6, "MINUS", {{"TIPO", "BOO"}, {"VAL_DEF", "s"}});
        fila("OBJ", 7, "PALABRA", {{"TIPO", "STR"}, {"VAL_DEF", "  hola  "}, {"OBLIGATORIO", "N"}});
        ScopedMessageRecorder rec;
        ASSERT_TRUE(cargar());
    }
    vb::Collection nueva() {
        vb::Collection c = vb::Collection::New();
        // Creation shows a box for RARO. This recorder takes it, so the tests that follow start
        // counting their own from none.
        ScopedMessageRecorder rec;
        EXPECT_TRUE(gestor.booCrearObjeto("OBJ", c));
        return c;
    }
};

TEST_F(InstanciasTest, NewInstanceHoldsTheDefaultsInDefinitionOrder) {
    vb::Collection c = vb::Collection::New();
    c.Add("antes", "VIEJO");
    ScopedMessageRecorder rec;
    ASSERT_TRUE(gestor.booCrearObjeto("obj", c));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "Propiedad de tipo desconocido 'XYZ'");
    EXPECT_EQ(rec.boxes()[0].title, "Crear Objeto");
    // Seven properties less RARO, with VIEJO emptied out. The unknown type shows its box but does
    // not make creation fail.
    ASSERT_EQ(c.Count(), 6);
    EXPECT_EQ(c[1], vb::Variant(int32_t{12}));
    EXPECT_EQ(c[2], vb::Variant(vb::Currency::fromDecimalText("1234.5")));
    EXPECT_EQ(c[3], vb::Variant(true));
    EXPECT_EQ(c[4], vb::Variant(""));
    // A BOO default is true for 'S' but not for 's': case counts here, unlike in OBLIGATORIO,
    // where 's' is accepted.
    EXPECT_EQ(c.Item("MINUS"), vb::Variant(false));
    EXPECT_EQ(c.Item("palabra"), vb::Variant("hola"));
    EXPECT_FALSE(c.Exists("RARO"));
    EXPECT_EQ(gestor.varValorDefecto("OBJ", "PALABRA"), vb::Variant("hola"));
}

TEST_F(InstanciasTest, UnknownObjectLeavesTheInstanceUntouched) {
    vb::Collection c = vb::Collection::New();
    c.Add(int32_t{1}, "X");
    ScopedMessageRecorder rec;
    // The name is checked before the collection is emptied, so X survives.
    EXPECT_FALSE(gestor.booCrearObjeto("NADA", c));
    EXPECT_EQ(c.Count(), 1);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Crear Objeto");
    vb::Collection nada;  // no collection: one box, whatever the number of properties
    EXPECT_FALSE(gestor.booCrearObjeto("OBJ", nada));
    EXPECT_EQ(rec.boxes().size(), 2u);
}

TEST_F(InstanciasTest, ReadsAndWritesOnlyValuesOfTheMemoryType) {
    vb::Collection c = nueva();
    ScopedMessageRecorder rec;
    vb::Variant texto = std::string("sin cambiar");
    // The variable passed in must already have the property's type. A refused read leaves it as it
    // was.
    EXPECT_FALSE(gestor.RecuperarValor("OBJ", "IMPORTE", texto, c));
    EXPECT_EQ(texto, vb::Variant("sin cambiar"));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text,
              "Intenta recuperar la propiedad 'IMPORTE' del objeto 'OBJ' una variable que no es del tipo 'CUR'");
    EXPECT_EQ(rec.boxes()[0].title, "Recuperar Valor");

    // No conversion is tried: the text '1' is refused for CUR, and below the whole double 2.0 for
    // LNG.
    EXPECT_FALSE(gestor.AsignarValor("OBJ", "IMPORTE", vb::Variant("1"), c));
    EXPECT_EQ(rec.boxes().back().text,
              "Intenta asignar a la propiedad 'IMPORTE' del objeto 'OBJ' una variable que no es del tipo 'CUR'");
    EXPECT_EQ(rec.boxes().back().title, "Asignar Valor");
    EXPECT_EQ(c.Item("IMPORTE"), vb::Variant(vb::Currency::fromDecimalText("1234.5")));

    vb::Variant vacio;  // an uninitialised variable matches no memory type
    EXPECT_FALSE(gestor.RecuperarValor("OBJ", "LARGO", vacio, c));
    EXPECT_FALSE(gestor.AsignarValor("OBJ", "LARGO", vb::Variant(2.0), c));
    EXPECT_EQ(rec.boxes().size(), 4u);

    // A Currency of zero gives the variable the right type, so the read can fill it.
    vb::Variant importe = vb::Currency();
    EXPECT_TRUE(gestor.RecuperarValor("OBJ", "importe", importe, c));
    EXPECT_EQ(importe, c.Item("IMPORTE"));
    EXPECT_TRUE(gestor.AsignarValor("OBJ", "largo", vb::Variant(int32_t{7}), c));
    // After a write, positions no longer follow the definition, so values have to be looked up by
    // key.
    EXPECT_EQ(c.IndexOf("LARGO"), c.Count());  // a written value moves to the end
    EXPECT_EQ(c.Item("LARGO"), vb::Variant(int32_t{7}));
    EXPECT_EQ(rec.boxes().size(), 4u);
}

TEST_F(InstanciasTest, WritingAPropertyTheInstanceLacksAddsNothing) {
    vb::Collection c = nueva();
    // The property is defined but absent from this instance. The write must not add it, and the
    // read below must leave v alone.
    c.Remove("TEXTO");
    long antes = c.Count();
    ScopedMessageRecorder rec;
    EXPECT_FALSE(gestor.AsignarValor("OBJ", "TEXTO", vb::Variant("x"), c));
    EXPECT_EQ(c.Count(), antes);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Asignar Valor");
    vb::Variant v = std::string("queda");
    EXPECT_FALSE(gestor.RecuperarValor("OBJ", "TEXTO", v, c));
    EXPECT_EQ(v, vb::Variant("queda"));
    vb::Collection nada;
    EXPECT_FALSE(gestor.RecuperarValor("OBJ", "TEXTO", v, nada));
}

TEST_F(InstanciasTest, EmptinessAndMandatoryValues) {
    vb::Collection c = nueva();
    ScopedMessageRecorder rec;
    EXPECT_FALSE(gestor.booVacio("OBJ", "LARGO", c));
    EXPECT_FALSE(gestor.booVacio("OBJ", "MARCA", c));
    EXPECT_TRUE(gestor.booVacio("OBJ", "TEXTO", c));
    EXPECT_TRUE(gestor.booErrorDatoObligatorio("OBJ", "TEXTO", c));
    // Zero counts as empty for LNG and CUR, and text of spaces alone counts as empty for STR.
    gestor.AsignarValor("OBJ", "LARGO", vb::Variant(int32_t{0}), c);
    gestor.AsignarValor("OBJ", "IMPORTE", vb::Variant(vb::Currency()), c);
    gestor.AsignarValor("OBJ", "TEXTO", vb::Variant("   "), c);
    gestor.AsignarValor("OBJ", "PALABRA", vb::Variant(""), c);
    EXPECT_TRUE(gestor.booVacio("OBJ", "LARGO", c));
    EXPECT_TRUE(gestor.booErrorDatoObligatorio("OBJ", "IMPORTE", c));
    EXPECT_TRUE(gestor.booErrorDatoObligatorio("OBJ", "TEXTO", c));
    // PALABRA is empty too, but its OBLIGATORIO is 'N', so there is no error.
    EXPECT_FALSE(gestor.booErrorDatoObligatorio("OBJ", "PALABRA", c));
    EXPECT_FALSE(gestor.booErrorDatoObligatorio("OBJ", "MARCA", c));
    EXPECT_TRUE(rec.boxes().empty());
    // A value of unknown type is not reported as empty: the answer is false, with a box.
    EXPECT_FALSE(gestor.booVacio("OBJ", "RARO", c));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "La propiedad 'RARO' del objeto 'OBJ' tiene un tipo desconocido 'XYZ'");
    EXPECT_EQ(rec.boxes()[0].title, "Gestor de Objetos");
}

TEST_F(InstanciasTest, CounterKey) {
    vb::Collection c = nueva();
    std::string clave = "antes";
    // IMPORTE has no counter, CONTADOR keeping its default '0', so the key is left as it was.
    // LARGO has 25, which gives K_25.
    EXPECT_FALSE(gestor.booContador("OBJ", "IMPORTE", c, clave));
    EXPECT_EQ(clave, "antes");
    EXPECT_TRUE(gestor.booContador("OBJ", "LARGO", c, clave));
    EXPECT_EQ(clave, "K_25");
}

TEST_F(InstanciasTest, ValueListHasOneItemPerPropertyInOrder) {
    vb::Collection c = nueva();
    vb::Collection lista = vb::Collection::New();
    lista.Add("viejo");
    ScopedMessageRecorder rec;
    // The result is an empty Variant; the items go into lista, whose old content is dropped. 'E'
    // asks for the DES_EUS texts.
    EXPECT_TRUE(gestor.ListaValores("obj", c, lista, "E").isEmpty());
    // The property of an unknown memory type has no value in the instance: its step fails.
    ASSERT_EQ(lista.Count(), 6);
    // Seven properties give six items, so MINUS and PALABRA after RARO are still listed; the value
    // dump instead ends at such a property.
    EXPECT_EQ(rec.boxes().size(), 1u);
    vb::Collection primero = lista.Sub(1), tercero = lista.Sub(3);
    EXPECT_EQ(vb::CStr(primero.Item("PROPIEDAD")), "LARGO");
    EXPECT_EQ(vb::CStr(primero.Item("VALOR")), "12");
    EXPECT_EQ(vb::CStr(tercero.Item("DESCRIPCION")), "Marka");
    EXPECT_EQ(vb::CStr(tercero.Item("VALOR")), vb::regional().trueWord);
    // The comma comes from the regional settings set by the fixture, and DECIMALES 2 does not pad
    // the text to 1234,50.
    EXPECT_EQ(vb::CStr(lista.Sub(2).Item("VALOR")), "1234,5");
}

}  // namespace
}  // namespace objects::test
