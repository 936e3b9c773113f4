#pragma once
// The engine's information boxes: one text under a title, with the OK button.
#include <string>

#include "platform/MessageBox.h"

namespace files {

inline void avisar(const std::string& p_strTexto, const std::string& p_strTitulo) {
    platform::MsgBox(p_strTexto, platform::Buttons::OK, platform::Icon::Information, p_strTitulo);
}

}  // namespace files
