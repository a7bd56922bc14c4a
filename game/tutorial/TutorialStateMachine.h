#pragma once
// The tutorial's state machine: when its last state ends, the tutorial returns to the main menu.

#include "game/gameplay/StateMachine.h"

class TutorialStateMachine : public StateMachine {
  public:
    void OnStateMachineDone();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
