#pragma once
// The windows of the filing manager as the manager reaches them: the window layer (filing/ui)
// installs itself here, so the manager stays free of the window toolkit. Until one is
// installed, the options are a plain object that is never shown, no file is shown and the
// online-service hand-off is never offered.
#include <cstdint>
#include <memory>
#include <string>

#include "filing/GestorPresentacion.h"
#include "filing/ParametrosImpresion.h"
#include "filing/Presentacion.h"

namespace filing {

// The progress window of a filing run: one step of lngIncremento per return, lngTotal steps in
// all. Without a window it only keeps its values.
class Progreso {
public:
    virtual ~Progreso() = default;
    int32_t lngIncremento = 0;
    int32_t lngTotal = 0;
    virtual void strTitulo(const std::string& /*p_str*/) {}
    virtual void strCancelar(const std::string& /*p_str*/) {}
    // Shows the window without waiting.
    virtual void Show() {}
    virtual void Avanzar(const std::string& /*p_strMensaje*/) {}
    // Unloads the window.
    virtual void Descargar() {}
    // Hides and shows the window again while another window asks the user.
    virtual void Visible(bool /*p_booVisible*/) {}
};

// The payment-method windows of one return as the filing driver fills and reads them: the
// change window (payment letter or direct debit from an account) and the notice shown before a
// return is filed online. The caller sets the account, the return's key and the manager, shows
// the window modally, then reads booAceptar (and, for the notice, booModificado and the account
// it shows). Without a window nothing is shown and booAceptar stays False.
class VentanaFormaPago {
public:
    virtual ~VentanaFormaPago() = default;
    bool booDomiciliacion = false;
    std::string strEntidad;
    std::string strSucursal;
    std::string strDC;
    std::string strCuenta;
    std::string strNif;
    int32_t lngEjercicio = 0;
    std::string strPeriodo;
    int32_t lngContador = 0;
    // The manager's language and bank-data object, through which an accepted account is stored.
    std::shared_ptr<GestorPresentacion> objGesPresentacion;
    bool booAceptar = false;
    bool booModificado = false;
    virtual void Mostrar() {}
    // Stores the account and the return's key as the return's bank data through the manager's
    // bank-data object: what its booMEM_BAS answers. No manager or bank-data object raises.
    bool booGrabarCuenta(const std::string& p_strModelo, const std::string& p_strIdioma);
};

class VentanasPresentacion {
public:
    virtual ~VentanasPresentacion() = default;
    // A new print and output options window (not shown).
    virtual std::shared_ptr<ParametrosImpresion> NuevaImpresora() = 0;
    // Shows the text file in a new viewer under the caption, modally, in text style.
    virtual void MostrarFichero(const std::string& p_strFichero, const std::string& p_strTitulo) = 0;
    // Offers the online-service hand-off; True when the user chose to open the login page.
    virtual bool booConectarNortelo(const std::string& p_strIdioma, const std::string& p_strMensajePregunta,
                                    const std::string& p_strMensajeCheck, const std::string& p_strMensajeAviso,
                                    const std::string& p_strFicheroConfiguracion) = 0;
    // The busy mouse pointer while the manager loads its configuration.
    virtual void Ocupado(bool /*p_booOcupado*/) {}
    // A new selection window of the manager (not shown); null when there is none.
    virtual std::shared_ptr<VentanaSeleccion> NuevaSeleccion(clsGesPresentacion& /*p_objGesPresentacion*/) {
        return nullptr;
    }
    // Sleeps that long, then lets the program's pending window events run.
    virtual void Esperar(int /*p_intMilisegundos*/) {}
    // The progress window of a filing run, the change of payment method and the payment-method
    // notice (not shown); plain objects that show nothing by default.
    virtual std::shared_ptr<Progreso> NuevoProgreso() { return std::make_shared<Progreso>(); }
    virtual std::shared_ptr<VentanaFormaPago> NuevoCambiarFP() { return std::make_shared<VentanaFormaPago>(); }
    virtual std::shared_ptr<VentanaFormaPago> NuevoAvisoCartaPago() { return std::make_shared<VentanaFormaPago>(); }
};

// The installed window layer; null when none is.
std::shared_ptr<VentanasPresentacion> ventanasPresentacion();
// Installs a window layer and returns the previous one.
std::shared_ptr<VentanasPresentacion> setVentanasPresentacion(std::shared_ptr<VentanasPresentacion> p_ventanas);

}  // namespace filing
