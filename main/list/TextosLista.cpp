/*
 * Holds the captions and messages of the list control as Spanish and Basque pairs and returns one
 * by its number. The range of the number picks the language and its distance from 101 or 201 picks
 * the row.
 */
#include "main/list/TextosLista.h"

#include <array>

namespace list {

namespace {

struct Par {
    const char* cas;
    const char* eus;
};

// The row order is the numbering, so inserting or moving a pair renumbers the texts after it. A
// new pair goes at the end, and the array size and both upper limits in strTextoLista grow with
// it.
constexpr std::array<Par, 22> kTextos{{
    {"Núm. Registros:", "Erregistro kop.:"},
    {"Buscar P&rimero", "Bilatu &Lehenengoa"},
    {"Buscar &Siguiente", "Bilatu &Hurrengoa"},
    {"&Cerrar", "&Itxi"},
    {"Buscar", "Bilatu"},
    {"Buscar en", "-n bilatu"},
    {"Coincidir", "Bat egin"},
    {"&Aceptar", "&Onartu"},
    {"&Cancelar", "&Utzi"},
    {"Ordenar por ...", "Ordenatu honela ..."},
    {"Campos Disponibles", "Baliagarri dauden eremuak"},
    {"Campos por los que se ordenará la lista", "Zerrendan hurrenkeran jartzeko erabiliko diren eremuak"},
    {"Nombre", "Izena"},
    {"Ascendente", "Behetik gora"},
    {"Descendente", "Goitik behera"},
    {"Hacer coincidir todo el campo", "Eremu guztia berdina izan behar da"},
    {"Comienzo del campo", "Eremuaren hasiera"},
    {"Cualquier parte del campo", "Eremuaren edozein zatia"},
    {"Va a imprimir los datos. ¿Está Vd. seguro?", "Datuak inprimatuko dituzu. Ziur al zaude?"},
    {"Fecha", "Data"},
    {"Hora", "Ordua"},
    {"Modelo", "Eredua"},
}};

}  // namespace

std::string strTextoLista(int32_t p_lngId) {
    // 119 gives row 18, the print confirmation in Spanish, and 219 gives the same row in Basque.
    if (p_lngId >= 101 && p_lngId <= 122) return kTextos[static_cast<size_t>(p_lngId - 101)].cas;
    if (p_lngId >= 201 && p_lngId <= 222) return kTextos[static_cast<size_t>(p_lngId - 201)].eus;
    return {};
}

}  // namespace list
