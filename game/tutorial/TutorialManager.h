#pragma once
// The tutorial's single manager: it notes when the loader has brought in the tutorial scene and its
// dependencies, and leads the player back to the main menu when the tutorial is over.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "game/core/ScenesManager.h"

class TutorialManager : public engine::Behaviour {
  public:
    // The registered manager; empty when none lives.
    static TutorialManager* Instance();

    bool TutorialSceneLoaded() const { return _tutorialSceneLoaded; }
    bool TutorialDependenciesLoaded() const { return _tutorialDependenciesLoaded; }

    void ScenesManager_OnLoadFinished(engine::Object* sender,
                                      const ScenesManagerLoadingUpdatedEventArgs& eventArgs);
    // Stops listening to the loader.
    void StartTutorial();
    void QuitTutorial();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool IsRegistered() const { return _instance.Get() == this; }
    void StopListening();

    bool _tutorialSceneLoaded = false;
    bool _tutorialDependenciesLoaded = false;
    engine::Ref<ScenesManager> _listenedTo;

    static inline engine::Ref<TutorialManager> _instance;
    static engine::StaticReset resetInstance_;
};
