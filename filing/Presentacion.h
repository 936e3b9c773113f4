#pragma once
// The filing driver as the selection window calls it: validate a selection, run a filing of it,
// change the payment method of one return. The main program's driver implements it; the
// manager holds it in objPresentacion without owning it.
#include <string>

#include "runtime/Collection.h"

namespace filing {

class clsGesPresentacion;

class Presentacion {
public:
    virtual ~Presentacion() = default;
    // Checks the selected rows for a run of the kind ("P" print, "I" internet file); on False the
    // reasons are texts in p_colMensajes.
    virtual bool booValidarSeleccion(vb::Collection& p_colSeleccion, const std::string& p_strTipo,
                                     vb::Collection& p_colMensajes) = 0;
    // Runs the filing of the selected rows; sets p_booRefrescar when the list must be reloaded.
    virtual bool booRealizarPresentacion(vb::Collection& p_colSeleccion, const std::string& p_strTipo,
                                         bool& p_booRefrescar, clsGesPresentacion& p_objGesPresentacion) = 0;
    // Changes the payment method of the row's return; True when it changed.
    virtual bool booModificarFormaPago(clsGesPresentacion& p_objGesPresentacion, vb::Collection& p_colFila) = 0;
};

// The selection window as the manager shows it: modeless, active until the user closes it.
class VentanaSeleccion {
public:
    virtual ~VentanaSeleccion() = default;
    // Loads and shows the window without waiting.
    virtual void Mostrar() = 0;
    // True from its creation until it unloads.
    virtual bool booActivo() const = 0;
    // Shows the loaded window again, without waiting.
    virtual void Activar() = 0;
};

}  // namespace filing
