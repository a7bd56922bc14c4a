/*
 * Runs the tracker SDK against a test camera service and checks start-up, camera failures, the
 * torch and the return to default services. The service is installed before a frame runs, because
 * the SDK opens the camera once it starts, and the returned reference is kept to script failures
 * and read counters. Resetting the runtime replaces the service, so a Reset has to come before
 * Install.
 */
#include "engine/ar/TrackerSdk.h"

#include <gtest/gtest.h>

#include "tests/engine/ar/ArTest.h"

namespace engine::ar {
namespace {

class TrackerSdkTest : public ArTest {
  protected:
    // Attaches the listeners before a frame has run, so the callbacks raised from Start on are not
    // missed.
    TrackerSdk& MakeSdk(Entity& rig) {
        TrackerSdk& sdk = rig.AddComponent<TrackerSdk>();
        sdk.OnSdkInitialized.AddListener([this] { journal.push_back("initialized"); });
        sdk.OnCameraOpened.AddListener([this] { journal.push_back("camera opened"); });
        sdk.OnCameraError.AddListener(
            [this](const Error& e) { journal.push_back("camera error: " + ToString(e)); });
        return sdk;
    }
};

TEST_F(TrackerSdkTest, InitialisesWhenItStartsThenOpensTheCamera) {
    struct Case {
        const char* label;
        // Empty when opening is to succeed.
        std::optional<Error> openFailure;
        Journal expected;
    };
    const Case cases[] = {
        {"camera available", std::nullopt, {"initialized", "camera opened"}},
        {"no camera",
         Error{Error::kNoCamera, "No camera found."},
         {"initialized", "camera error: Error 100: No camera found."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Runtime::Instance().Reset();
        auto& camera = CameraService::Install(std::make_unique<TestCameraService>());
        if (c.openFailure) {
            camera.FailOpeningWith(*c.openFailure);
        }
        Entity& rig = Entity::Create("AR Camera");
        TrackerSdk& sdk = MakeSdk(rig);
        // The instance is set as soon as the component is added, ahead of Start, and is null again
        // right after the rig is destroyed.
        EXPECT_EQ(TrackerSdk::Instance(), &sdk);
        EXPECT_EQ(Take(), Journal{}) << "nothing before Start";
        // The second frame gives a repeated opening the chance to show up in openCount.
        Frames(2);
        EXPECT_EQ(Take(), c.expected);
        EXPECT_EQ(camera.openCount(), 1);
        EXPECT_EQ(sdk.isCameraOpen(), !c.openFailure);
        EXPECT_EQ(camera.isOpen(), !c.openFailure);

        DestroyImmediate(&rig);
        EXPECT_EQ(TrackerSdk::Instance(), nullptr);
        // Closing is paired with a successful open, so a camera that failed to open is not closed.
        EXPECT_EQ(camera.closeCount(), c.openFailure ? 0 : 1);
    }
}

// A camera that fails while open is reported once through the camera error, and the SDK then counts
// it as closed: it is not closed again when the SDK goes.
TEST_F(TrackerSdkTest, ACameraThatFailsWhileOpenIsReportedOnce) {
    auto& camera = CameraService::Install(std::make_unique<TestCameraService>());
    Entity& rig = Entity::Create("AR Camera");
    TrackerSdk& sdk = MakeSdk(rig);
    Frames(3);
    EXPECT_EQ(Take(), (Journal{"initialized", "camera opened"}));
    camera.FailWhileOpen(Error{Error::kCameraFailed, "The camera was unplugged."});
    // Runs several frames, so an error raised again on a later frame would add further entries.
    Frames(3);
    EXPECT_EQ(Take(), Journal{"camera error: Error 102: The camera was unplugged."});
    EXPECT_FALSE(sdk.isCameraOpen());
    EXPECT_FALSE(camera.isOpen());
    DestroyImmediate(&rig);
    EXPECT_EQ(camera.closeCount(), 0);
}

TEST_F(TrackerSdkTest, DeviceCameraSwitchesTheTorch) {
    auto& camera = CameraService::Install(std::make_unique<TestCameraService>());
    Entity& rig = Entity::Create("AR Camera");
    MakeSdk(rig);
    DeviceCamera& device = Entity::Create("Device Camera", &rig).AddComponent<DeviceCamera>();
    Tick();
    EXPECT_EQ(device.captureFlashMode(), CaptureFlashMode::Off);
    EXPECT_TRUE(camera.torchRequests().empty()) << "the torch is left alone until a mode is set";

    struct Step {
        CaptureFlashMode mode;
        bool torchOn;
    };
    // A repeated On is passed to the camera again, which gives the two leading trues in
    // torchRequests. The undefined value 7 is kept as the mode but counts as not On, so the torch
    // is requested off.
    const Step steps[] = {{CaptureFlashMode::On, true},
                          {CaptureFlashMode::On, true},
                          {CaptureFlashMode::Off, false},
                          {static_cast<CaptureFlashMode>(7), false},
                          {CaptureFlashMode::On, true}};
    for (const Step& step : steps) {
        device.SetCaptureFlashMode(step.mode);
        EXPECT_EQ(device.captureFlashMode(), step.mode);
        EXPECT_EQ(camera.torchOn(), step.torchOn);
    }
    EXPECT_EQ(camera.torchRequests(), (std::vector<bool>{true, true, false, false, true}));

    camera.SetHasTorch(false);
    EXPECT_FALSE(device.hasTorch());
    // The last step left the torch on, so an Off that got through would show in torchOn.
    device.SetCaptureFlashMode(CaptureFlashMode::Off);
    EXPECT_TRUE(camera.torchOn()) << "without a torch nothing is switched";
}

TEST_F(TrackerSdkTest, ServicesReturnToTheirDefaultsWithTheRuntime) {
    // Moves both services away from their defaults, so the checks after Reset have something to
    // detect.
    CameraService::Install(std::make_unique<TestCameraService>()).SetTorch(true);
    source().Show("Paint");
    Runtime::Instance().Reset();
    // The cast gives null because Reset swaps the service object itself, not merely its state.
    EXPECT_EQ(dynamic_cast<TestCameraService*>(&CameraService::Current()), nullptr);
    EXPECT_FALSE(CameraService::Current().hasTorch());
    // Open returns the error, so nullopt means success.
    EXPECT_EQ(CameraService::Current().Open(), std::nullopt) << "the desktop stand-in always opens";
    ASSERT_NE(MarkerSource::Scripted(), nullptr);
    EXPECT_TRUE(source().Visible().empty());
    EXPECT_EQ(ToString(CaptureFlashMode::On), std::string("On"));
    EXPECT_EQ(TryParse<CaptureFlashMode>("Off"), CaptureFlashMode::Off);
    EXPECT_EQ(TryParse<TargetSourceType>("CloudRecognitionService"),
              TargetSourceType::CloudRecognitionService);
    // Parsing needs the full enumerator name; a fragment gives nullopt, not the nearest match.
    EXPECT_EQ(TryParse<TargetSourceType>("cloud"), std::nullopt);
}

}  // namespace
}  // namespace engine::ar
