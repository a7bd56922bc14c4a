#pragma once
// The loading screen: once its own scene is in, it has the scenes manager load the target scene and
// then its dependencies, follows their progress with a fill bar, then hands over to the target
// scene and unloads itself.

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/core/ScenesManager.h"

class LoadingScreen : public engine::Behaviour {
  public:
    // A horizontal fill bar.
    engine::Ref<engine::Image> _loadingBar;

    void SceneManagerOnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
    void ScenesManagerOnLoadingProgressed(engine::Object* sender,
                                          const ScenesManagerLoadingUpdatedEventArgs& args);
    void ScenesManagerOnLoadingFinishedMainScene(engine::Object* sender,
                                                 const ScenesManagerLoadingUpdatedEventArgs& args);
    void ScenesManagerOnLoadingFinishedDependencies(engine::Object* sender,
                                                    const ScenesManagerLoadingUpdatedEventArgs& args);
    void UpdateProgressBar(float value);
    void UnregisterEvent();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // The manager listened to, so that the same one is left.
    engine::Ref<ScenesManager> _listened;
};
