// The storage layer against the sqlite3 C API on the same file and rows.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BenchPair.h"
#include "common/UTL_BAS.h"
#include "dbase/clsInterfazAlmacDAO36.h"
#include "platform/Database.h"

namespace {

constexpr int kFilas = 1000;

std::string ruta(const char* nombre) { return bench::temporal(nombre); }

// A database file goes with its journal and its log's files, which a read-only connection, the
// last to close, leaves beside it.
void quitar(const std::string& p) {
    for (const char* fin : {"", "-journal", "-wal", "-shm"}) ::unlink((p + fin).c_str());
}

// A table of kFilas rows of five columns.
std::string baseConFilas() {
    static const std::string r = [] {
        std::string p = ruta("lectura.MDB");
        quitar(p);
        platform::DatabaseRef db = platform::Database::create(p);
        db->execute("CREATE TABLE T (ID INTEGER PRIMARY KEY, NIF TEXT, NOMBRE TEXT, IMPORTE REAL, FECHA TEXT)");
        db->beginTrans();
        for (int i = 0; i < kFilas; ++i)
            db->execute(
                "INSERT INTO T (ID, NIF, NOMBRE, IMPORTE, FECHA) VALUES (?, ?, ?, ?, ?)",
                platform::Params{int32_t{i}, std::to_string(10000000 + i) + "Z",
                                 std::string("NOMBRE ") + std::to_string(i), i * 1.25, std::string("01-01-2012")});
        db->commitTrans();
        return p;
    }();
    // The file goes with the program.
    static const struct Quitar {
        ~Quitar() { quitar(r); }
    } alSalir;
    return r;
}

const char* const kSelect = "SELECT ID, NIF, NOMBRE, IMPORTE, FECHA FROM T";

// The plain reader: every row's values as texts, as the suite's collections hold them (numbers as
// the run-time writes them), trimmed of blanks at both ends where the suite's row set trims them.
void leerPlano(sqlite3* db, std::vector<std::vector<std::string>>& out, bool recortar) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr);
    out.clear();
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> fila;
        for (int c = 0; c < 5; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_FLOAT) {
                // A number with decimals as the run-time writes it: 15 significant digits without
                // trailing zeros, the regional decimal mark of the suite's settings.
                char numero[32];
                int n = std::snprintf(numero, sizeof numero, "%.15g", sqlite3_column_double(st, c));
                std::replace(numero, numero + n, '.', ',');
                fila.emplace_back(numero, static_cast<size_t>(n));
                continue;
            }
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            std::string_view v(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, c)));
            if (recortar) {
                while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
                while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
            }
            fila.emplace_back(v);
        }
        out.push_back(std::move(fila));
    }
    sqlite3_finalize(st);
}

void lecturaPlana(benchmark::State& s, bool recortar) {
    sqlite3* db = nullptr;
    sqlite3_open(baseConFilas().c_str(), &db);
    std::vector<std::vector<std::string>> out;
    for (auto _ : s) {
        leerPlano(db, out, recortar);
        benchmark::DoNotOptimize(out);
    }
    sqlite3_close(db);
}

// The statement of the i-th row, as the SQL generator writes a row's values.
std::string sentencia(long i) {
    return "INSERT INTO T (ID, NIF, IMPORTE) VALUES (" + std::to_string(i) + ", '12345678Z', 1.5)";
}

// Both sides read the same texts, or the figures compare different work.
void mismasFilas(const vb::Collection& p_suite, bool p_recortar) {
    sqlite3* db = nullptr;
    sqlite3_open(baseConFilas().c_str(), &db);
    std::vector<std::vector<std::string>> planas;
    leerPlano(db, planas, p_recortar);
    sqlite3_close(db);
    bool iguales = p_suite.Count() == static_cast<long>(planas.size());
    for (long f = 1; iguales && f <= p_suite.Count(); ++f)
        for (long c = 1; iguales && c <= 5; ++c) {
            const std::string& a = p_suite.Sub(f).Item(c).asString();
            const std::string& b = planas[static_cast<size_t>(f - 1)][static_cast<size_t>(c - 1)];
            if (a != b) {
                std::fprintf(stderr, "StorageBench: row %ld column %ld: suite '%s', plain '%s'\n", f, c, a.c_str(),
                             b.c_str());
                iguales = false;
            }
        }
    if (!iguales) std::exit(1);
}

