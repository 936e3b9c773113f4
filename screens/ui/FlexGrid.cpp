/*
 * Presents a grid whose header counts as row 0 on top of a QTableWidget whose header lies outside
 * its row count. Row numbers coming in are checked against the grid's own total, then lose
 * m_fixedRows to become table rows. m_row, m_col, m_rowSel and m_colSel hold the position in grid
 * terms: mostrarSeleccion paints the rows on the table, and the currentCellChanged handler brings
 * the user's moves back. m_ajustando is raised while code changes the table, so that those changes
 * are not taken for the user's.
 */
#include "screens/ui/FlexGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

#include "platform/Texts.h"
#include "platform/ui/Twips.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace screens {

namespace {

constexpr long errSubindiceInvalido = 381;
constexpr long errUltimaFila = 30015;

// The code splits in two: its group of three gives the horizontal side and its remainder by 3 the
// vertical one. Code 5 is in the middle group with remainder 2, so centred and at the bottom. Code
// 9, like any value outside 0 to 8, gives left and vertically centred, whatever the cell holds.
Qt::Alignment alineacionQt(int32_t codigo) {
    if (codigo < 0 || codigo > 8) return Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment h = codigo < 3 ? Qt::AlignLeft : codigo < 6 ? Qt::AlignHCenter : Qt::AlignRight;
    Qt::Alignment v = codigo % 3 == 0 ? Qt::AlignTop : codigo % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    return h | v;
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The sort key of a cell: numbers before texts, numbers by value, texts without regard to case.
bool menor(const QString& a, const QString& b) {
    double x = 0, y = 0;
    bool na = vb::parseRegionalNumber(a.trimmed().toStdString(), x);
    bool nb = vb::parseRegionalNumber(b.trimmed().toStdString(), y);
    if (na && nb) return x < y;
    // With one number and one text, a comes first only if it is the number. The answer stays
    // consistent when the arguments are swapped, which the sort needs. So "9" goes before "10",
    // and "10" before "abc".
    if (na != nb) return na;
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(1, 2, parent) {
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The base constructor has already made two columns; this call adds their header items and
    // their alignment entries.
    Cols(2);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int) { emit DblClick(); });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int fila, int columna, int, int) {
        // A negative row means that the table has no current cell, and the last grid position is
        // then kept.
        if (m_ajustando || fila < 0) return;
        // Table row 0 is grid row 1 when there is a header. A move by the user also collapses the
        // selection to that one row.
        m_row = m_rowSel = fila + m_fixedRows;
        m_col = std::max(columna, 0);
        emit SelChange();
    });
}

int32_t FlexGrid::Rows() const { return rowCount() + m_fixedRows; }

// The count includes the header: 5 rows with one fixed row leave 4 in the table.
void FlexGrid::Rows(int32_t p_lngRows) {
    if (p_lngRows < m_fixedRows) vb::raise(errSubindiceInvalido);
    setRowCount(p_lngRows - m_fixedRows);
}

void FlexGrid::Cols(int32_t p_lngCols) {
    if (p_lngCols < 1) vb::raise(errSubindiceInvalido);
    setColumnCount(p_lngCols);
    for (int c = 0; c < p_lngCols; ++c)
        if (!horizontalHeaderItem(c)) setHorizontalHeaderItem(c, new QTableWidgetItem());
    // New columns start with the general code 9, and the entries of columns taken away are
    // dropped.
    m_alineaciones.resize(p_lngCols, 9);
}

void FlexGrid::FixedRows(int32_t p_lngFixed) {
    if (p_lngFixed < 0 || p_lngFixed > 1) vb::raise(errSubindiceInvalido);
    if (p_lngFixed == m_fixedRows) return;
    // Read before m_fixedRows changes, because Rows() depends on it. The total is kept, so the
    // table gains or loses a row at its end: 4 rows with a header are 3 table rows, and 4 without
    // it.
    int32_t filas = Rows();
    m_fixedRows = p_lngFixed;
    horizontalHeader()->setVisible(m_fixedRows == 1);
    Rows(std::max(filas, m_fixedRows));
}

// Gives -1 for the header row, so callers deal with that row before they index the table.
int FlexGrid::tableRow(int32_t p_lngRow) const { return p_lngRow - m_fixedRows; }

void FlexGrid::checkRow(int32_t p_lngRow) const {
    if (p_lngRow < 0 || p_lngRow >= Rows()) vb::raise(errSubindiceInvalido);
}

void FlexGrid::checkCol(int32_t p_lngCol) const {
    if (p_lngCol < 0 || p_lngCol >= Cols()) vb::raise(errSubindiceInvalido);
}

// The answer may be null, since a table cell has no item until one is set. Row 0 goes to the
// header item when there is a fixed row.
QTableWidgetItem* FlexGrid::cell(int32_t p_lngRow, int32_t p_lngCol) const {
    checkRow(p_lngRow);
    checkCol(p_lngCol);
    if (p_lngRow < m_fixedRows) return horizontalHeaderItem(p_lngCol);
    return item(tableRow(p_lngRow), p_lngCol);
}

