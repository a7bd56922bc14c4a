#pragma once
// Plays the states found below it one after another, once the game scenes are loaded: the end of
// any of its states plays the next one, and the end after the last raises Done.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/gameplay/State.h"

class StateMachine : public engine::Behaviour {
  public:
    engine::Event<> Done;

    // In hierarchy order, inactive ones included.
    const std::vector<engine::Ref<State>>& Steps() const { return _steps; }
    int CurrentStepIndex() const { return _currentStepIndex; }

    void NextStep();

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine StartStateMachine();

    std::vector<engine::Ref<State>> _steps;
    int _currentStepIndex = 0;
};
