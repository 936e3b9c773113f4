#pragma once
// The clock and the random source of the suite, injectable for tests.
#include <cstdint>
#include <functional>

#include "runtime/Date.h"

namespace platform {

// Local date and time now.
vb::Date Now();
vb::Date Today();
// Replaces the clock (an empty function puts the system clock back).
void setClock(std::function<vb::Date()> clock);

// Uniform in [0, 1), like the run-time's Rnd.
double Rnd();
void setRandomSeed(uint32_t seed);

}  // namespace platform
