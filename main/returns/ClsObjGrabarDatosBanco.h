#pragma once
// The bank account of one stored return: the caller sets the return's key and the four account
// fields and calls booMEM_BAS, which writes them into that return's row of [DECLARACION 130]
// through the connection "DATOS_BANCARIOS" and touches no other column. The values are written
// as they are: no check of the account is made here. Emptying the four fields empties the
// account of that one return.
//
// Both members trap their own failures (a box with the description) and answer False; an update
// that finds no return is a failure.
#include "filing/DatosBanco.h"
#include "runtime/Collection.h"

namespace returns {

// The members (strNif, lngEjercicio, strPeriodo, lngContador, strModelo, strCuenta, strDC,
// strEntidad, strSucursal, strIdioma) are those of the payment windows' bank data; strModelo and
// strIdioma are not written.
class ClsObjGrabarDatosBanco : public filing::DatosBanco {
public:
    // Writes the four account fields into the return's row: True when exactly one UPDATE was
    // made and it changed the row.
    bool booMEM_BAS() override;
    // Reads the account of the return keyed by the object set's "DEC130" and "DECLARANTE"
    // instances into them; True when the row was found.
    bool booBAS_MEM(vb::Collection& p_colDatos);
};

}  // namespace returns
