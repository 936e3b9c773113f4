// The database converter on copies of the empty working template: registration, design
// versions, the plain replacement of equal versions, the transfer of the carried tables by field
// name, the checks that refuse a transfer and leave the destination whole, and the custom hook.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backup/ClsConversionBD.h"
#include "backup/ConversorTrabajo.h"
#include "backup/tests/AyudasCopia.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/StandardReader.h"
#include "platform/tests/TestDir.h"
#include "runtime/Strings.h"

namespace {

using backup::testing::sinVistas;
using backup::testing::sql;
using backup::testing::textos;

using backup::ClsConversionBD;
using platform::Database;
using platform::ScopedMessageRecorder;
using platform::testing::TestDir;

// The tests change copies of this file, not the file itself; here it is only copied and asked for
// its version.
const std::string kPlantilla = std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb";

// The tables of the working database as the main program registers them.
const std::vector<std::pair<std::string, bool>> kTablas = {
    {"T_VERSION", false},         {"T_DESTINOS", false},         {"PERSONAS", true},
    {"DECLARANTES", true},        {"DECLARACION 130", true},     {"DA_PERSONAS", true},
    {"DA_RECTIFICACION", true},   {"DA_RECURSO", true},          {"DA_REQUERIMIENTO", true},
    {"DA_LISTA_PERIODOS", false}, {"MARCAS_IMPORTACION", false}, {"EJERCICIO", false},
    {"LISTA PERIODOS", false}};

// The template's design version; a database "of a newer design" has the next one.
int32_t versionPlantilla() {
    // Read from the template instead of written as a number, so the expectations built on it, such
    // as the destination's version being one more, still hold when the template gains a design
    // version.
    return vb::CLng(Database::open(kPlantilla, false, true)->scalar("SELECT MAX(NUMERO) FROM T_VERSION"));
}

// Gives each row as one string with its fields joined by "|", so "7|1" is a row of two fields. The
// rows come in the order of the query, and the queries used here have no ORDER BY; the callers
// therefore compare at most one row. A field that may be null is asked for as "IS NULL", which
// shows as 1 or 0.
std::vector<std::string> filas(const std::string& bd, const std::string& consulta) {
    std::vector<std::string> r;
    auto rs = Database::open(bd, false, true)->query(consulta);
    for (; !rs->eof(); rs->moveNext()) {
        std::string fila;
        for (int i = 0; i < rs->fieldCount(); ++i) fila += (i ? "|" : "") + vb::CStr(rs->value(i));
        r.push_back(fila);
    }
    return r;
}

// Every test starts with an origin at the template's version and a destination one version above
// it, so a transfer takes the path that carries tables. A test that wants the equal-version path
// has to raise the origin by one first. GoogleTest builds a new fixture for each test, so a hook
// or flag set on the converter does not reach the next one.
class ConversionBDTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder has to exist even if the converter leaves nothing in it: temporales()
        // iterates over it, and directory_iterator throws on a missing folder.
        std::filesystem::create_directories(dir / "Temp");
        std::filesystem::copy_file(kPlantilla, origen);
        std::filesystem::copy_file(kPlantilla, destino);
        // A failed assertion here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs with an incomplete list of tables.
        for (const auto& [tabla, datos] : kTablas) ASSERT_TRUE(conversor.booAgregarTabla(tabla, datos));
        // The destination is of a newer design, with rows of its own.
        sql(destino,
            "INSERT INTO T_VERSION (NUMERO, DESCRIPCION) SELECT MAX(NUMERO) + 1, 'Nueva' FROM T_VERSION;"
            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('00000000T', 'PLANTILLA');"
            "INSERT INTO T_DESTINOS (CODIGO, DES_CAS, DES_EUS) VALUES ('X', 'Destino', 'Helmuga');");
        // The DECLARANTES row uses the NIF of the PERSONAS row because the converter refuses a
        // taxpayer without its person. The doubled quote is SQL escaping: the stored name is
        // O'DONNELL, which shows whether a quote inside a value survives the transfer.
        sql(origen,
            "INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO) VALUES ('11111111H', 'ORIGEN UNO', 'Getxo');"
            "INSERT INTO DECLARANTES (NIF, ENTIDAD) VALUES ('11111111H', '2095');"
            "INSERT INTO DA_PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'O''DONNELL');");
    }
    // Temporary files of the converter left in the destination's folder or the temporary one.
    std::vector<std::string> temporales() const {
        // Looks only at the two folders themselves, not below them, and only at the extension in
        // capitals; a file ending in ".tmp" would not be counted.
        std::vector<std::string> r;
        for (const auto& carpeta : {dir.path(), dir / "Temp"})
            for (const auto& e : std::filesystem::directory_iterator(carpeta))
                if (e.path().extension() == ".TMP") r.push_back(e.path().filename());
        return r;
    }

    // Must stay declared before the paths: members are initialised in the order of declaration,
    // and both paths are built from it.
    TestDir dir;
    std::string origen = dir / "ORIGEN.MDB";
    std::string destino = dir / "DESTINO.MDB";
    ClsConversionBD conversor;
};

