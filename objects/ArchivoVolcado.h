#pragma once
// The value dump file: a text written in the suite's file code page (Windows-1252), whole or not
// at all, so that an interrupted or failed write never leaves a truncated file behind.
#include <string>

namespace objects {

// Writes the UTF-8 text to the file, replacing any earlier one; false when nothing was written.
// A character that the code page cannot hold is written as "?".
bool booEscribirArchivoEntero(const std::string& p_strRuta, const std::string& p_strTexto);

}  // namespace objects
