/*
 * Connects Quit to the button of its entity in Awake. Quit disconnects itself before raising
 * OnQuit, so a further click while listeners run does not raise it again.
 */
#include "game/ui/QuitButton.h"

bool QuitButton::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<QuitButton> messages{
        {"Quit", &QuitButton::Quit},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void QuitButton::Awake() {
    btn = GetComponent<engine::Button>();
    if (btn) {
        btn->onClick.AddListener(this, &QuitButton::Quit);
    }
}

void QuitButton::Quit() {
    if (btn) {
        btn->onClick.RemoveListener(this, &QuitButton::Quit);
    }
    OnQuit.InvokeGuarded("QuitButton.OnQuit");
}
