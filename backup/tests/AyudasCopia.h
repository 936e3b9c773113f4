#pragma once
// What the backup tests share: scripts on a database file and the boxes shown, as "title: text".
#include <string>
#include <vector>

#include "backup/VentanasCopia.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "runtime/Strings.h"

namespace backup::testing {

inline void sql(const std::string& bd, const std::string& script) {
    platform::Database::open(bd)->executeScript(script);
}

// Drops every view, so that a test can give the tables an older design the views do not fit.
inline void sinVistas(const std::string& bd) {
    auto db = platform::Database::open(bd);
    std::vector<std::string> vistas;
    for (auto rs = db->query("SELECT name FROM sqlite_master WHERE type = 'view'"); !rs->eof(); rs->moveNext())
        vistas.push_back(vb::CStr(rs->value(0)));
    for (const auto& v : vistas) db->execute("DROP VIEW [" + v + "]");
}

// The file choice windows answering with one path, for saving and restoring alike.
struct EleccionFija : VentanasCopia {
    std::string archivo;
    bool booElegirArchivo(const std::string&, const std::string&, const std::vector<TipoArchivo>&,
                          std::string& a) override {
        a = archivo;
        return true;
    }
    bool booGuardarArchivo(const std::string&, const std::string&, const std::string&, std::string& a) override {
        a = archivo;
        return true;
    }
};

inline std::vector<std::string> textos(const platform::ScopedMessageRecorder& rec) {
    std::vector<std::string> r;
    for (const auto& b : rec.boxes()) r.push_back(b.title + ": " + b.text);
    return r;
}

}  // namespace backup::testing
