#pragma once
// The bank account of one stored return: the caller sets the return's key and the four account
// fields and calls booMEM_BAS, which writes them into that return's row of [DECLARACION 130]
// through the connection "DATOS_BANCARIOS" and touches no other column. The values are written
// as they are: no check of the account is made here. Emptying the four fields empties the
// account of that one return.
//
// Both members trap their own failures (a box with the description) and answer False; an update
// that finds no return is a failure.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace returns {

class ClsObjGrabarDatosBanco {
public:
    std::string strNif;
    int32_t lngEjercicio = 0;
    std::string strPeriodo;
    int32_t lngContador = 0;
    std::string strModelo;  // "130"; not written
    std::string strCuenta;
    std::string strDC;
    std::string strEntidad;
    std::string strSucursal;
    std::string strIdioma;  // not written

    // Writes the four account fields into the return's row: True when exactly one UPDATE was
    // made and it changed the row.
    bool booMEM_BAS();
    // Reads the account of the return keyed by the object set's "DEC130" and "DECLARANTE"
    // instances into them; True when the row was found.
    bool booBAS_MEM(vb::Collection& p_colDatos);
};

}  // namespace returns
