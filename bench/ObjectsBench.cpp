// The object manager's instances against a plain map of the same properties.
#include <unistd.h>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BenchPair.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Database.h"

namespace {

constexpr int kPropiedades = 40;
const char* const kTipos[] = {"CUR", "LNG", "BOO", "STR"};

std::string nombre(int i) { return "PROP_" + std::to_string(i); }

// A definition of kPropiedades properties of the four memory types, loaded from a database.
objects::clsgestorObjetos& gestor() {
    static objects::clsgestorObjetos g = [] {
        std::string ruta = "/tmp/zepra-bench-objects-" + std::to_string(::getpid()) + ".MDB";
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
        for (int i = 0; i < kPropiedades; ++i)
            db->execute("INSERT INTO DEF (OBJETO, ORDEN, CAMPO, TIPO, PARTIDA) VALUES ('DEC', ?, ?, ?, ?)",
                        platform::Params{int32_t{i}, nombre(i), std::string(kTipos[i % 4]), std::to_string(i + 1)});
        db->commitTrans();
        objects::clsgestorObjetos m;
        m.booCargarGestorObjetos(db, "DEF");
        db.reset();
        ::unlink(ruta.c_str());
        return m;
    }();
    return g;
}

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

void registerFigures() {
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
        "object AsignarValor", 3,
        [](benchmark::State& s) {
            vb::Collection o = vb::Collection::New();
            gestor().booCrearObjeto("DEC", o);
            size_t i = 0;
            for (auto _ : s) {
                size_t k = i++ % nombres.size();
                benchmark::DoNotOptimize(gestor().AsignarValor("DEC", nombres[k], valores[k], o));
            }
        },
        [](benchmark::State& s) {
            Plano m = plano();
            size_t i = 0;
            for (auto _ : s) {
                size_t k = i++ % nombres.size();
                m[nombres[k]] = valores[k];
                benchmark::DoNotOptimize(m);
            }
        });

    bench::pair(
        "object RecuperarValor", 2,
        [](benchmark::State& s) {
            vb::Collection o = vb::Collection::New();
            gestor().booCrearObjeto("DEC", o);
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
                v[k] = m.find(nombres[k])->second;
                benchmark::DoNotOptimize(v[k]);
            }
        });

    bench::pair(
        "object booCrearObjeto (40 properties)", 3,
        [](benchmark::State& s) {
            for (auto _ : s) {
                vb::Collection o = vb::Collection::New();
                benchmark::DoNotOptimize(gestor().booCrearObjeto("DEC", o));
            }
        },
        [](benchmark::State& s) {
            const Plano prototipo = plano();
            for (auto _ : s) {
                Plano m = prototipo;
                benchmark::DoNotOptimize(m);
            }
        });
}

}  // namespace

ZEPRA_BENCH_MAIN(registerFigures)
