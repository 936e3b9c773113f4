/*
 * Tests a single error record, its message text and its full description in both languages, and
 * the key list used for identification. Records are made by adding findings to a list that belongs
 * to the prepared registry, so they have passed its checks before a test changes them. Message
 * boxes are recorded, which lets the tests tell a silent failure from a reported one.
 */
#include "errors/clsRegError.h"

#include <gtest/gtest.h>

#include "errors/clsIdentificacion.h"
#include "errors/tests/RegistroPrueba.h"
#include "platform/MessageBox.h"

using namespace errors;
using errors::prueba::agregar;

namespace {

struct Registro : ::testing::Test {
    std::shared_ptr<clsGestorErrores> gestor = prueba::registro();
    std::shared_ptr<clsListaErrores> lista = gestor->objCrearListaErrores();
    platform::ScopedMessageRecorder boxes;

    // The new record is the last one, and as positions start at 1 the count is also its position.
    // A refused add fails the test but does not stop the helper.
    std::shared_ptr<clsRegError> nuevo(int32_t codigo, const std::string& objeto, const std::string& campo,
                                       const std::string& complemento = {}) {
        EXPECT_TRUE(agregar(*lista, codigo, objeto, campo, "v", complemento));
        return lista->colErrores().Item(lista->lngNumErrores()).as<clsRegError>();
    }
};

// An ordinary field puts its own description in the heading and hands its name back. A field
// starting with "$" takes a general heading and leaves the caller's variable as it was. A
// complement follows after ". " in capitals, and a blank one adds nothing.
TEST_F(Registro, TheMessageTextTakesTheHeadingOfItsField) {
    struct Caso {
        std::string campo, idioma, complemento, texto, variable;
    };
    const Caso casos[] = {
        {"NIF", "C", "otro dato", "Campo: Campo NIF\rTexto 20. OTRO DATO", "NIF"},
        {"NIF", "e", "", "Eremua: Eremua NIF\rTestua 20", "NIF"},
        {"NIF", "EUS", " ", "Campo: Campo NIF\rTexto 20", "NIF"},  // only "E" is Basque
        {"$AVISO", "C", "mas", "Aviso: Texto 20. MAS", "sin tocar"},
        {"$AVISO", "E", "", "Oharra: Testua 20", "sin tocar"},
        {"$GENERAL", "C", "", "Error: Texto 20", "sin tocar"},
        {"$GENERAL", "E", "", "Akatsa: Testua 20", "sin tocar"},
    };
    for (const auto& c : casos) {
        auto reg = nuevo(20, "DECLARANTE", c.campo, c.complemento);
        std::string variable = "sin tocar";
        EXPECT_EQ(reg->strMsgBox(gestor, c.idioma, variable), c.texto) << c.campo << c.idioma;
        EXPECT_EQ(variable, c.variable);
        std::string desCampo, desError, tipo;
        reg->ObtenerPartesError(gestor, c.idioma, desCampo, desError, tipo);
        EXPECT_EQ(tipo, "GRAVE");
        // The field description is empty exactly for the names that start with "$".
        EXPECT_EQ(desCampo.empty(), c.campo[0] == '$');
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Registro, AMissingDefinitionGivesAnEmptyText) {
    auto reg = nuevo(20, "DECLARANTE", "NIF");
    // The code is changed after the add, because the list would have refused an unknown one.
    reg->lngCodigo(77);
    std::string variable;
    EXPECT_EQ(reg->strMsgBox(gestor, "C", variable), "");
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(boxes.boxes()[0].text, "No existe el error con código 77 en la tabla de errores LISTA_ERRORES");
}

// Without an additional field the index still reads "0", while its name, value and description are
// empty.
TEST_F(Registro, TheFullDescriptionReportsAnEmptyAdditionalField) {
    auto reg = nuevo(21, "DEC130", "GP2", "nota");
    auto prop = reg->objPropiedades(gestor, "E");
    ASSERT_TRUE(prop);
    EXPECT_EQ(prop->strObjeto_Nombre(), "DEC130");
    EXPECT_EQ(prop->strObjeto_Descripcion(), "Objektua DEC130");
    EXPECT_EQ(prop->strObjeto_Index(), "0");
    EXPECT_EQ(prop->strCampo_Nombre(), "GP2");
    EXPECT_EQ(prop->strCampo_Descripcion(), "Eremua GP2");
    EXPECT_EQ(prop->strCampo_Valor(), "V");
    EXPECT_EQ(prop->strCampoAdicional_Index(), "0");
    EXPECT_EQ(
        prop->strCampoAdicional_Nombre() + prop->strCampoAdicional_Valor() + prop->strCampoAdicional_Descripcion(), "");
    EXPECT_EQ(prop->strError_Tipo(), "GRAVE");
    EXPECT_EQ(prop->strError_Codigo(), 21);
    EXPECT_EQ(prop->strError_Descripcion(), "Testua 21");
    EXPECT_EQ(prop->strTextoComplementario(), "NOTA");
    // The description shares the record's collection instead of copying it, so a change through
    // one is seen through the other.
    EXPECT_TRUE(prop->colValoresAdicionales().sameAs(reg->colValoresAdicionales()));

    reg->lngCodigo(77);  // unknown definitions are skipped without a box
    prop = reg->objPropiedades(gestor, "C");
    EXPECT_EQ(prop->strError_Codigo(), 77);
    EXPECT_EQ(prop->strError_Tipo(), "");
    EXPECT_TRUE(boxes.boxes().empty());
}

// Both arguments are rewritten in capitals, in place. A repeated key is refused and the first
// value stays, so the later lookup gives "X" and not "Y".
TEST(Identificacion, KeysAndValuesAreKeptInCapitals) {
    platform::ScopedMessageRecorder boxes;
    clsIdentificacion id;
    std::string campo = " nif ", valor = "x";
    EXPECT_TRUE(id.booAgregarClave(campo, valor));
    EXPECT_EQ(campo, "NIF");
    EXPECT_EQ(valor, "X");
    campo = "NIF";
    valor = "y";
    EXPECT_FALSE(id.booAgregarClave(campo, valor));
    campo = "nif";
    EXPECT_EQ(id.strValorClave(campo), "X");
    campo = "otro";
    EXPECT_EQ(id.strValorClave(campo), "");
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, "La clave NIF ya existe en la lista de claves");
    EXPECT_EQ(boxes.boxes()[0].title, "Agregar Clave");
    EXPECT_EQ(boxes.boxes()[1].text, "La clave OTRO no existe en la lista de claves");
    EXPECT_EQ(boxes.boxes()[1].title, "Valor Clave");
}

}  // namespace
