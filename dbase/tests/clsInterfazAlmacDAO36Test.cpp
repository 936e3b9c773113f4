/*
 * Tests the storage interface against a small SQLite database that is built anew for each test. A
 * test calls one operation on the fixture's connection, then checks the result, the collection it
 * filled and the message boxes it raised. Those boxes go to a recorder that answers from a script,
 * so the tests need no user, and the number of boxes shows how often an operation asked. Expected
 * failures come back as False, mostly with a box, and not as exceptions. The seed rows are shared
 * by the tests, so a changed row can alter expected counts in several of them.
 */
#include "dbase/clsInterfazAlmacDAO36.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/MessageBox.h"
#include "platform/tests/DatabaseTestSupport.h"
#include "runtime/Regional.h"

using dbase::clsInterfazAlmacDAO36;
using platform::Answer;
namespace fs = std::filesystem;

namespace {

// Adds values without keys, so they can be reached only by position. Field, table and order lists
// are passed in this form.
vb::Collection names(std::initializer_list<const char*> items) {
    vb::Collection c = vb::Collection::New();
    for (const char* s : items) c.Add(vb::Variant(s));
    return c;
}

// The pairs are written key first, but Add takes the value first, hence the swap in the loop.
vb::Collection keyed(std::initializer_list<std::pair<const char*, vb::Variant>> items) {
    vb::Collection c = vb::Collection::New();
    for (const auto& [k, v] : items) c.Add(v, k);
    return c;
}

// Positions count from 1. Going through CStr lets a number and its text compare alike, so an EDAD
// of 40 is checked as "40".
std::string text(const vb::Collection& row, long i) { return vb::CStr(row.Item(i)); }

// Records every box and runs an action on the first one before answering from the script.
class ActingRecorder : public platform::RecordingMessageBox {
public:
    Answer show(const platform::Box& box) override {
        // Must run before the base call: the base records the box, after which boxes is no longer
        // empty and the action would never run. Running it here also means the world has already
        // changed when the caller receives the answer, so a Retry meets the new state.
        if (boxes.empty() && onFirst) onFirst();
        return RecordingMessageBox::show(box);
    }
    std::function<void()> onFirst;
};

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows carry the edge cases. The blanks round the first Ana tell trimmed from
        // untrimmed reads, O'Brien needs its quote doubled, and one EDAD and one TXT_EUS are NULL.
        // NIF ignores case, so '11111111h' collides with '11111111H'. In LISTA_NUM the order
        // column runs against the codes: '12' has ORDEN 1 and '007' has ORDEN 2.
        platform::Database::create(path)->executeScript(R"(
            CREATE TABLE DECLARANTE (NIF TEXT PRIMARY KEY COLLATE NOCASE, NOMBRE TEXT COLLATE NOCASE, EDAD INTEGER);
            INSERT INTO DECLARANTE VALUES ('11111111H', '  Ana  ', 40);
            INSERT INTO DECLARANTE VALUES ('22222222J', 'O''Brien', NULL);
            INSERT INTO DECLARANTE VALUES ('33333333P', 'Ana', 40);
            CREATE TABLE LISTA_MESES (CODIGO TEXT COLLATE NOCASE, TXT_CAS TEXT, TXT_EUS TEXT);
            INSERT INTO LISTA_MESES VALUES ('b2', ' Febrero ', 'Otsaila');
            INSERT INTO LISTA_MESES VALUES ('A1', 'Enero', NULL);
            CREATE TABLE LISTA_NUM (CODIGO TEXT, TXT_CAS TEXT, TXT_EUS TEXT, ORDEN INTEGER);
            INSERT INTO LISTA_NUM VALUES ('007', 'siete', 'zazpi', 2);
            INSERT INTO LISTA_NUM VALUES ('12', 'doce', 'hamabi', 1);
            CREATE VIEW V_DECL AS SELECT NIF, NOMBRE FROM DECLARANTE;
        )");
        // Neither exclusive nor read-only, because several tests write through this connection. A
        // failure here is fatal, so the test body does not run without a database.
        ASSERT_TRUE(st.booConectar(path, false, false));
    }
    // Also runs after a test that has already called CerrarBD, so closing twice has to be
    // harmless.
    void TearDown() override { st.CerrarBD(); }

    // Declaration order matters: dir and path are computed from tmp, and st, declared last, is
    // destroyed before the folder object it works in.
    platform::testing::TestDir tmp;
    std::string dir = tmp.path(), path = (tmp / "ZEPRAW11.MDB");
    vb::ScopedRegional regional{vb::RegionalSettings{}};
    clsInterfazAlmacDAO36 st;
};

