#pragma once
// Window routines of the tools component.
#include "platform/Form.h"

namespace tools::UTL_WIN {

// Draws the border of every list view of the window again (its "BorderStyle" set to none and
// back to a single line). Controls without list items are left alone; a control that fails is
// passed over.
void RepintarBordesListas(platform::Form& p_Form);

}  // namespace tools::UTL_WIN
