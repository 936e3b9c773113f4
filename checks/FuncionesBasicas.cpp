/*
 * Text, number, INI, folder and collection helpers as free functions without shared state. Many
 * run their work under a trap from platform/ErrorTrap.h and turn a raised error into a fallback:
 * the unchanged text, an empty text or zero. strSustituirString is different, as its overflow
 * errors go to the caller. Lengths and positions in texts go through the vb functions, whose
 * positions start at 1, not through byte indexes.
 */
#include "checks/FuncionesBasicas.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/ProcessWindow.h"
#include "platform/WorkFolder.h"
#include "runtime/Strings.h"

namespace checks::FuncionesBasicas {

namespace {

// The fill for n characters; raises when there is nothing to fill with, as String$ did.
std::string relleno(long n, const std::string& car) {
    if (car.empty() || n < 0) vb::raise(vb::errInvalidCall);
    return vb::String(n, vb::Left(car, 1));
}

// Left$ and Right$ raise on a negative length.
std::string izquierda(const std::string& s, long n) {
    if (n < 0) vb::raise(vb::errInvalidCall);
    return vb::Left(s, n);
}
std::string derecha(const std::string& s, long n) {
    if (n < 0) vb::raise(vb::errInvalidCall);
    return vb::Right(s, n);
}

// Gives f's result, or s itself when f raises. The alignment functions rely on this: a negative
// width, or a short text with an empty fill, comes back as it was.
template <class F>
std::string orUnchanged(const std::string& s, F&& f) {
    std::string result;
    return platform::trapQuiet([&] { result = f(); }) ? result : s;
}

// Sets a leading sign aside, fits the rest into one place less and puts the sign back in front, so
// the zeros go between sign and digits: "-5" in width 4 with "0" gives "-005" aligned right and
// "-500" aligned left. A sign in width 0 leaves -1 places, which raises and returns the text
// unchanged.
std::string alinNumero(const std::string& s, int16_t w, const std::string& car, bool derechaAlin) {
    return orUnchanged(s, [&] {
        std::string signo, cuerpo = s;
        long ancho = w;
        if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
            signo = s.substr(0, 1);
            cuerpo = s.substr(1);
            --ancho;
        }
        long len = vb::Len(cuerpo);
        // A body that fits exactly takes the cutting branch and stays whole, so an empty fill
        // matters only when places are missing. Right alignment keeps the last characters ("12345"
        // in 3 gives "345"), left alignment the first ("123").
        if (len < ancho)
            cuerpo = derechaAlin ? relleno(ancho - len, car) + cuerpo : cuerpo + relleno(ancho - len, car);
        else
            cuerpo = derechaAlin ? derecha(cuerpo, ancho) : izquierda(cuerpo, ancho);
        return signo + cuerpo;
    });
}

}  // namespace

// Zero or a negative time returns at once.
void Parar(int32_t p_lngMilliseconds) {
    if (p_lngMilliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(p_lngMilliseconds));
}

std::string strGetTempPath() {
    return platform::trapQuietOr({}, [&]() -> std::string { return platform::runFolderPath(); });
}

std::string strGetShortFileName(const std::string& p_strFileName) {
    if (booStrVacio(p_strFileName)) return {};
    std::string corto = platform::shortPath(p_strFileName);
    return corto.empty() ? p_strFileName : corto;
}

bool booStrVacio(const std::string& p_strString) { return vb::Trim(p_strString).empty(); }

