#include "platform/ui/DelegadoFila.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <algorithm>
#include <typeinfo>

namespace platform::ui {

int altoFila(const QFontMetrics& p_letra) {
    // The highest accented capitals and the deepest tails of the face.
    const QRect tinta = p_letra.tightBoundingRect(QStringLiteral("ÑÁÉÍÓÚÀÈÇÜ|gjpqyÇ"));
    const int linea = p_letra.height(), base = p_letra.ascent();
    // Centred in a row of height h, the baseline lies at (h - line) / 2 + ascent.
    int alto = linea + 2;
    while ((alto - linea) / 2 + base + tinta.top() < 1 || (alto - linea) / 2 + base + tinta.bottom() > alto - 3) ++alto;
    return alto;
}

QSize DelegadoFila::sizeHint(const QStyleOptionViewItem& p_opcion, const QModelIndex& p_indice) const {
    QSize s = QStyledItemDelegate::sizeHint(p_opcion, p_indice);
    QStyleOptionViewItem o = p_opcion;
    initStyleOption(&o, p_indice);
    s.setHeight(std::max(s.height(), altoFila(QFontMetrics(o.font))));
    return s;
}

void filasEnteras(QAbstractItemView& p_vista) {
    QAbstractItemDelegate* actual = p_vista.itemDelegate();
    if (actual && typeid(*actual) == typeid(QStyledItemDelegate)) p_vista.setItemDelegate(new DelegadoFila(&p_vista));
}

}  // namespace platform::ui
