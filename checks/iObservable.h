#pragma once
// The observable side of an observer contract: observers under keys, a changed mark, and data
// passed to the observers. This library's bodies do nothing.
#include <cstdint>
#include <string>

#include "checks/iObserver.h"

namespace checks {

class iObservable {
public:
    virtual ~iObservable() = default;
    virtual void addObserver(iObserver& /*p_obs*/, const std::string& /*p_strClave*/) {}
    virtual void deleteObserver(iObserver& /*p_obj*/, const std::string& /*p_strClave*/) {}
    virtual void deleteObservers() {}
    virtual int16_t countObserver() const { return 0; }
    virtual void setChanged() {}
    virtual void clearChanged() {}
    virtual bool hasChanged() const { return false; }
    virtual void notifyObservers(vb::Variant& /*p_varDatos*/) {}
};

}  // namespace checks
