#pragma once
// The validators' report of a run-time failure: a box whose text is "[", the failure's number,
// "]:" and its description, under the member's or step's tag.
#include <cstdint>
#include <string>

#include "checks/clsValidacion.h"

namespace checks::InformeFallo {

// Inside a catch block: shows the box (a failure of the box itself is ignored) and returns the
// failure's number.
long Mostrar(const std::string& p_strTitulo);

// Runs one step; a failure is shown under the title and leaves its code in the state: the
// failure's number when p_booNumeroComoCodigo, otherwise 100. True when the step ran through.
template <class F>
bool booPaso(const std::string& p_strTitulo, clsValidacion& p_estado, F&& p_paso, bool p_booNumeroComoCodigo = false) {
    try {
        p_paso();
        return true;
    } catch (const std::exception&) {
        long numero = Mostrar(p_strTitulo);
        p_estado.intError(p_booNumeroComoCodigo ? static_cast<int16_t>(numero) : int16_t{100});
        return false;
    }
}

}  // namespace checks::InformeFallo
