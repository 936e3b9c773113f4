// The working template filled with taxpayers, four returns each, until the file has a size, as
// another program writes them (without the names' order key): the database the backup figures
// save and restore.
#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/JetSql.h"

namespace bench {

// Runs the statements; ends the program on a failure, naming them.
inline void ejecutar(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error ? error : "?");
        std::exit(1);
    }
}

// Makes the database at bd unless it is there already; its path.
inline std::string baseTrabajoLlena(const std::string& bd, double tamano) {
    namespace fs = std::filesystem;
    if (fs::exists(bd)) return bd;
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", bd);
    sqlite3* db = nullptr;
    sqlite3_open(bd.c_str(), &db);
    platform::JetSql::registerJet(db);
    ejecutar(db, "PRAGMA journal_mode=DELETE");
    sqlite3_stmt *persona = nullptr, *declarante = nullptr, *declaracion = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO) VALUES (?, ?, 'Getxo')", -1, &persona,
                       nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO DECLARANTES (NIF, ENTIDAD) VALUES (?, '2095')", -1, &declarante, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, GP10_TOTAL) "
                       "VALUES (?, 2012, ?, ?, ?)",
                       -1, &declaracion, nullptr);
    const char* periodos[] = {"1T", "2T", "3T", "4T"};
    long contador = 0;
    for (long i = 0; fs::file_size(bd) < tamano; ++i) {
        if (i % 10000 == 0) ejecutar(db, i == 0 ? "BEGIN" : "COMMIT; BEGIN");
        const std::string nif = std::to_string(10000000 + i) + "TRWAGMYFPDXBNJZSQVHLCKE"[(10000000 + i) % 23];
        const std::string nombre = "CONTRIBUYENTE " + std::to_string(i * 7919 % 100000) + ", NOMBRE";
        sqlite3_bind_text(persona, 1, nif.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(persona, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(declarante, 1, nif.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(persona) != SQLITE_DONE || sqlite3_step(declarante) != SQLITE_DONE) std::exit(1);
        sqlite3_reset(persona);
        sqlite3_reset(declarante);
        for (const char* periodo : periodos) {
            sqlite3_bind_text(declaracion, 1, nif.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(declaracion, 2, periodo, -1, SQLITE_STATIC);
            sqlite3_bind_int64(declaracion, 3, ++contador);
            sqlite3_bind_double(declaracion, 4, static_cast<double>(contador % 100000) / 4);
            if (sqlite3_step(declaracion) != SQLITE_DONE) std::exit(1);
            sqlite3_reset(declaracion);
        }
    }
    ejecutar(db, "COMMIT");
    sqlite3_finalize(persona);
    sqlite3_finalize(declarante);
    sqlite3_finalize(declaracion);
    sqlite3_close(db);
    return bd;
}

}  // namespace bench