// The calls pin down the two flags. The first allows a box at all, and the second extends that to
// duplicate keys. With (true, false) a duplicate stays silent but a missing table is boxed, with
// (true, true) the duplicate is boxed too, and with (false, false) nothing is shown.
TEST_F(StorageTest, DuplicateKeyIsToldApartAndBoxedOnlyWhenAsked) {
    platform::ScopedMessageRecorder rec;
    const std::string dup = "INSERT INTO DECLARANTE (NIF) VALUES ('11111111h')";
    EXPECT_FALSE(st.booEjecutarSQL(dup, true, false));
    EXPECT_TRUE(st.booClaveDuplicada());
    EXPECT_TRUE(rec.boxes().empty());

    EXPECT_FALSE(st.booEjecutarSQL(dup, true, true));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Error de grabación en Base de Datos ");
    EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::Information);
    // The engine's own message, two line breaks, then the statement.
    EXPECT_NE(rec.boxes()[0].text.find("UNIQUE constraint failed"), std::string::npos);
    EXPECT_NE(rec.boxes()[0].text.find("\r\n\r\n" + dup), std::string::npos);

    EXPECT_TRUE(st.booEjecutarSQL("UPDATE DECLARANTE SET EDAD = 41 WHERE NIF = '11111111H'", true, true));
    // A statement that succeeds clears the flag left by the duplicate before it, so the flag
    // describes the last statement only.
    EXPECT_FALSE(st.booClaveDuplicada());

    // Another failure boxes even without the duplicate flag, and is no duplicate.
    EXPECT_FALSE(st.booEjecutarSQL("INSERT INTO NADA VALUES (1)", true, false));
    EXPECT_FALSE(st.booClaveDuplicada());
    EXPECT_EQ(rec.boxes().size(), 2u);

    st.CerrarBD();
    // Without an open database the call returns False instead of throwing.
    EXPECT_FALSE(st.booEjecutarSQL("DELETE FROM DECLARANTE", false, false));
    EXPECT_FALSE(st.booClaveDuplicada());
    EXPECT_EQ(rec.boxes().size(), 2u);
}

TEST_F(StorageTest, ConnectingRetriesUntilTheFileComesBack) {
    std::string other = dir + "/OTRA.MDB";
    {
        platform::ScopedMessageRecorder rec;
        // Each failed attempt costs one box: the first open fails and is answered Retry, the
        // second fails and is answered Cancel, which makes two boxes and a False result.
        rec->script = {Answer::Retry, Answer::Cancel};
        EXPECT_FALSE(st.booConectar(other, false, true));
        ASSERT_EQ(rec.boxes().size(), 2u);
        EXPECT_EQ(rec.boxes()[0].title, "Base de Datos");
        EXPECT_EQ(rec.boxes()[0].buttons, platform::Buttons::RetryCancel);
        EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::Exclamation);
        EXPECT_NE(rec.boxes()[0].text.find("OTRA.MDB"), std::string::npos);
        EXPECT_FALSE(st.Dtb());  // nothing left open after a failed reconnect
    }
    auto actor = std::make_shared<ActingRecorder>();
    actor->script = {Answer::Retry};
    // The missing file appears while the first box is up, so the one Retry succeeds. The source
    // can be copied because the failed reconnect above has already dropped the connection to it.
    actor->onFirst = [&] { fs::copy_file(path, other); };
    // The previous service is kept and put back after the call, since the service is global and
    // would otherwise carry over into later tests.
    auto previous = platform::setMessageBoxService(actor);
    EXPECT_TRUE(st.booConectar(other, false, true));
    platform::setMessageBoxService(previous);
    EXPECT_EQ(actor->boxes.size(), 1u);
    ASSERT_TRUE(st.Dtb());
    EXPECT_EQ(st.Dtb()->path(), other);
    // The third argument of booConectar asks for a read-only connection.
    EXPECT_TRUE(st.Dtb()->readOnly());
}

