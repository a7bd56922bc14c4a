#pragma once
// The scene's sound desk: the root "AudioManager" with its six effect sources, the ambience and
// random-ambience sources, the master mixer with its four volumes at 0 dB and, in the main game
// scenes, the clock chime and phone ringing alarms.

#include "engine/core/Entity.h"
#include "game/audio/AudioManager.h"

namespace lumora::content {

// `alarms`: also the inactive children "ClockChime" and "PhoneRinging", each looping its sound.
// `on`: the entity to put the desk on instead of a new root "AudioManager".
Tarvix::Lumora::Audio::AudioManager& BuildAudioManager(bool alarms = false, engine::Entity* on = nullptr);

}  // namespace lumora::content
