#pragma once
// One named display and input format of a screen field, filled from a row of the format table
// INTERFACES_PAN_FORMATOS. Which columns a row gives depends on its generic format ("FECHA",
// "HORA", "IMPORTE", "NUMERO", "CODIGO", "TEXTO"); the others keep their values from creation.
// booCargar answers False when a column is missing or unreadable (shown under "Cargar") and
// goes on with the next setting; an unknown generic format and conflicting text options are
// warnings that leave the answer alone.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace screens {

class clsFormato : public vb::Object {
public:
    std::string strFormato;
    std::string strFormatoGenerico;
    bool booSigno = true;
    bool booSeparadoresMiles = false;
    // Never read from the table: the screen interface sets it from the property's length.
    int32_t lngNumeroMaximoDigitos = 0;
    bool booCerosIZQ = false;
    bool booCerosDER = false;
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    std::string strOtrosCaracteres;
    std::string strProhibidos;
    int32_t lngLongitud = 0;
    int32_t lngDecimales = 0;
    bool booPuntoComa = false;
    bool booMostrarCero = false;
    bool booMayusculas = false;

    // p_Valores: the row's values keyed by column name.
    bool booCargar(const vb::Collection& p_Valores);
};

}  // namespace screens
