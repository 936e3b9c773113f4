/*
 * Tests the shared pieces under the validators and screens: the state of a validated value, a
 * keyed collection, typed reading of properties, texts by language and an observer pair whose
 * bodies do nothing. Within a test the steps build on one another, so a line usually depends on
 * the state left by those above it.
 */
#include <gtest/gtest.h>

#include "checks/clsColPropiedades.h"
#include "checks/clsColeccion.h"
#include "checks/clsTextoIdioma.h"
#include "checks/clsValidacion.h"
#include "checks/iObservable.h"
#include "runtime/Error.h"
#include "runtime/Regional.h"

using namespace checks;

TEST(Validacion, EstadoDelValor) {
    clsValidacion e;
    EXPECT_EQ(e.strValor(), "");
    EXPECT_FALSE(e.booFormato_Correcto() || e.booValor_Correcto() || e.booValor_Iniciado());

    e.strValor("ABC");
    EXPECT_TRUE(e.booValor_Iniciado() && e.booValor_Cambiado());
    EXPECT_EQ(e.strValor(), "ABC");
    e.booFormato_Correcto(true);
    e.booValor_Correcto(true);
    // The changed mark is lowered by hand, so the checks after the next assignments are not
    // satisfied by a mark left from the first one.
    e.booValor_Cambiado(false);

    e.strValor("ABC");  // the same value keeps the results
    EXPECT_TRUE(e.booValor_Correcto());
    e.strValor("abc");  // case counts
    EXPECT_FALSE(e.booFormato_Correcto());
    EXPECT_FALSE(e.booValor_Correcto());

    e.booFormato_Correcto(true);
    e.booValor_Correcto(true);
    e.booValor_Cambiado(false);
    e.strValor("");
    EXPECT_FALSE(e.booValor_Iniciado());
    EXPECT_FALSE(e.booValor_Cambiado());
    EXPECT_FALSE(e.booFormato_Correcto() || e.booValor_Correcto());
    EXPECT_EQ(e.strValor(), "");
}

// The value flag reads as true only while the format flag is also true, but it is remembered
// meanwhile. Set to true at first, it reads false and then shows up once the format is marked
// correct.
TEST(Validacion, ReglasDeLasMarcas) {
    clsValidacion e;
    e.strValor("X");
    e.booValor_Correcto(true);
    EXPECT_FALSE(e.booValor_Correcto());  // format not correct
    e.intError(7);
    e.booValor_Correcto(false);
    // Marking the value as wrong keeps the error number, whereas marking it as correct resets the
    // number to 0.
    EXPECT_EQ(e.intError(), 7);
    e.booValor_Correcto(true);
    EXPECT_EQ(e.intError(), 0);

    e.booFormato_Correcto(true);
    EXPECT_TRUE(e.booValor_Correcto());
    e.intError(3);
    // Lowering the format flag also drops the remembered value flag, so raising the format again
    // does not bring the value back. The error number 3 survives both steps.
    e.booFormato_Correcto(false);
    e.booFormato_Correcto(true);
    EXPECT_FALSE(e.booValor_Correcto());
    EXPECT_EQ(e.intError(), 3);
    e.booProvincia_Correcto(true);
    EXPECT_TRUE(e.booProvincia_Correcto());
    EXPECT_EQ(e.intError(), 0);
}

