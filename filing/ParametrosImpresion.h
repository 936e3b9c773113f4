#pragma once
// The options of one filing run as the print and output options window holds them: its flags,
// its three messages and the twelve option values under fixed keys ("LOC", "FEC", "IMP", "INT",
// "ADM", "FIN", "APL", "DEU", "SUS", "COM", "PREV", "HJS"), read and written by key; and the
// four options remembered in section "OPCIONES IMPRESION" of the shared "OLM.INI".
//
// The window (F_IMPRESORA) is this object with its controls; the filing run sets the flags and
// "FIN" before the manager shows it and reads the values after. A key outside the twelve is
// refused with a box ("Let Parametro", "Get Parametros").
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Variant.h"

namespace filing {

class ParametrosImpresion : public vb::Object {
public:
    ParametrosImpresion();
    ~ParametrosImpresion() override = default;

    // True once Aceptar passed the checks during the current showing.
    bool booAceptarPulsado = false;
    // "C" Spanish; any other value (exact comparison) Basque.
    std::string strIdioma = "C";
    // Print mode; false: internet-file mode.
    bool booImpresion = true;
    bool booHabilImpHojasInternas = false;
    bool booHabilDeudaAplaza = false;
    bool booHabilCompleSustit = false;
    bool booAdministracion = true;
    bool booHabilPrevisualizacion = true;
    // How another program's options window differs from the filing manager's. With
    // fnTextoMensaje, every caption and message comes from the program's catalogue by code
    // (13 accept, 14 cancel, 15 locality, 16/17 copies, 18 administration copies, 19 date,
    // 20 printer, 21 bad date, 23 no copies, 24 caption, 26 empty locality or date) and the printer
    // list gets its label. With booReglaIdiomaE, "E" is Basque and any other code Spanish, the date
    // is proposed and checked year first in Basque, and the date box takes only digits with its
    // "/" added as it is typed (Backspace and Delete empty it).
    std::function<std::string(int32_t)> fnTextoMensaje;
    bool booReglaIdiomaE = false;
    // The window's three messages by position, filled at its first load.
    vb::Collection colMensajes = vb::Collection::New();

    // The value under the key (case ignored); a key outside the twelve gives the empty text.
    std::string strValorParametro(const std::string& p_strParametro) const;
    void strValorParametro(const std::string& p_strParametro, const std::string& p_strValor);

    // Shows the options modally and returns when they are closed. Without a window (no window
    // layer installed) nothing is shown and booAceptarPulsado stays as it is.
    virtual void Mostrar() {}

    // Stores "LOC", "INT", "ADM" and "IMP" from "Localidad", "Interesado", "Administracion" and
    // "Impresora" (defaults empty, "1", "1", empty); writes the four back.
    void LeerOpcionesImpresion();
    void GuardarOpcionesImpresion();
    // "OLM.INI" of the Windows folder.
    static std::string strFicheroOpciones();
    // A typed copies text as its number: the longest leading number (blanks skipped), in its
    // shortest decimal form; "0" when there is none.
    static std::string strNumero(const std::string& p_strTexto);

protected:
    vb::Collection colParametros = vb::Collection::New();
};

}  // namespace filing
