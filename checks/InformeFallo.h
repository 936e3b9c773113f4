#pragma once
// The validators' report of a run-time failure: a box whose text is "[", the failure's number,
// "]:" and its description, under the member's or step's tag.
#include <cstdint>
#include <string>
#include <utility>

#include "checks/clsValidacion.h"
#include "platform/ErrorTrap.h"

namespace checks::InformeFallo {

// The text of the box: "[", the failure's number, "]:" and its description.
std::string strTexto(long p_lngNumero, const std::string& p_strDescripcion);

// Runs one step; a failure is shown under the title and leaves its code in the state: the
// failure's number when p_booNumeroComoCodigo, otherwise 100 (a failure of the box itself is
// ignored). True when the step ran through.
template <class F>
bool booPaso(const std::string& p_strTitulo, clsValidacion& p_estado, F&& p_paso, bool p_booNumeroComoCodigo = false) {
    platform::TrapSteps paso(p_strTitulo, platform::Icon::Critical, platform::AfterFailure::Stop, strTexto);
    if (paso(std::forward<F>(p_paso))) return true;
    p_estado.intError(p_booNumeroComoCodigo ? static_cast<int16_t>(paso.lastNumber()) : int16_t{100});
    return false;
}

}  // namespace checks::InformeFallo
