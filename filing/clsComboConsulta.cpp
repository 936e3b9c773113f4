/*
 * Turns one row of the filters table into a drop-down filter and carries the user's choice back to
 * the list. The row's two field names are resolved to the manager's own field objects, so the
 * fields must be loaded before the filters. CargarValores then queries the code and description
 * pairs, CargarComboBox shows them, and the chosen index returns through lngValorSeleccionado,
 * which relies on box and colValores having the same order. The choice itself is kept in the code
 * field, where the manager's WHERE clause reads it.
 */
#include "filing/clsComboConsulta.h"

#include "common/UTL_BAS.h"
#include "common/UTL_COL.h"
#include "filing/clsGesPresentacion.h"
#include "platform/ErrorTrap.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace filing {

ComboRef comboDe(const vb::Variant& p_varItem) {
    return std::dynamic_pointer_cast<clsComboConsulta>(p_varItem.asObject());
}

namespace {

// The manager sets this pointer to null when it closes, so a filter used after that raises an
// error the traps can report instead of following a null pointer.
clsGesPresentacion& gestor(clsGesPresentacion* g) {
    if (!g) vb::raise(vb::errObjectNotSet);
    return *g;
}

CampoRef campoExistente(const CampoRef& c) {
    if (!c) vb::raise(vb::errObjectNotSet);
    return c;
}

}  // namespace

bool clsComboConsulta::booCargar(const vb::Collection& p_colFila) {
    platform::TrapSteps paso("Cargar Valores de Combo");
    auto texto = [&](const char* columna) { return vb::CStr(p_colFila.Item(columna)); };
    paso([&] { strNombre = vb::trimKey(texto("NOMBRE")); });
    paso([&] { strDescripcion = texto(gestor(objGesPresentacion).strIdioma == "C" ? "DES_CAS" : "DES_EUS"); });
    // The reference is assigned only after the check, so a name that is no field fails this step
    // and leaves objCampoCodigo as it was.
    paso([&] {
        CampoRef c = campoDe(gestor(objGesPresentacion).colCampos.Item(texto("CAMPO_CODIGO")));
        objCampoCodigo = campoExistente(c);
    });
    paso([&] {
        CampoRef c = campoDe(gestor(objGesPresentacion).colCampos.Item(texto("CAMPO_DESCRIPCION")));
        objCampoDescripcion = campoExistente(c);
    });
    paso([&] { booOpcionTodos = vb::trimKey(texto("OPCION_TODOS")) == "S"; });
    paso([&] { lngAnchura = vb::CLng(vb::Val(texto("ANCHURA"))); });
    return paso.ok();
}

void clsComboConsulta::CargarValores() {
    platform::TrapSteps paso("Cargar");
    std::string sql;
    // A missing field or manager raises before the assignment, so sql stays empty and the query
    // step below is skipped; the old values are still cleared.
    paso([&] {
        const std::string codigo = campoExistente(objCampoCodigo)->strCampoTabla();
        sql = "SELECT DISTINCT " + codigo + "," + campoExistente(objCampoDescripcion)->strCampoTabla() + " FROM " +
              gestor(objGesPresentacion).strConsulta + " ORDER BY " + codigo;
    });
    paso([&] { UTL_COL::VaciarColeccion(colValores); });
    paso([&] {
        if (!sql.empty()) UTL_BAS::booConsultaBaseDatos(gestor(objGesPresentacion).dtbW, colValores, sql);
    });
    // An empty row stands for all values. AddBefore needs an element at position 1, so a query
    // without rows takes the plain Add.
    paso([&] {
        if (!booOpcionTodos) return;
        if (colValores.Count() > 0)
            colValores.AddBefore(vb::Collection::New(), {}, 1);
        else
            colValores.Add(vb::Collection::New());
    });
}

void clsComboConsulta::CargarComboBox(ListaDesplegable& p_cmb) {
    platform::TrapSteps paso("Cargar Combo Box");
    paso([&] { p_cmb.ToolTipText(campoExistente(objCampoDescripcion)->strDescripcion); });
    paso([&] { p_cmb.Clear(); });
    paso([&] {
        const CampoRef codigo = campoExistente(objCampoCodigo);
        const std::string descripcion = campoExistente(objCampoDescripcion)->strCampoTabla();
        const std::string seleccion = codigo->strValorSeleccion;
        for (const auto& e : colValores) {
            vb::Collection valor = vb::Collection::from(e.value);
            bool elegido = false;
            if (valor.Count() > 0) {
                p_cmb.AddItem(vb::CStr(valor.Item(descripcion)));
                elegido = vb::trimKey(seleccion) == vb::trimKey(vb::CStr(valor.Item(codigo->strCampoTabla())));
            } else {
                p_cmb.AddItem(vb::existing(gestor(objGesPresentacion).objGestorMensajes).strMensaje("(TODOS)"));
                elegido = seleccion.empty();
            }
            // The entry just added is the last, hence ListCount() - 1. When one code comes with
            // two descriptions, both entries match and the later one stays current.
            if (elegido) p_cmb.ListIndex(p_cmb.ListCount() - 1);
        }
    });
}

void clsComboConsulta::lngValorSeleccionado(int32_t p_lngIndice) {
    std::string valor;
    // Reading the row and storing the value are trapped apart: index -1, the empty row or a failed
    // read all leave valor empty, and storing that lifts the restriction. Index 2 reads element 3.
    platform::trapShow("Property let Valor Seleccionado", [&] {
        if (p_lngIndice < 0) return;
        vb::Collection fila = colValores.Sub(p_lngIndice + 1);
        if (fila.Count() > 0) valor = vb::CStr(fila.Item(campoExistente(objCampoCodigo)->strCampoTabla()));
    });
    platform::trapShow("Property let Valor Seleccionado",
                       [&] { campoExistente(objCampoCodigo)->strValorSeleccion = valor; });
}

}  // namespace filing
