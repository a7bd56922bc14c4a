/*
 * Puts together one AudioManager entity: child entities carry the audio sources, and the manager
 * component receives pointers to them. The mixer and the effect template are assets looked up by
 * name, so a second desk shares those of the first. Ambience and game-scene sounds are added only
 * when the settings ask for them. Sources start silent except the alarms, which are held back by
 * being inactive.
 */
#include "content/builders/AudioDesk.h"

#include "content/media/MediaLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "game/audio/AmbientRandom.h"
#include "game/audio/AutomaticAudioPlayer.h"

namespace lumora::content {
namespace {

using Tarvix::Lumora::Audio::AudioManager;

constexpr int kEffectSources = 6;

engine::AudioSource& QuietSource(engine::Entity& entity) {
    auto& source = entity.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    return source;
}

engine::AudioMixer& MasterMixer() {
    // A mixer that already exists is returned as it stands; the four parameters are exposed, at 0,
    // only when it is created here.
    if (auto* found = engine::Assets::Find<engine::AudioMixer>("MasterMixer")) {
        return *found;
    }
    auto& mixer = engine::Assets::Create<engine::AudioMixer>("MasterMixer");
    for (const char* parameter : {AudioManager::kVolumeMaster, AudioManager::kVolumeFX,
                                  AudioManager::kVolumeMusic, AudioManager::kVolumeAmbiantRandom}) {
        mixer.ExposeParameter(parameter, 0);
    }
    return mixer;
}

engine::Prefab& EffectSourceTemplate() {
    if (auto* found = engine::Assets::Find<engine::Prefab>("SourceFX Template")) {
        return *found;
    }
    return engine::Assets::Create<engine::Prefab>("SourceFX Template",
                                                  [](engine::Entity& root) { QuietSource(root); });
}

engine::Entity& Alarm(const char* name, engine::Entity& parent, const char* sound) {
    engine::Entity& alarm = engine::Entity::Create(name, &parent);
    auto& source = alarm.AddComponent<engine::AudioSource>();
    source.clip = &Sound(sound);
    source.loop = true;
    // The alarm has no play call of its own: its source plays on awake, and the entity is switched
    // off below, so activating the entity is what starts the loop.
    source.playOnAwake = true;
    alarm.SetActive(false);
    return alarm;
}

}  // namespace

AudioManager& BuildAudioManager(const AudioDeskSettings& settings) {
    // With `on` set, the manager joins an existing entity, and the child sources hang under that
    // one.
    engine::Entity& entity = settings.on != nullptr ? *settings.on : engine::Entity::Create("AudioManager");
    engine::Entity& ambientEntity = engine::Entity::Create("SourceAmbient", &entity);
    engine::AudioSource& ambient = QuietSource(ambientEntity);
    engine::AudioSource& ambientRandom = QuietSource(engine::Entity::Create("SourceAmbientRandom", &entity));
    auto& manager = entity.AddComponent<AudioManager>();
    manager.templateFX = &EffectSourceTemplate();
    manager.masterMixer = &MasterMixer();
    // Only sizes the list to six entries; no effect source is created at this point.
    manager.sourceFX.resize(kEffectSources);
    manager.sourceAmbient = &ambient;
    manager.sourceAmbientRandom = &ambientRandom;
    // The player sits beside the ambience source and drives that same source, which does not play
    // by itself. Without an ambience the source stays, with no clip set here.
    if (settings.ambience != nullptr) {
        auto& player = ambientEntity.AddComponent<Tarvix::Lumora::Audio::AutomaticAudioPlayer>();
        player._clip = settings.ambience;
        player._audioSource = &ambient;
        player._loop = true;
    }
    if (settings.gameScene) {
        manager.clockChime = &Alarm("ClockChime", entity, "au_chime_loop");
        manager.phoneRinging = &Alarm("PhoneRinging", entity, "au_ring_loop");
        auto& random = entity.AddComponent<Tarvix::Lumora::Audio::AmbientRandom>();
        for (const char* clip :
             {"amb_creak1", "amb_creak2", "amb_wind", "amb_steps", "amb_whisper", "amb_drip"}) {
            random._clips.push_back(&Sound(clip));
        }
        random._minPlayTime = 20;
        random._maxPlayTime = 45;
    }
    return manager;
}

}  // namespace lumora::content
