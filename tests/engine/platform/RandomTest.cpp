/*
 * Checks the shared random generator: equal seeds replay equal sequences, and draws respect their
 * bounds. Random keeps global state, so the tests that depend on a sequence seed it first, which
 * also makes the statistical checks repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/platform/Services.h"

namespace engine {
namespace {

// Mixes the three kinds of draw, 60 values in all, so a replay must match across kinds. Ints below
// 1000 convert to float exactly.
std::vector<float> Draws() {
    std::vector<float> draws;
    for (int i = 0; i < 20; ++i) {
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
        draws.push_back(Random::Range(-5.0f, 5.0f));
        draws.push_back(Random::value());
    }
    return draws;
}

TEST(RandomState, ASeedReplaysTheSameSequence) {
    Random::InitState(42);
    const std::vector<float> first = Draws();
    Random::InitState(42);
    EXPECT_EQ(Draws(), first);
    Random::InitState(43);
    EXPECT_NE(Draws(), first);

    Random::InitState(Random::kDefaultSeed);
    const std::vector<float> fromDefault = Draws();
    Random::InitState(7);
    Draws();
    // Reset must return to the default seed even after another seed and some draws.
    Services::Reset();
    EXPECT_EQ(Draws(), fromDefault);
}

TEST(RandomRange, WholeNumbersStayBelowTheExclusiveMaximum) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int drawn = Random::Range(-2, 3);
        ASSERT_GE(drawn, -2);
        ASSERT_LT(drawn, 3);
        seen.insert(drawn);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 4294967295, does not fit an int.
        const int drawn = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(drawn, INT_MAX);
    }
    // An empty or reversed int range gives min, so {5, 4} gives 5.
    const std::pair<int, int> empty[] = {{5, 5}, {5, 4}, {INT_MAX, INT_MIN}, {-1, -7}};
    for (const auto& [min, max] : empty) {
        EXPECT_EQ(Random::Range(min, max), min) << min << ", " << max;
    }
}

TEST(RandomRange, FractionsStayWithinBothEnds) {
    Random::InitState(2);
    // Reversed ends are allowed for floats. The last range spans 6.8e38, more than a float can
    // hold, hence the doubles below.
    const std::pair<float, float> ranges[] = {
        {0.0f, 1.0f}, {-3.5f, -3.25f}, {10.0f, -10.0f}, {-3.4e38f, 3.4e38f}};
    for (const auto& [min, max] : ranges) {
        const double low = std::min(min, max);
        const double high = std::max(min, max);
        double smallest = high;
        double largest = low;
        for (int i = 0; i < 1000; ++i) {
            const double drawn = Random::Range(min, max);
            ASSERT_GE(drawn, low) << min << ", " << max;
            ASSERT_LE(drawn, high) << min << ", " << max;
            smallest = std::min(smallest, drawn);
            largest = std::max(largest, drawn);
        }
        // Draws must reach the outer tenth at both ends: for 0 to 1, below 0.1 and above 0.9.
        EXPECT_LT(smallest, low + (high - low) / 10) << min << ", " << max;
        EXPECT_GT(largest, high - (high - low) / 10) << min << ", " << max;
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 1000; ++i) {
        const float drawn = Random::value();
        ASSERT_GE(drawn, 0.0f);
        ASSERT_LE(drawn, 1.0f);
    }
}

}  // namespace
}  // namespace engine
