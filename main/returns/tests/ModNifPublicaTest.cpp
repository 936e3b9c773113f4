// The identifier rewrite on a copy of the working template, configured as the identifier-change
// window configures it: the copy of the persons row when the relation asks for one, the returns
// that follow, duplicates, the question, stale persons rows, and failures that change nothing.
#include <gtest/gtest.h>

#include "main/returns/clsModNifPublica.h"
#include "main/returns/tests/Entorno.h"

namespace {

using platform::Answer;
using platform::ScopedMessageRecorder;
using returns::testing::cajas;
namespace Z = startup::ZEPRA_MAIN;

// Each test gets a new fixture object, so tables registered or columns added by one test don't
// reach the next. The starting data is one taxpayer, 11111111H, with a persons row and two
// returns.
class ModNifPublicaTest : public returns::testing::Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        rewrite.strMSG_NifCoincidente = "Ya hay datos con el NIF";
        rewrite.strMSG_DeseaContinuar = "¿Desea continuar?";
        rewrite.strTablaPersonas = "PERSONAS";
        rewrite.strCampoNifPersonas = "NIF";
        rewrite.strCampoNombrePersonas = "NOMBRE";
        // Registers the table searched for the new identifier. The question in the tests depends
        // on a match here, and PERSONAS is left out, so a persons row alone raises none.
        ASSERT_TRUE(rewrite.booAgregarTabla("DECLARANTES", "NIF"));
        declarante("11111111H", "PEREZ");
        // One empty and one filled column let the copy test tell a text turned into Null from a
        // value carried over.
        db->execute("UPDATE PERSONAS SET DOMICILIO = '', TELEFONO = '944000000' WHERE NIF = '11111111H'");
        // Two periods, so that the tests can tell whether both returns moved. The call in cambiar
        // names only DECLARANTES, and these rows must follow it.
        db->execute(
            "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('11111111H', 2012, ?, ?)",
            {std::string("1T"), int32_t(1)});
        db->execute(
            "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('11111111H', 2012, ?, ?)",
            {std::string("2T"), int32_t(2)});
    }
    // Rewrites 11111111H to the given identifier with neither filter nor error mark, hence the
    // empty names and Variants. The outcome also comes back through mensaje and existente, which
    // keep the last call's values. DUPLICADO is the text expected in mensaje when the new
    // identifier collides.
    bool cambiar(const std::string& nuevo) {
        return rewrite.booModificacionNif("DECLARANTES", "NIF", "DUPLICADO", "11111111H", nuevo, db, mensaje, "",
                                          vb::Variant(), "", vb::Variant(), existente);
    }
    long cuenta(const std::string& sql, const std::string& nif) { return vb::CLng(db->scalar(sql, {nif})); }

    returns::clsModNifPublica rewrite;
    // This value and existente start as the opposite of what a successful call leaves, so the
    // first test proves that the call sets both.
    std::string mensaje = "previo";
    bool existente = true;
};

TEST_F(ModNifPublicaTest, CopiesThePersonsRowAndTheReturnsFollow) {
    ScopedMessageRecorder rec;
    ASSERT_TRUE(cambiar("22222222J")) << mensaje;
    EXPECT_EQ(mensaje, "");
    EXPECT_FALSE(existente);
    EXPECT_EQ(valor("SELECT NIF FROM DECLARANTES"), "22222222J");
    // The copy is added and the old persons row stays: 1 + 1 = 2.
    EXPECT_EQ(filas("PERSONAS"), 2);
    EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '22222222J'"), "PEREZ");
    EXPECT_EQ(valor("SELECT TELEFONO FROM PERSONAS WHERE NIF = '22222222J'"), "944000000");
    // An empty text is copied as Null.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PERSONAS WHERE NIF = ? AND DOMICILIO IS NULL", "22222222J"), 1);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM [DECLARACION 130] WHERE NIF = ?", "22222222J"), 2);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM [DECLARACION 130] WHERE NIF = ?", "11111111H"), 0);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(ModNifPublicaTest, AStalePersonsRowGoesFirst) {
    // The identifier has a persons row but no taxpayer, so it doesn't count as in use: the row is
    // replaced without a question.
    persona("22222222J", "RESTO");
    ScopedMessageRecorder rec;
    ASSERT_TRUE(cambiar("22222222J")) << mensaje;
    EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '22222222J'"), "PEREZ");
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(ModNifPublicaTest, ANewIdentifierInUseAsksAndADuplicateIsRefused) {
    declarante("22222222J", "GARCIA");
    ScopedMessageRecorder rec;
    // Answering No returns false with an empty message, so a caller can tell the user's choice
    // from an error.
    rec->script = {Answer::No};
    EXPECT_FALSE(cambiar("22222222J"));
    EXPECT_EQ(mensaje, "");
    EXPECT_FALSE(existente);
    ASSERT_EQ(rec.boxes().size(), 1u);
    // The box joins the two configured texts around one line per match, here the identifier and
    // the name.
    EXPECT_EQ(rec.boxes()[0].text, "Ya hay datos con el NIF\r\n\r\n22222222J - GARCIA\r\n\r\n¿Desea continuar?");
    EXPECT_EQ(rec.boxes()[0].buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::Question);
    EXPECT_EQ(rec.boxes()[0].title, "Tirvalako Foru Aldundia");

    // Yes only gets past the question. The update then collides with the existing taxpayer, which
    // sets existente, and the old taxpayer and both returns stay.
    rec->script = {Answer::Yes};
    EXPECT_FALSE(cambiar("22222222J"));
    EXPECT_EQ(mensaje, "DUPLICADO");
    EXPECT_TRUE(existente);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM DECLARANTES WHERE NIF = ?", "11111111H"), 1);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM [DECLARACION 130] WHERE NIF = ?", "11111111H"), 2);
}

