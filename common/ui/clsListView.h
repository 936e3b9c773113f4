#pragma once
// The list-view wrapper: one list of a window (a QTreeWidget in report form) with the suite's
// standard look and behaviour. It keeps a record of every column the caller declares (title,
// visibility, key "K_0", "K_1", ... in declaration order, hidden columns included), adds
// columns and rows (rows keyed uniquely without regard to case, with image, bold, colour and
// tag), orders the rows by the text of a column and marks that header with " +" or " -",
// answers for the selected and ticked rows and the row to select after a deletion, keeps the
// widths and the ordering in the INI sections "[<name> - ]Configuracion" and
// "[<name> - ]ColumnaN", and prints the list as text on the line printer or into a text file.
//
// Widths are in twips (15 per pixel). Rows and headers count from 1; a header index counts
// visible columns only, while a row's values are matched to declared columns by position.
// Every operation handles its own failures: where the contract says so a box with the failure's
// description and the operation's title ("Agregar Fila", "Agregar Columna", ...), else the
// failing step is skipped; nothing is raised to the caller.
#include <QIcon>
#include <QPointer>
#include <QTreeWidget>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Collection.h"

namespace common {

class clsListView {
public:
    clsListView();
    ~clsListView();
    clsListView(const clsListView&) = delete;
    clsListView& operator=(const clsListView&) = delete;

    // Name of the list; when not empty it prefixes the INI sections of the saved layout.
    const std::string& strNombre() const { return m_strNombre; }
    void strNombre(const std::string& p_strNombre) { m_strNombre = p_strNombre; }
    // INI file of the saved layout when a load or save is given none.
    const std::string& strFicheroConfiguracion() const { return m_strFicheroConfiguracion; }
    void strFicheroConfiguracion(const std::string& p_strFichero) { m_strFicheroConfiguracion = p_strFichero; }
    // Whether the saved layout keeps the ordering too ("Sorted", "SortKey", "SortOrder") or the
    // column widths only. On by default.
    bool booGuardarOrden() const { return m_booGuardarOrden; }
    void booGuardarOrden(bool p_booValor) { m_booGuardarOrden = p_booValor; }
    // Width of the labels of the printed title block ("Listado", "Fecha", "Hora"), filled with
    // blanks before their ":"; 12 by default.
    int32_t lngAnchoEtiquetas() const { return m_lngAnchoEtiquetas; }
    void lngAnchoEtiquetas(int32_t p_lngAncho) { m_lngAnchoEtiquetas = p_lngAncho; }
    // The column records, keyed by column key: "TITULO", "VISIBLE", "KEY" (the collection itself).
    const vb::Collection& colColumnas() const { return m_colColumnas; }

    // The sorting switch: while on, the rows stay ordered by the text of the sort column.
    // Switching it does not touch the header texts.
    void booPermitirOrdenar(bool p_booValor);
    bool booPermitirOrdenar() const { return m_booOrdenado; }
    // Sort column (0 = the first header) and direction, kept also while the switch is off.
    int32_t lngColumnaOrden() const { return m_lngColumnaOrden; }
    bool booOrdenDescendente() const { return m_booDescendente; }

    // Binds the list (not owned). With p_booInicializar it gets the standard look: selection
    // kept visible without focus, grid lines, single or multiple selection, whole-row selection,
    // report view, the sorting switch, no editing by click. The INI file, when still empty,
    // becomes "<program folder>/<control name>.INI". Declared columns are kept; headers that no
    // wrapper declared (the widget's default one) are removed.
    void Conectar(QTreeWidget* p_Control, bool p_booInicializar, bool p_booPermitirOrdenar, bool p_booMultiSelect);
    QTreeWidget* Control() const { return m_lsv; }

    // The list's images, by 1-based index or by key, for rows and headers.
    void AgregarImagen(const std::string& p_strClave, const QIcon& p_icono);
    // Check boxes on every row (the new ones and those already in the list).
    void Checkboxes(bool p_booValor);
    bool Checkboxes() const { return m_booCasillas; }

