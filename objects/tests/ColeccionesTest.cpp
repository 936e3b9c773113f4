// Print and file collections, box values, box tables and box look-ups.
#include <algorithm>

#include "objects/tests/Definiciones.h"

namespace objects::test {
namespace {

using platform::ScopedMessageRecorder;
using vb::Currency;

// Builds amounts from text, not from a double, so that 2.345 is an exact tie when the rounding
// cases use it.
Currency cur(const char* t) { return Currency::fromDecimalText(t); }

// Every test starts with the objects EJ and OTRO loaded and with ej as a filled instance of EJ.
// GoogleTest makes a new fixture for each test, so values changed in one do not reach the next.
class ColeccionesTest : public Definiciones {
protected:
    // The order matters: the rows must exist before cargar(), the definition before
    // booCrearObjeto, and the instance before the first asignar.
    void SetUp() override {
        Definiciones::SetUp();
        // The worked example: one property per data type, with its counter.
        fila("EJ", 1, "T",
             {{"TIPO", "STR"}, {"TIPO_DATO", "TEXTO"}, {"CONTADOR", "1"}, {"CONTADOR_ALTERNATIVO", "51"}});
        fila("EJ", 2, "I", {{"TIPO", "CUR"}, {"TIPO_DATO", "IMPORTE"}, {"CONTADOR", "2"}, {"PARTIDA", "1"}});
        // The data type is in lower case here, unlike in the other rows. The tests expect 20 to
        // print as 20,00 with no message box, so this spelling has to be recognised as well.
        fila("EJ", 3, "P",
             {{"TIPO", "CUR"}, {"TIPO_DATO", "porcentaje"}, {"CONTADOR", "3"}, {"DECIMALES", "2"}, {"PARTIDA", "2"}});
        fila("EJ", 4, "L", {{"TIPO", "BOO"}, {"TIPO_DATO", "LOGICO"}, {"CONTADOR", "4"}, {"PARTIDA", "3"}});
        fila("EJ", 5, "F", {{"TIPO", "STR"}, {"TIPO_DATO", "FECHA"}, {"CONTADOR", "5"}, {"PARTIDA", "4"}});
        // NUM is the printed width: 7 prints as 007, while the file form stays 7.
        fila("EJ", 6, "C", {{"TIPO", "LNG"}, {"TIPO_DATO", "CODIGO"}, {"CONTADOR", "6"}, {"NUM", "3"}});
        fila("EJ", 7, "E", {{"TIPO", "LNG"}, {"TIPO_DATO", "ENTERO"}, {"CONTADOR", "7"}, {"PARTIDA", "5"}});
        // A counter of 0 keeps this property out of the print and file collections, so they have
        // no K_0, but it still has box 6 in the box table.
        fila("EJ", 8, "SIN", {{"TIPO", "CUR"}, {"TIPO_DATO", "IMPORTE"}, {"CONTADOR", "0"}, {"PARTIDA", "6"}});
        fila("EJ", 9, "N", {{"TIPO", "CUR"}, {"TIPO_DATO", "IMPORTE"}, {"CONTADOR", "9"}, {"PARTIDA", "7"}});
        fila("EJ", 10, "TXT", {{"TIPO", "STR"}, {"TIPO_DATO", "TEXTO"}, {"PARTIDA", "8"}});
        fila("EJ", 11, "EE", {{"TIPO", "CUR"}, {"TIPO_DATO", "ENTERO_EDIT"}, {"PARTIDA", "9"}});
        fila("EJ", 12, "X", {{"TIPO", "LNG"}, {"TIPO_DATO", "OTRA_COSA"}, {"PARTIDA", "10"}});
        fila("OTRO", 1, "K", {{"TIPO", "STR"}, {"TIPO_DATO", "TEXTO"}, {"CONTADOR", "2"}});
        ScopedMessageRecorder rec;
        ASSERT_TRUE(cargar());
        ASSERT_TRUE(gestor.booCrearObjeto("EJ", ej));
        // The outer spaces are there on purpose: the print and file forms are expected without
        // them.
        asignar("T", std::string(" 12345678Z "));
        asignar("I", cur("1234.5"));
        asignar("P", cur("20"));
        asignar("L", true);
        asignar("F", std::string("31-12-2011"));
        asignar("C", int32_t{7});
        asignar("E", int32_t{0});
        asignar("N", cur("-0.5"));
        asignar("TXT", std::string(" dentro fuera "));
        asignar("EE", cur("1234"));
        // Loading the table and assigning values of the right type must not show a message box.
        ASSERT_TRUE(rec.boxes().empty());
    }
    // ASSERT_TRUE leaves only this helper when it fails. The calling test is marked as failed but
    // carries on with its next line.
    void asignar(const char* p, const vb::Variant& v) { ASSERT_TRUE(gestor.AsignarValor("EJ", p, v, ej)); }
    // Keeps the collection's own order, so comparing the result also checks the order of the
    // entries, not just their keys and texts.
    static std::vector<std::pair<std::string, std::string>> entradas(const vb::Collection& c) {
        std::vector<std::pair<std::string, std::string>> r;
        for (const auto& e : c) r.emplace_back(e.key, vb::CStr(e.value));
        return r;
    }
    // Goes past the manager to the definition itself, so one value's text can be checked without
    // building a whole collection. It looks the definition up on each call, so no test holds a
    // reference across a reload.
    clsDefinicionObjeto& def() { return *gestor.Objetos().Item("EJ").as<clsDefinicionObjeto>(); }

