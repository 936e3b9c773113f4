// The object manager's instances against a plain map of the same properties, its reads and
// writes checking the value's type against a plain map of the definition's types.
#include <unistd.h>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BenchPair.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Database.h"

namespace {

// Times three operations, writing a property, reading one and creating an object, each paired with
// the same work on standard maps. Both sides draw their property names and sample values from the
// same two index-based functions, so they handle identical data. The manager is loaded once from a
// temporary database and then shared by its benchmarks, while the plain side keeps a shared table
// of types. Objects and maps for reads and writes are made before the timed loops, so those loops
// hold only the access itself.
constexpr int kPropiedades = 40;
// The order must match the cases of valor(): property i is declared with entry i % 4 and given the
// value of case i % 4. Changing one without the other gives the manager values of a type its
// definition does not declare.
const char* const kTipos[] = {"CUR", "LNG", "BOO", "STR"};

std::string nombre(int i) { return "PROP_" + std::to_string(i); }

// A definition of kPropiedades properties of the four memory types, loaded from a database.
objects::clsgestorObjetos& gestor() {
    // Built on the first call only; later calls return the same manager, with its definitions
    // already loaded.
    static objects::clsgestorObjetos g = [] {
        std::string ruta = bench::temporal("objects.MDB");
        ::unlink(ruta.c_str());
        platform::DatabaseRef db = platform::Database::create(ruta);
        db->execute(
            "CREATE TABLE DEF (OBJETO TEXT, ORDEN INTEGER, CAMPO TEXT, DES_CAS TEXT DEFAULT '', "
            "DES_EUS TEXT DEFAULT '', TIPO TEXT, OBLIGATORIO TEXT DEFAULT '', VAL_DEF TEXT DEFAULT '', "
            "NUM TEXT DEFAULT '0', TAG TEXT DEFAULT '', CONTADOR TEXT DEFAULT '0', PARTIDA TEXT DEFAULT '', "
            "SUBPARTIDA TEXT DEFAULT '', TIPO_DATO TEXT DEFAULT '', DECIMALES TEXT DEFAULT '2', "
            "TIPO_EXT TEXT DEFAULT '', LON_EXT TEXT DEFAULT '0', TIPO_SAL TEXT DEFAULT '', "
            "LON_SAL TEXT DEFAULT '0', ADMITE_NEG TEXT DEFAULT '', CONTADOR_ALTERNATIVO TEXT DEFAULT '0', "
            "MODALIDAD TEXT DEFAULT '', VAR_XML TEXT DEFAULT '')");
        db->beginTrans();
        // For i = 5 the row is PROP_5 with ORDEN 5, type LNG (5 % 4 = 1) and PARTIDA 6.
        for (int i = 0; i < kPropiedades; ++i)
            db->execute("INSERT INTO DEF (OBJETO, ORDEN, CAMPO, TIPO, PARTIDA) VALUES ('DEC', ?, ?, ?, ?)",
                        platform::Params{int32_t{i}, nombre(i), std::string(kTipos[i % 4]), std::to_string(i + 1)});
        db->commitTrans();
        objects::clsgestorObjetos m;
        m.booCargarGestorObjetos(db, "DEF");
        // This reference to the database is given up before its files are unlinked.
        db.reset();
        // The file goes with its journal and its log's files.
        for (const char* fin : {"", "-journal", "-wal", "-shm"}) ::unlink((ruta + fin).c_str());
        return m;
    }();
    return g;
}

// The sample value of property i, also the source of the plain side's types: PROP_6 holds a
// Boolean, since 6 % 4 = 2.
vb::Variant valor(int i) {
    switch (i % 4) {
    case 0: return vb::Currency::fromRaw(12345);
    case 1: return int32_t{i};
    case 2: return true;
    default: return std::string("texto");
    }
}

using Plano = std::unordered_map<std::string, vb::Variant>;

Plano plano() {
    Plano m;
    for (int i = 0; i < kPropiedades; ++i) m.emplace(nombre(i), valor(i));
    return m;
}

// The plain definitions: each object's properties with the type of value they hold. A read or a
// write finds the object's definition and checks the value's type against the property's, as
// the manager must, before it touches the map.
using Tipos = std::unordered_map<std::string, vb::VarType>;
const std::unordered_map<std::string, Tipos>& definiciones() {
    static const std::unordered_map<std::string, Tipos> d = [] {
        Tipos t;
        // Types are taken from the sample values themselves, so the plain check accepts every
        // value the benchmarks pass.
        for (int i = 0; i < kPropiedades; ++i) t.emplace(nombre(i), valor(i).type());
        return std::unordered_map<std::string, Tipos>{{"DEC", t}};
    }();
    return d;
}

// Two hash lookups, object then property, and a type comparison; an unknown object or property
// gives false. For PROP_1 an int32_t passes and a string is refused.
bool tipoAdmitido(const std::string& p_objeto, const std::string& p_propiedad, const vb::Variant& p_valor) {
    auto d = definiciones().find(p_objeto);
    if (d == definiciones().end()) return false;
    auto t = d->second.find(p_propiedad);
    return t != d->second.end() && t->second == p_valor.type();
}

void registerFigures() {
    // Static, so the captureless lambdas below can use it; the names are formatted once, outside
    // the timed loops.
    static const std::vector<std::string> nombres = [] {
        std::vector<std::string> v;
        for (int i = 0; i < kPropiedades; ++i) v.push_back(nombre(i));
        return v;
    }();
    static const std::vector<vb::Variant> valores = [] {
        std::vector<vb::Variant> v;
        for (int i = 0; i < kPropiedades; ++i) v.push_back(valor(i));
        return v;
    }();

    bench::pair(
        "object AsignarValor", 2,
        [](benchmark::State& s) {
            vb::Collection o = vb::Collection::New();
            gestor().booCrearObjeto("DEC", o);
            size_t i = 0;
            for (auto _ : s) {
                // Walks the properties in a circle, so all four types take their turn: with 40
                // names, i = 41 gives k = 1.
                size_t k = i++ % nombres.size();
                benchmark::DoNotOptimize(gestor().AsignarValor("DEC", nombres[k], valores[k], o));
            }
        },
        [](benchmark::State& s) {
            Plano m = plano();
            size_t i = 0;
            for (auto _ : s) {
                size_t k = i++ % nombres.size();
                if (!tipoAdmitido("DEC", nombres[k], valores[k])) continue;
                auto e = m.find(nombres[k]);
                // Only an existing entry is overwritten, so the map keeps its 40 properties
                // throughout the run.
                if (e != m.end()) e->second = valores[k];
                benchmark::DoNotOptimize(m);
            }
        });

    bench::pair(
        "object RecuperarValor", 2,
        [](benchmark::State& s) {
            vb::Collection o = vb::Collection::New();
            gestor().booCrearObjeto("DEC", o);
            // The destinations start as typed copies of the sample values, as on the plain side,
            // where the check looks at the type of the destination before reading into it.
            std::vector<vb::Variant> v = valores;
            size_t i = 0;
            for (auto _ : s) {
                size_t k = i++ % nombres.size();
                benchmark::DoNotOptimize(gestor().RecuperarValor("DEC", nombres[k], v[k], o));
            }
        },
        [](benchmark::State& s) {
            Plano m = plano();
            std::vector<vb::Variant> v = valores;
            size_t i = 0;
            for (auto _ : s) {
                size_t k = i++ % nombres.size();
                if (!tipoAdmitido("DEC", nombres[k], v[k])) continue;
                auto e = m.find(nombres[k]);
                if (e != m.end()) v[k] = e->second;
                benchmark::DoNotOptimize(v[k]);
            }
        });

    bench::pair(
        "object booCrearObjeto (40 properties)", 2,
        [](benchmark::State& s) {
            for (auto _ : s) {
                // A fresh collection for each iteration, so its making and its release are timed
                // along with the filling.
                vb::Collection o = vb::Collection::New();
                benchmark::DoNotOptimize(gestor().booCrearObjeto("DEC", o));
            }
        },
        [](benchmark::State& s) {
            const Plano prototipo = plano();
            for (auto _ : s) {
                // Copying the ready prototype stands for creating an object; the copy dies at the
                // end of the iteration, so its release is timed here too.
                Plano m = prototipo;
                benchmark::DoNotOptimize(m);
            }
        });
}

}  // namespace

ZEPRA_BENCH_MAIN(registerFigures)
