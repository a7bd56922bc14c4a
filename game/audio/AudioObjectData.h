#pragma once
// A voice-over entry of the in-game narrative: the sound and the text key it goes with.

#include <string>

#include "game/audio/AudioObject.h"

struct AudioObjectData {
    Tarvix::Lumora::Audio::AudioObject* audioObject = nullptr;
    std::string voiceOverId;
};
