#pragma once
// The tools component's message table: numbered texts compiled into the component, one
// language per table, kept under "M" followed by the code. A window's controls take their
// captions from it by their tags ("M65" takes text 65). A missing code reads as "$" followed by
// the caller's default text, so a visible "$" marks a text the table lacks; lookups never show
// a box. Adding a code twice keeps the first text, after a box titled "CargarMensaje".
#include <cstdint>
#include <string>

#include "platform/Form.h"
#include "runtime/Collection.h"

namespace tools {

class clsGesMsgDll {
public:
    // "E" (exactly) loads the Basque texts; any other code the Spanish ones. "C" at first.
    const std::string& strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& value) { m_strIdioma = value; }

    // Adds the text under the code read from the start of p_strCodigo (blanks skipped, a whole
    // number, 0 when there is none): "07" and "7" are the same code.
    void CargarMensaje(const std::string& p_strMensaje, const std::string& p_strCodigo);
    std::string strMensaje(int32_t p_lngCodigo, const std::string& p_strMensajeDefecto) const;
    // Every control whose tag, trimmed and upper-cased, is "M" and a code takes that text as its
    // caption, with its current caption as the default. Controls without a caption, with an
    // empty one or with another tag keep theirs.
    void CargarMensajesFormulario(platform::Form& p_Form) const;

private:
    std::string m_strIdioma = "C";
    vb::Collection m_colMensajes;  // none until the first text is added
};

}  // namespace tools
