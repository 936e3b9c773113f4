#pragma once
// Database queries into collections: the rows of a SELECT as collections of field texts keyed
// by field name, optionally each row keyed by the values of chosen key fields; record and table
// existence tests; the two boxes of the import of the previous year's data.
#include <cstdint>
#include <string>

#include "platform/Database.h"
#include "runtime/Collection.h"

namespace UTL_BAS {

// The rows of a SELECT as a new collection, or Nothing when the query failed (after a box).
// Row limit 0 or less reads every row; the key-field list is "," separated (blanks around names
// and empty names do not count); p_booSinUso has no effect; the name-value flag gives rows of
// {"NOMBRE", "VALOR"} pairs; the scrollable flag opens a materialised cursor.
vb::Collection colConsultaDAO(const platform::DatabaseRef& p_Dtb, const std::string& p_strSQL,
                              const int32_t& p_lngMaximo = 0, const std::string& p_strCamposClave = {},
                              const bool& p_booSinUso = true, const bool& p_booNombreValor = false,
                              const bool& p_booDinamico = false);

// colConsultaDAO of every row, each value a text under its field name, with the SELECT's
// parameters bound ("?" in order, or by name): values from the definitions never enter the text.
vb::Collection colConsultaDAOParametros(const platform::DatabaseRef& p_Dtb, const std::string& p_strSQL,
                                        const platform::Params& p_Params);

// Empties p_colFilas and fills it with the rows of the SELECT; True when nothing failed. On a
// failure (box "Consulta Base Datos") the rows read before it stay.
bool booConsultaBaseDatos(const platform::DatabaseRef& p_Dtb, vb::Collection& p_colFilas, const std::string& p_strSQL,
                          int32_t p_lngMaximo = 0, const std::string& p_strCamposClave = {},
                          const bool& p_booNombreValor = false, const bool& p_booDinamico = false);

// As booConsultaBaseDatos; when a cursor is handed in, its rows are read from its current
// position instead of running the SELECT, and it is left open.
bool booConsultaDAO(const platform::DatabaseRef& p_Dtb, vb::Collection& p_colFilas, const std::string& p_strSQL,
                    int32_t p_lngMaximo, const std::string& p_strCamposClave, const bool& p_booNombreValor,
                    const bool& p_booDinamico, platform::Recordset* p_rs = nullptr);

// True when a row of the table has the value in the field (and meets the condition, when one is
// given). The value is a literal of the caller (a number as digits, a quoted text), which goes to
// the engine as a bound value; any other text, or a name holding a bracket, is refused with the
// box. The condition is an expression of the caller's own SQL.
bool booDAO_ExisteRegistro(const platform::DatabaseRef& p_Dtb, const std::string& p_strTabla,
                           const std::string& p_strCampo, const std::string& p_strValor,
                           const std::string& p_strCondicion);
// The same on a database file, opened read-only for the test.
bool booExisteRegistro(const std::string& p_strBD, const std::string& p_strTabla, const std::string& p_strCampo,
                       const std::string& p_strValor, const std::string& p_strCondicion);

// True when the database has a table (not a query) of that name; False on any failure, no box.
bool booExisteTabla(const platform::DatabaseRef& p_Dtb, const std::string& p_strTabla);

bool booPreguntarRecuperarAnterior();
void AvisoBDAnteriorIncorrecta();

// The text of a field value as the rows hold it: Null is the empty text, other values their
// regional text form.
std::string strTextoCampo(const vb::Variant& p_varValor);

}  // namespace UTL_BAS
