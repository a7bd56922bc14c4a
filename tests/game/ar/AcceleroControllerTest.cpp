/*
 * Checks that the controller reads the accelerometer once per frame and logs it, but only after
 * being enabled and while a device exists. The input simulator adds, tilts and removes the device,
 * and a tick is needed before a new tilt shows in GetAccelerometerVector. Each test sets up the
 * device before it builds the controller.
 */
#include "game/ar/AcceleroController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSimulator.h"
#include "engine/testing.h"

namespace {

using engine::InputSimulator;
using engine::LogLevel;
using engine::Vector3;

class AcceleroControllerTest : public engine::testing::RuntimeTest {
  protected:
    AcceleroController& Build() {
        LoadScene("Orlith - MainScene", [this] {
            controller = &engine::Entity::Create("Accelero").AddComponent<AcceleroController>();
        });
        // Drops messages from loading, since the tests compare the whole log.
        log.Clear();
        return *controller;
    }

    AcceleroController* controller = nullptr;
};

TEST_F(AcceleroControllerTest, WithoutAnAccelerometerNothingIsReadOrLogged) {
    InputSimulator::RemoveAccelerometer();
    AcceleroController& accelero = Build();
    // Reaches the method by name instead of by a direct call; with no device the controller has to
    // stay inactive.
    accelero.ReceiveMessage("EnableAccelero", {});
    EXPECT_FALSE(accelero.isAcceleroActive);
    Frames(3);
    EXPECT_EQ(accelero.GetAccelerometerVector(), Vector3(0, 0, 0));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(AcceleroController::ANGLE, 45.0);
}

TEST_F(AcceleroControllerTest, OnceEnabledEachFrameReadsAndLogsTheDevice) {
    InputSimulator::AddAccelerometer();
    AcceleroController& accelero = Build();
    // Tilted before enabling: nothing is read yet.
    InputSimulator::SetAcceleration({0.5f, -0.5f, -0.7f});
    Tick();
    EXPECT_EQ(accelero.GetAccelerometerVector(), Vector3(0, 0, 0));
    EXPECT_TRUE(log.lines().empty());

    accelero.EnableAccelero();
    EXPECT_TRUE(accelero.isAcceleroActive);
    // Enabling the controller has to switch on the device as well.
    EXPECT_TRUE(engine::Accelerometer::current()->enabled());
    Tick();
    EXPECT_EQ(accelero.GetAccelerometerVector(), Vector3(0.5f, -0.5f, -0.7f));

    // The phone lies flat, then is held upright.
    InputSimulator::SetAcceleration({0, 0, -1});
    Tick();
    EXPECT_EQ(accelero.GetAccelerometerVector(), Vector3(0, 0, -1));
    InputSimulator::SetAcceleration({0, -1, 0});
    Tick();
    EXPECT_EQ(accelero.GetAccelerometerVector(), Vector3(0, -1, 0));
    // Three ticks since enabling give three lines, with two decimals for each axis; the tick
    // before it left none.
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"rotation : (0.50, -0.50, -0.70)", "rotation : (0.00, 0.00, -1.00)",
                                        "rotation : (0.00, -1.00, 0.00)"}));

    // Enabling again changes nothing; a device that goes away ends the reading, keeping the last.
    accelero.EnableAccelero();
    InputSimulator::RemoveAccelerometer();
    log.Clear();
    Frames(2);
    EXPECT_FALSE(accelero.isAcceleroActive);
    EXPECT_EQ(accelero.GetAccelerometerVector(), Vector3(0, -1, 0));
    // Two frames pass but one warning is logged: the first turns the reading off, so the second
    // has nothing to report.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"[AcceleroController] The accelerometer is gone: reading stopped."});
}

}  // namespace
