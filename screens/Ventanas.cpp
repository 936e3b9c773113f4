/*
 * Holds one shared set of window functions for the process; installing replaces it whole.
 */
#include "screens/Ventanas.h"

namespace screens {

namespace {
Ventanas& instaladas() {
    static Ventanas v;
    return v;
}
}  // namespace

const Ventanas& ventanas() { return instaladas(); }

void instalarVentanas(Ventanas p_ventanas) { instaladas() = std::move(p_ventanas); }

}  // namespace screens
