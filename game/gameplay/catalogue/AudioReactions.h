#pragma once
// The reactions that play sounds through the audio manager and silence its alarms.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioObject.h"
#include "game/gameplay/Reaction.h"

namespace Tarvix::Lumora {

// Plays a sound asset on the first free effect source, or on the ambient source. When every effect
// source is busy the sound asset gets no source (it logs that it cannot play).
class PlaySound : public Reaction {
  public:
    engine::Ref<Audio::AudioObject> audio;
    Audio::AudioManager::SongType songType = Audio::AudioManager::SongType::FX;

    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;

    // The source a sound of `type` would play on now; nullptr when there is none.
    static engine::AudioSource* PickSource(Audio::AudioManager::SongType type);
};

class DeactivateClockChime : public Reaction {
  public:
    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

class DeactivatePhoneRinging : public Reaction {
  public:
    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

}  // namespace Tarvix::Lumora
