/*
 * Answers the "OpenBear" message by swapping two entities and presenting the item.
 */
#include "game/enigmas/GetItemAfterAnim.h"

#include "game/ui/UiManager.h"

bool GetItemAfterAnim::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<GetItemAfterAnim> messages{
        {"OpenBear", &GetItemAfterAnim::OpenBear},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void GetItemAfterAnim::OpenBear() {
    if (_baseBear) {
        _baseBear->SetActive(false);
    }
    if (_openBear) {
        _openBear->SetActive(true);
    }
    // The swap above does not depend on the UI manager; without one the bear still opens, but no
    // item screen appears.
    if (UiManager* ui = UiManager::Instance()) {
        ui->DisplayItemCollectedScreen(_item.Get());
    }
}
