/*
 * Runs the application's scene changes, one at a time. Most go through a loading screen: the
 * target is remembered in _sceneToLoad, the loading screen's scene replaces the current one, and
 * that screen calls back for the target, its dependencies and its own unloading. Epilogues replace
 * the current scene directly. On both paths RefuseLoad turns a request away while _loadUnderWay is
 * set, and EndLoad clears that mark. The coroutines report through LoadingProgressed and
 * LoadingFinished.
 */
#include "game/core/ScenesManager.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"

using engine::LoadSceneMode;

engine::StaticReset ScenesManager::resetInstance_([] { _instance.Reset(); });

ScenesManager* ScenesManager::Instance() {
    return _instance.Get();
}

void ScenesManager::Awake() {
    if (ScenesManager* registered = _instance.Get();
        registered != nullptr && registered != this && !registered->IsMarkedForDestroy()) {
        engine::Destroy(this);
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(entity());
    GenerateDictionary();
    engine::SceneManager::sceneUnloaded().Add(this, &ScenesManager::OnAnySceneUnloaded);
}

void ScenesManager::OnDestroy() {
    engine::SceneManager::sceneUnloaded().Remove(this, &ScenesManager::OnAnySceneUnloaded);
}

void ScenesManager::OnAnySceneUnloaded(engine::Scene scene) {
    // The loading screen's scene gone, by its hand-over or replaced by another load, ends its load.
    if (_loadingScreen != nullptr && scene.name() == _loadingScreen->scene) {
        EndLoad();
    }
}

void ScenesManager::GenerateDictionary() {
    _scenesDictionary.clear();
    for (const SceneData* data : {_menu, _tutorial, _orlithIntro, _orlithGame, _hauntedMansion}) {
        AddDataToDictionary(data);
    }
    for (const SceneData* data : _scenes) {
        AddDataToDictionary(data);
    }
}

// The first entry for a scene wins, so the scenes held in named fields, added first, keep their
// dependencies over a duplicate in _scenes.
void ScenesManager::AddDataToDictionary(const SceneData* data) {
    if (data == nullptr) {
        return;
    }
    if (_scenesDictionary.contains(data->scene)) {
        engine::Debug::LogWarning("Scene Dictionary already contains an entry for scene " + data->scene +
                                  ".");
        return;
    }
    _scenesDictionary.emplace(data->scene, data->dependencies);
}

std::string ScenesManager::SceneToLoad() const {
    return _sceneToLoad != nullptr ? _sceneToLoad->scene : std::string();
}

// Returns true when the request must go no further. The busy test comes first, so a second request
// cannot change the target of the running load. A target missing from the build falls back to
// LoadMainMenu, which comes through here again with _menu; if the menu is missing too, isMenu ends
// the recursion.
bool ScenesManager::RefuseLoad(const SceneData* target, const char* what) {
    if (_loadUnderWay) {
        engine::Debug::LogWarning(std::string("[ScenesManager] ") + what + ": the load of " + SceneToLoad() +
                                      " is already under way; this one is ignored.",
                                  this);
        return true;
    }
    if (target == nullptr) {
        engine::Debug::LogError(std::string("[ScenesManager] ") + what + ": no scene is configured for it.",
                                this);
        return true;
    }
    // Leaving for a scene that is not in the build would strand the player.
    if (!engine::SceneCatalog::Contains(target->scene)) {
        const bool isMenu = target == _menu;
        engine::Debug::LogError(std::string("[ScenesManager] ") + what + ": the scene " + target->scene +
                                    " is not in the build; " +
                                    (isMenu ? "the game stays where it is." : "back to the main menu."),
                                this);
        if (!isMenu) {
            LoadMainMenu();
        }
        return true;
    }
    return false;
}

void ScenesManager::LoadThroughLoadingScreen(SceneData* target, const char* what) {
    // A running load or a null target is left for RefuseLoad to report. Once both checks are
    // passed, _loadingScreen is known to be set and can be dereferenced below.
    if (_loadingScreen == nullptr && !_loadUnderWay && target != nullptr) {
        engine::Debug::LogError(std::string("[ScenesManager] ") + what + ": no loading screen is configured.",
                                this);
        return;
    }
    if (RefuseLoad(target, what)) {
        return;
    }
    // Set before the loading screen comes in, since the screen asks for it through SceneToLoad. If
    // the loading screen's scene is not in the build, the mark below stays false: no screen would
    // come to clear it, and later requests would be refused.
    _sceneToLoad = target;
    // Under way until the loading screen hands over or goes.
    _loadUnderWay = engine::SceneCatalog::Contains(_loadingScreen->scene);
    LoadScene(_loadingScreen->scene, LoadSceneMode::Single);
}

// Dependencies listed for the target are not loaded on this path.
void ScenesManager::LoadDirect(SceneData* target, const char* what) {
    if (RefuseLoad(target, what)) {
        return;
    }
    _sceneToLoad = target;
    _loadUnderWay = true;
    LoadScene(target->scene, LoadSceneMode::Single);
    // Under way until the scene is in.
    auto token = std::make_shared<engine::ListenerId>(0);
    // The listener's id exists only once Add has returned, so the listener reads it through the
    // shared token to remove itself. The Ref is looked up when the notification arrives, as the
    // manager may be gone by then.
    engine::Ref<ScenesManager> self(this);
    *token = engine::SceneManager::sceneLoaded().Add([self, token](engine::Scene, LoadSceneMode) {
        engine::SceneManager::sceneLoaded().Remove(*token);
        if (ScenesManager* manager = self.Get()) {
            manager->EndLoad();
        }
    });
}

// One load can reach this more than once: from the hand-over, the loading screen's OnDestroy and
// the unloading of its scene. Only the mark is cleared; _sceneToLoad keeps the last target.
void ScenesManager::EndLoad() {
    _loadUnderWay = false;
}

void ScenesManager::LoadMainMenu() {
    LoadThroughLoadingScreen(_menu, "LoadMainMenu");
}
void ScenesManager::LoadTutorial() {
    LoadThroughLoadingScreen(_tutorial, "LoadTutorial");
}
void ScenesManager::LoadOrlithIntro() {
    LoadThroughLoadingScreen(_orlithIntro, "LoadOrlithIntro");
}
void ScenesManager::LoadOrlithGame() {
    LoadThroughLoadingScreen(_orlithGame, "LoadOrlithGame");
}
void ScenesManager::LoadHauntedIntro() {
    LoadThroughLoadingScreen(_hauntedIntro, "LoadHauntedIntro");
}
void ScenesManager::LoadHauntedMansion() {
    LoadThroughLoadingScreen(_hauntedMansion, "LoadHauntedMansion");
}
void ScenesManager::LoadOrlithEpilogue() {
    LoadDirect(_orlithEpilogue, "LoadOrlithEpilogue");
}
void ScenesManager::LoadHauntedEpilogue() {
    LoadDirect(_hauntedEpilogue, "LoadHauntedEpilogue");
}

void ScenesManager::LoadScene(const std::string& scene, LoadSceneMode mode) {
    engine::SceneManager::LoadScene(scene, mode);
    // A scene the engine refuses never loads: nothing to wait for (the engine logged why).
    if (!engine::SceneCatalog::Contains(scene)) {
        return;
    }
    // Heard once, at the first scene-loaded notification after this call.
    auto token = std::make_shared<engine::ListenerId>(0);
    engine::Ref<ScenesManager> self(this);
    *token = engine::SceneManager::sceneLoaded().Add([self, token](engine::Scene, LoadSceneMode) {
        engine::SceneManager::sceneLoaded().Remove(*token);
        if (ScenesManager* manager = self.Get()) {
            manager->OnSceneLoaded.InvokeGuarded("ScenesManager.OnSceneLoaded");
        }
    });
}

void ScenesManager::LoadSceneAsync(const std::string& scene, LoadSceneMode mode) {
    StartRoutine(LoadSceneAsyncRoutine(scene, mode));
}

void ScenesManager::LoadSceneDependencies(const std::string& scene) {
    StartRoutine(LoadDependenciesRoutine(GetSceneDependencies(scene)));
}

std::vector<std::string> ScenesManager::GetSceneDependencies(const std::string& scene) const {
    const auto found = _scenesDictionary.find(scene);
    return found != _scenesDictionary.end() ? found->second : std::vector<std::string>();
}

// The name is taken by value, so the coroutine keeps its own copy after the caller's temporary
// string is gone.
engine::Routine ScenesManager::LoadSceneAsyncRoutine(std::string scene, LoadSceneMode mode) {
    std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(scene, mode);
    ScenesManagerLoadingUpdatedEventArgs args;
    if (!operation) {
        // The engine logged why; there is no load to follow.
        co_return;
    }
    while (!operation->isDone()) {
        args.SetProgress(operation->progress());
        LoadingProgressed.InvokeGuarded("ScenesManager.LoadingProgressed", this, args);
        co_await engine::EndOfFrame();
    }
    // The loop may stop with its last report below 1, or not run at all, so the full value is sent
    // explicitly before LoadingFinished.
    args.SetProgress(1);
    args.SetMainSceneLoaded(true);
    LoadingProgressed.InvokeGuarded("ScenesManager.LoadingProgressed", this, args);
    LoadingFinished.InvokeGuarded("ScenesManager.LoadingFinished", this, args);
}

// With an empty list the loop is skipped, so nothing is divided by a zero count, and both events
// are still raised: a scene without dependencies finishes the same way.
engine::Routine ScenesManager::LoadDependenciesRoutine(std::vector<std::string> dependencies) {
    ScenesManagerLoadingUpdatedEventArgs args;
    const auto count = static_cast<float>(dependencies.size());
    for (std::size_t i = 0; i < dependencies.size(); ++i) {
        std::shared_ptr<engine::AsyncOperation> operation =
            engine::SceneManager::LoadSceneAsync(dependencies[i], LoadSceneMode::Additive);
        // A dependency the engine refuses (it logged why) counts as loaded, so the rest still come.
        while (operation && !operation->isDone()) {
            // Finished dependencies count as whole steps: with four in the list, the third (i = 2)
            // at 0.5 gives (0.5 + 2) / 4 = 0.625.
            args.SetProgress((operation->progress() + static_cast<float>(i)) / count);
            LoadingProgressed.InvokeGuarded("ScenesManager.LoadingProgressed", this, args);
            co_await engine::EndOfFrame();
        }
    }
    args.SetProgress(1);
    args.SetDependenciesLoaded(true);
    LoadingProgressed.InvokeGuarded("ScenesManager.LoadingProgressed", this, args);
    // The full bar stays up for a second before LoadingFinished lets the loading screen hand over.
    co_await engine::WaitForSeconds(1);
    LoadingFinished.InvokeGuarded("ScenesManager.LoadingFinished", this, args);
}

bool ScenesManager::IsSceneLoaded(std::string_view scene) const {
    return IsSceneLoaded(engine::SceneManager::GetSceneByName(scene));
}

// Being listed is not enough: the listed scene's own isLoaded decides, and a scene that is not
// listed counts as not loaded.
bool ScenesManager::IsSceneLoaded(const engine::Scene& scene) const {
    for (std::size_t i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        const engine::Scene loaded = engine::SceneManager::GetSceneAt(i);
        if (loaded == scene) {
            return loaded.isLoaded();
        }
    }
    return false;
}

void ScenesManager::SetActiveScene(std::string_view scene) {
    SetActiveScene(engine::SceneManager::GetSceneByName(scene));
}

// A scene that is not loaded is passed over without a log, and the active scene stays as it was.
void ScenesManager::SetActiveScene(const engine::Scene& scene) {
    if (IsSceneLoaded(scene)) {
        engine::SceneManager::SetActiveScene(scene);
    }
}

void ScenesManager::UnloadLoadingScreen() {
    // Comes before the configuration check, so the mark is cleared on the error path too.
    EndLoad();
    if (_loadingScreen == nullptr) {
        engine::Debug::LogError("[ScenesManager] UnloadLoadingScreen: no loading screen is configured.",
                                this);
        return;
    }
    UnloadScene(_loadingScreen->scene);
}

std::shared_ptr<engine::AsyncOperation> ScenesManager::UnloadScene(const std::string& scene) {
    return engine::SceneManager::UnloadSceneAsync(scene);
}
