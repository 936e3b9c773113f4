/*
 * Keeps the current set of installation windows in one function-local static, built on first use
 * with empty functions, which installing swaps.
 */
#include "main/startup/VentanasInstalacion.h"

#include <utility>

namespace startup {

namespace {
VentanasInstalacion& instaladas() {
    static VentanasInstalacion v;
    return v;
}
}  // namespace

const VentanasInstalacion& ventanasInstalacion() { return instaladas(); }

VentanasInstalacion instalarVentanasInstalacion(VentanasInstalacion p_ventanas) {
    return std::exchange(instaladas(), std::move(p_ventanas));
}

}  // namespace startup
