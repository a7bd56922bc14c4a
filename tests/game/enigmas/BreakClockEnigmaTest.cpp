/*
 * Plays a puzzle in which quick taps fill a gauge that drains over time, and a full gauge breaks a
 * clock. OpenBreakable builds the animated clock outside the puzzle's view, then the view with its
 * gauge, comments and tap zone, and returns pointers to them. A tap goes to ReactToTouch and
 * raises the gauge; at the fifth level the break animation starts, and its closing event lets the
 * puzzle set ClockDestroyed, close and remove the clock. The tests read the gauge through its
 * step, its visible levels and its log lines.
 */
#include "game/enigmas/BreakClockEnigma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "tests/game/enigmas/ViewRig.h"

namespace {

using engine::LogLevel;
using enigma_testing::Flag;

// Must match the logged text letter for letter, including its spelling, or GaugeLog finds no
// lines.
const std::string kPrefix = "<color=teal>[ClockBreaEnigma]</color>";

// The clock entity is held by a Ref because the puzzle destroys it and the tests then check that
// it is gone. The animator is a plain pointer to a component on that entity, so it must not be
// used after that point.
struct Breakable {
    BreakClockEnigma* puzzle = nullptr;
    ClockBreakEnigmaGauge* gauge = nullptr;
    std::vector<engine::Entity*> levels;
    std::vector<engine::Entity*> comments;
    engine::Entity* tapZone = nullptr;
    engine::Ref<engine::Entity> clock;
    engine::Animator* animator = nullptr;
};

class BreakClockEnigmaTest : public enigma_testing::ViewTest {
  protected:
    // The Orlith clock: a gauge of five levels draining every 3 s, a tap zone over the view, and the
    // animated clock (a shake on "Move", a 1.5 s break on "Break" that reports its end).
    Breakable OpenBreakable(float firstElapsed = 0) {
        BuildGame();
        Breakable clock;
        auto& shake = engine::Assets::Create<engine::AnimationClip>("Shake");
        shake.length = 0.3f;
        auto& breaking = engine::Assets::Create<engine::AnimationClip>("Break");
        breaking.length = 1.5f;
        // Placed at the very end of the 1.5 s clip, so the puzzle learns of the break only when it
        // has played in full.
        breaking.AddEvent(1.5f, "InvokeOnFinished");
        auto& controller = engine::Assets::Create<engine::AnimatorController>("Orlith Clock");
        controller.AddTrigger("Move");
        controller.AddTrigger("Break");
        auto& idle = controller.AddState("Idle");
        idle.AddTransition("Breaking").When("Break");
        // Breaking can be reached from Idle and from Shaking, so a final tap that comes during the
        // 0.3 s shake still breaks the clock.
        idle.AddTransition("Shaking").When("Move");
        auto& shaking = controller.AddState("Shaking", &shake);
        shaking.AddTransition("Breaking").When("Break");
        // An exit time of 1 means one full pass of the clip, after which the clock rests again.
        shaking.AddTransition("Idle").WithExitTime(1);
        // This state has no transition out, so further taps cannot bring the clock back to resting
        // or shaking.
        controller.AddState("Breaking", &breaking);
        // Built before the view, because the view's callback fetches the events component from
        // this entity. It is not a child of the view, so hiding the puzzle does not hide the
        // clock.
        Construct([&] {
            auto& content = engine::Entity::Create("ClockContent");
            auto& orlithClock = engine::Entity::Create("OrlithClock", &content);
            clock.clock = &orlithClock;
            clock.animator = &orlithClock.AddComponent<engine::Animator>();
            clock.animator->runtimeAnimatorController = &controller;
            orlithClock.AddComponent<ClockBreakEnigmaEvents>();
        });
        clock.puzzle = &BuildView<BreakClockEnigma>("BreakClockEnigma", [&](BreakClockEnigma& puzzle) {
            engine::Entity& view = puzzle.entity();
            puzzle._sceneName = "Orlith - Clock";
            puzzle._clockEvents = clock.clock->GetComponent<ClockBreakEnigmaEvents>();
            puzzle._success = &engine::Assets::Create<engine::AudioClip>("Hit", 0.03125f);
            puzzle._destroy = &engine::Assets::Create<engine::AudioClip>("Shatter", 1.0f);
            auto& gaugeEntity = engine::Entity::Create("Gauge", &view);
            gaugeEntity.AddComponent<engine::RectTransform>();
            clock.gauge = &gaugeEntity.AddComponent<ClockBreakEnigmaGauge>();
            // Must match the number of level entities created below, one per step.
            clock.gauge->_maxStep = 5;
            // The value counts as time already spent towards the first drain: with 1, the first
            // level goes after 3 - 1 = 2 s.
            clock.gauge->_timesBetweenLevels = {firstElapsed};
            for (int i = 1; i <= 5; ++i) {
                auto& level = engine::Entity::Create("GaugeLevel" + std::to_string(i), &gaugeEntity);
                clock.levels.push_back(&level);
                clock.gauge->_levels.emplace_back(&level);
            }
            for (int i = 1; i <= 3; ++i) {
                auto& comment = engine::Entity::Create("BreakClockComment" + std::to_string(i), &view);
                clock.comments.push_back(&comment);
                clock.gauge->_texts.emplace_back(&comment);
            }
            puzzle._gauges.emplace_back(clock.gauge);
            // The init-capture binds to the puzzle itself, so the callback stays valid after this
            // builder function has returned.
            clock.tapZone = &enigma_testing::AddButton(view, "TapZone", {0, 0},
                                                       [&p = puzzle] { p.ReactToTouch(); }, {1000, 1000})
                                 .entity();
        });
        game.flags->SetFlag(Flag::InEnigma, true);
        clock.puzzle->entity().SetActive(true);
        Tick();
        log.Clear();
        game.audio->Clear();
        return clock;
    }

