#include "filing/ui/VentanasQt.h"

#include "filing/ui/F_IMPRESORA.h"
#include "filing/ui/F_MOSTRAR.h"
#include "filing/ui/F_NORTELO.h"
#include "filing/ui/F_SELECCION.h"
#include "platform/ui/Hourglass.h"

#include <QApplication>
#include <QThread>

namespace filing::ui {

std::shared_ptr<ParametrosImpresion> VentanasQt::NuevaImpresora() { return std::make_shared<F_IMPRESORA>(); }

void VentanasQt::MostrarFichero(const std::string& p_strFichero) {
    F_MOSTRAR visor;
    visor.strFichero = p_strFichero;
    visor.EstiloTexto();
    visor.Mostrar();
}

bool VentanasQt::booConectarNortelo(const std::string& p_strIdioma, const std::string& p_strMensajePregunta,
                                    const std::string& p_strMensajeCheck, const std::string& p_strMensajeAviso,
                                    const std::string& p_strFicheroConfiguracion) {
    F_NORTELO ventana;
    return ventana.booConectarNortelo(p_strIdioma, p_strMensajePregunta, p_strMensajeCheck, p_strMensajeAviso,
                                      p_strFicheroConfiguracion);
}

void VentanasQt::Ocupado(bool p_booOcupado) { platform::ui::Hourglass(p_booOcupado); }

std::shared_ptr<VentanaSeleccion> VentanasQt::NuevaSeleccion(clsGesPresentacion& p_objGesPresentacion) {
    auto ventana = std::make_shared<F_SELECCION>();
    ventana->objGesPresentacion = &p_objGesPresentacion;
    return ventana;
}

void VentanasQt::Esperar(int p_intMilisegundos) {
    QThread::msleep(static_cast<unsigned long>(p_intMilisegundos));
    QApplication::processEvents();
}

void InstalarVentanas() { setVentanasPresentacion(std::make_shared<VentanasQt>()); }

}  // namespace filing::ui