// The path is converted by nativePath before the test, so only "/" has to be looked for at the
// end.
std::string strAddBS(const std::string& p_strPath) {
    std::string p = vb::Trim(platform::nativePath(p_strPath));
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

std::string strAlinNumeroDer(const std::string& p_strNumero, int16_t p_intLong, const std::string& p_strCarRelleno) {
    return alinNumero(p_strNumero, p_intLong, p_strCarRelleno, true);
}

std::string strAlinNumeroIzq(const std::string& p_strNumero, int16_t p_intLong, const std::string& p_strCarRelleno) {
    return alinNumero(p_strNumero, p_intLong, p_strCarRelleno, false);
}

std::string strAlinCadenaIzq(const std::string& s, int16_t w, const std::string& car) {
    return orUnchanged(s, [&] {
        long len = vb::Len(s);
        return len < w ? s + relleno(w - len, car) : izquierda(s, w);
    });
}

std::string strAlinCadenaDer(const std::string& s, int16_t w, const std::string& car) {
    return orUnchanged(s, [&] {
        long len = vb::Len(s);
        return len < w ? relleno(w - len, car) + s : derecha(s, w);
    });
}

std::string strAlinCadenaCen(const std::string& s, int16_t w, const std::string& car) {
    return orUnchanged(s, [&] {
        long len = vb::Len(s);
        if (len >= w) return izquierda(s, w);
        long d = w - len;
        long r = d / 2;
        // With "ab" in width 5, d is 3 and r goes from 1 to 2: one fill character on the left, two
        // on the right. In width 7, d is 5 and r stays 2, so the left gets three.
        if (d % 2 == 1 && r % 2 == 1) ++r;  // a half goes to the even number
        return relleno(d - r, car) + s + relleno(r, car);
    });
}

double dblMax(double a, double b) { return a >= b ? a : b; }
double dblMin(double a, double b) { return a > b ? b : a; }

// Scales, takes the floor and adds one when the rest is at least a half: -2.5 at 0 decimals has
// floor -3 and rest 0.5, giving -2. A negative n rounds to tens or hundreds, which is why a whole
// number returns early only for n >= 0: 15 with -1 gives 20. Scaling that overflows gives 0.
double dblRound(double x, int16_t n) {
    if (x == std::floor(x) && n >= 0) return x;
    double scale = n == 0 ? 1.0 : std::pow(10.0, n);
    double y = x * scale;
    double k = std::floor(y);
    if (y - k >= 0.5) k += 1;
    double r = k / scale;
    return std::isfinite(y) && std::isfinite(r) ? r : 0.0;
}

// Floor at n decimals, so -1.25 at 1 gives -1.3. Unlike dblRound, a whole number returns early
// even for a negative n, and scaling that overflows gives back x.
double dblTruncar(double x, int16_t n) {
    if (x == std::floor(x)) return x;
    double scale = std::pow(10.0, n);
    double r = std::floor(x * scale) / scale;
    return std::isfinite(r) ? r : x;
}

// The same rounding as dblRound on the scaled integer behind Currency. Any error raised on the way
// gives a zero amount, not the original one.
vb::Currency curRound(vb::Currency x, int16_t n) {
    if (x.raw() % vb::Currency::kScale == 0 && n >= 0) return x;
    return platform::trapQuietOr({}, [&]() -> vb::Currency {
        vb::Currency scale = n == 0 ? vb::Currency::fromLong(1) : vb::Currency::fromDouble(std::pow(10.0, n));
        // A strongly negative n makes a power of ten too small for Currency, which is then held as
        // 0 and cannot be divided by.
        if (scale.raw() == 0) vb::raise(vb::errDivisionByZero);
        vb::Currency y = x * scale;
        // Int(): the whole part towards minus infinity.
        int64_t units = y.raw() / vb::Currency::kScale;
        // Integer division drops the fraction towards zero, so -2.5 gives -2 units and must step
        // down to -3; the half test below then brings it up to -2.
        if (y.raw() % vb::Currency::kScale < 0) --units;
        vb::Currency k = vb::Currency::fromLong(units);
        if ((y - k).raw() >= vb::Currency::kScale / 2) k += vb::Currency::fromLong(1);
        double q = k / scale;
        if (!std::isfinite(q)) vb::raise(vb::errOverflow);
        return vb::Currency::fromDouble(q);
    });
}

bool booExisteFile(const std::string& p_strFile) { return !booStrVacio(p_strFile) && platform::pathExists(p_strFile); }

int16_t INI_intLeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                           std::vector<std::string>& p_strEntradas) {
    // Set before the read, so the caller finds one empty element even when the read raises or
    // finds no key.
    p_strEntradas.assign(1, std::string());
    return platform::trapQuietOr(0, [&]() -> int16_t {
        std::vector<std::string> claves = platform::iniKeys(p_strFichero, p_strSeccion);
        if (claves.empty()) return 0;
        p_strEntradas = std::move(claves);
        return static_cast<int16_t>(p_strEntradas.size());
    });
}

