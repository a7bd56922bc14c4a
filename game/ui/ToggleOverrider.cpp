/*
 * Finds the toggle on its own entity in Awake and inverts its state when Toggle is called directly
 * or by message; without a toggle the call does nothing.
 */
#include "game/ui/ToggleOverrider.h"

#include "engine/core/Messages.h"

void ToggleOverrider::Awake() {
    _toggle = GetComponent<engine::Toggle>();
}

bool ToggleOverrider::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<ToggleOverrider> messages{{"Toggle", &ToggleOverrider::Toggle}};
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void ToggleOverrider::Toggle() {
    if (_toggle) {
        _toggle->SetIsOn(!_toggle->isOn());
    }
}
