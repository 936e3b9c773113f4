#pragma once
// The screens component's windows as its manager reaches them: the start-up window, the
// code-and-description pick list and the screen's size for centring a form. The windows
// library (screens/ui) installs them with screens::ui::instalarVentanas(); until then the
// manager hands out no start-up window, the pick list answers as cancelled and forms are
// centred on a 1024 x 768 screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/Collection.h"

namespace screens {

// The start-up window, driven by member name by the main program.
class PantallaInicio {
public:
    virtual ~PantallaInicio() = default;
    virtual std::string strCaption() const = 0;
    virtual void strCaption(const std::string& p_str) = 0;
    virtual std::string strAplicacion() const = 0;
    virtual void strAplicacion(const std::string& p_str) = 0;
    virtual std::string strEjercicio() const = 0;
    virtual void strEjercicio(const std::string& p_str) = 0;
    // Shows the text with " ..." behind it and repaints at once.
    virtual void strMensaje(const std::string& p_str) = 0;
    // Loads (texts taken now) and shows the window without waiting.
    virtual void Show() = 0;
    virtual void Descargar() = 0;
};

// What the pick list is given and what it answers.
struct PeticionLista {
    std::string strIdioma = "C";
    std::string strTitulo;
    int32_t lngAlto = 0;
    int32_t lngAncho = 0;
    std::string strDescripcionOption1;
    std::string strDescripcionOption2;
    bool booOrdenable = true;
    vb::Collection Lista;  // entries keyed "CODIGO", "DES_CAS", "DES_EUS"

    bool booAceptar = false;
    std::string strCodigo;
    std::string strDescripcion;
};

struct Ventanas {
    std::function<std::shared_ptr<PantallaInicio>()> crearPantallaInicio;
    // Shows the pick list modally and fills the answer.
    std::function<void(PeticionLista&)> mostrarLista;
    // Width and height of the screen in twips.
    std::function<void(int32_t&, int32_t&)> tamañoPantalla;
};

const Ventanas& ventanas();
void instalarVentanas(Ventanas p_ventanas);

}  // namespace screens