    // Keeps the gauge's own lines and cuts off the prefix but not the blank after it, which is why
    // the expected texts start with a space, as in " increase 1".
    std::vector<std::string> GaugeLog() const {
        std::vector<std::string> lines;
        for (const std::string& line : log.Texts(LogLevel::Info)) {
            if (line.starts_with(kPrefix)) {
                lines.push_back(line.substr(kPrefix.size()));
            }
        }
        return lines;
    }

    // Counts the active levels without looking at which ones they are, so the order of filling is
    // not checked here.
    static int Shown(const Breakable& clock) {
        int shown = 0;
        for (const engine::Entity* level : clock.levels) {
            shown += level->activeSelf() ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(BreakClockEnigmaTest, FiveQuickTapsBreakTheClockAndTheTinyDoorsHintStaysInTheBar) {
    Breakable clock = OpenBreakable();
    EXPECT_EQ(Shown(clock), 0);
    for (const engine::Entity* comment : clock.comments) {
        EXPECT_FALSE(comment->activeSelf());
    }
    for (int tap = 1; tap <= 4; ++tap) {
        TapOn(*clock.tapZone);
        EXPECT_EQ(Shown(clock), tap);
    }
    EXPECT_EQ(Started(), std::vector<std::string>(4, "play:Hit"));
    TapOn(*clock.tapZone);
    EXPECT_EQ(clock.gauge->ActualStep(), 5);
    // The fifth tap plays the shatter in place of a hit, so the full run gives four hits and one
    // shatter.
    EXPECT_EQ(Started().back(), "play:Shatter");
    EXPECT_EQ(GaugeLog(), (std::vector<std::string>{" increase 1", " increase 2", " increase 3",
                                                    " increase 4", " increase 5"}));
    // The animator takes up the trigger on its next update, so its state can be read only after a
    // tick.
    Tick();
    EXPECT_TRUE(clock.animator->GetCurrentAnimatorStateInfo(0).IsName("Breaking"));
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::ClockDestroyed)) << "the clock is still breaking";
    EXPECT_TRUE(clock.puzzle->entity().activeSelf());

    Advance(1.5);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "onfinished"));
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::ClockDestroyed));
    EXPECT_TRUE(clock.puzzle->IsResolved());
    EXPECT_FALSE(clock.puzzle->entity().activeSelf());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::InEnigma));
    EXPECT_TRUE(game.buttons->activeSelf());
    EXPECT_EQ(game.barText->text, "DoorText");
    // The entity is really gone only after another tick, and the hint must outlast that too.
    Tick();
    EXPECT_FALSE(clock.clock) << "the clock is destroyed, revealing the tiny door";
    EXPECT_EQ(game.barText->text, "DoorText");
}

