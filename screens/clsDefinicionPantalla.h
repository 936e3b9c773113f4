#pragma once
// The captions of one screen, gathered from DEFINICIONES_PAN: each row of Controles holds, by
// position, PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS and TIPOCONTROL. booInicializarPantalla
// writes them into a form in the language ("E" Basque, anything else Spanish); a control the
// form lacks is reported by the lookup and the next row follows.
#include <memory>
#include <string>

#include "platform/Form.h"
#include "runtime/Collection.h"

namespace screens {

class clsDefinicionPantalla : public vb::Object {
public:
    vb::Collection Controles = vb::Collection::New();
    std::string strPantalla;

    const std::string& strKey() const { return strPantalla; }

    // Centres the form on the screen first when asked. No caller reads the answer: True.
    bool booInicializarPantalla(const std::shared_ptr<platform::Form>& p_Form, const std::string& p_strIdioma,
                                bool p_booCentrar);
};

}  // namespace screens
