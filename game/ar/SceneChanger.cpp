/*
 * Tracking events from the AREvents component on the same entity decide which scene is active. A
 * marker found leads to ChangeActiveScene, a marker lost to ResetActiveScene, and both end in the
 * same two helpers for the scene and the dialog text. The scene handles are looked up by name in
 * Awake and again whenever they turn out not to be loaded.
 */
#include "game/ar/SceneChanger.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "game/core/GameManager.h"
#include "game/core/ScenesManager.h"
#include "game/ui/DialogBar.h"

using Tarvix::Lumora::AR::AREvents;
using Tarvix::Lumora::AR::UpdatedTrackingStateEventArgs;

void SceneChanger::Awake() {
    // Fetched before OnEnable, which subscribes through it; without an AREvents component no
    // tracking event reaches this object.
    _arEvents = GetComponent<AREvents>();
    _mainScene = engine::SceneManager::GetSceneByName(mainSceneName);
    RegisterSceneName();
}

void SceneChanger::OnEnable() {
    if (AREvents* events = _arEvents.Get()) {
        events->OnStartBeingTracked.AddListener(this, &SceneChanger::OnStartBeingTracked);
        events->OnStopBeingTracked.AddListener(this, &SceneChanger::OnStopBeingTracked);
    }
}

void SceneChanger::OnDisable() {
    if (AREvents* events = _arEvents.Get()) {
        // Undoes the pair added in OnEnable, so tracking changes are ignored while this component
        // is disabled.
        events->OnStartBeingTracked.RemoveListener(this, &SceneChanger::OnStartBeingTracked);
        events->OnStopBeingTracked.RemoveListener(this, &SceneChanger::OnStopBeingTracked);
    }
}

void SceneChanger::OnStartBeingTracked(engine::Object*, const UpdatedTrackingStateEventArgs&) {
    ChangeActiveScene();
}

void SceneChanger::OnStopBeingTracked(engine::Object*, const UpdatedTrackingStateEventArgs&) {
    ResetActiveScene();
}

void SceneChanger::RegisterSceneName() {
    _augmentationScene = engine::SceneManager::GetSceneByName(_sceneName);
}

void SceneChanger::ChangeActiveScene() {
    // The place scene may have been loaded since, or loaded anew after an unload.
    if (!_augmentationScene.isLoaded()) {
        RegisterSceneName();
        if (!_augmentationScene.isLoaded()) {
            engine::Debug::LogError("Couldn't find scene " + _sceneName);
        }
    }
    SetActiveScene(_augmentationScene);
    ShowInDialogBar(_sceneName);
}

void SceneChanger::ResetActiveScene() {
    // The handle from Awake is of no use if the main scene was not loaded then or has been loaded
    // anew, so it is looked up by name again.
    if (!_mainScene.isLoaded()) {
        _mainScene = engine::SceneManager::GetSceneByName(mainSceneName);
    }
    SetActiveScene(_mainScene);
    ShowInDialogBar(mainSceneName);
}

void SceneChanger::SetActiveScene(const engine::Scene& scene) {
    // The scene catalogue's manager lives for the whole run; without it the engine does the same.
    if (ScenesManager* scenes = ScenesManager::Instance()) {
        scenes->SetActiveScene(scene);
    } else if (scene.isLoaded()) {
        // On this path a scene that is not loaded leaves the active scene as it is.
        engine::SceneManager::SetActiveScene(scene);
    }
}

// Without a GameManager the level is unknown and the text is shown; without a DialogBar it is
// dropped.
void SceneChanger::ShowInDialogBar(const std::string& dialogText) {
    // The tutorial has its own texts in the bar.
    if (const GameManager* game = GameManager::Instance();
        game != nullptr && game->Level() == ARLevel::Tutorial) {
        return;
    }
    if (DialogBar* bar = DialogBar::Instance()) {
        bar->DialogUpdate(dialogText);
    }
}
