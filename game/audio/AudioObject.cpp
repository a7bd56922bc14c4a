/*
 * Plays a one-clip asset on the source it is given, after a shared check that logs the asset's
 * name and refuses when there is no source.
 */
#include "game/audio/AudioObject.h"

#include "engine/log/Debug.h"

namespace Tarvix::Lumora::Audio {

bool CheckSourceToPlay(const AudioObject& audio, const engine::AudioSource* source) {
    if (source == nullptr) {
        engine::Debug::LogWarning("Couldn't play " + audio.name + ". No audio source to play it on", &audio);
        return false;
    }
    return true;
}

void SimpleAudio::Play(engine::AudioSource* source) {
    if (!CheckSourceToPlay(*this, source)) {
        return;
    }
    source->clip = clip;
    source->loop = false;
    source->Play();
}

}  // namespace Tarvix::Lumora::Audio
