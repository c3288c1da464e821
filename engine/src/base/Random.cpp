/*
 * Draws numbers from one shared Mersenne Twister with a fixed starting seed, so runs repeat until
 * seed() is called; nothing here locks it.
 */
#include "engine/base/Random.h"

#include <random>

namespace engine::random {

namespace {
std::mt19937& generator()
{
    static std::mt19937 engine(5489u);
    return engine;
}
} // namespace

void seed(std::uint32_t value) { generator().seed(value); }

std::uint32_t next() { return static_cast<std::uint32_t>(generator()()); }

// Keeps 24 bits, which a float holds exactly, so the result stays below 1.
float nextFloat() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

float nextMinus1To1() { return nextFloat() * 2.0f - 1.0f; }

int nextInt(int low, int high)
{
    if (high <= low) return low;
    // 64-bit arithmetic holds even the full int range. For 1 to 6 the span is 6.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    return static_cast<int>(low + static_cast<std::int64_t>(next() % span));
}

} // namespace engine::random
