#pragma once
// The game's random numbers: one generator for the whole game, so a seed replays a session.

#include <cstdint>

namespace engine {

class Random {
  public:
    // The seed the generator starts from and returns to at every Services::Reset().
    static constexpr std::uint32_t kDefaultSeed = 20261223u;

    static void InitState(std::uint32_t seed);

    // A whole number in [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    // A number between min and max, both included.
    static float Range(float min, float maxInclusive);
    // A number in [0, 1], both included.
    static float value();
};

}  // namespace engine