QTableWidgetItem* FlexGrid::ensureCell(int32_t p_lngRow, int32_t p_lngCol) {
    QTableWidgetItem* it = cell(p_lngRow, p_lngCol);
    if (it) return it;
    // The table takes ownership of the new item when it is set below.
    it = new QTableWidgetItem();
    alinear(it, p_lngCol);
    if (p_lngRow < m_fixedRows)
        setHorizontalHeaderItem(p_lngCol, it);
    else
        setItem(tableRow(p_lngRow), p_lngCol, it);
    return it;
}

void FlexGrid::alinear(QTableWidgetItem* p_item, int32_t p_lngCol) const {
    int32_t codigo = p_lngCol < static_cast<int32_t>(m_alineaciones.size()) ? m_alineaciones[p_lngCol] : 9;
    p_item->setTextAlignment(alineacionQt(codigo));
}

void FlexGrid::Row(int32_t p_lngRow) {
    checkRow(p_lngRow);
    // Only the current row moves; m_rowSel stays, so the selection may span several rows until
    // RowSel is set too.
    m_row = p_lngRow;
    mostrarSeleccion();
}

void FlexGrid::Col(int32_t p_lngCol) {
    checkCol(p_lngCol);
    m_col = p_lngCol;
}

void FlexGrid::RowSel(int32_t p_lngRow) {
    checkRow(p_lngRow);
    m_rowSel = p_lngRow;
    mostrarSeleccion();
}

void FlexGrid::ColSel(int32_t p_lngCol) {
    checkCol(p_lngCol);
    m_colSel = p_lngCol;
}

// A cell without an item counts as blank. A table with no rows at all answers false.
bool FlexGrid::filaUnicaEnBlanco() const {
    if (rowCount() != 1) return false;
    for (int c = 0; c < columnCount(); ++c)
        if (const QTableWidgetItem* it = item(0, c); it && !it->text().isEmpty()) return false;
    return true;
}

void FlexGrid::focusInEvent(QFocusEvent* e) {
    // The base handler goes first because Qt may choose a current cell when the focus arrives; the
    // redraw then takes that choice away.
    QTableWidget::focusInEvent(e);
    if (filaUnicaEnBlanco()) mostrarSeleccion();
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    QTableWidget::mousePressEvent(e);
    if (filaUnicaEnBlanco()) mostrarSeleccion();
}

