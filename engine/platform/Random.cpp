/*
 * Draws every random number from one shared Mersenne Twister, so the order of calls is part of
 * what a seed replays.
 */
#include "engine/platform/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(Random::kDefaultSeed);
    return generator;
}

// Divides by the generator's largest output, so both 0 and 1 can come out.
double UnitInterval() {
    return static_cast<double>(Generator()()) / static_cast<double>(std::mt19937::max());
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

float Random::Range(float min, float maxInclusive) {
    const double low = min;
    const double high = maxInclusive;
    const double picked = low + (high - low) * UnitInterval();
    // clamp needs its bounds in order, and the caller may pass min above max.
    return static_cast<float>(std::clamp(picked, std::min(low, high), std::max(low, high)));
}

float Random::value() {
    return static_cast<float>(UnitInterval());
}

}  // namespace engine
