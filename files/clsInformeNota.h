#pragma once
// One note of a correction report: a failed check of one field of a record and, when the note
// corrected the record, the value put in its place.
#include <cstdint>
#include <memory>
#include <string>

#include "files/clsElementoFormato.h"

namespace files {

class clsInformeNota : public vb::Object {
public:
    static std::shared_ptr<clsInformeNota> de(const vb::Variant& p_item) { return objetoDe<clsInformeNota>(p_item); }

    std::string strFormato;
    std::string strCampo;
    std::string strDescripcionCampo;
    int32_t lngContador = 0;
    int32_t lngFila = 0;
    std::string strValor;
    // 1 mandatory value missing, 2 wrong content, 3 wrong marker.
    int32_t lngError = 0;
    std::string strDesCas;
    std::string strDesEus;
    bool booCorregido = false;
    std::string strValorCorregido;
};

}  // namespace files
