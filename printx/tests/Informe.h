#pragma once
// Whether a run log (which may be Nothing) holds a line containing the text.
#include <string>

#include "runtime/Collection.h"
#include "runtime/Variant.h"

namespace printx::testing {

inline bool contiene(const vb::Collection& informe, const std::string& parte) {
    if (!informe) return false;
    for (const auto& e : informe)
        if (vb::CStr(e.value).find(parte) != std::string::npos) return true;
    return false;
}

}  // namespace printx::testing
