#pragma once
// The clock and the random source of the suite, injectable for tests.
#include <cstdint>
#include <functional>
#include <string>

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
// Bytes from the system's unpredictable source, as upper-case hexadecimal digits (two for each
// byte): for names and tokens that others must not guess, so no seed fixes them.
std::string unpredictableHex(size_t bytes);

}  // namespace platform
