/*
 * Borrows the ambience source for the intro track, without looping, and gives it back stopped and
 * at volume 1.
 */
#include "game/audio/OrlithIntroAudio.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"

namespace Tarvix {

void OrlithIntroAudio::Awake() {
    _audioPlayer = GetComponent<Lumora::Audio::AudioPlayer>();
}

void OrlithIntroAudio::OnEnable() {
    if (!_audioPlayer) {
        engine::Debug::LogWarning("[OrlithIntroAudio] No AudioPlayer on " + entity().name, this);
        return;
    }
    _audioSource = _audioPlayer->PlayClipAmbient(_audioTrack != nullptr ? _audioTrack->clip : nullptr, false);
    // The volume belongs to the source and not to the clip, so it would stay for the next ambience
    // if OnDisable did not restore it.
    _audioPlayer->SetVolume(_audioSource.Get(), _volume);
}

void OrlithIntroAudio::OnDisable() {
    if (!_audioPlayer) {
        return;
    }
    _audioPlayer->StopAudioSource(_audioSource.Get());
    _audioPlayer->SetVolume(_audioSource.Get(), 1);
}

}  // namespace Tarvix