void FlexGrid::mostrarSeleccion() {
    m_ajustando = true;
    // Selecting from the code leaves the rows in view where they are, as TopRow set them.
    int vertical = verticalScrollBar()->value(), horizontal = horizontalScrollBar()->value();
    clearSelection();
    // The two ends may come in either order. The header gives -1 here and is cut off below: rows 0
    // to 2 become table rows -1 to 1, then 0 to 1.
    int desde = tableRow(std::min(m_row, m_rowSel)), hasta = tableRow(std::max(m_row, m_rowSel));
    // The one blank row an empty grid keeps is no row to choose: it shows no selection and no
    // current cell.
    if (filaUnicaEnBlanco()) {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else if (hasta >= 0 && rowCount() > 0) {
        desde = std::max(desde, 0);
        // NoUpdate moves the current cell without touching the selection, which the next line
        // sets. If the current row is the header, the first selected table row stands in for it.
        setCurrentCell(tableRow(m_row) >= 0 ? tableRow(m_row) : desde, 0, QItemSelectionModel::NoUpdate);
        setRangeSelected(QTableWidgetSelectionRange(desde, 0, hasta, columnCount() - 1), true);
    }
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
    m_ajustando = false;
}

std::string FlexGrid::Text() const { return TextMatrix(m_row, m_col); }

void FlexGrid::Text(const std::string& p_strTexto) { TextMatrix(m_row, m_col, p_strTexto); }

std::string FlexGrid::TextMatrix(int32_t p_lngRow, int32_t p_lngCol) const {
    QTableWidgetItem* it = cell(p_lngRow, p_lngCol);
    return it ? it->text().toStdString() : std::string();
}

void FlexGrid::TextMatrix(int32_t p_lngRow, int32_t p_lngCol, const std::string& p_strTexto) {
    // Taken before the write, so that the change from blank to filled can be seen afterwards.
    const bool enBlanco = filaUnicaEnBlanco();
    ensureCell(p_lngRow, p_lngCol)->setText(qs(p_strTexto));
    // The grid's only row shows its selection once it holds a text.
    if (enBlanco && !filaUnicaEnBlanco()) mostrarSeleccion();
}

void FlexGrid::AddItem(const std::string& p_strFila, int32_t p_lngIndice) {
    // An index equal to Rows() appends. The header's own position is refused, as rows can only go
    // below it.
    int32_t fila = p_lngIndice < 0 ? Rows() : p_lngIndice;
    if (fila < m_fixedRows || fila > Rows()) vb::raise(errSubindiceInvalido);
    // Inserting can move Qt's current cell; the flag keeps that from changing m_row or emitting
    // SelChange.
    m_ajustando = true;
    insertRow(tableRow(fila));
    m_ajustando = false;
    QStringList celdas = qs(p_strFila).split('\t');
    // Missing texts leave empty cells and extra ones are dropped: three texts in a two-column grid
    // fill only the first two.
    for (int c = 0; c < Cols(); ++c) {
        auto* it = new QTableWidgetItem(c < celdas.size() ? celdas[c] : QString());
        alinear(it, c);
        setItem(tableRow(fila), c, it);
    }
    resizeRowToContents(tableRow(fila));
}

void FlexGrid::RemoveItem(int32_t p_lngIndice) {
    if (p_lngIndice < m_fixedRows || p_lngIndice >= Rows()) vb::raise(errSubindiceInvalido);
    if (rowCount() <= 1) vb::raise(errUltimaFila, platform::text(platform::Txt::RejillaUltimaFila));
    m_ajustando = true;
    removeRow(tableRow(p_lngIndice));
    m_ajustando = false;
    // Removing a row may leave these past the end: with 3 rows and m_row 2, the new total is 2 and
    // m_row becomes 1.
    m_row = std::min(m_row, Rows() - 1);
    m_rowSel = std::min(m_rowSel, Rows() - 1);
    // The row left may be blank, and then it must lose its selection.
    if (rowCount() == 1) mostrarSeleccion();
}

int32_t FlexGrid::TopRow() const {
    // rowAt gives -1 when no row lies at the top of the view; the first non-fixed row is answered
    // then.
    int r = rowAt(0);
    return (r < 0 ? 0 : r) + m_fixedRows;
}

void FlexGrid::TopRow(int32_t p_lngRow) {
    checkRow(p_lngRow);
    if (p_lngRow < m_fixedRows || columnCount() == 0) return;
    scrollTo(model()->index(tableRow(p_lngRow), 0), QAbstractItemView::PositionAtTop);
}

bool FlexGrid::RowIsVisible(int32_t p_lngRow) const {
    checkRow(p_lngRow);
    if (p_lngRow < m_fixedRows) return horizontalHeader()->isVisible();
    int y = rowViewportPosition(tableRow(p_lngRow));
    // A row cut off at either edge counts as not visible.
    return y >= 0 && y + rowHeight(tableRow(p_lngRow)) <= viewport()->height();
}

int32_t FlexGrid::ColWidth(int32_t p_lngCol) const {
    checkCol(p_lngCol);
    return isColumnHidden(p_lngCol) ? 0 : platform::ui::pixelsToTwips(columnWidth(p_lngCol));
}

void FlexGrid::ColWidth(int32_t p_lngCol, int32_t p_lngTwips) {
    checkCol(p_lngCol);
    if (p_lngTwips < 0) vb::raise(vb::errInvalidCall);
    // Hiding leaves the stored pixel width alone, which is why the reader asks for the hidden
    // state first.
    setColumnHidden(p_lngCol, p_lngTwips == 0);
    if (p_lngTwips > 0) setColumnWidth(p_lngCol, platform::ui::twipsToPixels(p_lngTwips));
}

int32_t FlexGrid::ColAlignment(int32_t p_lngCol) const {
    checkCol(p_lngCol);
    return p_lngCol < static_cast<int32_t>(m_alineaciones.size()) ? m_alineaciones[p_lngCol] : 9;
}

void FlexGrid::ColAlignment(int32_t p_lngCol, int32_t p_lngCodigo) {
    checkCol(p_lngCol);
    if (p_lngCodigo < 0 || p_lngCodigo > 9) vb::raise(vb::errInvalidCall);
    if (static_cast<int32_t>(m_alineaciones.size()) < Cols()) m_alineaciones.resize(Cols(), 9);
    // Stored before the loop, since alinear reads the code back from this list.
    m_alineaciones[p_lngCol] = p_lngCodigo;
    for (int r = 0; r < rowCount(); ++r)
        if (auto* it = item(r, p_lngCol)) alinear(it, p_lngCol);
    if (auto* h = horizontalHeaderItem(p_lngCol)) alinear(h, p_lngCol);
}

void FlexGrid::Sort(int32_t p_intCodigo) {
    if (p_intCodigo != 1 && p_intCodigo != 2) return;
    std::vector<QList<QTableWidgetItem*>> filas;
    // takeItem hands the items over without deleting them, so whole rows can be reordered and
    // given back to the table.
    for (int r = 0; r < rowCount(); ++r) {
        QList<QTableWidgetItem*> celdas;
        for (int c = 0; c < columnCount(); ++c) celdas.append(takeItem(r, c));
        filas.push_back(celdas);
    }
    int col = m_col;
    auto texto = [col](const QList<QTableWidgetItem*>& f) { return f[col] ? f[col]->text() : QString(); };
    // Equal keys keep their earlier order in both directions, because descending swaps the
    // arguments instead of reversing the result.
    std::stable_sort(filas.begin(), filas.end(), [&](const auto& a, const auto& b) {
        return p_intCodigo == 1 ? menor(texto(a), texto(b)) : menor(texto(b), texto(a));
    });
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) setItem(r, c, filas[r][c]);
}

}  // namespace screens
