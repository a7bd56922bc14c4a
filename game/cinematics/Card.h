#pragma once
// One page of a cinematic. A card hides itself as soon as it exists and waits for its player to
// enable it; it tells the player when its content has finished and when a display animation ends.

#include <cstdint>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"

class Card : public engine::Behaviour {
  public:
    static constexpr const char* _animatorShowTriggerName = "Show";
    static constexpr const char* _animatorHideTriggerName = "Hide";

    engine::Event<> PlaybackEnded;
    engine::Event<> DisplayAnimationEnded;

    void Enable();
    void Disable();
    // Without an animator a card has no display animations: hiding it ends at once.
    void Display();
    void Hide();

    // Sent by the animation event at the end of the card's display animations.
    virtual void CallMeWhenDisplayAnimationEnds();
    // Logs the end with the local date and time, then raises PlaybackEnded.
    void OnPlaybackEnded();

    engine::Animator* GetAnimator() const { return _animator.Get(); }
    std::int32_t AnimatorShowTriggerId() const { return _animatorShowTriggerId; }
    std::int32_t AnimatorHideTriggerId() const { return _animatorHideTriggerId; }

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::Animator> _animator;
    std::int32_t _animatorShowTriggerId = 0;
    std::int32_t _animatorHideTriggerId = 0;
};
