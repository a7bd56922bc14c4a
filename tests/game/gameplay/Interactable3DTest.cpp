/*
 * Taps the centre of the screen before a marker is seen, while it is in view and after it is lost,
 * and checks that the glass on it reacts only while it is in view. SetUp nests marker, bridge,
 * content and glass under the tracker and connects the marker's two events to their handlers; a
 * scripted source then plays the part of the camera image. The target files have to be written
 * before the scene loads, and TearDown removes them again.
 */
#include "game/gameplay/Interactable3D.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ar/ar.h"
#include "engine/camera/Camera.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/ar/ARBridge.h"
#include "game/ar/AugmentedContent.h"
#include "game/ar/ImageTrackerAREvents.h"
#include "game/gameplay/BasicObject.h"
#include "tests/game/ar/TrackingRig.h"
#include "tests/game/gameplay/GameplayRig.h"

namespace Tarvix::Lumora {
namespace {

using engine::InputSimulator;
using testing::Journal;

// The mirror's augmented content, a touchable pane of glass, shown on the mirror marker by its
// bridge; the AR camera is the main camera and casts the pointer into the world.
class Interactable3DTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        lumora_tests::WritePackagedTargets();
        LoadScene("Orlith - Mirror", [this] {
            engine::Entity& arCamera = engine::Entity::Create("AR Camera");
            arCamera.tag = "MainCamera";
            arCamera.AddComponent<engine::ar::TrackerSdk>();
            arCamera.AddComponent<engine::Camera>();
            arCamera.AddComponent<engine::PhysicsRaycaster>();
            engine::Entity::Create("EventSystem").AddComponent<engine::EventSystem>();

            auto& tracker = engine::Entity::Create("Mirror Tracker").AddComponent<engine::ar::ImageTracker>();
            tracker.targetCollectionResource.targetPath = lumora_tests::kTargetsPath;
            engine::Entity& marker = engine::Entity::Create("Mirror", &tracker.entity());
            auto& trackable = marker.AddComponent<engine::ar::ImageTrackable>();
            // The name by which the test shows and hides the marker; the script and the trackable
            // have to agree on it.
            trackable.targetNames = {"Mirror"};
            auto& events = marker.AddComponent<AR::ImageTracking::ImageTrackerAREvents>();
            trackable.OnImageRecognized.AddPersistentListener(
                &events, &AR::ImageTracking::ImageTrackerAREvents::OnImageRecognized);
            trackable.OnImageLost.AddPersistentListener(
                &events, &AR::ImageTracking::ImageTrackerAREvents::OnImageLost);
            engine::Entity& bridge = engine::Entity::Create("Mirror Bridge", &marker);
            bridge.AddComponent<AR::ARBridge>();
            engine::Entity& content = engine::Entity::Create("Mirror Content", &bridge);
            content.AddComponent<AugmentedContent>();
            engine::Entity& glass = engine::Entity::Create("Glass", &content);
            // A thin pane centred on the marker, so a ray through the middle of the screen meets
            // it when the marker stands straight ahead.
            glass.AddComponent<engine::BoxCollider>().size = {0.2f, 0.2f, 0.02f};
            auto& pane = glass.AddComponent<BasicObject>();
            auto& click = engine::Assets::Create<Interaction>("Glass Click");
            // The caller is the BasicObject on the glass, so a touch is recorded as "shine by
            // Glass".
            click._defaultReactionCollection._reactions = {&testing::MakeReaction(journal, "shine")};
            pane._clickInteraction = &click;
        });
    }

    void TearDown() override {
        lumora_tests::RemoveTestFiles();
        RuntimeTest::TearDown();
    }

    Journal journal;
};

TEST_F(Interactable3DTest, TouchingTheContentOfATrackedMarkerRunsItsClick) {
    struct Step {
        const char* what;
        std::function<void()> marker;
        Journal expected;
    };
    auto* source = engine::ar::MarkerSource::Scripted();
    // The steps share one scene and depend on their order: the third hides the marker that the
    // second has shown.
    const Step steps[] = {
        {"before the marker is seen the content is hidden", [] {}, {}},
        {"in view, in front of the camera", [source] { source->Show("Mirror"); }, {"shine by Glass"}},
        {"lost again, hidden again", [source] { source->Hide("Mirror"); }, {}},
    };
    // The marker sits half a metre in front of the camera, so its content is under the screen's centre.
    const engine::Vector2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        journal.clear();
        step.marker();
        // One frame lets the tracker take up the change, so the content is already shown or hidden
        // when the tap begins.
        Tick();
        ASSERT_TRUE(InputSimulator::Tap(centre));
        // Runs one frame beyond the length of the tap, so that its click has been handled before
        // the journal is compared.
        Frames(InputSimulator::kTapFrames + 1);
        EXPECT_EQ(journal, step.expected);
    }
}

}  // namespace
}  // namespace Tarvix::Lumora
