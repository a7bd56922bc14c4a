#pragma once
// The game's one sound desk: the pool of effect sources, the ambience and random-ambience
// sources, the mixer whose exposed decibel parameters set the volumes, fades of those
// parameters, and the two alarm entities (clock chime, phone ringing).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"

namespace Tarvix::Lumora::Audio {

class AudioManager : public engine::Behaviour {
  public:
    enum class SongType : std::int32_t {
        FX = 0,
        Ambient = 1,
    };

    // The registered manager; empty when none lives.
    static inline engine::Ref<AudioManager> instance;
    static AudioManager* Instance() { return instance.Get(); }

    // Copied once per effect source, as a child of the manager's entity.
    engine::Prefab* templateFX = nullptr;
    engine::AudioMixer* masterMixer = nullptr;
    // Its configured length is the number of effect sources; the entries are filled at creation.
    std::vector<engine::Ref<engine::AudioSource>> sourceFX;
    engine::Ref<engine::AudioSource> sourceAmbient;
    engine::Ref<engine::AudioSource> sourceAmbientRandom;
    engine::Ref<engine::Entity> clockChime;
    engine::Ref<engine::Entity> phoneRinging;

    const std::vector<engine::Ref<engine::AudioSource>>& SourceFX() const { return sourceFX; }
    engine::AudioSource* SourceAmbient() const { return sourceAmbient.Get(); }
    engine::AudioSource* SourceAmbientRandom() const { return sourceAmbientRandom.Get(); }

    // Linear gains, 1 = full; each sets its mixer parameter to 20 × log10(value) decibels.
    void SetVolumeGlobal(float value);
    void SetVolumeFX(float value);
    void SetVolumeAmbient(float value);
    void SetVolumeAmbientRandom(float value);

    // Moves the parameter from its current gain to `targetVolume` (clamped to 0.0001..1) over
    // `duration` seconds, one setting per frame, the first one at once.
    static engine::Routine StartFade(engine::AudioMixer* mixer, std::string exposedParam, float duration,
                                     float targetVolume);
    // One second to silence / to full, on a mixer parameter named by `sourceType`.
    void FadeOut(const std::string& sourceType);
    void FadeIn(const std::string& sourceType);

    void ActivateClockChime();
    void DeactivateClockChime();
    void ActivatePhoneRinging();
    void DeactivateRinging();

    static constexpr const char* kVolumeMaster = "VolumeMaster";
    static constexpr const char* kVolumeFX = "VolumeFX";
    static constexpr const char* kVolumeMusic = "VolumeMusic";
    static constexpr const char* kVolumeAmbiantRandom = "VolumeAmbiantRandom";

  protected:
    void Awake() override;

  private:
    void SetParameterFromGain(const char* parameter, float value);
};

// The decibels of a linear gain: 20 × log10(gain).
float LinearToDecibels(float gain);

const char* ToString(AudioManager::SongType value);

}  // namespace Tarvix::Lumora::Audio

namespace engine {
template <class E>
std::optional<E> TryParse(std::string_view text);
template <>
std::optional<Tarvix::Lumora::Audio::AudioManager::SongType>
TryParse<Tarvix::Lumora::Audio::AudioManager::SongType>(std::string_view text);
}  // namespace engine