// The result and the cancel flag have to be read together. True with cancel unset means the file
// can be had exclusively, True with cancel set means the user gave up, and False with cancel set
// means some other failure. True alone does not say that the file is free.
TEST_F(StorageTest, ExclusiveTestAsksRetryOrCancelWhileAnotherProcessHoldsTheFile) {
    // The fixture's own connection has to go first, or it would compete with the holder for the
    // same file.
    st.CerrarBD();
    platform::testing::DatabaseHolder holder(path, true);
    ASSERT_TRUE(holder.ok());
    {
        platform::ScopedMessageRecorder rec;
        // An exclusive connect gives no box.
        EXPECT_FALSE(st.booConectar(path, true, false));
        EXPECT_TRUE(rec.boxes().empty());

        rec->script = {Answer::Retry, Answer::Cancel};
        bool cancel = false;
        EXPECT_TRUE(st.booModoExclusivo(path, cancel));
        EXPECT_TRUE(cancel);
        ASSERT_EQ(rec.boxes().size(), 2u);
        EXPECT_EQ(rec.boxes()[1].text, "No se ha podido abrir la base de datos \r\n" + path +
                                           "\r\nporque está siendo utilizada por otro usuario");
        EXPECT_EQ(rec.boxes()[1].title, "Base de Datos");
        EXPECT_EQ(rec.boxes()[1].buttons, platform::Buttons::RetryCancel);
    }
    auto actor = std::make_shared<ActingRecorder>();
    actor->script = {Answer::Retry};
    actor->onFirst = [&] { holder.release(); };
    auto previous = platform::setMessageBoxService(actor);
    // Starts as true so that the false expected below proves the call writes the flag. The last
    // case starts from false for the same reason.
    bool cancel = true;
    EXPECT_TRUE(st.booModoExclusivo(path, cancel));
    platform::setMessageBoxService(previous);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(actor->boxes.size(), 1u);
    // The test left the file closed: an exclusive connect now succeeds.
    EXPECT_TRUE(st.booConectar(path, true, false));

    // Any other failure: False, with the cancel flag set.
    platform::ScopedMessageRecorder rec;
    rec->script = {Answer::Cancel};
    cancel = false;
    EXPECT_FALSE(st.booModoExclusivo(dir + "/NADA.MDB", cancel));
    EXPECT_TRUE(cancel);
}

TEST_F(StorageTest, RowsBySqlAreTrimmedWithNullAsEmptyByPositionOrName) {
    platform::ScopedMessageRecorder rec;
    vb::Collection datos = vb::Collection::New();
    // A leftover item: the count of 3 below shows that the call replaces the contents and does not
    // append to them.
    datos.Add(vb::Variant("old"));
    ASSERT_TRUE(st.booRecuperarDatosSQL("SELECT NOMBRE, edad FROM DECLARANTE ORDER BY NIF", datos));
    ASSERT_EQ(datos.Count(), 3);
    EXPECT_EQ(text(datos.Sub(1), 1), "Ana");
    EXPECT_EQ(text(datos.Sub(1), 2), "40");
    EXPECT_EQ(text(datos.Sub(2), 2), "");
    // Without the third argument the row values have no keys. With it they are keyed by column
    // name, and case does not matter: the column selected as edad is found as EDAD.
    EXPECT_FALSE(datos.Sub(1).Exists("NOMBRE"));

    ASSERT_TRUE(st.booRecuperarDatosSQL("SELECT NOMBRE, edad FROM DECLARANTE ORDER BY NIF", datos, true));
    EXPECT_EQ(vb::CStr(datos.Sub(2).Item("nombre")), "O'Brien");
    EXPECT_EQ(vb::CStr(datos.Sub(1).Item("EDAD")), "40");

    // No matching row is a success with an empty collection, not a failure.
    ASSERT_TRUE(st.booRecuperarDatosSQL("SELECT * FROM DECLARANTE WHERE NIF = 'X'", datos));
    EXPECT_EQ(datos.Count(), 0);
    EXPECT_TRUE(rec.boxes().empty());

    EXPECT_FALSE(st.booRecuperarDatosSQL("UPDATE DECLARANTE SET EDAD = 1", datos));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Consulta SQL");
    // The refused UPDATE must not have touched the data. No seed row has EDAD 1, so one changed
    // row would show up in this count.
    EXPECT_EQ(vb::CStr(st.Dtb()->scalar("SELECT Count(*) FROM DECLARANTE WHERE EDAD = 1")), "0");
}

