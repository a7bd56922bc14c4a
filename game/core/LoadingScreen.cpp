/*
 * Drives a load as a chain of events. Awake subscribes to the engine's scene-loaded notification;
 * when the screen's own scene is reported, the manager starts loading its target, the first
 * LoadingFinished starts the dependencies, and the second activates the target and unloads this
 * screen. LoadingProgressed feeds the fill bar in both phases. The manager found at the start is
 * kept in _listened for the later steps and the clean-up.
 */
#include "game/core/LoadingScreen.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"

void LoadingScreen::Awake() {
    engine::SceneManager::sceneLoaded().Add(this, &LoadingScreen::SceneManagerOnSceneLoaded);
    UpdateProgressBar(0);
}

void LoadingScreen::OnDestroy() {
    // Handing over unloads this screen; going before that leaves no load under way either.
    if (ScenesManager* manager = ScenesManager::Instance()) {
        manager->EndLoad();
    }
    UnregisterEvent();
}

void LoadingScreen::SceneManagerOnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
    // Only the notification of its own scene starts the load.
    if (!(scene == entity().scene())) {
        return;
    }
    engine::SceneManager::sceneLoaded().Remove(this, &LoadingScreen::SceneManagerOnSceneLoaded);
    ScenesManager* manager = ScenesManager::Instance();
    if (manager == nullptr) {
        engine::Debug::LogError("[LoadingScreen] No scenes manager: nothing to load.", this);
        return;
    }
    _listened = manager;
    manager->LoadingProgressed.Add(this, &LoadingScreen::ScenesManagerOnLoadingProgressed);
    manager->LoadingFinished.Add(this, &LoadingScreen::ScenesManagerOnLoadingFinishedMainScene);
    manager->LoadSceneAsync(manager->SceneToLoad(), engine::LoadSceneMode::Additive);
}

// Progress is counted per phase, so after reaching 1 for the main scene the bar can drop back when
// the first dependency starts to load.
void LoadingScreen::ScenesManagerOnLoadingProgressed(engine::Object*,
                                                     const ScenesManagerLoadingUpdatedEventArgs& args) {
    UpdateProgressBar(args.Progress());
}

void LoadingScreen::ScenesManagerOnLoadingFinishedMainScene(engine::Object*,
                                                            const ScenesManagerLoadingUpdatedEventArgs&) {
    ScenesManager* manager = _listened.Get();
    if (manager == nullptr) {
        return;
    }
    // Both phases end with the same event, so the listener is swapped before the second phase
    // starts; otherwise the end of the dependencies would start loading them again.
    manager->LoadingFinished.Remove(this, &LoadingScreen::ScenesManagerOnLoadingFinishedMainScene);
    manager->LoadingFinished.Add(this, &LoadingScreen::ScenesManagerOnLoadingFinishedDependencies);
    manager->LoadSceneDependencies(manager->SceneToLoad());
}

void LoadingScreen::ScenesManagerOnLoadingFinishedDependencies(engine::Object*,
                                                               const ScenesManagerLoadingUpdatedEventArgs&) {
    ScenesManager* manager = _listened.Get();
    if (manager == nullptr) {
        return;
    }
    // The target becomes the active scene before this one is unloaded. SceneToLoad still names it,
    // because other requests are refused while this load is under way.
    manager->SetActiveScene(manager->SceneToLoad());
    manager->UnloadLoadingScreen();
}

void LoadingScreen::UpdateProgressBar(float value) {
    if (engine::Image* bar = _loadingBar.Get()) {
        bar->SetFillAmount(value);
    }
}

void LoadingScreen::UnregisterEvent() {
    engine::SceneManager::sceneLoaded().Remove(this, &LoadingScreen::SceneManagerOnSceneLoaded);
    if (ScenesManager* manager = _listened.Get()) {
        manager->LoadingProgressed.Remove(this, &LoadingScreen::ScenesManagerOnLoadingProgressed);
        manager->LoadingFinished.Remove(this, &LoadingScreen::ScenesManagerOnLoadingFinishedMainScene);
        manager->LoadingFinished.Remove(this, &LoadingScreen::ScenesManagerOnLoadingFinishedDependencies);
    }
    _listened.Reset();
}
