/*
 * Runs the game's second counter on simulated time and compares the events it raises with exact or
 * bounded times. MakeGame loads a scene holding one manager, Listen copies its events into the
 * vectors `counted` and `ended`, and RunTo steps frames up to a time measured from `start`. The
 * vectors belong to the fixture and not to the manager, so a test that builds several games
 * empties them in between. A countdown runs one second past its limit, which is why a limit of 60
 * seconds ends with a total of 61.
 */
#include "game/timer/TimeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/testing.h"
#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizedData.h"

namespace Tarvix::Lumora::Timer {
namespace {

using engine::LogLevel;
using Tools::Localisation::LocalizationManager;
using Tools::Localisation::Data::LocalizedStringData;

// One TimeUpdated event. Equality compares `at` without tolerance, so it suits frame steps that
// add up exactly; the test with inexact steps checks bounds instead.
struct Counted {
    int elapsed;
    double at;  // seconds after the count started
    bool operator==(const Counted&) const = default;
};

// One Stopped event. A countdown reports its limit in seconds, 3600 for a 60 minute game, and a
// chronograph reports -1.
struct Ended {
    int timeLimit;
    int totalTime;
    bool ranOut;  // TimeRanOut() as the listener saw it
    double at;
    bool operator==(const Ended&) const = default;
};

class TimeManagerTest : public engine::testing::RuntimeTest {
  protected:
    // Builds a game scene with its time manager; its count starts in that frame.
    TimeManager& MakeGame(int minutes, const std::string& scene = "Orlith - MainScene") {
        TimeManager* made = nullptr;
        // The count starts in the frame that builds the scene.
        start = engine::Time::time() + kFrame;
        // Minutes and listeners are set inside the scene builder, before the first frame: a game
        // of zero minutes raises Stopped in that very frame, and a listener added later would miss
        // it.
        LoadScene(scene, [&] {
            made = &engine::Entity::Create("Time Manager").AddComponent<TimeManager>();
            made->_gameTime = minutes;
            Listen(*made);
        });
        // Now() is zero at the start of the count only if loading took exactly one frame of
        // kFrame, so this is checked before a test relies on it.
        EXPECT_EQ(engine::Time::time(), start);
        return *made;
    }
    void Listen(TimeManager& manager) {
        manager.TimeUpdated.Add([this](int elapsed) { counted.push_back({elapsed, Now()}); });
        manager.Stopped.Add([this, &manager](int limit, int total) {
            // TimeRanOut() is read during the event because its value does not last: a chronograph
            // started afterwards sets it back to false.
            ended.push_back({limit, total, manager.TimeRanOut(), Now()});
        });
    }
    double Now() const { return engine::Time::time() - start; }
    // Steps frames until `seconds` have passed since the count started.
    void RunTo(double seconds, double dt = kFrame) { Advance(start + seconds - engine::Time::time(), dt); }

