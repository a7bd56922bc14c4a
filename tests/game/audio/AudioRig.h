/*
 * Wires a real audio manager and player to assets and entities made in code, so the audio tests
 * need no stored scene. BuildAudioRig creates the objects inside a scene recipe and hands back
 * plain pointers to them in an AudioRig. The small helpers create clips and sources, read mixer
 * levels and turn a missing object into a test failure.
 */
#pragma once
// A scene with an audio manager (effect pool, ambience, random ambience, mixer, alarms) and an
// entity with an AudioPlayer, shared by the audio tests.

#include <stdexcept>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/testing.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioPlayer.h"

namespace Tarvix::Lumora::Audio::testing {

// The object, which the test requires to be there.
template <class T>
T& Must(T* object) {
    if (object == nullptr) {
        // An exception also works in functions that return a value, where the ASSERT macros of
        // GoogleTest cannot be used.
        throw std::logic_error("a test object is missing");
    }
    return *object;
}

// The pointers own nothing and are not reset when their objects are destroyed. A test that
// destroys the manager's entity must not use manager afterwards.
struct AudioRig {
    AudioManager* manager = nullptr;
    AudioPlayer* player = nullptr;
    engine::AudioMixer* mixer = nullptr;
    engine::Entity* playerEntity = nullptr;
};

inline engine::AudioSource& AddSilentSource(engine::Entity& entity) {
    auto& source = entity.AddComponent<engine::AudioSource>();
    // Otherwise the source could start by itself and record events that no tested call caused.
    source.playOnAwake = false;
    return source;
}

// Builds the rig inside the scene construction that is running (call it from a recipe).
inline AudioRig BuildAudioRig(int effectSources = 3) {
    AudioRig rig;
    rig.mixer = &engine::Assets::Create<engine::AudioMixer>("Master Mixer");
    for (const char* parameter : {AudioManager::kVolumeMaster, AudioManager::kVolumeFX,
                                  AudioManager::kVolumeMusic, AudioManager::kVolumeAmbiantRandom}) {
        rig.mixer->ExposeParameter(parameter, 0);
    }
    auto& fxTemplate = engine::Assets::Create<engine::Prefab>(
        "FX Template", [](engine::Entity& root) { AddSilentSource(root); });

    auto& managerEntity = engine::Entity::Create("Audio Manager");
    auto& ambient = engine::Entity::Create("Ambient", &managerEntity);
    auto& ambientRandom = engine::Entity::Create("Ambient Random", &managerEntity);
    auto& chime = engine::Entity::Create("Clock Chime", &managerEntity);
    auto& ringing = engine::Entity::Create("Phone Ringing", &managerEntity);
    chime.SetActive(false);
    ringing.SetActive(false);

    auto& manager = managerEntity.AddComponent<AudioManager>();
    manager.templateFX = &fxTemplate;
    manager.masterMixer = rig.mixer;
    // Sets only the number of slots. The manager fills them with copies of templateFX, so 3 slots
    // become SourceFX 0 to SourceFX 2.
    manager.sourceFX.resize(static_cast<std::size_t>(effectSources));
    manager.sourceAmbient = &AddSilentSource(ambient);
    manager.sourceAmbientRandom = &AddSilentSource(ambientRandom);
    manager.clockChime = &chime;
    manager.phoneRinging = &ringing;
    rig.manager = &manager;

    rig.playerEntity = &engine::Entity::Create("Player");
    rig.player = &rig.playerEntity->AddComponent<AudioPlayer>();
    return rig;
}

inline engine::AudioClip& MakeClip(const std::string& name, float length) {
    return engine::Assets::Create<engine::AudioClip>(name, length);
}

inline float ParameterDb(const engine::AudioMixer& mixer, const char* parameter) {
    // Returned if GetFloat writes nothing, for example for a name that is not exposed. It lies far
    // from the levels the tests expect, so the comparison fails visibly.
    float value = 12345;
    mixer.GetFloat(parameter, value);
    return value;
}

}  // namespace Tarvix::Lumora::Audio::testing
