/*
 * Gets the run folder and a new file in it from the platform layer; a failure in either is kept
 * quiet and yields an empty text.
 */
#include "common/clsFicTemporal.h"

#include "platform/ErrorTrap.h"
#include "platform/Folders.h"
#include "platform/TempFile.h"
#include "platform/WorkFolder.h"

namespace common {

std::string clsFicTemporal::strGetTempPath() const {
    return platform::trapQuietOr({}, [&]() -> std::string { return platform::runFolderPath(); });
}

std::string clsFicTemporal::strCrear() const {
    return platform::trapQuietOr({}, [&]() -> std::string { return platform::makeTempFile(strGetTempPath(), "OLM"); });
}

}  // namespace common
