#pragma once
// The windows of a process on the display: the first top-level window that the process (by its
// id in the process table) shows on the X server of $DISPLAY. A window manager's frames are
// looked through to the window they hold.
#include <cstdint>

namespace platform {

// The id of the first top-level window of the process, in the X server's order; 0 when the
// process has ended, shows no window, or there is no X server to ask.
uint32_t topLevelWindowOf(long pid);

}  // namespace platform
