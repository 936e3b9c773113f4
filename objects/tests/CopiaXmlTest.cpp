// Copying and gathering instances, the object list, the value dump and the XML placeholders.
#include <filesystem>

#include "objects/tests/Definiciones.h"

namespace objects::test {
namespace {

using platform::ScopedMessageRecorder;

// Each test starts with three objects loaded, in name order A, B and XMLIMP. A carries a property
// of the unknown type RARO between good ones, so copying and dumping both meet a property that has
// no value in an instance. Definiciones::SetUp has to run first, because it creates the database
// and the table that fila writes to.
class CopiaTest : public Definiciones {
protected:
    void SetUp() override {
        Definiciones::SetUp();
        fila("A", 1, "N", {{"TIPO", "LNG"}, {"VAL_DEF", "1"}});
        fila("A", 2, "T", {{"TIPO", "STR"}, {"VAL_DEF", "def"}});
        fila("A", 3, "R", {{"TIPO", "RARO"}});
        fila("A", 4, "M", {{"TIPO", "BOO"}});
        fila("B", 1, "I", {{"TIPO", "CUR"}, {"VAL_DEF", "2.5"}, {"DECIMALES", "2"}});
        // These rows give the XML test its kinds of VAR_XML: blank, padded with spaces, on a
        // number property, on a property the test removes, and in mixed case.
        fila("XMLIMP", 1, "XML_SELLOHOJA", {{"TIPO", "STR"}, {"VAR_XML", ""}});
        fila("XMLIMP", 2, "XML_SELLO", {{"TIPO", "STR"}, {"VAR_XML", " sello "}});
        fila("XMLIMP", 3, "XML_EJERCICIO", {{"TIPO", "LNG"}, {"VAR_XML", "ejercicio"}});
        fila("XMLIMP", 4, "XML_FALTA", {{"TIPO", "STR"}, {"VAR_XML", "falta"}});
        fila("XMLIMP", 5, "XML_NIF", {{"TIPO", "STR"}, {"VAR_XML", "Nif"}});
        ScopedMessageRecorder rec;
        ASSERT_TRUE(cargar());
    }
};

TEST_F(CopiaTest, CopyReplacesTheTargetWithTheSourcesValuesAndDefaults) {
    vb::Collection origen = vb::Collection::New(), destino = vb::Collection::New();
    origen.Add(int32_t{9}, "N");
    origen.Add(true, "M");
    destino.Add("viejo", "VIEJO");
    destino.Add(int32_t{3}, "N");
    ScopedMessageRecorder rec;
    EXPECT_TRUE(gestor.booCopiarObjeto("a", origen, destino));
    // Three values remain: N is 9 from the source, T is its default and M is true. VIEJO is gone
    // and R never gets a value.
    ASSERT_EQ(destino.Count(), 3);
    EXPECT_EQ(destino.Item("N"), vb::Variant(int32_t{9}));
    EXPECT_EQ(destino.Item("T"), vb::Variant("def"));  // the source lacks it: the default stays
    EXPECT_EQ(destino.Item("M"), vb::Variant(true));
    std::vector<std::string> titulos;
    for (const auto& b : rec.boxes()) titulos.push_back(b.title);
    // In order: creating the defaults meets R, reading T from the source finds nothing, and the
    // copy itself meets R. None of them makes the copy fail.
    EXPECT_EQ(titulos, (std::vector<std::string>{"Crear Objeto", "Recuperar Valor", "Copiar Objeto"}));
    EXPECT_EQ(rec.boxes()[2].text, "La propiedad 'R' del objeto 'a' tiene un tipo no tratable 'RARO'.");
}

TEST_F(CopiaTest, CopyOfAnUnknownObjectEmptiesTheTarget) {
    vb::Collection origen = vb::Collection::New(), destino = vb::Collection::New();
    destino.Add(int32_t{3}, "N");
    ScopedMessageRecorder rec;
    // The target is emptied even though the copy fails, so its old contents are lost;
    // booCrearObjeto leaves its collection alone for an unknown name.
    EXPECT_FALSE(gestor.booCopiarObjeto("NADA", origen, destino));
    EXPECT_EQ(destino.Count(), 0);
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[1].text, "No se encuentra el objeto 'NADA' en la lista de objetos.");
    EXPECT_EQ(rec.boxes()[1].icon, platform::Icon::None);
}

TEST_F(CopiaTest, GatheringInstancesBetweenSets) {
    vb::Collection origen = vb::Collection::New(), destino = vb::Collection::New();
    vb::Collection b = vb::Collection::New();
    gestor.booCrearObjeto("B", b);
    origen.Add(b, "B");
    ScopedMessageRecorder rec;
    ASSERT_TRUE(gestor.booAgregarObjeto_Col("B", origen, destino));
    vb::Collection copia = destino.Sub("B");
    EXPECT_FALSE(copia.sameAs(b));
    EXPECT_EQ(copia.Item("I"), vb::Variant(vb::Currency::fromDecimalText("2.5")));
    EXPECT_TRUE(rec.boxes().empty());

    // B is already in the target, so the second call fails and, as checked below, leaves the first
    // copy in place.
    EXPECT_FALSE(gestor.booAgregarObjeto_Col("B", origen, destino));
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[1].text,
              "No se puedo agregar el objeto 'B' a la colección destino de objetos.\r\n"
              "Compruebe que no le ha agregado antes.");
    EXPECT_TRUE(destino.Sub("B").sameAs(copia));

