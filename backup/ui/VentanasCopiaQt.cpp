/*
 * Answers the backup manager's requests for a file by running a window for each one. A request
 * copies its values into a fresh local window, waits in Mostrar until it closes, and reads the
 * chosen path only when booAceptar is set. A refusal returns false and leaves p_strArchivo as the
 * caller had it.
 */
#include "backup/ui/VentanasCopiaQt.h"

#include "backup/ui/F_ELEGIR.h"
#include "backup/ui/F_GUARDAR.h"
#include "platform/ui/Hourglass.h"

namespace backup::ui {

bool VentanasCopiaQt::booElegirArchivo(const std::string& p_strIdioma, const std::string& p_strPathDefecto,
                                       const std::vector<TipoArchivo>& p_colExtensiones, std::string& p_strArchivo) {
    F_ELEGIR ventana;
    ventana.strIdioma = p_strIdioma;
    ventana.strPathDefecto = p_strPathDefecto;
    // The types go in before Mostrar, since the window loads at its first show.
    for (const TipoArchivo& t : p_colExtensiones) ventana.AddExtension(t.strExtension, t.strDes_Cas, t.strDes_Eus);
    ventana.Mostrar();
    if (!ventana.booAceptar) return false;
    p_strArchivo = ventana.strArchivoEscogido();
    return true;
}

bool VentanasCopiaQt::booGuardarArchivo(const std::string& p_strIdioma, const std::string& p_strPathDefecto,
                                        const std::string& p_strArchivoDefecto, std::string& p_strArchivo) {
    F_GUARDAR ventana;
    ventana.strIdioma = p_strIdioma;
    ventana.strPathDefecto = p_strPathDefecto;
    ventana.strArchivoDefecto = p_strArchivoDefecto;
    ventana.Mostrar();
    if (!ventana.booAceptar) return false;
    p_strArchivo = ventana.strArchivoEscogido();
    return true;
}

void VentanasCopiaQt::Reloj(bool p_booEspera) { platform::ui::Hourglass(p_booEspera); }

}  // namespace backup::ui
