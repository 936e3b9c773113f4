/*
 * Makes list views redraw their borders by changing a property and changing it back.
 */
#include "tools/UTL_WIN.h"

#include "platform/ErrorTrap.h"

namespace tools::UTL_WIN {

void RepintarBordesListas(platform::Form& p_Form) {
    std::vector<platform::ControlRef> controles;
    // A failure here leaves the vector empty, so the loop does nothing.
    platform::trapIgnore([&] { controles = p_Form.Controls(); });
    for (const auto& control : controles) {
        platform::trapIgnore([&] {
            if (!control->has("ListItems") || !control->has("BorderStyle")) return;
            control->set("BorderStyle", 0);
            control->set("BorderStyle", 1);
        });
    }
}

}  // namespace tools::UTL_WIN
