/*
 * Turns named messages, such as those an animation sends, into animator triggers, the OnFinished
 * event or the end of the clock. Awake finds the animator that Move and Break need; without one
 * they do nothing.
 */
#include "game/enigmas/ClockBreakEnigmaEvents.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"

bool ClockBreakEnigmaEvents::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<ClockBreakEnigmaEvents> messages{
        {"Move", &ClockBreakEnigmaEvents::Move},
        {"Break", &ClockBreakEnigmaEvents::Break},
        {"InvokeOnFinished", &ClockBreakEnigmaEvents::InvokeOnFinished},
        {"Destroy", &ClockBreakEnigmaEvents::Destroy},
    };
    // A name missing from the table goes on to the base class, so its own messages keep working.
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void ClockBreakEnigmaEvents::Awake() {
    _animator = GetComponent<engine::Animator>();
}

void ClockBreakEnigmaEvents::Move() {
    if (_animator) {
        _animator->SetTrigger(_moveTrigger);
    }
}

void ClockBreakEnigmaEvents::Break() {
    if (_animator) {
        _animator->SetTrigger(_breakTrigger);
    }
}

void ClockBreakEnigmaEvents::InvokeOnFinished() {
    engine::Debug::Log("onfinished", this);
    OnFinished.Invoke();
}

void ClockBreakEnigmaEvents::Destroy() {
    engine::Destroy(entity());
}
