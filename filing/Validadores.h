#pragma once
// The filing component's own builds of the field validators: its date validator places a year
// typed with two digits by the component's century rule (the clock's year as the pivot).
#include "checks/clsValFecha.h"

namespace filing {

checks::clsValFecha clsValFechaPresentacion();

}  // namespace filing
