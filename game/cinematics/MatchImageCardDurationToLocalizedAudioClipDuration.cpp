/*
 * Turns the length of a voice-over into the display time of the image card on the same entity. The
 * time can come by a direct call or by message name, and the card found on waking is reused by
 * later calls.
 */
#include "game/cinematics/MatchImageCardDurationToLocalizedAudioClipDuration.h"

#include <fmt/format.h>

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "engine/platform/Clock.h"

bool MatchImageCardDurationToLocalizedAudioClipDuration::ReceiveMessage(std::string_view message,
                                                                        const engine::MessageArg& arg) {
    // Senders use these strings, so they must stay as they are when a method is renamed. A message
    // missing from the table goes on to Behaviour.
    static const engine::MessageTable<MatchImageCardDurationToLocalizedAudioClipDuration> messages{
        {"SetDisplayTime", &MatchImageCardDurationToLocalizedAudioClipDuration::SetDisplayTime},
        {"SetupImageCard", &MatchImageCardDurationToLocalizedAudioClipDuration::SetupImageCard},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void MatchImageCardDurationToLocalizedAudioClipDuration::Awake() {
    SetupImageCard();
}

void MatchImageCardDurationToLocalizedAudioClipDuration::SetupImageCard() {
    _imageCard = GetComponent<ImageCard>();
}

void MatchImageCardDurationToLocalizedAudioClipDuration::SetDisplayTime(float time) {
    const float t = time + AdditionalDisplayTime + DisplayAnimationDuration;
    engine::Debug::Log(
        fmt::format("[{}] - Setting display time to {}", engine::DateTime::Now().ToString(), t));
    if (!_imageCard) {
        SetupImageCard();
    }
    ImageCard* card = _imageCard.Get();
    // Without a card the time is dropped, not kept for a later call.
    if (card == nullptr) {
        engine::Debug::LogWarning("No image card on " + entity().name + " to set the display time of.", this);
        return;
    }
    card->SetDisplayTime(t);
}
