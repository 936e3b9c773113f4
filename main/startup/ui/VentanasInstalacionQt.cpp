#include "main/startup/ui/VentanasInstalacionQt.h"

#include "main/startup/VentanasInstalacion.h"
#include "main/startup/ui/F_BUSCAR_BD.h"
#include "main/startup/ui/F_RED.h"
#include "main/startup/ui/F_RUTA_BD.h"

namespace startup::ui {

void instalarVentanasInstalacionQt() {
    VentanasInstalacion v;
    v.booPreguntarRed = [] {
        F_RED ventana;
        ventana.exec();
        return ventana.booRed;
    };
    v.booPedirCarpetaRed = [](std::string& p_strRuta) {
        F_RUTA_BD ventana;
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
