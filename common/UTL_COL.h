#pragma once
// Collection helpers: emptying a collection and testing whether it holds a key.
#include <string>

#include "runtime/Collection.h"

namespace UTL_COL {

// Removes every item; nothing happens when no collection is set.
void VaciarColeccion(vb::Collection& p_col);
// True when the key (trimmed, upper-cased) is taken; the collection ends as it was.
bool booPertenece(const std::string& p_strClave, vb::Collection& p_col);
// Replaces the item under the key by the text, keeping its position and key. Each of the four
// steps that fails (a key the collection lacks, for one) shows a box titled
// "SustituirElementoConClave" and the others still run.
void SustituirElementoConClave(vb::Collection& p_col, const std::string& p_strClave, const std::string& p_strValor);

}  // namespace UTL_COL

// The print component's collection procedures.
namespace UTL_COL {

// Loads a file of separated fields (Windows-1252, one record a line) into collections of
// texts: an optional header line whose names key the values, a filter on one field, record
// keys "K_<value>" from a key field (a value reading as 0 counts as none with p_booClaveCero),
// and groups "K_<value>" of consecutive records by a group field (its name, or its 1-based
// column without a header). Problems go to p_colErrores; the result is then Nothing.
vb::Collection colCargarFicheroGenerico(const std::string& p_strFichero, const std::string& p_strSeparador,
                                        const std::string& p_strCampoGrupo, bool p_booCabecera,
                                        const std::string& p_strCampoClave, bool p_booClaveCero,
                                        const std::string& p_strCampoFiltro, const std::string& p_strValorFiltro,
                                        vb::Collection& p_colErrores);
// Re-keys the values by the names in the same positions; values past the last name go.
void IndexarValores(vb::Collection& p_colValores, vb::Collection& p_colNombres, vb::Collection& p_colErrores);
// The collection holds a value under the key (trimmed, upper-cased).
bool booExisteElemento(const std::string& p_strClave, vb::Collection& p_col);

}  // namespace UTL_COL
