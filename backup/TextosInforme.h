#pragma once
// The fixed texts of the backup contents window, by identifier: 101-110 Castilian, 201-210
// Basque (the window reads its base, 100 or 200, plus the text's number). An identifier outside
// the table gives the empty text.
#include <cstdint>
#include <string>

namespace backup {

std::string strTextoInforme(int32_t p_lngIdentificador);

}  // namespace backup
