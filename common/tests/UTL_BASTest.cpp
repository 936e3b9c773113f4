/*
 * Tests the query helpers that turn database rows into collections of texts, the checks for
 * records and tables, and the boxes about the previous year's data. Each database test starts from
 * a fresh file with three rows, chosen for their blanks and nulls, and with fixed regional
 * settings, since numbers and dates are turned into text by them. A failed query shows a box;
 * whether the caller still gets the earlier rows depends on the function used.
 */
#include "common/UTL_BAS.h"

#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "runtime/Regional.h"

namespace {

class UtlBasTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = platform::Database::create(path);
        db->executeScript(R"(
            CREATE TABLE CODIGOS (codigo TEXT, orden INTEGER, importe REAL, fecha DATE);
            INSERT INTO CODIGOS VALUES (' ab1 ', 1, 1.5, '2011-12-31');
            INSERT INTO CODIGOS VALUES (NULL, 2, NULL, NULL);
            INSERT INTO CODIGOS VALUES ('C', NULL, 3, NULL);
            CREATE VIEW V AS SELECT codigo FROM CODIGOS;
        )");
    }
    void TearDown() override { db->close(); }
    platform::testing::TestDir tmp;
    // Both paths are taken from tmp, so tmp has to be declared first.
    std::string dir = tmp.path(), path = (tmp / "P.MDB");
    platform::DatabaseRef db;
    // Fixes the decimal comma and the day-first dates that the tests expect, whatever the settings
    // of the machine.
    vb::ScopedRegional regional{vb::RegionalSettings{}};
};

TEST_F(UtlBasTest, RowsAreTextsUnderUpperCaseNamesKeyedByKeyFields) {
    platform::ScopedMessageRecorder rec;
    // The list of key fields may hold blanks, any case and a trailing comma. The values are
    // trimmed and joined with an underscore: ' ab1 ' and 1 give AB1_1, which is then found in any
    // case.
    vb::Collection filas = UTL_BAS::colConsultaDAO(db, "SELECT * FROM CODIGOS ORDER BY rowid", 0, " codigo , ORDEN ,");
    ASSERT_FALSE(filas.isNothing());
    ASSERT_EQ(filas.Count(), 3);
    vb::Collection a = filas.Sub("ab1_1");
    EXPECT_EQ(vb::CStr(a.Item("CODIGO")), " ab1 ");  // values are not trimmed
    EXPECT_EQ(a.KeyAt(3), "IMPORTE");
    EXPECT_EQ(vb::CStr(a.Item("IMPORTE")), "1,5");
    EXPECT_EQ(vb::CStr(a.Item("FECHA")), "31/12/2011");
    EXPECT_EQ(vb::CStr(filas.Sub("2").Item("codigo")), "");  // null first value: no separator
    EXPECT_EQ(filas.KeyAt(3), "C_");                         // null last value keeps it
    EXPECT_TRUE(rec.boxes().empty());

    // Limit, no rows, name-value rows, scrollable cursor.
    EXPECT_EQ(UTL_BAS::colConsultaDAO(db, "SELECT * FROM CODIGOS", 1).Count(), 1);
    vb::Collection vacia = UTL_BAS::colConsultaDAO(db, "SELECT * FROM CODIGOS WHERE 0");
    // A query without rows gives an empty collection, which callers must tell from the Nothing of
    // a failed one.
    ASSERT_FALSE(vacia.isNothing());
    EXPECT_EQ(vacia.Count(), 0);
    vb::Collection pares = UTL_BAS::colConsultaDAO(db, "SELECT orden FROM CODIGOS", 0, "", true, true, true);
    ASSERT_EQ(pares.Count(), 3);
    // In this form each field is a small collection with its name and its value, kept under the
    // field name.
    EXPECT_EQ(vb::CStr(pares.Sub(1).Sub("ORDEN").Item("NOMBRE")), "ORDEN");
    EXPECT_EQ(vb::CStr(pares.Sub(1).Sub("ORDEN").Item("VALOR")), "1");
}

TEST_F(UtlBasTest, FailuresBoxAndKeepTheRowsBeforeThem) {
    platform::ScopedMessageRecorder rec;
    // Once trimmed, 'AB1 ' with 1 builds the same key as the first row.
    db->execute("INSERT INTO CODIGOS VALUES ('AB1 ', 1, 0, NULL)");
    vb::Collection filas = vb::Collection::New();
    EXPECT_FALSE(UTL_BAS::booConsultaBaseDatos(db, filas, "SELECT * FROM CODIGOS ORDER BY rowid", 0, "CODIGO,ORDEN"));
    EXPECT_EQ(filas.Count(), 3);  // the fourth row repeats the key AB1_1
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Consulta Base Datos");
    EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::Information);

    // Here a failure returns Nothing, so no partial rows can be reached, unlike the call above
    // that fills the caller's collection.
    EXPECT_TRUE(UTL_BAS::colConsultaDAO(db, "SELECT * FROM NADA").isNothing());
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_NE(rec.boxes()[1].text.find("no such table"), std::string::npos);
    // A key field that the query does not return is a failure too.
    EXPECT_TRUE(UTL_BAS::colConsultaDAO(db, "SELECT * FROM CODIGOS", 0, "NOEXISTE").isNothing());
}

