// The import marks on a copy of the working template: marking, finding and removing identifiers
// whatever their case, blanks, quotes or length; the table check; the marks file and its key.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "import/clsGestorMarImpPA.h"
#include "platform/Database.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"

namespace {

using platform::Answer;
using platform::ScopedMessageRecorder;
using platform::testing::TestDir;

const std::string kPlantilla = std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb";

// Each test works on its own copy of the template, so it can drop tables or add triggers freely.
// ruta needs dir to exist first, and db, declared after both, is released before the folder object
// is destroyed.
class GestorMarImpPATest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(kPlantilla, ruta);
        db = platform::Database::open(ruta);
    }
    // Reads the table directly instead of asking marcador, so a test sees the identifiers exactly
    // as they were stored.
    std::vector<std::string> marcas() {
        std::vector<std::string> r;
        auto rs = db->query("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY IDENTIFICADOR");
        for (; !rs->eof(); rs->moveNext()) r.push_back(vb::CStr(rs->value(0)));
        return r;
    }
    // Inserts past marcador, so values reach the table just as given, including lower case, outer
    // blanks and empty text that booMarcar would not store in that form.
    void guardar(const std::vector<std::string>& valores) {
        for (const auto& v : valores) db->execute("INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES (?)", {v});
    }

    TestDir dir;
    std::string ruta = dir / "ZEPRAW11.MDB";
    platform::DatabaseRef db;
    import::clsGestorMarImpPA marcador;
};

