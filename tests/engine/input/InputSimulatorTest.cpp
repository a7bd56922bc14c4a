/*
 * Drives taps and drags through simulated pointer devices and checks which frame delivers which
 * event. A gesture call queues its input, and the frames run afterwards play it back, so the tests
 * tick and compare what was recorded. The parameterised tests run once with a mouse and once with
 * a touchscreen, expecting identical results. A last test removes the mouse to see a tap refused.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "tests/engine/ui/UiRig.h"

namespace engine::testing {
namespace {

enum class Pointer { Mouse, Touch };

class InputSimulatorTest : public UiTest, public ::testing::WithParamInterface<Pointer> {
  protected:
    // The base set-up has to come first, because the touch variant then swaps the mouse for a
    // touchscreen. Without removing the mouse, both devices would be present.
    void SetUp() override {
        UiTest::SetUp();
        if (GetParam() == Pointer::Touch) {
            InputSimulator::RemoveMouse();
            InputSimulator::AddTouchscreen();
        }
    }
};

TEST_P(InputSimulatorTest, TapOnAButtonClicksInItsSecondFrame) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Button", canvas.entity(), {200, -300}, {160, 80});
    Button& button = image.entity().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    // The expected point is the image's offset (200, -300) added to (540, 960).
    EXPECT_EQ(InputSimulator::ScreenPositionOf(image.entity()), Vector2(740, 660));
    ASSERT_TRUE(InputSimulator::Tap(image.entity()));
    Tick();
    EXPECT_EQ(clicks, 0) << "frame 1 presses";
    Tick();
    EXPECT_EQ(clicks, 1) << "frame 2 releases";
    EXPECT_FALSE(InputSimulator::HasPendingInput());
}

TEST_P(InputSimulatorTest, TapReachesA3DColliderThroughTheMainCamera) {
    Camera& camera = MakeMainCamera();
    // The cube is no UI element, so pointer events reach it through this raycaster and its
    // collider.
    camera.entity().AddComponent<PhysicsRaycaster>();
    Entity& cube = Entity::Create("Cube");
    cube.transform().SetPosition({1, -2, 10});
    cube.AddComponent<BoxCollider>();
    cube.AddComponent<PointerRecorder>();

    ASSERT_TRUE(InputSimulator::Tap(cube));
    Frames(InputSimulator::kTapFrames);
    EXPECT_EQ(PointerRecorder::Take(), (std::vector<std::string>{"Down Cube", "Up Cube", "Click Cube"}));
}

TEST_P(InputSimulatorTest, DragTakesStepsPlusTwoFramesAndEndsOnTheTarget) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& piece = MakeImage("Piece", canvas.entity(), {-300, 0}, {100, 100});
    piece.entity().AddComponent<PointerRecorder>();
    Image& slot = MakeImage("Slot", canvas.entity(), {300, 0}, {100, 100});
    slot.entity().AddComponent<PointerRecorder>();

    ASSERT_TRUE(InputSimulator::Drag(piece.entity(), slot.entity(), 3));
    ASSERT_EQ(InputSimulator::DragFrames(3), 5);
    // The press takes one frame, the 3 steps one each, and the release one, giving 5. BeginDrag
    // shares a frame with the first Drag, and Drop goes to the slot before EndDrag returns to the
    // piece.
    const std::vector<std::vector<std::string>> perFrame = {
        {"Down Piece"}, {"BeginDrag Piece", "Drag Piece"},          {"Drag Piece"},
        {"Drag Piece"}, {"Up Piece", "Drop Slot", "EndDrag Piece"},
    };
    for (std::size_t i = 0; i < perFrame.size(); ++i) {
        Tick();
        // Take also empties the record, so each comparison covers a single frame.
        EXPECT_EQ(PointerRecorder::Take(), perFrame[i]) << "frame " << i + 1;
    }
    EXPECT_FALSE(InputSimulator::HasPendingInput());
}

TEST_P(InputSimulatorTest, GesturesQueuedTogetherRunOneAfterTheOther) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& a = MakeImage("A", canvas.entity(), {-200, 0}, {100, 100});
    a.entity().AddComponent<ClickRecorder>();
    Image& b = MakeImage("B", canvas.entity(), {200, 0}, {100, 100});
    b.entity().AddComponent<ClickRecorder>();

    // Both taps are queued before any frame runs. The second must wait for the first to release,
    // which puts the clicks in frames 2 and 4.
    InputSimulator::Tap(a.entity());
    InputSimulator::Tap(b.entity());
    std::vector<std::vector<std::string>> seen;
    for (int i = 0; i < 2 * InputSimulator::kTapFrames; ++i) {
        Tick();
        seen.push_back(PointerRecorder::Take());
    }
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{}, {"Click A"}, {}, {"Click B"}}));
}

// The lambda turns the parameter into a readable test name suffix.
INSTANTIATE_TEST_SUITE_P(Pointers, InputSimulatorTest, ::testing::Values(Pointer::Mouse, Pointer::Touch),
                         [](const auto& test) { return test.param == Pointer::Mouse ? "Mouse" : "Touch"; });

using InputSimulatorDeviceTest = UiTest;

TEST_F(InputSimulatorDeviceTest, TapWithoutAPointerDeviceQueuesNothing) {
    // Without the mouse there is no pointer left, as a touchscreen has to be added explicitly.
    InputSimulator::RemoveMouse();
    EXPECT_FALSE(InputSimulator::Tap(Vector2{10, 10}));
    EXPECT_FALSE(InputSimulator::HasPendingInput());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "InputSimulator: there is no mouse or touchscreen to point with."));
}

}  // namespace
}  // namespace engine::testing
