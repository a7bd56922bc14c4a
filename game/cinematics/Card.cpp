/*
 * Turns animator triggers and messages sent by name into the two events a card player listens to.
 * Display and Hide set triggers; the end of an animation comes back through
 * CallMeWhenDisplayAnimationEnds, and the end of the content through OnPlaybackEnded.
 */
#include "game/cinematics/Card.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "engine/platform/Clock.h"

void Card::Awake() {
    _animator = GetComponent<engine::Animator>();
    _animatorShowTriggerId = engine::Animator::StringToHash(_animatorShowTriggerName);
    _animatorHideTriggerId = engine::Animator::StringToHash(_animatorHideTriggerName);
    // Comes last, when the animator and trigger ids are already in place for the first Display.
    Disable();
}

bool Card::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<Card> messages{
        {"CallMeWhenDisplayAnimationEnds", &Card::CallMeWhenDisplayAnimationEnds},
        {"OnPlaybackEnded", &Card::OnPlaybackEnded},
        {"Enable", &Card::Enable},
        {"Disable", &Card::Disable},
        {"Display", &Card::Display},
        {"Hide", &Card::Hide},
    };
    // A name that this table does not handle is passed on to the base class.
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void Card::Enable() {
    entity().SetActive(true);
}

void Card::Disable() {
    entity().SetActive(false);
}

void Card::Display() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(_animatorShowTriggerId);
    }
}

void Card::Hide() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(_animatorHideTriggerId);
        return;
    }
    // With no animator there is no animation event to wait for, so the end is reported from here.
    // CardPlayer needs that report to move on to its next card.
    CallMeWhenDisplayAnimationEnds();
}

void Card::CallMeWhenDisplayAnimationEnds() {
    if (DisplayAnimationEnded.HasListeners()) {
        DisplayAnimationEnded.InvokeGuarded("Card.DisplayAnimationEnded");
    }
}

void Card::OnPlaybackEnded() {
    engine::Debug::Log("[" + engine::DateTime::Now().ToString() + "] - End.");
    if (PlaybackEnded.HasListeners()) {
        PlaybackEnded.InvokeGuarded("Card.PlaybackEnded");
    }
}
