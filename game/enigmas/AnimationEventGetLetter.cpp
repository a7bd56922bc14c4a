/*
 * Receives a "GetLetter" message with its item and passes that item to the UI manager's
 * item-collected screen; messages outside its table go on to the base.
 */
#include "game/enigmas/AnimationEventGetLetter.h"

#include "game/ui/UiManager.h"

namespace Tarvix::Lumora {

bool AnimationEventGetLetter::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<AnimationEventGetLetter> messages{
        {"GetLetter", &AnimationEventGetLetter::GetLetter},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void AnimationEventGetLetter::GetLetter(Item* item) {
    // Without a UI manager the event has no effect.
    if (UiManager* ui = UiManager::Instance()) {
        ui->DisplayItemCollectedScreen(item);
    }
}

}  // namespace Tarvix::Lumora
