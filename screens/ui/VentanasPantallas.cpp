/*
 * Fills a Ventanas table with functions that build the Qt windows, and hands it to
 * instalarVentanas, so that callers need only plain request data.
 */
#include "screens/ui/VentanasPantallas.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/ui/Twips.h"
#include "screens/Ventanas.h"
#include "screens/ui/F_INICIO.h"
#include "screens/ui/F_LISTA.h"

namespace screens {

void instalarVentanasQt() {
    Ventanas v;
    v.crearPantallaInicio = [] { return std::make_shared<F_INICIO>(); };
    // The request carries data both ways: its inputs are copied before exec() blocks, and the
    // answer is copied back once the window has closed.
    v.mostrarLista = [](PeticionLista& p) {
        F_LISTA ventana;
        ventana.strIdioma = p.strIdioma;
        ventana.strTitulo = p.strTitulo;
        ventana.lngAlto = p.lngAlto;
        ventana.lngAncho = p.lngAncho;
        ventana.strDescripcionOption1 = p.strDescripcionOption1;
        ventana.strDescripcionOption2 = p.strDescripcionOption2;
        ventana.booOrdenable = p.booOrdenable;
        ventana.Lista = p.Lista;
        ventana.exec();
        p.booAceptar = ventana.booAceptar;
        p.strCodigo = ventana.strCodigo;
        p.strDescripcion = ventana.strDescripcion;
    };
    v.tamañoPantalla = [](int32_t& ancho, int32_t& alto) {
        // Without a primary screen both sizes keep the values the caller gave them.
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            ancho = platform::ui::pixelsToTwips(s->geometry().width());
            alto = platform::ui::pixelsToTwips(s->geometry().height());
        }
    };
    instalarVentanas(std::move(v));
}

}  // namespace screens
