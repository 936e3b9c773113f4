#pragma once
// Whether a field's value equals a value as the finds of the results compare them: texts without
// regard to case (the NOCASE collation), numbers as numbers, Null only Null.
#include "runtime/Variant.h"

namespace platform {

bool sameFieldValue(const vb::Variant& fieldValue, const vb::Variant& value);

}  // namespace platform
