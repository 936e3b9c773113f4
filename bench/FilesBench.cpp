// Building and splitting a return's records through a record format against a plain fixed-width
// slicer of the same layout.
#include <string>
#include <vector>

#include "bench/BenchPair.h"
#include "files/ClsFormato.h"

namespace {

struct Campo {
    const char* tipo;
    int longitud;
};

// A record of forty fields of the usual classes: texts, unsigned and signed numbers, amounts.
const Campo kCampos[] = {{"TXT", 20},    {"NUM", 9},  {"NUM+-", 12}, {"CENT", 15},
                         {"DEC3+-", 14}, {"TXT", 40}, {"NUM", 4},    {"CENT+-", 16}};
constexpr int kRepeticiones = 5;

std::string valorDe(const Campo& c, int i) {
    std::string t = c.tipo;
    if (t == "TXT") return "NOMBRE " + std::to_string(i);
    if (t == "NUM") return std::to_string(i * 7);
    if (t == "NUM+-") return "-" + std::to_string(i * 11);
    if (t == "DEC3+-") return "12.5";
    return std::to_string(i * 1013);
}

files::ClsFormato& formato() {
    static files::ClsFormato f = [] {
        files::ClsFormato r;
        r.strNombre("REG");
        int n = 0;
        for (int k = 0; k < kRepeticiones; ++k)
            for (const Campo& c : kCampos) {
                vb::Collection fila = vb::Collection::New();
                fila.Add(std::string("REG"), "TIPO_REG");
                fila.Add("C" + std::to_string(++n), "NOMBRE");
                fila.Add(std::string(c.tipo), "TIPO_DATO");
                fila.Add(std::to_string(c.longitud), "LONGITUD");
                fila.Add(std::string(), "VAL_DEF");
                fila.Add(std::string(), "DESCRIPCION");
                fila.Add(std::string(), "OBJETO");
                fila.Add(std::string(), "PROPIEDAD");
                fila.Add(std::string(), "TIPO_VISOR");
                fila.Add(std::string("0"), "CONTADOR");
                fila.Add(std::string(), "DEFINE_REG");
                fila.Add(std::string(), "OBLIGATORIO");
                r.booAgregarCampo(fila, "REG", "FTO", false);
            }
        r.booAgregar_LngIni_Campos();
        return r;
    }();
    return f;
}

std::vector<std::string> valores() {
    std::vector<std::string> v;
    int i = 0;
    for (int k = 0; k < kRepeticiones; ++k)
        for (const Campo& c : kCampos) v.push_back(valorDe(c, ++i));
    return v;
}

vb::Collection coleccionValores() {
    vb::Collection c = vb::Collection::New();
    for (const std::string& v : valores()) c.Add(v);
    return c;
}

// The plain slicer: the same layout as offsets and lengths, texts padded with blanks, numbers
// with zeros, the sign first.
struct Plano {
    struct Trozo {
        size_t inicio, longitud;
        bool texto, signo;
    };
    std::vector<Trozo> trozos;
    size_t longitud = 0;

    Plano() {
        for (int k = 0; k < kRepeticiones; ++k)
            for (const Campo& c : kCampos) {
                std::string t = c.tipo;
                trozos.push_back({longitud, size_t(c.longitud), t == "TXT", t.find("+-") != std::string::npos});
                longitud += size_t(c.longitud);
            }
    }

    std::string construir(const std::vector<std::string>& v) const {
        std::string r;
        r.reserve(longitud);
        for (size_t i = 0; i < trozos.size(); ++i) {
            const Trozo& t = trozos[i];
            const std::string& s = v[i];
            if (t.texto) {
                r.append(s, 0, t.longitud);
                if (s.size() < t.longitud) r.append(t.longitud - s.size(), ' ');
                continue;
            }
            std::string_view d = s;
            char signo = '+';
            if (!d.empty() && (d[0] == '-' || d[0] == '+')) signo = d[0], d.remove_prefix(1);
            std::string digitos;
            for (char c : d)
                if (c != '.') digitos += c;
            size_t ancho = t.longitud - (t.signo ? 1 : 0);
            if (t.signo) r += signo;
            if (digitos.size() < ancho) r.append(ancho - digitos.size(), '0');
            r.append(digitos, 0, ancho);
        }
        return r;
    }

    std::vector<std::string> partir(const std::string& registro) const {
        std::vector<std::string> r;
        r.reserve(trozos.size());
        for (const Trozo& t : trozos) r.push_back(registro.substr(t.inicio, t.longitud));
        return r;
    }
};

void registrar() {
    bench::pair(
        "files: build a record", 3,
        [](benchmark::State& s) {
            files::ClsFormato& f = formato();
            vb::Collection datos = coleccionValores();
            for (auto _ : s) benchmark::DoNotOptimize(f.strConstruirRegistro(datos, "COL"));
        },
        [](benchmark::State& s) {
            Plano p;
            std::vector<std::string> v = valores();
            for (auto _ : s) benchmark::DoNotOptimize(p.construir(v));
        });
    bench::pair(
        "files: split a record", 3,
        [](benchmark::State& s) {
            files::ClsFormato& f = formato();
            std::string registro = f.strConstruirRegistro(coleccionValores(), "COL");
            vb::Collection datos = vb::Collection::New();
            for (auto _ : s) {
                f.booObtenerValorCampoTabla(registro, datos);
                benchmark::DoNotOptimize(datos);
            }
        },
        [](benchmark::State& s) {
            Plano p;
            std::string registro = p.construir(valores());
            for (auto _ : s) benchmark::DoNotOptimize(p.partir(registro));
        });
}

}  // namespace

ZEPRA_BENCH_MAIN(registrar)