    EXPECT_FALSE(gestor.booAgregarObjeto_Col("A", origen, destino));
    EXPECT_EQ(rec.boxes().back().text,
              "No se encuentra el objeto 'A' en la colección origen de objetos.\r\n"
              "Compruebe que lo ha insertado con la clave correspondiente: 'A'");

    // Default instances of every object: those already there fail, the others are added.
    EXPECT_FALSE(gestor.booAgregarObjetos(destino));
    // B was there and makes the call return false; A and XMLIMP are still added, 1 + 2 = 3.
    EXPECT_EQ(destino.Count(), 3);
    EXPECT_EQ(gestor.strNombreObjeto(1), "A");
    // Positions run from 1 to 3 here; 0, a negative number and one past the end give an empty
    // name.
    EXPECT_EQ(gestor.strNombreObjeto(0), "");
    EXPECT_EQ(gestor.strNombreObjeto(-1), "");
    EXPECT_EQ(gestor.strNombreObjeto(4), "");
}

TEST_F(CopiaTest, ValueDumpIsWrittenWhole) {
    vb::Collection a = vb::Collection::New();
    gestor.booCrearObjeto("A", a);
    gestor.AsignarValor("A", "T", vb::Variant("año"), a);
    ScopedMessageRecorder rec;
    // M has a value but stands after R, so it is not written either. The file holds ñ as the
    // single byte F1.
    gestor.MostrarValoresObjeto(carpeta, a, "A");
    // The property R has no value: the list ends there.
    EXPECT_EQ(platform::testing::readFile(carpeta + "/OLM_A.TXT"), "N=1\r\nT=a\xF1o\r\n");
    EXPECT_TRUE(rec.boxes().empty());

    gestor.MostrarValoresObjeto(carpeta, a, "NADA");
    EXPECT_EQ(platform::testing::readFile(carpeta + "/OLM_NADA.TXT"), "");
    EXPECT_EQ(rec.boxes().size(), 1u);

    gestor.MostrarValoresObjeto(carpeta + "/no/existe", a, "A");
    EXPECT_FALSE(std::filesystem::exists(carpeta + "/no"));
    size_t ficheros = 0;
    for (const auto& e : std::filesystem::directory_iterator(carpeta)) ficheros += e.is_regular_file();
    EXPECT_EQ(ficheros, 3u);  // the database and the two dumps, no temporary left behind
}

TEST_F(CopiaTest, XmlVariablesAndPlaceholders) {
    ScopedMessageRecorder rec;
    vb::Collection lista = gestor.colObtenerCamposVariableXML(" xmlimp ");
    ASSERT_FALSE(lista.isNothing());
    // Five rows less the one with a blank VAR_XML. XML_SELLO therefore comes first, with its
    // spaces kept in the list.
    ASSERT_EQ(lista.Count(), 4);
    EXPECT_EQ(vb::CStr(lista.Sub(1).Item("VAR_XML")), " sello ");
    EXPECT_EQ(vb::CStr(lista.Sub(1).Item("CAMPO")), "XML_SELLO");
    EXPECT_EQ(gestor.colObtenerCamposVariableXML("A").Count(), 0);

    vb::Collection x = vb::Collection::New();
    gestor.booCrearObjeto("XMLIMP", x);
    x.Remove("XML_FALTA");
    EXPECT_TRUE(gestor.booAsignarVariablesXML("XMLIMP", 7, x));
    // The number is padded with zeros to four digits, and the variable is trimmed and put in
    // capitals: 7 and ' sello ' give ($0007$SELLO$). A longer number is kept whole, as 12345
    // below.
    EXPECT_EQ(x.Item("XML_SELLO"), vb::Variant("($0007$SELLO$)"));
    EXPECT_EQ(x.Item("XML_NIF"), vb::Variant("($0007$NIF$)"));
    EXPECT_EQ(x.Item("XML_EJERCICIO"), vb::Variant(int32_t{0}));  // not a text: refused, kept
    EXPECT_FALSE(x.Exists("XML_FALTA"));
    // One box for XML_EJERCICIO, which holds a number, and one for the removed XML_FALTA. Neither
    // turns the result to false.
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[0].title, "Asignar Valor");
    EXPECT_EQ(rec.boxes()[1].title, "Asignar Valor");

    EXPECT_TRUE(gestor.booAsignarVariablesXML("XMLIMP", 0, x));
    EXPECT_EQ(x.Item("XML_SELLO"), vb::Variant("($0000$SELLO$)"));
    EXPECT_TRUE(gestor.booAsignarVariablesXML("XMLIMP", 12345, x));
    EXPECT_EQ(x.Item("XML_SELLO"), vb::Variant("($12345$SELLO$)"));

    vb::Collection a = vb::Collection::New();
    gestor.booCrearObjeto("A", a);
    // An object with no XML variables has nothing to assign, which counts as success.
    EXPECT_TRUE(gestor.booAsignarVariablesXML("A", 1, a));

    // The recorder still holds the boxes of the calls above, so the new ones are counted from
    // here.
    size_t antes = rec.boxes().size();
    EXPECT_FALSE(gestor.booAsignarVariablesXML("NADA", 1, a));
    ASSERT_EQ(rec.boxes().size(), antes + 3);
    EXPECT_EQ(rec.boxes()[antes].title, "colObtenerCamposVariableXML");
    EXPECT_EQ(rec.boxes()[antes + 1].text, "No se pudo recuperar la definición del objeto 'NADA'.");
    EXPECT_EQ(rec.boxes()[antes + 2].text, "No se pudo recuperar la lista de campos variable XML");
}

}  // namespace
}  // namespace objects::test
