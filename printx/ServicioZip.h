#pragma once
// The host's zip service, which the document manager calls to pack and unpack its containers
// and libraries (objInterfaz.booEjecutarServicio). Service "ZIP"; actions and parameters (texts
// under these keys, in this order):
//   "DESCOMPRIMIR"          "FIC_ZIP" archive, "FICHERO" target file: the target holds the
//                           archive's one file
//   "COMPRIMIR"             "FICHERO" file to pack, "FIC_ZIP" archive: the archive, created
//                           or replaced, holds that one file
//   "DESCOMPRIMIR_CARPETA"  "FIC_ZIP" archive, "CARPETA" folder (made when missing): every
//                           file of the archive is in the folder, same names overwritten
// True when the action was done; the service may add lines to the caller's report.
#include <string>

#include "runtime/Collection.h"

namespace printx {

class IServicioZip {
public:
    virtual ~IServicioZip() = default;
    virtual bool booEjecutarServicio(const std::string& p_strServicio, const std::string& p_strAccion,
                                     vb::Collection& p_colParametros, vb::Collection& p_colErrores) = 0;
};

}  // namespace printx