TEST_F(StorageTest, RowsFromListsBuildSelectDistinct) {
    dbase::clsSGBD sgbd;
    // The text is compared exactly, including the two blanks before ORDER BY where the empty
    // condition stands. With an empty order list the statement ends straight after the tables.
    EXPECT_EQ(sgbd.strConstruirSELECT(names({"CONEXION", "TABLA", "CAMPO", "CLAVE", "OBJETO", "PROPIEDAD", "TIPO_BAS"}),
                                      names({"INTERFACES_BAS"}), "", names({"CONEXION", "TABLA", "CAMPO"})),
              "SELECT DISTINCT [CONEXION],[TABLA],[CAMPO],[CLAVE],[OBJETO],[PROPIEDAD],[TIPO_BAS] FROM "
              "[INTERFACES_BAS]  ORDER BY [CONEXION],[TABLA],[CAMPO]");
    EXPECT_EQ(sgbd.strConstruirSELECT(names({"A"}), names({"T", "U"}), "", names({})),
              "SELECT DISTINCT [A] FROM [T],[U]");

    vb::Collection opciones = vb::Collection::New();
    opciones.Add(keyed({{"CAMPO", "NOMBRE"}, {"TIPO", "TEXTO"}, {"VALOR", "O'Brien"}}));
    opciones.Add(keyed({{"CAMPO", "EDAD"}, {"TIPO", "NUMERICO"}, {"VALOR", "40"}}));
    EXPECT_EQ(st.strConstruirWhere(opciones), "[NOMBRE]='O''Brien' AND [EDAD]=40");
    // A "numeric" value that is no number is quoted, so it cannot change the statement.
    vb::Collection mala = vb::Collection::New();
    mala.Add(keyed({{"CAMPO", "EDAD"}, {"TIPO", "NUMERICO"}, {"VALOR", "1 OR 1=1"}}));
    EXPECT_EQ(st.strConstruirWhere(mala), "[EDAD]='1 OR 1=1'");

    platform::ScopedMessageRecorder rec;
    vb::Collection campos = names({"NOMBRE", "EDAD"}), datos = vb::Collection::New();
    vb::Collection tablas = names({"DECLARANTE"}), orden = names({}), sin = vb::Collection::New();
    ASSERT_TRUE(st.booRecuperarDatos(campos, tablas, sin, orden, datos));
    EXPECT_EQ(datos.Count(), 3);  // "  Ana  " and "Ana" are distinct rows
    vb::Collection una = vb::Collection::New();
    // Matches O'Brien despite the lower case because NOMBRE is declared to ignore case, and the
    // apostrophe gets through because it is doubled.
    una.Add(keyed({{"CAMPO", "NOMBRE"}, {"TIPO", "TEXTO"}, {"VALOR", "o'brien"}}));
    ASSERT_TRUE(st.booRecuperarDatos(campos, tablas, una, orden, datos));
    ASSERT_EQ(datos.Count(), 1);
    EXPECT_EQ(text(datos.Sub(1), 1), "O'Brien");
    // The quoted value is compared as text with an integer column. It matches no row, so the
    // result is True and empty, without an error.
    ASSERT_TRUE(st.booRecuperarDatos(campos, tablas, mala, orden, datos));
    EXPECT_EQ(datos.Count(), 0);
    EXPECT_TRUE(rec.boxes().empty());

    vb::Collection vacios = names({});
    EXPECT_FALSE(st.booRecuperarDatos(vacios, tablas, sin, orden, datos));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Consulta SQL");
}

