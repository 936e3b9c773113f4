#pragma once
// What the backup tests share: scripts on a database file and the boxes shown, as "title: text".
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backup/ConversorTrabajo.h"
#include "backup/VentanasCopia.h"
#include "backup/clsGestorCopiaSeguridad.h"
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

// The manager on a working folder as the main program sets it up, choosing that archive (in its
// folder) and accepting its contents.
inline std::unique_ptr<clsGestorCopiaSeguridad> gestorConArchivo(const std::string& trabajo,
                                                                 const std::string& archivo) {
    struct Acepta : LlamadaInforme {
        bool booAgregarConsultas(const std::string&) override { return true; }
        void MostrarFormularioInforme() override { booAceptar = true; }
    };
    auto g = std::make_unique<clsGestorCopiaSeguridad>();
    g->strClave("ZEPR130-2012");
    g->strIdioma("C");
    g->strModelo("130");
    g->intEjercicio(2012);
    g->strCarpetaTrabajo(trabajo);
    g->strCarpetaSeleccionArchivos(std::filesystem::path(archivo).parent_path().string());
    g->objConversorBD(objCrearConversorTrabajo());
    g->strBDTrabajo("ZEPRAW11.MDB");
    auto ventanas = std::make_shared<EleccionFija>();
    ventanas->archivo = archivo;
    g->objVentanas(ventanas);
    g->fabricaInforme([] { return std::make_unique<Acepta>(); });
    return g;
}

inline std::vector<std::string> textos(const platform::ScopedMessageRecorder& rec) {
    std::vector<std::string> r;
    for (const auto& b : rec.boxes()) r.push_back(b.title + ": " + b.text);
    return r;
}

}  // namespace backup::testing
