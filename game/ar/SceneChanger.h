#pragma once
// Makes the place scene of its marker the active scene while the marker is tracked, and the game
// scene again when it is lost, telling the dialog bar which place is in view (not in the tutorial).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/ar/AREvents.h"

class SceneChanger : public engine::Behaviour {
  public:
    // Configured: the game scene to return to, and the marker's place scene ("Orlith - Mirror").
    std::string mainSceneName = "MainScene";
    std::string _sceneName;

    const engine::Scene& AugmentationScene() const { return _augmentationScene; }
    const engine::Scene& MainScene() const { return _mainScene; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ChangeActiveScene();
    void ResetActiveScene();
    void RegisterSceneName();
    void OnStartBeingTracked(engine::Object* sender,
                             const Tarvix::Lumora::AR::UpdatedTrackingStateEventArgs& e);
    void OnStopBeingTracked(engine::Object* sender,
                            const Tarvix::Lumora::AR::UpdatedTrackingStateEventArgs& e);
    static void SetActiveScene(const engine::Scene& scene);
    static void ShowInDialogBar(const std::string& dialogText);

    engine::Ref<Tarvix::Lumora::AR::AREvents> _arEvents;
    engine::Scene _augmentationScene;
    engine::Scene _mainScene;
};
