#include "filing/VentanasPresentacion.h"

#include <utility>

namespace filing {

namespace {

std::shared_ptr<VentanasPresentacion>& instalada() {
    static std::shared_ptr<VentanasPresentacion> ventanas;
    return ventanas;
}

}  // namespace

std::shared_ptr<VentanasPresentacion> ventanasPresentacion() { return instalada(); }

std::shared_ptr<VentanasPresentacion> setVentanasPresentacion(std::shared_ptr<VentanasPresentacion> p_ventanas) {
    std::swap(p_ventanas, instalada());
    return p_ventanas;
}

}  // namespace filing
