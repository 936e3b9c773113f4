/*
 * Each test gets its own pair of database files and a freshly built set of globals, so rows
 * written by one test don't reach the next. SetUp fills the Z:: globals that the record classes
 * work through, and TearDown releases them and then checks both files. In between, the helpers
 * insert and read rows directly through db, the writing component's own connection, so a test can
 * compare what a record class stored with what is in the tables.
 */
#pragma once
// The global component set of the start-up module over copies of the built program database and
// of the working template, for the record classes' tests, with small readers of the working rows.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "main/startup/ZEPRA_MAIN.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/StandardReader.h"
#include "platform/tests/TestDir.h"
#include "runtime/Strings.h"

namespace returns::testing {

namespace Z = startup::ZEPRA_MAIN;

// Gives one "title: text" line per recorded box, for streaming into a failed assertion; with no
// boxes the result is empty.
inline std::string cajas(const platform::ScopedMessageRecorder& rec) {
    std::string r;
    for (const auto& b : rec.boxes()) r += b.title + ": " + b.text + "\n";
    return r;
}

class Entorno : public ::testing::Test {
protected:
    // The order matters: both connections come first because the object, SQL, message and error
    // components load from the program database, and the rules component takes the object manager
    // already loaded. A failed ASSERT leaves SetUp at once, and googletest then skips the test
    // body but still runs TearDown.
    void SetUp() override {
        std::filesystem::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAR11.MDB", programa);
        std::filesystem::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", trabajo);
        Z::gobjBDLectura = std::make_shared<dbase::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(Z::gobjBDLectura->booConectar(programa, false, true));
        Z::gobjBDEscritura = std::make_shared<dbase::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(Z::gobjBDEscritura->booConectar(trabajo, false, false));
        // Taken once here, so a test that closes and reconnects gobjBDEscritura must assign db
        // again before using the helpers.
        db = Z::gobjBDEscritura->Dtb();
        Z::gobjGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
        ASSERT_TRUE(Z::gobjGestorObjetos->booCargarGestorObjetos(Z::gobjBDLectura->Dtb(), "OBJETOS"));
        Z::gobjGestorConexSQL = std::make_shared<sqlgen::clsGestorConexSQL>();
        ASSERT_TRUE(Z::gobjGestorConexSQL->booCargarConexiones(*Z::gobjBDLectura));
        Z::gobjGestorMensajes = std::make_shared<messages::clsGestorMensajes>();
        ASSERT_TRUE(vb::CBool(Z::gobjGestorMensajes->booInicializar(programa, "CON", "CON")));
        Z::gobjGestorErrores = std::make_shared<errors::clsGestorErrores>();
        Z::gobjGestorErrores->strTablaErrores("LISTA_ERRORES");
        Z::gobjGestorErrores->strTablaMaestroObjetos("MAESTRO_OBJETOS");
        Z::gobjGestorErrores->strTablaObjetos("OBJETOS");
        Z::gobjGestorErrores->strBDL(programa);
        ASSERT_TRUE(Z::gobjGestorErrores->booInicializar());
        Z::gobjGesVal130 = std::make_shared<rules::clsGesVal130>();
        ASSERT_TRUE(Z::gobjGesVal130->booInicializar(Z::gobjGestorObjetos, "DECLARANTE", "DEC130"));
    }
    void TearDown() override {
        // The globals are released before the files are checked.
        Z::LiberarGlobales();
        // The databases the test wrote, as the standard sqlite3 tool reads them.
        for (const std::string& bd : {trabajo, programa}) EXPECT_TRUE(platform::testing::soundForAnyReader(bd));
    }

    // A new instance of the object with the values given.
    vb::Collection instancia(const std::string& objeto,
                             std::initializer_list<std::pair<const char*, vb::Variant>> valores = {}) {
        vb::Collection c = vb::Collection::New();
        EXPECT_TRUE(Z::gobjGestorObjetos->booCrearObjeto(objeto, c));
        // EXPECT is used because ASSERT needs a function returning void; a refused value marks the
        // test failed, yet the collection is still returned.
        for (const auto& [propiedad, valor] : valores)
            EXPECT_TRUE(Z::gobjGestorObjetos->AsignarValor(objeto, propiedad, valor, c)) << propiedad;
        return c;
    }
    // The first column of the first row as a text; "<none>" when there is no row, "" for Null.
    std::string valor(const std::string& sql, const platform::Params& params = {}) {
        auto rs = db->query(sql, params);
        if (rs->eof()) return "<none>";
        return rs->value(0).isNull() ? std::string() : vb::CStr(rs->value(0));
    }
    // The argument is appended to the SQL as it stands, so it may carry a condition, as in
    // "PERSONAS WHERE NIF = '1'", but must come from the test itself.
    long filas(const std::string& tabla) { return vb::CLng(db->scalar("SELECT COUNT(*) FROM " + tabla)); }
    void persona(const std::string& nif, const std::string& nombre) {
        db->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)", {nif, nombre});
    }
    void declarante(const std::string& nif, const std::string& nombre, const std::string& entidad = "2095") {
        persona(nif, nombre);
        db->execute("INSERT INTO DECLARANTES (NIF, ENTIDAD) VALUES (?, ?)", {nif, entidad});
    }

    // Declared before the two paths, whose initialisers use it.
    platform::testing::TestDir dir;
    std::string programa = dir / "ZEPRAR11.MDB";
    std::string trabajo = dir / "ZEPRAW11.MDB";
    platform::DatabaseRef db;
};

}  // namespace returns::testing
