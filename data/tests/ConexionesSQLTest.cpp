// The connection map of the program database against a working database made from the empty
// template: the design check, and taxpayers and returns stored, read back, changed and deleted
// through the generated statements.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/DatabaseTestSupport.h"
#include "runtime/Currency.h"
#include "runtime/Regional.h"
#include "sqlgen/clsGestorConexSQL.h"

namespace {

using platform::ScopedMessageRecorder;
using vb::Collection;
using vb::Currency;
using vb::Variant;

// Runs the statements generated from the connection map against real database files. The fixture
// copies the databases into a directory of its own, loads the object definitions and the map from
// the program copy, and sends the generated SQL to the working copy. Values travel as object
// instances gathered under their object names: the generator takes keys and values from them, and
// rows read back are written into the same instances. Raw SQL on the working connection then
// checks the outcome without going through the map. The last test needs no map and tries the lock
// table's key directly.
const std::string kApp = ZEPRA_APP_DIR;

class ConexionesSQLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScopedMessageRecorder rec;
        // The empty template is copied under the working database's name, so whatever a test
        // writes stays in its own directory.
        std::filesystem::copy_file(kApp + "/ZEPRAW11VB.mdb", (carpeta / "ZEPRAW11.MDB"));
        std::filesystem::copy_file(kApp + "/ZEPRAR11.MDB", (carpeta / "ZEPRAR11.MDB"));
        {
            // This handle goes out of scope at the end of the block, before programa connects to
            // the same file.
            auto db = platform::Database::open(carpeta / "ZEPRAR11.MDB");
            ASSERT_TRUE(objetos.booCargarGestorObjetos(db, "OBJETOS"));
        }
        ASSERT_TRUE(programa.booConectar((carpeta / "ZEPRAR11.MDB"), false, true));
        ASSERT_TRUE(trabajo.booConectar((carpeta / "ZEPRAW11.MDB"), false, false));
        // The map is read through programa, so that connection has to be open first.
        ASSERT_TRUE(conexiones.booCargarConexiones(programa));
        // A fatal failure here keeps the test body from running. The streamed text is evaluated
        // only when the assertion fails, so front() is not called on an empty list.
        ASSERT_TRUE(rec.boxes().empty()) << rec.boxes().front().title << ": " << rec.boxes().front().text;
    }

    // If the object cannot be created the failure is recorded and the collection is returned all
    // the same, so the test carries on with it.
    Collection nuevo(const std::string& objeto) {
        Collection c = Collection::New();
        EXPECT_TRUE(objetos.booCrearObjeto(objeto, c));
        return c;
    }
    // A failed ASSERT returns from this helper only; the calling test goes on with the property
    // not assigned.
    void asignar(const std::string& objeto, Collection& inst, const std::string& propiedad, const Variant& v) {
        ASSERT_TRUE(objetos.AsignarValor(objeto, propiedad, v, inst)) << propiedad;
    }
    // Each instance is keyed by its object's name. Tests read results from their own variables
    // after filling the set, so they rely on Add keeping the same collection rather than a copy.
    // With the default argument the set holds the taxpayer alone.
    static Collection set(const Collection& declarante, const Collection& dec130 = {}) {
        Collection c = Collection::New();
        c.Add(declarante, "DECLARANTE");
        if (!dec130.isNothing()) c.Add(dec130, "DEC130");
        return c;
    }
    using Generar = bool (sqlgen::clsGestorConexSQL::*)(const std::string&, const Collection&,
                                                        objects::clsgestorObjetos&, Collection&);
    // Generates the connection's one statement and runs it; the rows it changed.
    long ejecutar(Generar miembro, const std::string& conexion, const Collection& datos) {
        Collection sql = Collection::New();
        EXPECT_TRUE((conexiones.*miembro)(conexion, datos, objetos, sql)) << conexion;
        EXPECT_EQ(sql.Count(), 1) << conexion;
        // Returns -1 rather than 0, because 0 is a result some tests expect: the statement ran and
        // matched no row.
        if (sql.Count() != 1) return -1;
        if (!trabajo.booEjecutarSQL(vb::CStr(sql.Item(1)), true, true)) return -1;
        // The count belongs to the statement just run, so nothing else may be executed on trabajo
        // in between.
        return trabajo.lngRegistrosAfectados();
    }
    // Reads the connection's row for the key values of `datos` into them; false when none.
    bool leer(const std::string& conexion, const Collection& datos) {
        Collection sql = Collection::New(), filas = Collection::New();
        // The same set supplies the key values for the SELECT and receives the row found, so the
        // keys must be assigned before the call.
        if (!conexiones.booGenerarSELECT(conexion, datos, objetos, sql)) return false;
        EXPECT_TRUE(trabajo.booRecuperarDatosSQL(vb::CStr(sql.Item(1)), filas));
        if (filas.Count() == 0) return false;
        // Only the first row is used. An empty result from the transfer counts as a failure, just
        // like False.
        Variant r = conexiones.booBAS_MEM(conexion, filas.Sub(1), datos, objetos);
        return !r.isEmpty() && r.asBool();
    }
    long contar(const std::string& sql) { return trabajo.Dtb()->scalar(sql).asLong(); }

    Collection contribuyente() {
        Collection d = nuevo("DECLARANTE");
        asignar("DECLARANTE", d, "NIF", Variant("12345678Z"));
        // The apostrophe would end a SQL text literal early if the generator did not escape it,
        // and the accented letters have to survive the round trip.
        asignar("DECLARANTE", d, "NOMBRE", Variant("O'Donnell Ibáñez, Iñaki"));
        asignar("DECLARANTE", d, "DOMICILIO", Variant("Kale Nagusia 1"));
        asignar("DECLARANTE", d, "MUNICIPIO", Variant("Muñika"));
        asignar("DECLARANTE", d, "COD_POSTAL", Variant("48392"));
        asignar("DECLARANTE", d, "TELEFONO", Variant("944000000"));
        asignar("DECLARANTE", d, "ENTIDAD", Variant("2095"));
        asignar("DECLARANTE", d, "SUCURSAL", Variant("0001"));
        asignar("DECLARANTE", d, "DC", Variant("12"));
        asignar("DECLARANTE", d, "CUENTA", Variant("0123456789"));
        return d;
    }
    // Apart from contador and periodo, two returns made here are identical. DES_PERIODO says first
    // quarter whatever the period, which the list test makes use of.
    Collection declaracion(int32_t contador, const char* periodo) {
        Collection r = nuevo("DEC130");
        asignar("DEC130", r, "EJERCICIO", int32_t{2012});
        asignar("DEC130", r, "PERIODO", Variant(periodo));
        asignar("DEC130", r, "CONTADOR", contador);
        asignar("DEC130", r, "DES_PERIODO", Variant("Primer trimestre"));
        asignar("DEC130", r, "COMPLEMENTARIA", true);
        asignar("DEC130", r, "GP1_RENDIMIENTO", Currency::fromDecimalText("12345.67"));
        asignar("DEC130", r, "GP1_IMPORTE_PF", Currency::fromDecimalText("617.28"));
        asignar("DEC130", r, "GP1_RETENCION", Currency::fromDecimalText("700"));
        // A negative amount that agrees with the two above it: 617.28 - 700 = -82.72.
        asignar("DEC130", r, "GP1_CUOTA", Currency::fromDecimalText("-82.72"));
        asignar("DEC130", r, "GP1_ANIO", int32_t{2010});
        asignar("DEC130", r, "GP8_PORCENTAJE", Currency::fromDecimalText("0.25"));
        asignar("DEC130", r, "GP10_TOTAL", Currency::fromDecimalText("0.01"));
        // Differs from the taxpayer's 2095, so a mix-up of the two bank accounts would show in the
        // comparison.
        asignar("DEC130", r, "ENTIDAD", Variant("3035"));
        asignar("DEC130", r, "CUENTA", Variant("9876543210"));
        return r;
    }
    // Every property of `leido` equals that of `original`.
    static void iguales(const Collection& original, const Collection& leido) {
        // Equal counts rule out extra properties in the copy; the loop then looks values up by
        // key, so the order of the properties does not matter.
        ASSERT_EQ(original.Count(), leido.Count());
        for (long i = 1; i <= original.Count(); ++i)
            EXPECT_EQ(original.Item(i), leido.Item(original.KeyAt(i))) << original.KeyAt(i);
    }

    vb::ScopedRegional regional{vb::RegionalSettings{}};
    // Members are destroyed in reverse order, so the connections declared below go before the
    // directory that holds their files.
    platform::testing::TestDir carpeta;
    objects::clsgestorObjetos objetos;
    dbase::clsInterfazAlmacDAO36 programa, trabajo;
    sqlgen::clsGestorConexSQL conexiones;
};