TEST_F(ConversionBDTest, ARepeatedNameIsRefusedAndTheFirstEntryStays) {
    // A converter of its own, because the fixture's already has PERSONAS registered and would
    // refuse the first call too.
    ClsConversionBD c;
    ScopedMessageRecorder rec;
    EXPECT_TRUE(c.booAgregarTabla(" personas ", true));
    // Set to true so that the reading after the repeated name means something: the refused
    // registration must turn the flag back to false.
    c.booTransferirTodas(true);
    EXPECT_FALSE(c.booAgregarTabla("Personas", false));
    EXPECT_FALSE(c.booTransferirTodas());
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[0].title, "booAgregarTabla");
    EXPECT_EQ(rec.boxes()[1].text, "Nombre de Tabla repetido 'PERSONAS'.");
    ASSERT_EQ(c.colTablas().Count(), 1);
    // The name was given as " personas ", so the entry is stored trimmed and in capitals. That is
    // why "Personas" counts as the same name, and why the entry can also be fetched by the key
    // "PERSONAS". DATOS is still true although the repeat passed false.
    EXPECT_EQ(vb::CStr(c.colTablas().Sub(1).Item("TABLA")), "PERSONAS");
    EXPECT_TRUE(vb::CBool(c.colTablas().Sub("PERSONAS").Item("DATOS")));
}

TEST_F(ConversionBDTest, VersionOfADatabaseOrZeroAfterABox) {
    // Two ways of having no version: a T_VERSION table without rows, and no such table at all.
    // Both must give 0 with one box.
    std::string vacia = dir / "VACIA.MDB", sinTabla = dir / "SINTABLA.MDB";
    std::filesystem::copy_file(kPlantilla, vacia);
    sql(vacia, "DELETE FROM T_VERSION;");
    std::filesystem::copy_file(kPlantilla, sinTabla);
    sql(sinTabla, "DROP TABLE T_VERSION;");
    // An empty caja means that no box may appear, "*" means one box whose text is not compared,
    // and anything else is the exact text.
    struct Caso {
        std::string bd;
        int32_t version;
        std::string caja;
    } casos[] = {
        {destino, versionPlantilla() + 1, ""},
        {origen, versionPlantilla(), ""},
        {dir / "NO.MDB", 0,
         "No se encuentra la base de datos cuya versión desea consultar.\r\n\r\nBase de datos: " + dir / "NO.MDB"},
        {vacia, 0, "*"},
        {sinTabla, 0, "*"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.bd);
        // Created anew for each case, so the box count below belongs to this database alone.
        ScopedMessageRecorder rec;
        EXPECT_EQ(conversor.lngVersionBD(c.bd), c.version);
        if (c.caja.empty()) {
            EXPECT_TRUE(rec.boxes().empty());
            continue;
        }
        ASSERT_EQ(rec.boxes().size(), 1u);
        EXPECT_EQ(rec.boxes()[0].title, "Nueva Versión");
        if (c.caja != "*") { EXPECT_EQ(rec.boxes()[0].text, c.caja); }
    }
}

