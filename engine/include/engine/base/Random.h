#pragma once

#include <cstdint>

namespace engine {

// The engine-wide uniform 32-bit random source. Every random choice of the engine and game draws from it.
namespace random {
void seed(std::uint32_t value);
std::uint32_t next();
// Uniform in [0, 1).
float nextFloat();
// Uniform in [-1, 1).
float nextMinus1To1();
// Uniform integer in [low, high] (inclusive); low when high < low.
int nextInt(int low, int high);
} // namespace random

} // namespace engine
