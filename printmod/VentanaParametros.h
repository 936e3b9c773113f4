#pragma once
// The parameters entry window as the parameters manager sees it. The window itself is a Qt
// widget of printmod/ui; a program that can show windows installs its maker with
// setFabricaVentanaParametros (printmod/ui/frmCargarParametros.h does it), tests install a
// double. Without a maker no window can be made, and a run without a parameters file fails.
#include <functional>
#include <memory>
#include <string>

#include "runtime/Collection.h"

namespace printmod {

class VentanaParametros {
public:
    virtual ~VentanaParametros() = default;
    // Fill empty stored values with the definitions' defaults.
    virtual void booValdef(bool p_booValor) = 0;
    // The parameter definitions, in the order of the rows.
    virtual void colPlantillaForm(const vb::Collection& p_colDefiniciones) = 0;
    // Builds one row per definition; false when a row cannot be built.
    virtual bool booCrearControles() = 0;
    // Shows the window and returns when the user has accepted or cancelled.
    virtual void MostrarModal() = 0;
    virtual bool booAceptar() const = 0;
    // The window's own parameters file.
    virtual std::string strFicheroINI() const = 0;
};

using FabricaVentanaParametros = std::function<std::unique_ptr<VentanaParametros>()>;

// Installs the maker of entry windows and returns the previous one.
FabricaVentanaParametros setFabricaVentanaParametros(FabricaVentanaParametros p_fabrica);
// A new window, or none when no maker is installed.
std::unique_ptr<VentanaParametros> crearVentanaParametros();

}  // namespace printmod
