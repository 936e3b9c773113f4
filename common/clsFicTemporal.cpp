#include "common/clsFicTemporal.h"

#include "platform/ErrorTrap.h"
#include "platform/Folders.h"
#include "platform/TempFile.h"

namespace common {

std::string clsFicTemporal::strGetTempPath() const {
    std::string result;
    platform::trapQuiet([&] { result = platform::tempFolder(); });
    return result;
}

std::string clsFicTemporal::strCrear() const {
    std::string result;
    platform::trapQuiet([&] { result = platform::makeTempFile(strGetTempPath(), "OLM"); });
    return result;
}

}  // namespace common
