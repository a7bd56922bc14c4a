/*
 * Runs the mouse and touch controllers on simulated input and compares the swipe events they
 * raise, in order and with their positions. A watcher behaviour updates the controller each frame
 * and turns every event into text, so one list shows the whole course of a swipe. Input set
 * between ticks takes effect in the next one. The last test checks the rotating particle by
 * itself.
 */
#include "game/ar/Controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputSimulator.h"
#include "engine/testing.h"
#include "game/ar/RotatingParticle.h"

namespace {

using engine::InputSimulator;
using engine::Vector3;

// Owns a controller and updates it once per frame, noting its events.
class SwipeWatcher : public engine::Behaviour {
  public:
    std::unique_ptr<Controller> controller;
    std::vector<std::string> seen;

    void Watch(std::unique_ptr<Controller> watched) {
        // Replaces any earlier controller together with its listeners, while seen keeps its
        // entries. The listeners must be added to the member, since watched is empty after the
        // move. They may capture this because the watcher owns the controller.
        controller = std::move(watched);
        controller->OnSwipeStart.Add([this](Vector3 v) { seen.push_back("start " + engine::ToString(v)); });
        controller->OnDragStay.Add([this](Vector3 v) { seen.push_back("drag " + engine::ToString(v)); });
        controller->OnSwipeEnd.Add([this](Vector3 v) { seen.push_back("end " + engine::ToString(v)); });
    }

  protected:
    void Update() override {
        // Null until Watch is called, which happens after the scene has loaded.
        if (controller) {
            controller->Update();
        }
    }
};

class ControllerTest : public engine::testing::RuntimeTest {
  protected:
    SwipeWatcher& Build(std::unique_ptr<Controller> controller) {
        LoadScene("Swipes",
                  [&] { watcher = &engine::Entity::Create("Swipe Watcher").AddComponent<SwipeWatcher>(); });
        watcher->Watch(std::move(controller));
        return *watcher;
    }

    SwipeWatcher* watcher = nullptr;
};

TEST_F(ControllerTest, AMouseClickWithoutMovementEndsWithAZeroDirection) {
    SwipeWatcher& swipes = Build(std::make_unique<ControllerPc>());
    InputSimulator::MoveMouse({300, 400});
    InputSimulator::PressMouse();
    Tick();
    EXPECT_TRUE(swipes.controller->IsTouchingTheScreen());
    Frames(2);
    InputSimulator::ReleaseMouse();
    Tick();
    EXPECT_FALSE(swipes.controller->IsTouchingTheScreen());
    // The press raises a start and a drag in the same frame, and the two held frames add one drag
    // each, which makes three. Nothing moved, so the end carries zero.
    EXPECT_EQ(swipes.seen,
              (std::vector<std::string>{"start (300.00, 400.00, 0.00)", "drag (300.00, 400.00, 0.00)",
                                        "drag (300.00, 400.00, 0.00)", "drag (300.00, 400.00, 0.00)",
                                        "end (0.00, 0.00, 0.00)"}));
}

TEST_F(ControllerTest, AMouseSwipeEndsWithTheMovementOfItsLastHeldFrame) {
    SwipeWatcher& swipes = Build(std::make_unique<ControllerPc>());
    ASSERT_TRUE(InputSimulator::Drag({100, 500}, {400, 500}, 3));
    // Runs as many frames as the simulated drag needs, including its press and release.
    Frames(InputSimulator::DragFrames(3));
    EXPECT_EQ(swipes.seen,
              (std::vector<std::string>{"start (100.00, 500.00, 0.00)", "drag (100.00, 500.00, 0.00)",
                                        "drag (200.00, 500.00, 0.00)", "drag (300.00, 500.00, 0.00)",
                                        "drag (400.00, 500.00, 0.00)", "end (100.00, 0.00, 0.00)"}));
    // The 300 pixels are covered in 3 steps of 100. The direction is the last step, 400 - 300 =
    // 100, and not the whole distance.
    EXPECT_EQ(swipes.controller->Direction(), Vector3(100, 0, 0));
}

TEST_F(ControllerTest, ATouchSwipeFollowsTheFirstTouch) {
    // Leaves the touchscreen as the only pointer, so the events cannot come from a mouse.
    InputSimulator::RemoveMouse();
    InputSimulator::AddTouchscreen();
    SwipeWatcher& swipes = Build(std::make_unique<ControllerPhone>());
    InputSimulator::BeginTouch(1, {500, 800});
    Tick();
    InputSimulator::MoveTouch(1, {520, 900});
    Tick();
    // The touch went from {500, 800} to {520, 900} in one frame, which is 20 across and 100 up.
    EXPECT_EQ(swipes.controller->Direction(), Vector3(20, 100, 0));
    InputSimulator::EndTouch(1);
    Tick();
    // The ended touch is still listed in the frame it ended in; then there is none.
    EXPECT_TRUE(swipes.controller->IsTouchingTheScreen());
    Tick();
    EXPECT_FALSE(swipes.controller->IsTouchingTheScreen());
    EXPECT_EQ(swipes.seen,
              (std::vector<std::string>{"start (500.00, 800.00, 0.00)", "drag (500.00, 800.00, 0.00)",
                                        "drag (520.00, 900.00, 0.00)", "end (20.00, 100.00, 0.00)"}));
    // With no touch listed the position reads as zero, not as the last place touched.
    EXPECT_EQ(swipes.controller->TouchPosition(), Vector3(0, 0, 0));
}

TEST_F(ControllerTest, WithoutItsDeviceAControllerStaysStill) {
    InputSimulator::RemoveMouse();
    SwipeWatcher& pc = Build(std::make_unique<ControllerPc>());
    Frames(2);
    EXPECT_TRUE(pc.seen.empty());
    EXPECT_FALSE(pc.controller->IsTouchingTheScreen());
    // The same watcher takes a touch controller, and this test adds no touchscreen for it to read.
    pc.Watch(std::make_unique<ControllerPhone>());
    Frames(2);
    EXPECT_TRUE(pc.seen.empty());
}

TEST_F(ControllerTest, ARotatingParticleTurnsAtItsAngularSpeed) {
    RotatingParticle* spark = nullptr;
    LoadScene("Sparks", [&] {
        spark = &engine::Entity::Create("Spark").AddComponent<RotatingParticle>();
        spark->_speed = {0, 90, 0};
    });
    // Measured rather than assumed to be zero, since the particle may already have turned in the
    // frame that loaded the scene.
    const float before = spark->transform().localEulerAngles().y;
    // 1/64 is exact in binary, so 64 steps make exactly one second: 90 / 64 = 1.40625 degrees per
    // frame, 90 in all.
    Advance(1, 1.0 / 64);
    const Vector3 angles = spark->transform().localEulerAngles();
    EXPECT_NEAR(angles.y - before, 90, 1e-3);
    EXPECT_NEAR(angles.x, 0, 1e-3);
    EXPECT_NEAR(angles.z, 0, 1e-3);
}

}  // namespace