TEST_F(GestorMarImpPATest, MarksOnceWhateverTheCaseAndBlanks) {
    ScopedMessageRecorder rec;
    EXPECT_TRUE(marcador.booMarcar("x1", db));
    EXPECT_TRUE(marcador.booMarcar("x1", db));
    // Two calls with "x1" leave one row, in upper case: marking again replaces the mark instead of
    // adding a second.
    EXPECT_EQ(marcas(), std::vector<std::string>{"X1"});
    EXPECT_TRUE(marcador.booMarcado(" x1 ", db));
    EXPECT_FALSE(marcador.booMarcado("X2", db));

    // Empty and blank identifiers change nothing, also as a prefix.
    for (const char* vacio : {"", "   "}) {
        SCOPED_TRACE(std::string("'") + vacio + "'");
        EXPECT_TRUE(marcador.booMarcar(vacio, db));
        // Taken literally, an empty prefix begins every identifier and would clear the whole
        // table. The X1 still present after the loop proves that blank input is turned away first.
        EXPECT_TRUE(marcador.booDesMarcar(vacio, db, true));
        EXPECT_TRUE(marcador.booDesMarcar(vacio, db, false));
        EXPECT_FALSE(marcador.booMarcado(vacio, db));
    }
    EXPECT_EQ(marcas(), std::vector<std::string>{"X1"});

    // One character beyond the column's width is refused without a box.
    EXPECT_FALSE(marcador.booMarcar(std::string(51, 'A'), db));
    // 50 characters is the longest identifier accepted. The list below holds this one and X1, so
    // the refused 51 characters were not cut to fit either.
    EXPECT_TRUE(marcador.booMarcar(std::string(50, 'A'), db));
    EXPECT_EQ(marcas(), (std::vector<std::string>{std::string(50, 'A'), "X1"}));
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(GestorMarImpPATest, RemovesTheIdentifierOrEveryOneThatBeginsWithIt) {
    // Each case starts from the same five identifiers and names those that must remain. With "ab"
    // as a prefix, AB and ABC go, while XAB stays because it has the text only at its end, and A_B
    // because its second character differs.
    struct Caso {
        const char* id;
        bool prefijo;
        std::vector<std::string> quedan;
    } casos[] = {
        {"ab", true, {"XAB", "A_B", "A%"}},
        {"ab", false, {"ABC", "XAB", "A_B", "A%"}},
        {"zz", true, {"AB", "ABC", "XAB", "A_B", "A%"}},
        // Pattern characters of the identifier match only themselves.
        {"a_", true, {"AB", "ABC", "XAB", "A%"}},
        {"a%", true, {"AB", "ABC", "XAB", "A_B"}},
    };
    ScopedMessageRecorder rec;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.id) + (c.prefijo ? " prefix" : " exact"));
        // The table is refilled for each case, so no case depends on what an earlier one removed.
        db->execute("DELETE FROM MARCAS_IMPORTACION");
        guardar({"AB", "ABC", "XAB", "A_B", "A%"});
        // The result is true even for "zz", which matches nothing: having no mark to remove is not
        // a failure.
        EXPECT_TRUE(marcador.booDesMarcar(c.id, db, c.prefijo));
        std::vector<std::string> esperadas = c.quedan;
        // Both sides are sorted by the same rule, because the cases are written in insertion order
        // and the database may place "_" and "%" differently.
        std::sort(esperadas.begin(), esperadas.end());
        std::vector<std::string> quedan = marcas();
        std::sort(quedan.begin(), quedan.end());
        EXPECT_EQ(quedan, esperadas);
    }
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(GestorMarImpPATest, AQuoteIsMarkedFoundAndRemovedLikeAnyOther) {
    ScopedMessageRecorder rec;
    EXPECT_TRUE(marcador.booMarcar("o'neil", db));
    EXPECT_TRUE(marcador.booMarcado("O'NEIL", db));
    // If this text were pasted into the SQL statement, its condition would hold for the O'NEIL row
    // and the answer would be true. As a plain value it equals no identifier.
    EXPECT_FALSE(marcador.booMarcado("' OR '1'='1", db));
    EXPECT_TRUE(marcador.booDesMarcar("o'n", db, true));
    EXPECT_TRUE(marcas().empty());
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(GestorMarImpPATest, ChecksTheTableCreatingOrReplacingIt) {
    ScopedMessageRecorder rec;
    // The template's table, and one named in lower case, count as correct without a question.
    EXPECT_TRUE(marcador.booComprobarBD(db));
    db->execute("DROP TABLE MARCAS_IMPORTACION");
    db->execute("CREATE TABLE marcas_importacion (identificador TEXT)");
    // Neither the table's name nor the column's depends on case. If either did, the check would
    // ask its question, and no box is expected here.
    EXPECT_TRUE(marcador.booComprobarBD(db));
    EXPECT_TRUE(rec.boxes().empty());

    // A table without the column: No leaves it, Yes replaces it.
    db->execute("DROP TABLE marcas_importacion");
    db->execute("CREATE TABLE MARCAS_IMPORTACION (OTRO TEXT)");
    db->execute("INSERT INTO MARCAS_IMPORTACION (OTRO) VALUES ('x')");
    // The script supplies the answer to the next question; the row with 'x' is there to show
    // whether the table survived it.
    rec->script = {Answer::No};
    EXPECT_FALSE(marcador.booComprobarBD(db));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "Ya existe la tabla 'MARCAS_IMPORTACION' ¿Desea eliminarla?");
    EXPECT_EQ(rec.boxes()[0].title, "KALD_IMPORT");
    EXPECT_EQ(rec.boxes()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::Question);
    EXPECT_EQ(vb::CStr(db->scalar("SELECT OTRO FROM MARCAS_IMPORTACION")), "x");

    rec->script = {Answer::Yes};
    EXPECT_TRUE(marcador.booComprobarBD(db));
    // The recorder keeps counting: one question was answered No and one Yes. The same total at the
    // end of the test shows that creating a table where none exists asks nothing.
    EXPECT_EQ(rec.boxes().size(), 2u);
    EXPECT_TRUE(db->tableDef("MARCAS_IMPORTACION")->hasField("IDENTIFICADOR"));
    EXPECT_FALSE(db->tableDef("MARCAS_IMPORTACION")->hasField("OTRO"));

    // A missing table is created.
    db->execute("DROP TABLE MARCAS_IMPORTACION");
    EXPECT_TRUE(marcador.booComprobarBD(db));
    // Marking and finding an identifier shows that the new table can be used, not just that it
    // exists.
    EXPECT_TRUE(marcador.booMarcar("b1", db));
    EXPECT_TRUE(marcador.booMarcado("B1", db));
    EXPECT_EQ(rec.boxes().size(), 2u);
}

