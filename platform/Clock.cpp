#include "platform/Clock.h"

#include <sys/random.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <random>

namespace platform {

namespace {
std::mutex g_mutex;
std::function<vb::Date()> g_clock;
// A number in ZEPRA_SEMILLA seeds the random source: a test fixes it for the programs it starts,
// whose random seals then come out alike from run to run.
uint32_t semillaInicial() {
    const char* texto = std::getenv("ZEPRA_SEMILLA");
    unsigned long semilla = 0;
    if (texto && std::sscanf(texto, "%lu", &semilla) == 1) return static_cast<uint32_t>(semilla);
    return std::random_device{}();
}
std::mt19937& engine() {
    static std::mt19937 e{semillaInicial()};
    return e;
}

// A fixed "YYYY-MM-DD hh:mm:ss" in ZEPRA_RELOJ stands for the system clock: a test fixes the
// clock of the programs it starts, whose printed dates and symbols then come out alike.
bool relojFijo(vb::Date& p_fecha) {
    const char* texto = std::getenv("ZEPRA_RELOJ");
    int a = 0, m = 0, d = 0, h = 0, n = 0, s = 0;
    if (!texto || std::sscanf(texto, "%4d-%2d-%2d %2d:%2d:%2d", &a, &m, &d, &h, &n, &s) != 6) return false;
    p_fecha = vb::Date::fromParts(a, m, d, h, n, s);
    return true;
}

vb::Date systemNow() {
    if (vb::Date fija; relojFijo(fija)) return fija;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return vb::Date::fromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                               tm.tm_sec > 59 ? 59 : tm.tm_sec);
}
}  // namespace

vb::Date Now() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_clock ? g_clock() : systemNow();
}

vb::Date Today() { return Now().dateOnly(); }

void setClock(std::function<vb::Date()> clock) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_clock = std::move(clock);
}

double Rnd() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine());
}

void setRandomSeed(uint32_t seed) {
    std::lock_guard<std::mutex> lock(g_mutex);
    engine().seed(seed);
}

std::string unpredictableHex(size_t bytes) {
    std::string raw(bytes, '\0');
    for (size_t done = 0; done < bytes;) {
        ssize_t n = ::getrandom(raw.data() + done, bytes - done, 0);
        if (n > 0) done += static_cast<size_t>(n);
    }
    std::string hex;
    char par[3];
    for (unsigned char c : raw) {
        std::snprintf(par, sizeof par, "%02X", c);
        hex += par;
    }
    return hex;
}

}  // namespace platform
