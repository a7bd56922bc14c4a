/*
 * Registers a single manager, fills the effect source pool from a prefab, and turns linear gains
 * into the decibel values the mixer's parameters take. The volume setters go through
 * SetParameterFromGain and write at once; FadeIn and FadeOut start a StartFade routine that writes
 * one value per frame. The alarm methods switch entities on and off through SetEntityActive, which
 * logs a missing one.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "game/enigmas/ClockEvents.h"

namespace Tarvix::Lumora::Audio {

namespace {
engine::StaticReset resetInstance([] { AudioManager::instance.Reset(); });

constexpr float kSilentGain = 0.0001f;

void SetEntityActive(const engine::Ref<engine::Entity>& entity, bool active, const char* what) {
    if (!entity) {
        engine::Debug::LogWarning(std::string("[AudioManager] No ") + what + " entity to switch");
        return;
    }
    entity->SetActive(active);
}
}  // namespace

// A gain of 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB.
float LinearToDecibels(float gain) {
    return static_cast<float>(20.0 * std::log10(static_cast<double>(gain)));
}

void AudioManager::Awake() {
    // One on its way out no longer counts.
    if (instance && instance.Get() != this && !instance->IsMarkedForDestroy()) {
        // Destroys the whole entity, not just this component, and returns before any effect source
        // is copied.
        engine::Destroy(entity());
        return;
    }
    // Registered before the template check, so a manager without a template still serves volumes
    // and fades.
    instance = this;
    if (templateFX == nullptr && !sourceFX.empty()) {
        engine::Debug::LogError("[AudioManager] No effect source template: the effect sources stay empty",
                                this);
        return;
    }
    // Three configured entries become children named SourceFX 0 to SourceFX 2; whatever an entry
    // held before is replaced.
    for (std::size_t i = 0; i < sourceFX.size(); ++i) {
        engine::Entity& copy = engine::Instantiate(*templateFX, &entity());
        copy.name = "SourceFX " + std::to_string(i);
        sourceFX[i] = copy.GetComponent<engine::AudioSource>();
    }
}

void AudioManager::SetParameterFromGain(const char* parameter, float value) {
    if (masterMixer == nullptr) {
        engine::Debug::LogWarning(std::string("[AudioManager] No mixer to set ") + parameter + " on", this);
        return;
    }
    masterMixer->SetFloat(parameter, LinearToDecibels(value));
}

void AudioManager::SetVolumeGlobal(float value) {
    SetParameterFromGain(kVolumeMaster, value);
}
void AudioManager::SetVolumeFX(float value) {
    SetParameterFromGain(kVolumeFX, value);
}
void AudioManager::SetVolumeAmbient(float value) {
    SetParameterFromGain(kVolumeMusic, value);
}
void AudioManager::SetVolumeAmbientRandom(float value) {
    SetParameterFromGain(kVolumeAmbiantRandom, value);
}

// Interpolates the gain, not the decibels. A one-second fade from 0 dB to silence stands at a gain
// of about 0.5 after half a second, which is -6 dB, and ends at 0.0001, which is -80 dB. The name
// is taken by value because the routine still needs it after it has been suspended.
engine::Routine AudioManager::StartFade(engine::AudioMixer* mixer, std::string exposedParam, float duration,
                                        float targetVolume) {
    engine::Ref<engine::AudioMixer> target(mixer);
    if (!target) {
        co_return;
    }
    double elapsed = 0;
    // A name the mixer does not expose reads as 0 dB: the fade starts from full gain.
    float currentDb = 0;
    target->GetFloat(exposedParam, currentDb);
    const float startGain = std::pow(10.0f, currentDb / 20.0f);
    // The lower bound keeps the logarithm finite: a target of 0 becomes 0.0001 instead of minus
    // infinity decibels.
    const float targetGain = std::clamp(targetVolume, kSilentGain, 1.0f);
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        const float t = std::clamp(static_cast<float>(elapsed / static_cast<double>(duration)), 0.0f, 1.0f);
        // Exact at both ends: the last setting is the target's decibels.
        const float gain = std::lerp(startGain, targetGain, t);
        // The mixer can go away between frames, so it is checked again before each write.
        if (!target) {
            co_return;
        }
        target->SetFloat(exposedParam, LinearToDecibels(gain));
        co_await engine::NextFrame();
    }
}

void AudioManager::FadeOut(const std::string& sourceType) {
    StartRoutine(StartFade(masterMixer, sourceType, 1, 0));
}

void AudioManager::FadeIn(const std::string& sourceType) {
    StartRoutine(StartFade(masterMixer, sourceType, 1, 1));
}

void AudioManager::ActivateClockChime() {
    SetEntityActive(clockChime, true, "clock chime");
    // The chime means the clocks have stopped.
    ClockEvents::SetIsClockWorking(false);
}

void AudioManager::DeactivateClockChime() {
    SetEntityActive(clockChime, false, "clock chime");
}

void AudioManager::ActivatePhoneRinging() {
    SetEntityActive(phoneRinging, true, "phone ringing");
}

void AudioManager::DeactivateRinging() {
    SetEntityActive(phoneRinging, false, "phone ringing");
}

const char* ToString(AudioManager::SongType value) {
    switch (value) {
        case AudioManager::SongType::FX:
            return "FX";
        case AudioManager::SongType::Ambient:
            return "Ambient";
    }
    return "";
}

}  // namespace Tarvix::Lumora::Audio

namespace engine {
template <>
std::optional<Tarvix::Lumora::Audio::AudioManager::SongType>
TryParse<Tarvix::Lumora::Audio::AudioManager::SongType>(std::string_view text) {
    using SongType = Tarvix::Lumora::Audio::AudioManager::SongType;
    for (SongType value : {SongType::FX, SongType::Ambient}) {
        // Compares with ToString's own names, so parsing and printing share one spelling; the
        // match is exact, including case.
        if (text == Tarvix::Lumora::Audio::ToString(value)) {
            return value;
        }
    }
    return std::nullopt;
}
}  // namespace engine
