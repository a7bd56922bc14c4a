#pragma once
// The tutorial's overlay: one instruction object and one dialog-bar text per step, through eight
// steps from printing the marker to using the inventory. It moves on by itself where a step needs
// no player action, starts the hand's first game, and ends with a success screen. The scene's
// controls, tracking events and states call its public operations.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/gameplay/FlagsManager.h"
#include "game/ui/QuitButton.h"

class TutorialScreen : public engine::Behaviour {
  public:
    // A button covering the screen, shown at the end.
    engine::Ref<engine::Button> _successScreen;
    // Seconds.
    float _timeToWait = 2.5f;
    float _timeSuccessScreen = 7.5f;
    engine::Ref<QuitButton> _quitButton;
    // The step objects, in step order.
    engine::Ref<engine::Entity> _markerScreen;
    engine::Ref<engine::Entity> _scanObject;
    engine::Ref<engine::Entity> _arrowsContainer;
    engine::Ref<engine::Entity> _flashLightFinger;
    engine::Ref<engine::Entity> _observeContainer;
    engine::Ref<engine::Entity> _touchFinger;
    engine::Ref<engine::Entity> _inventory1Step;
    engine::Ref<engine::Entity> _inventory2Step;
    // One dialog-bar key per step, in step order.
    std::vector<std::string> _localizationIDs;
    // Hidden when the success screen comes.
    std::vector<engine::Ref<engine::Entity>> _hudObjects;

    engine::Event<> OnFinished;
    engine::Event<> OnQuit;

    std::int32_t ActualStep() const { return _actualStep; }
    const std::vector<engine::Ref<engine::Entity>>& StepsObjects() const { return _stepsObjects; }
    bool IsMarkerScanned() const { return _markerScanned; }

    void PlaySteps(int nbOfSteps);
    // 0 asks for the next step; any other value asks for that step, granted only when it is the next.
    void IncreaseStepTutorial(int stepInParticular);
    void UpdateTutorial();
    void ShowSuccessScreen();
    void SuccessScreen_OnClick();
    void MarkerScanned();
    void MarkerLost();
    void LaunchShifumi();
    void HideStepObject(int stepInParticular);

    void FlagsManager_FlagUpdated(Tarvix::Lumora::FlagsManager& sender,
                                  Tarvix::Lumora::FlagsManager::Flag flagKey, bool flagValue);
    void UiManager_OnItemCollectedScreenClicked();
    void QuitButton_OnQuit();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;

  private:
    engine::Routine Init();
    engine::Routine StepCoroutine(int nbOfSteps);
    engine::Routine WaitBeforeLaunchFirstShifumiCoroutine();
    engine::Routine SuccessScreenStayCoroutine();

    void DisplayStepObject();
    void ListenToFlags();
    void StopListeningToFlags();

    static constexpr float _firstShifumiDelay = 2;
    std::int32_t _actualStep = 0;
    std::vector<engine::Ref<engine::Entity>> _stepsObjects;
    bool _markerScanned = false;
    engine::Ref<Tarvix::Lumora::FlagsManager> _flagsListened;
    engine::Ref<QuitButton> _quitListened;
};
