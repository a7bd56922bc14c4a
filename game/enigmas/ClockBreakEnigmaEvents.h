#pragma once
// The animated clock of the break puzzle: it shakes and breaks on the puzzle's taps, and its
// break animation says when it has ended.

#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"

class ClockBreakEnigmaEvents : public engine::Behaviour {
  public:
    std::string _moveTrigger = "Move";
    std::string _breakTrigger = "Break";
    engine::Event<> OnFinished;

    void Move();
    void Break();
    // Called by the break animation when it ends.
    void InvokeOnFinished();
    // Destroys the clock's own entity.
    void Destroy();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::Animator> _animator;
};
