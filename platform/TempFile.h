#pragma once
// Temporary file names as the old platform made them: the first three characters of the prefix,
// hexadecimal digits and ".TMP", inside this run's work folder (platform/WorkFolder.h) of the
// folder asked for, so that a run cut short leaves them only where a sweep knows them as its own.
#include <string>

namespace platform {

// With unique 0: creates a new, empty file (0600) named with twelve unpredictable digits in this
// run's work folder of the folder (the creation is exclusive, so two callers never get the same
// name). With another number: the name there from that number's last four digits, and no file is
// made. Raises vb::RuntimeError when the folder is missing, not writable, or has no free number
// left.
std::string makeTempFile(const std::string& folder, const std::string& prefix, unsigned unique = 0);

// A new, empty folder inside the folder (inside this run's work folder when the folder is the
// temporary folder), named from the prefix and six characters the system picks (mkdtemp: created
// exclusively, so it is never a folder someone else uses). Raises vb::RuntimeError when it cannot
// be made.
std::string makeTempFolder(const std::string& folder, const std::string& prefix);

}  // namespace platform