TEST_F(ConexionesSQLTest, TheTemplatePassesTheDesignCheckOfTheMap) {
    ScopedMessageRecorder rec;
    conexiones.colTablasExternas().Add(Variant("T_PERSONAS"));
    Collection diseño = Collection::New();
    conexiones.DiseñoBaseDatos(diseño);
    EXPECT_EQ(diseño.Count(), 5);  // every connection maps one table
    Variant r = trabajo.booValidarDiseñoBaseDatos(diseño);
    EXPECT_TRUE(r.asBool());
    EXPECT_TRUE(rec.boxes().empty()) << rec.boxes().front().text;

    // The template's design version, and the first working database made from it.
    EXPECT_GT(contar("SELECT MAX(NUMERO) FROM T_VERSION"), 0);
    auto primera = platform::Database::open(kApp + "/ZEPRAW11.MDB", false, true);
    // Compares the lists of table names only, not columns or rows.
    EXPECT_EQ(primera->tableNames(), trabajo.Dtb()->tableNames());
}

TEST_F(ConexionesSQLTest, StoresAndReadsBackATaxpayerAndItsReturns) {
    ScopedMessageRecorder rec;
    Collection declarante = contribuyente();
    Collection dec130 = declaracion(1, "1T");
    Collection datos = set(declarante, dec130);
    // The person row goes first, as a taxpayer row needs one. The bank data come last because they
    // are an UPDATE, which needs the return's row to be there already.
    ASSERT_EQ(ejecutar(&sqlgen::clsGestorConexSQL::booGenerarINSERT, "DATOS_PERSONA", datos), 1);
    ASSERT_EQ(ejecutar(&sqlgen::clsGestorConexSQL::booGenerarINSERT, "DATOS_DECLARANTE", datos), 1);
    ASSERT_EQ(ejecutar(&sqlgen::clsGestorConexSQL::booGenerarINSERT, "DATOS_DEC130", datos), 1);
    ASSERT_EQ(ejecutar(&sqlgen::clsGestorConexSQL::booGenerarUPDATE, "DATOS_BANCARIOS", datos), 1);
    // A second return of the same period is allowed; a counter used twice is not.
    ASSERT_EQ(
        ejecutar(&sqlgen::clsGestorConexSQL::booGenerarINSERT, "DATOS_DEC130", set(declarante, declaracion(2, "1T"))),
        1);
    // Only the counter collides: 2 belongs to a return of 1T, while this row is for 2T. The
    // refusal therefore shows that CONTADOR is unique across periods.
    EXPECT_FALSE(
        trabajo.booEjecutarSQL("INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR) "
                               "VALUES ('12345678Z', 2012, '2T', 2)",
                               false, false));
    // Tells a duplicate key from any other reason for the INSERT to fail.
    EXPECT_TRUE(trabajo.booClaveDuplicada());
    EXPECT_TRUE(rec.boxes().empty()) << rec.boxes().front().text;

    // Fresh instances with only the keys get every value back.
    Collection leidoDeclarante = nuevo("DECLARANTE");
    asignar("DECLARANTE", leidoDeclarante, "NIF", Variant("12345678Z"));
    Collection leidoDec130 = nuevo("DEC130");
    asignar("DEC130", leidoDec130, "EJERCICIO", int32_t{2012});
    asignar("DEC130", leidoDec130, "PERIODO", Variant("1T"));
    // Two returns of 2012, 1T are stored by now; the counter names the first.
    asignar("DEC130", leidoDec130, "CONTADOR", int32_t{1});
    Collection leidos = set(leidoDeclarante, leidoDec130);
    // The connections each carry part of the properties, so the instances are complete only after
    // the whole loop.
    for (const char* c : {"DATOS_PERSONA", "DATOS_DECLARANTE", "DATOS_DEC130", "DATOS_BANCARIOS"})
        EXPECT_TRUE(leer(c, leidos)) << c;
    iguales(declarante, leidoDeclarante);
    iguales(dec130, leidoDec130);
    EXPECT_TRUE(rec.boxes().empty()) << rec.boxes().front().text;

    // Saving the return's boxes changes that one row and leaves its bank account alone.
    Collection cambio = declaracion(1, "1T");
    asignar("DEC130", cambio, "GP1_RENDIMIENTO", Currency::fromDecimalText("0.5"));
    // An empty bank code as bait: had this UPDATE written the column, the count for '3035' below
    // would be 0. The second return never had its bank data stored, so the expected count is 1.
    asignar("DEC130", cambio, "ENTIDAD", Variant(""));
    EXPECT_EQ(ejecutar(&sqlgen::clsGestorConexSQL::booGenerarUPDATE, "DATOS_DEC130", set(declarante, cambio)), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM [DECLARACION 130] WHERE GP1_RENDIMIENTO = 0.5"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM [DECLARACION 130] WHERE ENTIDAD = '3035'"), 1);
    // An update or delete of a return that is not there changes nothing, and says so.
    EXPECT_EQ(
        ejecutar(&sqlgen::clsGestorConexSQL::booGenerarUPDATE, "DATOS_DEC130", set(declarante, declaracion(9, "1T"))),
        0);
    // Counter 2 exists, but under 1T. That no row is deleted shows that the period is part of the
    // match.
    EXPECT_EQ(
        ejecutar(&sqlgen::clsGestorConexSQL::booGenerarDELETE, "DATOS_DEC130", set(declarante, declaracion(2, "2T"))),
        0);
    EXPECT_EQ(
        ejecutar(&sqlgen::clsGestorConexSQL::booGenerarDELETE, "DATOS_DEC130", set(declarante, declaracion(2, "1T"))),
        1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM [DECLARACION 130]"), 1);
    EXPECT_TRUE(rec.boxes().empty()) << rec.boxes().front().text;
}

