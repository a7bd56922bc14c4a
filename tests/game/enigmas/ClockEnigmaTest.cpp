/*
 * Turns the two hands of a clock by tapping its four buttons and checks the position, the sounds
 * and the outcome. Each hand has twelve positions, 0 to 11, of 30 degrees each, and wraps at both
 * ends. When the hour is at 10 and the minute at 2 the puzzle stands by, ignores further taps, and
 * after a delay closes its view. The reward and the change of face belong to that last step, and a
 * test without a reward shows what is left out.
 */
#include "game/enigmas/ClockEnigma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/enigmas/ViewRig.h"

namespace {

using enigma_testing::Flag;

// Plain pointers to what OpenClock built, owned elsewhere. The reward stays null when the clock is
// built without one.
struct Clock {
    ClockEnigma* puzzle = nullptr;
    engine::Entity* hourUp = nullptr;
    engine::Entity* hourDown = nullptr;
    engine::Entity* minuteUp = nullptr;
    engine::Entity* minuteDown = nullptr;
    engine::Entity* faceUnset = nullptr;
    engine::Entity* faceSet = nullptr;
    Tarvix::Lumora::Item* reward = nullptr;
};

bool SameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. Both must have unit length; the limit then allows a difference of about 0.16
    // degrees.
    return std::abs(glm::dot(a, b)) > 1 - 1e-6f;
}

class ClockEnigmaTest : public enigma_testing::ViewTest {
  protected:
    // The Haunted clock face: hands at 0, four buttons, the face swapped on success, LetterE.
    Clock OpenClock(bool reward = true) {
        BuildGame({.level = ARLevel::Haunted});
        Clock clock;
        clock.puzzle = &BuildView<ClockEnigma>("ClockEnigma", [&](ClockEnigma& puzzle) {
            engine::Entity& view = puzzle.entity();
            puzzle._sceneName = "Haunted - Clock";
            auto& face = engine::Entity::Create("Face", &view);
            face.AddComponent<engine::RectTransform>();
            auto& hourHand = engine::Entity::Create("HourHand", &face);
            hourHand.AddComponent<engine::RectTransform>();
            auto& minuteHand = engine::Entity::Create("MinuteHand", &face);
            minuteHand.AddComponent<engine::RectTransform>();
            puzzle.hourNeedle = &hourHand;
            puzzle.minuteNeedle = &minuteHand;
            clock.faceUnset = &engine::Entity::Create("FaceUnset", &face);
            clock.faceSet = &engine::Entity::Create("FaceSet", &face);
            // Starts hidden, with the other face on show, so a swap can be seen on both.
            clock.faceSet->SetActive(false);
            puzzle._timeNotSetup = clock.faceUnset;
            puzzle._timeSetup = clock.faceSet;
            puzzle._clockSound = &engine::Assets::Create<engine::AudioClip>("Step", 0.03125f);
            puzzle._solution = &engine::Assets::Create<engine::AudioClip>("Set", 1.0f);
            if (reward) {
                clock.reward = &enigma_testing::MakeReward("LetterE");
                puzzle.reward = clock.reward;
            }
            using enigma_testing::AddButton;
            // The capture binds to the puzzle object and not to the callback's parameter, so the
            // button can use it long after this callback has returned.
            clock.hourUp =
                &AddButton(view, "HourUpButton", {-200, -600}, [&p = puzzle] { p.IncreaseHour(); }).entity();
            clock.hourDown = &AddButton(view, "HourDownButton", {-200, -800}, [&p = puzzle] {
                                  p.DecreaseHour();
                              }).entity();
            clock.minuteUp = &AddButton(view, "MinuteUpButton", {200, -600}, [&p = puzzle] {
                                  p.IncreaseMinute();
                              }).entity();
            clock.minuteDown = &AddButton(view, "MinuteDownButton", {200, -800}, [&p = puzzle] {
                                    p.DecreaseMinute();
                                }).entity();
        });
        // Set by hand, as the view is opened here directly; a solved clock is expected to clear it
        // again.
        game.flags->SetFlag(Flag::InEnigma, true);
        clock.puzzle->entity().SetActive(true);
        Tick();
        // Opening the view may log or play something, so both records are emptied to leave only
        // what the taps cause.
        log.Clear();
        game.audio->Clear();
        return clock;
    }

    void TapTimes(engine::Entity& button, int times) {
        for (int i = 0; i < times; ++i) {
            // Every round is a complete tap, so it moves the hand by one position.
            TapOn(button);
        }
    }
};

