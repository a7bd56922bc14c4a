/*
 * Checks that seconds split into whole minutes and a remainder with rounding towards zero: 754
 * gives 12 and 34, and -61 gives -1 and -1, not -2 and 59.
 */
#include "game/timer/TimeManipulation.h"

#include <gtest/gtest.h>

namespace Tarvix::Lumora::Timer {
namespace {

TEST(TimeManipulationTest, SplitsSecondsIntoMinutesAndInnerSeconds) {
    struct Case {
        int seconds;
        int minutes;
        int inner;
    };
    const Case cases[] = {{0, 0, 0}, {59, 0, 59}, {60, 1, 0}, {754, 12, 34}, {3601, 60, 1}, {-61, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(TimeManipulation::SecondsToMinutes(c.seconds), c.minutes) << c.seconds;
        EXPECT_EQ(TimeManipulation::SecondsToInnerSeconds(c.seconds), c.inner) << c.seconds;
    }
}

}  // namespace
}  // namespace Tarvix::Lumora::Timer
