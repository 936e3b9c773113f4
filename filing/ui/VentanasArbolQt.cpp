/*
 * Puts Qt windows behind the error tree's window interface. Once instalarVentanasArbol has
 * registered the object, the tree's code asks it for a progress window, the modal tree and the
 * hourglass without naming a Qt class.
 */
#include "filing/ui/VentanasArbolQt.h"

#include "filing/ui/F_ARBOL_ERRORES.h"
#include "filing/ui/F_AVANCE.h"
#include "platform/ui/Hourglass.h"

namespace filing::ui {

std::unique_ptr<filing::clsAvance> VentanasArbolQt::crearAvance() { return std::make_unique<F_AVANCE>(); }

void VentanasArbolQt::mostrarArbol(const std::shared_ptr<common::clsGesMSG>& p_objGesMensajes,
                                   const vb::Collection& p_colErrores, const std::string& p_strModelo,
                                   int32_t p_lngErroresNoMostrados, int32_t p_lngNumeroMaximoErrores) {
    // The window is a local, so it is destroyed on return. It gets all its data before Cargar, and
    // is shown only after that.
    F_ARBOL_ERRORES ventana;
    ventana.objGestorMensajes = p_objGesMensajes;
    ventana.colErrores = p_colErrores;
    ventana.strModelo = p_strModelo;
    ventana.lngErroresNoMostrados = p_lngErroresNoMostrados;
    ventana.lngNumeroMaximoErrores = p_lngNumeroMaximoErrores;
    ventana.Cargar();
    platform::ui::mostrarModal(ventana);
}

void VentanasArbolQt::Ocupado(bool p_booOcupado) { platform::ui::Hourglass(p_booOcupado); }

void instalarVentanasArbol() { filing::ventanasArbol(std::make_shared<VentanasArbolQt>()); }

}  // namespace filing::ui
