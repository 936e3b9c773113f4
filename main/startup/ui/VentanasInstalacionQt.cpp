#include "main/startup/ui/VentanasInstalacionQt.h"

#include <iostream>

#include <QLineEdit>

#include "main/startup/VentanasInstalacion.h"
#include "main/startup/ui/F_BUSCAR_BD.h"
#include "main/startup/ui/F_RED.h"
#include "main/startup/ui/F_RUTA_BD.h"
#include "platform/StopPoint.h"
#include "platform/Unattended.h"

namespace startup::ui {

namespace {

// A run without a user: each window takes what it offers when it opens, said on standard error
// as the boxes of such a run are. The network question opens on the local installation; the
// folder and the search windows are left as a cancel would leave them.
VentanasInstalacion ventanasSinUsuario() {
    auto anotar = [](const char* ventana, const char* respuesta) {
        std::cerr << "[" << ventana << "] " << respuesta << "\n";
    };
    VentanasInstalacion v;
    v.booPreguntarRed = [anotar] {
        anotar("F_RED", "Instalación NO de Red");
        return false;
    };
    v.booPedirCarpetaRed = [anotar](std::string&) {
        anotar("F_RUTA_BD", "Cancelar");
        return false;
    };
    v.booBuscarBD = [anotar](const std::string&, std::string&) {
        anotar("F_BUSCAR_BD", "Cancelar");
        return false;
    };
    return v;
}

}  // namespace

void instalarVentanasInstalacionQt() {
    if (platform::unattended()) {
        instalarVentanasInstalacion(ventanasSinUsuario());
        return;
    }
    VentanasInstalacion v;
    v.booPreguntarRed = [] {
        F_RED ventana;
        platform::stopPoint("pregunta-red");
        ventana.exec();
        return ventana.booRed;
    };
    v.booPedirCarpetaRed = [](std::string& p_strRuta) {
        F_RUTA_BD ventana;
        ventana.Txt0->setText(QString::fromStdString(p_strRuta));
        ventana.exec();
        p_strRuta = ventana.strRuta;
        return ventana.booAceptado;
    };
    v.booBuscarBD = [](const std::string& p_strAplicacion, std::string& p_strBDE) {
        F_BUSCAR_BD ventana;
        ventana.strAplicacion = p_strAplicacion;
        ventana.strBDE = p_strBDE;
        ventana.exec();
        if (ventana.booAceptado) p_strBDE = ventana.strBDE;
        return ventana.booAceptado;
    };
    instalarVentanasInstalacion(std::move(v));
}

}  // namespace startup::ui
