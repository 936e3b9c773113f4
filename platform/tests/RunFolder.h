#pragma once
// Tests' look at this run's work folder of the temporary folder (platform/WorkFolder.h).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/WorkFolder.h"

namespace platform::testing {

// What the run has in its work folder of the temporary folder, its lock file aside, by name.
inline std::vector<std::string> madeInRunFolder() {
    std::vector<std::string> r;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(platform::runFolderPath(), ec))
        if (e.path().filename() != ".zepra-lock") r.push_back(e.path().filename().string());
    return r;
}

}  // namespace platform::testing
