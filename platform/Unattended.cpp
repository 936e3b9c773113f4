/*
 * Reads the environment anew at each call; "00" still counts as set.
 */
#include "platform/Unattended.h"

#include <cstdlib>
#include <string_view>

namespace platform {

bool unattended() {
    const char* v = std::getenv("ZEPRA_DESATENDIDO");
    return v && *v && std::string_view(v) != "0";
}

}  // namespace platform
