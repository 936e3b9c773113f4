/*
 * Checks a column in its three roles: as a reader of a property bag, as a classifier of type codes
 * and as the product of a definition row. It also checks how sort keys are appended to an order.
 * The helper fila builds the bags and rows from literal pairs, and errorOf turns a raised failure
 * into its number, 0 meaning that nothing was raised.
 */
#include "main/list/clsControlLista.h"

#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "runtime/Regional.h"
#include "runtime/tests/ErrorOf.h"

using list::clsControlLista;
using vb::testing::errorOf;

namespace {

vb::Collection fila(std::initializer_list<std::pair<const char*, vb::Variant>> celdas) {
    vb::Collection c = vb::Collection::New();
    for (const auto& [clave, valor] : celdas) c.Add(valor, clave);
    return c;
}

}  // namespace

TEST(ControlListaTest, BagReadsWithNeutralDefaults) {
    vb::ScopedRegional regional{vb::RegionalSettings{}};  // "12,5" in the Spanish marks
    clsControlLista lector;
    EXPECT_FALSE(lector.booExiste("A"));  // no bag yet
    EXPECT_NE(errorOf([&] { lector.Propiedad("A"); }), 0);

    lector.colPropiedades(fila({{"Vacio", ""}, {"Nulo", vb::Null}, {"Num", "12,5"}, {"Texto", "abc"}}));
    // The marker text shows whether booTieneValor writes its output: it is replaced for the empty
    // text and must survive the Null cell further down.
    vb::Variant valor = "sin tocar";
    // The bag holds "Vacio", so asking for "vacio" also checks that keys are found whatever their
    // case.
    EXPECT_TRUE(lector.booTieneValor("vacio", &valor));  // an empty text is a value
    EXPECT_EQ(valor, vb::Variant(""));
    EXPECT_EQ(lector.strPropiedad("Vacio"), "");
    // An empty text counts as a value and so reaches the number conversion, which raises; only a
    // Null or missing cell takes the default 0.
    EXPECT_NE(errorOf([&] { lector.lngPropiedad("Vacio"); }), 0);

    valor = "sin tocar";
    EXPECT_TRUE(lector.booExiste("Nulo"));
    EXPECT_FALSE(lector.booTieneValor("Nulo", &valor));
    EXPECT_EQ(valor, vb::Variant("sin tocar"));
    EXPECT_EQ(lector.strPropiedad("Nulo"), "");
    EXPECT_EQ(lector.lngPropiedad("Nulo"), 0);
    // A typed getter answers its default for a missing key, while Propiedad raises for the same
    // key at the end of this test.
    EXPECT_EQ(lector.dblPropiedad("Falta"), 0.0);

    EXPECT_EQ(lector.lngPropiedad("Num"), 12);  // half to even
    EXPECT_EQ(lector.intPropiedad("Num"), 12);
    EXPECT_DOUBLE_EQ(lector.dblPropiedad("Num"), 12.5);
    EXPECT_EQ(lector.curPropiedad("Num"), vb::CCur(12.5));
    EXPECT_EQ(errorOf([&] { lector.intPropiedad("Texto"); }), vb::errTypeMismatch);
    EXPECT_NE(errorOf([&] { lector.Propiedad("Falta"); }), 0);
}

TEST(ControlListaTest, TypeCodes) {
    struct Case {
        const char* codigo;
        bool texto, numerico, importe, porcentaje, fecha;
    };
    // The near misses fix the limits of each rule: "str" fails because case counts, and "PR" and
    // "PRCT" because a percentage code has three characters. "IM" and "IMP" must come out both as
    // amounts and as numbers.
    const Case cases[] = {
        {"STR", true, false, false, false, false},  {"TX", true, false, false, false, false},
        {"str", false, false, false, false, false}, {"", false, false, false, false, false},
        {"IM", false, true, true, false, false},    {"IMP", false, true, true, false, false},
        {"NE", false, true, false, false, false},   {"CUR", false, true, false, false, false},
        {"FE", false, false, false, false, true},   {"PRC", false, false, false, true, false},
        {"PR", false, false, false, false, false},  {"PRCT", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigo);
        clsControlLista col;
        col.strTipoDato(c.codigo);
        EXPECT_EQ(col.booTexto(), c.texto);
        EXPECT_EQ(col.booNumerico(), c.numerico);
        EXPECT_EQ(col.booImporte(), c.importe);
        EXPECT_EQ(col.booPorcentaje(), c.porcentaje);
        EXPECT_EQ(col.booFecha(), c.fecha);
    }
}

TEST(ControlListaTest, SortKeysAppendInCallOrder) {
    // Records the message boxes, so that the successful calls can be shown to raise none and the
    // failing one exactly one.
    platform::ScopedMessageRecorder boxes;
    vb::Collection orden = vb::Collection::New();
    EXPECT_TRUE(clsControlLista().booEstablecerOrden("NIF", orden, "ASC"));
    // The same field is added twice on purpose: entries go in without a key, so the second is not
    // refused as a duplicate and the direction of each is kept.
    EXPECT_TRUE(clsControlLista().booEstablecerOrden("NIF", orden, "DESC"));
    ASSERT_EQ(orden.Count(), 2);
    EXPECT_EQ(orden.Sub(1)["CAMPO"], vb::Variant("NIF"));
    EXPECT_EQ(orden.Sub(2)["TIPO_ORDEN"], vb::Variant("DESC"));
    EXPECT_TRUE(boxes.boxes().empty());

    // A default-constructed collection is Nothing, unlike the empty one that New() gives. Filling
    // the entry still works and only the append fails, hence a single box.
    vb::Collection ninguna;
    EXPECT_FALSE(clsControlLista().booEstablecerOrden("NIF", ninguna, "ASC"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Establecer Orden");
    EXPECT_EQ(boxes.boxes()[0].icon, platform::Icon::Information);
}

TEST(ControlListaTest, ColumnFromDefinitionRow) {
    // Each cell exercises one rule: the length -3 must become 0, the Null table must read as an
    // empty text, and with two headings present the code "EUS" must choose "IFZ".
    clsControlLista col = clsControlLista::DesdeDefinicion(fila({{"dgAlineacion", "D"},
                                                                 {"dgMaxLong", -3},
                                                                 {"dgAncho", 1500},
                                                                 {"dgOrigenDato", "NIF"},
                                                                 {"dgTipoDato", "str"},
                                                                 {"dgTabla", vb::Null},
                                                                 {"dgTextoCAS", "N.I.F."},
                                                                 {"dgTextoEUS", "IFZ"}}),
                                                           "EUS");
    EXPECT_EQ(col.strAlineacion(), "D");
    EXPECT_EQ(col.intMaxLong(), 0);
    EXPECT_EQ(col.lngAncho(), 1500);
    EXPECT_EQ(col.strOrigenDato(), "NIF");
    EXPECT_EQ(col.strTipoDato(), "str");  // kept as written
    EXPECT_EQ(col.strTabla(), "");
    EXPECT_EQ(col.strEtiqueta(), "IFZ");
    EXPECT_FALSE(col.booExiste("dgAncho"));  // the column keeps no bag

    // These rows hold a single cell, so they also show that the missing ones, the heading
    // included, raise nothing. A positive length such as 40 passes unchanged.
    EXPECT_EQ(clsControlLista::DesdeDefinicion(fila({{"dgMaxLong", vb::Null}}), "CAS").intMaxLong(), 0);
    EXPECT_EQ(clsControlLista::DesdeDefinicion(fila({{"dgMaxLong", 40}}), "CAS").intMaxLong(), 40);
}
