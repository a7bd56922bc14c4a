/*
 * Checks the tracking manager: its single instance, the torch, the tracker switches and the marker
 * events. LoadGame builds a rig around a test camera service that records torch requests. A marker
 * travels from the scripted source through an image tracker and its trackable to the AR events
 * component, which leads both to the manager's marker events and to the handler's found and lost
 * events. EnableTracking and DisableTracking switch the trackers, while EnableSDK and DisableSDK
 * leave them as they are and log a warning.
 */
#include "game/ar/TrackingManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ar/TrackingRig.h"

namespace {

using engine::LogLevel;
using engine::ar::CaptureFlashMode;
using engine::ar::TestCameraService;
using lumora_tests::Live;
using lumora_tests::TrackingRig;

class TrackingManagerTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        lumora_tests::WritePackagedTargets();
        // Installed before a scene is loaded, so the rig's SDK uses it. Ownership passes to the
        // service with the unique_ptr; the pointer kept here is only for reading the torch.
        camera = &engine::ar::CameraService::Install(std::make_unique<TestCameraService>());
    }
    void TearDown() override {
        lumora_tests::RemoveTestFiles();
        RuntimeTest::TearDown();
    }

    void LoadGame(const std::string& name = "Orlith - MainScene",
                  engine::LoadSceneMode mode = engine::LoadSceneMode::Single,
                  CaptureFlashMode flash = CaptureFlashMode::Off) {
        // Replaces rig on each call, so a test that needs an earlier rig has to copy its
        // references first.
        LoadScene(
            name, [this, flash] { rig = lumora_tests::BuildTrackingRig(flash); }, mode);
    }

    // Lists the states in marker order, NightStand then TrapDoor, so a partly switched rig is
    // visible.
    std::vector<bool> TrackersEnabled() const {
        std::vector<bool> enabled;
        for (const auto& marker : rig.markers) {
            enabled.push_back(Live(marker.tracker).IsEnabled());
        }
        return enabled;
    }

    TestCameraService* camera = nullptr;
    TrackingRig rig;
};

TEST_F(TrackingManagerTest, RegistersAndFindsTheDeviceCameraUnderTheSdk) {
    LoadGame();
    EXPECT_EQ(TrackingManager::Instance(), rig.manager.Get());
    // The manager is given only the SDK; the camera sits on a child entity, and the manager finds
    // it there.
    EXPECT_EQ(Live(rig.manager).DeviceCamera(), rig.camera.Get());
}

TEST_F(TrackingManagerTest, ASecondManagerInALaterSceneRemovesItselfAndTheNextGameSceneTakesOver) {
    LoadGame();
    // Copied because the next LoadGame overwrites rig, and the check needs the first manager as
    // well as the newcomer.
    const engine::Ref<TrackingManager> first = rig.manager;
    LoadGame("Orlith - Mirror", engine::LoadSceneMode::Additive);
    EXPECT_EQ(TrackingManager::Instance(), first.Get());
    EXPECT_FALSE(rig.manager) << "the newcomer's component is destroyed";
    // Counts live managers, so a newcomer that merely failed to register but stayed in the scene
    // would fail here.
    EXPECT_EQ(engine::FindObjectsOfType<TrackingManager>().size(), 1u);

    // The next game scene replaces the first: its manager registers, the old one counts as absent.
    LoadGame("Haunted - MainScene");
    // The reference turns false once its scene is replaced, which lets the new manager register
    // instead of removing itself.
    EXPECT_FALSE(first);
    ASSERT_TRUE(rig.manager);
    EXPECT_EQ(TrackingManager::Instance(), rig.manager.Get());
}

TEST_F(TrackingManagerTest, ToggleFlashlightFlipsTheTorchAndReappliesItEachTime) {
    LoadGame();
    Live(rig.manager).ToggleFlashlight();
    EXPECT_EQ(Live(rig.manager)._captureFlashMode, CaptureFlashMode::On);
    EXPECT_TRUE(camera->torchOn());
    Live(rig.manager).ToggleFlashlight();
    EXPECT_EQ(Live(rig.manager)._captureFlashMode, CaptureFlashMode::Off);
    EXPECT_FALSE(camera->torchOn());
    // Two toggles give exactly two requests, so loading a scene with the flash off sends none.
    EXPECT_EQ(camera->torchRequests(), (std::vector<bool>{true, false}));

    // A mode that is neither off nor on stays, with an error, and is applied again.
    Live(rig.manager)._captureFlashMode = static_cast<CaptureFlashMode>(3);
    Live(rig.manager).ToggleFlashlight();
    EXPECT_EQ(Live(rig.manager)._captureFlashMode, static_cast<CaptureFlashMode>(3));
    // The unknown value is handed on to the device camera unchanged, not replaced by off.
    EXPECT_EQ(Live(rig.camera).captureFlashMode(), static_cast<CaptureFlashMode>(3));
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Unknown flash mode value."});
    // The two earlier toggles plus this one: the torch is requested again even though the mode did
    // not change.
    EXPECT_EQ(camera->torchRequests().size(), 3u);
}

