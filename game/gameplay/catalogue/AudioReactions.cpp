/*
 * Picks a source from the audio manager and hands it to the sound asset, or tells the manager to
 * stop one of its alarms. The manager is looked up at each activation. Without one the alarm
 * reactions do nothing, while PlaySound still calls its asset, with a null source. The
 * initialisation hooks are empty, so calling them is allowed.
 */
#include "game/gameplay/catalogue/AudioReactions.h"

namespace Tarvix::Lumora {

using Audio::AudioManager;

void PlaySound::SpecificInit() {}

void PlaySound::SpecificInit(engine::Entity&) {}

engine::AudioSource* PlaySound::PickSource(AudioManager::SongType type) {
    const AudioManager* manager = AudioManager::Instance();
    if (manager == nullptr) {
        return nullptr;
    }
    switch (type) {
        case AudioManager::SongType::FX:
            for (const auto& source : manager->SourceFX()) {
                // Empty references are passed over like busy sources: of playing, empty, idle, the
                // third is returned. Nothing is reserved, so the answer holds only until some
                // sound starts.
                if (source && !source->isPlaying()) {
                    return source.Get();
                }
            }
            return nullptr;
        case AudioManager::SongType::Ambient:
            return manager->SourceAmbient();
    }
    return nullptr;
}

void PlaySound::ImmediateReaction(engine::Behaviour&) {
    engine::AudioSource* source = PickSource(songType);
    if (Audio::AudioObject* sound = audio.Get()) {
        sound->Play(source);
    }
}

void DeactivateClockChime::SpecificInit() {}

void DeactivateClockChime::SpecificInit(engine::Entity&) {}

void DeactivateClockChime::ImmediateReaction(engine::Behaviour&) {
    if (AudioManager* manager = AudioManager::Instance()) {
        manager->DeactivateClockChime();
    }
}

void DeactivatePhoneRinging::SpecificInit() {}

void DeactivatePhoneRinging::SpecificInit(engine::Entity&) {}

void DeactivatePhoneRinging::ImmediateReaction(engine::Behaviour&) {
    if (AudioManager* manager = AudioManager::Instance()) {
        manager->DeactivateRinging();
    }
}

}  // namespace Tarvix::Lumora
