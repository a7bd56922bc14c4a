/*
 * Starts the looping ambience when enabled and keeps the source it got, so that disabling stops
 * that same source.
 */
#include "game/audio/MainMenuAudio.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"

namespace Tarvix {

void MainMenuAudio::Awake() {
    _audioPlayer = GetComponent<Lumora::Audio::AudioPlayer>();
}

void MainMenuAudio::OnEnable() {
    if (!_audioPlayer) {
        engine::Debug::LogWarning("[MainMenuAudio] No AudioPlayer on " + entity().name, this);
        return;
    }
    // A missing ambience passes nullptr, for which Play returns nullptr; OnDisable then just logs
    // a warning.
    _audioSource = _audioPlayer->PlayClipAmbient(_ambience != nullptr ? _ambience->clip : nullptr, true);
}

void MainMenuAudio::OnDisable() {
    if (_audioPlayer) {
        _audioPlayer->StopAudioSource(_audioSource.Get());
    }
}

}  // namespace Tarvix
