/*
 * Registers scene recipes that store the objects they build in a ScenesRig, so the tests can reach
 * a manager, loading screen or watcher without searching for it. RegisterScenes has to run before
 * the first load, and the rig must outlive the recipes, which hold it by reference. A recipe runs
 * again with each load of its scene and then overwrites the earlier references.
 */
#pragma once
// The scene catalogue the loading tests run against: a boot scene with the persistent managers,
// a loading-screen scene with its bar, game scenes whose place scenes are dependencies, and plain
// scenes for the rest. Every scene is registered inside the test.

#include <string>
#include <vector>

#include "engine/testing.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/GameScenesEvents.h"
#include "game/core/LoadingScreen.h"
#include "game/core/ScenesManager.h"
#include "tests/game/ar/TrackingRig.h"

namespace lumora_tests {

// The order counts: the places are loaded, and expected by the tests, in this sequence.
inline const std::vector<std::string> kOrlithPlaces = {"Orlith - Mirror", "Orlith - Clock", "Orlith - Book"};

// The asset is created through engine::Assets, so the returned pointer is for use only and must
// not be deleted by the caller.
inline SceneData* MakeSceneData(const std::string& scene, std::vector<std::string> dependencies = {}) {
    SceneData& data = engine::Assets::Create<SceneData>(scene);
    data.scene = scene;
    data.dependencies = std::move(dependencies);
    return &data;
}

// The dependencies given to the loading screen, the Orlith epilogue and the Haunted intro are
// there to be ignored. The tests use them to show that these entries stay out of the dictionary.
inline void ConfigureCatalogue(ScenesManager& manager) {
    manager._menu = MakeSceneData("Menu");
    manager._loadingScreen = MakeSceneData("Loading", {"Menu"});
    manager._tutorial = MakeSceneData("Tutorial");
    manager._orlithIntro = MakeSceneData("Orlith - Intro");
    manager._orlithGame = MakeSceneData("Orlith - MainScene", kOrlithPlaces);
    manager._orlithEpilogue = MakeSceneData("Orlith - Epilogue", {"Orlith - Mirror"});
    manager._hauntedIntro = MakeSceneData("Haunted - Intro", {"Haunted - Book"});
    manager._hauntedMansion = MakeSceneData("Haunted - MainScene");
    manager._hauntedEpilogue = MakeSceneData("Haunted - Epilogue");
}

// A reference turns false when its object is destroyed, which is how the tests notice that the
// loading screen has gone.
struct ScenesRig {
    engine::Ref<ScenesManager> scenes;
    engine::Ref<GameManager> game;
    engine::Ref<LoadingScreen> loadingScreen;
    engine::Ref<engine::Image> bar;
    engine::Ref<GameScenesEvents> watcher;
    TrackingRig tracking;
};

// Registers every scene; the recipes fill `rig` as their scenes are built.
inline void RegisterScenes(ScenesRig& rig) {
    engine::SceneCatalog::Register("Boot", [&rig] {
        engine::Entity& managers = engine::Entity::Create("Managers");
        rig.game = &managers.AddComponent<GameManager>();
        auto& scenes = managers.AddComponent<ScenesManager>();
        ConfigureCatalogue(scenes);
        rig.scenes = &scenes;
    });
    engine::SceneCatalog::Register("Loading", [&rig] {
        engine::Entity& screen = engine::Entity::Create("Loading Screen");
        auto& bar = engine::Entity::Create("Bar", &screen).AddComponent<engine::Image>();
        bar.type = engine::Image::Type::Filled;
        bar.fillMethod = engine::Image::FillMethod::Horizontal;
        // Half full is neither the start nor the end of a load, so a bar read as 0 must have been
        // emptied by the loading screen.
        bar.SetFillAmount(0.5f);
        rig.bar = &bar;
        auto& loading = screen.AddComponent<LoadingScreen>();
        loading._loadingBar = &bar;
        rig.loadingScreen = &loading;
    });
    // Both game scenes share the rig's watcher and tracking fields, so with both loaded these
    // describe the one built last.
    for (const char* game : {"Orlith - MainScene", "Haunted - MainScene"}) {
        engine::SceneCatalog::Register(game, [&rig] {
            rig.watcher = &engine::Entity::Create("Game Scenes Events").AddComponent<GameScenesEvents>();
            rig.tracking = BuildTrackingRig();
        });
    }
    for (const char* plain :
         {"Menu", "Tutorial", "Orlith - Intro", "Orlith - Epilogue", "Haunted - Intro", "Haunted - Epilogue",
          "Haunted - Book", "Orlith - Mirror", "Orlith - Clock", "Orlith - Book"}) {
        // The name is copied into the recipe, which runs long after this loop is over.
        engine::SceneCatalog::Register(
            plain, [name = std::string(plain)] { engine::Entity::Create(name + " Root"); });
    }
}

// The loaded scenes by name, in load order, the persistent one not counted.
inline std::vector<std::string> LoadedSceneNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        names.push_back(engine::SceneManager::GetSceneAt(i).name());
    }
    return names;
}

inline std::vector<bool> TrackersEnabled(const TrackingRig& tracking) {
    std::vector<bool> enabled;
    for (const auto& marker : tracking.markers) {
        // A tracker that has been destroyed counts as not enabled, so the result keeps one entry
        // for each marker either way.
        enabled.push_back(marker.tracker && marker.tracker->IsEnabled());
    }
    return enabled;
}

}  // namespace lumora_tests