TEST_F(TrackingManagerTest, SdkSwitchesOnlyLogAndReapplyTheTorchWhileTrackingSwitchesEveryTracker) {
    LoadGame("Orlith - MainScene", engine::LoadSceneMode::Single, CaptureFlashMode::On);
    EXPECT_EQ(TrackersEnabled(), (std::vector<bool>{false, false})) << "trackers start disabled";

    Live(rig.manager).EnableSDK();
    EXPECT_EQ(TrackersEnabled(), (std::vector<bool>{false, false}));
    // A single request covers both loading with the flash on and EnableSDK.
    EXPECT_EQ(camera->torchRequests(), std::vector<bool>{true});
    Live(rig.manager).EnableTracking();
    EXPECT_EQ(TrackersEnabled(), (std::vector<bool>{true, true}));
    Live(rig.manager).DisableSDK();
    EXPECT_EQ(TrackersEnabled(), (std::vector<bool>{true, true}));
    // Still the one request from before, so neither EnableTracking nor DisableSDK touches the
    // torch.
    EXPECT_EQ(camera->torchRequests(), std::vector<bool>{true});
    Live(rig.manager).DisableTracking();
    EXPECT_EQ(TrackersEnabled(), (std::vector<bool>{false, false}));
    // Two warnings for four calls: the tracking switches log none.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"TrackingManager.EnableSDK method disabled.",
                                        "TrackingManager.DisableSDK method disabled."}));
}

TEST_F(TrackingManagerTest, MarkerNumbersBecomeMarkerEvents) {
    LoadGame();
    // Without listeners nothing happens.
    Live(rig.manager).InvokeOnMarkerRecognized(12);
    // Both events are raised before a listener is added, and the empty log at the end covers these
    // calls too.
    Live(rig.manager).InvokeOnMarkerLost(12);

    std::vector<std::string> seen;
    Live(rig.manager).OnMarkerRecognized.Add([&](MarkerType m) {
        seen.push_back(std::string("+") + ToString(m));
    });
    Live(rig.manager).OnMarkerLost.Add([&](MarkerType m) { seen.push_back(std::string("-") + ToString(m)); });
    Live(rig.manager).InvokeOnMarkerRecognized(12);
    Live(rig.manager).InvokeOnMarkerLost(4);
    // The number is turned into the enum value directly, so 12 gives TrapDoor and 4 gives Mirror,
    // although this rig has no Mirror marker.
    EXPECT_EQ(seen, (std::vector<std::string>{"+TrapDoor", "-Mirror"}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TrackingManagerTest, OneMarkerEndToEndOnceTrackingIsOn) {
    LoadGame();
    std::vector<std::string> seen;
    Live(rig.manager).OnMarkerRecognized.Add([&](MarkerType m) {
        seen.push_back(std::string("+") + ToString(m));
    });
    Live(rig.manager).OnMarkerLost.Add([&](MarkerType m) { seen.push_back(std::string("-") + ToString(m)); });
    TrackerHandler::TrackingFound.Add([&] { seen.push_back("found"); });
    TrackerHandler::TrackingLost.Add([&] { seen.push_back("lost"); });

    auto& source = *engine::ar::MarkerSource::Scripted();
    // Shown while the trackers are still disabled and left showing, so that enabling tracking is
    // the only change before the marker is found.
    source.Show("TrapDoor");
    Frames(2);
    EXPECT_TRUE(seen.empty()) << "disabled trackers report nothing";

    Live(rig.manager).EnableTracking();
    Tick();
    source.Hide("TrapDoor");
    Tick();
    // The order is part of the check: the manager's marker event comes before the handler's found
    // or lost event, for both finding and losing.
    EXPECT_EQ(seen, (std::vector<std::string>{"+TrapDoor", "found", "-TrapDoor", "lost"}));
}

TEST_F(TrackingManagerTest, MarkerTypeNamesReadBack) {
    struct Case {
        MarkerType value;
        const char* name;
    };
    // A sample of the marker types, each converted to its name and back.
    const Case cases[] = {{MarkerType::Tutorial, "Tutorial"},
                          {MarkerType::BooksPile, "BooksPile"},
                          {MarkerType::CandleStick, "CandleStick"},
                          {MarkerType::TrapDoor, "TrapDoor"},
                          {MarkerType::Hand, "Hand"}};
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(ToString(c.value)), c.name);
        EXPECT_EQ(engine::TryParse<MarkerType>(c.name), c.value);
    }
    // The rig and the target list use 12 for TrapDoor, so the enum value has to stay the same as
    // that number.
    EXPECT_EQ(static_cast<int>(MarkerType::TrapDoor), 12);
    // A number without a marker type gives an empty name, and the parse below shows that names are
    // case-sensitive.
    EXPECT_EQ(std::string(ToString(static_cast<MarkerType>(17))), "");
    EXPECT_EQ(engine::TryParse<MarkerType>("trapdoor"), std::nullopt);
}

}  // namespace
