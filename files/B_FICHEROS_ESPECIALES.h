#pragma once
// Index texts of the multi-file container: values enclosed in "{" and "}", joined by ",".
#include <string>

#include "runtime/Collection.h"

namespace files::B_FICHEROS_ESPECIALES {

// The values in order, each trimmed; a value holding "}" is refused (the reader would end it
// there): the empty text after a box.
std::string strComponerRegistroEspecial(const vb::Collection& p_colValores);
// Empties the collection and adds the values of the text, trimmed, in order; a value left open
// at the end is dropped.
bool booDescomponerRegistroEspecial(const std::string& p_strRegistro, vb::Collection& p_colValores);

}  // namespace files::B_FICHEROS_ESPECIALES
