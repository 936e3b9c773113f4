#pragma once
// The backup library's list-view wrapper: the list control's wrapper with this library's
// differences set as its options: multiple selection always on, the row icon as an image number
// (negative: none), bold rows in dark blue, only the column widths kept in the INI file, and the
// print's own title labels with no extra title lines.
#include <cstdint>
#include <string>

#include "common/ui/clsListView.h"

namespace backup::ui {

class clsListView : public common::clsListView {
public:
    clsListView();

    void Conectar(QTreeWidget* p_Control, bool p_booInicializar, bool p_booPermitirOrdenar);
    bool booAgregarFila(const vb::Collection& p_colFila, const std::string& p_strKey = {}, int32_t p_lngIcono = -1,
                        bool p_booBold = false, const std::string& p_strTag = {},
                        bool p_booDetectarFtoNumerico = false);
    // The list as text on the line printer; p_colAnchuras: each column's width in characters.
    void Imprimir(const std::string& p_strTitulo, const vb::Collection& p_colAnchuras, int32_t p_lngOrientacion,
                  const std::string& p_strFont, int32_t p_lngTama);
};

}  // namespace backup::ui
