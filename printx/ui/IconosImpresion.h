#pragma once
// The small pictures of the print windows, drawn in code: the page-list icon of the print
// options (page sheets in a grid under a magnifying glass), the direction pad's arrows and
// their highlighted twins, the drag pointer and the document viewer's toolbar icons.
#include <QPixmap>

namespace printx::ui {

// 32 x 32: sheets in a grid under a magnifying glass.
QPixmap iconoSeleccionPaginas();
// 16 x 16 arrow of the direction pad: 0 left, 1 up, 2 right, 3 down, 4 centre; highlighted in blue.
QPixmap iconoFlecha(int p_intIndice, bool p_booResaltada);
// 32 x 32 open hand, the pointer while a page is dragged.
QPixmap iconoArrastre();
// 24 x 24 toolbar pictures by key: "ABRIR", "GUARDAR", "BUSCAR", "IMPRIMIR", "SALIR".
QPixmap iconoBarra(const char* p_strClave);

}  // namespace printx::ui
