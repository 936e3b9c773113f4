#pragma once
// The one-letter statistics mark of a return from whether it was made by the suite, its origin
// and whether it was imported. Never fails, never shows a box.
#include <string>

namespace printmod {

class clsMarcasEspeciales {
public:
    // "M" when not made by the suite; otherwise, for origin "C" (trimmed, any case), "U" when
    // imported and "V" when not; for any other origin "W" when imported and "X" when not.
    std::string strMarcaEstadistica(bool p_booOLM, const std::string& p_strTipoOrigen, bool p_booImportado) const;
};

}  // namespace printmod