TEST_F(UtlBasTest, HandedInCursorIsReadFromItsPositionAndLeftOpen) {
    platform::ScopedMessageRecorder rec;
    auto rs = db->openRecordset("SELECT orden FROM CODIGOS ORDER BY rowid");
    // Skips the first of the three rows; reading must go on from here and not go back to the
    // start.
    rs->moveNext();
    vb::Collection filas = vb::Collection::New();
    EXPECT_TRUE(UTL_BAS::booConsultaDAO(db, filas, "", 0, "", false, false, rs.get()));
    EXPECT_EQ(filas.Count(), 2);
    EXPECT_TRUE(rs->isOpen());
    // The cursor is now at its end, so nothing is left to read. The count of 0 also shows that the
    // collection is replaced and not added to.
    EXPECT_TRUE(UTL_BAS::booConsultaDAO(db, filas, "", 0, "", false, false, rs.get()));
    EXPECT_EQ(filas.Count(), 0);
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(UtlBasTest, RecordAndTableExistence) {
    platform::ScopedMessageRecorder rec;
    EXPECT_TRUE(UTL_BAS::booDAO_ExisteRegistro(db, "CODIGOS", "ORDEN", "2", ""));
    // The last argument is a further condition that must hold for the same row: the row with ORDEN
    // 2 has a null CODIGO, so the two never meet.
    EXPECT_FALSE(UTL_BAS::booDAO_ExisteRegistro(db, "CODIGOS", "ORDEN", "2", "(CODIGO = 'C')"));
    EXPECT_TRUE(UTL_BAS::booExisteRegistro(path, "CODIGOS", "CODIGO", "'C'", "([ORDEN] IS NULL)"));
    EXPECT_TRUE(rec.boxes().empty());
    // This variant opens the file by its path, and one that cannot be opened gives a box and
    // false.
    EXPECT_FALSE(UTL_BAS::booExisteRegistro(dir + "/NADA.MDB", "CODIGOS", "ORDEN", "1", ""));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "booExisteRegistro");

    EXPECT_TRUE(UTL_BAS::booExisteTabla(db, "codigos"));
    EXPECT_FALSE(UTL_BAS::booExisteTabla(db, "V"));  // a query is no table
    EXPECT_FALSE(UTL_BAS::booExisteTabla(db, "NADA"));
    // Without a database the answer is false, and no box is shown.
    EXPECT_FALSE(UTL_BAS::booExisteTabla(nullptr, "CODIGOS"));
    EXPECT_EQ(rec.boxes().size(), 1u);

    // The value is bound: a text holding quotes is only a text, and SQL in its place is refused.
    struct Case {
        const char* campo;
        const char* valor;
        bool existe;
        // Tells an ordinary 'not found', which is silent, from a refused argument, which gives one
        // box. A number may carry blanks, a sign or decimals, so ' +2 ' and '2.0' both find 2, but
        // an empty value is refused.
        size_t cajas;
    };
    const Case cases[] = {
        {"CODIGO", "\"C\"", true, 0},    {"CODIGO", "'C'' OR ''1''=''1'", false, 0},
        {"ORDEN", " +2 ", true, 0},      {"ORDEN", "2.0", true, 0},
        {"ORDEN", "2 OR 1=1", false, 1}, {"ORDEN", "'2' OR 'a'='a'", false, 1},
        {"ORDEN", "", false, 1},         {"ORDEN] = 2 OR [ORDEN", "2", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.campo) + " = " + c.valor);
        // The boxes add up over the test, so each case is judged by the difference.
        size_t antes = rec.boxes().size();
        EXPECT_EQ(UTL_BAS::booDAO_ExisteRegistro(db, "CODIGOS", c.campo, c.valor, ""), c.existe);
        EXPECT_EQ(rec.boxes().size() - antes, c.cajas);
    }
}

TEST(UtlBasBoxes, PreviousYearImportBoxes) {
    platform::ScopedMessageRecorder rec;
    // The answers are used in order: Yes makes the first question return true, No makes the second
    // return false. The third box is a notice and has no answer here.
    rec->script = {platform::Answer::Yes, platform::Answer::No};
    EXPECT_TRUE(UTL_BAS::booPreguntarRecuperarAnterior());
    EXPECT_FALSE(UTL_BAS::booPreguntarRecuperarAnterior());
    UTL_BAS::AvisoBDAnteriorIncorrecta();
    ASSERT_EQ(rec.boxes().size(), 3u);
    EXPECT_EQ(rec.boxes()[0].text,
              "No se ha encontrado la instalación del programa del ejercicio anterior.\r\n"
              "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?");
    EXPECT_EQ(rec.boxes()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(rec.boxes()[0].title, "Tirvalako Foru Aldundia");
    EXPECT_EQ(rec.boxes()[2].title, "Tirvalaako Foru Aldundia");
    EXPECT_EQ(rec.boxes()[2].icon, platform::Icon::Information);
}

}  // namespace
