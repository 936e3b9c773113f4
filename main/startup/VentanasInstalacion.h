#pragma once
// The installation's questions to the user, behind a small interface so that the installation and
// the taxpayer import run without a display: the program installs the real windows
// (main/startup/ui), tests install doubles that answer from a script.
#include <functional>
#include <string>

namespace startup {

struct VentanasInstalacion {
    // The network question (F_RED): True for a network installation.
    std::function<bool()> booPreguntarRed;
    // The network-folder window (F_RUTA_BD), opened on the folder in p_strRuta: True with the
    // accepted folder.
    std::function<bool(std::string& p_strRuta)> booPedirCarpetaRed;
    // The search window of last year's database (F_BUSCAR_BD): in p_strBDE the suggested path,
    // out the accepted one; True when the user accepted a valid file.
    std::function<bool(const std::string& p_strAplicacion, std::string& p_strBDE)> booBuscarBD;
};

const VentanasInstalacion& ventanasInstalacion();
// Installs the windows and returns the previous ones.
VentanasInstalacion instalarVentanasInstalacion(VentanasInstalacion p_ventanas);

}  // namespace startup
