// The document checks on instances of the built object definitions, case tables one row each,
// and the library's number conversion.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attached/UTL_FOR.h"
#include "attached/clsRecurso.h"
#include "attached/clsValidaciones.h"
#include "attached/tests/EntornoDA.h"
#include "objects/clsgestorObjetos.h"
#include "runtime/Regional.h"

namespace {

using attached::testing::EntornoDA;
namespace VARGLOBAL = attached::VARGLOBAL;

// Each check gets an object instance, a property name to fill in when it fails and a collection to
// which it adds its error record. The tests compare all three results.
class ValidacionesTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.strBDProgramaAyuda(e.programa);
        doc.strBDEscrituraPA(e.trabajo);
        // A fatal failure inside SetUp keeps the test body from running, so no check works on a
        // document that did not start.
        ASSERT_TRUE(attached::PRINCIPAL::Inicializar(false, "REP", "C", doc));
    }
    // A new instance of the object with the given values.
    vb::Collection instancia(const std::string& objeto,
                             const std::vector<std::pair<std::string, std::string>>& valores) {
        vb::Collection i = vb::Collection::New();
        // EXPECT and not ASSERT, since an ASSERT can't be used in a function that returns a value.
        // Properties that valores leaves out keep what booCrearObjeto gave them.
        EXPECT_TRUE(VARGLOBAL::GestorObjetos().booCrearObjeto(objeto, i));
        for (const auto& [p, v] : valores) EXPECT_TRUE(VARGLOBAL::GestorObjetos().AsignarValor(objeto, p, v, i)) << p;
        return i;
    }
    // Writes the latest error record as one text: type GRV, code 4, object RECURSO and two empty
    // fields give "GRV4:RECURSO::". Earlier records are not looked at, and no record gives an
    // empty text.
    static std::string registro(const vb::Collection& errores) {
        if (errores.Count() == 0) return "";
        // Collections count from 1, so Count() is the position of the last record.
        vb::Collection r = errores.Sub(errores.Count());
        return vb::CStr(r.Item("TIP")) + vb::CStr(r.Item("COD")) + ":" + vb::CStr(r.Item("OBJ")) + ":" +
               vb::CStr(r.Item("CMP1")) + ":" + vb::CStr(r.Item("CMP2"));
    }

    EntornoDA e;
    attached::clsRecurso doc;
    attached::clsValidaciones v;
};

TEST_F(ValidacionesTest, ExactlyOneContestedActIsMarked) {
    struct Caso {
        std::vector<std::string> marcas;
        bool correcto;
    };
    // The rows agree with one rule: if there is an S, exactly one S must be present and the X
    // marks don't count; without an S, exactly one X. So S,X passes, X,X fails, S,X,S fails on its
    // two S, and X,,X,,S passes on its single S. Case and surrounding blanks are ignored, while
    // "SS" is no mark at all.
    const std::vector<Caso> casos = {
        {{"S", "N", "N", "N", "N", "N", "N"}, true},   {{"S", "N", "S", "N", "N", "N", "N"}, false},
        {{"X", "", "", "", "", "", ""}, true},         {{"X", "X", "", "", "", "", ""}, false},
        {{"N", "N", "N", "N", "N", "N", "N"}, false},  {{"S", "X", "N", "N", "N", "N", "N"}, true},
        {{"N", "N", "N", "N", "N", "N", " s"}, true},  {{"x", "N", "N", "N", "N", "N", "N"}, true},
        {{"SS", "N", "N", "N", "N", "N", "N"}, false}, {{"S", "X", "S", "N", "N", "N", "N"}, false},
        {{"X", "", "X", "", "S", "", ""}, true}};
    // In the order of the marks in each row. The first name is also the property reported on
    // failure.
    const char* actos[] = {"RECU_LIQ_ING_DEV", "RECU_PROV_APRE", "RECU_EMBARGOS", "RECU_VALORACION",
                           "RECU_COMPENSA",    "RECU_SANCION",   "RECU_OTROS"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::PrintToString(c.marcas));
        std::vector<std::pair<std::string, std::string>> valores;
        for (int i = 0; i < 7; ++i) valores.emplace_back(actos[i], c.marcas[i]);
        vb::Collection errores = vb::Collection::New();
        // A known text beforehand shows that success leaves the property name untouched; a failure
        // names the first act, wherever the marks are.
        std::string prop = "antes";
        EXPECT_EQ(v.booActoRecurrido(prop, instancia("RECURSO", valores), errores), c.correcto);
        EXPECT_EQ(prop, c.correcto ? "antes" : "RECU_LIQ_ING_DEV");
        EXPECT_EQ(registro(errores), c.correcto ? "" : "GRV4:RECURSO::");
    }
}

