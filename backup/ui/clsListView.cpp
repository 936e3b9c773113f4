/*
 * Narrows the shared list-view wrapper to the backup library's fixed choices, set in the
 * constructor or passed as extra arguments by the methods. Conectar, booAgregarFila and Imprimir
 * hide the base's methods of the same names, so they forward with an explicitly qualified call.
 */
#include "backup/ui/clsListView.h"

namespace backup::ui {

namespace {
constexpr int32_t kAzulOscuro = 0x800000;  // red 0, green 0, blue 128 as 0xBBGGRR
}  // namespace

clsListView::clsListView() {
    booGuardarOrden(false);
    lngAnchoEtiquetas(7);
}

void clsListView::Conectar(QTreeWidget* p_Control, bool p_booInicializar, bool p_booPermitirOrdenar) {
    common::clsListView::Conectar(p_Control, p_booInicializar, p_booPermitirOrdenar, true);
}

bool clsListView::booAgregarFila(const vb::Collection& p_colFila, const std::string& p_strKey, int32_t p_lngIcono,
                                 bool p_booBold, const std::string& p_strTag, bool p_booDetectarFtoNumerico) {
    // Icon 0 is passed as "0" and -1 as an empty string; a bold row gets the dark blue, any other
    // row -1 in place of a colour.
    return common::clsListView::booAgregarFila(p_colFila, p_strKey, p_lngIcono >= 0 ? std::to_string(p_lngIcono) : "",
                                               p_booBold, p_strTag, p_booDetectarFtoNumerico,
                                               p_booBold ? kAzulOscuro : -1);
}

void clsListView::Imprimir(const std::string& p_strTitulo, const vb::Collection& p_colAnchuras,
                           int32_t p_lngOrientacion, const std::string& p_strFont, int32_t p_lngTama) {
    common::clsListView::Imprimir(p_strTitulo, p_colAnchuras, p_lngOrientacion, p_strFont, p_lngTama, vb::Collection(),
                                  {});
}

}  // namespace backup::ui
