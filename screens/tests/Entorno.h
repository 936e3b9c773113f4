#pragma once
// The screens' tests' setting: copies of the built program database and working template in a
// throw-away folder, rows of their own added to them, and the managers loaded from the copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dbase/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ui/VentanasPantallas.h"
#include "sqlgen/clsGestorConexSQL.h"

namespace screens::testing {

struct Entorno {
    // extraPrograma and extraTrabajo: SQL run on the copies before anything is loaded.
    explicit Entorno(const std::string& extraPrograma = {}, const std::string& extraTrabajo = {}) {
        platform::ui::ensureApplication();
        instalarVentanasQt();
        const std::string app = ZEPRA_APP_DIR;
        std::filesystem::copy_file(app + "/ZEPRAR11.MDB", carpeta / "ZEPRAR11.MDB");
        std::filesystem::copy_file(app + "/ZEPRAW11VB.mdb", carpeta / "ZEPRAW11.MDB");
        platform::ScopedMessageRecorder rec;
        {
            auto db = platform::Database::open(carpeta / "ZEPRAR11.MDB");
            if (!extraPrograma.empty()) db->executeScript(extraPrograma);
            EXPECT_TRUE(objetos.booCargarGestorObjetos(db, "OBJETOS"));
        }
        if (!extraTrabajo.empty()) platform::Database::open(carpeta / "ZEPRAW11.MDB")->executeScript(extraTrabajo);
        EXPECT_TRUE(programa.booConectar(carpeta / "ZEPRAR11.MDB", false, true));
        EXPECT_TRUE(trabajo.booConectar(carpeta / "ZEPRAW11.MDB", false, false));
        EXPECT_TRUE(conexiones.booCargarConexiones(programa));
        EXPECT_TRUE(pantallas.booCargarGestorPantallas(programa));
        for (const auto& b : rec.boxes()) ADD_FAILURE() << b.title << ": " << b.text;
    }

    platform::testing::TestDir carpeta;
    objects::clsgestorObjetos objetos;
    dbase::clsInterfazAlmacDAO36 programa;
    dbase::clsInterfazAlmacDAO36 trabajo;
    sqlgen::clsGestorConexSQL conexiones;
    clsGestorPantallas pantallas;
};

}  // namespace screens::testing
