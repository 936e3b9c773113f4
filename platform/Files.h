#pragma once
// Files and folders. Every function takes "\" and "/" alike in the paths it is given, so the
// suite's constant relative paths work as written; paths are never case-changed.
#include <string>

namespace platform {

// The path with every "\" turned into "/".
std::string nativePath(const std::string& path);

// Whole file as bytes; false when it cannot be read.
bool readFileBytes(const std::string& path, std::string& bytes);
// Replaces the file whole: the bytes go to a temporary file in the same folder, which is then
// renamed over the target, so a reader sees the old file or the new one, never a part.
bool writeFileBytes(const std::string& path, const std::string& bytes);

}  // namespace platform
