/*
 * Checks the reactions that switch the camera torch and that move the player to the bedroom scene.
 * The fixture loads a boot scene with the managers, then the main scene with the camera, the
 * tracking manager and a marker, and last the bedroom beside it. A reaction is called with the
 * trapdoor as caller, and its effect is read from the device camera, the active scene and the list
 * of lost targets. Tests that need a recognised target call RememberTarget first, and some destroy
 * a manager to see what still works without it.
 */
#include "game/gameplay/catalogue/TrackingReactions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ar/ar.h"
#include "engine/testing.h"
#include "game/ar/ImageTrackerAREvents.h"
#include "game/ar/ImageTrackerData.h"
#include "game/ar/TrackingManager.h"
#include "game/core/ScenesManager.h"
#include "tests/game/gameplay/catalogue/CatalogueRig.h"

namespace Tarvix::Lumora {
namespace {

using AR::ImageTracking::ImageTrackerAREvents;
using engine::ar::CaptureFlashMode;

class TrackingReactionsTest : public catalogue_testing::CatalogueTest {
  protected:
    // The persistent managers, the game scene with the AR rig and a touchable trapdoor, and the
    // bedroom scene loaded beside it.
    void SetUp() override {
        CatalogueTest::SetUp();
        // The managers come from a scene loaded before the game scene, and the tests go on using
        // them after that second load.
        LoadScene("Boot", [this] {
            engine::Entity& managers = engine::Entity::Create("Managers");
            scenes = &managers.AddComponent<ScenesManager>();
            data = &engine::Entity::Create("Image Tracker Data").AddComponent<ImageTrackerData>();
        });
        LoadScene("Orlith - MainScene", [this] {
            engine::Entity& arCamera = engine::Entity::Create("AR Camera");
            auto& sdk = arCamera.AddComponent<engine::ar::TrackerSdk>();
            camera =
                &engine::Entity::Create("Device Camera", &arCamera).AddComponent<engine::ar::DeviceCamera>();
            tracking = &engine::Entity::Create("Tracking Manager").AddComponent<TrackingManager>();
            tracking->_trackerSdk = &sdk;
            engine::Entity& marker = engine::Entity::Create("TrapDoor");
            events = &marker.AddComponent<ImageTrackerAREvents>();
            root = &engine::Entity::Create("TrapDoor Root", &marker);
            trapdoor = &AddObject("Trapdoor");
        });
        // Additive loading leaves the main scene loaded and active, which gives SceneChange a
        // scene to switch away from.
        LoadScene(
            "Orlith - Bedroom", [] { engine::Entity::Create("Bedroom Root"); },
            engine::LoadSceneMode::Additive);
        // Keeps the augmentation root of each loss reported on the marker, so a test can check
        // both which target was lost and how often.
        events->OnStopBeingTracked.Add([this](engine::Object*, const AR::UpdatedTrackingStateEventArgs& e) {
            lost.push_back(e.AdditionalData().AugmentationRoot());
        });
        // Drops what the scene loads logged, since the torch test demands a log with no messages
        // at all.
        log.Clear();
    }

    // Stands in for a recognition by the tracker: hands the data object a target whose root is the
    // marker's child, and sets the marker's events as those to notify. Until this has run,
    // SceneChange has no loss to report.
    void RememberTarget() {
        engine::ar::ImageTarget target;
        target.name = "TrapDoor";
        target.id = 12;
        target.augmentationRoot = root;
        data->GetComponent(target);
        data->trackerEvent = events;
    }

    ScenesManager* scenes = nullptr;
    ImageTrackerData* data = nullptr;
    engine::ar::DeviceCamera* camera = nullptr;
    TrackingManager* tracking = nullptr;
    ImageTrackerAREvents* events = nullptr;
    engine::Entity* root = nullptr;
    BasicObject* trapdoor = nullptr;
    std::vector<engine::Entity*> lost;
};

TEST_F(TrackingReactionsTest, FlashlightToggleSwitchesTheTorch) {
    auto& toggle = engine::Assets::Create<FlashlightToggle>("Torch");
    toggle.React(*trapdoor);
    EXPECT_EQ(tracking->_captureFlashMode, CaptureFlashMode::On);
    EXPECT_EQ(camera->captureFlashMode(), CaptureFlashMode::On);
    toggle.React(*trapdoor);
    EXPECT_EQ(camera->captureFlashMode(), CaptureFlashMode::Off);

    engine::Destroy(tracking->entity());
    Tick();
    // The torch is off at this point, so a toggle that still worked would turn it on. Without the
    // tracking manager it must stay off, and nothing may be logged.
    toggle.React(*trapdoor);
    EXPECT_EQ(camera->captureFlashMode(), CaptureFlashMode::Off);
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(TrackingReactionsTest, SceneChangeActivatesTheBedroomAndReportsTheLastTargetLost) {
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Orlith - MainScene");
    RememberTarget();
    engine::Assets::Create<SceneChange>("To Bedroom").React(*trapdoor);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Orlith - Bedroom");
    EXPECT_EQ(lost, std::vector<engine::Entity*>{root});
}

TEST_F(TrackingReactionsTest, SceneChangeDoesWhatItsLookupsAllow) {
    auto& change = engine::Assets::Create<SceneChange>("To Bedroom");
    change.React(*trapdoor);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Orlith - Bedroom");
    EXPECT_TRUE(lost.empty()) << "no target recognised yet";

    // Back to the main scene, because the first reaction has already made the bedroom active and a
    // second switch would not show.
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName("Orlith - MainScene"));
    RememberTarget();
    engine::Destroy(scenes->entity());
    Tick();
    change.React(*trapdoor);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Orlith - MainScene");
    // The first reaction left the list empty, so this one entry comes from the second.
    EXPECT_EQ(lost, std::vector<engine::Entity*>{root}) << "the loss is reported without a scenes manager";
}

TEST_F(TrackingReactionsTest, InitialisationHooks) {
    auto& toggle = engine::Assets::Create<FlashlightToggle>("Torch");
    EXPECT_NO_THROW(toggle.Init());
    EXPECT_THROW(toggle.Init(trapdoor->entity()), engine::NotImplementedError);
    auto& change = engine::Assets::Create<SceneChange>("To Bedroom");
    EXPECT_NO_THROW(change.Init());
    EXPECT_NO_THROW(change.Init(trapdoor->entity()));
    // None of the hooks called above may switch the torch.
    EXPECT_EQ(camera->captureFlashMode(), CaptureFlashMode::Off);
}

}  // namespace
}  // namespace Tarvix::Lumora
