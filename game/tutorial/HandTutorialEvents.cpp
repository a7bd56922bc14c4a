/*
 * Offers two sounds as messages by name and plays them through the audio player found on the same
 * entity in Awake. Without that player both calls do nothing.
 */
#include "game/tutorial/HandTutorialEvents.h"

#include "engine/core/Entity.h"
#include "engine/platform/Random.h"

bool HandTutorialEvents::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<HandTutorialEvents> messages{
        {"PlaySwoosh", &HandTutorialEvents::PlaySwoosh},
        {"PlayGrab", &HandTutorialEvents::PlayGrab},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void HandTutorialEvents::Awake() {
    _audioPlayer = GetComponent<Tarvix::Lumora::Audio::AudioPlayer>();
}

void HandTutorialEvents::PlaySwoosh() {
    Tarvix::Lumora::Audio::AudioPlayer* player = _audioPlayer.Get();
    // The empty test also protects the draw, which would otherwise have no valid index to return.
    if (player == nullptr || _swooshs.empty()) {
        return;
    }
    // The upper bound is exclusive: four clips give an index from 0 to 3.
    const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_swooshs.size())));
    player->PlayClipFX(_swooshs[index].Get(), false);
}

void HandTutorialEvents::PlayGrab() {
    if (Tarvix::Lumora::Audio::AudioPlayer* player = _audioPlayer.Get()) {
        player->PlayClipFX(_grab.Get(), false);
    }
}
