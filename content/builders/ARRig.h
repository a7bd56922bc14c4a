#pragma once
// The AR side of a game scene: the tracking manager and the AR camera rig
//   "AR Camera" (SDK, main camera, device camera) > "Camera Frame Renderer", "Image Tracker"
// whose image tracker reads the game set's target collection and whose markers go below it.

#include <string>

#include "engine/ar/ImageTracker.h"
#include "engine/ar/TrackerSdk.h"
#include "engine/core/Entity.h"
#include "game/ar/TrackingManager.h"

namespace lumora::content {

// The target collection of the game set, among the packaged files.
inline constexpr const char* kTargetCollectionPath = "Targets/lumora.targets";

struct ARRig {
    TrackingManager* trackingManager = nullptr;
    engine::ar::TrackerSdk* sdk = nullptr;
    engine::Entity* arCamera = nullptr;
    // The parent of the marker entities.
    engine::ar::ImageTracker* imageTracker = nullptr;
};

// The root "TrackingManager", then the root "AR Camera". Tracking starts switched off: the scene's
// GameScenesEvents switches it on once every scene of the game has loaded.
ARRig BuildARRig(const std::string& targetCollection = kTargetCollectionPath);

}  // namespace lumora::content
