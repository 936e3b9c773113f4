#pragma once
// Reads an XRP file, the field file of a return: a <FIELDS> section of <FIELD NAME=... ...>
// elements, each with its value between <VALUE> and </VALUE>. Only those markers are looked for
// (the section and field end markers in any letter case) and everything else is taken as
// written: no entity is decoded. The bytes are Windows-1252, tabs and line breaks are dropped
// while reading. The result is keyed by field name: "NOMBRE" (the NAME attribute, upper-cased),
// "VALOR" (the value, letter case kept, each double quote and apostrophe made "#") and
// "PROPIEDADES" (the attributes, keyed by name, each "NOMBRE" and "VALOR" upper-cased). The start
// tag is split at its blanks: a piece "name=value" is an attribute, double quotes around its
// sides dropped, apostrophes kept; "NAME = x" or a quoted value holding a blank is not whole.
// A field without a name is dropped silently; a second field of one name is dropped and
// reported. Problems go to the caller's error collection through the run log; the result is
// Nothing only when the file cannot be read.
#include <string>

#include "runtime/Collection.h"

namespace printx {

class clsParserXML {
public:
    vb::Collection colObtenerDatosXRP(const std::string& p_strFichero, vb::Collection& p_colErrores);

private:
    // The first occurrence of the marker (both upper-cased) ends the text.
    static bool booTerminaCon(const std::string& p_strTexto, const std::string& p_strMarca);
    void AgregarCampoXRP(const std::string& p_strCampo, vb::Collection& p_colCampos, vb::Collection& p_colErrores);
    // The attributes of a start tag's text after "<FIELD"; a name given twice is an error.
    static vb::Collection colAtributos(const std::string& p_strCabecera);
};

}  // namespace printx
