/*
 * Carries out one zip action per call, chosen by name, with its file names taken from the
 * parameter collection. A fresh clsCompresorZip does the packing or unpacking, and each failure,
 * whether a refused action or an unexpected error, becomes a line in the caller's collection and a
 * False result.
 */
#include "tools/clsServicioZip.h"

#include <stdlib.h>

#include "common/UTL_FIC.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/Texts.h"
#include "platform/WorkFolder.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"
#include "tools/clsCompresorZip.h"

namespace tools {

namespace {

// Makes the collection when the caller passed none, so a caller may find it still unset after a
// success.
void Informar(vb::Collection& p_colErrores, const std::string& p_strTexto) {
    if (p_colErrores.isNothing()) p_colErrores = vb::Collection::New();
    p_colErrores.Add(vb::Variant("[ERR]:[ZIP]:" + p_strTexto));
}

// A missing key gives an empty text instead of an error.
std::string parametro(const vb::Collection& p, const char* clave) {
    return p.Exists(clave) ? vb::CStr(p.Item(clave)) : std::string();
}

}  // namespace

bool clsServicioZip::booEjecutarServicio(const std::string& p_strServicio, const std::string& p_strAccion,
                                         vb::Collection& p_colParametros, vb::Collection& p_colErrores) {
    bool ok = false;
    std::string descripcion;
    if (!platform::trapQuiet(
            [&] {
                if (vb::trimKey(p_strServicio) != "ZIP") return Informar(p_colErrores, "Servicio desconocido.");
                const std::string accion = vb::trimKey(p_strAccion);
                const std::string zip = parametro(p_colParametros, "FIC_ZIP");
                clsCompresorZip compresor;
                if (accion == "COMPRIMIR") {
                    compresor.AddFile(parametro(p_colParametros, "FICHERO"));
                    ok = compresor.booComprimir(zip);
                } else if (accion == "DESCOMPRIMIR_CARPETA") {
                    const std::string carpeta = parametro(p_colParametros, "CARPETA");
                    // The folder comes first; if it cannot be made, the archive is not unpacked.
                    ok = UTL_FIC::booCrearRuta(carpeta) && compresor.booDescomprimir(zip, carpeta);
                } else if (accion == "DESCOMPRIMIR") {
                    // The one entry, unpacked aside and then written over the target whole.
                    std::string aparte = UTL_FIC::strDirectorioTemporal() + "OLZXXXXXX";
                    // mkdtemp replaces the six X in place, so aparte holds the real folder name
                    // afterwards.
                    if (!::mkdtemp(aparte.data()))
                        return Informar(p_colErrores, platform::text(platform::Txt::NoSeCreaCarpeta));
                    // The target is written only when the archive held exactly one entry. The
                    // inner trap turns a failed copy into False, so the temporary folder is still
                    // removed.
                    ok = compresor.booDescomprimir(zip, aparte) && compresor.colFiles().Count() == 1 &&
                         platform::trapQuiet([&] {
                             platform::copyFile(compresor.strArchivo(1), parametro(p_colParametros, "FICHERO"));
                         });
                    platform::removeTempTree(aparte);
                } else {
                    return Informar(p_colErrores, platform::text(platform::Txt::AccionDesconocida, p_strAccion));
                }
                if (!ok) Informar(p_colErrores, platform::text(platform::Txt::AccionNoRealizada, accion, zip));
            },
            descripcion)) {
        Informar(p_colErrores, descripcion);
        // Needed because ok may already be True when a later step, such as removing the folder,
        // fails.
        ok = false;
    }
    return ok;
}

}  // namespace tools
