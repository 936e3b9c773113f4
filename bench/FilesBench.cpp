// Building and splitting a return's records through a record format against a plain fixed-width
// slicer of the same layout.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BenchPair.h"
#include "files/ClsFormato.h"

namespace {

// The class name is compared as text: valorDe wants the exact name, while Plano() goes by its
// prefix and looks for "+-" anywhere in it. A name that neither knows gets a whole number as its
// value and is laid out as text.
struct Campo {
    const char* tipo;
    int longitud;
};

// A record of forty fields of the usual classes: texts, unsigned and signed numbers, amounts.
const Campo kCampos[] = {{"TXT", 20},    {"NUM", 9},  {"NUM+-", 12}, {"CENT", 15},
                         {"DEC3+-", 14}, {"TXT", 40}, {"NUM", 4},    {"CENT+-", 16}};
// The eight entries take 130 characters, so five rounds give forty fields and a record of 650. The
// format, the values and the plain layout must repeat them in the same order, since values meet
// fields by position alone.
constexpr int kRepeticiones = 5;

// The value depends on the field's place i, counted from 1, and has to fit the field: the
// four-digit NUM gets at most 39 * 7 = 273. Both CENT classes reach the last line and get a whole
// number without a point.
std::string valorDe(const Campo& c, int i) {
    std::string t = c.tipo;
    if (t == "TXT") return "NOMBRE " + std::to_string(i);
    if (t == "NUM") return std::to_string(i * 7);
    if (t == "NUM+-") return "-" + std::to_string(i * 11);
    if (t == "DEC3+-") return "12.5";
    return std::to_string(i * 1013);
}

// Built on the first call and then shared by the check and both figures, so no timed loop pays for
// building it.
files::ClsFormato& formato() {
    static files::ClsFormato f = [] {
        files::ClsFormato r;
        r.strNombre("REG");
        int n = 0;
        for (int k = 0; k < kRepeticiones; ++k)
            for (const Campo& c : kCampos) {
                vb::Collection fila = vb::Collection::New();
                fila.Add(std::string("REG"), "TIPO_REG");
                // The count runs on across the rounds, so the names go from C1 to C40 and none
                // repeats.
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
        // Called once, after the last field has been added.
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

// Added without keys, in the order of the format's fields.
vb::Collection coleccionValores() {
    vb::Collection c = vb::Collection::New();
    for (const std::string& v : valores()) c.Add(v);
    return c;
}

// The plain slicer: the same layout as offsets and lengths, and each value written as its
// class asks: blanks trimmed, texts without tabs and line ends padded with blanks or cut, numbers checked to be digits,
// without leading zeros and padded with zeros, the sign first, amounts with their decimals
// filled to the field's count (a point where the class shows one); a value that does not fit
// gives no record.
struct Plano {
    enum class Clase { Texto, Numero, ConSigno, Importe };
    struct Trozo {
        size_t inicio, longitud;
        Clase clase;
        bool signo = false, punto = false;
        size_t decimales = 0;
    };
    std::vector<Trozo> trozos;
    // While the constructor runs this is also the offset of the next field: the second round
    // starts at 130, and the end value is the record's full length.
    size_t longitud = 0;

    Plano() {
        for (int k = 0; k < kRepeticiones; ++k)
            for (const Campo& c : kCampos) {
                std::string t = c.tipo;
                Trozo z{longitud, size_t(c.longitud), Clase::Texto};
                z.signo = t.find("+-") != std::string::npos;
                if (t.rfind("NUM", 0) == 0) {
                    z.clase = z.signo ? Clase::ConSigno : Clase::Numero;
                } else if (t.rfind("CENT", 0) == 0 || t.rfind("DEC3", 0) == 0) {
                    z.clase = Clase::Importe;
                    z.decimales = t.rfind("DEC3", 0) == 0 ? 3 : 2;
                    z.punto = t.rfind("DEC3", 0) == 0;
                }
                trozos.push_back(z);
                longitud += size_t(c.longitud);
            }
    }

    // True for an empty text as well: importe relies on that for an amount without decimals, and
    // construir tests for empty itself.
    static bool digitos(std::string_view d) {
        for (char c : d)
            if (c < '0' || c > '9') return false;
        return true;
    }
    // Leaves the last digit in place, so "000" becomes "0" and not an empty text.
    static std::string_view sinCeros(std::string_view d) {
        while (d.size() > 1 && d[0] == '0') d.remove_prefix(1);
        return d;
    }
    // For DEC3+- of 14 characters "12.5" leaves 14 - 3 - 1 - 1 = 9 places for the whole part and
    // gives "+000000012.500". An empty amount passes as zero. Nothing is appended to r until all
    // checks have passed.
    static bool importe(const Trozo& t, std::string_view d, std::string& r) {
        char signo = '+';
        if (!d.empty() && (d[0] == '-' || d[0] == '+')) signo = d[0], d.remove_prefix(1);
        // A plus sign is accepted in an unsigned field and dropped; a minus sign has no place to
        // go there and fails the record.
        if (signo == '-' && !t.signo) return false;
        size_t p = d.find('.');
        std::string_view entero = sinCeros(d.substr(0, p)), decimal;
        // Trailing zeros go before the length is checked, so "12.5000" still fits three decimals.
        if (p != std::string_view::npos) decimal = d.substr(p + 1);
        while (decimal.size() > 1 && decimal.back() == '0') decimal.remove_suffix(1);
        // Unsigned arithmetic: the field must be at least as long as its decimals, sign and point
        // together, or the count wraps round.
        size_t enteros = t.longitud - t.decimales - t.signo - t.punto;
        if (!digitos(entero) || !digitos(decimal) || entero.size() > enteros || decimal.size() > t.decimales)
            return false;
        if (t.signo) r += signo;
        r.append(enteros - entero.size(), '0').append(entero);
        if (t.punto) r += '.';
        r.append(decimal).append(t.decimales - decimal.size(), '0');
        return true;
    }

    // A text without tabs and line ends, its characters counted (not its bytes) to pad it; one
    // longer than its field is cut only where it is all bytes.
    static bool texto(const Trozo& t, std::string_view d, std::string& r) {
        // Plain ASCII takes the short way, where bytes and characters are the same. The casts
        // matter because char may be signed, and a byte from 0x80 up would then compare as
        // negative.
        bool raro = false;
        for (char c : d) raro |= static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) >= 0x80;
        if (!raro) {
            r.append(d.substr(0, t.longitud));
            if (d.size() < t.longitud) r.append(t.longitud - d.size(), ' ');
            return true;
        }
        std::string limpio;
        size_t caracteres = 0;
        for (char c : d) {
            if (c == '\t' || c == '\r' || c == '\n') continue;
            limpio += c;
            // UTF-8 continuation bytes have 10 as their top bits and are not counted, so a
            // two-byte letter fills one place of the field.
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++caracteres;
        }
        if (caracteres > t.longitud) return false;
        r.append(limpio).append(t.longitud - caracteres, ' ');
        return true;
    }

    // Needs at least one value per field, as v is indexed without a check. An empty result means
    // that some value did not fit.
    std::string construir(const std::vector<std::string>& v) const {
        std::string r;
        r.reserve(longitud);
        for (size_t i = 0; i < trozos.size(); ++i) {
            const Trozo& t = trozos[i];
            std::string_view d = v[i];
            while (!d.empty() && d.front() == ' ') d.remove_prefix(1);
            while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
            switch (t.clase) {
            case Clase::Texto:
                if (!texto(t, d, r)) return {};
                // Goes on to the next field, as texts and amounts are complete here; the two
                // number classes break out of the switch to the shared zero padding below.
                continue;
            case Clase::Importe:
                if (!importe(t, d, r)) return {};
                continue;
            case Clase::ConSigno: {
                char signo = '+';
                if (!d.empty() && (d[0] == '-' || d[0] == '+')) signo = d[0], d.remove_prefix(1);
                // The sign is written even for a positive number: "-33" in twelve characters
                // becomes a minus and eleven digits.
                r += signo;
                break;
            }
            case Clase::Numero: break;
            }
            d = sinCeros(d);
            size_t ancho = t.longitud - (t.signo ? 1 : 0);
            // Unlike an amount, an empty number fails the record, and so does a sign in an
            // unsigned field, since it is not a digit.
            if (d.empty() || !digitos(d) || d.size() > ancho) return {};
            r.append(ancho - d.size(), '0').append(d);
        }
        return r;
    }

    // Cuts by byte offsets and neither trims nor converts. The record must have its full length:
    // substr throws when a field starts past the end.
    std::vector<std::string> partir(const std::string& registro) const {
        std::vector<std::string> r;
        r.reserve(trozos.size());
        for (const Trozo& t : trozos) r.push_back(registro.substr(t.inicio, t.longitud));
        return r;
    }
};

// Both sides write the same record, or the figure compares different work.
void mismoRegistro() {
    if (Plano().construir(valores()) != formato().strConstruirRegistro(coleccionValores(), "COL")) {
        std::fprintf(stderr, "FilesBench: the plain record differs from the format's\n");
        std::exit(1);
    }
}

// The check comes first, so a difference ends the program before any figure is registered.
void registrar() {
    mismoRegistro();
    bench::pair(
        "files: build a record", 2,
        [](benchmark::State& s) {
            files::ClsFormato& f = formato();
            // Values and layout are prepared outside the loop on both sides; only the building of
            // the record is timed.
            vb::Collection datos = coleccionValores();
            for (auto _ : s) benchmark::DoNotOptimize(f.strConstruirRegistro(datos, "COL"));
        },
        [](benchmark::State& s) {
            Plano p;
            std::vector<std::string> v = valores();
            for (auto _ : s) benchmark::DoNotOptimize(p.construir(v));
        });
    bench::pair(
        "files: split a record", 2,
        [](benchmark::State& s) {
            files::ClsFormato& f = formato();
            std::string registro = f.strConstruirRegistro(coleccionValores(), "COL");
            // One collection serves all iterations of the suite's side, while the plain side makes
            // a new vector each time.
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

// The macro defines main, so it stands outside the unnamed namespace.
ZEPRA_BENCH_MAIN(registrar)
