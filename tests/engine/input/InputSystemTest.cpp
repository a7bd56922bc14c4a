/*
 * Checks how queued device input becomes per-frame state for the keyboard, mouse, touchscreen and
 * accelerometer. InputSimulator calls stand for the hardware, and a Tick latches what they queued,
 * so reads before the tick still show the old state. Changes that would hide one another, such as
 * a press and release of one button, are spread over successive frames, while mouse moves and
 * typed text are merged into one. The closing tests cover absent devices and what a runtime reset
 * restores.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/testing.h"

namespace engine::testing {
namespace {

using InputSystemTest = RuntimeTest;

struct ButtonFrame {
    bool pressed, pressedThisFrame, releasedThisFrame;
};

// Runs one frame per expected entry: beforeFrame queues input, tick applies it, then the control
// is read. The control is fetched anew after each tick instead of being held across frames.
// Indices passed to beforeFrame start at 0, while failure messages count from 1.
void ExpectFrames(const std::vector<ButtonFrame>& expected, const std::function<ButtonControl&()>& control,
                  const std::function<void(int)>& beforeFrame, const std::function<void()>& tick) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        beforeFrame(static_cast<int>(i));
        tick();
        ButtonControl& c = control();
        EXPECT_EQ(c.isPressed(), expected[i].pressed) << "frame " << i + 1;
        EXPECT_EQ(c.wasPressedThisFrame(), expected[i].pressedThisFrame) << "frame " << i + 1;
        EXPECT_EQ(c.wasReleasedThisFrame(), expected[i].releasedThisFrame) << "frame " << i + 1;
    }
}

TEST_F(InputSystemTest, EscapePressLastsExactlyOneFrameAndReleaseIsSeenOnItsOwn) {
    ASSERT_NE(Keyboard::current(), nullptr) << "a desktop has a keyboard";
    // Frame 1 press, frame 3 release.
    ExpectFrames(
        {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}},
        []() -> ButtonControl& { return Keyboard::current()->escapeKey(); },
        [](int frame) {
            // Nothing is queued for the second frame, so the key stays pressed there without
            // counting as pressed this frame.
            if (frame == 0) {
                InputSimulator::PressKey(Key::Escape);
            } else if (frame == 2) {
                InputSimulator::ReleaseKey(Key::Escape);
            }
        },
        [this] { Tick(); });
}

TEST_F(InputSystemTest, PressAndReleaseQueuedTogetherAreSpreadOverTwoFrames) {
    // Three changes to one button need three frames: down, up, down. The fourth expected frame
    // shows the last press still held, with no new edge.
    InputSimulator::PressMouse();
    InputSimulator::ReleaseMouse();
    InputSimulator::PressMouse();
    ExpectFrames(
        {{true, true, false}, {false, false, true}, {true, true, false}, {true, false, false}},
        []() -> ButtonControl& { return Mouse::current()->leftButton(); }, [](int) {}, [this] { Tick(); });
}

TEST_F(InputSystemTest, MousePositionAndDeltaAreLatchedPerFrame) {
    InputSimulator::MoveMouse({10, 20});
    // The later move wins, and the delta spans the whole frame: from (0, 0) to (30, 25), skipping
    // the stop at (10, 20).
    InputSimulator::MoveMouse({30, 25});
    EXPECT_EQ(Mouse::current()->position(), Vector2(0, 0)) << "nothing changes before the frame";
    Tick();
    EXPECT_EQ(Mouse::current()->position(), Vector2(30, 25));
    EXPECT_EQ(Mouse::current()->delta(), Vector2(30, 25));
    Tick();
    // The position stays, but a frame without movement must clear the delta.
    EXPECT_EQ(Mouse::current()->delta(), Vector2(0, 0));
}

TEST_F(InputSystemTest, TouchGoesThroughItsPhasesOneFrameEach) {
    InputSimulator::AddTouchscreen();
    // The begin and end are queued together before the loop, so the first two steps add no input
    // and still see Began and then Ended.
    InputSimulator::BeginTouch(3, {100, 100});
    InputSimulator::EndTouch(3);
    // An empty phase means that no primary touch is expected in that frame; position and delta are
    // then not compared.
    struct Step {
        std::function<void()> input;
        std::optional<TouchPhase> phase;
        Vector2 position, delta;
    };
    const std::vector<Step> steps = {
        {[] {}, TouchPhase::Began, {100, 100}, {0, 0}},
        {[] {}, TouchPhase::Ended, {100, 100}, {0, 0}},
        {[] {}, std::nullopt, {}, {}},
        {[] {
             InputSimulator::BeginTouch(4, {0, 0});
         },
         TouchPhase::Began,
         {0, 0},
         {0, 0}},
        {[] {}, TouchPhase::Stationary, {0, 0}, {0, 0}},
        {[] {
             InputSimulator::MoveTouch(4, {5, 7});
         },
         TouchPhase::Moved,
         {5, 7},
         {5, 7}},
        {[] { InputSimulator::CancelTouch(4); }, TouchPhase::Canceled, {5, 7}, {0, 0}},
        {[] {}, std::nullopt, {}, {}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].input();
        Tick();
        const auto touch = Touchscreen::current()->primaryTouch();
        // This must be an assertion that stops the test, since the phase is dereferenced below
        // when a touch exists.
        ASSERT_EQ(touch.has_value(), steps[i].phase.has_value()) << "frame " << i + 1;
        if (touch) {
            EXPECT_EQ(touch->phase, *steps[i].phase) << "frame " << i + 1;
            EXPECT_EQ(touch->position, steps[i].position) << "frame " << i + 1;
            EXPECT_EQ(touch->delta, steps[i].delta) << "frame " << i + 1;
        }
    }
}

TEST_F(InputSystemTest, TypedTextHoldsTheFramesTextAndTheEditingKeys) {
    InputSimulator::TypeText("ab");
    // Backspace appears as \b in its place between the texts, so a text field can replay the edits
    // in order. All three calls land in the same frame.
    InputSimulator::PressKey(Key::Backspace);
    InputSimulator::TypeText("ç");
    Tick();
    EXPECT_EQ(Keyboard::current()->typedTextThisFrame(), "ab\bç");
    Tick();
    EXPECT_EQ(Keyboard::current()->typedTextThisFrame(), "");
}

TEST_F(InputSystemTest, AccelerometerIsAbsentByDefaultAndReportsOnlyOnceEnabled) {
    EXPECT_EQ(Accelerometer::current(), nullptr);
    // Sent while no sensor exists; the reading expected at the end is the later one.
    InputSimulator::SetAcceleration({0, 0, -1});
    Tick();
    InputSimulator::AddAccelerometer();
    Accelerometer& sensor = *Accelerometer::current();
    InputSimulator::SetAcceleration({0.5f, 0, -1});
    Tick();
    EXPECT_FALSE(sensor.enabled());
    // A sensor that is present but not enabled reads zero even after a tick with new input.
    EXPECT_EQ(sensor.acceleration(), Vector3(0, 0, 0));
    sensor.Enable();
    // Enabling exposes the latest value at once, without another frame.
    EXPECT_EQ(sensor.acceleration(), Vector3(0.5f, 0, -1));
}

TEST_F(InputSystemTest, AbsentDevicesReadAsNullAndTheirInputIsDropped) {
    InputSimulator::RemoveKeyboard();
    InputSimulator::RemoveMouse();
    EXPECT_EQ(Keyboard::current(), nullptr);
    EXPECT_EQ(Mouse::current(), nullptr);
    EXPECT_EQ(Touchscreen::current(), nullptr);
    InputSimulator::PressKey(Key::Escape);
    InputSimulator::PressMouse();
    Tick();
    // Adding the keyboard after the press shows that the input was dropped and not stored for a
    // device that arrives later.
    InputSimulator::AddKeyboard();
    Tick();
    EXPECT_FALSE(Keyboard::current()->escapeKey().isPressed()) << "input for an absent device is not kept";
    EXPECT_FALSE(InputSimulator::HasPendingInput());
}

TEST_F(InputSystemTest, ResetGivesFreshDevices) {
    InputSimulator::PressKey(Key::Space);
    InputSimulator::AddAccelerometer();
    InputSimulator::RemoveMouse();
    Tick();
    // Confirms the key is down first, as otherwise the check after the reset would pass without
    // proving anything.
    ASSERT_TRUE(Keyboard::current()->spaceKey().isPressed());
    runtime().Reset();
    EXPECT_FALSE(Keyboard::current()->spaceKey().isPressed());
    // Reset returns to the default device set: the removed mouse is back and the added
    // accelerometer is gone.
    EXPECT_NE(Mouse::current(), nullptr);
    EXPECT_EQ(Accelerometer::current(), nullptr);
}

}  // namespace
}  // namespace engine::testing
