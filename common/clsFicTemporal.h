#pragma once
// Hands out new, empty temporary files named "OLM....TMP" in the temporary folder. Keeps no
// state; a file outlives the object and belongs to its caller.
#include <string>

namespace common {

class clsFicTemporal {
public:
    // The temporary folder with its final "/"; empty on failure.
    std::string strGetTempPath() const;
    // Full path of a new empty file; empty on failure.
    std::string strCrear() const;
};

}  // namespace common
