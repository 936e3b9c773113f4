#pragma once
// Printing one line of a fixed-pitch listing on the application's line printer
// (platform::linePrinter()): "Courier New" at the size and weight given, "Courier" on a printer
// that lacks it. Nothing is reported: a line the printer refuses is lost.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace UTL_IMP {

void ImprimirCadena(bool p_booNegrita, const std::string& p_strCadena, int32_t& p_lngTama);

// A numbered fixed-pitch listing, its cells already fitted to their columns: a rule of dashes 10
// longer than the header, the title block, the header, the numbered rows and, when asked and
// there are rows, the totals between rules. What differs among listings comes in here.
struct Listado {
    std::string cabecera;  // the shown columns' headers, each after one space
    // Prints the title block after the first rule (given its text); none when empty.
    std::function<void(const std::string& regla)> titulo;
    // Each row's text after its number and "."; a row left out (nullopt) still takes its number.
    std::vector<std::optional<std::string>> filas;
    bool conTotales = false;
    std::string totales;  // the totals line, each cell after one space
};

// Prints the listing line by line (the lines as ImprimirCadena prints them); the caller ends the
// document.
void ImprimirListado(const Listado& p_Listado, int32_t& p_lngTama);

}  // namespace UTL_IMP
