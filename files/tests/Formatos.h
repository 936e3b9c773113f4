#pragma once
// Test support: format tables written by a test into a throw-away database, fields built from a
// row, and the boxes a test expects.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/ClsCampo.h"
#include "files/clsProcesadorFicheros.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "runtime/Regional.h"

namespace files::test {

// One row of a format table; the columns not given are empty texts.
struct Fila {
    std::string tipo;
    std::string nombre;
    std::string tipoDato;
    std::string longitud;
    std::string contador = "0";
    std::string valDef = {};
    std::string defineReg = {};
    std::string obligatorio = {};
    std::string objeto = {};
    std::string propiedad = {};
};

// A row of the table as the loader reads it: column values keyed by column name.
inline vb::Collection filaColumnas(const Fila& f) {
    vb::Collection c = vb::Collection::New();
    c.Add(f.tipo, "TIPO_REG");
    c.Add(f.nombre, "NOMBRE");
    c.Add(f.tipoDato, "TIPO_DATO");
    c.Add(f.longitud, "LONGITUD");
    c.Add(f.valDef, "VAL_DEF");
    c.Add(std::string("descripción de ") + f.nombre, "DESCRIPCION");
    c.Add(f.objeto, "OBJETO");
    c.Add(f.propiedad, "PROPIEDAD");
    c.Add(std::string(), "TIPO_VISOR");
    c.Add(f.contador, "CONTADOR");
    c.Add(f.defineReg, "DEFINE_REG");
    c.Add(f.obligatorio, "OBLIGATORIO");
    return c;
}

// A field as loading makes it from a row, placed at a position when one is given.
inline std::shared_ptr<ClsCampo> campo(const Fila& f, int32_t posicion = 0) {
    auto c = std::make_shared<ClsCampo>();
    EXPECT_TRUE(c->booAsignarPropiedades(filaColumnas(f), f.tipo, "FTO"));
    if (posicion > 0) c->booAgregar_LngIni_Campos(false, posicion, 0);
    return c;
}

inline std::vector<std::string> textos(const std::vector<platform::Box>& cajas) {
    std::vector<std::string> r;
    for (const auto& b : cajas) r.push_back(b.text);
    return r;
}

inline std::vector<std::string> textos(const vb::Collection& c) {
    std::vector<std::string> r;
    for (const auto& e : c) r.push_back(vb::CStr(e.value));
    return r;
}

// Every test pins the regional settings and records the boxes.
class ConCajas : public ::testing::Test {
protected:
    vb::ScopedRegional regional{vb::RegionalSettings{}};
    platform::ScopedMessageRecorder cajas;
    std::vector<std::string> textosCajas() const { return textos(cajas.boxes()); }
};

// A format table FTO in a throw-away database: every column a text compared as written.
class TablaFormatos : public ConCajas {
protected:
    void SetUp() override {
        db = platform::Database::create(carpeta + "/FTO.MDB");
        db->execute(
            "CREATE TABLE FTO (TIPO_REG TEXT, ORDEN INTEGER, NOMBRE TEXT, TIPO_DATO TEXT, LONGITUD TEXT, "
            "VAL_DEF TEXT, DESCRIPCION TEXT, OBJETO TEXT, PROPIEDAD TEXT, TIPO_VISOR TEXT, CONTADOR TEXT, "
            "DEFINE_REG TEXT, OBLIGATORIO TEXT)");
    }
    // Empties the folder, so a test may start over with SetUp().
    void TearDown() override {
        db.reset();
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(carpeta, ec))
            std::filesystem::remove_all(e.path(), ec);
    }
    // Rows in ORDEN order within their kind.
    void filas(const std::vector<Fila>& fs) {
        db->beginTrans();
        for (const auto& f : fs) {
            int32_t orden = ++ordenes;
            db->execute("INSERT INTO FTO VALUES (?, ?, ?, ?, ?, ?, '', ?, ?, '', ?, ?, ?)",
                        platform::Params{f.tipo, orden, f.nombre, f.tipoDato, f.longitud, f.valDef, f.objeto,
                                         f.propiedad, f.contador, f.defineReg, f.obligatorio});
        }
        db->commitTrans();
    }
    bool cargar(const std::string& tabla = "FTO") { return proc.booFormatos_Cargar(db, tabla); }
    std::shared_ptr<ClsFormato> formato(const std::string& nombre) {
        return ClsFormato::de(proc.colFormatos().Item(nombre));
    }
    std::shared_ptr<ClsCampo> campoDe(const std::string& fmt, const std::string& nombre) {
        return ClsCampo::de(formato(fmt)->colCampos().Item(nombre));
    }

    platform::testing::TestDir m_dir;
    std::string carpeta = m_dir.path();
    platform::DatabaseRef db;
    clsProcesadorFicheros proc;
    int32_t ordenes = 0;
};

}  // namespace files::test
