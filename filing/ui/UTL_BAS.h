#pragma once
// The filing manager's query and control-state helpers: its query into collections is the
// common one; the window helpers record the enabled state of every control of a window, switch
// the controls off or on, and give them their recorded state back.
//
// Failures: the control helpers report nothing; a control whose name or enabled state cannot be
// read gets no record, and a record whose control cannot be found or changed is passed over.
#include <cstdint>

#include "common/UTL_BAS.h"
#include "platform/Form.h"
#include "runtime/Collection.h"

namespace filing::UTL_BAS {

using ::UTL_BAS::booConsultaBaseDatos;

// What AplicarHabilitacionControles does to each recorded control.
inline constexpr int32_t kHabilitar = 1;
inline constexpr int32_t kDeshabilitar = 2;
inline constexpr int32_t kEstadoGuardado = 3;

// Empties the collection and records each control of the window, in the window's order, as a
// collection of "NAME" (text), "INDEX" (Long; -1 outside a control array) and "ENABLED"
// (Boolean); with the flag, then disables every recorded control.
void GuardarHabilitacionControles(const platform::Form& p_Form, vb::Collection& p_colEstado, bool p_booDeshabilitar);
// Gives every recorded control its recorded state.
void RestaurarHabilitacionControles(const platform::Form& p_Form, const vb::Collection& p_colEstado);
// Mode 1 enables, 2 disables, 3 restores every recorded control; other modes change nothing.
void AplicarHabilitacionControles(const platform::Form& p_Form, const vb::Collection& p_colEstado, int32_t p_lngModo);

}  // namespace filing::UTL_BAS
