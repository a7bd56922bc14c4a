#pragma once
// A main game scene, root by root in the order its components need one another awake: the game's
// scene events, the flags, the sound desk, the interface camera, the tracking manager and the AR
// rig with the scenario's markers, the interface, the clock, the story's events and their screens,
// the game's input, the final trapdoor view and the pop-ups. A scenario says what differs.

#include <functional>
#include <string>
#include <vector>

#include "content/builders/GameSceneParts.h"
#include "game/audio/AudioObject.h"

namespace lumora::content {

struct GameSceneSettings {
    // "Haunted" or "Orlith".
    std::string scenario;
    std::vector<game_scene::MarkerPlace> markers;
    // Played on the ambience source, looping.
    Tarvix::Lumora::Audio::AudioObject* ambience = nullptr;
    // The suffix of the scenario's cinematic and scare pictures ("_o", "_h").
    std::string pictureSuffix;
    game_scene::InterfaceSettings interface;
    game_scene::TrapdoorViewSettings trapdoorView;
    // Content a marker carries in the game scene itself (under its bridge), once the rig is built.
    std::function<void(const game_scene::Rig&)> rigContent{};
    // Roots of the scenario's own after the pop-ups.
    std::function<void(const game_scene::Rig&)> lastRoots{};
};

void BuildGameScene(const GameSceneSettings& settings);

}  // namespace lumora::content
