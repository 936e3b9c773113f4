/*
 * The validator is built afresh on each call and returned by value with its century rule already
 * set.
 */
#include "filing/Validadores.h"

namespace filing {

checks::clsValFecha clsValFechaPresentacion() {
    checks::clsValFecha fecha;
    fecha.ReglaSiglo(checks::tipsAnoActual);
    return fecha;
}

}  // namespace filing
