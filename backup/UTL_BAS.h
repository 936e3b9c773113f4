#pragma once
// The backup library's database checks: whether a database file holds a table or a stored
// query (a view or a stored query of the storage layer) of a given name. Only the file check
// shows a box ("Comprobar Base de Datos", for a file that cannot be opened); the look-ups
// answer False for any failure.
#include <cstdint>
#include <string>

#include "common/UTL_BAS.h"
#include "platform/Database.h"

namespace backup::UTL_BAS {

inline constexpr int32_t kTabla = 1;
inline constexpr int32_t kConsulta = 2;

using ::UTL_BAS::booExisteTabla;

// Opens the file exclusively and read-only; kind 1 a table, 2 a stored query, any other False.
bool booComprobarBaseDatos(const std::string& p_strBD, int32_t& p_intTipo, const std::string& p_strNombre);
bool booExisteConsulta(const platform::DatabaseRef& p_Dtb, const std::string& p_strConsulta);

}  // namespace backup::UTL_BAS
