#pragma once
// The error tree's windows on Qt: F_AVANCE for the progress of its pruning, F_ARBOL_ERRORES
// shown modally for the tree, and the program's hourglass.
#include <memory>
#include <string>

#include "filing/VentanasArbol.h"

namespace filing::ui {

class VentanasArbolQt : public filing::VentanasArbol {
public:
    std::unique_ptr<filing::clsAvance> crearAvance() override;
    void mostrarArbol(const std::shared_ptr<common::clsGesMSG>& p_objGesMensajes, const vb::Collection& p_colErrores,
                      const std::string& p_strModelo, int32_t p_lngErroresNoMostrados,
                      int32_t p_lngNumeroMaximoErrores) override;
    void Ocupado(bool p_booOcupado) override;
};

// Installs the Qt windows for every error tree of the program.
void instalarVentanasArbol();

}  // namespace filing::ui