void mismasFilas() {
    dbase::clsInterfazAlmacDAO36 almac;
    almac.booConectar(baseConFilas(), false, true);
    vb::Collection datos = vb::Collection::New();
    almac.booRecuperarDatosSQL(kSelect, datos);
    mismasFilas(datos, true);
    mismasFilas(UTL_BAS::colConsultaDAO(platform::Database::open(baseConFilas()), kSelect), false);
}

void registerFigures() {
    mismasFilas();
    bench::pair(
        "storage colConsultaDAO 1,000 rows", 2,
        [](benchmark::State& s) {
            platform::DatabaseRef db = platform::Database::open(baseConFilas());
            for (auto _ : s) benchmark::DoNotOptimize(UTL_BAS::colConsultaDAO(db, kSelect));
        },
        [](benchmark::State& s) { lecturaPlana(s, false); });

    bench::pair(
        "storage booRecuperarDatosSQL 1,000 rows", 2,
        [](benchmark::State& s) {
            dbase::clsInterfazAlmacDAO36 almac;
            almac.booConectar(baseConFilas(), false, true);
            for (auto _ : s) {
                vb::Collection datos = vb::Collection::New();
                benchmark::DoNotOptimize(almac.booRecuperarDatosSQL(kSelect, datos));
            }
        },
        [](benchmark::State& s) { lecturaPlana(s, true); });

    bench::pair(
        "storage booEjecutarSQL INSERT", 2,
        [](benchmark::State& s) {
            std::string p = ruta("insercion-suite.MDB");
            quitar(p);
            platform::Database::create(p)->execute("CREATE TABLE T (ID INTEGER, NIF TEXT, IMPORTE REAL)");
            dbase::clsInterfazAlmacDAO36 almac;
            almac.booConectar(p, false, false);
            almac.Dtb()->beginTrans();
            long i = 0;
            for (auto _ : s) {
                ++i;
                benchmark::DoNotOptimize(almac.booEjecutarSQL(sentencia(i), true, true));
            }
            almac.Dtb()->commitTrans();
            almac.CerrarBD();
            quitar(p);
        },
        [](benchmark::State& s) {
            std::string p = ruta("insercion-plano.MDB");
            quitar(p);
            sqlite3* db = nullptr;
            sqlite3_open(p.c_str(), &db);
            sqlite3_exec(db, "CREATE TABLE T (ID INTEGER, NIF TEXT, IMPORTE REAL); BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO T (ID, NIF, IMPORTE) VALUES (?, ?, ?)", -1, &st, nullptr);
            std::string error;
            long i = 0;
            for (auto _ : s) {
                ++i;
                // The same statement text as the suite's; its shape was prepared once, so the
                // row's three values are read out of the text and bound.
                const std::string sql = sentencia(i);
                const char* v = sql.c_str() + sql.find("VALUES (") + 8;
                char* fin = nullptr;
                sqlite3_bind_int64(st, 1, std::strtoll(v, &fin, 10));
                const char* texto = std::strchr(fin, '\'') + 1;
                const char* cierre = std::strchr(texto, '\'');
                sqlite3_bind_text(st, 2, texto, static_cast<int>(cierre - texto), SQLITE_TRANSIENT);
                sqlite3_bind_double(st, 3, std::strtod(std::strchr(cierre, ',') + 1, nullptr));
                if (sqlite3_step(st) != SQLITE_DONE) error = sqlite3_errmsg(db);
                sqlite3_reset(st);
                benchmark::DoNotOptimize(error);
            }
            sqlite3_finalize(st);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            quitar(p);
        });
}

}  // namespace

ZEPRA_BENCH_MAIN(registerFigures)
