#pragma once
// A drop-down filter of the filing manager's list of returns: one row of the filters table
// ("_COMBOS"). It offers the distinct codes of one list field, each shown by the text of a
// second field, optionally headed by an all-values entry; the chosen code becomes the selection
// value of the code field, so it survives reloads and is kept in the personal configuration.
//
// Failures: each operation reports its own errors in a box under its title ("Cargar Valores de
// Combo", "Cargar", "Cargar Combo Box", "Property let Valor Seleccionado") and goes on.
#include <cstdint>
#include <memory>
#include <string>

#include "filing/clsCampoConsulta.h"
#include "runtime/Collection.h"

namespace filing {

class clsGesPresentacion;

// The combo box a filter fills: entries by position (0-based), one current entry or none (-1).
class ListaDesplegable {
public:
    virtual ~ListaDesplegable() = default;
    virtual void ToolTipText(const std::string& p_strTexto) = 0;
    virtual void Clear() = 0;
    virtual void AddItem(const std::string& p_strTexto) = 0;
    virtual int32_t ListCount() const = 0;
    virtual void ListIndex(int32_t p_lngIndice) = 0;
};

class clsComboConsulta : public vb::Object {
public:
    std::string strNombre;
    std::string strDescripcion;
    bool booOpcionTodos = false;
    int32_t lngAnchura = 0;
    CampoRef objCampoCodigo;
    CampoRef objCampoDescripcion;
    // The owning manager; not owned.
    clsGesPresentacion* objGesPresentacion = nullptr;
    // One row per distinct code and description (texts by upper-cased column name), in code
    // order; an empty collection first when the all-values entry is offered. Element k is entry
    // k-1 of the combo box filled from it.
    vb::Collection colValores = vb::Collection::New();

    // Loads the definition from a row of the filters table; the two fields are looked up in the
    // manager's fields.
    bool booCargar(const vb::Collection& p_colFila);
    // Reloads colValores from the list query of the working database.
    void CargarValores();
    // Fills the combo box from colValores; the entry of the current selection value is current.
    void CargarComboBox(ListaDesplegable& p_cmb);
    // The user's choice by entry index (-1 for none) as the code field's selection value.
    void lngValorSeleccionado(int32_t p_lngIndice);
};

using ComboRef = std::shared_ptr<clsComboConsulta>;

ComboRef comboDe(const vb::Variant& p_varItem);

}  // namespace filing
