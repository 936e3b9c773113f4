#pragma once
// The bilingual loader of the tools component's message tables and the two tables it fills:
// "GESACTS" (the update manager and its wizard, codes 1 to 70) and "PARSAPP" (the settings
// window, codes 1 to 31). A failure shows a box titled "CargarMensaje" and loading goes on.
#include <string>

#include "tools/clsGesMsgDll.h"

namespace tools::B_MAIN {

// Adds the Basque text when the table's language is "E", the Spanish one otherwise, under the
// code. The table name only says where the text comes from.
void CargarMensaje(clsGesMsgDll& p_objGesMsg, const std::string& p_strTabla, const std::string& p_strCodigo,
                   const std::string& p_strTextoCas, const std::string& p_strTextoEus);

// Every text of the table, in code order, in the table's language.
void CargarMensajesGESACTS(clsGesMsgDll& p_objGesMsg);
void CargarMensajesPARSAPP(clsGesMsgDll& p_objGesMsg);

}  // namespace tools::B_MAIN