TEST_F(ConexionesSQLTest, TheReturnsListOfATaxpayer) {
    ScopedMessageRecorder rec;
    Collection declarante = contribuyente();
    // Counters and periods run in opposite directions, so sorting by CONTADOR gives a different
    // order from sorting by period.
    for (auto [contador, periodo] : {std::pair{1, "2T"}, {2, "1T"}})
        ASSERT_EQ(ejecutar(&sqlgen::clsGestorConexSQL::booGenerarINSERT, "DATOS_DEC130",
                           set(declarante, declaracion(contador, periodo))),
                  1);
    // A return of another taxpayer, which the condition on NIF must keep out of the list.
    ASSERT_TRUE(
        trabajo.booEjecutarSQL("INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR) "
                               "VALUES ('87654321X', 2012, '1T', 3)",
                               true, true));

    Collection item = nuevo("LST02_ITEM");
    asignar("LST02_ITEM", item, "NIF", Variant("12345678Z"));
    Collection valores = Collection::New();
    valores.Add(item, "LST02_ITEM");
    Collection condicion = Collection::New();
    // The condition names only the field and the operator; the value to compare with comes from
    // the LST02_ITEM instance in valores.
    condicion.Add(Variant("NIF"), "CAMPO");
    condicion.Add(Variant("="), "OPERADOR");
    Collection donde = Collection::New(), orden = Collection::New();
    donde.Add(condicion);
    // CONTADOR leads the sort, so the rows come back as 1, 2 although their periods are 2T, 1T.
    for (const char* c : {"CONTADOR", "NIF", "EJERCICIO", "PERIODO"}) orden.Add(Variant(c));
    std::string sql;
    ASSERT_TRUE(conexiones.booGenerarCONSULTA("LISTA_DECLARACIONES", valores, orden, donde, objetos, sql));
    Collection filas = Collection::New();
    ASSERT_TRUE(trabajo.booRecuperarDatosSQL(sql, filas));
    ASSERT_EQ(filas.Count(), 2);
    std::vector<std::pair<int32_t, std::string>> lista;
    for (const auto& f : filas) {
        // A new instance for each row, so no value can be left over from the row before.
        Collection fila = nuevo("LST02_ITEM");
        Collection mem = Collection::New();
        mem.Add(fila, "LST02_ITEM");
        ASSERT_TRUE(conexiones.booBAS_MEM("LISTA_DECLARACIONES", Collection::from(f.value), mem, objetos).asBool());
        EXPECT_EQ(fila.Item("GP10_TOTAL"), Variant(Currency::fromDecimalText("0.01")));
        lista.emplace_back(fila.Item("CONTADOR").asLong(),
                           fila.Item("DES_PERIODO_CAS").asString() + "/" + fila.Item("DES_PERIODO_EUS").asString());
    }
    // Both returns were stored with "Primer trimestre", yet counter 1 must read "Segundo
    // trimestre": the list's descriptions follow PERIODO, not the stored text.
    EXPECT_EQ(lista, (std::vector<std::pair<int32_t, std::string>>{{1, "Segundo trimestre/Bigarren hiruhilekoa"},
                                                                   {2, "Primer trimestre/Lehen hiruhilekoa"}}));
    EXPECT_TRUE(rec.boxes().empty()) << rec.boxes().front().text;
}

