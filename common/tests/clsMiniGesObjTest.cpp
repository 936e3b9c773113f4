/*
 * Checks clsMiniGesObj, which keeps definitions of objects and their typed properties and creates
 * instances of them as plain collections. A test declares an object, adds properties to it, has an
 * instance filled with the defaults and then reads or writes values through accessors that check
 * the declared type. That order matters: a property needs its object, and a typed value needs both
 * the definition and an entry in the instance. Failures are seen as a false or empty result plus
 * recorded message boxes. Two conventions, common and print, are compared where they differ.
 */
#include "common/clsMiniGesObj.h"

#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "runtime/Regional.h"

using common::clsMiniGesObj;
using platform::Icon;

namespace {

struct MiniGesObjTest : ::testing::Test {
    // Fixes the regional settings for the test, since amounts such as "12,5" are read with a
    // decimal comma. Declared before g, it is in force when g is built and outlives it.
    vb::ScopedRegional regional{vb::RegionalSettings{}};
    platform::ScopedMessageRecorder boxes;
    clsMiniGesObj g;

    // Returns the box texts in order, so that one comparison checks both the wording and that no
    // other box appeared.
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (auto& b : boxes.boxes()) t.push_back(b.text);
        return t;
    }
};

TEST_F(MiniGesObjTest, NamesAreNormalisedAndDuplicatesRefused) {
    // Stored as OBJ1, trimmed and in upper case, which is why the next call counts as a duplicate.
    // The refusal leaves the first definition in place, so the table is still TABLA.
    EXPECT_TRUE(g.booAgregarObjeto("  obj1 ", "desc", "TABLA"));
    EXPECT_FALSE(g.booAgregarObjeto("OBJ1", "otra", ""));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Agregar Objeto");
    EXPECT_EQ(g.strObjetoTabla("obj1"), "TABLA");

    EXPECT_TRUE(g.booAgregarPropiedad("Obj1", " strNombre ", " d ", "str", true, ""));
    EXPECT_FALSE(g.booAgregarPropiedad("OBJ1", "STRNOMBRE", "", "STR", false, "x"));
    vb::Collection inst;
    ASSERT_TRUE(g.booCrearObjeto("obj1", inst));
    EXPECT_EQ(inst.KeyAt(1), "STRNOMBRE");
    EXPECT_EQ(g.strPropiedadDescripcion("OBJ1", std::string("strnombre")), "d");

    // Metadata getters take the names as passed: blanks are not forgiven.
    boxes->boxes.clear();
    EXPECT_EQ(g.strObjetoTabla(" obj1"), "");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Tabla del objeto");
}

