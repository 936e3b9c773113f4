#pragma once
// Printing one line of a fixed-pitch listing on the application's line printer
// (platform::linePrinter()): "Courier New" at the size and weight given, "Courier" on a printer
// that lacks it. Nothing is reported: a line the printer refuses is lost.
#include <cstdint>
#include <string>

namespace UTL_IMP {

void ImprimirCadena(bool p_booNegrita, const std::string& p_strCadena, int32_t& p_lngTama);

}  // namespace UTL_IMP
