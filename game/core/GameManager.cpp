#include "game/core/GameManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

engine::StaticReset GameManager::resetInstance_([] { _instance.Reset(); });

GameManager* GameManager::Instance() {
    return _instance.Get();
}

void GameManager::Awake() {
    // A copy that comes with a later scene removes its component only; its entity stays.
    if (GameManager* registered = _instance.Get();
        registered != nullptr && registered != this && !registered->IsMarkedForDestroy()) {
        engine::Destroy(this);
        return;
    }
    engine::DontDestroyOnLoad(entity());
    _instance = this;
}