// The relations the taxpayer and identifier Parts rely on.
TEST_F(ConexionesSQLTest, ReturnsFollowAnIdentifierChange) {
    ScopedMessageRecorder rec;
    Collection declarante = contribuyente();
    Collection datos = set(declarante, declaracion(1, "1T"));
    for (const char* c : {"DATOS_PERSONA", "DATOS_DECLARANTE", "DATOS_DEC130"})
        ASSERT_EQ(ejecutar(&sqlgen::clsGestorConexSQL::booGenerarINSERT, c, datos), 1);
    auto db = trabajo.Dtb();
    // A new identifier needs its person row.
    try {
        db->execute("UPDATE [DECLARANTES] SET [NIF]=? WHERE [NIF]=?", {"11111111H", "12345678Z"});
        // Reached only if the UPDATE did not throw.
        ADD_FAILURE() << "no related record required";
    } catch (const vb::RuntimeError& e) { EXPECT_EQ(e.number(), platform::dbErrNoRelatedRecord); }
    db->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'Copia')");
    // Now that the person exists the same UPDATE succeeds. It touches DECLARANTES alone, so the
    // return found under the new NIF was moved by the relation.
    EXPECT_EQ(db->execute("UPDATE [DECLARANTES] SET [NIF]=? WHERE [NIF]=?", {"11111111H", "12345678Z"}), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM [DECLARACION 130] WHERE NIF = '11111111H'"), 1);
    // Deleting the person row takes the taxpayer row with it, and that its returns.
    EXPECT_EQ(db->execute("DELETE FROM [PERSONAS] WHERE [NIF]='11111111H'"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM DECLARANTES"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM [DECLARACION 130]"), 0);
    EXPECT_TRUE(rec.boxes().empty());
}

TEST(BaseDatosRed, ALockIsTakenOnce) {
    platform::testing::TestDir carpeta;
    std::filesystem::copy_file(kApp + "/VAVUZI11.DID", (carpeta / "VAVUZI11.DID"));
    auto db = platform::Database::open(carpeta / "VAVUZI11.DID");
    db->execute("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES ('DECLARANTE', '12345678Z', 'Usuario_0001.TXT')");
    // The two inserts differ only in USUARIO, so a duplicate-key error means that the object and
    // its value can be locked once, whoever asks.
    try {
        db->execute(
            "INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES ('DECLARANTE', '12345678Z', 'Usuario_0002.TXT')");
        ADD_FAILURE() << "second lock taken";
    } catch (const vb::RuntimeError& e) { EXPECT_EQ(e.number(), platform::dbErrDuplicateKey); }
}

}  // namespace