TEST(Coleccion, ClavesYLugares) {
    clsColeccion c;
    EXPECT_EQ(c.lngCount(), 0);
    c.Add("uno", "K1");
    c.Add("dos");
    c.Add("tres", "   ");
    // Keys ignore case, so "k1" duplicates "K1" and the item is dropped without an error. A key of
    // blanks counts as no key, which leaves three items.
    c.Add("otro", "k1");
    EXPECT_EQ(c.lngCount(), 3);
    EXPECT_EQ(c.strClave(1), "K1");
    EXPECT_EQ(c.strClave(2), "");
    EXPECT_EQ(c.strClave(9), "");
    EXPECT_EQ(c.lngIndice("K1"), 1);
    EXPECT_EQ(c.lngIndice("NADA"), 0);
    EXPECT_TRUE(c.Item("NADA").isEmpty());
    EXPECT_EQ(c.Item("k1"), vb::Variant("uno"));
    EXPECT_EQ(c.Item(int32_t{2}), vb::Variant("dos"));

    c.Add("cuatro", "K4");
    // Removing the first item moves "K4" from place 4 to place 3, and the key must follow its
    // item.
    c.Remove(int32_t{1});
    EXPECT_EQ(c.lngIndice("K4"), 3);
    EXPECT_EQ(c.strClave(3), "K4");
    c.Remove("NADA");
    EXPECT_EQ(c.lngCount(), 3);

    c.Clear();
    EXPECT_EQ(c.lngCount(), 0);
    // Clearing must forget the keys as well, or "K1" would be refused here as a duplicate.
    c.Add("otra vez", "K1");
    EXPECT_EQ(c.lngCount(), 1);
}

TEST(ColPropiedades, LecturasTipadas) {
    // The text "12,5" expected below needs a decimal comma, so the regional settings are fixed for
    // the test.
    vb::ScopedRegional regional{vb::RegionalSettings{}};
    vb::Collection col = vb::Collection::New();
    col.Add(12.5, "N");
    col.Add(13.5, "M");
    col.Add(vb::Variant(), "VACIO");
    col.Add(vb::Null, "NULO");
    col.Add("abc", "T");
    clsColPropiedades p;
    p.colPropiedades(col);
    // Halves round to the even neighbour: 12.5 gives 12, while 13.5 gives 14.
    EXPECT_EQ(p.lngPropiedad("N"), 12);
    EXPECT_EQ(p.intPropiedad("N"), 12);
    EXPECT_EQ(p.curPropiedad("N"), vb::Currency::fromDouble(12.5));
    EXPECT_EQ(p.strPropiedad("N"), "12,5");
    EXPECT_EQ(p.lngPropiedad("M"), 14);
    EXPECT_DOUBLE_EQ(p.dblPropiedad(int32_t{2}), 13.5);

    // An empty or null item exists but has no value, and the typed readers turn it into blank text
    // or 0.
    EXPECT_TRUE(p.booExiste("VACIO"));
    EXPECT_FALSE(p.booTieneValor("VACIO"));
    EXPECT_FALSE(p.booTieneValor("NULO"));
    EXPECT_EQ(p.strPropiedad("VACIO"), "");
    EXPECT_EQ(p.lngPropiedad("NULO"), 0);
    EXPECT_EQ(p.strPropiedad("NADA"), "");
    vb::Variant v("sin tocar");
    EXPECT_FALSE(p.booExiste("NADA", &v));
    EXPECT_EQ(v, vb::Variant("sin tocar"));

    // The typed readers accept a missing name but raise on a text that is no number, and the
    // untyped Propiedad raises for a missing name too.
    EXPECT_THROW(p.lngPropiedad("T"), vb::RuntimeError);
    EXPECT_THROW(p.Propiedad("NADA"), vb::RuntimeError);
    clsColPropiedades sin;
    EXPECT_THROW(sin.Propiedad("N"), vb::RuntimeError);
    EXPECT_FALSE(sin.booExiste("N"));
}

TEST(TextoIdioma, UnTextoPorIdioma) {
    clsTextoIdioma t;
    EXPECT_EQ(t.intCount(), 0);
    t.Add("C", "  hola  ");
    t.Add("c", "otro");
    // "c" is the same language as "C", so the second text is ignored and the first one stays,
    // trimmed.
    EXPECT_EQ(t.intCount(), 1);
    EXPECT_EQ(t.strTexto("C"), "hola");
    EXPECT_EQ(t.strTexto("E"), "");
}

TEST(Observable, CuerposVacios) {
    iObservable o;
    iObserver obs;
    o.addObserver(obs, "K");
    o.setChanged();
    EXPECT_EQ(o.countObserver(), 0);
    EXPECT_FALSE(o.hasChanged());
}