    vb::Collection ej = vb::Collection::New();
};

using Entradas = std::vector<std::pair<std::string, std::string>>;

TEST_F(ColeccionesTest, WorkedExampleOfThePrintAndFileCollections) {
    ScopedMessageRecorder rec;
    vb::Collection c = vb::Collection::New(), e = vb::Collection::New(), f = vb::Collection::New();
    // The property of an unknown data type has no counter, so it shows nothing here.
    ASSERT_TRUE(gestor.booObtenerMAC_IMP(ej, "EJ", c, false, "C"));
    ASSERT_TRUE(gestor.booObtenerMAC_IMP(ej, "EJ", e, false, "E"));
    ASSERT_TRUE(gestor.booObtenerMAC_FIC(ej, "EJ", f, vb::Variant(false)));
    EXPECT_TRUE(rec.boxes().empty());
    // TXT, EE and X have no counter and SIN has 0, so eight of the twelve properties appear. The
    // integer 0 prints as empty text but keeps its K_7 entry.
    EXPECT_EQ(entradas(c), (Entradas{{"K_1", "12345678Z"},
                                     {"K_2", "1.234,50"},
                                     {"K_3", "20,00"},
                                     {"K_4", "X"},
                                     {"K_5", "31-12-2011"},
                                     {"K_6", "007"},
                                     {"K_7", ""},
                                     {"K_9", "-0,50"}}));
    EXPECT_EQ(vb::CStr(e.Item("K_5")), "2011-12-31");
    EXPECT_EQ(vb::CStr(e.Item("K_2")), "1.234,50");
    // The file form uses a decimal point and no thousands separator, writes the date as yyyymmdd,
    // does not pad the code and writes the integer zero as 0 instead of leaving it empty.
    EXPECT_EQ(entradas(f), (Entradas{{"K_1", "12345678Z"},
                                     {"K_2", "1234.50"},
                                     {"K_3", "20.00"},
                                     {"K_4", "X"},
                                     {"K_5", "20111231"},
                                     {"K_6", "7"},
                                     {"K_7", "0"},
                                     {"K_9", "-0.50"}}));
}

TEST_F(ColeccionesTest, AmountsFalseFlagsAndBadDates) {
    struct Caso {
        const char* prop;
        vb::Variant valor;
        const char* pan;
        const char* fic;
    };
    // Ties round away from zero: 2.345 gives 2,35 and -2.345 gives -2,35. An exact zero amount
    // prints empty and is filed as a bare 0, while a zero code still prints its three digits.
    // 31-04-2011 gives empty text in both forms because April has 30 days.
    const Caso casos[] = {
        {"I", cur("1234567.891"), "1.234.567,89", "1234567.89"},
        {"I", cur("0"), "", "0"},
        {"I", cur("2.345"), "2,35", "2.35"},
        {"I", cur("-2.345"), "-2,35", "-2.35"},
        // Not zero, though it rounds to zero: printed and filed as zero, not left out.
        {"I", cur("0.001"), "0,00", "0.00"},
        {"I", cur("-0.004"), "0,00", "0.00"},
        {"P", cur("0"), "", "0"},
        {"E", int32_t{5}, "5", "5"},
        {"L", false, "", ""},
        {"F", std::string("31-04-2011"), "", ""},
        {"C", int32_t{0}, "000", "0"},
    };
    for (const auto& k : casos) {
        asignar(k.prop, k.valor);
        // A new recorder for each case, made after the assignment, so a message box counts against
        // the one value being formatted.
        ScopedMessageRecorder rec;
        EXPECT_EQ(def().strValorPAN(k.prop, ej, "C"), k.pan) << k.prop;
        EXPECT_EQ(def().strValorFIC(k.prop, ej), k.fic) << k.prop;
        EXPECT_TRUE(rec.boxes().empty());
    }
}

TEST_F(ColeccionesTest, CollisionsAndAlternativeCounters) {
    vb::Collection c = vb::Collection::New();
    ScopedMessageRecorder rec;
    ASSERT_TRUE(gestor.booObtenerMAC_FIC(ej, "EJ", c, vb::Variant(false)));
    // Eight at this point, K_1 to K_7 and K_9. The later checks rely on this count.
    long n = c.Count();
    // Merging a second object whose counter overlaps keeps the first object's text.
    vb::Collection otro = vb::Collection::New();
    gestor.booCrearObjeto("OTRO", otro);
    gestor.AsignarValor("OTRO", "K", vb::Variant("otro"), otro);
    // OTRO has a single property, so its one collision on K_2 accounts for the one box checked
    // below.
    EXPECT_FALSE(gestor.booObtenerMAC_FIC(otro, "OTRO", c, vb::Variant(false)));
    EXPECT_EQ(vb::CStr(c.Item("K_2")), "1234.50");
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Obtener MAC FIC");
    // The same instance twice: every key is taken.
    EXPECT_FALSE(gestor.booObtenerMAC_FIC(ej, "EJ", c, vb::Variant(false)));
    EXPECT_EQ(c.Count(), n);
    // One box from OTRO plus one for each of the eight keys taken, nine in all: a collision does
    // not stop the loop over the properties.
    EXPECT_EQ(rec.boxes().size(), 1u + n);

    vb::Collection alt = vb::Collection::New();
    EXPECT_TRUE(gestor.booObtenerMAC_IMP(ej, "EJ", alt, true, "C"));
    // Only T has an alternative counter. The other properties do not fall back to their normal
    // one.
    EXPECT_EQ(entradas(alt), (Entradas{{"K_51", "12345678Z"}}));

    vb::Collection intacta = vb::Collection::New();
    // An unknown object leaves the target collection untouched. The titles are compared exactly:
    // this one has an underscore where the file form's title has a space.
    EXPECT_FALSE(gestor.booObtenerMAC_IMP(ej, "NADA", intacta, false, "C"));
    EXPECT_EQ(rec.boxes().back().title, "Obtener MAC_IMP");
    EXPECT_EQ(intacta.Count(), 0);
}

TEST_F(ColeccionesTest, UnknownDataTypeAndMissingValueKeepTheirEntry) {
    fila("Z", 1, "A", {{"TIPO", "STR"}, {"TIPO_DATO", "OTRA"}, {"CONTADOR", "1"}});
    fila("Z", 2, "B", {{"TIPO", "STR"}, {"TIPO_DATO", "TEXTO"}, {"CONTADOR", "2"}});
    // SetUp loaded the table before the Z rows were added, so it has to be loaded again before Z
    // can be created.
    ASSERT_TRUE(cargar());
    vb::Collection z = vb::Collection::New(), c = vb::Collection::New();
    gestor.booCrearObjeto("Z", z);
    // Leaves the instance without a value that its definition still lists.
    z.Remove("B");
    ScopedMessageRecorder rec;
    EXPECT_TRUE(gestor.booObtenerMAC_IMP(z, "Z", c, false, "C"));
    // Neither problem makes the call fail: each property keeps its key with empty text and shows
    // one box, so the result is true with two boxes.
    EXPECT_EQ(entradas(c), (Entradas{{"K_1", ""}, {"K_2", ""}}));
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[0].text, "La propiedad 'A' del objeto 'Z' tiene un tipo desconocido 'OTRA'");
    EXPECT_EQ(rec.boxes()[0].title, "Valor PAN");
    EXPECT_EQ(rec.boxes()[1].title, "Valor PAN");
}

TEST_F(ColeccionesTest, BoxValues) {
    struct Caso {
        const char* prop;
        vb::Variant valor;
        const char* decimales;
        bool renta;
        const char* caja;
    };
    // Amounts are written in hundredths without a separator and with at least three digits, the
    // sign in front: 2.5 gives 250, 0.05 gives 005 and -0.5 gives -050. For P, 15.555 becomes
    // 1555.5 and rounds to 1556, while EE stays in whole units. A date is written only when renta
    // is true and the value is eight digits in day, month, year order: 15082011 gives 20110815.
    const Caso casos[] = {
        {"I", cur("2.5"), "", false, "250"},
        {"I", cur("-0.5"), "", false, "-050"},
        {"I", cur("0.05"), "", false, "005"},
        {"I", cur("0"), "", false, ""},
        {"P", cur("20"), "2", false, "2000"},
        {"P", cur("15.555"), "2", false, "1556"},
        {"EE", cur("1234"), "", false, "1234"},
        {"F", std::string("15082011"), "", true, "20110815"},
        {"F", std::string("15082011"), "", false, ""},
        {"F", std::string("31-12-2011"), "", true, ""},
        {"L", true, "", false, "1"},
        {"L", false, "", false, ""},
        {"E", int32_t{0}, "", false, ""},
        {"E", int32_t{3}, "", false, "3"},
        {"TXT", std::string(" a b "), "", true, "a b"},
    };
    for (const auto& k : casos) {
        asignar(k.prop, k.valor);
        ScopedMessageRecorder rec;
        // The value is part of the failure message because several cases share the same property.
        EXPECT_EQ(def().strValorTablaPartidas(k.prop, ej, k.renta), k.caja) << k.prop << " " << vb::CStr(k.valor);
        EXPECT_TRUE(rec.boxes().empty());
    }
}

TEST_F(ColeccionesTest, BoxTableListsTheFilledBoxes) {
    vb::Collection tabla = vb::Collection::New();
    // SetUp gives SIN no value. With 1 it fills box 6 as 100, which shows that its zero counter
    // does not keep it out of this table.
    asignar("SIN", cur("1"));
    ScopedMessageRecorder rec;
    // Box 10 has a data type outside the box forms: its box, and no entry.
    EXPECT_TRUE(gestor.booObtenerTablaPartidas(ej, "EJ", tabla, false));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Valor Tabla Partidas");
    Entradas claves;
    for (const auto& e : tabla) {
        vb::Collection item = vb::Collection::from(e.value);
        claves.emplace_back(e.key, vb::CStr(item.Item("PARTIDA")) + "=" + vb::CStr(item.Item("VALOR")));
    }
    // Without texts: the "TEXTO" and "FECHA" boxes are held as text and left out; E is zero.
    EXPECT_EQ(claves, (Entradas{{"K_1", "1=123450"},
                                {"K_2", "2=2000"},
                                {"K_3", "3=1"},
                                {"K_6", "6=100"},
                                {"K_7", "7=-050"},
                                {"K_9", "9=1234"}}));

    // A separate collection, because reusing tabla would make its six filled boxes collide.
    vb::Collection conTextos = vb::Collection::New();
    EXPECT_TRUE(gestor.booObtenerTablaPartidas(ej, "EJ", conTextos, true));
    EXPECT_TRUE(conTextos.Exists("K_8"));
    EXPECT_FALSE(conTextos.Exists("K_4"));  // a ten-character date makes no entry

    // A box number already in the table keeps its first entry.
    size_t antes = rec.boxes().size();
    EXPECT_FALSE(gestor.booObtenerTablaPartidas(ej, "EJ", tabla, false));
    auto duplicadas = std::count_if(rec.boxes().begin() + static_cast<long>(antes), rec.boxes().end(),
                                    [](const platform::Box& b) { return b.title == "booAgregarItemTablaPartidas"; });
    // One for each entry already in the table: boxes 1, 2, 3, 6, 7 and 9.
    EXPECT_EQ(duplicadas, 6);
    EXPECT_EQ(tabla.Count(), 6);
}

TEST_F(ColeccionesTest, AddingOneBoxUnderAChosenNumber) {
    vb::Collection tabla = vb::Collection::New();
    ScopedMessageRecorder rec;
    // The property's own box is 1, but the entry goes under the number passed in, with the same
    // text the full table gives it.
    EXPECT_TRUE(gestor.booAgregarItemTablaPartidas(40, "EJ", "I", ej, tabla));
    EXPECT_TRUE(gestor.booAgregarItemTablaPartidas(41, "EJ", "T", ej, tabla));  // a text adds nothing
    EXPECT_TRUE(gestor.booAgregarItemTablaPartidas(0, "EJ", "N", ej, tabla));
    EXPECT_TRUE(gestor.booAgregarItemTablaPartidas(-3, "EJ", "N", ej, tabla));
    // The four calls above all return true, yet only the first adds an entry. True therefore means
    // that nothing failed, not that something was added.
    ASSERT_EQ(tabla.Count(), 1);
    EXPECT_EQ(vb::CStr(tabla.Sub("K_40").Item("VALOR")), "123450");
    EXPECT_TRUE(rec.boxes().empty());
    EXPECT_FALSE(gestor.booAgregarItemTablaPartidas(42, "NADA", "I", ej, tabla));
    // The failure is reported twice: first under the adding method's title, then with the text
    // saying that the object cannot be found.
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[0].title, "booAgregarItemTablaPartidas");
    EXPECT_EQ(rec.boxes()[1].text, "No se encuentra el objeto 'NADA'.");
}

}  // namespace
}  // namespace objects::test
