/*
 * Holds one replaceable maker of printers and one of preview windows, each in a function-local
 * static created at its first use; installing a maker swaps it in and hands back the previous one,
 * so a caller can restore it afterwards.
 */
#include "printx/SalidaImpresion.h"

#include <utility>

namespace printx {

namespace {
FabricaSalidaImpresora& fabricaImpresora() {
    static FabricaSalidaImpresora f;
    return f;
}
FabricaVistaPrevia& fabricaVistaPrevia() {
    static FabricaVistaPrevia f;
    return f;
}
}  // namespace

FabricaSalidaImpresora EstablecerFabricaImpresora(FabricaSalidaImpresora p_Fabrica) {
    return std::exchange(fabricaImpresora(), std::move(p_Fabrica));
}

std::shared_ptr<SalidaImpresora> objNuevaImpresora() { return fabricaImpresora() ? fabricaImpresora()() : nullptr; }

FabricaVistaPrevia EstablecerFabricaVistaPrevia(FabricaVistaPrevia p_Fabrica) {
    return std::exchange(fabricaVistaPrevia(), std::move(p_Fabrica));
}

std::shared_ptr<VistaPreviaDOC> objNuevaVistaPrevia() {
    return fabricaVistaPrevia() ? fabricaVistaPrevia()() : nullptr;
}

}  // namespace printx
