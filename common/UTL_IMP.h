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

// A fixed-pitch listing, its cells already fitted to their columns: a rule of dashes 10 longer
// than the header, the title block, the header, the rows (numbered unless told otherwise) and,
// when asked and there are rows, the totals between rules. What differs among listings comes in
// here.
struct Listado {
    std::string cabecera;  // the shown columns' headers, lined up over the rows' cells
    // Prints the title block after the first rule (given its text); none when empty.
    std::function<void(const std::string& regla)> titulo;
    // Each row's text after its number and "."; a row left out (nullopt) still takes its number.
    std::vector<std::optional<std::string>> filas;
    bool conTotales = false;
    std::string totales;  // the totals line, each cell after one space
    // Where each line goes, with its weight; none: ImprimirCadena at the listing's size. A line
    // that raises ends the listing and the failure goes to the caller.
    std::function<void(bool negrita, const std::string& linea)> salida;
    std::string sangria;         // before each rule, the header, each row and the totals
    bool numerada = true;        // rows without numbers take five blanks in their place
    bool margenDerecho = false;  // the header also ends with the five blanks its rule spans
    bool cierre = false;         // without totals, a blank line and a rule end the listing
};

// The size, at most the one asked, at which the listing's widest line fits a line of the
// printer's page in the orientation set: a listing too wide for the page prints smaller, never
// cut by its edge.
int32_t lngTamanoQueCabe(const Listado& p_Listado, int32_t p_lngTama);

// Prints the listing line by line at the size that fits (p_lngTama becomes it); the caller ends
// the document.
void ImprimirListado(const Listado& p_Listado, int32_t& p_lngTama);

}  // namespace UTL_IMP
