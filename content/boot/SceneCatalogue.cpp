/*
 * Fills the scenes manager's fields with SceneData assets, each found or created under a fixed
 * asset name, and attaches the place scene lists to the two main scenes.
 */
#include "content/boot/SceneCatalogue.h"

#include <string>
#include <vector>

#include "content/SceneNames.h"
#include "engine/core/Asset.h"

namespace lumora::content {
namespace {

// Copies the names into strings the asset can own; any range of C strings with begin and end fits,
// whatever its size.
template <class Names>
std::vector<std::string> List(const Names& names) {
    return {names.begin(), names.end()};
}

SceneData* Entry(const char* asset, const char* scene, std::vector<std::string> dependencies = {}) {
    // An asset that already exists is returned unchanged: the scene and dependencies passed in are
    // then ignored.
    if (auto* found = engine::Assets::Find<SceneData>(asset)) {
        return found;
    }
    auto& data = engine::Assets::Create<SceneData>(asset);
    data.scene = scene;
    data.dependencies = std::move(dependencies);
    return &data;
}

}  // namespace

void ConfigureSceneCatalogue(ScenesManager& manager) {
    manager._menu = Entry("SD_Menu", kMainMenuScene);
    manager._loadingScreen = Entry("SD_Loading", kLoadingScreenScene);
    manager._tutorial = Entry("SD_Tutorial", kTutorialScene);
    manager._orlithIntro = Entry("SD_OrlithIntro", kOrlithIntroScene);
    manager._orlithGame = Entry("SD_OrlithGame", kOrlithMainScene, List(kOrlithPlaceScenes));
    manager._orlithEpilogue = Entry("SD_OrlithEpilogue", kOrlithEpilogueScene);
    manager._hauntedIntro = Entry("SD_HauntedIntro", kHauntedIntroScene);
    manager._hauntedMansion = Entry("SD_HauntedGame", kHauntedMainScene, List(kHauntedPlaceScenes));
    manager._hauntedEpilogue = Entry("SD_HauntedEpilogue", kHauntedEpilogueScene);
    manager._scenes.clear();
}

}  // namespace lumora::content
