#pragma once
// A run without a user: the environment sets ZEPRA_DESATENDIDO to anything but "" or "0". Its
// programs then send every box to standard error with its default answer.

namespace platform {

bool unattended();

}  // namespace platform