    double start = 0;
    std::vector<Counted> counted;
    std::vector<Ended> ended;
};

TEST_F(TimeManagerTest, AnHourRunsOutOneSecondAfterZeroIsShown) {
    TimeManager& manager = MakeGame(60);
    ASSERT_EQ(TimeManager::Instance(), &manager);
    EXPECT_EQ(manager.GameTime(), 60);
    EXPECT_TRUE(manager.IsCounting());

    struct Checkpoint {
        double at;
        int elapsed;
        int remaining;
        std::size_t stops;
    };
    // At 3600 the remaining time is 0 but nothing stops yet, so zero stays on display for a full
    // second. At 3601 the count ends, and the remaining time is held at 0 and does not become -1.
    const Checkpoint checkpoints[] = {
        {1.0 - kFrame, 0, 3600, 0}, {1.0, 1, 3599, 0},     {3599.75, 3599, 1, 0},
        {3600.0, 3600, 0, 0},       {3600.75, 3600, 0, 0}, {3601.0, 3601, 0, 1},
    };
    for (const Checkpoint& c : checkpoints) {
        // The first two checkpoints lie one kFrame apart and need the fine step. The rest of the
        // hour can take quarter seconds, which still land on each checkpoint.
        RunTo(c.at, c.at < 2 ? kFrame : 0.25);
        EXPECT_EQ(manager.ElapsedTime(), c.elapsed) << c.at;
        EXPECT_EQ(manager.ElapsedTimeToRemainingTime(), c.remaining) << c.at;
        EXPECT_EQ(ended.size(), c.stops) << c.at;
    }
    ASSERT_EQ(counted.size(), 3601u);
    for (std::size_t i = 0; i < counted.size(); ++i) {
        // Index 0 holds second 1 and index 3600 holds second 3601, so the extra second after zero
        // is announced like the others.
        ASSERT_EQ(counted[i], (Counted{static_cast<int>(i) + 1, static_cast<double>(i) + 1})) << i;
    }
    EXPECT_EQ(ended, (std::vector<Ended>{{3600, 3601, true, 3601.0}}));
    EXPECT_FALSE(manager.IsCounting());
    // Nine more seconds show that nothing is counted after the end.
    RunTo(3610.0, 0.25);
    EXPECT_EQ(counted.size(), 3601u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TimeManagerTest, ChronographGoesOnFromTheCountdownUntilStopped) {
    TimeManager& manager = MakeGame(60);
    RunTo(3601.0, 0.25);
    ASSERT_EQ(ended.size(), 1u);
    // The 3601 events of the countdown are dropped so that the comparison below sees the
    // chronograph's seconds alone.
    counted.clear();

    // The game-over pop-up's "continue" comes a little later.
    RunTo(3610.5);
    manager.StartChrono();
    EXPECT_TRUE(manager.IsCounting());
    EXPECT_FALSE(manager.TimeRanOut());
    RunTo(3614.0);
    manager.Stop();
    RunTo(3616.0);

    // The chronograph starts at 3610.5 with 3601 already elapsed, so its first second, 3602, comes
    // at 3611.5. Stop() at 3614.0 lets the second in progress finish, which gives 3605 at 3614.5.
    EXPECT_EQ(counted,
              (std::vector<Counted>{{3602, 3611.5}, {3603, 3612.5}, {3604, 3613.5}, {3605, 3614.5}}));
    EXPECT_EQ(ended[1], (Ended{-1, 3605, false, 3614.5}));
    EXPECT_EQ(manager.ElapsedTimeToRemainingTime(), 0);
    // 3605 seconds are 60 minutes and 5 seconds. Minutes do not wrap at the hour, seconds are not
    // padded, and without unit assets no unit is added.
    EXPECT_EQ(manager.GetElapsedMinutes(), "60");
    EXPECT_EQ(manager.GetElapsedInnerSeconds(), "5");
}

// Whatever the frame rate, one second is counted per second of game time.
TEST_F(TimeManagerTest, SecondsAreCountedOnGameTime) {
    for (double dt : {kFrame, 0.25, 0.5, 1.0}) {
        SCOPED_TRACE(dt);
        TimeManager& manager = MakeGame(1);
        // Ten seconds stay well within the one minute limit, so the running count is compared and
        // no end comes into play.
        RunTo(10.0, dt);
        EXPECT_EQ(manager.ElapsedTime(), 10);
        ASSERT_EQ(counted.size(), 10u);
        EXPECT_EQ(counted.back(), (Counted{10, 10.0}));
        // Resetting the runtime does not touch the fixture's vectors, so they are emptied by hand
        // before the next frame step is tried.
        counted.clear();
        ended.clear();
        runtime().Reset();
    }
}

// Frame steps that are not exact in binary, and uneven ones, must not make the count fall behind:
// second k is counted in the first frame at or after k seconds of game time from the start.
TEST_F(TimeManagerTest, AnHourEndsOnTimeWhateverTheFrameSteps) {
    struct Case {
        const char* name;
        double step;  // 0: uneven steps
    };
    const Case cases[] = {{"1/60", 1.0 / 60}, {"1/30", 1.0 / 30}, {"1/144", 1.0 / 144}, {"uneven", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixed seed repeats the same uneven frames in each run, so a failure can be
        // reproduced.
        std::mt19937 random(20261224);
        // A real window: mostly around 60 frames a second, now and then a slow frame or a hitch.
        std::uniform_real_distribution<double> jitter(1.0 / 240, 1.0 / 40);
        std::uniform_int_distribution<int> hitch(0, 99);
        TimeManager& manager = MakeGame(60);
        // The longest frame seen is the tolerance of the checks below: a second may be counted up
        // to one frame late, but the lateness must not add up over the hour.
        double longest = kFrame;
        std::string shownAtTenMinutes;
        // The limit of 3700 seconds ends the loop if Stopped never comes; the checks after it then
        // fail and the test does not hang.
        while (ended.empty() && Now() < 3700) {
            double dt = c.step;
            if (dt == 0) {
                dt = hitch(random) == 0 ? 0.25 : jitter(random);
            }
            longest = std::max(longest, dt);
            // This has to be worked out before Tick moves Now(). It is true for the one frame that
            // crosses 600 seconds, where 3600 - 600 = 3000 seconds must show as 50 : 00; a count
            // one second behind would show 50 : 01.
            const bool tenMinutesPass = Now() < 600 && Now() + dt >= 600;
            Tick(dt);
            if (tenMinutesPass) {
                shownAtTenMinutes = fmt::format("{} : {:02}", manager.ElapsedTimeToRemainingTime() / 60,
                                                manager.ElapsedTimeToRemainingTime() % 60);
            }
        }
        EXPECT_EQ(shownAtTenMinutes, "50 : 00");
        ASSERT_EQ(counted.size(), 3601u);
        for (std::size_t i = 0; i < counted.size(); ++i) {
            const double due = static_cast<double>(i) + 1;
            ASSERT_EQ(counted[i].elapsed, static_cast<int>(i) + 1);
            // The small allowance covers rounding in the summed frame times, which can leave a due
            // frame a hair below the whole second.
            ASSERT_GE(counted[i].at, due - 1e-6) << i;
            ASSERT_LT(counted[i].at, due + longest) << i;
        }
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(ended[0].totalTime, 3601);
        EXPECT_GE(ended[0].at, 3601.0 - 1e-6);
        EXPECT_LT(ended[0].at, 3601.0 + longest);
        counted.clear();
        ended.clear();
        runtime().Reset();
    }
}

TEST_F(TimeManagerTest, NoAllowedTimeEndsAtOnceWithoutCounting) {
    TimeManager& manager = MakeGame(0);
    // With a limit of zero the extra second is skipped as well: the total is 0 and not 1, and the
    // end still reads as running out.
    EXPECT_EQ(ended, (std::vector<Ended>{{0, 0, true, 0.0}}));
    EXPECT_FALSE(manager.IsCounting());
    RunTo(3.0);
    EXPECT_TRUE(counted.empty());
}

TEST_F(TimeManagerTest, StopFinishesTheSecondInProgressAndDoesNotReadAsRunningOut) {
    struct Case {
        double stopAt;
        bool paused;  // paused when Stop() comes
        int total;
        double stoppedAt;
    };
    const Case cases[] = {
        {754.5, false, 755, 755.0},     // a successful end in the middle of a second
        {754.0, false, 755, 755.0},     // right after a second was counted
        {3600.5, false, 3601, 3601.0},  // while zero is shown, in the very second it would run out
        {10.5, true, 11, 11.0},         // a paused count is released by Stop()
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopAt);
        TimeManager& manager = MakeGame(60);
        // Frames run to a quarter second before the stop, so that a pause, where the case has one,
        // is in force for a while when Stop() comes.
        RunTo(c.stopAt - 0.25, 0.25);
        if (c.paused) {
            manager.Pause();
        }
        RunTo(c.stopAt);
        manager.Stop();
        // Stop() has to lift the pause, since a held second would otherwise never finish and
        // Stopped would not be raised.
        EXPECT_FALSE(manager.IsPaused());
        RunTo(c.stoppedAt + 2);
        // The total of 3601 equals that of a countdown that ran out, yet TimeRanOut() is false: a
        // stop asked for during the last second takes precedence over the limit.
        EXPECT_EQ(ended, (std::vector<Ended>{{3600, c.total, false, c.stoppedAt}}));
        EXPECT_EQ(counted.back(), (Counted{c.total, c.stoppedAt}));
        EXPECT_EQ(manager.ElapsedTime(), c.total);
        counted.clear();
        ended.clear();
        runtime().Reset();
    }
}

TEST_F(TimeManagerTest, PauseHoldsTheCountAtTheEndOfTheSecond) {
    TimeManager& manager = MakeGame(1);
    RunTo(1.5);
    // The pause falls in the middle of second 2. That second's time passes while paused but it is
    // not counted, so 1 second stays elapsed and 59 remain.
    manager.Pause();
    RunTo(5.0);
    EXPECT_EQ(manager.ElapsedTime(), 1);
    EXPECT_EQ(manager.ElapsedTimeToRemainingTime(), 59);
    manager.Resume();
    RunTo(7.0);
    // The held second is counted in the next frame; the following one a second of game time later.
    EXPECT_EQ(counted, (std::vector<Counted>{{1, 1.0}, {2, 5.0 + kFrame}, {3, 6.0 + kFrame}}));
    EXPECT_TRUE(ended.empty());
}

TEST_F(TimeManagerTest, SecondCountIsRefusedAndLeavesTheRunningOneAlone) {
    struct Case {
        bool chrono;
        std::string error;
    };
    const Case cases[] = {
        {false, "Couldn't start timer. An instance is already running."},
        {true, "Couldn't start chronograph. An instance is already running."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        TimeManager& manager = MakeGame(1);
        RunTo(2.5);
        if (c.chrono) {
            manager.StartChrono();
        } else {
            manager.StartTimer(5);
        }
        EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{c.error}));
        RunTo(61.0, 0.25);
        ASSERT_EQ(counted.size(), 61u);
        // Second 3 still comes at 3.0, so the call refused at 2.5 did not restart the second in
        // progress. The limit below is still 60 and not the 5 that was asked for.
        EXPECT_EQ(counted[2], (Counted{3, 3.0}));
        EXPECT_EQ(ended, (std::vector<Ended>{{60, 61, true, 61.0}}));
        counted.clear();
        ended.clear();
        log.Clear();
        runtime().Reset();
    }
}

// StartChrono marks the count active before it refuses: a stop asked for is undone.
TEST_F(TimeManagerTest, RefusedChronographStillUndoesAPendingStop) {
    TimeManager& manager = MakeGame(1);
    RunTo(2.5);
    manager.Stop();
    manager.StartChrono();
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Couldn't start chronograph. An instance is already running."}));
    // The stop asked for at 2.5 would have ended the count at 3.0; counting on to 10 shows that it
    // was withdrawn.
    RunTo(10.0);
    EXPECT_EQ(manager.ElapsedTime(), 10);
    EXPECT_TRUE(ended.empty());
}

TEST_F(TimeManagerTest, DisablingStopsCountingSilently) {
    TimeManager& manager = MakeGame(1);
    RunTo(3.5);
    manager.SetEnabled(false);
    EXPECT_FALSE(manager.IsCounting());
    RunTo(8.0);
    // Enabling the component again does not resume the count: the elapsed time stays at the 3
    // seconds reached before it was disabled, and no Stopped event tells of the break.
    manager.SetEnabled(true);
    RunTo(12.0);
    EXPECT_EQ(manager.ElapsedTime(), 3);
    EXPECT_TRUE(ended.empty());

    // A new count may start and keeps adding to the same elapsed time.
    manager.StartTimer(2);
    RunTo(15.0);
    EXPECT_EQ(counted.back(), (Counted{6, 15.0}));
    // The limit applies to the new count's own seconds and not to the total: 2 seconds plus the
    // extra one, started at 12.0, end at 15.0 with 3 + 3 = 6 elapsed.
    EXPECT_EQ(ended, (std::vector<Ended>{{2, 6, true, 15.0}}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TimeManagerTest, FirstInstanceWinsAndTheNextGameSceneStartsFromZero) {
    TimeManager& first = MakeGame(1);
    TimeManager& second = engine::Entity::Create("Second").AddComponent<TimeManager>();
    second._gameTime = 1;
    // Both managers report into the same vectors, so a second one that counted would show up as
    // extra events in the sizes checked below.
    Listen(second);
    // The frame that follows destroys the second entity. The Ref then tests as empty, while the
    // plain reference `second` must not be used any more.
    engine::Ref<engine::Entity> secondEntity = &second.entity();
    Tick();
    EXPECT_FALSE(secondEntity);
    EXPECT_EQ(TimeManager::Instance(), &first);
    // The Tick above left the time one kFrame past the start. Fine steps up to a whole second let
    // the quarter-second steps land on the seconds again.
    RunTo(1.0);
    RunTo(61.0, 0.25);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_EQ(counted.size(), 61u);

    counted.clear();
    ended.clear();
    // Loading another scene replaces the first manager and moves `start`, so the times of the new
    // count are again measured from zero.
    TimeManager& next = MakeGame(2, "Haunted - MainScene");
    EXPECT_EQ(TimeManager::Instance(), &next);
    EXPECT_EQ(next.ElapsedTime(), 0);
    RunTo(1.0);
    EXPECT_EQ(counted, (std::vector<Counted>{{1, 1.0}}));
}

TEST_F(TimeManagerTest, FinishingTimeIsMinutesAndSecondsWithTheirUnits) {
    struct Case {
        const char* storedLanguage;  // nullptr: no localization manager
        bool units;
        std::string minutesUnit;
        std::string secondsUnit;
    };
    // Without a localization manager the English unit is used. In the last case no unit assets are
    // assigned and the bare numbers are returned.
    const Case cases[] = {
        {nullptr, true, "min", "s"},
        {"fr", true, " min ", " s"},
        {"en", true, "min", "s"},
        {"fr", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedLanguage != nullptr ? c.storedLanguage : "no manager");
        if (c.storedLanguage != nullptr) {
            const std::string folder = engine::Application::streamingAssetsPath() + "/Localization";
            ASSERT_TRUE(engine::Files::CreateDirectory(folder));
            // The CSV has only its header row, since the units tested here come from the assets
            // created below.
            ASSERT_TRUE(
                engine::Files::WriteAllText(folder + "/" + c.storedLanguage + ".csv", "\"key\",\"text\""));
            // The language is stored before the manager is created, so that it is there when the
            // manager looks for it.
            engine::PlayerPrefs::SetString(LocalizationManager::GAME_LANG, c.storedLanguage);
            engine::Entity::Create("Localization").AddComponent<LocalizationManager>();
        }
        auto& minutes = engine::Assets::Create<LocalizedStringData>("Minutes unit");
        minutes._en = "min";
        minutes._fr = " min ";
        auto& seconds = engine::Assets::Create<LocalizedStringData>("Seconds unit");
        seconds._en = "s";
        seconds._fr = " s";
        TimeManager& manager = MakeGame(60);
        if (c.units) {
            // The units are assigned after the scene has started, which works because they are
            // looked up when a text is asked for.
            manager._minutesUnit = &minutes;
            manager._secondsUnit = &seconds;
        }
        EXPECT_EQ(manager.GetElapsedMinutes(), "0" + c.minutesUnit);
        EXPECT_EQ(manager.GetElapsedInnerSeconds(), "0" + c.secondsUnit);
        // 754 seconds are 12 * 60 + 34, which gives "12" and "34" before the units.
        RunTo(754.0, 0.25);
        EXPECT_EQ(manager.GetElapsedMinutes(), "12" + c.minutesUnit);
        EXPECT_EQ(manager.GetElapsedInnerSeconds(), "34" + c.secondsUnit);
        // The stored language and the CSV folder are removed by hand so that the next case does
        // not find those of this one.
        engine::PlayerPrefs::DeleteKey(LocalizationManager::GAME_LANG);
        std::filesystem::remove_all(engine::Application::streamingAssetsPath() + "/Localization");
        runtime().Reset();
    }
}

}  // namespace
}  // namespace Tarvix::Lumora::Timer