TEST_F(ConversionBDTest, EqualVersionsReplaceTheDestinationWholeWithoutACheck) {
    // SetUp left the destination one version ahead, so one more version here makes both equal.
    // OTRA is not registered and exists only in the origin: finding it in the result shows that
    // the file was replaced and not filled table by table.
    sql(origen,
        "INSERT INTO T_VERSION (NUMERO, DESCRIPCION) SELECT MAX(NUMERO) + 1, 'Nueva' FROM T_VERSION; CREATE TABLE OTRA "
        "(X TEXT);");
    ScopedMessageRecorder rec;
    ASSERT_TRUE(conversor.booTranspasarDatos(origen, destino));
    EXPECT_TRUE(rec.boxes().empty());
    EXPECT_EQ(TestDir::read(destino), TestDir::read(origen));
    EXPECT_TRUE(temporales().empty());
}

TEST_F(ConversionBDTest, CarriedTablesComeFromTheOriginByFieldNameAndTheOthersStay) {
    // The origin's persons table has its columns in another order, and the destination held
    // returns that the origin does not: an empty origin table empties the destination's.
    sinVistas(origen);
    // P2 has TELEFONO first and NIF fourth, so a copy by position would put values in the wrong
    // fields. When foreign keys are enforced, SQLite deletes a table's rows before dropping it,
    // which can take related rows along; the DECLARANTES row is therefore inserted again, and OR
    // IGNORE covers the case where it is still there.
    sql(origen,
        "CREATE TABLE P2 (TELEFONO TEXT, MUNICIPIO TEXT, NOMBRE TEXT, NIF TEXT PRIMARY KEY, "
        "DOMICILIO TEXT, COD_POSTAL TEXT, PROVINCIA TEXT);"
        "INSERT INTO P2 (NIF, NOMBRE, MUNICIPIO) SELECT NIF, NOMBRE, MUNICIPIO FROM PERSONAS;"
        "DROP TABLE PERSONAS; ALTER TABLE P2 RENAME TO PERSONAS;"
        "INSERT OR IGNORE INTO DECLARANTES (NIF, ENTIDAD) VALUES ('11111111H', '2095');");
    // The origin has no returns, so this row must be gone afterwards: a table registered with data
    // is emptied before it is filled, even when there is nothing to fill it with.
    sql(destino,
        "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR) "
        "VALUES ('00000000T', 2012, '1T', 1);");
    // A log left by a program that ended abnormally is not applied to the new file.
    platform::testing::writeFile(destino + "-wal", "basura");

    ScopedMessageRecorder rec;
    ASSERT_TRUE(conversor.booTranspasarDatos(origen, destino)) << ::testing::PrintToString(textos(rec));
    EXPECT_TRUE(rec.boxes().empty()) << ::testing::PrintToString(textos(rec));

    EXPECT_EQ(filas(destino, "SELECT NIF, NOMBRE, MUNICIPIO FROM PERSONAS"),
              std::vector<std::string>{"11111111H|ORIGEN UNO|Getxo"});
    EXPECT_EQ(filas(destino, "SELECT NIF, ENTIDAD FROM DECLARANTES"), std::vector<std::string>{"11111111H|2095"});
    EXPECT_EQ(filas(destino, "SELECT NOMBRE FROM DA_PERSONAS"), std::vector<std::string>{"O'DONNELL"});
    EXPECT_TRUE(filas(destino, "SELECT * FROM [DECLARACION 130]").empty());
    // T_DESTINOS and T_VERSION are registered without data, so the destination keeps its own row
    // 'X' and its newer version number.
    EXPECT_EQ(filas(destino, "SELECT CODIGO FROM T_DESTINOS WHERE CODIGO = 'X'"), std::vector<std::string>{"X"});
    EXPECT_EQ(conversor.lngVersionBD(destino), versionPlantilla() + 1);
    // A new log beside the database is allowed; only the old content is not. The existence test
    // comes first so that a missing file is not read.
    EXPECT_FALSE(std::filesystem::exists(destino + "-wal") && TestDir::read(destino + "-wal") == "basura");
    EXPECT_TRUE(temporales().empty());
}

