#include "frontend/camera/V4l2Camera.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "tests/frontend/PlayerRig.h"
#include "tests/frontend/camera/FakeV4l2Device.h"

namespace lumora::frontend {
namespace {

using testing::FakeV4l2Device;
using After = FakeV4l2Device::After;

// Waits for the capture thread to reach a state; false if it never does (a generous bound, so that
// a broken camera fails the test instead of hanging it).
bool Eventually(const std::function<bool()>& reached) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!reached()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

std::uint8_t Grey(int n) {
    return static_cast<std::uint8_t>(
        (FakeV4l2Device::Red(n) * 77u + FakeV4l2Device::Green(n) * 150u + FakeV4l2Device::Blue(n) * 29u) >>
        8);
}

// Lets a waiting device go when the test ends, before the camera joins its thread.
struct Releaser {
    std::shared_ptr<FakeV4l2Device::State> state;
    ~Releaser() { state->Release(); }
};

struct Rig {
    explicit Rig(SDL_Renderer* renderer = nullptr, std::function<void(FakeV4l2Device::State&)> setUp = {})
        : state(std::make_shared<FakeV4l2Device::State>()) {
        if (setUp) {
            setUp(*state);
        }
        camera = std::make_unique<V4l2Camera>(renderer, std::make_unique<FakeV4l2Device>(state), "fake0");
        releaser.state = state;
    }
    std::shared_ptr<FakeV4l2Device::State> state;
    std::unique_ptr<V4l2Camera> camera;
    Releaser releaser;
};

// The camera asks for 1280x720, takes the size the device gives, and hands over the newest frame,
// whole, in grey; before the first frame its grey frame is black.
TEST(V4l2CameraTest, HandsTheNewestFrameOverInGrey) {
    Rig rig(nullptr, [](FakeV4l2Device::State& s) { s.frames = 4; });
    V4l2Camera& camera = *rig.camera;
    const std::vector<std::uint8_t> before = camera.GreyFrame();
    ASSERT_EQ(before.size(), static_cast<std::size_t>(V4l2Camera::kWidth * V4l2Camera::kHeight));
    EXPECT_EQ(std::count(before.begin(), before.end(), 0), static_cast<std::ptrdiff_t>(before.size()));

    ASSERT_EQ(camera.Start(), "");
    EXPECT_EQ(rig.state->askedWidth, V4l2Camera::kWidth);
    EXPECT_EQ(rig.state->askedHeight, V4l2Camera::kHeight);
    EXPECT_EQ(camera.width(), 64);
    EXPECT_EQ(camera.height(), 48);
    EXPECT_NEAR(camera.focalLength(), 32 / std::tan(35 * 3.14159265f / 180), 0.01f);
    rig.state->AwaitWaiting();
    EXPECT_EQ(camera.framesCaptured(), 4u);
    const std::vector<std::uint8_t> grey = camera.GreyFrame();
    ASSERT_EQ(grey.size(), 64u * 48u);
    EXPECT_EQ(std::count(grey.begin(), grey.end(), Grey(4)), static_cast<std::ptrdiff_t>(grey.size()))
        << "every pixel from the fourth frame, none from an older one";
    EXPECT_EQ(camera.Picture(), nullptr) << "without a renderer there is no texture";
    EXPECT_EQ(camera.failure(), std::nullopt);
    EXPECT_EQ(camera.Start(), "") << "starting a running camera does nothing";
    EXPECT_EQ(rig.state->opens, 1);
}

// The game's thread takes frames while the device is stuck in a read: it never waits for it.
TEST(V4l2CameraTest, ADeviceStuckInAReadDoesNotHoldTheGame) {
    Rig rig(nullptr, [](FakeV4l2Device::State& s) { s.frames = 1; });
    V4l2Camera& camera = *rig.camera;
    ASSERT_EQ(camera.Start(), "");
    rig.state->AwaitWaiting();
    auto game = std::async(std::launch::async, [&camera] {
        std::size_t pixels = 0;
        for (int frame = 0; frame < 50; ++frame) {
            camera.Picture();
            pixels += camera.GreyFrame().size();
            EXPECT_EQ(camera.failure(), std::nullopt);
        }
        return pixels;
    });
    ASSERT_EQ(game.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "the game thread waited for the device";
    EXPECT_EQ(game.get(), 50u * 64u * 48u);
    EXPECT_TRUE(rig.state->waiting) << "the device was stuck all along";
}

// A device that cannot be opened, fails, or gives no more frames: the reason is kept and the device
// closed once the camera is stopped; a camera can be started again afterwards.
TEST(V4l2CameraTest, KeepsWhyTheDeviceFailed) {
    struct Case {
        const char* label;
        std::function<void(FakeV4l2Device::State&)> setUp;
        std::string startError;
        std::string failure;
    };
    const Case cases[] = {
        {"cannot open",
         [](FakeV4l2Device::State& s) { s.openError = "cannot open fake0: Permission denied"; },
         "cannot open fake0: Permission denied", ""},
        {"unplugged after two frames",
         [](FakeV4l2Device::State& s) {
             s.frames = 2;
             s.after = After::Fail;
         },
         "", "fake0 stopped: No such device"},
        {"stalls", [](FakeV4l2Device::State& s) { s.after = After::Stall; }, "",
         "fake0 gave no picture for 3 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Rig rig(nullptr, c.setUp);
        V4l2Camera& camera = *rig.camera;
        EXPECT_EQ(camera.Start(), c.startError);
        if (!c.startError.empty()) {
            EXPECT_FALSE(camera.running());
            EXPECT_GE(rig.state->closes, rig.state->opens) << "a device that failed to open is let go";
            continue;
        }
        ASSERT_TRUE(Eventually([&] { return camera.failure().has_value(); }));
        EXPECT_EQ(camera.failure(), c.failure);
        EXPECT_EQ(camera.framesCaptured(), static_cast<std::uint64_t>(rig.state->frames));
        camera.Stop();
        EXPECT_GE(rig.state->closes, 1);
        EXPECT_EQ(camera.failure(), c.failure) << "stopping keeps the reason";

        rig.state->after = After::Wait;
        rig.state->frames += 1;
        EXPECT_EQ(camera.Start(), "");
        EXPECT_EQ(camera.failure(), std::nullopt) << "a fresh start forgets the old failure";
        rig.state->AwaitWaiting();
        EXPECT_EQ(camera.GreyFrame().front(), Grey(rig.state->frames));
    }
}

// The newest frame reaches the window as the camera picture, its colours in the right order.
class V4l2CameraPictureTest : public testing::PlayerTest {};

TEST_F(V4l2CameraPictureTest, TheNewestFrameIsDrawnAsTheCameraPicture) {
    Rig rig(window->renderer(), [](FakeV4l2Device::State& s) { s.frames = 2; });
    ASSERT_EQ(rig.camera->Start(), "");
    rig.state->AwaitWaiting();
    ASSERT_NE(rig.camera->Picture(), nullptr);
    window->BeginFrame();
    frames->Draw(rig.camera.get());
    EndDraw();
    const std::vector<std::uint32_t> pixels = Pixels();
    const std::uint32_t centre = At(pixels, window->viewWidth() / 2, window->viewHeight() / 2);
    EXPECT_EQ(centre >> 8, (std::uint32_t{FakeV4l2Device::Red(2)} << 16) |
                               (std::uint32_t{FakeV4l2Device::Green(2)} << 8) | FakeV4l2Device::Blue(2));
}

}  // namespace
}  // namespace lumora::frontend
