#pragma once
// A map table of the test's own in a throw-away database, the manager loaded from it, and the
// object manager of the main program's definitions.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/MessageBox.h"
#include "platform/tests/DatabaseTestSupport.h"
#include "runtime/Regional.h"
#include "sqlgen/clsGestorConexSQL.h"

namespace sqlgen::test {

// CONEXION, TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS.
using FilaMapa = std::vector<std::string>;

class Mapa : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ScopedMessageRecorder rec;
        ASSERT_TRUE(objetos.booCargarGestorObjetos(
            platform::Database::open(std::string(ZEPRA_APP_DIR) + "/ZEPRAR11.MDB", false, true), "OBJETOS"));
        ASSERT_TRUE(rec.boxes().empty());
    }

    // Writes the rows as the whole map and loads the manager from it.
    bool cargar(const std::vector<FilaMapa>& filas) {
        std::string ruta = carpeta / ("MAPA" + std::to_string(++m_lngMapas) + ".MDB");
        {
            platform::DatabaseRef db = platform::Database::create(ruta);
            db->execute(
                "CREATE TABLE INTERFACES_BAS (CONEXION TEXT, TABLA TEXT, CAMPO TEXT, CLAVE TEXT, "
                "OBJETO TEXT, PROPIEDAD TEXT, TIPO_BAS TEXT)");
            for (const auto& f : filas)
                db->execute("INSERT INTO INTERFACES_BAS VALUES (?, ?, ?, ?, ?, ?, ?)",
                            {f[0], f[1], f[2], f[3], f[4], f[5], f[6]});
        }
        dbase::clsInterfazAlmacDAO36 almacen;
        if (!almacen.booConectar(ruta, false, true)) return false;
        return gestor.booCargarConexiones(almacen);
    }

    // The rows plus the bank-data connection of the examples: [DECLARACION 130] keyed by
    // CONTADOR and NIF, with the four account columns.
    static std::vector<FilaMapa> conBancarios(std::vector<FilaMapa> filas) {
        for (const char* campo : {"CONTADOR", "CUENTA", "DC", "ENTIDAD", "NIF", "SUCURSAL"}) {
            std::string c = campo;
            bool clave = c == "CONTADOR" || c == "NIF";
            filas.push_back({"DATOS_BANCARIOS", "declaracion 130", c, clave ? "S" : "",
                             c == "NIF" ? "DECLARANTE" : "DEC130", c, c == "CONTADOR" ? "NUM" : "TXT"});
        }
        return filas;
    }

    static vb::Collection instancia(std::initializer_list<std::pair<const char*, vb::Variant>> valores) {
        vb::Collection c = vb::Collection::New();
        for (const auto& [clave, valor] : valores) c.Add(valor, clave);
        return c;
    }
    static std::vector<std::string> textos(const vb::Collection& c) {
        std::vector<std::string> r;
        for (const auto& e : c) r.push_back(vb::CStr(e.value));
        return r;
    }

    vb::ScopedRegional regional{vb::RegionalSettings{}};
    platform::testing::TestDir carpeta;
    objects::clsgestorObjetos objetos;
    clsGestorConexSQL gestor;

private:
    int m_lngMapas = 0;
};

}  // namespace sqlgen::test
