#pragma once
// Tutorial states that drive the looping hand: one that plays its set of moves and ends when the
// set has been played, one that makes the hand touchable the first time it is played.

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/State.h"
#include "game/tutorial/TutorialHandAnimationsController.h"

class TutorialHandCustomState : public State {
  public:
    TutorialHandAnimationsController* Controller() const { return _controller.Get(); }
    // Finds the hand's controller in the loaded scenes, inactive ones included, unless one is set.
    void FetchControllerReference();

    engine::Ref<TutorialHandAnimationsController> _controller;

  protected:
    void Awake() override;
};

class TutorialHandAnimationsState : public TutorialHandCustomState {
  protected:
    void OnEnable() override;
    void OnDisable() override;
};

class TutorialHandInteractionState : public TutorialHandCustomState {
  protected:
    void Awake() override;

  private:
    engine::Ref<engine::Collider> _collider;
};
