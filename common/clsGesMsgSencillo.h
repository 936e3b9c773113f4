#pragma once
// A small bilingual text table: simple messages (a code with a Spanish and a Basque text) and
// screen captions (screen, control name and index, with both texts), filled from two queries or
// entry by entry, handing out a message in the current language or writing a window's captions.
#include <cstdint>
#include <string>

#include "platform/Database.h"
#include "platform/Form.h"
#include "runtime/Collection.h"

namespace common {

class clsGesMsgSencillo {
public:
    // "E" (exactly) selects the Basque texts; anything else the Spanish ones.
    std::string strIdioma = "C";

    // A SELECT whose first three columns are code, Spanish and Basque text, with a column CODIGO.
    bool booCargarMensajesSimplesBD(const platform::DatabaseRef& p_Dtb, const std::string& p_strSQL);
    // A SELECT whose first five columns are screen, control name, control index, Spanish and
    // Basque text, with a column CODIGO of distinct values.
    bool booCargarMensajesPantallaBD(const platform::DatabaseRef& p_Dtb, const std::string& p_strSQL);
    bool booAgregarMensajeSimple(const std::string& p_strCodigo, const std::string& p_strTxtCas,
                                 const std::string& p_strTxtEus);
    bool booAgregarMensajePantalla(const std::string& p_strPantalla, const std::string& p_strControl,
                                   int32_t p_lngIndex, const std::string& p_strTxtCas, const std::string& p_strTxtEus);
    // The text of a code; the empty text, after a box, when there is none.
    std::string strObtenerMensaje(const std::string& p_strCodigo) const;
    // Sets the captions of the window's controls (its own caption for an entry with no control
    // name and index 0) from the entries of the screen.
    void Pantalla_CargarMensajes(platform::Form& p_Form, const std::string& p_strPantalla) const;

private:
    bool cargar(const platform::DatabaseRef& db, const std::string& sql, const std::string& titulo, bool pantalla);
    const char* columna() const { return strIdioma == "E" ? "TXT_EUS" : "TXT_CAS"; }

    vb::Collection m_colSimples = vb::Collection::New();
    vb::Collection m_colPantalla = vb::Collection::New();
};

}  // namespace common
