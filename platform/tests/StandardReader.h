#pragma once
// The check of a database file by the standard sqlite3 command-line tool, which knows none of the
// storage layer's functions or collations: its integrity check, that the tool can write every
// table and read every view, then, on a copy, a REINDEX by the
// tool and the check again; when the file holds taxpayers, their list's order (the names' index)
// is the same after the REINDEX and is the order the storage layer compares the names in.
// Header-only, for the tests of every component that writes a database.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/JetSql.h"
#include "platform/tests/TestDir.h"

namespace platform::testing {

namespace standard_reader {

inline std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The tool's output for the statements on the file, with its errors.
inline std::string run(const std::string& file, const std::string& sql) {
    return capture("sqlite3 -bail " + shellQuoted(file) + " " + shellQuoted(sql) + " 2>&1");
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        out.push_back(text.substr(from, at - from));
    if (from < text.size()) out.push_back(text.substr(from));
    return out;
}

// Whether the file holds taxpayers with the names' key.
inline bool holdsTaxpayers(const std::string& file) {
    return run(file, "SELECT count(*) FROM pragma_table_info('PERSONAS') WHERE name = 'NOMBRE_ORDEN'") == "1\n";
}

// The taxpayers' identifiers in the order of the names' index, as the tool reads it.
inline std::vector<std::string> listOrder(const std::string& file) {
    return lines(run(file, "SELECT NIF FROM PERSONAS INDEXED BY PERSONAS_NOMBRE ORDER BY NOMBRE_ORDEN, NIF"));
}

// The schema's objects that the tool cannot run: each table written (an insert, an update of every
// column, a delete: its triggers, indexes, generated columns and checks with them) and each view
// read, compiled by the tool without running. Empty when it runs them all.
inline std::string unrunnableByTheTool(const std::string& file) {
    std::string script;
    const std::vector<std::string> objects =
        lines(run(file,
                  "SELECT type || ' ' || name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE "
                  "'sqlite\\_%' ESCAPE '\\' AND sql NOT LIKE 'CREATE VIRTUAL%'"));
    auto bracketed = [](const std::string& name) { return "[" + name + "]"; };
    for (const std::string& o : objects) {
        const std::string name = bracketed(o.substr(o.find(' ') + 1));
        if (o.starts_with("view ")) {
            script += "EXPLAIN SELECT * FROM " + name + ";";
            continue;
        }
        std::string set;
        for (const std::string& c : lines(run(file, "SELECT name FROM pragma_table_xinfo(" +
                                                        JetSql::quoted(o.substr(6), '\'') + ") WHERE hidden = 0")))
            set += (set.empty() ? "" : ", ") + bracketed(c) + " = " + bracketed(c);
        script += "EXPLAIN INSERT INTO " + name + " DEFAULT VALUES;";
        if (!set.empty()) script += "EXPLAIN UPDATE " + name + " SET " + set + ";";
        script += "EXPLAIN DELETE FROM " + name + " WHERE 1;";
    }
    std::string out;
    for (const std::string& l :
         lines(capture("sqlite3 " + shellQuoted(file) + " " + shellQuoted(script) + " 2>&1 >/dev/null")))
        out += l + "\n";
    // A collation of the suite's that no statement above compares with (a column's own) fails
    // the tool's first comparison of that column.
    out +=
        run(file,
            "SELECT 'collation JET_NOCASE in ' || name FROM sqlite_master WHERE sql LIKE '%JET\\_NOCASE%' ESCAPE '\\'");
    return out;
}

// The same identifiers ordered by their names as the storage layer compares them, then by
// identifier.
inline std::vector<std::string> namesOrder(const std::string& file) {
    struct Row {
        bool noName;
        std::string nif, name;
    };
    std::vector<Row> rows;
    for (const std::string& l :
         lines(run(file, "SELECT (NOMBRE IS NULL) || NIF || char(31) || coalesce(NOMBRE, '') FROM PERSONAS"))) {
        const size_t at = l.find('\x1f');
        rows.push_back({l[0] == '1', l.substr(1, at - 1), at == std::string::npos ? std::string() : l.substr(at + 1)});
    }
    // No name comes first, as Null does in an index.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.noName != b.noName) return a.noName;
        int c = JetSql::compareNoCase(a.name, b.name);
        return c != 0 ? c < 0 : JetSql::compareNoCase(a.nif, b.nif) < 0;
    });
    std::vector<std::string> out;
    for (const Row& r : rows) out.push_back(r.nif);
    return out;
}

}  // namespace standard_reader

// Runs the script on the file as earlier builds wrote databases: on a connection whose NOCASE is
// the storage layer's own order (upper-cased, ñ equal to Ñ) in place of SQLite's, and without the
// mark of a file whose indexes were rebuilt. False, with the engine's message, on failure.
inline ::testing::AssertionResult writeAsEarlierBuild(const std::string& path, const std::string& script) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return ::testing::AssertionFailure() << "cannot open " << path;
    }
    sqlite3_create_collation(
        db, "NOCASE", SQLITE_UTF8, nullptr, [](void*, int na, const void* a, int nb, const void* b) {
            return JetSql::compareNoCase(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                                         std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
        });
    char* error = nullptr;
    const int rc = sqlite3_exec(db, (script + ";PRAGMA user_version = 0;").c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) return ::testing::AssertionFailure() << path << ": " << message;
    return ::testing::AssertionSuccess();
}