    // Adds a row at the end (at its place while the list is sorted): one value per declared
    // column in declaration order; hidden columns' values are skipped, an empty value shows as
    // a blank, Null as a blank. p_strIcono: empty, an image index, or an image key. With
    // p_booDetectarFtoNumerico, a value that is a number under the regional settings and whose
    // leading number is not 0 is shown as "##,##0.00". p_lngForeColor: an RGB colour as
    // 0xBBGGRR, -1 for the default. A key already in the list, or an unknown image, adds no row;
    // a value without a declared column shows the box and is not shown. False on any failure.
    bool booAgregarFila(const vb::Collection& p_colFila, const std::string& p_strkey = {},
                        const std::string& p_strIcono = {}, bool p_booBold = false, const std::string& p_strTag = {},
                        bool p_booDetectarFtoNumerico = false, int32_t p_lngForeColor = -1);
    // Alignment of a header and its cells: 0 left, 1 right, 2 centre (the first stays left).
    void AlineacionColumna(int32_t p_lngColumna, int32_t p_lngAlineacion);
    void AnchoColumna(int32_t p_lngColumna, int32_t p_lngAncho);
    // Declares the next column; a visible one gets a header (width and alignment -1: the
    // defaults; icon 0: none; the tag is its print width when Imprimir is given no widths).
    // The record is stored even when the header could not be added.
    bool booAgregarColumna(const std::string& p_strTitulo, int32_t p_lngAncho = -1, int32_t p_lngAlineacion = -1,
                           bool p_booVisible = true, int32_t p_lngIcono = 0, const std::string& p_strTag = {});
    // For the host's header click (the section the header view reports): orders by that
    // column, reversing the direction when it already is the sort column.
    void ColumnClick(int p_intSeccion);
    void OrdenarPorColumna(int32_t p_lngColumna, bool p_booInvertirOrden);
    // Shows in the headings an order the rows already have (a query's), without sorting them:
    // that column's title followed by " +" (ascending) or " -" (descending), as a sort by
    // column shows it; column 0 shows no order.
    void MostrarOrden(int32_t p_lngColumna, bool p_booDescendente);

    // Appends the index of every selected (ticked) row, in row order, to the collection.
    bool booElementosSeleccionados(vb::Collection& p_colElementos);
    bool booElementosCheckeados(vb::Collection& p_colElementos);
    // Selects every row; with single selection only the last one stays selected.
    void SeleccionarTodos();

    void GuardarConfiguracion(const std::string& p_strFichero = {});
    void CargarConfiguracion(const std::string& p_strFichero = {});
    // Removes every row; headers and column records stay.
    void Clear();
    // Widens each shown column to show its heading and values whole; never narrows one, and
    // leaves alone a column whose width the user set (dragged, or stored so: key "Usuario" of its
    // INI section, "S" or missing for a width stored before the key was kept, "N" when fitted).
    void AnchosAlContenido();
    // The pixels the list lacks to show all its shown columns side by side; 0 when they fit.
    int AnchoQueFalta() const;
    // Selects the row (with single selection, only it) and scrolls it into view.
    void SeleccionarFila(int32_t p_lngFila);
    // The row of that key (trimmed, case ignored); else row 1 when asked to select something.
    void SeleccionarFilaPorKey(const std::string& p_strkey, bool p_booSeleccionarSiempreAlgo);
    std::string strKeyElementoSeleccionado() const;
    int32_t lngElementoSeleccionado();
    int32_t lngElementos() const;

    // The row's index, key and tag; 0 or empty when there is no such row.
    int32_t lngFilaPorKey(const std::string& p_strkey) const;
    std::string strKeyFila(int32_t p_lngFila) const;
    std::string strTagFila(int32_t p_lngFila) const;
    QTreeWidgetItem* Fila(int32_t p_lngFila) const;

    // Writes the list as a fixed-width text listing: on the line printer (orientation 1 or 2,
    // font and size) when p_strFichero is empty, else into that text file, written whole or not
    // at all. p_colAnchos gives each column's width in characters (Nothing: the headers' tags);
    // p_colTitulos, extra title lines (or Nothing). A failure shows the box "Imprimir"; a line
    // the printer or the file refuses ends the listing.
    void Imprimir(const std::string& p_strTitulo, const vb::Collection& p_colAnchos, int32_t p_lngOrientacion,
                  const std::string& p_strFont, int32_t p_lngTama, const vb::Collection& p_colTitulos,
                  const std::string& p_strFichero);

    // The row to select once the selected one is deleted (asked before deleting): the next one,
    // or the previous one for the last row; 0 with fewer than 2 rows or none selected.
    int32_t lngSigSel_AlBorrar();
    std::string strSigKey_AlBorrar();

private:
    std::string strSeccion(const std::string& p_strBase) const;
    QIcon imagen(const std::string& p_strIcono) const;
    int32_t lngFilaActual() const;
    void marcarCabeceras(int32_t p_lngColumna, bool p_booDescendente);
    void ordenarFilas();
    void seleccionar(QTreeWidgetItem* p_fila);
    int posicionOrdenada(QTreeWidgetItem* p_fila) const;

    std::string m_strNombre;
    std::string m_strFicheroConfiguracion;
    QPointer<QTreeWidget> m_lsv;
    vb::Collection m_colColumnas;
    int32_t m_lngContadorClaves = 0;
    bool m_booOrdenado = false;
    int32_t m_lngColumnaOrden = 0;
    bool m_booDescendente = false;
    bool m_booCasillas = false;
    bool m_booGuardarOrden = true;
    int32_t m_lngAnchoEtiquetas = 12;
    std::vector<std::pair<std::string, QIcon>> m_imagenes;
    // Row keys (folded) to their rows; an entry whose row was removed is stale, not wrong.
    std::unordered_map<std::string, QPersistentModelIndex> m_claves;
};

}  // namespace common
