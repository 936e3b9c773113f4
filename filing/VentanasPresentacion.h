#pragma once
// The windows of the filing manager as the manager reaches them: the window layer (filing/ui)
// installs itself here, so the manager stays free of the window toolkit. Until one is
// installed, the options are a plain object that is never shown, no file is shown and the
// online-service hand-off is never offered.
#include <memory>
#include <string>

#include "filing/ParametrosImpresion.h"
#include "filing/Presentacion.h"

namespace filing {

class VentanasPresentacion {
public:
    virtual ~VentanasPresentacion() = default;
    // A new print and output options window (not shown).
    virtual std::shared_ptr<ParametrosImpresion> NuevaImpresora() = 0;
    // Shows the text file in a new viewer, modally, in text style.
    virtual void MostrarFichero(const std::string& p_strFichero) = 0;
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
};

// The installed window layer; null when none is.
std::shared_ptr<VentanasPresentacion> ventanasPresentacion();
// Installs a window layer and returns the previous one.
std::shared_ptr<VentanasPresentacion> setVentanasPresentacion(std::shared_ptr<VentanasPresentacion> p_ventanas);

}  // namespace filing
