#pragma once
// Rows of a list as high as their text needs. The style makes a row as high as the face's line,
// which in some faces leaves the top of Ñ and Á and the tails of g and j outside it (and the
// grid line on the row's last pixel over them); a list with this delegate gives each row the
// height its face's accented capitals and descenders need.
#include <QStyledItemDelegate>

class QFontMetrics;

namespace platform::ui {

class DelegadoFila : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& p_opcion, const QModelIndex& p_indice) const override;
};

// The least height of a row that shows a line of text in that face whole when it is centred
// in the row, a pixel clear of its top and of its last pixel (where a grid line may go).
int altoFila(const QFontMetrics& p_letra);

// Gives the view the delegate, where it still has the default one.
void filasEnteras(QAbstractItemView& p_vista);

}  // namespace platform::ui
