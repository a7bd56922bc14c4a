/*
 * Waits for both halves of a scene load, then switches tracking on once. OnEnable subscribes to
 * the scenes manager's LoadingFinished, which is raised for the main scene and again for its
 * dependencies. The handler adds up the two results and, when both are in, unsubscribes and calls
 * EnableTracking. OnDisable drops the subscription through the same remembered manager.
 */
#include "game/core/GameScenesEvents.h"

#include "engine/log/Debug.h"
#include "game/ar/TrackingManager.h"

engine::StaticReset GameScenesEvents::resetInstance_([] { _instance.Reset(); });

GameScenesEvents* GameScenesEvents::Instance() {
    return _instance.Get();
}

void GameScenesEvents::Awake() {
    if (GameScenesEvents* registered = _instance.Get();
        registered != nullptr && registered != this && !registered->IsMarkedForDestroy()) {
        engine::Destroy(this);
        return;
    }
    _instance = this;
}

void GameScenesEvents::OnEnable() {
    // A copy on its way out hears nothing.
    if (IsMarkedForDestroy()) {
        return;
    }
    ScenesManager* manager = ScenesManager::Instance();
    if (manager == nullptr) {
        engine::Debug::LogWarning("[GameScenesEvents] No scenes manager to listen to: tracking stays off.",
                                  this);
        return;
    }
    _listened = manager;
    manager->LoadingFinished.Add(this, &GameScenesEvents::ScenesManagerOnLoadFinished);
}

void GameScenesEvents::OnDisable() {
    if (ScenesManager* manager = _listened.Get()) {
        manager->LoadingFinished.Remove(this, &GameScenesEvents::ScenesManagerOnLoadFinished);
    }
    _listened.Reset();
}

void GameScenesEvents::ScenesManagerOnLoadFinished(engine::Object*,
                                                   const ScenesManagerLoadingUpdatedEventArgs& args) {
    // Each phase raises the event with fresh args that carry only its own mark, so the marks are
    // accumulated: true and false after the main scene, true and true after the dependencies.
    // Plain assignment would lose the first one.
    _isMainSceneLoaded |= args.MainSceneLoaded();
    _areDependenciesLoaded |= args.DependenciesLoaded();
    if (!AreAllScenesLoaded()) {
        return;
    }
    if (ScenesManager* manager = _listened.Get()) {
        manager->LoadingFinished.Remove(this, &GameScenesEvents::ScenesManagerOnLoadFinished);
    }
    _listened.Reset();
    TrackingManager* tracking = TrackingManager::Instance();
    if (tracking == nullptr) {
        engine::Debug::LogWarning(
            "[GameScenesEvents] All scenes are loaded but no tracking manager lives to switch "
            "tracking on.",
            this);
        return;
    }
    tracking->EnableTracking();
}
