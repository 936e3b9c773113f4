// Copying a fetched row into object instances.
#include "runtime/Currency.h"
#include "sqlgen/tests/Mapa.h"

namespace sqlgen::test {
namespace {

using platform::ScopedMessageRecorder;

// Fixture with a one-table map of mixed column types, a two-table map and new instances. mem is
// keyed by object name and shares dec130 and declarante, so a test reads those two after a copy
// has written through mem.
class BAS_MEMTest : public Mapa {
protected:
    void SetUp() override {
        Mapa::SetUp();
        // Columns A to E are already in name order, so the fields of a test row line up with these
        // lines. DOS has two tables, which the copy refuses.
        ASSERT_TRUE(cargar(conBancarios({
            {"TIPOS", "T", "A", "S", "DEC130", "CONTADOR", "NUM"},
            {"TIPOS", "T", "B", "", "DEC130", "GP1_RENDIMIENTO", "NUM"},
            {"TIPOS", "T", "C", "", "DEC130", "COMPLEMENTARIA", "TXT"},
            {"TIPOS", "T", "D", "", "DEC130", "DES_PERIODO", "FEC"},
            {"TIPOS", "T", "E", "", "DEC130", "ENTIDAD", "TXT"},
            {"DOS", "PERSONAS", "NIF", "S", "DECLARANTE", "NIF", "TXT"},
            {"DOS", "DECLARANTES", "NIF", "S", "DECLARANTE", "NIF", "TXT"},
        })));
        ScopedMessageRecorder rec;
        ASSERT_TRUE(objetos.booCrearObjeto("DEC130", dec130));
        ASSERT_TRUE(objetos.booCrearObjeto("DECLARANTE", declarante));
        mem = instancia({{"DEC130", dec130}, {"DECLARANTE", declarante}});
    }
    // Fields are given as texts, so a typed value found later in an instance comes from the copy's
    // own conversion.
    static vb::Collection fila(std::initializer_list<const char*> campos) {
        vb::Collection c = vb::Collection::New();
        for (const char* t : campos) c.Add(vb::Variant(t));
        return c;
    }
    vb::Variant valor(const vb::Collection& inst, const char* propiedad) { return inst.Item(propiedad); }

    vb::Collection dec130 = vb::Collection::New(), declarante = vb::Collection::New(), mem;
};

TEST_F(BAS_MEMTest, CopiesTheRowByPositionIntoTheInstances) {
    ScopedMessageRecorder rec;
    // The fields follow the column order CONTADOR, CUENTA, DC, ENTIDAD, NIF, SUCURSAL, so the
    // fifth goes to the other instance. The seventh, "x", has no column and is ignored.
    vb::Variant r = gestor.booBAS_MEM(" datos_bancarios ",
                                      fila({"7", "1234567890", "", "2095", "12345678Z", "0001", "x"}), mem, objetos);
    // The type is checked too, because the result is a Variant that is Empty on failure.
    ASSERT_TRUE(r.type() == vb::VarType::Boolean && r.asBool());
    EXPECT_EQ(valor(dec130, "CONTADOR").asLong(), 7);
    EXPECT_EQ(valor(dec130, "CUENTA").asString(), "1234567890");
    EXPECT_EQ(valor(dec130, "DC").asString(), "");
    EXPECT_EQ(valor(dec130, "ENTIDAD").asString(), "2095");
    EXPECT_EQ(valor(dec130, "SUCURSAL").asString(), "0001");
    EXPECT_EQ(valor(declarante, "NIF").asString(), "12345678Z");
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(BAS_MEMTest, ConvertsEachFieldByTheMemoryType) {
    struct Caso {
        std::vector<const char*> campos;  // A, B, C, D, E
        int32_t contador;
        const char* importe;
        bool marca;
        const char* fecha;
        const char* entidad;
    };
    // Empty fields give zero, false or empty text. "1234,5" shows a decimal comma, "13.5" rounds
    // to 14 and "12abc" gives its leading 12. "s" sets the flag but "SI" does not. Dates turn from
    // year first to day first, and "2011-8-15", with a one-digit month, gives an empty text.
    // "ABCDEFG" is cut to four characters.
    const Caso casos[] = {
        {{"", "", "", "", ""}, 0, "0", false, "", ""},
        {{"12", "1234,5", "s", "2011-04-20", "ABCDEFG"}, 12, "1234.5", true, "20-04-2011", "ABCD"},
        {{"13.5", "-0.0123", "N", "2011/08/15", "AB"}, 14, "-0.0123", false, "15-08-2011", "AB"},
        {{"12abc", "7", "SI", "2011-8-15", ""}, 12, "7", false, "", ""},
    };
    ScopedMessageRecorder rec;
    // The cases share the same instances, so each row must also overwrite what the one before
    // left: the last row's empty ENTIDAD replaces "AB".
    for (const auto& caso : casos) {
        vb::Collection f = vb::Collection::New();
        for (const char* t : caso.campos) f.Add(vb::Variant(t));
        ASSERT_FALSE(gestor.booBAS_MEM("tipos", f, mem, objetos).isEmpty());
        EXPECT_EQ(valor(dec130, "CONTADOR").asLong(), caso.contador) << caso.campos[0];
        EXPECT_EQ(valor(dec130, "GP1_RENDIMIENTO").asCurrency(), vb::Currency::fromDecimalText(caso.importe))
            << caso.campos[1];
        EXPECT_EQ(valor(dec130, "COMPLEMENTARIA").asBool(), caso.marca) << caso.campos[2];
        EXPECT_EQ(valor(dec130, "DES_PERIODO").asString(), caso.fecha) << caso.campos[3];
        EXPECT_EQ(valor(dec130, "ENTIDAD").asString(), caso.entidad) << caso.campos[4];
    }
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(BAS_MEMTest, FailuresLeaveAResultThatTestsFalse) {
    ScopedMessageRecorder rec;
    // Unknown connection: nothing is copied.
    EXPECT_TRUE(gestor.booBAS_MEM("NINGUNA", fila({"9"}), mem, objetos).isEmpty());
    // Zero is the value the new instance started with, so no field was written.
    EXPECT_EQ(valor(dec130, "CONTADOR").asLong(), 0);
    // Several tables: nothing is copied.
    EXPECT_TRUE(gestor.booBAS_MEM("DOS", fila({"X"}), mem, objetos).isEmpty());
    EXPECT_EQ(valor(declarante, "NIF").asString(), "");
    // A short row: the columns before the gap keep their new values.
    EXPECT_TRUE(gestor.booBAS_MEM("TIPOS", fila({"3", "1.5"}), mem, objetos).isEmpty());
    EXPECT_EQ(valor(dec130, "CONTADOR").asLong(), 3);
    // Box 0 comes from the unknown connection and box 1 from the two-table one. The other three
    // share one title and are checked by that alone.
    ASSERT_EQ(rec.boxes().size(), 5u);
    EXPECT_EQ(rec.boxes()[0].title, "BAS->MEM");
    EXPECT_EQ(rec.boxes()[1].title, "Desarrollo");
    EXPECT_EQ(rec.boxes()[1].text, "Solo pueden efectuarse recuperaciones de datos conexiones con una sola tabla.");
    for (size_t i = 2; i < 5; ++i) EXPECT_EQ(rec.boxes()[i].title, "BAS->MEM");
}

}  // namespace
}  // namespace sqlgen::test
