#pragma once
// The observer side of an observer contract; this library's body does nothing.
#include "runtime/Variant.h"

namespace checks {

class iObserver {
public:
    virtual ~iObserver() = default;
    virtual void obsUpdate(vb::Variant& /*p_varDatos*/) {}
};

}  // namespace checks
