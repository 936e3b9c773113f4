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
#include "bench/BaseTrabajoLlena.h"
#include "bench/BenchPair.h"
#include "platform/Files.h"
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

// The working template filled to the size, made once per size in the scratch folder.
std::string baseLlena(double tamano) {
    return bench::baseTrabajoLlena(carpeta().ruta + "/llena-" + std::to_string(static_cast<long>(tamano)) + ".MDB",
                                   tamano);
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
    bench::ejecutar(db, "PRAGMA quick_check");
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