TEST_F(ConversionBDTest, ARefusedTransferLeavesTheDestinationWhole) {
    // A box without a title of its own carries the program's.
    const std::string programa = platform::App::instance().title();
    // The cases are refused at different stages. With EXTRA the destination has one table too
    // many, yet the box names the table, so names are checked before the count. Without DA_RECURSO
    // all names are known and the count fails: 12 against the 13 of kTablas. The last two fail
    // under the title of the row copy, and even then the destination must not have changed.
    struct Caso {
        const char* nombre;
        // On the destination, or on the origin when it begins with "O:", or on the origin by the
        // sqlite3 tool (relationships unchecked) when it begins with "T:".
        std::string preparar;
        std::string titulo;
        std::string texto;  // empty: any text
    } casos[] = {
        {"an unregistered table", "CREATE TABLE EXTRA (X TEXT);", programa, "No se encuentra la tabla 'EXTRA'."},
        {"a registered table missing", "DROP TABLE DA_RECURSO;", programa,
         "El número de tablas de la BD 12 es diferente al de tablas consignadas 13."},
        {"a column the destination lacks", "O:ALTER TABLE PERSONAS ADD COLUMN SOBRA TEXT;", "Copia Registro de Tablas",
         ""},
        // Without the program's step that gives such rows their related rows back.
        {"a taxpayer without its person", "T:INSERT INTO DECLARANTES (NIF) VALUES ('99999999R');",
         "Copia Registro de Tablas",
         "Hay filas de la tabla 'DECLARANTES' cuya fila relacionada de la tabla 'PERSONAS' no existe."},
    };
    // The origin as SetUp left it, kept in memory because some cases alter the file and each case
    // has to start from the same one.
    const std::string limpio = TestDir::read(origen);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // copy_file throws when the target exists, so the file of the previous case has to go
        // first.
        std::filesystem::remove(destino);
        std::filesystem::copy_file(kPlantilla, destino);
        std::filesystem::remove(origen);
        platform::testing::writeFile(origen, limpio);
        sql(destino,
            "INSERT INTO T_VERSION (NUMERO, DESCRIPCION) SELECT MAX(NUMERO) + 1, 'Nueva' FROM T_VERSION;"
            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('00000000T', 'PLANTILLA');");
        // rfind with position 0 can only match at the start, so it tests for the prefix; substr(2)
        // then drops its two characters and leaves the SQL.
        std::string p = c.preparar;
        if (p.rfind("O:", 0) == 0)
            sql(origen, p.substr(2));
        else if (p.rfind("T:", 0) == 0)
            ASSERT_EQ(platform::testing::standard_reader::run(origen, p.substr(2)), "");
        else
            sql(destino, p);
        // Taken after the case's own preparation, so the later comparison shows only what the
        // transfer did to the file.
        const std::string antes = TestDir::read(destino);

        ScopedMessageRecorder rec;
        EXPECT_FALSE(conversor.booTranspasarDatos(origen, destino));
        ASSERT_EQ(rec.boxes().size(), 1u) << ::testing::PrintToString(textos(rec));
        EXPECT_EQ(rec.boxes()[0].title, c.titulo);
        if (!c.texto.empty()) { EXPECT_EQ(rec.boxes()[0].text, c.texto); }
        EXPECT_EQ(TestDir::read(destino), antes);
        EXPECT_TRUE(temporales().empty());
    }
}

TEST_F(ConversionBDTest, WithoutTheCheckUnregisteredTablesKeepTheirRows) {
    sql(destino, "CREATE TABLE EXTRA (X TEXT); INSERT INTO EXTRA VALUES ('queda');");
    // The same EXTRA table makes the transfer fail in the refusal test; this flag is the only
    // difference. The unregistered table is then left as it is, while the registered ones are
    // still carried.
    conversor.booTransferirTodas(true);
    ScopedMessageRecorder rec;
    ASSERT_TRUE(conversor.booTranspasarDatos(origen, destino)) << ::testing::PrintToString(textos(rec));
    EXPECT_EQ(filas(destino, "SELECT X FROM EXTRA"), std::vector<std::string>{"queda"});
    EXPECT_EQ(filas(destino, "SELECT NIF FROM PERSONAS"), std::vector<std::string>{"11111111H"});
}

