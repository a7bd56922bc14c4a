/*
 * Logs the start of the card and schedules its end by name. OnPlaybackEnded is in Card's message
 * table, which ReceiveMessage here falls back to.
 */
#include "game/cinematics/ImageCard.h"

#include "engine/log/Debug.h"
#include "engine/platform/Clock.h"

bool ImageCard::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<ImageCard> messages{
        {"SetDisplayTime", &ImageCard::SetDisplayTime},
    };
    return messages.Dispatch(*this, message, arg) || Card::ReceiveMessage(message, arg);
}

void ImageCard::OnEnable() {
    engine::Debug::Log("[" + engine::DateTime::Now().ToString() + "] - Start");
    Invoke("OnPlaybackEnded", _displayTime);
}
