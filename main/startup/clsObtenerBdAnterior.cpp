/*
 * Looks for a database path first through the program codes in colCodigos, then through a question
 * and a search window. Each stage runs in its own trap, so a failure leaves the result empty and
 * the next stage still gets its turn.
 */
#include "main/startup/clsObtenerBdAnterior.h"

#include "common/UTL_BAS.h"
#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "main/startup/VentanasInstalacion.h"
#include "platform/ErrorTrap.h"
#include "runtime/Variant.h"

namespace startup {

std::string clsObtenerBdAnterior::strRutaBDAnterior(const std::string& p_strCodigo) {
    return platform::trapShowOr("Ruta Aplicacion", std::string(), [&] {
        const std::string carpeta = UTL_FINI::strCarpetaProgramaAyuda(p_strCodigo, StrFicheroINI);
        return carpeta.empty() ? std::string() : UTL_FIC::strComponerRuta(carpeta, strBaseDatosEscritura);
    });
}

bool clsObtenerBdAnterior::booObtenerBdEjAnterior(std::string& p_strBD) {
    const char* const titulo = "Fichero Mdb Anterior";
    std::string resultado;
    p_strBD.clear();
    platform::trapShow(titulo, [&] {
        while (colCodigos.Count() > 0) {
            const std::string codigo = vb::CStr(colCodigos.Item(1));
            // Removed before the lookup, so that the continue below moves on to the next code
            // instead of repeating this one.
            colCodigos.Remove(1);
            const std::string ruta = strRutaBDAnterior(codigo);
            if (ruta.empty()) continue;
            if (UTL_FIC::booExisteFichero(ruta)) resultado = ruta;
            // The first code that yields a path ends the search even if no file is there; later
            // codes stay in the collection.
            break;
        }
    });
    bool booBuscar = false;
    if (resultado.empty() && !booOmitirPregunta)
        platform::trapShow(titulo, [&] { booBuscar = UTL_BAS::booPreguntarRecuperarAnterior(); });
    if (booBuscar) {
        platform::trapShow(titulo, [&] {
            std::string bde = UTL_FIC::strComponerRuta(strRutaInstalacionDefecto, strBaseDatosEscritura);
            const auto& ventanas = ventanasInstalacion();
            // The window starts from the default path in bde, which counts only when the window is
            // set and answers True.
            if (ventanas.booBuscarBD && ventanas.booBuscarBD(strTituloAplicacion, bde)) resultado = bde;
        });
    }
    p_strBD = resultado;
    return !p_strBD.empty();
}

}  // namespace startup
