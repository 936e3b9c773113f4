#pragma once
// The grid of the screens' lists, on a Qt table: rows and columns counted as the old grid
// control counts them, with the fixed rows first (at most one, shown as the column headers),
// a current cell (Row, Col) and a selection that ends at (RowSel, ColSel), rows inserted from
// tab-separated texts at an index, column widths in twips (0 hides a column) and the grid's
// alignment codes (0-2 left, 3-5 centred, 6-8 right, each top, centre, bottom; 9 general).
// The user selects whole rows. A row or column outside the grid raises run-time error 381;
// removing the last non-fixed row raises 30015.
#include <QTableWidget>
#include <cstdint>
#include <string>
#include <vector>

namespace screens {

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int32_t Rows() const;
    void Rows(int32_t p_lngRows);
    int32_t Cols() const { return columnCount(); }
    void Cols(int32_t p_lngCols);
    int32_t FixedRows() const { return m_fixedRows; }
    // 0 or 1.
    void FixedRows(int32_t p_lngFixed);

    int32_t Row() const { return m_row; }
    void Row(int32_t p_lngRow);
    int32_t Col() const { return m_col; }
    void Col(int32_t p_lngCol);
    int32_t RowSel() const { return m_rowSel; }
    void RowSel(int32_t p_lngRow);
    int32_t ColSel() const { return m_colSel; }
    void ColSel(int32_t p_lngCol);

    // The text of the current cell.
    std::string Text() const;
    void Text(const std::string& p_strTexto);
    std::string TextMatrix(int32_t p_lngRow, int32_t p_lngCol) const;
    void TextMatrix(int32_t p_lngRow, int32_t p_lngCol, const std::string& p_strTexto);

    // Inserts a row whose cells are the text split at its tabs; at the end without an index.
    void AddItem(const std::string& p_strFila, int32_t p_lngIndice = -1);
    void RemoveItem(int32_t p_lngIndice);

    // The first non-fixed row in view.
    int32_t TopRow() const;
    void TopRow(int32_t p_lngRow);
    bool RowIsVisible(int32_t p_lngRow) const;

    int32_t ColWidth(int32_t p_lngCol) const;
    void ColWidth(int32_t p_lngCol, int32_t p_lngTwips);
    int32_t ColAlignment(int32_t p_lngCol) const;
    void ColAlignment(int32_t p_lngCol, int32_t p_lngCodigo);

    // Sorts the non-fixed rows on the current column; 1 (generic ascending: numbers by value,
    // texts alphabetically without regard to case) and 2 (generic descending).
    void Sort(int32_t p_intCodigo);
    // Drawing is immediate; kept for callers that switch it.
    void Redraw(bool) {}

signals:
    void DblClick();
    void SelChange();

protected:
    // The keyboard or the mouse coming into an empty grid chooses no cell of its blank row.
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    int tableRow(int32_t p_lngRow) const;
    void checkRow(int32_t p_lngRow) const;
    void checkCol(int32_t p_lngCol) const;
    QTableWidgetItem* cell(int32_t p_lngRow, int32_t p_lngCol) const;
    QTableWidgetItem* ensureCell(int32_t p_lngRow, int32_t p_lngCol);
    void alinear(QTableWidgetItem* p_item, int32_t p_lngCol) const;
    void mostrarSeleccion();
    // Whether the grid's only non-fixed row has no text in any cell.
    bool filaUnicaEnBlanco() const;

    int32_t m_fixedRows = 1;
    int32_t m_row = 0, m_col = 0, m_rowSel = 0, m_colSel = 0;
    std::vector<int32_t> m_alineaciones;
    bool m_ajustando = false;
};

}  // namespace screens
