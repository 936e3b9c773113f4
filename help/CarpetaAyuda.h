#pragma once
// The help folder beside the main program. The main window opens its pages under one spelling
// and the help package installs into another; Linux names are case-sensitive, so both use this
// one constant.
#include <string>
#include <string_view>

#include "tools/clsInstalacionKPQ.h"

namespace help {

inline constexpr const char* kCarpetaAyuda = "_HTML";

// The package fills the folder of its own name: the two names must stay one.
static_assert(std::string_view(tools::kPaqueteAyuda) == std::string_view("_HTML.KPQ") &&
              std::string_view(tools::kPaqueteAyuda).starts_with(kCarpetaAyuda));

// The help folder of a program folder.
std::string strCarpetaAyuda(const std::string& p_strCarpetaPrograma);
// The help package of a program folder.
std::string strPaqueteAyuda(const std::string& p_strCarpetaPrograma);

}  // namespace help
