/*
 * Lets a cheat button act in two ways. A press on its own button, hooked up in Start, or a call to
 * OnButtonClick raises OnClick; the flag operations, which can also arrive as messages by name, go
 * through SetFlag to the FlagsManager.
 */
#include "game/core/CheatButton.h"

#include "game/gameplay/FlagsManager.h"

using Tarvix::Lumora::FlagsManager;

bool CheatButton::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<CheatButton> messages{
        {"SetFlagToTrue", &CheatButton::SetFlagToTrue},
        {"SetFlagToFalse", &CheatButton::SetFlagToFalse},
    };
    // Messages not in the table go on to the base class, and the result tells whether either of
    // them took it.
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void CheatButton::Start() {
    _button = GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get()) {
        button->onClick.AddListener(this, &CheatButton::OnOwnButtonClicked);
    }
}

void CheatButton::OnOwnButtonClicked() {
    OnClick.InvokeGuarded("CheatButton.OnClick", _item.Get(), _button.Get(), *this);
}

void CheatButton::OnButtonClick(Tarvix::Lumora::Item* item, engine::Button* button) {
    OnClick.InvokeGuarded("CheatButton.OnClick", item, button, *this);
}

void CheatButton::SetFlagToTrue(std::string flagName) {
    SetFlag(flagName, true);
}

void CheatButton::SetFlagToFalse(std::string flagName) {
    SetFlag(flagName, false);
}

// Does nothing when no FlagsManager lives, just as for a name that does not parse.
void CheatButton::SetFlag(std::string_view flagName, bool value) {
    const auto flag = engine::TryParse<FlagsManager::Flag>(flagName);
    FlagsManager* flags = FlagsManager::Instance();
    if (!flag || flags == nullptr) {
        return;
    }
    flags->SetFlag(*flag, value);
}
