#pragma once
// Queries of the library whose values are bound, not pasted: rows as the storage interface's
// booRecuperarDatosSQL returns them (one collection per row of trimmed texts in the order of
// the SELECT list, a null as an empty text). A failed query shows its box titled
// "booRecuperarDatos" and gives Nothing.
#include <string>

#include "platform/Database.h"
#include "runtime/Collection.h"

namespace dbase {
class clsInterfazAlmacDAO36;
}

namespace attached {

vb::Collection colFilasSQL(dbase::clsInterfazAlmacDAO36& p_BD, const std::string& p_strSQL,
                           const platform::Params& p_Params = {});

}  // namespace attached
