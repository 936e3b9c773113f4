#pragma once
// One list grid driven from SQL: a connection of the SQL generator and an item that is at once
// an object of the object manager, a screen interface of the screens manager and the key of
// the instances handed around. Each load queries the rows (the registered conditions, the
// caller's order), turns them into instances of the item (Datos), writes one grid row per
// instance through the item's screen interface, the property descriptions as headers,
// selects again the row the caller remembered and switches the dependent controls. The grid's
// rows also print as a text listing with totals (ImprimirFlexGrid).
//
// Failures are shown under "Cargar Grid" (loading and printing), "Inicialización del Grid ..."
// and "Columnas del grid", and the member goes on with its next step. A query the generator or
// the storage refuses leaves Datos empty: the grid shows its header and one blank row.
#include <QPointer>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Form.h"
#include "runtime/Collection.h"
#include "screens/ui/FlexGrid.h"

namespace dbase {
class clsInterfazAlmacDAO36;
}
namespace objects {
class clsgestorObjetos;
}
namespace sqlgen {
class clsGestorConexSQL;
}

namespace screens {

class clsGestorPantallas;

class clsControladorGrid {
public:
    clsControladorGrid();

    // The instances of the last load, in grid order.
    vb::Collection Datos() const { return m_Datos; }
    void Datos(const vb::Collection& p_Datos) { m_Datos = p_Datos; }
    const std::string& strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& p_strIdioma) { m_strIdioma = p_strIdioma; }

    void ValoresSeleccion_ADD(const vb::Variant& p_varValor);
    void ValoresSeleccion_RESET();
    void AddColumna(int32_t p_lngColumna, int32_t p_lngAncho, int32_t p_lngAlineacion);
    // Keeps the managers, form and grid (which stay the caller's), completes the conditions'
    // columns and applies the registered columns. p_strIdioma is not kept.
    void Inicializar(clsGestorPantallas& p_GestorPantallas, sqlgen::clsGestorConexSQL& p_GestorConexionesSQL,
                     dbase::clsInterfazAlmacDAO36& p_GestorAlmacenamiento, objects::clsgestorObjetos& p_GestorObjetos,
                     const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strConexion,
                     const std::string& p_strItem, const std::string& p_strIdioma, FlexGrid& p_Grid);
    int32_t lngFilas() const;
    // The grid's RowSel as it stands; 0 without a grid.
    int32_t lngFilaSeleccionada() const;
    void AddCondicionConsulta(const std::string& p_strCampoItem, const std::string& p_strOperando,
                              const vb::Variant& p_varValor, const std::string& p_strCampo = {});
    void RemoveCondicionConsulta(const std::string& p_strCampoItem);
    void AddControlDependiente(const std::string& p_strNombre, int16_t p_intIndex);
    void AddCampoSeleccion(int16_t p_intNumero);
    // Loads and shows the rows. A load asked for while another one yields to the message loop
    // runs once that one ends (only the last of several), so the two never mix their rows and
    // the grid ends with the later query's.
    void CargarGrid(const vb::Collection& p_CamposOrden, bool p_booFilaTopRow);
    void CargarFlexGrid(FlexGrid& p_Grid, const vb::Collection& p_Datos, objects::clsgestorObjetos& p_GestorObjetos,
                        const std::string& p_strObjeto, const std::string& p_strIdioma);
    // Prints the instances as a listing in the columns the grid shows: a rule, the titles
    // centred, the column captions, the numbered rows and, when asked, the totals of the
    // named properties (each counted once). Numbers and totals are printed whole: a total
    // wider than its column widens the column.
    void ImprimirFlexGrid(const std::string& p_strTitulo, const std::string& p_strTitulo2, FlexGrid& p_Grid,
                          const vb::Collection& p_Datos, objects::clsgestorObjetos& p_GestorObjetos,
                          const std::string& p_strObjeto, const std::string& p_strIdioma,
                          const vb::Collection& p_colTotales, bool p_booHorizontal, int32_t& p_lngTama);
    // Selects data row p_lngNum whole.
    static void SeleccionarFilaGrid(FlexGrid& p_Grid, int32_t p_lngNum);

private:
    struct Carga {
        vb::Collection orden;
        bool filaTopRow;
    };
    void CargarUnaVez(const vb::Collection& p_CamposOrden, bool p_booFilaTopRow);
    bool booCargarLista(const vb::Collection& p_CamposOrden);
    // Data row of the first instance that the selection values match; 0 for none.
    int32_t lngFilaValoresSeleccion() const;
    void HabilitarControlesDependientes(bool p_booHabilitar);
    void AplicarColumnas();

    vb::Collection m_Datos;
    std::string m_strIdioma = "C";
    vb::Collection m_colValoresSeleccion;
    clsGestorPantallas* m_objGestorPantallas = nullptr;
    sqlgen::clsGestorConexSQL* m_objGestorConexionesSQL = nullptr;
    dbase::clsInterfazAlmacDAO36* m_objGestorAlmacenamiento = nullptr;
    objects::clsgestorObjetos* m_objGestorObjetos = nullptr;
    std::shared_ptr<platform::Form> m_frmFormulario;
    std::string m_strConexion;
    std::string m_strItem;
    vb::Collection m_colCamposSeleccion;
    vb::Collection m_colControlesDependientes;
    vb::Collection m_colCondicionesConsulta;
    vb::Collection m_colColumnas;
    QPointer<FlexGrid> m_grdGrid;
    bool m_booCargando = false;
    std::optional<Carga> m_pendiente;
};

}  // namespace screens
