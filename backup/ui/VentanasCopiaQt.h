#pragma once
// The windows of the backup manager in the windowed program: F_ELEGIR and F_GUARDAR, each made
// for one choice, shown modally and released, and the program's hourglass.
#include "backup/VentanasCopia.h"

namespace backup::ui {

class VentanasCopiaQt : public VentanasCopia {
public:
    bool booElegirArchivo(const std::string& p_strIdioma, const std::string& p_strPathDefecto,
                          const std::vector<TipoArchivo>& p_colExtensiones, std::string& p_strArchivo) override;
    bool booGuardarArchivo(const std::string& p_strIdioma, const std::string& p_strPathDefecto,
                           const std::string& p_strArchivoDefecto, std::string& p_strArchivo) override;
    void Reloj(bool p_booEspera) override;
};

}  // namespace backup::ui
