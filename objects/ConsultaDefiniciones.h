#pragma once
// How the object manager reads its definition table: an open database of the storage layer and
// the query-into-collections function over it.
#include <functional>
#include <memory>
#include <string>

#include "runtime/Collection.h"

namespace platform {
class Database;
}

namespace objects {

using BaseDatos = std::shared_ptr<platform::Database>;

// Rows of a SELECT, each a collection of its column texts keyed by the upper-cased column name;
// Nothing when the query failed (the query layer has shown why).
using ConsultaFilas = std::function<vb::Collection(const std::string& p_strSQL)>;

// The queries of the object manager on an open database: every row, no keys, plain rows, read-only.
ConsultaFilas consultaDAO(const BaseDatos& p_Dtb);

}  // namespace objects
