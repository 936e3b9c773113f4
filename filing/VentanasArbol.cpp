/*
 * Holds the installed windows in one function-local static, made on first use. Readers get a copy
 * of the pointer, and installing null leaves no windows.
 */
#include "filing/VentanasArbol.h"

#include <utility>

namespace filing {

namespace {

std::shared_ptr<VentanasArbol>& instaladas() {
    static std::shared_ptr<VentanasArbol> ventanas;
    return ventanas;
}

}  // namespace

std::shared_ptr<VentanasArbol> ventanasArbol() { return instaladas(); }

std::shared_ptr<VentanasArbol> ventanasArbol(std::shared_ptr<VentanasArbol> p_objVentanas) {
    return std::exchange(instaladas(), std::move(p_objVentanas));
}

}  // namespace filing
