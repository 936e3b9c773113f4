#pragma once
// The bilingual texts of the list control and its windows: Spanish under 101 to 122, Basque under
// the same number plus 100. A window reads number + its language offset.
#include <cstdint>
#include <string>

namespace list {

// 0 for Spanish ("CAS", "C"), 100 for Basque ("EUS", "E").
inline constexpr int16_t kIdiomaCastellano = 0;
inline constexpr int16_t kIdiomaEuskera = 100;

// The text of that number; an empty text for a number outside the table.
std::string strTextoLista(int32_t p_lngId);

}  // namespace list
