/*
 * Holds one settings object for the whole process, built from the defaults and the environment on
 * first use; regional() returns a reference to it, so a later change shows through references
 * already taken.
 */
#include "runtime/Regional.h"

#include <cstdlib>

namespace vb {

namespace {
RegionalSettings& current() {
    static RegionalSettings settings = RegionalSettings::fromEnvironment();
    return settings;
}
void overrideFrom(const char* var, std::string& target) {
    // A variable that is set but empty leaves the default in place.
    if (const char* v = std::getenv(var); v && *v) target = v;
}
}  // namespace

RegionalSettings RegionalSettings::fromEnvironment() {
    RegionalSettings s;
    overrideFrom("ZEPRA_DECIMAL_SEPARATOR", s.decimal);
    overrideFrom("ZEPRA_THOUSANDS_SEPARATOR", s.thousands);
    overrideFrom("ZEPRA_DATE_SEPARATOR", s.dateSeparator);
    return s;
}

const RegionalSettings& regional() { return current(); }
void setRegional(const RegionalSettings& settings) { current() = settings; }

ScopedRegional::ScopedRegional(const RegionalSettings& settings) : m_previous(current()) { current() = settings; }
ScopedRegional::~ScopedRegional() { current() = m_previous; }

}  // namespace vb
