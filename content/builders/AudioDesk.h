#pragma once
// The scene's sound desk: the root "AudioManager" with its six effect sources, the ambience and
// random-ambience sources, the master mixer with its four volumes at 0 dB and, in the main game
// scenes, the clock chime and phone ringing alarms.

#include "engine/core/Entity.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioObject.h"

namespace lumora::content {

struct AudioDeskSettings {
    // A main game scene: the inactive children "ClockChime" and "PhoneRinging", each looping its
    // sound while shown, and the random creaks, wind and whispers of the house.
    bool gameScene = false;
    // Played, looping unless the sound says otherwise, on the ambience source once the scene is up.
    Tarvix::Lumora::Audio::AudioObject* ambience = nullptr;
    // The entity to put the desk on instead of a new root "AudioManager".
    engine::Entity* on = nullptr;
};

Tarvix::Lumora::Audio::AudioManager& BuildAudioManager(const AudioDeskSettings& settings = {});

}  // namespace lumora::content
