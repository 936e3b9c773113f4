/*
 * Finds a fixed text by splitting its identifier into a language base and a position in one table
 * of Castilian and Basque pairs.
 */
#include "backup/TextosInforme.h"

#include <array>

namespace backup {

namespace {

struct Texto {
    const char* cas;
    const char* eus;
};

// The order is the numbering: text 1 is the first pair, so inserting or moving a pair renumbers
// the texts after it.
constexpr std::array<Texto, 10> kTextos = {{
    {"&Aceptar", "&Onartu"},
    {"&Cancelar", "&Utzi"},
    {"Informe de la Copia de Seguridad", "Segurtasun-kopiaren txostena"},
    {"Copia de Seguridad", "Segurtasun kopia"},
    {"Contenido de la Copia Seguridad", "Segurtasun-kopiaren edukia"},
    {"Datos del Presentador", "Aurkezlearen datuak"},
    {"Fecha de la Copia", "Segurtasun-kopia data"},
    {"Nº Declarantes:", "Aitortzaileen kop.:"},
    {"Resumen de los Declarantes", "Aitortzaileen laburpena"},
    {"Al restaurar la copia de seguridad perderá todos los datos que tiene en el programa en este momento, "
     "siendo sustituidos por los de la copia de seguridad. ¿Desea continuar?",
     "Segurtasun kopia berreskuratzen baduzu programan dituzun datu guztiak galduko dituzu eta haien ordez "
     "kopiakoak sartuko dituzu. Jarraitu nahi duzu?"},
}};

}  // namespace

std::string strTextoInforme(int32_t p_lngIdentificador) {
    // For 203, n is 3 and base 200, which gives the Basque half of the third pair,
    // "Segurtasun-kopiaren txostena".
    const int32_t n = p_lngIdentificador % 100;
    const int32_t base = p_lngIdentificador - n;
    // Rejects 100 and 200 too (n is 0), as well as negatives, before n - 1 becomes an index.
    if (n < 1 || n > static_cast<int32_t>(kTextos.size()) || (base != 100 && base != 200)) return {};
    const Texto& t = kTextos[static_cast<size_t>(n - 1)];
    return base == 100 ? t.cas : t.eus;
}

}  // namespace backup
