/*
 * Holds one set of window callbacks for the whole process, empty at first; installing swaps in a
 * new set.
 */
#include "attached/VentanasDA.h"

#include <utility>

namespace attached {

namespace {
VentanasDA& instaladas() {
    static VentanasDA v;
    return v;
}
}  // namespace

const VentanasDA& ventanasDA() { return instaladas(); }

VentanasDA instalarVentanasDA(VentanasDA p_ventanas) { return std::exchange(instaladas(), std::move(p_ventanas)); }

}  // namespace attached
