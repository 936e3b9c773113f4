#pragma once
// The list control's sort window: a modal dialogue with the fields still available on the left
// (kept sorted by label; a header click turns the sort round) and the chosen order on the right
// (first row = first sort key), each chosen row carrying its direction mark. Four arrow buttons
// move all or the selected fields across, a popup menu asks the direction of fields that enter
// the order, rows are dragged between the lists and within the order, a double click swaps the
// marks of the selected rows, and accept writes the chosen order into Orden.
//
// Rows are found by their whole label, so a label that begins another (AB and ABC) is never
// taken for it. An accept that fails leaves Orden as it was handed in and the window open.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/Collection.h"

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace list {

class frmListaOrdenar : public QDialog {
    Q_OBJECT
public:
    explicit frmListaOrdenar(QWidget* parent = nullptr);
    ~frmListaOrdenar() override;

    int16_t intIdioma() const { return m_intIdioma; }
    void intIdioma(int16_t p_int) { m_intIdioma = p_int; }
    const std::string& strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& p_str) { m_strIdioma = p_str; }
    // The list's columns (clsControlLista items) in column order.
    const vb::Collection& colDefinicion() const { return m_colDefinicion; }
    void colDefinicion(const vb::Collection& p_col) { m_colDefinicion = p_col; }
    // Labels of the columns that may be ordered; read when the window loads.
    const vb::Collection& CamposOrdenables() const { return m_colCamposOrdenables; }
    void CamposOrdenables(const vb::Collection& p_col) { m_colCamposOrdenables = p_col; }
    // Entries {"CAMPO", "TIPO_ORDEN"}: the caller's order on entry (the caller's own collection
    // when booOrdenEstablecido), the chosen order after an accept.
    const vb::Collection& Orden() const { return m_colOrden; }
    void Orden(const vb::Collection& p_col) { m_colOrden = p_col; }
    bool booOrdenEstablecido() const { return m_booOrdenEstablecido; }
    void booOrdenEstablecido(bool p_boo) { m_booOrdenEstablecido = p_boo; }
    bool booAceptar() const { return m_booAceptar; }
    void booAceptar(bool p_boo) { m_booAceptar = p_boo; }

    // Fills the window from the members above; showing the window does it once by itself.
    void Cargar();

    // Direction marks of the chosen rows and of the available list's sort.
    enum Marca : int16_t { SinMarca = 0, Ascendente = 1, Descendente = 2 };
    int16_t intSentidoElegido() const { return m_intSentidoElegido; }
    // How the direction menu is asked: 0 closed without a choice, 1 ascending, 2 descending.
    // By default the menu opens at the mouse pointer.
    void fnMenu(std::function<int16_t(QMenu&)> p_fn) { m_fnMenu = std::move(p_fn); }

    // A drop of a dragged row's text on either list; p_destino is the row under the drop point.
    void SoltarEnCampos(const std::string& p_strTexto);
    void SoltarEnOrden(const std::string& p_strTexto, QTreeWidgetItem* p_destino);
    // Moves the row at origin to target (positions from 1).
    void ReordenarLista(int p_intOrigen, int p_intDestino, QTreeWidget* p_lista);
    // The mark of a chosen row.
    static int16_t Marca(const QTreeWidgetItem* p_fila);

    QTreeWidget* lvCampos() const { return m_lvCampos; }
    QTreeWidget* lvOrden() const { return m_lvOrden; }
    QPushButton* cmdOrden(int i) const { return m_cmdOrden[i]; }
    QPushButton* cmdOrdenar(int i) const { return m_cmdOrdenar[i]; }
    QMenu* mnuOrden() const { return m_mnuOrden; }
    bool booCamposAscendente() const { return m_booCamposAscendente; }

    void lvCampos_ColumnClick();
    void lvOrden_DblClick();
    // Right button over the chosen order.
    void lvOrden_BotonDerecho();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool booCampoOrdenable(const std::string& p_strEtiqueta);
    static bool booHaySeleccion(QTreeWidget* p_lista);
    static void EliminarSeleccion(QTreeWidget* p_lista);
    static QTreeWidgetItem* filaPorTexto(QTreeWidget* p_lista, const std::string& p_strTexto);
    void AgregarCampo(const std::string& p_strTexto);
    void AgregarOrden(const std::string& p_strTexto, int16_t p_intMarca);
    static void PonerMarca(QTreeWidgetItem* p_fila, int16_t p_intMarca);
    void OrdenarCampos();
    bool booElegirSentido();
    void cmdOrden_Click(int p_intIndex);
    void cmdOrdenar_Click(int p_intIndex);
    std::string texto(int32_t p_lngId) const;

    int16_t m_intIdioma = 0;
    std::string m_strIdioma;
    vb::Collection m_colDefinicion;
    vb::Collection m_colCamposOrdenables = vb::Collection::New();
    vb::Collection m_colOrden = vb::Collection::New();
    vb::Collection m_colRegistrosCampo = vb::Collection::New();
    bool m_booOrdenEstablecido = false;
    bool m_booAceptar = false;
    int16_t m_intSentidoElegido = 0;
    bool m_booCargada = false;
    bool m_booCamposAscendente = true;
    std::function<int16_t(QMenu&)> m_fnMenu;

    QFrame* m_fra = nullptr;
    QLabel* m_lblOrdenar[2] = {};
    QTreeWidget* m_lvCampos = nullptr;
    QTreeWidget* m_lvOrden = nullptr;
    QPushButton* m_cmdOrden[4] = {};
    QPushButton* m_cmdOrdenar[2] = {};
    QMenu* m_mnuOrden = nullptr;
};

}  // namespace list
