#pragma once
// Temporary file names as the old platform made them: the folder, the first three characters
// of the prefix, hexadecimal digits and ".TMP".
#include <string>
#include <vector>

namespace platform {

// With unique 0: creates a new, empty file (0600) named with twelve unpredictable digits (the
// creation is exclusive, so two callers never get the same name). With another number: the
// name from that number's last four digits, and no file is made. Raises vb::RuntimeError when the folder is
// missing, not writable, or has no free number left.
std::string makeTempFile(const std::string& folder, const std::string& prefix, unsigned unique = 0);

// A new, empty folder inside the folder, named from the prefix and six characters the system
// picks (mkdtemp: created exclusively, so it is never a folder someone else uses). Raises
// vb::RuntimeError when it cannot be made.
std::string makeTempFolder(const std::string& folder, const std::string& prefix);

// Removes what a killed run left behind: the entries of a folder (files, and folders with all
// they hold) whose names match one of the patterns ("*" and "?", case ignored, hidden names
// included) and that were last changed at least minAgeSeconds ago, so that a run still at work
// in a shared folder keeps its files. Failures are ignored.
void removeLeftovers(const std::string& folder, const std::vector<std::string>& patterns, int minAgeSeconds = 0);

}  // namespace platform