TEST_F(MiniGesObjTest, PropertyOfUndeclaredObjectAndUnknownType) {
    // The undeclared object produces two boxes, and the second shows both names already
    // normalised, although they were passed with blanks and in lower case.
    EXPECT_FALSE(g.booAgregarPropiedad(" x ", " p ", "", "STR", false, ""));
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].title, "Agregar Propiedad");
    EXPECT_EQ(boxes.boxes()[1].text, "Antes de agregar la propiedad 'P', debe crear el objeto 'X'.");
    EXPECT_EQ(boxes.boxes()[1].icon, Icon::Information);

    g.booAgregarObjeto("O", "", "");
    boxes->boxes.clear();
    EXPECT_FALSE(g.booAgregarPropiedad("O", "P", "", " dat ", false, ""));
    EXPECT_EQ(texts(), std::vector<std::string>{"La propiedad 'P' tiene un tipo desconocido: 'DAT'."});
    EXPECT_TRUE(g.colPropiedades("O").Count() == 0);

    boxes->boxes.clear();
    // The default is converted when the property is declared, not when an instance is created.
    // "abc" is no LNG, so the property is refused and the object stays without properties.
    EXPECT_FALSE(g.booAgregarPropiedad("O", "N", "", "LNG", false, "abc"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Agregar Propiedad");
    EXPECT_EQ(g.colPropiedades("O").Count(), 0);
}

TEST_F(MiniGesObjTest, DefaultsByTypeAndDelimiterHandedBack) {
    g.booAgregarObjeto("O", "", "");
    std::string campo, sep;
    // The last two arguments work in both directions. Passed empty, they come back with the values
    // chosen: the property's name as field and a single quote as delimiter. A blank default for a
    // number becomes 0.
    ASSERT_TRUE(g.booAgregarPropiedad("O", "n", "", " lng ", false, "  ", campo, sep));
    EXPECT_EQ(campo, "N");
    EXPECT_EQ(sep, "'");
    ASSERT_TRUE(g.booAgregarPropiedad("O", "c", "", "CUR", false, ""));
    ASSERT_TRUE(g.booAgregarPropiedad("O", "b", "", "BOO", false, ""));
    ASSERT_TRUE(g.booAgregarPropiedad("O", "s", "", "STR", false, "  a  "));
    ASSERT_TRUE(g.booAgregarPropiedad("O", "m", "", "CUR", false, "12,5"));
    vb::Collection i;
    ASSERT_TRUE(g.booCrearObjeto("O", i));
    EXPECT_EQ(g.lngValor(i, "O", "N"), 0);
    EXPECT_EQ(g.curValor(i, "O", "C"), vb::Currency());
    EXPECT_FALSE(g.booValor(i, "O", "B"));
    // Blanks in a text default are part of the value and are kept, unlike those around names and
    // types.
    EXPECT_EQ(g.strValor(i, "O", "S"), "  a  ");
    EXPECT_EQ(g.curValor(i, "O", "M"), vb::Currency::fromDecimalText("12.5"));
    EXPECT_EQ(g.strPropiedadTipo("O", "N"), "LNG");
    EXPECT_EQ(g.strPropiedadCampoBD("O", "N"), "N");
    EXPECT_EQ(g.strPropiedadSeparadorBD("O", "N"), "'");
    EXPECT_TRUE(boxes.boxes().empty());
}

// The two conventions: how a flag's default is read and how the delimiter is defaulted.
// A flag of -1: the common build refuses the default ("S" and "X" are not the run-time's flags).
TEST_F(MiniGesObjTest, ConventionsOfTheBuilds) {
    struct Case {
        const char* tipo;
        const char* defecto;
        const char* sepIn;
        // Uses -1 for a default that the common build refuses, 0 for False and 1 for True. In a
        // refused row comunSep is not compared.
        int comunBool;
        bool impBool;
        const char* comunSep;
        const char* impSep;
    };
    // The builds differ on what counts as a delimiter not given. The common one replaces an empty
    // string with a quote and keeps "SIN_DEFINIR" literally. The print one keeps the empty string
    // and replaces "SIN_DEFINIR" with a quote for BOO and STR, or with nothing for CUR. For flags,
    // print reads S and X as True and the other texts here as False.
    const Case cases[] = {
        {"BOO", " s ", "", -1, true, "", ""},
        {"BOO", "X", "SIN_DEFINIR", -1, true, "", "'"},
        {"BOO", "Si", "", -1, false, "", ""},
        {"BOO", "True", "", 1, false, "'", ""},
        {"BOO", "1", "", 1, false, "'", ""},
        {"STR", "", "SIN_DEFINIR", 0, false, "SIN_DEFINIR", "'"},
        {"CUR", "", "SIN_DEFINIR", 0, false, "SIN_DEFINIR", ""},
        {"LNG", "", "\"", 0, false, "\"", "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + " '" + c.defecto + "' '" + c.sepIn + "'");
        // New managers for each row, because the same object and property names would otherwise be
        // refused as duplicates.
        clsMiniGesObj comun, imp(clsMiniGesObj::Convencion::Impresion());
        for (auto* m : {&comun, &imp}) {
            m->booAgregarObjeto("O", "", "");
            // Reset for each build, since the common one may write its chosen delimiter back into
            // the variable.
            std::string campo, sep = c.sepIn;
            bool ok = m->booAgregarPropiedad("O", "P", "", c.tipo, false, c.defecto, campo, sep);
            if (m == &comun && c.comunBool < 0) {
                EXPECT_FALSE(ok);
                // A refused property does not exist, so there is nothing further to compare for
                // this build.
                continue;
            }
            ASSERT_TRUE(ok);
            EXPECT_EQ(campo, "P");
            bool esperado = m == &comun ? c.comunBool == 1 : c.impBool;
            if (std::string(c.tipo) == "BOO") {
                EXPECT_EQ(m->strPropiedadValorDefecto("O", std::string("P")), esperado ? "True" : "False");
            }
            EXPECT_EQ(m->strPropiedadSeparadorBD("O", "P"), m == &comun ? c.comunSep : c.impSep);
            // The print build leaves the caller's delimiter alone.
            if (m == &imp) { EXPECT_EQ(sep, c.sepIn); }
        }
    }
}

TEST_F(MiniGesObjTest, TypedAccessChecksTypeAndInstance) {
    g.booAgregarObjeto("O", "", "");
    g.booAgregarPropiedad("O", "A", "", "LNG", false, "5");
    g.booAgregarPropiedad("O", "B", "", "BOO", false, "");
    g.booAgregarPropiedad("O", "C", "", "STR", false, "");
    vb::Collection i = vb::Collection::New();
    i.Add(vb::Variant("basura"), "VIEJO");
    // Creating an instance empties the collection it is given: VIEJO disappears and the three
    // properties take its place in the order of their declaration.
    ASSERT_TRUE(g.booCrearObjeto("o", i));
    ASSERT_EQ(i.Count(), 3);
    EXPECT_EQ(i.KeyAt(1), "A");

    // Writing through the accessor of another type is reported and has no effect, so A keeps its
    // default of 5.
    g.strValor(i, "O", "A", "texto");
    EXPECT_EQ(texts(), std::vector<std::string>{
                           "El tipo de la propiedad 'A' del objeto 'O' es 'LNG' pretende utilizarla como 'STR'"});
    EXPECT_EQ(boxes.boxes()[0].icon, Icon::None);
    EXPECT_EQ(g.lngValor(i, "O", "A"), 5);

    g.lngValor(i, " o ", " a ", 7);
    g.booValor(i, "O", "B", true);
    // Writing a value moves its entry to the end. From A, B, C, writing A gives B, C, A, and
    // writing B then gives C, A, B. Code that walks an instance by position cannot count on the
    // declared order after a write.
    EXPECT_EQ(i.KeyAt(2), "A");
    EXPECT_EQ(i.KeyAt(3), "B");
    EXPECT_EQ(g.lngValor(i, "O", "A"), 7);

    boxes->boxes.clear();
    vb::Collection vacia = vb::Collection::New();
    // B is declared but this instance holds no entry for it, so the getter reports the problem and
    // returns the type's neutral value.
    EXPECT_FALSE(g.booValor(vacia, "O", "B"));
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].title, "Property get booValor");
    EXPECT_EQ(boxes.boxes()[1].text, "No se encuentra la propiedad 'B' del objeto 'O'.");

    boxes->boxes.clear();
    EXPECT_FALSE(g.booCrearObjeto("NADA", vacia));
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].title, "Crear Objeto");
    EXPECT_EQ(boxes.boxes()[1].text, "No se encuentra la definición del objeto 'NADA'");
    EXPECT_EQ(vacia.Count(), 0);

    boxes->boxes.clear();
    EXPECT_EQ(g.colPropiedades("NADA").Count(), 0);
    EXPECT_EQ(boxes.boxes().at(0).title, "Obtener colPropiedades");
}

