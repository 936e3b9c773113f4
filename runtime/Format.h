#pragma once
// The run-time's Format for the patterns the suite uses: numbers ("0", "00", "#0.00",
// "##,##0.00", ...) with the regional marks and half-away-from-zero rounding, and dates
// ("dd/mm/yyyy", "hh:mm:ss", "YYYYMMDD", ...).
#include <string>

#include "runtime/Variant.h"

namespace vb {

std::string Format(const Variant& value, const std::string& pattern = {});

// A plain decimal text ("-1234.5678") rounded half away from zero to a number of decimals.
std::string roundDecimalText(const std::string& plain, int decimals);
// The exact decimal text of a value, "." as the mark (15 significant digits for a double).
std::string plainDecimalText(const Variant& value);

}  // namespace vb
