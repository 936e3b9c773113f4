#include "platform/ErrorTrap.h"

namespace platform {

std::string currentErrorDescription() {
    try {
        throw;
    } catch (const vb::RuntimeError& e) { return e.description(); } catch (const std::bad_alloc&) {
        return vb::errorText(vb::errOutOfMemory);
    } catch (const std::exception& e) { return e.what(); } catch (...) {
        return vb::errorText(0);
    }
}

long currentErrorNumber() {
    try {
        throw;
    } catch (const std::exception& e) { return vb::errorNumberOf(e); } catch (...) {
        return 0;
    }
}

}  // namespace platform
