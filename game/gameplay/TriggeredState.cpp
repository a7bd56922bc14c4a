#include "game/gameplay/TriggeredState.h"

void TriggeredState::Trigger() {
    End();
}

bool TriggeredState::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<TriggeredState> messages{{"Trigger", &TriggeredState::Trigger}};
    return messages.Dispatch(*this, message, arg) || State::ReceiveMessage(message, arg);
}

void AutomaticTriggeredState::OnEnable() {
    if (_timer > 0) {
        Invoke("Trigger", _timer);
    }
}

// A state that ended some other way must not end again when its old timer runs out: that would
// push the machine one step further.
void AutomaticTriggeredState::OnDisable() {
    CancelInvoke("Trigger");
}
