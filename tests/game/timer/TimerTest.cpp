#include "game/timer/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing.h"

namespace Tarvix::Lumora::Timer {
namespace {

// One announced second (`tick` = seconds left) or the end (tick = 0), and when it came.
struct Beat {
    int tick;
    double at;
    bool operator==(const Beat&) const = default;
};

class TimerTest : public engine::testing::RuntimeTest {
  protected:
    // The timer starts counting in the next frame, which is where `start` lies.
    Timer& MakeTimer(int baseTimer) {
        Timer& timer = engine::Entity::Create("Timer").AddComponent<Timer>();
        timer.SetBaseTimer(baseTimer);
        timer.Tick.Add([this](int left) { beats.push_back({left, Now()}); });
        timer.End.Add([this] { beats.push_back({0, Now()}); });
        start = engine::Time::time() + kFrame;
        return timer;
    }
    double Now() const { return engine::Time::time() - start; }
    void RunTo(double seconds) { Advance(start + seconds - engine::Time::time()); }

    double start = 0;
    std::vector<Beat> beats;
};

TEST_F(TimerTest, CountsDownFromTheStartValueThenEnds) {
    struct Case {
        int baseTimer;
        std::vector<Beat> beats;
    };
    const Case cases[] = {
        {3, {{3, 0.0}, {2, 1.0}, {1, 2.0}, {0, 3.0}}},
        {1, {{1, 0.0}, {0, 1.0}}},
        {0, {{0, 0.0}}},
        {-2, {{0, 0.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseTimer);
        Timer& timer = MakeTimer(c.baseTimer);
        EXPECT_EQ(timer.BaseTimer(), c.baseTimer);
        RunTo(6.0);
        EXPECT_EQ(beats, c.beats);
        EXPECT_FALSE(timer.IsCounting());
        EXPECT_EQ(timer.TimeLeft(), c.baseTimer > 0 ? 0 : c.baseTimer);
        beats.clear();
        runtime().Reset();
    }
}

// A minute at frame steps that are not exact in binary ends after a minute, not a frame per second late.
TEST_F(TimerTest, AMinuteEndsOnTimeAtCommonFrameRates) {
    for (double dt : {1.0 / 60, 1.0 / 30, 1.0 / 144}) {
        SCOPED_TRACE(dt);
        MakeTimer(60);
        start = engine::Time::time() + dt;
        while ((beats.empty() || beats.back().tick != 0) && Now() < 70) {
            Tick(dt);
        }
        ASSERT_EQ(beats.size(), 61u);
        for (std::size_t i = 0; i < beats.size(); ++i) {
            ASSERT_GE(beats[i].at, static_cast<double>(i) - 1e-6) << i;
            ASSERT_LT(beats[i].at, static_cast<double>(i) + dt) << i;
        }
        EXPECT_EQ(beats.back().tick, 0);
        beats.clear();
        runtime().Reset();
    }
}

TEST_F(TimerTest, PauseKeepsTheSecondsLeftAndStartGoesOnFromThem) {
    Timer& timer = MakeTimer(5);
    RunTo(1.5);
    timer.PauseTimer();
    EXPECT_FALSE(timer.IsCounting());
    RunTo(4.0);
    EXPECT_EQ(timer.TimeLeft(), 4);
    // The second in progress at the pause is not counted: the current value is announced again.
    timer.StartTimer();
    // Asked again while counting, it changes nothing.
    timer.StartTimer();
    RunTo(10.0);
    EXPECT_EQ(beats,
              (std::vector<Beat>{{5, 0.0}, {4, 1.0}, {4, 4.0}, {3, 5.0}, {2, 6.0}, {1, 7.0}, {0, 8.0}}));
}

TEST_F(TimerTest, RestartBeginsAgainFromTheStartValue) {
    Timer& timer = MakeTimer(3);
    RunTo(1.5);
    timer.RestartTimer();
    RunTo(2.0);
    timer.SetBaseTimer(1);
    RunTo(6.0);
    EXPECT_EQ(beats, (std::vector<Beat>{{3, 0.0}, {2, 1.0}, {3, 1.5}, {2, 2.5}, {1, 3.5}, {0, 4.5}}));
    // After the end, a restart counts the new start value.
    beats.clear();
    timer.RestartTimer();
    RunTo(8.0);
    EXPECT_EQ(beats, (std::vector<Beat>{{1, 6.0}, {0, 7.0}}));
}

}  // namespace
}  // namespace Tarvix::Lumora::Timer
