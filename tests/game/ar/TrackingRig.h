#pragma once
// A game scene's AR rig for the tracking tests: the SDK with its device camera, the tracking
// manager, and marker trackers (image tracker + tracker handler) whose trackables raise their AR
// events and tell the manager their marker number, as the scenes wire them.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ar/ar.h"
#include "engine/testing.h"
#include "game/ar/ImageTrackerAREvents.h"
#include "game/ar/MarkerType.h"
#include "game/ar/TrackerHandler.h"
#include "game/ar/TrackingManager.h"
#include "tests/game/ar/Live.h"

namespace lumora_tests {

inline constexpr const char* kTargetsPath = "game-ar-tests/targets.txt";
inline constexpr const char* kTargets =
    "lumora-targets 1\n"
    "NightStand 1\n"
    "Mirror 4\n"
    "TrapDoor 12\n";

inline void WritePackagedTargets(const std::string& text = kTargets) {
    const std::string full = engine::Application::streamingAssetsPath() + "/" + kTargetsPath;
    ASSERT_TRUE(engine::Files::CreateDirectory(engine::Files::GetDirectoryName(full)));
    ASSERT_TRUE(engine::Files::WriteAllText(full, text));
}

inline void RemoveTestFiles() {
    std::filesystem::remove_all(engine::Application::streamingAssetsPath() + "/game-ar-tests");
    std::filesystem::remove_all(engine::Application::temporaryCachePath() + "/game-ar-tests");
}

inline constexpr double kFrame = 1.0 / 64;

// Ticks until no image tracker is loading its targets any more: a tracker starts loading in the frame
// after it wakes, and its file request answers in a later frame again.
inline void TickUntilTargetsIn() {
    const auto loading = [] {
        for (const auto* tracker : engine::FindObjectsOfType<engine::ar::ImageTracker>(true)) {
            if (tracker->targetsLoading()) {
                return true;
            }
        }
        return false;
    };
    for (int frame = 0; frame < 16 && loading(); ++frame) {
        engine::Runtime::Instance().Tick(kFrame);
    }
    ASSERT_FALSE(loading()) << "the targets never came in";
}

struct Marker {
    engine::Ref<engine::ar::ImageTracker> tracker;
    engine::Ref<TrackerHandler> handler;
    engine::Ref<Tarvix::Lumora::AR::ImageTracking::ImageTrackerAREvents> events;
};

// One tracker per marker, each with one trackable following that marker.
inline Marker BuildMarker(const std::string& targetName, int number, bool disableAtInit = true) {
    using Tarvix::Lumora::AR::ImageTracking::ImageTrackerAREvents;
    engine::Entity& trackerEntity =
        engine::Entity::Create("Marker " + std::to_string(number) + " - " + targetName);
    Marker marker;
    marker.tracker = &trackerEntity.AddComponent<engine::ar::ImageTracker>();
    marker.tracker->targetCollectionResource.targetPath = kTargetsPath;
    engine::Entity& trackableEntity = engine::Entity::Create(targetName, &trackerEntity);
    auto& trackable = trackableEntity.AddComponent<engine::ar::ImageTrackable>();
    trackable.targetNames = {targetName};
    auto& events = trackableEntity.AddComponent<ImageTrackerAREvents>();
    marker.events = &events;
    trackable.OnImageRecognized.AddPersistentListener(&events, &ImageTrackerAREvents::OnImageRecognized);
    trackable.OnImageLost.AddPersistentListener(&events, &ImageTrackerAREvents::OnImageLost);
    events.OnStartBeingTracked.AddPersistentListener([number](engine::Object*, const auto&) {
        if (TrackingManager* manager = TrackingManager::Instance()) {
            manager->InvokeOnMarkerRecognized(number);
        }
    });
    events.OnStopBeingTracked.AddPersistentListener([number](engine::Object*, const auto&) {
        if (TrackingManager* manager = TrackingManager::Instance()) {
            manager->InvokeOnMarkerLost(number);
        }
    });
    auto& handler = trackerEntity.AddComponent<TrackerHandler>();
    handler._disableTrackerAtInit = disableAtInit;
    marker.handler = &handler;
    return marker;
}

struct TrackingRig {
    engine::Ref<engine::ar::TrackerSdk> sdk;
    engine::Ref<engine::ar::DeviceCamera> camera;
    engine::Ref<TrackingManager> manager;
    std::vector<Marker> markers;
};

inline TrackingRig BuildTrackingRig(engine::ar::CaptureFlashMode flash = engine::ar::CaptureFlashMode::Off) {
    TrackingRig rig;
    engine::Entity& arCamera = engine::Entity::Create("AR Camera");
    rig.sdk = &arCamera.AddComponent<engine::ar::TrackerSdk>();
    rig.camera = &engine::Entity::Create("Device Camera", &arCamera).AddComponent<engine::ar::DeviceCamera>();
    auto& manager = engine::Entity::Create("Tracking Manager").AddComponent<TrackingManager>();
    manager._trackerSdk = rig.sdk;
    manager._captureFlashMode = flash;
    rig.manager = &manager;
    rig.markers.push_back(BuildMarker("NightStand", 1));
    rig.markers.push_back(BuildMarker("TrapDoor", 12));
    return rig;
}

}  // namespace lumora_tests