TEST_F(ClockEnigmaTest, TenPastTenSetWithTheButtonsGivesTheLetterAndSetsTheFace) {
    Clock clock = OpenClock();
    // The shortest way: the hour hand back twice (0, 11, 10), the minute hand on twice.
    TapTimes(*clock.hourDown, 2);
    TapTimes(*clock.minuteUp, 2);
    EXPECT_EQ(clock.puzzle->hour, 10);
    // The minute is stored as a position, not in minutes: 2 on the dial is ten past.
    EXPECT_EQ(clock.puzzle->minute, 2);
    // Ten positions of 30 degrees make 300, negative because the hands turn clockwise; the minute
    // hand's two make 60.
    EXPECT_TRUE(SameRotation(clock.puzzle->hourNeedle->transform().localRotation(),
                             engine::math::Euler({0, 0, -300})));
    EXPECT_TRUE(SameRotation(clock.puzzle->minuteNeedle->transform().localRotation(),
                             engine::math::Euler({0, 0, -60})));
    // Two steps of each hand give four sounds, and nothing else has started: the success sound
    // waits for the delay.
    EXPECT_EQ(Started(), (std::vector<std::string>(4, "play:Step")));
    EXPECT_TRUE(clock.puzzle->IsStandedBy());

    // The hands are still during the cool-down.
    game.audio->Clear();
    TapOn(*clock.hourUp);
    EXPECT_EQ(clock.puzzle->hour, 10);
    EXPECT_TRUE(Started().empty());

    // Brings the puzzle past its delay; the effects below are checked only from here on.
    Advance(1.25);
    EXPECT_TRUE(clock.puzzle->IsResolved());
    EXPECT_FALSE(clock.puzzle->entity().activeSelf());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::InEnigma));
    EXPECT_EQ(game.ui->ShownItem(), clock.reward);
    EXPECT_EQ(Started(), std::vector<std::string>{"play:Set"});
    EXPECT_FALSE(clock.faceUnset->activeSelf());
    EXPECT_TRUE(clock.faceSet->activeSelf());
}

TEST_F(ClockEnigmaTest, TheHandsGoRoundTheTwelvePositions) {
    struct Case {
        std::string name;
        std::vector<std::pair<int, int>> taps;  // button (0 hour up, 1 hour down, 2 minute up, 3 down), times
        int hour;
        int minute;
    };
    // No case passes through hour 10 with minute 2 on its way, since the puzzle would stand by
    // there and ignore the remaining taps. The fourth, for example, has the hour at 10 while the
    // minute goes 0, 11, 10, 9.
    const std::vector<Case> cases = {
        {"from 11 the hour goes on to 0", {{0, 11}, {0, 1}}, 0, 0},
        {"from 0 the minute goes back to 11", {{3, 1}}, 0, 11},
        {"the minute hand alone", {{2, 5}, {3, 2}}, 0, 3},
        {"the right hour with the wrong minute", {{1, 2}, {3, 3}}, 10, 9},
        {"the right minute with the wrong hour", {{0, 2}, {2, 2}}, 2, 2},
    };
    ForEachCase(cases, [&](const Case& c) {
        Clock clock = OpenClock();
        // The order has to match the button numbers used in the cases.
        engine::Entity* buttons[] = {clock.hourUp, clock.hourDown, clock.minuteUp, clock.minuteDown};
        for (const auto& [button, times] : c.taps) {
            TapTimes(*buttons[button], times);
        }
        EXPECT_EQ(clock.puzzle->hour, c.hour) << c.name;
        EXPECT_EQ(clock.puzzle->minute, c.minute) << c.name;
        // Checks the hand on screen as well as the number: minute 9 must stand at -270 degrees,
        // and 11 at -330.
        EXPECT_TRUE(SameRotation(clock.puzzle->minuteNeedle->transform().localRotation(),
                                 engine::math::Euler({0, 0, -30.0f * static_cast<float>(c.minute)})))
            << c.name;
        EXPECT_FALSE(clock.puzzle->IsStandedBy()) << c.name;
        // Longer than the 1.25 s that is enough for a right setting, so a late success would be
        // caught.
        Advance(1.5);
        EXPECT_FALSE(clock.puzzle->IsResolved()) << c.name;
        EXPECT_TRUE(clock.puzzle->entity().activeSelf()) << c.name;
    });
}

TEST_F(ClockEnigmaTest, WithoutARewardTheClockIsSetButTheFaceStaysUnset) {
    // The same winning taps as in the first test, so the missing reward is the only difference.
    Clock clock = OpenClock(false);
    TapTimes(*clock.hourDown, 2);
    TapTimes(*clock.minuteUp, 2);
    Advance(1.25);
    EXPECT_TRUE(clock.puzzle->IsResolved());
    EXPECT_FALSE(clock.puzzle->entity().activeSelf());
    EXPECT_EQ(game.ui->ShownItem(), nullptr);
    // The swap of faces and the success sound come with the reward, so without one the clock
    // resolves and closes in silence.
    EXPECT_TRUE(clock.faceUnset->activeSelf());
    EXPECT_EQ(game.audio->Count("play", "Set"), 0);
}

}  // namespace