TEST_F(ConversionBDTest, AnUnreadableVersionOrANewerOriginIsRefused) {
    std::string sinVersion = dir / "SINVERSION.MDB";
    std::filesystem::copy_file(kPlantilla, sinVersion);
    sql(sinVersion, "DELETE FROM T_VERSION;");
    std::string nueva = dir / "NUEVA.MDB";
    std::filesystem::copy_file(kPlantilla, nueva);
    // Has to be above the destination's version, which is the template's plus one. The case
    // therefore holds while the template is below version 8; at 8 both would be 9 and the
    // destination would simply be replaced.
    sql(nueva, "INSERT INTO T_VERSION (NUMERO, DESCRIPCION) VALUES (9, 'Futura');");
    struct Caso {
        const char* nombre;
        std::string origen, destino;
        // One title for each expected box, in order. When neither version can be read, both
        // readings give 0 and show a box each; the two zeros must not pass as equal versions, or
        // the destination would be replaced.
        std::vector<std::string> titulos;
    } casos[] = {
        {"a missing origin", dir / "NO.MDB", destino, {"Nueva Versión"}},
        {"neither version readable: not equal, refused",
         sinVersion,
         dir / "NO.MDB",
         {"Nueva Versión", "Nueva Versión"}},
        {"an origin of a newer design", nueva, destino, {"Transpasar Datos"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string antes = TestDir::read(c.destino);
        ScopedMessageRecorder rec;
        EXPECT_FALSE(conversor.booTranspasarDatos(c.origen, c.destino));
        std::vector<std::string> titulos;
        for (const auto& b : rec.boxes()) titulos.push_back(b.title);
        EXPECT_EQ(titulos, c.titulos) << ::testing::PrintToString(textos(rec));
        EXPECT_EQ(TestDir::read(c.destino), antes);
        EXPECT_TRUE(temporales().empty());
    }
}

TEST_F(ConversionBDTest, FieldsTheOriginLacksTakeTheirDefaults) {
    // An older design: the persons table without TELEFONO, the returns without GP10_TOTAL.
    sinVistas(origen);
    // The fields are dropped from the origin only. The destination's design rules the result: it
    // keeps both fields, and the carried rows hold null in them, while CONTADOR arrives as 7.
    sql(origen,
        "ALTER TABLE PERSONAS DROP COLUMN TELEFONO;"
        "ALTER TABLE [DECLARACION 130] DROP COLUMN GP10_TOTAL;"
        "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('11111111H', 2012, '2T', 7);");
    ScopedMessageRecorder rec;
    ASSERT_TRUE(conversor.booTranspasarDatos(origen, destino)) << ::testing::PrintToString(textos(rec));
    EXPECT_EQ(filas(destino, "SELECT NIF, NOMBRE, TELEFONO IS NULL FROM PERSONAS"),
              std::vector<std::string>{"11111111H|ORIGEN UNO|1"});
    EXPECT_EQ(filas(destino, "SELECT CONTADOR, GP10_TOTAL IS NULL FROM [DECLARACION 130]"),
              std::vector<std::string>{"7|1"});
    EXPECT_TRUE(Database::open(destino, false, true)->tableDef("PERSONAS")->hasField("TELEFONO"));
}

// A hook that records what it was handed and answers as told.
struct Gancho : backup::ConversorPersonalizado {
    // The answer and the intermediate path decide together what the converter does. True with an
    // empty path means the hook did the transfer itself; true with a path means that the converter
    // goes on with that file as the origin.
    bool respuesta = true;
    std::string intermedia;
    bool errorVisto = false;
    bool booTraspasarDatos(ClsConversionBD&, std::string&, std::string&, std::string& p_strBD_Intermedia,
                           bool& p_booError) override {
        // Keeps the flag as it came in, which tells whether the converter had already failed
        // before calling the hook.
        errorVisto = p_booError;
        p_strBD_Intermedia = intermedia;
        return respuesta;
    }
};

TEST_F(ConversionBDTest, TheCustomHookIsCalledAndItsIntermediateFileDeleted) {
    {
        SCOPED_TRACE("an empty origin: the hook sees the failure");
        auto g = std::make_shared<Gancho>();
        conversor.objConversorPersonalizado(g);
        ScopedMessageRecorder rec;
        // The hook answers true, yet the call fails: its answer does not cancel an error found
        // before it was called.
        EXPECT_FALSE(conversor.booTranspasarDatos("", destino));
        EXPECT_TRUE(g->errorVisto);
        ASSERT_GE(rec.boxes().size(), 1u);
        EXPECT_EQ(rec.boxes()[0].text, "Debe establecer el parametro 'strBD_Origen'.");
    }
    {
        SCOPED_TRACE("the hook does the whole transfer");
        const std::string antes = TestDir::read(destino);
        conversor.objConversorPersonalizado(std::make_shared<Gancho>());
        ScopedMessageRecorder rec;
        EXPECT_TRUE(conversor.booTranspasarDatos(origen, destino));
        // The hook did nothing and the call still returned true, so an unchanged destination
        // proves that the converter did not transfer on its own.
        EXPECT_EQ(TestDir::read(destino), antes);
    }
    {
        SCOPED_TRACE("an intermediate file is the origin, and goes even when the transfer fails");
        auto g = std::make_shared<Gancho>();
        g->intermedia = dir / "INTERMEDIA.MDB";
        std::filesystem::copy_file(origen, g->intermedia);
        // The extra column makes this file fail while origen itself would pass, so the failure
        // below shows that the intermediate file was really used as the origin.
        sql(g->intermedia, "ALTER TABLE PERSONAS ADD COLUMN SOBRA TEXT;");
        conversor.objConversorPersonalizado(g);
        ScopedMessageRecorder rec;
        EXPECT_FALSE(conversor.booTranspasarDatos(origen, destino));
        EXPECT_FALSE(std::filesystem::exists(g->intermedia));

        // The same hook is still installed and names the same path. The copy also needs the
        // earlier deletion, since copy_file throws on an existing target.
        std::filesystem::copy_file(origen, g->intermedia);
        EXPECT_TRUE(conversor.booTranspasarDatos(origen, destino));
        EXPECT_FALSE(std::filesystem::exists(g->intermedia));
        EXPECT_EQ(filas(destino, "SELECT NIF FROM PERSONAS"), std::vector<std::string>{"11111111H"});
    }
}

TEST_F(ConversionBDTest, TheStartUpConverterCarriesAnOlderWorkingDatabaseIntoTheTemplate) {
    auto trabajo = backup::objCrearConversorTrabajo();
    ASSERT_EQ(trabajo->colTablas().Count(), static_cast<long>(kTablas.size()));
    for (size_t i = 0; i < kTablas.size(); ++i) {
        // Sub counts from 1, so entry i of kTablas is item i + 1. Comparing by position means that
        // the order of registration has to match as well as the names and flags.
        vb::Collection e = trabajo->colTablas().Sub(static_cast<long>(i) + 1);
        EXPECT_EQ(vb::CStr(e.Item("TABLA")), kTablas[i].first);
        EXPECT_EQ(vb::CBool(e.Item("DATOS")), kTablas[i].second);
    }
    // The working database of the first design, a column fewer; the destination a fresh copy of
    // the template, as the start-up makes it.
    sinVistas(origen);
    // Leaves version 1 as the highest, so the origin is older than the template, and takes away a
    // column that the destination has.
    sql(origen,
        "ALTER TABLE PERSONAS DROP COLUMN TELEFONO;"
        "DELETE FROM T_VERSION WHERE NUMERO > 1;");
    // Discards the destination of SetUp, whose version is one above the template's, so that the
    // result can be compared with the template's own version.
    std::filesystem::remove(destino);
    std::filesystem::copy_file(kPlantilla, destino);
    ScopedMessageRecorder rec;
    ASSERT_TRUE(trabajo->booTranspasarDatos(origen, destino)) << ::testing::PrintToString(textos(rec));
    EXPECT_EQ(trabajo->lngVersionBD(origen), 1);
    EXPECT_EQ(trabajo->lngVersionBD(destino), trabajo->lngVersionBD(kPlantilla));
    EXPECT_EQ(filas(destino, "SELECT NIF, NOMBRE, TELEFONO IS NULL FROM PERSONAS"),
              std::vector<std::string>{"11111111H|ORIGEN UNO|1"});
    // RESUMEN_DECLARANTES is not among the registered tables, so the converter is not told to
    // carry it; it has to show the taxpayer from the tables that were carried.
    EXPECT_EQ(filas(destino, "SELECT NIF FROM RESUMEN_DECLARANTES"), std::vector<std::string>{"11111111H"});
    EXPECT_EQ(filas(destino, "SELECT NOMBRE FROM DA_PERSONAS"), std::vector<std::string>{"O'DONNELL"});
    EXPECT_TRUE(temporales().empty());
}

}  // namespace
