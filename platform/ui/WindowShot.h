#pragma once
// Saves what a window shows as a PNG picture, so that a window drawn offscreen can be looked at.
#include <string>

class QWidget;

namespace platform::ui {

bool saveWindowPng(QWidget& window, const std::string& path);

}  // namespace platform::ui
