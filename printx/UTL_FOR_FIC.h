#pragma once
// Fixed-width text records described by a format in memory: building a record line from named
// values, recognising the kind of a line, splitting a line back into its values, and copying a
// stretch of bytes out of a file. The document file of print records is their user.
//
// A format is a collection "FTO_NOM" (name) and "FTO_REGS" (record layouts, keyed by name, in
// the order added). A record layout holds "REG_NOM", "REG_CPOS" (its fields, keyed by name, left
// to right), "REG_CPOS_TIPO" (the type-defining fields among them) and, once the positions are
// computed, "REG_LONGITUD". A field holds "CPO_NOM", "CPO_TIP" ("NUM" numeric, anything else
// text), "CPO_LON" (0: to the end of the line), "CPO_VAL" (default, or the fixed value of a
// type-defining field), "CPO_DEFINE_TIPO" and, once computed, "POS_INI" and "POS_FIN" (from 1).
// Names and fixed values are upper-cased and trimmed; lookups ignore case. A value set is a
// collection of texts keyed by field name.
//
// Failures: each operation traps its own, shows a box under its own name and returns its failure
// value: Nothing for a structure, the empty text, or false.
#include <cstdint>
#include <string>

#include "platform/Database.h"
#include "runtime/Collection.h"

namespace printx::UTL_FOR_FIC {

vb::Collection colNuevoFormato(const std::string& p_strNombre);
vb::Collection colNuevoRegistro(const std::string& p_strNombre);
// With a record layout the field is also added to it; Nothing when that add fails.
vb::Collection colNuevoCampo(const std::string& p_strNombre, const std::string& p_strTipo, int32_t p_lngLongitud,
                             const std::string& p_strValorDefecto, bool p_booDefineTipo, vb::Collection& p_colRegistro);
vb::Collection colNuevoCampo(const std::string& p_strNombre, const std::string& p_strTipo, int32_t p_lngLongitud,
                             const std::string& p_strValorDefecto, bool p_booDefineTipo);

// The lists of a structure; Nothing, after a box, when it has none.
vb::Collection colRegistrosFormato(const vb::Collection& p_colFormato);
vb::Collection colCamposRegistro(const vb::Collection& p_colRegistro);
vb::Collection colCamposTipoRegistro(const vb::Collection& p_colRegistro);
// Nothing, after a box, for a name the format does not hold.
vb::Collection colRegistroFormato(const vb::Collection& p_colFormato, const std::string& p_strRegistro);

// False when the structure has no list or the name is already in it.
bool booAgregarRegistro(vb::Collection& p_colFormato, vb::Collection& p_colRegistro);
bool booAgregarCampo(vb::Collection& p_colRegistro, vb::Collection& p_colCampo);

// Computes every field's positions and every record's length; once per format.
void ObtenerValoresCalculados(vb::Collection& p_colFormato);

// A format from a format table (REGISTRO, ORDEN, CAMPO, TIPO, LONGITUD, VAL_DEFECTO,
// DEFINE_REG), records in ascending REGISTRO order, positions computed. Nothing when the table
// reads no row, its name is not a plain name, or a record or a field within a record is named
// twice: a second field of one name would shift every later position.
vb::Collection colCargarFormato(const platform::DatabaseRef& p_Dtb, const std::string& p_strTabla,
                                const std::string& p_strNombre);

// The fields' formatted values joined without separators, no line end. A type-defining field
// writes its fixed value; an ordinary field missing from the values is written from the empty
// text after a box naming it.
std::string strGenerarRegistro(const vb::Collection& p_colRegistro, const vb::Collection& p_colValores);
// Numeric: its decimal digits only, the rightmost CPO_LON kept or zeros in front. Text:
// trimmed, the leftmost CPO_LON kept or blanks behind. A length below 1 neither cuts nor pads.
std::string strValorCampo(const vb::Collection& p_colCampo, const std::string& p_strValor);
// True when the value is written whole by strValorCampo (nothing cut, no line end inside).
bool booValorCabe(const vb::Collection& p_colCampo, const std::string& p_strValor);

// The first record kind, in the format's order, whose type-defining fields all hold their fixed
// values in the line; a kind without such fields matches every line.
bool booIdentificarRegistro(const vb::Collection& p_colFormato, const std::string& p_strLinea,
                            std::string& p_strRegistro);
vb::Collection colValoresRegistro(const std::string& p_strLinea, const vb::Collection& p_colRegistro);
std::string strExtraerCampoRegistro(const std::string& p_strLinea, const vb::Collection& p_colCampo);

// Copies p_lngLongitud bytes from the 1-based position of the file, in blocks of kBloque bytes,
// into the destination file (a new temporary file "OLM" when the text is empty; its path is
// handed back), or, with the flag clear, into the text itself. A failed copy leaves the
// destination as far as it was written.
bool booExtraerCadenadeFichero(const std::string& p_strFichero, int64_t p_lngPosicion, int64_t p_lngLongitud,
                               std::string& p_strDestino, bool p_booAFichero);
constexpr int64_t kBloque = 5000;
// Reads made by the last copy (for tests of the block size).
int32_t lngLecturasUltimaCopia();

}  // namespace printx::UTL_FOR_FIC