TEST_F(StorageTest, StoredQueryWithTwoParametersGivesUntrimmedRowsByName) {
    st.Dtb()->createQueryDef(
        "Q_DECL", "SELECT NIF, NOMBRE FROM DECLARANTE WHERE EDAD = :edad AND NOMBRE LIKE :patron ORDER BY NIF");
    vb::Collection params = vb::Collection::New();
    params.Add(keyed({{"PARAMETRO", "EDAD"}, {"VALOR", 40}}));
    // The pattern uses * as its wildcard although SQLite's own LIKE uses %, so the query has to
    // translate it. Both Ana rows have EDAD 40 and match, which gives the two results. EDAD also
    // has to find :edad whatever the case.
    params.Add(keyed({{"PARAMETRO", "patron"}, {"VALOR", "*ana*"}}));
    vb::Collection res = vb::Collection::New();
    res.Add(vb::Variant("old"));
    platform::ScopedMessageRecorder rec;
    ASSERT_TRUE(st.booObtenerDatosQuery("Q_DECL", params, res));
    ASSERT_EQ(res.Count(), 2);
    // The blanks stay here, unlike in booRecuperarDatosSQL, which trims.
    EXPECT_EQ(vb::CStr(res.Sub(1).Item("nombre")), "  Ana  ");
    EXPECT_EQ(vb::CStr(res.Sub(2).Item("NIF")), "33333333P");

    // A view runs as a query without parameters; no rows is True and empty.
    ASSERT_TRUE(st.booObtenerDatosQuery("V_DECL", vb::Collection::New(), res));
    EXPECT_EQ(res.Count(), 3);
    // A key can be held only once, so the old value is removed before the new one is added. Sub
    // gives access to the row inside params itself, so the next call sees 99, which no row has.
    params.Sub(1).Remove("VALOR");
    params.Sub(1).Add(vb::Variant(99), "VALOR");
    ASSERT_TRUE(st.booObtenerDatosQuery("Q_DECL", params, res));
    EXPECT_EQ(res.Count(), 0);
    EXPECT_TRUE(rec.boxes().empty());

    EXPECT_FALSE(st.booObtenerDatosQuery("Q_NADA", params, res));
    vb::Collection malos = vb::Collection::New();
    // Q_DECL has no parameter called OTRO, so this fails with a second box after the one for the
    // unknown query.
    malos.Add(keyed({{"PARAMETRO", "OTRO"}, {"VALOR", 1}}));
    EXPECT_FALSE(st.booObtenerDatosQuery("Q_DECL", malos, res));
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[1].title, "booObtenerDatosQuery");
}

TEST_F(StorageTest, BulkLoadKeysUntrimmedValuesByUpperCaseName) {
    vb::Collection col = vb::Collection::New();
    // The last argument limits the rows: 1 loads one row and 0 loads all. The second load ends
    // with 3 rows and not 4, so earlier contents are replaced.
    ASSERT_TRUE(st.booCargarColeccion(col, "SELECT nombre AS  nombre , EDAD FROM DECLARANTE ORDER BY NIF", 1));
    ASSERT_EQ(col.Count(), 1);
    EXPECT_EQ(col.Sub(1).KeyAt(1), "NOMBRE");
    EXPECT_EQ(vb::CStr(col.Sub(1).Item("NOMBRE")), "  Ana  ");
    ASSERT_TRUE(st.booCargarColeccion(col, "SELECT NIF FROM DECLARANTE", 0));
    EXPECT_EQ(col.Count(), 3);
}

