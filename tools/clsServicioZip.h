#pragma once
// The zip service a host gives the document manager (printx::IServicioZip) over
// clsCompresorZip: "DESCOMPRIMIR" writes the archive's one file to the target, "COMPRIMIR" packs
// one file into a new archive (replacing the old one only when whole), "DESCOMPRIMIR_CARPETA"
// unpacks every entry into the folder, made when missing. An entry that would reach outside the
// folder refuses the whole archive. Failures are lines in the caller's report; nothing is shown.
#include "printx/ServicioZip.h"

namespace tools {

class clsServicioZip : public printx::IServicioZip {
public:
    bool booEjecutarServicio(const std::string& p_strServicio, const std::string& p_strAccion,
                             vb::Collection& p_colParametros, vb::Collection& p_colErrores) override;
};

}  // namespace tools
