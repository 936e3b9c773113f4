#pragma once
// The windows the error tree opens: the progress window of its pruning and the tree window
// itself. The filing windows library installs its own (filing::ui::instalarVentanasArbol); until
// then nothing is shown and the pruning runs without progress.
#include <cstdint>
#include <memory>
#include <string>

#include "common/clsGesMSG.h"
#include "filing/clsAvance.h"
#include "runtime/Collection.h"

namespace filing {

class VentanasArbol {
public:
    virtual ~VentanasArbol() = default;
    // A new progress window, or none.
    virtual std::unique_ptr<clsAvance> crearAvance() = 0;
    // Shows the tree window modally over the tree's groups (the collection itself, not a copy)
    // and returns when the user closes it. lngErroresNoMostrados: errors the tree refused beyond
    // its maximum, announced in the window.
    virtual void mostrarArbol(const std::shared_ptr<common::clsGesMSG>& p_objGesMensajes,
                              const vb::Collection& p_colErrores, const std::string& p_strModelo,
                              int32_t p_lngErroresNoMostrados, int32_t p_lngNumeroMaximoErrores) = 0;
    // The busy mouse pointer while the tree is pruned.
    virtual void Ocupado(bool p_booOcupado) = 0;
};

std::shared_ptr<VentanasArbol> ventanasArbol();
// Installs the windows and returns the previous ones.
std::shared_ptr<VentanasArbol> ventanasArbol(std::shared_ptr<VentanasArbol> p_objVentanas);

}  // namespace filing