std::string INI_strLeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                              const std::string& p_strEntrada, const std::string& p_strDefecto) {
    return platform::trapQuietOr({}, [&]() -> std::string {
        // The cut applies to the default as well. A raised error gives an empty text, not
        // p_strDefecto.
        return vb::Left(platform::iniRead(p_strFichero, p_strSeccion, p_strEntrada, p_strDefecto), 254);
    });
}

int16_t INI_intEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                              const std::string& p_strEntrada, const std::string& p_strValor) {
    bool ok = false;
    platform::trapQuiet([&] { ok = platform::iniWrite(p_strFichero, p_strSeccion, p_strEntrada, p_strValor); });
    return ok ? 1 : 0;
}

// Cuts from one separator to the next: "a;;b;" with ";" gives "a", "" and "b" and returns 3. The
// returned count is the one to trust, as an empty line gives 0 with one empty element in
// p_strDestino. A line that is too long returns 0 before p_strDestino is touched.
int16_t intTrocear(const std::string& p_strLinea, const std::string& p_strSeparador,
                   std::vector<std::string>& p_strDestino) {
    if (vb::Len(p_strLinea) > 32767) return 0;  // positions and counts are 16-bit
    p_strDestino.assign(1, std::string());
    int16_t count = 0;
    long len = vb::Len(p_strLinea), sep = vb::Len(p_strSeparador);
    long pos = 0;
    while (pos < len) {
        long start = pos + 1;
        long i = vb::InStr(start, p_strLinea, p_strSeparador);
        // No further separator, or an empty one, makes the part run to the end of the line.
        if (i == 0 || sep == 0) i = len + 1;
        std::string parte = vb::Mid(p_strLinea, start, i - start);
        if (count > 0) p_strDestino.emplace_back();
        p_strDestino[static_cast<size_t>(count)] = std::move(parte);
        ++count;
        // pos counts the characters already used, separator included. After a final separator it
        // equals len, which ends the loop without an empty last part.
        pos = i + sep - 1;
        if (sep == 0) break;
    }
    return count;
}

std::string strGetWindowsDirectory() {
    return platform::trapQuietOr({}, [&]() -> std::string { return platform::windowsFolder(); });
}

std::string strGetSystemDirectory() {
    return platform::trapQuietOr({}, [&]() -> std::string { return platform::systemFolder(); });
}

int32_t lngClearColeccion(vb::Collection& p_col) {
    if (p_col.isNothing()) return 0;
    int32_t m = static_cast<int32_t>(p_col.Count());
    // Removing the first element moves the others down, so index 1 serves each time. The number of
    // turns is fixed beforehand, so a removal that fails cannot keep the loop running, and the
    // result is the count before clearing.
    for (int32_t i = 0; i < m; ++i) platform::trapIgnore([&] { p_col.Remove(1); });
    return m;
}

int32_t lngBorrarColeccion(vb::Collection& p_col) {
    if (p_col.isNothing()) return 0;
    int32_t m = lngClearColeccion(p_col);
    p_col = vb::Collection();
    return m;
}

// Writes the text as Windows-1252 bytes and reads those bytes as code page 850: "¤" is byte A4,
// which is "ñ" there. A text with characters outside Windows-1252 is returned whole, not partly
// converted.
std::string strOemToAnsi(const std::string& p_strOEM) {
    bool lossy = false;
    std::string bytes = platform::toCp1252(p_strOEM, &lossy);
    return lossy ? p_strOEM : platform::fromCp850(bytes);
}

std::string strAnsiToOem(const std::string& p_strANSI) {
    bool lossy = false;
    std::string bytes = platform::toCp850(p_strANSI, &lossy);
    return lossy ? p_strANSI : platform::fromCp1252(bytes);
}

std::string strGetComputerName() { return platform::computerName(); }

