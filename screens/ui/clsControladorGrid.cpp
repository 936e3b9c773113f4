/*
 * Loads the objects that meet a set of query conditions and shows them in a FlexGrid, or prints
 * them as a text listing. The conditions become SQL, each row read becomes an instance in m_Datos,
 * and each instance becomes one tab-separated grid row at the same position. The row that matches
 * the stored selection values is then chosen, and the dependent controls are enabled or disabled
 * by whether there is data. Inicializar must come before a load, as it supplies the managers and
 * the grid. Loading yields to the event loop, so m_booCargando and m_pendiente keep loads from
 * overlapping.
 */
#include "screens/ui/clsControladorGrid.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "common/FCC.h"
#include "common/UTL_IMP.h"
#include "common/UTL_STR.h"
#include "dbase/clsInterfazAlmacDAO36.h"
#include "objects/clsDefinicionObjeto.h"
#include "objects/clsgestorObjetos.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/LinePrinter.h"
#include "platform/Texts.h"
#include "platform/ui/Hourglass.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "sqlgen/clsGestorConexSQL.h"

namespace screens {

namespace {

const char* const kCargarGrid = "Cargar Grid";

// Runs the events that are waiting. Their handlers may ask for another load or destroy the grid,
// so code that yields must allow for both when it goes on.
void ceder() { QCoreApplication::processEvents(); }

vb::Collection nueva() { return vb::Collection::New(); }

// The values collection of one instance: the instance under the item's name.
vb::Collection valoresDe(const vb::Variant& p_Instancia, const std::string& p_strItem) {
    vb::Collection valores = nueva();
    valores.Add(p_Instancia, p_strItem);
    return valores;
}

// Numbers compare by value, anything else as text.
bool iguales(const vb::Variant& a, const vb::Variant& b) {
    if (a.isNumber() && b.isNumber()) return vb::CDbl(a) == vb::CDbl(b);
    // A number never equals a text: 5 and "5" differ. The selection values must therefore be of
    // the same kind as the properties they are compared with.
    if (a.isNumber() != b.isNumber()) return false;
    return vb::CStr(a) == vb::CStr(b);
}

// Raises the same error for a missing manager and for an entry of another type, so callers can use
// the result without a null check.
std::shared_ptr<clsInterfazPantalla> interfazDe(clsGestorPantallas* p_Gestor, const std::string& p_strItem) {
    if (!p_Gestor) vb::raise(vb::errObjectNotSet);
    auto interfaz = p_Gestor->Interfaces().Item(p_strItem).as<clsInterfazPantalla>();
    if (!interfaz) vb::raise(vb::errObjectNotSet);
    return interfaz;
}

std::shared_ptr<objects::clsDefinicionObjeto> definicionDe(objects::clsgestorObjetos& p_Gestor,
                                                           const std::string& p_strObjeto) {
    auto def = p_Gestor.Objetos().Item(p_strObjeto).as<objects::clsDefinicionObjeto>();
    if (!def) vb::raise(vb::errObjectNotSet);
    return def;
}

}  // namespace

clsControladorGrid::clsControladorGrid()
    : m_Datos(nueva()),
      m_colValoresSeleccion(nueva()),
      m_colCamposSeleccion(nueva()),
      m_colControlesDependientes(nueva()),
      m_colCondicionesConsulta(nueva()),
      m_colColumnas(nueva()) {}

// Values pair by position with the numbers given to AddCampoSeleccion: the second value is
// compared with the property in the second number. If the two counts differ, no row matches.
void clsControladorGrid::ValoresSeleccion_ADD(const vb::Variant& p_varValor) {
    platform::trapIgnore([&] { m_colValoresSeleccion.Add(p_varValor); });
}

// The field numbers stay, so new values for the same fields can be added straight away.
void clsControladorGrid::ValoresSeleccion_RESET() {
    platform::trapIgnore([&] { m_colValoresSeleccion = nueva(); });
}

// The column is counted from 1 here, and the width is in twips. Nothing reaches the grid until
// AplicarColumnas runs, which Inicializar does as its last step.
void clsControladorGrid::AddColumna(int32_t p_lngColumna, int32_t p_lngAncho, int32_t p_lngAlineacion) {
    platform::trapIgnore([&] {
        vb::Collection c = nueva();
        c.Add(p_lngColumna, "COLUMNA");
        c.Add(p_lngAncho, "ANCHO");
        c.Add(p_lngAlineacion, "ALINEACION");
        m_colColumnas.Add(c);
    });
}

void clsControladorGrid::Inicializar(clsGestorPantallas& p_GestorPantallas,
                                     sqlgen::clsGestorConexSQL& p_GestorConexionesSQL,
                                     dbase::clsInterfazAlmacDAO36& p_GestorAlmacenamiento,
                                     objects::clsgestorObjetos& p_GestorObjetos,
                                     const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strConexion,
                                     const std::string& p_strItem, const std::string&, FlexGrid& p_Grid) {
    // The managers and the grid are kept by address and not owned, so they must outlive their use
    // here.
    m_objGestorPantallas = &p_GestorPantallas;
    m_objGestorConexionesSQL = &p_GestorConexionesSQL;
    m_objGestorAlmacenamiento = &p_GestorAlmacenamiento;
    m_objGestorObjetos = &p_GestorObjetos;
    m_frmFormulario = p_Form;
    m_grdGrid = &p_Grid;
    m_strConexion = p_strConexion;
    m_strItem = p_strItem;
    // Gives each condition added so far the database column of its property, which needs the
    // connection and item names set above. Every condition has its own trap, so one that fails
    // does not hold back the rest. Conditions added after this call get no column here and must
    // bring their own.
    for (long i = 1; i <= m_colCondicionesConsulta.Count(); ++i)
        platform::trapShow("Inicialización del Grid ...", [&] {
            vb::Collection condicion = m_colCondicionesConsulta.Sub(i);
            // A condition that already carries its column is refused a second one.
            condicion.Add(m_objGestorConexionesSQL->strNombreCampoBas(m_strConexion, m_strItem,
                                                                      vb::CStr(condicion.Item("PROPIEDAD"))),
                          "CAMPO");
        });
    AplicarColumnas();
}

void clsControladorGrid::AplicarColumnas() {
    for (long i = 1; i <= m_colColumnas.Count(); ++i)
        platform::trapShow("Columnas del grid", [&] {
            vb::Collection c = m_colColumnas.Sub(i);
            // Columns are recorded from 1 and the grid counts from 0, so recorded column 1 is grid
            // column 0. A width of 0 hides the column, which also leaves it out of the printed
            // listing.
            int32_t columna = vb::CLng(c.Item("COLUMNA")) - 1;
            if (!m_grdGrid) vb::raise(vb::errObjectNotSet);
            m_grdGrid->ColWidth(columna, vb::CLng(c.Item("ANCHO")));
            m_grdGrid->ColAlignment(columna, vb::CLng(c.Item("ALINEACION")));
        });
}

// Counts the instances, not the grid's rows: after an empty load this is 0 although the grid keeps
// a blank row.
int32_t clsControladorGrid::lngFilas() const {
    int32_t n = 0;
    platform::trapIgnore([&] { n = static_cast<int32_t>(m_Datos.Count()); });
    return n;
}

int32_t clsControladorGrid::lngFilaSeleccionada() const {
    int32_t n = 0;
    // This is a grid row; with one fixed row it equals the position in m_Datos counted from 1.
    // After an empty load it is still 1, the blank row, so check lngFilas before using it as a
    // position.
    platform::trapIgnore([&] {
        if (m_grdGrid) n = m_grdGrid->RowSel();
    });
    return n;
}

void clsControladorGrid::AddCondicionConsulta(const std::string& p_strCampoItem, const std::string& p_strOperando,
                                              const vb::Variant& p_varValor, const std::string& p_strCampo) {
    platform::trapIgnore([&] {
        vb::Collection c = nueva();
        c.Add(p_strCampoItem, "PROPIEDAD");
        c.Add(p_strOperando, "OPERADOR");
        c.Add(p_varValor, "VALOR");
        // The column is stored only when given; its absence is what lets Inicializar add the one
        // that belongs to the property.
        if (!p_strCampo.empty()) c.Add(p_strCampo, "CAMPO");
        m_colCondicionesConsulta.Add(c);
    });
}

void clsControladorGrid::RemoveCondicionConsulta(const std::string& p_strCampoItem) {
    platform::trapIgnore([&] {
        for (long i = 1; i <= m_colCondicionesConsulta.Count(); ++i)
            if (vb::CStr(m_colCondicionesConsulta.Sub(i).Item("PROPIEDAD")) == p_strCampoItem) {
                // Leaves at once, because the positions after this one have shifted. Only the
                // first condition on the property goes; a second one on the same property stays.
                m_colCondicionesConsulta.Remove(i);
                return;
            }
    });
}

void clsControladorGrid::AddControlDependiente(const std::string& p_strNombre, int16_t p_intIndex) {
    platform::trapIgnore([&] {
        vb::Collection c = nueva();
        c.Add(p_strNombre, "NOMBRE");
        c.Add(static_cast<int32_t>(p_intIndex), "INDEX");
        m_colControlesDependientes.Add(c);
    });
}

// The number is the position of the property inside an instance, counted from 1.
void clsControladorGrid::AddCampoSeleccion(int16_t p_intNumero) {
    platform::trapIgnore([&] { m_colCamposSeleccion.Add(static_cast<int32_t>(p_intNumero)); });
}

void clsControladorGrid::CargarGrid(const vb::Collection& p_CamposOrden, bool p_booFilaTopRow) {
    // Rows are read with yields to the message loop in between; a load asked for from an event
    // handled meanwhile would mix its rows into this one's, so it runs once this one ends (the
    // last one asked for, with the conditions as they then stand).
    if (m_booCargando) {
        // There is a single slot, so a later request replaces an earlier one. The call returns
        // before its load has run, and the caller must not expect m_Datos to hold its rows yet.
        m_pendiente = Carga{p_CamposOrden, p_booFilaTopRow};
        return;
    }
    m_booCargando = true;
    // Clears the flag on every way out, exceptions included. Left set, it would make each later
    // load wait in m_pendiente with nothing to run it.
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{m_booCargando};
    std::optional<Carga> siguiente = Carga{p_CamposOrden, p_booFilaTopRow};
    while (siguiente) {
        CargarUnaVez(siguiente->orden, siguiente->filaTopRow);
        // The slot is emptied before the next pass starts, so a request made during that pass is
        // kept for another one.
        siguiente = std::exchange(m_pendiente, std::nullopt);
    }
}

void clsControladorGrid::CargarUnaVez(const vb::Collection& p_CamposOrden, bool p_booFilaTopRow) {
    m_Datos = nueva();
    // The result is not needed: a query that fails leaves m_Datos empty, and the steps below then
    // show an empty grid and disable the dependent controls.
    booCargarLista(p_CamposOrden);
    platform::trapShow(kCargarGrid, [&] {
        if (!m_grdGrid || !m_objGestorObjetos) vb::raise(vb::errObjectNotSet);
        CargarFlexGrid(*m_grdGrid, m_Datos, *m_objGestorObjetos, m_strItem, m_strIdioma);
    });
    if (m_Datos.Count() == 0) {
        HabilitarControlesDependientes(false);
        return;
    }
    // 0 means that no instance matches, and then the first row, chosen by CargarFlexGrid, stays
    // selected.
    int32_t k = lngFilaValoresSeleccion();
    if (k >= 1 && m_grdGrid) {
        SeleccionarFilaGrid(*m_grdGrid, k);
        // With one fixed row, instance k is at grid row k. The grid scrolls only if that row is
        // not wholly in view, so a reload does not move a list that already shows it.
        if (p_booFilaTopRow)
            platform::trapIgnore([&] {
                if (!m_grdGrid->RowIsVisible(k)) m_grdGrid->TopRow(k);
            });
    }
    HabilitarControlesDependientes(true);
}

void clsControladorGrid::HabilitarControlesDependientes(bool p_booHabilitar) {
    if (!m_frmFormulario) return;
    // Each control has its own trap, so one that cannot be found or changed does not stop the
    // others.
    for (long i = 1; i <= m_colControlesDependientes.Count(); ++i)
        platform::trapIgnore([&] {
            vb::Collection c = m_colControlesDependientes.Sub(i);
            platform::findControl(*m_frmFormulario, vb::CStr(c.Item("NOMBRE")), vb::CLng(c.Item("INDEX")))
                ->Enabled(p_booHabilitar);
        });
}

// Answers false when the query cannot be built or read. A row that later fails to convert is left
// out, and the answer is still true.
bool clsControladorGrid::booCargarLista(const vb::Collection& p_CamposOrden) {
    bool ok = true;
    vb::Collection filas = nueva();
    if (!platform::trapShow("Carga de una lista", [&] {
            while (m_Datos.Count() > 0) m_Datos.Remove(1);
            if (!m_objGestorObjetos || !m_objGestorConexionesSQL || !m_objGestorAlmacenamiento)
                vb::raise(vb::errObjectNotSet);
            // The query is built from an instance that holds the condition values, together with
            // the conditions themselves, so both must be ready before the SQL is asked for.
            vb::Collection instancia = nueva();
            m_objGestorObjetos->booCrearObjeto(m_strItem, instancia);
            for (long i = 1; i <= m_colCondicionesConsulta.Count(); ++i) {
                vb::Collection condicion = m_colCondicionesConsulta.Sub(i);
                m_objGestorObjetos->AsignarValor(m_strItem, vb::CStr(condicion.Item("PROPIEDAD")),
                                                 condicion.Item("VALOR"), instancia);
            }
            vb::Collection valores = valoresDe(instancia, m_strItem);
            std::string sql;
            if (!m_objGestorConexionesSQL->booGenerarCONSULTA(m_strConexion, valores, p_CamposOrden,
                                                              m_colCondicionesConsulta, *m_objGestorObjetos, sql)) {
                ok = false;
                return;
            }
            // The storage reads silently: a query it refuses is said here, not shown as an empty list.
            if (!m_objGestorAlmacenamiento->booRecuperarDatosSQL(sql, filas)) {
                ok = false;
                while (m_Datos.Count() > 0) m_Datos.Remove(1);
                platform::MsgBox(platform::text(platform::Txt::ListaFilasIlegibles), platform::Buttons::OK,
                                 platform::Icon::Information, kCargarGrid);
            }
        }))
        ok = false;
    if (!ok) return false;

    // Each row is converted and then taken from the front. The removal stands outside the trap, so
    // a row that fails is dropped too and the loop always moves towards its end.
    while (filas.Count() > 0) {
        platform::trapShow("Carga de una lista", [&] {
            // Every row needs an instance of its own; with a shared one all the entries of m_Datos
            // would be the same object.
            vb::Collection instancia = nueva();
            m_objGestorObjetos->booCrearObjeto(m_strItem, instancia);
            m_objGestorConexionesSQL->booBAS_MEM(m_strConexion, filas.Sub(1), valoresDe(instancia, m_strItem),
                                                 *m_objGestorObjetos);
            m_Datos.Add(instancia);
        });
        filas.Remove(1);
        // One yield per row keeps the window responding during a long load. A CargarGrid call made
        // from here is put off, not run inside this loop.
        ceder();
    }
    return ok;
}

// Gives the position, from 1, of the first instance whose chosen properties all equal the stored
// values. With fields 1 and 3 and values "A" and 7, an instance matches if its first property is
// "A" and its third is 7. It gives 0 when there are no fields, the counts differ or nothing
// matches.
int32_t clsControladorGrid::lngFilaValoresSeleccion() const {
    int32_t fila = 0;
    platform::trapIgnore([&] {
        long posiciones = m_colCamposSeleccion.Count();
        if (posiciones == 0 || m_colValoresSeleccion.Count() != posiciones) return;
        for (long i = 1; i <= m_Datos.Count(); ++i) {
            vb::Collection instancia = m_Datos.Sub(i);
            bool coincide = true;
            for (long j = 1; j <= posiciones && coincide; ++j)
                coincide =
                    iguales(instancia.Item(vb::CLng(m_colCamposSeleccion.Item(j))), m_colValoresSeleccion.Item(j));
            if (coincide) {
                fila = static_cast<int32_t>(i);
                return;
            }
        }
    });
    return fila;
}

void clsControladorGrid::CargarFlexGrid(FlexGrid& p_Grid, const vb::Collection& p_Datos,
                                        objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                                        const std::string& p_strIdioma) {
    auto paso = [](auto&& f) { platform::trapShow(kCargarGrid, f); };
    // The grid may be destroyed while events run during the load. This pointer then turns null,
    // which stops the insertions and ends the method before the grid is used again.
    QPointer<FlexGrid> grid(&p_Grid);
    // One old row has to stay, since the grid refuses to lose its last one. New rows go in above
    // it and it is removed at the end: with 3 instances the old row moves from 1 to 4, and the
    // total goes from 5 to 4.
    paso([&] {
        while (grid->Rows() > grid->FixedRows() + 1) grid->RemoveItem(1);
    });
    vb::Collection propiedades = nueva();
    paso([&] { p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades); });
    paso([&] {
        auto interfaz = interfazDe(m_objGestorPantallas, m_strItem);
        if (!m_objGestorObjetos) vb::raise(vb::errObjectNotSet);
        for (long i = 1; i <= p_Datos.Count(); ++i) {
            std::string fila = interfaz->strMEM_GRID(valoresDe(p_Datos.Item(i), m_strItem), *m_objGestorObjetos,
                                                     m_objGestorPantallas, p_strIdioma);
            if (!grid) vb::raise(vb::errObjectNotSet);
            // Inserting instance i at row i keeps the grid in the order of the data, which
            // selecting by position relies on.
            grid->AddItem(fila, static_cast<int32_t>(i));
            ceder();
        }
    });
    if (!grid) return;
    // Writes the headings through the current cell, in property order: property 1 goes to column
    // 0. This moves the grid's current position, which the selection at the end sets again. A grid
    // with fewer columns than properties stops the step with an error.
    paso([&] {
        auto def = definicionDe(p_GestorObjetos, p_strObjeto);
        grid->Row(0);
        for (long c = 1; c <= propiedades.Count(); ++c) {
            grid->Col(static_cast<int32_t>(c - 1));
            grid->Text(def->strDescripcion(vb::CStr(propiedades.Item(c)), p_strIdioma));
        }
    });
    paso([&] {
        // More than one row below the header means that new rows went in, so the old one, now
        // last, can go.
        if (grid->Rows() > grid->FixedRows() + 1) grid->RemoveItem(grid->Rows() - 1);
    });
    if (p_Datos.Count() == 0)
        paso([&] {
            // With no data the old row cannot be removed, so its texts are cleared. The grid then
            // treats it as the blank row of an empty list.
            for (int32_t c = 1; c <= grid->Cols(); ++c) {
                grid->Col(c - 1);
                grid->Row(1);
                grid->Text("");
            }
        });
    SeleccionarFilaGrid(*grid, 1);
    // The blank row of an empty grid is no row to choose: it is not shown chosen.
    if (p_Datos.Count() == 0) grid->clearSelection();
}