TEST_F(MiniGesObjTest, PrintBuildExtras) {
    clsMiniGesObj p(clsMiniGesObj::Convencion::Impresion());
    p.booAgregarObjeto("O", "", "");
    p.booAgregarPropiedad("O", "N", "Número", "LNG", true, "0");
    p.booAgregarPropiedad("O", "S", "Texto", "STR", true, "   ");
    p.booAgregarPropiedad("O", "I", "Importe", "CUR", true, "0,5");
    p.booAgregarPropiedad("O", "F", "", "BOO", true, "S");
    vb::Collection i, errores;
    ASSERT_TRUE(p.booCrearObjeto("O", i));
    // The SQL form does not follow the regional settings: the amount gets a decimal point, and the
    // true flag below is written as S.
    EXPECT_EQ(p.strValorSQL(i, "O", "I"), "0.5");
    EXPECT_EQ(p.strValorSQL(i, "O", "F"), "S");
    EXPECT_EQ(p.strValorSQL(i, "O", "S"), "");

    // A number equal to 0 or a text of blanks counts as not filled in. Each failure becomes a
    // sub-collection with the keys CAMPO and ERROR.
    EXPECT_FALSE(p.booValidarDatosObligatorios("O", i, errores));
    ASSERT_EQ(errores.Count(), 2);  // N = 0 and S blank; 0,5 is a value
    EXPECT_EQ(vb::CStr(errores.Sub(1).Item("CAMPO")), "N");
    EXPECT_EQ(vb::CStr(errores.Sub(2).Item("ERROR")), "Falta dato obligatorio.");
    p.lngValor(i, "O", "N", 3);
    p.strValor(i, "O", "S", "x");
    EXPECT_TRUE(p.booValidarDatosObligatorios("O", i, errores));
    // A later validation starts its list again, so the two earlier errors are gone.
    EXPECT_EQ(errores.Count(), 0);

    EXPECT_TRUE(p.booAgregarValorPosible("O", "N", "1", "uno"));
    // The value alone identifies an entry, so "1" is refused a second time even with a different
    // description.
    EXPECT_FALSE(p.booAgregarValorPosible("O", "N", "1", "otra"));
    // A result of 0 means that the text begins with this prefix; what follows the line break is
    // not compared.
    EXPECT_EQ(boxes.boxes().back().text.rfind("Agregar Valor  (1,otra).\r\n", 0), 0u);
    EXPECT_EQ(p.colValoresPosibles("O", "N").Count(), 1);

    boxes->boxes.clear();
    vb::Collection e = vb::Collection::New();
    // With an empty description the message leaves out the whole Campo line instead of showing the
    // field's name.
    p.AgregarError("N", "", "Mal", e);
    p.MostrarError("T", e.Sub(1));
    p.AgregarError("N", "Número", "Mal", e);
    p.MostrarError("T", e.Sub(2));
    EXPECT_EQ(texts(), (std::vector<std::string>{"Error: Mal", "Campo: Número\r\nError: Mal"}));
}

}  // namespace
