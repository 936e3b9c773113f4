/*
 * Keeps the installed window layer in one function-local static and stores an accepted payment
 * account through the manager. Readers receive a copy of the pointer, so a replaced layer lives
 * until its last user lets go.
 */
#include "filing/VentanasPresentacion.h"

#include <utility>

#include "runtime/Error.h"

namespace filing {

namespace {

std::shared_ptr<VentanasPresentacion>& instalada() {
    static std::shared_ptr<VentanasPresentacion> ventanas;
    return ventanas;
}

}  // namespace

bool VentanaFormaPago::booGrabarCuenta(const std::string& p_strModelo, const std::string& p_strIdioma) {
    // Both links, manager and bank-data object, are checked before any field is written.
    DatosBanco& banco = vb::existing(vb::existing(objGesPresentacion).objGrabDatosBanco());
    banco.strNif = strNif;
    banco.lngEjercicio = lngEjercicio;
    banco.strPeriodo = strPeriodo;
    banco.lngContador = lngContador;
    banco.strModelo = p_strModelo;
    banco.strEntidad = strEntidad;
    banco.strSucursal = strSucursal;
    banco.strDC = strDC;
    banco.strCuenta = strCuenta;
    banco.strIdioma = p_strIdioma;
    return banco.booMEM_BAS();
}

std::shared_ptr<VentanasPresentacion> ventanasPresentacion() { return instalada(); }

std::shared_ptr<VentanasPresentacion> setVentanasPresentacion(std::shared_ptr<VentanasPresentacion> p_ventanas) {
    // The swap leaves the previous layer in the parameter, which is then handed back.
    std::swap(p_ventanas, instalada());
    return p_ventanas;
}

}  // namespace filing