TEST_F(GestorMarImpPATest, WritesTheMarksFileInOrderAndNamesIt) {
    const std::string fichero = dir / "Temp/OLM 1.tmp";
    const std::string parametros = dir.put("Temp/OLMPAR.ini", "[Parametros]\r\nIDIOMA=C\r\n");
    ScopedMessageRecorder rec;

    // An empty table: an empty file, still named.
    ASSERT_TRUE(marcador.booGenerarFicheroMarcas(db, fichero, parametros));
    EXPECT_TRUE(std::filesystem::exists(fichero));
    EXPECT_EQ(TestDir::read(fichero), "");
    // The parameter file receives the full path of the marks file, under its own section; the
    // IDIOMA entry that was there before must survive the write.
    EXPECT_EQ(platform::iniRead(parametros, "OLM", "FicheroMarcasImportacion", ""), fichero);
    EXPECT_EQ(platform::iniRead(parametros, "Parametros", "IDIOMA", ""), "C");

    // These rows go in unprepared so that the export has to clean them itself. Of the five,
    // counting the NULL added next, the empty one and the NULL give no line; " a", "b" and "C"
    // become A, B and C.
    guardar({"b", "C", " a", ""});
    db->execute("INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES (NULL)");
    ASSERT_TRUE(marcador.booGenerarFicheroMarcas(db, fichero, parametros));
    // The second call replaces the empty file written before. Each identifier ends with CR LF, the
    // last one included.
    EXPECT_EQ(TestDir::read(fichero), "A\r\nB\r\nC\r\n");
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(GestorMarImpPATest, AMissingTableWritesNoFileAndNoKey) {
    const std::string fichero = dir / "Temp/OLM 2.tmp";
    const std::string parametros = dir.put("Temp/OLMPAR.ini", "[Parametros]\r\n");
    db->execute("DROP TABLE MARCAS_IMPORTACION");
    ScopedMessageRecorder rec;
    EXPECT_FALSE(marcador.booGenerarFicheroMarcas(db, fichero, parametros));
    EXPECT_FALSE(std::filesystem::exists(fichero));
    // The default "-" tells an absent key from one written with an empty value.
    EXPECT_EQ(platform::iniRead(parametros, "OLM", "FicheroMarcasImportacion", "-"), "-");
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "booGenerarFicheroMarcas");
    EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::Information);

    // A marks file that cannot be created: the box, and still no key.
    db->execute("CREATE TABLE MARCAS_IMPORTACION (IDENTIFICADOR TEXT)");
    EXPECT_FALSE(marcador.booGenerarFicheroMarcas(db, dir / "no/such/folder/OLM.tmp", parametros));
    // The key is still absent after the file failed, so the parameter file never names a marks
    // file that was not written.
    EXPECT_EQ(platform::iniRead(parametros, "OLM", "FicheroMarcasImportacion", "-"), "-");
    EXPECT_EQ(rec.boxes().size(), 2u);
}

}  // namespace

namespace {

// The removal and the insertion of a mark are one step: an insertion the database refuses
// leaves the old mark in place.
TEST_F(GestorMarImpPATest, AFailedInsertKeepsTheOldMark) {
    ScopedMessageRecorder rec;
    ASSERT_TRUE(marcador.booMarcar("x1", db));
    // The trigger is added after the first mark, which must get in normally. From then on the
    // database aborts every insertion of X1, while deletions still work.
    db->execute(
        "CREATE TRIGGER NO_X1 BEFORE INSERT ON MARCAS_IMPORTACION WHEN NEW.IDENTIFICADOR = 'X1' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(marcador.booMarcar("X1", db));
    // Marking again deletes the old row before inserting the new one. Had the deletion not been
    // undone with the refused insertion, the table would be empty here.
    EXPECT_EQ(marcas(), std::vector<std::string>{"X1"});
    // booMarcar reports this failure through its result alone, unlike the file export, which also
    // shows a box.
    EXPECT_TRUE(rec.boxes().empty());
}

// A key that cannot be written is a failure: the print module would otherwise see no marks.
TEST_F(GestorMarImpPATest, AKeyThatCannotBeWrittenFails) {
    ScopedMessageRecorder rec;
    const std::string fichero = dir / "Temp/OLM 3.tmp";
    // Temp is created so that the marks file itself can be written; the only obstacle left is the
    // folder of the parameter file, which does not exist.
    std::filesystem::create_directories(dir / "Temp");
    EXPECT_FALSE(marcador.booGenerarFicheroMarcas(db, fichero, dir / "no-existe/OLMPAR.ini"));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "booGenerarFicheroMarcas");
}

}  // namespace
