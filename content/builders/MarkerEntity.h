#pragma once
// A marker of a game scene: "Marker N - Place" below the image tracker, with its trackable, its AR
// events, the switch to its place scene, the tracking manager told of its finding and losing, and
// a child "Bridge" that shows its content while it is tracked.

#include <string>

#include "engine/ar/ImageTracker.h"
#include "engine/core/Entity.h"
#include "game/ar/ARBridge.h"
#include "game/ar/ImageTrackerAREvents.h"
#include "game/ar/SceneChanger.h"

namespace lumora::content {

struct MarkerSettings {
    int number = 0;
    // The place as the marker's entity names it ("Paint" in "Marker 2 - Paint").
    std::string place{};
    // "Orlith" or "Haunted".
    std::string scenario{};
    // The place scene ("Orlith - Paint"); empty: "<scenario> - <place>".
    std::string placeScene{};
    // The label shared with the content in the place scene; empty: "<scenario><place>".
    std::string label{};
    // False: the content sits under the bridge in this scene (a plain bridge), and the place scene
    // is the game scene itself.
    bool referenced = true;
};

struct Marker {
    engine::Entity* entity = nullptr;
    Tarvix::Lumora::AR::ImageTracking::ImageTrackerAREvents* events = nullptr;
    SceneChanger* sceneChanger = nullptr;
    // The "Bridge" child; plain content goes below it.
    Tarvix::Lumora::AR::ARBridge* bridge = nullptr;
};

// "Marker07": the target name of marker 7 in the game set's collection.
std::string TargetName(int number);
std::string MainSceneOf(const std::string& scenario);

Marker BuildMarker(engine::ar::ImageTracker& tracker, const MarkerSettings& settings);

}  // namespace lumora::content