// With a count, the search goes on at the start of the substitute, which may itself be
// replaced again while the count lasts; without one it goes on after the substitute, so a
// substitute holding the searched text cannot make it run without end.
std::string strSustituirString(const std::string& p_strDonde, const std::string& p_strOrigen,
                               const std::string& p_strDestino, bool p_booCaseSensitive, int16_t p_intVeces) {
    if (p_strDonde.empty()) return {};
    // A zero count must leave here, because the loop replaces before it counts down.
    if (p_strOrigen.empty() || p_intVeces == 0) return p_strDonde;
    const vb::Compare cmp = p_booCaseSensitive ? vb::Compare::Binary : vb::Compare::Text;
    const long lenOrigen = vb::Len(p_strOrigen);
    std::string texto = p_strDonde;
    long p = 1;
    // The next search starts where the substitute went in: one that holds the searched text is
    // found again ("abb" with "ab" as "a" gives "a"). A count or a text past the 16-bit range
    // overflows, which also ends a substitution without limit that feeds itself.
    int veces = p_intVeces;
    while (true) {
        p = vb::InStr(p, texto, p_strOrigen, cmp);
        if (p == 0) break;
        if (p > 32767) vb::raise(vb::errOverflow);
        texto = vb::Left(texto, p - 1) + p_strDestino + vb::Mid(texto, p + lenOrigen);
        // A count of 2 reaches zero after two replacements. A negative count starts below zero and
        // moves away from it, so it ends when nothing more is found or a limit is passed.
        if (--veces == 0) break;
        if (veces < -32768 || vb::Len(texto) > std::max(32767L, vb::Len(p_strDonde))) vb::raise(vb::errOverflow);
    }
    return texto;
}

bool booBetween(int16_t v, int16_t a, int16_t b) { return a <= v && v <= b; }

int32_t lngGetWinHandle(int32_t& p_hInstanceShell) {
    return static_cast<int32_t>(platform::topLevelWindowOf(p_hInstanceShell));
}

bool booIsAppRunning(int32_t& p_hInstanceShell) { return lngGetWinHandle(p_hInstanceShell) != 0; }

bool booExisteClave(vb::Collection& p_col, const std::string& p_strClave) {
    if (p_col.isNothing()) return true;
    if (p_strClave.empty()) return false;
    return p_col.Exists(p_strClave);
}

// Empties p_Partes, then adds the trimmed parts between separators. A failure to empty or to add
// makes the result false, but the work goes on, so p_Partes can hold parts even then.
bool booDescomponerCadena(const std::string& p_strCadena, vb::Collection& p_Partes, const std::string& p_strSeparador,
                          bool p_booAgregarPartesVacias, bool p_booUtilizarValorComoClave) {
    bool result = true;
    if (!platform::trapShow("Descomponer Cadena", [&] {
            while (p_Partes.Count() > 0) p_Partes.Remove(1);
        }))
        result = false;
    // Values used as keys rule out empty parts, whatever the caller asked for.
    if (p_booUtilizarValorComoClave) p_booAgregarPartesVacias = false;

    std::string parte;
    auto agregar = [&] {
        std::string p = vb::Trim(parte);
        if (p.empty() && !p_booAgregarPartesVacias) {
            parte.clear();
            return;
        }
        if (platform::trapShow("Agregar Parte",
                               [&] { p_Partes.Add(p, p_booUtilizarValorComoClave ? p : std::string()); }))
            parte.clear();
        else
            result = false;
    };
    for (char32_t c : vb::toU32(p_strCadena)) {
        // Done before the comparison, so a tab or line break also separates when the separator is
        // a blank, and can never match as a separator itself.
        if (c == 0 || c == 9 || c == 10 || c == 13 || c == 27) c = U' ';
        std::string ch = vb::toUtf8(c);
        // Compares one character at a time, so a separator of several characters, or an empty one,
        // never matches and the whole text becomes one part.
        if (ch == p_strSeparador)
            agregar();
        else
            parte += ch;
    }
    // The part after the last separator has nothing behind it to trigger its adding. With empty
    // parts allowed, "a;" therefore gives "a" and "", where intTrocear gives only "a".
    agregar();
    return result;
}

}  // namespace checks::FuncionesBasicas
