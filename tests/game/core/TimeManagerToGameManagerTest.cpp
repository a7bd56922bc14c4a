/*
 * Checks the link between a clock and the game's end: a countdown that runs out ends the game as a
 * failure, while a count stopped on request does not. Build loads a scene holding the clock, the
 * adapter under test and, if wanted, a game manager, then adds its own listener that records when
 * the clock stops. RunTo moves the simulated time to a point measured from that load, and Failed
 * reads the result from the game manager. The adapter is tried both before and after the clock in
 * build order, and also disabled, without a clock and without a game.
 */
#include "game/core/TimeManagerToGameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing.h"
#include "game/core/GameManager.h"
#include "game/timer/TimeManager.h"
#include "tests/game/ar/Live.h"

namespace Tarvix::Lumora::Timer {
namespace {

using engine::Entity;
using engine::LogLevel;
using lumora_tests::Live;

// A game scene with a one-minute clock, the adapter and a game manager playing Orlith, without an
// interface: a failure end shows in HasExceededAllowedGameTime.
class TimeManagerToGameManagerTest : public engine::testing::RuntimeTest {
  protected:
    // Cases rerun this on one fixture, so the recorded stops are cleared first; otherwise the
    // second case would see those of the first.
    void Build(bool adapterFirst, bool withGame = true, int minutes = 1) {
        stoppedAt.clear();
        LoadScene("Orlith - MainScene", [&] {
            if (withGame) {
                game = &Entity::Create("Game Manager").AddComponent<GameManager>();
            }
            if (adapterFirst) {
                adapter = &Entity::Create("Adapter").AddComponent<TimeManagerToGameManager>();
            }
            clock = &Entity::Create("Time Manager").AddComponent<TimeManager>();
            clock->_gameTime = minutes;
            if (!adapterFirst) {
                adapter = &Entity::Create("Adapter").AddComponent<TimeManagerToGameManager>();
            }
        });
        // Taken after the load, so that the seconds in the tests count from the clock's start and
        // not from the fixture's.
        start = engine::Time::time();
        Live(clock).Stopped.Add([this](int, int) { stoppedAt.push_back(engine::Time::time() - start); });
    }
    // The target is absolute, not a duration: RunTo(60.75) followed by RunTo(61) advances by 0.25
    // s, one step.
    void RunTo(double seconds) { Advance(start + seconds - engine::Time::time(), 0.25); }
    // Needs a live game manager, so it must not be called after Build with withGame false.
    bool Failed() const { return Live(game).HasExceededAllowedGameTime(); }

    engine::Ref<GameManager> game;
    engine::Ref<TimeManager> clock;
    engine::Ref<TimeManagerToGameManager> adapter;
    std::vector<double> stoppedAt;
    double start = 0;
};

TEST_F(TimeManagerToGameManagerTest, TheCountdownRunningOutEndsTheGameAsAFailure) {
    ForEachCase({false, true}, [&](const bool& adapterFirst) {
        SCOPED_TRACE(adapterFirst ? "adapter built before the clock" : "clock built first");
        Build(adapterFirst);
        RunTo(60.75);
        EXPECT_FALSE(Failed()) << "00:00 is shown for a whole second first";
        RunTo(61);
        // The braces make a list with the single element 61, not 61 elements, so this also proves
        // that the clock stopped exactly once.
        EXPECT_EQ(stoppedAt, std::vector<double>{61});
        EXPECT_TRUE(Failed());
        EXPECT_EQ(Live(game).EndTime(), "");
    });
}

TEST_F(TimeManagerToGameManagerTest, ACountThatWasAskedToStopIsNoFailure) {
    struct Case {
        const char* name;
        bool chronograph;
    };
    ForEachCase({Case{"stopped countdown", false}, Case{"stopped chronograph", true}}, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        // Two minutes for the countdown, so that it is stopped before it runs out.
        Build(false, true, c.chronograph ? 1 : 2);
        // The chronograph follows a countdown that has already failed the game, so that failure is
        // reset first; otherwise the last check could not tell an old failure from a new one.
        if (c.chronograph) {
            RunTo(61);
            ASSERT_TRUE(Failed());
            Live(game).ResetNonPersistentData();
            Live(clock).StartChrono();
        }
        // A stop asked for at 70.5 is announced at the next whole second, 71. The chronograph case
        // therefore records two stops, 61 and 71, and the countdown case one.
        RunTo(70.5);
        Live(clock).Stop();
        RunTo(75);
        ASSERT_EQ(stoppedAt.size(), c.chronograph ? 2U : 1U);
        EXPECT_EQ(stoppedAt.back(), 71);
        EXPECT_FALSE(Live(clock).TimeRanOut());
        EXPECT_FALSE(Failed());
    });
}

TEST_F(TimeManagerToGameManagerTest, ListensOnlyWhileEnabled) {
    Build(false);
    Live(adapter).SetEnabled(false);
    EXPECT_EQ(Live(clock).Stopped.ListenerCount(), 1U) << "only the test listens";
    RunTo(61);
    EXPECT_FALSE(Failed());

    // Clears the end state so that a failure seen below can only come from the new count.
    Live(game).ResetNonPersistentData();
    Live(adapter).SetEnabled(true);
    // A count of one second that runs out.
    Live(clock).StartTimer(1);
    // The count starts at 61; one second plus the whole second at zero brings its end to 63.
    RunTo(63);
    EXPECT_TRUE(Failed());
}

TEST_F(TimeManagerToGameManagerTest, WarnsWhenThereIsNothingToListenToOrNoGameToEnd) {
    LoadScene("Orlith - MainScene",
              [] { Entity::Create("Adapter").AddComponent<TimeManagerToGameManager>(); });
    Tick();
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"[TimeManagerToGameManager] No time manager to listen to."});

    // Starts again with an empty log, since the next check expects its warning to be the only one.
    SetUp();
    Build(false, false);
    RunTo(61);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "[TimeManagerToGameManager] The time ran out but no game manager can end the game."});
}

}  // namespace
}  // namespace Tarvix::Lumora::Timer