TEST_F(BreakClockEnigmaTest, TapsOnAFullGaugeBreakAgainWithoutASecondShatter) {
    Breakable clock = OpenBreakable();
    // Taps 1 to 4 hit and tap 5 shatters; taps 6 and 7 leave the step at 5 and add no sound.
    for (int tap = 0; tap < 7; ++tap) {
        TapOn(*clock.tapZone);
    }
    EXPECT_EQ(clock.gauge->ActualStep(), 5);
    EXPECT_EQ(game.audio->Count("play", "Shatter"), 1);
    EXPECT_EQ(game.audio->Count("play", "Hit"), 4);
    // Leaves a quarter of a second beyond the 1.5 s break, enough for the clock to be removed as
    // well.
    Advance(1.75);
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::ClockDestroyed));
    EXPECT_FALSE(clock.clock);
    EXPECT_FALSE(clock.puzzle->entity().activeSelf());
}

TEST_F(BreakClockEnigmaTest, WithoutTapsTheGaugeDrainsOneLevelEveryThreeSecondsDownToEmpty) {
    struct Case {
        float firstElapsed;
        double firstDrain;
    };
    ForEachCase({Case{0, 3}, Case{1, 2}}, [&](const Case& c) {
        Breakable clock = OpenBreakable(c.firstElapsed);
        for (int tap = 0; tap < 3; ++tap) {
            TapOn(*clock.tapZone);
        }
        // Drops the three increases, so that GaugeLog holds the drains alone at the end.
        log.Clear();
        // The gauge started one frame before the taps.
        const double sinceStart =
            4 * engine::testing::RuntimeTest::kFrame + 6 * engine::testing::RuntimeTest::kFrame;
        // Stops 0.0625 s short of the first drain, and the next 0.125 s step passes it by as much.
        // For Case{0, 3} the checks fall at 2.9375 and 3.0625 s, then at 6.0625 and 9.0625 s, each
        // just after a drain.
        Advance(c.firstDrain - sinceStart - 0.0625);
        EXPECT_EQ(clock.gauge->ActualStep(), 3) << c.firstElapsed;
        Advance(0.125);
        EXPECT_EQ(clock.gauge->ActualStep(), 2) << c.firstElapsed;
        EXPECT_EQ(Shown(clock), 2);
        Advance(3);
        EXPECT_EQ(clock.gauge->ActualStep(), 1) << c.firstElapsed;
        Advance(3);
        EXPECT_EQ(clock.gauge->ActualStep(), 0) << c.firstElapsed;
        // Three more drain periods pass on an empty gauge: the step stays at 0 and no fourth
        // decrease is logged.
        Advance(9);
        EXPECT_EQ(clock.gauge->ActualStep(), 0) << c.firstElapsed;
        EXPECT_EQ(Shown(clock), 0);
        EXPECT_EQ(GaugeLog(), (std::vector<std::string>{" decrease 2", " decrease 1", " decrease 0"}));
        EXPECT_FALSE(game.flags->IsFlagSet(Flag::ClockDestroyed));
    });
}

TEST_F(BreakClockEnigmaTest, LosingTheMarkerHidesThePuzzle) {
    Breakable clock = OpenBreakable();
    TapOn(*clock.tapZone);
    // The event is static and may have other listeners, so the test compares with the count before
    // the loss instead of a fixed number.
    const std::size_t listening = TrackerHandler::TrackingLost.ListenerCount();
    TrackerHandler::TrackingLost.Invoke();
    EXPECT_FALSE(clock.puzzle->entity().activeSelf());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::InEnigma));
    EXPECT_EQ(TrackerHandler::TrackingLost.ListenerCount(), listening - 1)
        << "the hidden puzzle no longer listens";

    // Shown again, the puzzle must have subscribed anew, or the second loss would leave it open.
    clock.puzzle->entity().SetActive(true);
    Tick();
    TrackerHandler::TrackingLost.Invoke();
    EXPECT_FALSE(clock.puzzle->entity().activeSelf());
}

}  // namespace
