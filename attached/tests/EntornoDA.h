#pragma once
// The attached documents' tests' setting: a throw-away program folder laid out as the build lays
// it (_DA/DAR11.MDB, _DA/DAW11.MDB, _DA/_WMF) with copies of the built program database and of
// the working template, the library's folder pointed at it, and every box recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "attached/PRINCIPAL.h"
#include "attached/VARGLOBAL.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/StandardReader.h"
#include "platform/tests/TestDir.h"
#include "runtime/Variant.h"

namespace attached::testing {

struct EntornoDA {
    EntornoDA() {
        const std::string app = ZEPRA_APP_DIR;
        std::filesystem::create_directories(carpeta / "_DA/_WMF");
        std::filesystem::create_directories(carpeta / "Temp");
        std::filesystem::copy_file(app + "/_DA/DAR11.MDB", carpeta / "_DA/DAR11.MDB");
        for (const auto& imagen : std::filesystem::directory_iterator(app + "/_DA/_WMF"))
            std::filesystem::copy_file(imagen.path(),
                                       std::filesystem::path(carpeta / "_DA/_WMF") / imagen.path().filename());
        std::filesystem::copy_file(app + "/_DA/DAW11.MDB", carpeta / "_DA/DAW11.MDB");
        std::filesystem::copy_file(app + "/ZEPRAR11.MDB", programa);
        std::filesystem::copy_file(app + "/ZEPRAW11VB.mdb", trabajo);
        anterior = platform::App::instance().path();
        platform::App::instance().path(carpeta.path());
    }
    ~EntornoDA() {
        PRINCIPAL::Finalizar();
        platform::App::instance().path(anterior);
        // The databases the test wrote, as the standard sqlite3 tool reads them.
        EXPECT_TRUE(platform::testing::databasesUnderSoundForAnyReader(carpeta.path()));
    }

    // SQL run on a database file.
    static void sql(const std::string& bd, const std::string& script) {
        platform::Database::open(bd)->executeScript(script);
    }
    // The rows of a query, each its columns joined by "|" (a null as nothing).
    static std::vector<std::string> filas(const std::string& bd, const std::string& consulta) {
        std::vector<std::string> r;
        auto rs = platform::Database::open(bd, false, true)->query(consulta);
        for (; !rs->eof(); rs->moveNext()) {
            std::string fila;
            for (int i = 0; i < rs->fieldCount(); ++i)
                fila += (i ? "|" : "") + (rs->value(i).isNull() ? std::string() : vb::CStr(rs->value(i)));
            r.push_back(fila);
        }
        return r;
    }
    // "title: text" of every box recorded so far.
    std::vector<std::string> cajas() const {
        std::vector<std::string> r;
        for (const auto& b : rec.boxes()) r.push_back(b.title + ": " + b.text);
        return r;
    }

    platform::testing::TestDir carpeta;
    std::string programa = carpeta / "ZEPRAR11.MDB";
    std::string trabajo = carpeta / "ZEPRAW11.MDB";
    std::string anterior;
    platform::ScopedMessageRecorder rec;
};

}  // namespace attached::testing