TEST_F(StorageTest, CodeListsAreKeyedByCodeOrOrder) {
    platform::ScopedMessageRecorder rec;
    vb::Collection listas = vb::Collection::New();
    // The list name is trimmed and found again whatever its case: " errores " is read back as
    // "Errores".
    ASSERT_TRUE(vb::CBool(
        st.booAgregarLista(" errores ", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_MESES", listas)));
    vb::Collection l = listas.Sub("Errores");
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.KeyAt(1), "K_A1");  // ascending by code without an order column
    // A text code is put in upper case and prefixed to form its key, so 'b2' becomes K_B2.
    // Descriptions are trimmed, and a NULL one reads as empty.
    vb::Collection b2 = l.Sub("K_B2");
    EXPECT_EQ(vb::CStr(b2.Item("CODIGO")), "B2");
    EXPECT_EQ(vb::CStr(b2.Item("DES_CAS")), "Febrero");
    EXPECT_EQ(vb::CStr(l.Sub("k_a1").Item("DES_EUS")), "");

    ASSERT_TRUE(
        vb::CBool(st.booAgregarLista("NUM", "CODIGO", true, "TXT_CAS", "TXT_EUS", "ORDEN", "LISTA_NUM", listas)));
    vb::Collection n = listas.Sub("NUM");
    // A numeric code loses its leading zeros, so '007' gives the code 7 and the key K_7.
    EXPECT_EQ(vb::CStr(n.Sub("K_7").Item("CODIGO")), "7");
    EXPECT_EQ(vb::CStr(n.Sub("K_12").Item("DES_EUS")), "hamabi");

    bool porOrden = true;
    ASSERT_TRUE(vb::CBool(
        st.booAgregarLista("ORD", "CODIGO", true, "TXT_CAS", "TXT_EUS", "ORDEN", "LISTA_NUM", listas, porOrden)));
    vb::Collection o = listas.Sub("ORD");
    EXPECT_EQ(o.KeyAt(1), "K_1");
    // With porOrden the key comes from the order column and no longer from the code: '12' has
    // ORDEN 1, so it sits under K_1.
    EXPECT_EQ(vb::CStr(o.Sub("K_1").Item("CODIGO")), "12");
    EXPECT_TRUE(rec.boxes().empty());

    // A second list of the same name fails and leaves the collection as it was.
    EXPECT_FALSE(vb::CBool(
        st.booAgregarLista("errores", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_MESES", listas)));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Agregar Lista");
    // Still the three lists added so far: errores, NUM and ORD.
    EXPECT_EQ(listas.Count(), 3);

    // 01 and 1 collide on K_1 as numbers.
    st.Dtb()->execute("INSERT INTO LISTA_NUM VALUES ('01', 'uno', 'bat', 3), ('1', 'uno', 'bat', 4)");
    EXPECT_FALSE(
        vb::CBool(st.booAgregarLista("NUM2", "CODIGO", true, "TXT_CAS", "TXT_EUS", "ORDEN", "LISTA_NUM", listas)));
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(rec.boxes()[1].title, "Crear Lista");
    // A list that fails while it is being built is not added, not even in part.
    EXPECT_FALSE(listas.Exists("NUM2"));
}

TEST_F(StorageTest, DesignCheckReportsMissingTablesAndFieldsAndConsumesTheList) {
    // Builds one entry in the form the check expects: the table or query name under TABLA and its
    // fields under CAMPOS.
    auto entry = [](const char* tabla, std::initializer_list<const char*> campos) {
        vb::Collection e = vb::Collection::New();
        e.Add(vb::Variant(tabla), "TABLA");
        e.Add(names(campos), "CAMPOS");
        return e;
    };
    platform::ScopedMessageRecorder rec;
    vb::Collection vacio = vb::Collection::New();
    EXPECT_TRUE(vb::CBool(st.booValidarDiseñoBaseDatos(vacio)));

    vb::Collection bien = vb::Collection::New();
    // Kept in a variable because the collection is shared with bien and not copied, which lets the
    // test see below that the check empties its field list as well.
    vb::Collection decl = entry("[declarante]", {"[NIF]", "[nombre]"});
    bien.Add(decl);
    bien.Add(entry("[V_DECL]", {"[NIF]"}));
    EXPECT_TRUE(vb::CBool(st.booValidarDiseñoBaseDatos(bien)));
    // The check removes what it has examined, so a caller needs a newly built list for each call.
    EXPECT_EQ(bien.Count(), 0);
    EXPECT_EQ(decl.Sub("CAMPOS").Count(), 0);
    EXPECT_TRUE(rec.boxes().empty());

    struct Case {
        vb::Collection entry;
        std::string text;
    };
    // One case for each message. The last asks the view for EDAD, which DECLARANTE has but V_DECL
    // does not select, so the fields of the view itself must be examined.
    Case cases[] = {
        {entry("[NADA]", {"[X]"}), "No existe la tabla ni la consulta '[NADA]' en la base de datos."},
        {entry("[DECLARANTE]", {"[NIF]", "[FALTA]"}),
         "No existe el campo '[FALTA]' en la Tabla '[DECLARANTE]' de la base de datos."},
        {entry("[V_DECL]", {"[EDAD]"}), "No existe el campo '[EDAD]' en la consulta '[V_DECL]' de la base de datos."},
    };
    for (Case& c : cases) {
        vb::Collection lista = vb::Collection::New();
        lista.Add(c.entry);
        lista.Add(entry("[DECLARANTE]", {"[NIF]"}));
        // The recorder is shared by the three cases, so the box count is checked against its value
        // before the call.
        size_t before = rec.boxes().size();
        EXPECT_FALSE(vb::CBool(st.booValidarDiseñoBaseDatos(lista)));
        EXPECT_EQ(lista.Count(), 1);  // the entries behind the failing one stay
        ASSERT_EQ(rec.boxes().size(), before + 1);
        EXPECT_EQ(rec.boxes().back().text, c.text);
        EXPECT_EQ(rec.boxes().back().title, "Comprobación del diseño de la Base de Datos");
    }
}

}  // namespace
