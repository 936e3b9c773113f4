// The backup manager's restore and save of a working database of 65.8 MB (100,000 taxpayers and
// 400,000 returns), made once per run in a scratch folder, against plain code doing the same job
// with zlib: the restore against inflate + a copy of the working database + a rename + SQLite's
// quick_check of the restored file (a restore must check what it brings in), the save
// against compression at zlib's default level with the same 4 KB dictionary + sync + an inflate
// that checks the result; and how the restore grows from a tenth of that size to the whole.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backup/ConversorTrabajo.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "backup/tests/AyudasCopia.h"
#include "bench/BenchPair.h"
#include "platform/Files.h"
#include "platform/JetSql.h"
#include "platform/MessageBox.h"

namespace {

namespace fs = std::filesystem;

const std::string kClave = "ZEPR130-2012";
constexpr double kTamano = 65.8e6;

// The scratch folder of this run (a folder of its own in the temporary folder), removed when the
// program ends.
struct Carpeta {
    std::string ruta;
    Carpeta() {
        std::string patron = (fs::temp_directory_path() / "zepra-bench-copia-XXXXXX").string();
        if (!::mkdtemp(patron.data())) std::exit(1);
        ruta = patron;
        fs::create_directories(ruta + "/Trabajo");
    }
    ~Carpeta() {
        std::error_code ec;
        fs::remove_all(ruta, ec);
    }
};
Carpeta& carpeta() {
    static Carpeta c;
    return c;
}
std::string trabajo() { return carpeta().ruta + "/Trabajo"; }
std::string bdTrabajo() { return trabajo() + "/ZEPRAW11.MDB"; }

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error ? error : "?");
        std::exit(1);
    }
}

// The working template filled with taxpayers, four returns each, until the file has the size,
// as another program writes them (without the names' order key); made once per size.
std::string baseLlena(double tamano) {
    const std::string bd = carpeta().ruta + "/llena-" + std::to_string(static_cast<long>(tamano)) + ".MDB";
    if (fs::exists(bd)) return bd;
    {
        fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAW11VB.mdb", bd);
        sqlite3* db = nullptr;
        sqlite3_open(bd.c_str(), &db);
        platform::JetSql::registerJet(db);
        exec(db, "PRAGMA journal_mode=DELETE");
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
            if (i % 10000 == 0) exec(db, i == 0 ? "BEGIN" : "COMMIT; BEGIN");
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
        exec(db, "COMMIT");
        sqlite3_finalize(persona);
        sqlite3_finalize(declarante);
        sqlite3_finalize(declaracion);
        sqlite3_close(db);
    }
    return bd;
}
const std::string& baseGrande() {
    static const std::string r = baseLlena(kTamano);
    return r;
}

// The contents report accepts what it is shown.
struct Informe : backup::LlamadaInforme {
    bool booAgregarConsultas(const std::string&) override { return true; }
    void MostrarFormularioInforme() override { booAceptar = true; }
};

std::unique_ptr<backup::clsGestorCopiaSeguridad> gestor(const std::string& archivo) {
    auto g = std::make_unique<backup::clsGestorCopiaSeguridad>();
    g->strClave(kClave);
    g->strIdioma("C");
    g->strCarpetaTrabajo(trabajo());
    g->strCarpetaSeleccionArchivos(trabajo());
    g->objConversorBD(backup::objCrearConversorTrabajo());
    g->strBDTrabajo("ZEPRAW11.MDB");
    g->colConsultas().Add(std::string("RESUMEN_DECLARANTES"));
    auto v = std::make_shared<backup::testing::EleccionFija>();
    v->archivo = archivo;
    g->objVentanas(v);
    g->fabricaInforme([] { return std::make_unique<Informe>(); });
    return g;
}

void reponerBD(const std::string& base) { fs::copy_file(base, bdTrabajo(), fs::copy_options::overwrite_existing); }
void reponerBD() { reponerBD(baseGrande()); }

