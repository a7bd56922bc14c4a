#pragma once
// A state driven by the animator on its own entity.

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "game/gameplay/State.h"

class AnimationState : public State {
  public:
    engine::Animator* Animator() const { return _animator.Get(); }

  protected:
    void Awake() override;

    engine::Ref<engine::Animator> _animator;
};