// The script that makes a copy of the working template (or of a working database of this build)
// what earlier builds wrote: the taxpayers' names indexed as they are, by the NOCASE of the
// connection, with no key of their own, a taxpayer's delete that leaves its returns, and the
// design version before the key's (the list of returns without the key either).
inline const char* kEarlierWorkingDesign = R"(
    DROP TRIGGER PERSONAS_BAJA; DROP TRIGGER DECLARANTES_BAJA;
    DELETE FROM T_VERSION WHERE DESCRIPCION LIKE 'Lista de declaraciones ordenada%';
    DROP VIEW LST03;
    CREATE VIEW LST03 AS
    SELECT D.NIF AS NIF, P.NOMBRE AS NOMBRE, D.EJERCICIO AS EJERCICIO, CAST(D.EJERCICIO AS TEXT) AS DES_EJERCICIO,
           D.PERIODO AS PER_COD, D.PERIODO AS PERIODO, LP.TXTCAS AS DES_PERIODO_CAS, LP.TXTEUS AS DES_PERIODO_EUS,
           D.CONTADOR AS CONTADOR, D.GP10_TOTAL AS GP10_TOTAL, D.ENTIDAD AS ENTIDAD, D.SUCURSAL AS SUCURSAL,
           D.DC AS DC, D.CUENTA AS CUENTA, T.ENTIDAD AS ENT_DECLARANTE, D.FECHA AS FECHA, D.HORA AS HORA,
           D.DESTINO AS DESTINO, TD.DES_CAS AS DES_DESTINO_CAS, TD.DES_EUS AS DES_DESTINO_EUS
    FROM [DECLARACION 130] AS D
    LEFT JOIN PERSONAS AS P ON P.NIF = D.NIF
    LEFT JOIN DECLARANTES AS T ON T.NIF = D.NIF
    LEFT JOIN [LISTA PERIODOS] AS LP ON LP.CODIGO = D.PERIODO
    LEFT JOIN T_DESTINOS AS TD ON TD.CODIGO = D.DESTINO;
    DELETE FROM T_VERSION WHERE DESCRIPCION LIKE 'Declaraciones borradas con su declarante%';
    DROP TRIGGER PERSONAS_ORDEN_ALTA; DROP TRIGGER PERSONAS_ORDEN_CAMBIO; DROP INDEX PERSONAS_NOMBRE;
    DROP INDEX PERSONAS_ORDEN_PENDIENTE;
    DROP VIEW V_LISTA_DECLARANTES; ALTER TABLE PERSONAS DROP COLUMN NOMBRE_ORDEN;
    CREATE INDEX PERSONAS_NOMBRE ON PERSONAS (NOMBRE, NIF);
    CREATE VIEW V_LISTA_DECLARANTES AS
    SELECT P.NIF AS C010_NIF, P.NOMBRE AS C020_NOMBRE, P.DOMICILIO AS C030_DOMICILIO,
           P.MUNICIPIO AS C040_MUNICIPIO, P.TELEFONO AS C050_TELEFONO
    FROM PERSONAS AS P INNER JOIN DECLARANTES AS D ON D.NIF = P.NIF;
    DELETE FROM T_VERSION WHERE DESCRIPCION LIKE 'Clave de orden de los nombres%';
    REINDEX;
)";

inline ::testing::AssertionResult soundForAnyReader(const std::string& path) {
    namespace fs = std::filesystem;
    using namespace standard_reader;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return ::testing::AssertionFailure() << "no database file " << path;
    // A copy of the file as it stands (with its log), so the REINDEX leaves the test's file alone.
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = (tmp && fs::is_directory(tmp) ? std::string(tmp) : std::string("/tmp")) + "/zepra-lector-XXXXXX";
    if (!::mkdtemp(tmpl.data())) return ::testing::AssertionFailure() << "no folder for a copy of " << path;
    const std::string copy = tmpl + "/" + fs::path(path).filename().string();
    fs::copy_file(path, copy, ec);
    if (fs::exists(path + "-wal")) fs::copy_file(path + "-wal", copy + "-wal", ec);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    const bool taxpayers = holdsTaxpayers(copy);
    const std::string check = run(copy, "PRAGMA integrity_check");
    const std::vector<std::string> before = taxpayers ? listOrder(copy) : std::vector<std::string>();
    const std::string reindexed = run(copy, "REINDEX; PRAGMA integrity_check");
    const std::vector<std::string> after = taxpayers ? listOrder(copy) : std::vector<std::string>();
    const std::string unrunnable = unrunnableByTheTool(copy);
    if (check != "ok\n")
        result = ::testing::AssertionFailure() << path << ": integrity_check by sqlite3: " << check;
    else if (!unrunnable.empty())
        result = ::testing::AssertionFailure() << path << ": what sqlite3 cannot write or read: " << unrunnable;
    else if (reindexed != "ok\n")
        result = ::testing::AssertionFailure() << path << ": after a REINDEX by sqlite3: " << reindexed;
    else if (before != after)
        result = ::testing::AssertionFailure() << path << ": the taxpayer list's order changed with a REINDEX";
    else if (taxpayers && before != namesOrder(copy))
        result = ::testing::AssertionFailure() << path << ": the taxpayer list is not in the order of the names";
    fs::remove_all(tmpl, ec);
    return result;
}

// Every database file under the folder (SQLite's header, its journal and log aside), each as
// soundForAnyReader checks it.
inline ::testing::AssertionResult databasesUnderSoundForAnyReader(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(ec) || name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal"))
            continue;
        char header[16] = {};
        std::ifstream(it->path(), std::ios::binary).read(header, sizeof header);
        if (std::string(header, sizeof header) == std::string("SQLite format 3\0", 16))
            files.push_back(it->path().string());
    }
    for (const std::string& f : files)
        if (::testing::AssertionResult r = soundForAnyReader(f); !r) return r;
    return ::testing::AssertionSuccess();
}

}  // namespace platform::testing
