#pragma once
// Sits in a game scene and switches marker tracking on once the scene and all its dependencies
// have loaded.

#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"
#include "game/core/ScenesManager.h"

class GameScenesEvents : public engine::Behaviour {
  public:
    // The registered watcher of the current game scene; empty when none lives.
    static GameScenesEvents* Instance();

    bool AreAllScenesLoaded() const { return _isMainSceneLoaded && _areDependenciesLoaded; }
    bool IsMainSceneLoaded() const { return _isMainSceneLoaded; }
    bool AreDependenciesLoaded() const { return _areDependenciesLoaded; }

    void ScenesManagerOnLoadFinished(engine::Object* sender,
                                     const ScenesManagerLoadingUpdatedEventArgs& args);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool _isMainSceneLoaded = false;
    bool _areDependenciesLoaded = false;
    // The manager listened to, so that the same one is left.
    engine::Ref<ScenesManager> _listened;

    static inline engine::Ref<GameScenesEvents> _instance;
    static engine::StaticReset resetInstance_;
};