void clsControladorGrid::SeleccionarFilaGrid(FlexGrid& p_Grid, int32_t p_lngNum) {
    platform::trapIgnore([&] {
        // The number counts data rows from 1. Number 3 is grid row 3 with one fixed row, and row 2
        // with none.
        int32_t r = p_lngNum + p_Grid.FixedRows() - 1;
        p_Grid.Col(0);
        p_Grid.Row(r);
        p_Grid.ColSel(p_Grid.Cols() - 1);
        // Set after Row, so that the selection closes on the one row instead of reaching to the
        // earlier end.
        p_Grid.RowSel(r);
    });
}

// Prints from the instances, not from the texts in the grid, which supplies only the visible
// columns and their alignment. The work goes in separately trapped steps, so a later step may run
// after an earlier one failed and has to cope with partial data.
void clsControladorGrid::ImprimirFlexGrid(const std::string& p_strTitulo, const std::string& p_strTitulo2,
                                          FlexGrid& p_Grid, const vb::Collection& p_Datos,
                                          objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                                          const std::string& p_strIdioma, const vb::Collection& p_colTotales,
                                          bool p_booHorizontal, int32_t& p_lngTama) {
    auto paso = [](auto&& f) { platform::trapShow(kCargarGrid, f); };
    platform::App& app = platform::App::instance();
    // The title is changed below to name the print job, and put back at the end.
    const std::string tituloAplicacion = app.title();
    platform::ui::ScopedHourglass reloj;
    auto impresora = platform::linePrinter();

    // The job takes the first title that is not blank, the second if the first is blank, or else
    // the application's own title.
    paso([&] {
        if (!vb::Trim(p_strTitulo).empty())
            app.title(p_strTitulo);
        else if (!vb::Trim(p_strTitulo2).empty())
            app.title(p_strTitulo2);
        impresora->setJobName(app.title());
    });
    paso([&] {
        impresora->setOrientation(p_booHorizontal ? platform::Orientation::Landscape : platform::Orientation::Portrait);
    });

    vb::Collection propiedades = nueva();
    std::vector<int32_t> anchos;
    std::vector<vb::Currency> totales;
    std::vector<bool> totalizada;
    std::vector<std::vector<std::string>> listado;  // the header, then one row per instance
    paso([&] {
        p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades);
        // A property named twice among the totals is still added once.
        std::set<std::string> nombres;
        for (const auto& e : p_colTotales) nombres.insert(vb::trimKey(vb::CStr(e.value)));
        for (long j = 1; j <= propiedades.Count(); ++j) {
            std::string p = vb::CStr(propiedades.Item(j));
            // The property's number is the least width of its column. These three lists share one
            // index, the property's position less 1.
            anchos.push_back(p_GestorObjetos.lngNumero(p_strObjeto, p));
            totales.emplace_back();
            totalizada.push_back(nombres.count(vb::trimKey(p)) > 0);
        }
    });
    const size_t columnas = anchos.size();
    paso([&] {
        auto def = definicionDe(p_GestorObjetos, p_strObjeto);
        std::vector<std::string> cabecera;
        for (long j = 1; j <= propiedades.Count(); ++j)
            cabecera.push_back(def->strDescripcion(vb::CStr(propiedades.Item(j)), p_strIdioma));
        listado.push_back(cabecera);
    });
    // Row 0 must exist, as it is printed as the heading and the data are read from row 1. If the
    // descriptions failed, a blank heading takes its place.
    if (listado.empty()) listado.emplace_back(columnas);
    paso([&] {
        auto interfaz = interfazDe(m_objGestorPantallas, m_strItem);
        if (!m_objGestorObjetos) vb::raise(vb::errObjectNotSet);
        for (long i = 1; i <= p_Datos.Count(); ++i) {
            vb::Collection textos = nueva();
            interfaz->MEM_LIST(valoresDe(p_Datos.Item(i), m_strItem), *m_objGestorObjetos, m_objGestorPantallas,
                               p_strIdioma, textos);
            // Sized to the columns: texts beyond them are dropped, and missing ones stay blank.
            std::vector<std::string> celdas(columnas);
            for (size_t j = 0; j < columnas && static_cast<long>(j) < textos.Count(); ++j) {
                celdas[j] = vb::CStr(textos.Item(static_cast<long>(j) + 1));
                // A column grows to its longest data text: a width of 6 becomes 9 for a text of 9
                // characters. Headings do not widen it.
                anchos[j] = std::max<int32_t>(anchos[j], static_cast<int32_t>(vb::Len(celdas[j])));
                // The total adds the amounts read back from the listed texts, so it agrees with
                // what the column shows.
                if (totalizada[j]) totales[j] = totales[j] + FCC::curPAN_MEM(celdas[j], 2);
            }
            listado.push_back(celdas);
        }
    });

    std::vector<std::string> textosTotales(columnas);
    for (size_t j = 0; j < columnas; ++j)
        if (totalizada[j] && totales[j] != vb::Currency()) {
            textosTotales[j] = FCC::str_currencyMEM_PAN(totales[j], true, 2, false);
            // A total is printed whole: its column widens to hold it.
            if (listado.size() > 1)
                anchos[j] = std::max<int32_t>(anchos[j], static_cast<int32_t>(vb::Len(textosTotales[j])));
        }

    // The shown columns (width above 0 in the grid) and their alignment.
    std::vector<bool> visible(columnas, false);
    // The starting values, hidden and left, stay for a property that has no column in the grid, so
    // it is not printed.
    std::vector<int16_t> alineacion(columnas, UTL_STR::kAlinIzquierda);
    for (size_t j = 0; j < columnas; ++j)
        paso([&] {
            visible[j] = p_Grid.ColWidth(static_cast<int32_t>(j)) > 0;
            int32_t codigo = p_Grid.ColAlignment(static_cast<int32_t>(j));
            // The general code 9 falls to the left, the same side the grid shows it on.
            alineacion[j] = codigo >= 3 && codigo <= 5   ? UTL_STR::kAlinCentro
                            : codigo >= 6 && codigo <= 8 ? UTL_STR::kAlinDerecha
                                                         : UTL_STR::kAlinIzquierda;
        });
    // Builds the heading, the data rows and the totals alike, with a space before each shown
    // column and the same widths, so that they line up. Totals ignore the column's alignment and
    // go to the right.
    auto cuerpo = [&](const std::vector<std::string>& celdas, bool derecha) {
        std::string linea;
        for (size_t j = 0; j < columnas; ++j)
            if (visible[j])
                linea += " " + UTL_STR::strAjustarTexto(j < celdas.size() ? celdas[j] : "",
                                                        derecha ? UTL_STR::kAlinDerecha : alineacion[j], anchos[j]);
        return linea;
    };
    auto imprimir = [&](bool negrita, const std::string& texto) { UTL_IMP::ImprimirCadena(negrita, texto, p_lngTama); };

    paso([&] {
        UTL_IMP::Listado impreso;
        impreso.cabecera = cuerpo(listado[0], false);
        // Without a first title no title function is set, so a second title on its own is not
        // printed as a heading, though it may still name the job.
        if (!p_strTitulo.empty())
            impreso.titulo = [&](const std::string& regla) {
                // Titles are centred on the length of the rule they are given, not on the paper.
                const int32_t largo = static_cast<int32_t>(regla.size());
                imprimir(true, "");
                imprimir(true, UTL_STR::strAjustarTexto(vb::trimKey(p_strTitulo), UTL_STR::kAlinCentro, largo));
                if (!p_strTitulo2.empty()) {
                    imprimir(true, "");
                    imprimir(true, UTL_STR::strAjustarTexto(vb::trimKey(p_strTitulo2), UTL_STR::kAlinCentro, largo));
                }
                imprimir(true, "");
            };
        for (size_t i = 1; i < listado.size(); ++i) impreso.filas.emplace_back(cuerpo(listado[i], false));
        // Depends on whether totals were asked for, not on their values, so the totals line may
        // come out blank.
        impreso.conTotales = p_colTotales.Count() > 0;
        impreso.totales = cuerpo(textosTotales, true);
        UTL_IMP::ImprimirListado(impreso, p_lngTama);
    });
    // Has a step of its own, so the job is closed even when building the listing failed.
    paso([&] { impresora->endDoc(); });
    app.title(tituloAplicacion);
}

}  // namespace screens
