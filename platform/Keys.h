#pragma once
// Keys the suite sends to its own windows. The windowed programs install the handler that
// moves the focus to the next control in tab order; without one, sending does nothing.
#include <functional>

namespace platform {

// Moves the focus as a Tab key would.
void sendTab();
// Installs the handler and returns the previous one.
std::function<void()> setSendTabHandler(std::function<void()> handler);

}  // namespace platform