TEST_F(ValidacionesTest, RepresentativeIdentifierAndAccountCases) {
    struct Caso {
        std::string nombre;
        std::vector<std::pair<std::string, std::string>> valores;
        bool correcto;
        std::string error;
    };
    // One filled field is enough to make the representative's data mandatory, starting with the
    // identifier, but a postcode of zeros counts as empty. The taxpayer's own identifier is
    // refused as representative with code 6 even when written with a blank and a small letter. The
    // complete row has no telephone, so that field may stay empty.
    const std::vector<Caso> casos = {
        {"sin representante", {}, true, ""},
        {"solo teléfono", {{"CONT_REP_TEL", "944000000"}}, false, "GRV1:CONTESTACION:CONT_REP_NIF:"},
        {"código postal cero", {{"CONT_REP_CPO", "00000"}}, true, ""},
        {"el propio contribuyente",
         {{"CONT_CON_NIF", "11111111H"}, {"CONT_REP_NIF", " 11111111h"}},
         false,
         "GRV6:CONTESTACION:CONT_REP_NIF:"},
        {"falta la vía",
         {{"CONT_REP_NIF", "22222222J"}, {"CONT_REP_NOM", "GESTORA"}},
         false,
         "GRV1:CONTESTACION:CONT_REP_VIA:"},
        {"completo",
         {{"CONT_REP_NIF", "22222222J"},
          {"CONT_REP_NOM", "GESTORA"},
          {"CONT_REP_VIA", "Kalea"},
          {"CONT_REP_CPO", "48001"},
          {"CONT_REP_MUN", "Bilbao"},
          {"CONT_REP_PRO", "Bizkaia"}},
         true,
         ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vb::Collection errores = vb::Collection::New();
        std::string prop;
        EXPECT_EQ(v.booDatosRepresentanteCorrectos("CONTESTACION", prop, instancia("CONTESTACION", c.valores), errores),
                  c.correcto);
        EXPECT_EQ(registro(errores), c.error);
    }

    // The four parts of a bank account, from the bank's code to the account number, and whether
    // the check accepts them.
    struct Cuenta {
        std::string entidad, sucursal, dc, cuenta;
        bool correcto;
    };
    // An account left empty or all zeros passes; one that is begun must be complete and have the
    // right control digits. For 2100 0001 the weighted sum is 8+8+6=22, a multiple of 11, giving
    // 0. For 0123456789 it is 285, remainder 10, giving 11-10=1. So 01 passes and 02 fails.
    for (const Cuenta& c : std::vector<Cuenta>{{"", "", "", "", true},
                                               {"0000", "0", "00", "0", true},
                                               {"2100", "", "", "", false},
                                               {"2100", "0001", "01", "0123456789", true},
                                               {"2100", "0001", "02", "0123456789", false}}) {
        SCOPED_TRACE(c.entidad + c.sucursal + c.dc + c.cuenta);
        vb::Collection errores = vb::Collection::New();
        std::string prop;
        EXPECT_EQ(v.booDatosBancarios_Correctos("RECURSO", prop,
                                                instancia("RECURSO", {{"RECU_REC_CODENT", c.entidad},
                                                                      {"RECU_REC_CODSUC", c.sucursal},
                                                                      {"RECU_REC_DIGCON", c.dc},
                                                                      {"RECU_REC_NUMCTA", c.cuenta}}),
                                                errores),
                  c.correcto);
        // Whichever part is wrong, the record names the account number.
        EXPECT_EQ(registro(errores), c.correcto ? "" : "GRV3:RECURSO:RECU_REC_NUMCTA:");
    }
    // The checks report through the collection, so neither table may have raised a message box.
    EXPECT_TRUE(e.cajas().empty()) << ::testing::PrintToString(e.cajas());
}

TEST_F(ValidacionesTest, IdentifiersMandatoryDataAndTexts) {
    vb::Collection errores = vb::Collection::New();
    std::string prop;
    // One instance without values, used by several checks below, so their differences come from
    // the arguments.
    vb::Collection vacio = instancia("RECTIFICACION", {});
    // The taxpayer's empty identifier fails; the representative's empty one passes.
    EXPECT_FALSE(v.booNIF_Correcto("RECTIFICACION", prop, vacio, errores, true));
    EXPECT_EQ(registro(errores), "GRV2:RECTIFICACION:RECT_CON_NIF:");
    // The last argument chooses whose identifier is checked: true the taxpayer's, false the
    // representative's.
    EXPECT_TRUE(v.booNIF_Correcto("RECTIFICACION", prop, vacio, errores, false));
    // Blanks around the identifier and a small letter are accepted. 11111111 divided by 23 leaves
    // 18, whose letter is H.
    EXPECT_TRUE(v.booNIF_Correcto("RECTIFICACION", prop, instancia("RECTIFICACION", {{"RECT_CON_NIF", " 11111111h "}}),
                                  errores, true));
    // The first missing mandatory property of the window; a window that tags none passes.
    EXPECT_FALSE(v.booCamposObligatorios("RECTIFICACION", prop, "f_cab_rec", vacio, errores));
    EXPECT_EQ(prop, "RECT_EJERCICIO");
    // One record from the empty identifier and one from the missing exercise: the checks that
    // passed in between added none.
    EXPECT_EQ(errores.Count(), 2);
    EXPECT_TRUE(v.booCamposObligatorios("RECTIFICACION", prop, "F_NINGUNA", vacio, errores));
    // Texts of blanks only are not written.
    EXPECT_FALSE(v.booAlegDocRellenas(
        "RECTIFICACION", prop, instancia("RECTIFICACION", {{"RECT_CON_ALEG", "  "}, {"RECT_CON_DOC", " "}}), errores));
    // A record of type AVI, not GRV, with both property fields empty; the property to go to comes
    // back in prop alone.
    EXPECT_EQ(registro(errores), "AVI1:RECTIFICACION::");
    EXPECT_EQ(prop, "RECT_CON_ALEG");
    // One of the two texts is enough: the documents are filled and the allegations are not.
    EXPECT_TRUE(
        v.booAlegDocRellenas("RECTIFICACION", prop, instancia("RECTIFICACION", {{"RECT_CON_DOC", "x"}}), errores));
    EXPECT_TRUE(e.cajas().empty()) << ::testing::PrintToString(e.cajas());
}

// Both conversions must agree on every row, and they differ from a plain parse in their rounding
// and in what they do with text and overflow.
TEST(UTL_FOR, StoredNumbersToIntegers) {
    vb::ScopedRegional regional{vb::RegionalSettings{}};  // texts in the Spanish marks
    platform::ScopedMessageRecorder rec;
    struct Caso {
        std::string texto;
        int32_t valor;
    };
    // The comma is the decimal mark and the point groups thousands, so "1.234" is 1234. Halves go
    // to the even neighbour: 2,5 gives 2 and 3,5 gives 4. Empty or non-numeric text gives 0
    // silently.
    for (const Caso& c :
         std::vector<Caso>{{" 42 ", 42}, {"", 0}, {"abc", 0}, {"2,5", 2}, {"3,5", 4}, {"-7", -7}, {"1.234", 1234}}) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(attached::UTL_FOR::lngBAS_VAL(c.texto), c.valor);
        EXPECT_EQ(attached::UTL_FOR::lngPAN_VAL(c.texto), c.valor);
    }
    EXPECT_TRUE(rec.boxes().empty());
    // Above 2147483647, the largest 32-bit integer, the result is 0 and each function raises one
    // message.
    EXPECT_EQ(attached::UTL_FOR::lngBAS_VAL("9999999999"), 0);
    EXPECT_EQ(attached::UTL_FOR::lngPAN_VAL("9999999999"), 0);
    // An ASSERT, since the next line reads the first box.
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[0].title, "Funciones generales de conversión de formatos:lngBAS_VAL");
}

}  // namespace
