/*
 * Builds the step runner that adds the place of failure to a failed step's description.
 */
#include "main/list/pasosEn.h"

namespace list {

platform::TrapSteps pasosEn(const std::string& p_strDonde) {
    // The handler holds its own copy of p_strDonde because it runs after this function has
    // returned.
    return platform::TrapSteps("Error", platform::Icon::Information, platform::AfterFailure::GoOn,
                               [p_strDonde](long, const std::string& p_strDescripcion) {
                                   return p_strDescripcion + "\r\nen " + p_strDonde + ".\r\n";
                               });
}

}  // namespace list
