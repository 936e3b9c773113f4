#pragma once
// One column of the backup contents list, as a row of COPIASEGURIDAD_CAMPOS describes it: the
// field it shows, its type ("IM..." an amount), width in twips, alignment, and its description
// and title in the language ("C" exactly: Castilian; any other code: Basque). booCargar reads
// each field on its own: a missing or unreadable column shows a box ("Cargar Valores de Campo"),
// leaves that field as it was and makes the answer False.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace backup {

class clsCampoConsulta {
public:
    std::string strNombre;
    std::string strTipo;
    int32_t lngLongitud = 0;
    std::string strAlinecion;
    std::string strDescripcion;
    std::string strTitulo;
    bool booVisible = false;
    std::string strIdioma;

    // The row: its values as text keyed by the upper-cased column names.
    bool booCargar(const vb::Collection& p_colFila);
    // The list's alignment: "C" 2 (centred), "D" 1 (right), any other 0 (left).
    int32_t lngColAlignment() const;
    // Whether the column holds amounts (its type begins "IM").
    bool booImporte() const { return strTipo.rfind("IM", 0) == 0; }
};

}  // namespace backup
