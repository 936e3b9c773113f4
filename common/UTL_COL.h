#pragma once
// Collection helpers: emptying a collection and testing whether it holds a key.
#include <string>

#include "runtime/Collection.h"

namespace UTL_COL {

// Removes every item; nothing happens when no collection is set.
void VaciarColeccion(vb::Collection& p_col);
// True when the key (trimmed, upper-cased) is taken; the collection ends as it was.
bool booPertenece(const std::string& p_strClave, vb::Collection& p_col);

}  // namespace UTL_COL
