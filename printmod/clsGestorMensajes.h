#pragma once
// The print module's bilingual messages: every row of its message table (kind "GRV", "AVI" or
// "MEN", code, Spanish and Basque text) loaded at once, and the text of a code and kind in a
// language. A lookup that finds nothing shows a box and gives the empty text.
#include <string>

#include "platform/Database.h"
#include "printmod/clsTablaMensajes.h"

namespace printmod {

class clsGestorMensajes {
public:
    // Replaces the messages by the rows of the table (ordered by CODIGO). False when the query
    // failed (the table is then empty) or a row's kind and code were taken (box "Agregar
    // Mensaje"; the first row stays). Box "Cargar Tabla" on any other failure.
    bool booCargarMensajes(const platform::DatabaseRef& p_Dtb, const std::string& p_strTabla);
    // Code, kind and language are compared trimmed and in capitals; "E" is Basque, anything
    // else Spanish. Box "Obtener Mensaje" on a failure.
    std::string strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                           const std::string& p_strIdioma);

private:
    clsTablaMensajes m_tabla;
};

}  // namespace printmod
