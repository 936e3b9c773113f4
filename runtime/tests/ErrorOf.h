#pragma once
// The run-time error number a step raises, or 0 when it runs through.
#include "runtime/Error.h"

namespace vb::testing {

template <class F>
long errorOf(F&& step) {
    try {
        step();
    } catch (const vb::RuntimeError& e) { return e.number(); }
    return 0;
}

}  // namespace vb::testing
