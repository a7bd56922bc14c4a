#pragma once
// What a puzzle that ends the game needs beside the puzzle surroundings: the scene catalogue on the
// persistent game manager (with plain epilogue, menu and loading scenes) and the game's clock in the
// game scene, counting from 60 minutes.

#include <string>
#include <vector>

#include "engine/testing.h"
#include "game/core/GameManager.h"
#include "game/core/ScenesManager.h"
#include "game/localisation/LocalizedData.h"
#include "game/timer/TimeManager.h"
#include "tests/game/core/ScenesRig.h"

namespace enigma_testing {

using Tarvix::Lumora::Timer::TimeManager;

inline void RegisterEndingScenes() {
    for (const char* plain : {"Loading", "Menu", "Orlith - Epilogue", "Haunted - Epilogue"}) {
        engine::SceneCatalog::Register(
            plain, [name = std::string(plain)] { engine::Entity::Create(name + " Root"); });
    }
}

// Adds the catalogue to `game` and a clock to the active scene; returns the clock.
inline TimeManager& AddEnding(GameManager& game, int minutes = 60) {
    RegisterEndingScenes();
    lumora_tests::ConfigureCatalogue(game.entity().AddComponent<ScenesManager>());
    auto& clock = engine::Entity::Create("Time Manager").AddComponent<TimeManager>();
    clock._gameTime = minutes;
    auto& minutesUnit =
        engine::Assets::Create<Tarvix::Lumora::Tools::Localisation::Data::LocalizedStringData>(
            "Minutes Unit");
    minutesUnit._en = "min";
    auto& secondsUnit =
        engine::Assets::Create<Tarvix::Lumora::Tools::Localisation::Data::LocalizedStringData>(
            "Seconds Unit");
    secondsUnit._en = "s";
    clock._minutesUnit = &minutesUnit;
    clock._secondsUnit = &secondsUnit;
    return clock;
}

inline std::vector<std::string> LoadedScenes() {
    return lumora_tests::LoadedSceneNames();
}

}  // namespace enigma_testing