// A backup of the working database filled to the size, made once per size.
std::string copiaDe(double tamano) {
    const std::string a = carpeta().ruta + "/copia-" + std::to_string(static_cast<long>(tamano)) + ".OLM";
    if (fs::exists(a)) return a;
    reponerBD(baseLlena(tamano));
    std::string elegido;
    bool cancelado = false;
    auto g = gestor(a);
    g->booAgregarFichero("", "ZEPRAW11.MDB");
    if (!g->booSalvar(elegido, cancelado) || cancelado) std::exit(1);
    return a;
}
const std::string& archivoCopia() {
    static const std::string r = copiaDe(kTamano);
    return r;
}

std::string leer(const std::string& ruta) {
    std::string bytes;
    if (!platform::readFileBytes(ruta, bytes)) std::exit(1);
    return bytes;
}

// zlib at its default level with the 4 KB dictionary of the archive's blocks.
std::string comprimir(const std::string& datos) {
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 12, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, datos.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.data()));
    z.avail_in = static_cast<uInt>(datos.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string expandir(const std::string& datos, size_t tamano) {
    std::string out(tamano, '\0');
    uLongf n = tamano;
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(datos.data()),
                   datos.size()) != Z_OK)
        std::exit(1);
    out.resize(n);
    return out;
}

// Written under a temporary name, synced, renamed in and the folder synced.
void publicar(const std::string& ruta, const std::string& bytes) {
    platform::WholeFileWriter w(ruta);
    if (!w.write(bytes) || !w.commit()) std::exit(1);
}

// SQLite's own quick check of a database file, as a restore makes it of what it brings in.
void comprobar(const std::string& ruta) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::exit(1);
    exec(db, "PRAGMA quick_check");
    sqlite3_close(db);
}

// The backup restored once an iteration, the earlier restore's copy aside removed before each.
void restaurarCadaVez(benchmark::State& s, const std::string& archivo, const std::string& bak) {
    for (auto _ : s) {
        s.PauseTiming();
        fs::remove_all(bak);
        s.ResumeTiming();
        bool cancelado = false;
        if (!gestor(archivo)->booRestaurar(cancelado, true) || cancelado) s.SkipWithError("restore failed");
    }
}

void registerFigures() {
    platform::setMessageBoxService(std::make_shared<platform::ConsoleMessageBox>());
    const std::string bak = trabajo() + "/_bak";
    bench::pair(
        "restore of a 65.8 MB working database", 1.5,
        [=](benchmark::State& s) { restaurarCadaVez(s, archivoCopia(), bak); },
        [=](benchmark::State& s) {
            reponerBD();
            const std::string original = leer(bdTrabajo());
            const std::string comprimido = comprimir(original);
            for (auto _ : s) {
                s.PauseTiming();
                fs::remove_all(bak);
                fs::create_directories(bak);
                s.ResumeTiming();
                // The working database aside, the archive's data inflated and renamed in.
                publicar(bak + "/ZEPRAW111.BAK", leer(bdTrabajo()));
                publicar(bdTrabajo(), expandir(comprimido, original.size()));
                comprobar(bdTrabajo());
            }
        });
    bench::pair(
        "backup of a 65.8 MB working database", 1.1,
        [=](benchmark::State& s) {
            reponerBD();
            const std::string archivo = carpeta().ruta + "/salvada.OLM";
            for (auto _ : s) {
                s.PauseTiming();
                fs::remove(archivo);
                s.ResumeTiming();
                std::string elegido;
                bool cancelado = false;
                auto g = gestor(archivo);
                g->booAgregarFichero("", "ZEPRAW11.MDB");
                if (!g->booSalvar(elegido, cancelado) || cancelado) s.SkipWithError("save failed");
            }
        },
        [=](benchmark::State& s) {
            reponerBD();
            const std::string archivo = carpeta().ruta + "/plana.z";
            for (auto _ : s) {
                const std::string original = leer(bdTrabajo());
                const std::string comprimido = comprimir(original);
                if (expandir(comprimido, original.size()) != original) s.SkipWithError("check failed");
                publicar(archivo, comprimido);
            }
        });
    // A restore's cost grows with the database it brings in, not faster: from 6.58 MB to 65.8 MB,
    // each written by another program.
    bench::growth("restore, growth from 6.58 MB to 65.8 MB", 12, 1, [=](benchmark::State& s, long veces) {
        restaurarCadaVez(s, copiaDe(kTamano * static_cast<double>(veces) / 10), bak);
    });
}

}  // namespace

ZEPRA_BENCH_MAIN(registerFigures)
