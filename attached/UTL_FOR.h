#pragma once
// The library's own number conversions: a number as stored (lngBAS_VAL) or as typed on a screen
// (lngPAN_VAL) to an integer, through the regional number form, halves to the even neighbour.
// Empty or non-numeric text gives 0; a value beyond 32 bits gives 0 after a box.
#include <cstdint>
#include <string>

namespace attached::UTL_FOR {

int32_t lngBAS_VAL(std::string p_strValor);
double lngPAN_VAL(std::string p_strValor);

}  // namespace attached::UTL_FOR
