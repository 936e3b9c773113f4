/*
 * Holds one process-wide maker of entry windows, empty until set, and calls it for each new
 * window, giving a null pointer without it.
 */
#include "printmod/VentanaParametros.h"

#include <utility>

namespace printmod {

namespace {
FabricaVentanaParametros& fabrica() {
    static FabricaVentanaParametros f;
    return f;
}
}  // namespace

FabricaVentanaParametros setFabricaVentanaParametros(FabricaVentanaParametros p_fabrica) {
    return std::exchange(fabrica(), std::move(p_fabrica));
}

std::unique_ptr<VentanaParametros> crearVentanaParametros() { return fabrica() ? fabrica()() : nullptr; }

}  // namespace printmod
