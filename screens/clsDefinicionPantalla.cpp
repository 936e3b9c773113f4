/*
 * Optionally centres a form, then walks the gathered caption rows in order, finding each row's
 * control and writing the caption of the chosen language into it.
 */
#include "screens/clsDefinicionPantalla.h"

#include "common/B_Controles.h"
#include "platform/ErrorTrap.h"
#include "screens/Ventanas.h"

namespace screens {

bool clsDefinicionPantalla::booInicializarPantalla(const std::shared_ptr<platform::Form>& p_Form,
                                                   const std::string& p_strIdioma, bool p_booCentrar) {
    if (p_booCentrar)
        platform::trapShow("Inicializar Pantalla", [&] {
            // Sizes are in twips, 15 to the pixel: 1024 x 768 becomes 15360 x 11520, so a form
            // 6000 wide gets Left (15360 - 6000) / 2 = 4680.
            int32_t ancho = 1024 * 15, alto = 768 * 15;
            if (ventanas().tamañoPantalla) ventanas().tamañoPantalla(ancho, alto);
            p_Form->Left((ancho - p_Form->Width()) / 2);
            p_Form->Top((alto - p_Form->Height()) / 2);
        });
    for (long i = 1; i <= Controles.Count(); ++i)
        platform::trapShow("Inicializar Pantalla", [&] {
            // The trap sits inside the loop, so a row that raises costs its own caption and no
            // other.
            vb::Collection fila = Controles.Sub(i);
            std::string nombre = vb::CStr(fila.Item(2));
            int32_t indice = vb::CLng(vb::Variant(vb::Val(vb::CStr(fila.Item(3)))));
            std::string caption = vb::CStr(fila.Item(p_strIdioma == "E" ? 5 : 4));
            std::string tipo = vb::CStr(fila.Item(6));
            platform::ControlRef control;
            if (B_Controles::booAsignarControl(p_Form, nombre, indice, tipo, control))
                B_Controles::AsignarDescripcion(*control, tipo, caption);
        });
    return true;
}

}  // namespace screens
