#pragma once
// The list control's row reader: the rows of a materialised result as row collections, each
// holding its fields' values in field order under the fields' names (Null stays Null) and then
// its 1-based position under "K_CLAVE".
#include <cstddef>
#include <cstdint>

#include "platform/Database.h"
#include "platform/PagedResult.h"
#include "runtime/Collection.h"

namespace list {

// The first p_lngLimite rows (-1: every row) from the first row on, whatever the position was;
// the result is left after the last row read. No result (none given) gives an empty collection;
// a result without rows, or one whose field names repeat (a field "K_CLAVE" included), gives
// Nothing, without a message.
vb::Collection colLeerRegistros(platform::RowSet* p_rstDatos, int32_t p_lngLimite);
// The same over a result read by windows: only the windows of the rows read are read.
vb::Collection colLeerRegistros(platform::PagedResult* p_rstDatos, int32_t p_lngLimite);
inline vb::Collection colLeerRegistros(std::nullptr_t, int32_t) { return vb::Collection::New(); }

}  // namespace list
