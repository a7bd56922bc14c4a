/*
 * Runs a per-frame routine that counts silence while the shared source is idle and, once the count
 * reaches the drawn gap, plays the drawn clip. Start draws the first gap and clip before starting
 * the routine, and PlayAmbient draws the next pair after each play.
 */
#include "game/audio/AmbientRandom.h"

#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/platform/Random.h"
#include "game/audio/AudioManager.h"

namespace Tarvix::Lumora::Audio {

void AmbientRandom::Randomize() {
    // The upper bound is taken as exclusive, hence the + 1: bounds of 5 and 10 give Range(5, 11),
    // a gap of 5 to 10 seconds.
    _playTime = engine::Random::Range(_minPlayTime, _maxPlayTime + 1);
    _clipNumber = engine::Random::Range(0, static_cast<int>(_clips.size()));
}

void AmbientRandom::Start() {
    Randomize();
    StartRoutine(AmbientPlayer());
}

engine::Routine AmbientRandom::AmbientPlayer() {
    while (IsActiveAndEnabled()) {
        AudioManager* manager = AudioManager::Instance();
        engine::AudioSource* source = manager != nullptr ? manager->SourceAmbientRandom() : nullptr;
        if (source == nullptr) {
            engine::Debug::LogWarning("[AmbientRandom] No random ambience source: the ambient sounds stop",
                                      this);
            co_return;
        }
        if (!source->isPlaying()) {
            _timer += static_cast<float>(engine::Time::deltaTime());
        }
        // Without clips there is nothing to play.
        if (_timer >= static_cast<float>(_playTime) && !_clips.empty()) {
            PlayAmbient(_clips[static_cast<std::size_t>(_clipNumber)], source);
        }
        co_await engine::NextFrame();
    }
}

void AmbientRandom::PlayAmbient(engine::AudioClip* clip, engine::AudioSource* source) {
    _timer = 0;
    source->clip = clip;
    source->Play();
    Randomize();
}

}  // namespace Tarvix::Lumora::Audio