TEST_F(ModNifPublicaTest, AFailureAtAnyStepChangesNothing) {
    ScopedMessageRecorder rec;
    // A scanned table that does not exist: the engine's description.
    ASSERT_TRUE(rewrite.booAgregarTabla("NO_EXISTE", "NIF"));
    persona("33333333P", "RESTO");
    EXPECT_FALSE(cambiar("33333333P"));
    EXPECT_NE(mensaje.find("NO_EXISTE"), std::string::npos) << mensaje;
    EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '33333333P'"), "RESTO");

    // The second try refused for another reason: the stale row's delete and the copy are undone.
    returns::clsModNifPublica otro;
    // A separate object is needed because rewrite still has NO_EXISTE registered and would fail
    // again before reaching the update.
    otro.strTablaPersonas = "PERSONAS";
    otro.strCampoNifPersonas = "NIF";
    otro.strCampoNombrePersonas = "NOMBRE";
    otro.booAgregarTabla("DECLARANTES", "NIF");
    // The trigger fires only if PERSONAS already holds the new identifier, so its message also
    // proves that the copy comes before the update.
    db->execute(
        "CREATE TRIGGER BLOQUEO BEFORE UPDATE ON DECLARANTES WHEN EXISTS (SELECT 1 FROM PERSONAS WHERE NIF = NEW.NIF) "
        "BEGIN SELECT RAISE(ABORT, 'cambio bloqueado'); END");
    EXPECT_FALSE(otro.booModificacionNif("DECLARANTES", "NIF", "DUPLICADO", "11111111H", "22222222J", db, mensaje, "",
                                         vb::Variant(), "", vb::Variant(), existente));
    EXPECT_NE(mensaje.find("cambio bloqueado"), std::string::npos) << mensaje;
    // The rows are 11111111H and 33333333P. A copy left behind would make three.
    EXPECT_EQ(filas("PERSONAS"), 2);
    EXPECT_EQ(valor("SELECT NIF FROM DECLARANTES"), "11111111H");

    // An old identifier that is not there rewrites nothing: no success.
    db->execute("DROP TRIGGER BLOQUEO");
    EXPECT_FALSE(otro.booModificacionNif("DECLARANTES", "NIF", "DUPLICADO", "99999999R", "22222222J", db, mensaje, "",
                                         vb::Variant(), "", vb::Variant(), existente));
    EXPECT_NE(mensaje.find("99999999R"), std::string::npos) << mensaje;
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(ModNifPublicaTest, AFilterAndAnErrorMarkLimitTheRewrite) {
    db->execute("ALTER TABLE DECLARANTES ADD COLUMN GRUPO TEXT");
    db->execute("ALTER TABLE DECLARANTES ADD COLUMN MARCA TEXT");
    db->execute("UPDATE DECLARANTES SET GRUPO = 'A', MARCA = 'E'");
    ScopedMessageRecorder rec;
    // The mark matches but the group is B and the row holds A, so no row qualifies and the call
    // fails.
    EXPECT_FALSE(rewrite.booModificacionNif("DECLARANTES", "NIF", "DUPLICADO", "11111111H", "22222222J", db, mensaje,
                                            "GRUPO", std::string("B"), "MARCA", std::string("E"), existente));
    EXPECT_EQ(valor("SELECT NIF FROM DECLARANTES"), "11111111H");
    ASSERT_TRUE(rewrite.booModificacionNif("DECLARANTES", "NIF", "DUPLICADO", "11111111H", "22222222J", db, mensaje,
                                           "GRUPO", std::string("A"), "MARCA", std::string("E"), existente))
        << mensaje;
    // A successful rewrite also clears the mark. COALESCE is needed because joining a Null with ||
    // would make the whole result Null.
    EXPECT_EQ(valor("SELECT NIF || '/' || COALESCE(MARCA, 'null') FROM DECLARANTES"), "22222222J/null");
    // A name that would change the statement is refused.
    EXPECT_FALSE(rewrite.booModificacionNif("DECLARANTES] SET NIF = 'X' --", "NIF", "", "22222222J", "33333333P", db,
                                            mensaje, "", vb::Variant(), "", vb::Variant(), existente));
    EXPECT_EQ(valor("SELECT NIF FROM DECLARANTES"), "22222222J");
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

}  // namespace
