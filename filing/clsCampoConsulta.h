#pragma once
// A field of the filing manager's list of returns: one row of the fields table ("_CAMPOS"),
// its column in each language, its title and description in the manager's language, its width,
// alignment, visibility, ordering settings, value type and display format, and the current
// selection value that restricts the list.
//
// Failures: booCargar reports each column the row lacks ("Cargar Valores de Campo") and returns
// false; strValorSQL reports a value it refuses and then restricts nothing; the other members
// pass over errors.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Variant.h"

namespace filing {

class clsGesPresentacion;

class clsCampoConsulta : public vb::Object {
public:
    // The owning manager, source of the language; not owned, released when the manager ends.
    clsGesPresentacion* objGesPresentacion = nullptr;
    std::string strNombre;
    std::string strTipo;
    int32_t lngLongitud = 0;
    std::string strAlinecion;
    std::string strDescripcion;
    bool booVisible = false;
    bool booOrdenable = false;
    int16_t intOrdenInicial = 0;
    // Empty: no restriction; otherwise the value every listed row holds in this field's column.
    std::string strValorSeleccion;
    std::string strTitulo;
    std::string strFormateo;
    std::string strCampoTablaCas;
    std::string strCampoTablaEus;

    // The column in the manager's language (the Spanish one when there is no manager).
    std::string strCampoTabla() const;
    // Loads the field from a row of the fields table (texts keyed by column name).
    bool booCargar(const vb::Collection& p_colFila);
    // The selection value as the WHERE clause takes it: "NULL" (no restriction) when empty, a
    // quoted text with its quotes doubled for type "STR", otherwise the value when it is a plain
    // number. Any other value is reported and restricts nothing: it never reaches the statement.
    std::string strValorSQL() const;
    // 2 centred, 1 right, 0 left: the list control's column alignments.
    int32_t lngColAlignment() const;
    // The value filled with blanks to the field's width by its alignment, for the printed list.
    std::string strValorFormateado(const std::string& p_strValor) const;
    // The same in a column of the given width (the printed list's, grown to its widest value).
    std::string strValorFormateado(const std::string& p_strValor, int32_t p_lngAncho) const;
};

using CampoRef = std::shared_ptr<clsCampoConsulta>;

// The field a collection item holds (null when it holds none).
CampoRef campoDe(const vb::Variant& p_varItem);

}  // namespace filing
