#pragma once
// The bilingual message table of the windows: every row of one message table loaded at once,
// the text of a code in the current language ("C" Spanish, "E" Basque), and a window's title,
// captions and tool tips filled from the message codes its controls carry.
//
// One class serves every component. The filing and print components filled a window in two
// ways, kept apart by the two CargarMensajes members (see there).
#include <string>

#include "platform/Database.h"
#include "platform/Form.h"
#include "runtime/Collection.h"

namespace common {

class clsGesMSG {
public:
    std::string strIdioma = "C";
    // Each message under its code: a collection with the Spanish text under "C", the Basque under "E".
    vb::Collection colMensajes = vb::Collection::New();
    std::string strCampoCodigo = "CODIGO";
    std::string strCampoCas = "DES_CAS";
    std::string strCampoEus = "DES_EUS";
    std::string strTabla = "MENSAJES";

    // Loads every row of strTabla; true when every row was stored.
    bool booCargar(const platform::DatabaseRef& p_Dtb);
    // The text of the code in strIdioma; the empty text, after a box, when there is none.
    std::string strMensaje(const std::string& p_strCodigo) const;

    // The filing windows' way: the window's caption from the code (when one is given), and each
    // control's caption from its tag taken unchanged as a code; a missing message leaves the
    // caption empty; tool tips are left alone.
    void CargarMensajes(platform::Form& p_Form, const std::string& p_strCodigoCaption) const;
    // The print windows' way: tags upper-cased and trimmed, with the flag only those reading
    // "MSG:" and a code count; a control whose message is missing or empty shows its code; a
    // tool tip reading "TTT:" and a code is replaced by its message (or the code).
    void CargarMensajes(platform::Form& p_Form, const std::string& p_strCodigoCaption,
                        bool p_booCargarMensajesConPrefijoMSG) const;
};

}  // namespace common
