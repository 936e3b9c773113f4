#pragma once
// A definition table built by the test in a throw-away database, and a manager loaded from it.
#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "objects/clsgestorObjetos.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "runtime/Regional.h"

namespace objects::test {

using Columnas = std::initializer_list<std::pair<const char*, std::string>>;

class Definiciones : public ::testing::Test {
protected:
    void SetUp() override {
        db = platform::Database::create(carpeta + "/DEF.MDB");
        // Every column a text, and no keys: the tests store what the loader must refuse.
        db->execute(
            "CREATE TABLE DEF (OBJETO TEXT, ORDEN INTEGER, CAMPO TEXT, DES_CAS TEXT DEFAULT '', "
            "DES_EUS TEXT DEFAULT '', TIPO TEXT DEFAULT '', OBLIGATORIO TEXT DEFAULT '', VAL_DEF TEXT DEFAULT '', "
            "NUM TEXT DEFAULT '0', TAG TEXT DEFAULT '', CONTADOR TEXT DEFAULT '0', PARTIDA TEXT DEFAULT '', "
            "SUBPARTIDA TEXT DEFAULT '', TIPO_DATO TEXT DEFAULT '', DECIMALES TEXT DEFAULT '', "
            "TIPO_EXT TEXT DEFAULT '', LON_EXT TEXT DEFAULT '0', TIPO_SAL TEXT DEFAULT '', LON_SAL TEXT DEFAULT '0', "
            "ADMITE_NEG TEXT DEFAULT '', CONTADOR_ALTERNATIVO TEXT DEFAULT '0', MODALIDAD TEXT DEFAULT '', "
            "VAR_XML TEXT DEFAULT '')");
    }
    void TearDown() override { db.reset(); }

    // One property row; columns not named keep their defaults.
    void fila(const std::string& objeto, int orden, const std::string& campo, Columnas columnas = {}) {
        std::string nombres = "OBJETO, ORDEN, CAMPO", marcas = "?, ?, ?";
        platform::Params p{objeto, int32_t{orden}, campo};
        for (const auto& [columna, valor] : columnas) {
            nombres += std::string(", ") + columna;
            marcas += ", ?";
            p.add(valor);
        }
        // The rows of a test go in one transaction, ended by the load.
        if (!enTransaccion) db->beginTrans();
        enTransaccion = true;
        db->execute("INSERT INTO DEF (" + nombres + ") VALUES (" + marcas + ")", p);
    }

    bool cargar(const std::string& tabla = "DEF") {
        if (enTransaccion) db->commitTrans();
        enTransaccion = false;
        return gestor.booCargarGestorObjetos(db, tabla);
    }

    vb::ScopedRegional regional{vb::RegionalSettings{}};
    platform::testing::TestDir dir;
    std::string carpeta = dir.path();
    platform::DatabaseRef db;
    bool enTransaccion = false;
    clsgestorObjetos gestor;
};

}  // namespace objects::test
