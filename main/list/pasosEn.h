#pragma once
// The steps of a procedure of the list control or one of its windows: a step that fails shows
// the failure's description and, on a line of its own, where it failed ("en ctrlLista.Buscar."),
// under the title "Error" with the information icon; the later steps still run.
#include <string>

#include "platform/ErrorTrap.h"

namespace list {

// p_strDonde: the window or control and the procedure, "ctrlLista.Buscar".
platform::TrapSteps pasosEn(const std::string& p_strDonde);

}  // namespace list
