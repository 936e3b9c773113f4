#pragma once
// The input box: a prompt, a title (the program's title when empty) and a default answer.
#include <string>

namespace platform::ui {

// The text typed, or the empty text when the user cancels (then *cancelled is set).
std::string InputBox(const std::string& prompt, const std::string& title = {}, const std::string& defaultText = {},
                     bool* cancelled = nullptr);

}  // namespace platform::ui
