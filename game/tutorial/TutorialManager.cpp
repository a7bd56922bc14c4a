/*
 * Awake registers one manager in a static reference and destroys a later rival. The registered one
 * listens to the scenes manager from OnEnable on, gathers the load results in two flags and stops
 * listening once both are set. QuitTutorial passes the way back to the menu on to the game
 * manager.
 */
#include "game/tutorial/TutorialManager.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "game/core/GameManager.h"

// The static reference is not tied to one manager's lifetime, so this hook is given the means to
// empty it.
engine::StaticReset TutorialManager::resetInstance_([] { _instance.Reset(); });

TutorialManager* TutorialManager::Instance() {
    return _instance.Get();
}

bool TutorialManager::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<TutorialManager> messages{
        {"StartTutorial", &TutorialManager::StartTutorial},
        {"QuitTutorial", &TutorialManager::QuitTutorial},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void TutorialManager::Awake() {
    // A registered manager already marked for destruction does not count, so its successor can
    // take over before it is gone.
    if (TutorialManager* registered = _instance.Get();
        registered != nullptr && registered != this && !registered->IsMarkedForDestroy()) {
        engine::Destroy(this);
        return;
    }
    _instance = this;
}

void TutorialManager::OnEnable() {
    // A newcomer on its way out listens to nothing.
    if (!IsRegistered()) {
        return;
    }
    if (ScenesManager* scenes = ScenesManager::Instance()) {
        scenes->LoadingFinished.Add(this, &TutorialManager::ScenesManager_OnLoadFinished);
        _listenedTo = scenes;
    }
}

void TutorialManager::OnDisable() {
    StopListening();
}

void TutorialManager::OnDestroy() {
    // A discarded duplicate comes through here too and must leave the surviving manager's
    // registration alone.
    if (IsRegistered()) {
        _instance.Reset();
    }
}

void TutorialManager::StopListening() {
    // The listener is removed from the object it was added to, not from whatever Instance returns
    // by now. The reference is then emptied, so calls from both StartTutorial and OnDisable do no
    // harm.
    if (ScenesManager* scenes = _listenedTo.Get()) {
        scenes->LoadingFinished.Remove(this, &TutorialManager::ScenesManager_OnLoadFinished);
    }
    _listenedTo.Reset();
}

void TutorialManager::ScenesManager_OnLoadFinished(engine::Object*,
                                                   const ScenesManagerLoadingUpdatedEventArgs& eventArgs) {
    // Results add up over several events: one reporting only the scene and a later one reporting
    // only the dependencies together start the tutorial.
    _tutorialSceneLoaded |= eventArgs.MainSceneLoaded();
    _tutorialDependenciesLoaded |= eventArgs.DependenciesLoaded();
    if (_tutorialSceneLoaded && _tutorialDependenciesLoaded) {
        StartTutorial();
    }
}

void TutorialManager::StartTutorial() {
    StopListening();
}

void TutorialManager::QuitTutorial() {
    if (GameManager* game = GameManager::Instance()) {
        game->LoadMainMenu();
    } else {
        engine::Debug::LogError(
            "<color=cyan>[TutorialManager]</color> No game manager: the menu cannot be loaded.", this);
    }
}
